// TfCCOMRECE: the receipt header: a new header's date, time and number, the supplier's defaults,
// the currency's rate and the grid's currency titles, the immediate post of discounts and
// carriage, the totals, the guards on invoiced receipts, what follows a header post (accounting
// entry, the lines re-posted after a change of date, time or supplier, the stock movements
// revalued after a change of rate, the end of the unit of work) and the deletion of a receipt
// with its lines in one unit of work.
#include "purchasing/CCOMRECE.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "production/CALIMODU.h"
#include "purchasing/CCommodu.h"
#include "purchasing/CCommoduEntradas.h"
#include "warehouse/Almamodu.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>

namespace {

// Said when a unit of work is rolled back: by TerminarUnidad after a header post, and by
// Table1BeforeDelete when the unit was the deletion's own.
const QString kTransaccionNoCompletada = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// Gives an empty text for a missing data set, a closed one or an unknown field, so a switch
// compared with "SI" reads as off in all three cases instead of raising an error.
QString ParametroCabecera(TDataSet *Parametros, const char *Campo)
{
    const TField *f = Parametros && Parametros->Active() ? Parametros->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// The first row of a statement's answer split in its columns; empty for no row or a failure.
QStringList FilaCabecera(const QString &Sql)
{
    // A failure is known only by the answer's text beginning with "Error". Rows are parted by a
    // line break and columns by a bar, so "5|0|2" gives the list 5, 0, 2. Callers check the size
    // or emptiness of the list before they use it.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (r.startsWith(QLatin1String("Error")) || r.isEmpty()) return {};
    return r.section(QStringLiteral("\r\n"), 0, 0).split(u'|');
}

// A number of a statement's answer or of a kept record, written with the regional settings.
double Numero(const QString &Texto)
{
    return ConvertirTextoEnReal(Texto.trimmed(), QString());
}

// Ends a unit of work this form opened: rolled back without asking when it failed, else
// committed.
void TerminarUnidad()
{
    // Does nothing when no unit of work is open, so a caller need not ask first. A commit that
    // fails is rolled back as well, so that the unit is not left open behind the form.
    if (!fGENEINIC || !TransaccionEnCurso) return;
    if (ErrorEnTransaccion) {
        MensajeSegunSilencio(kTransaccionNoCompletada);
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!fGENEINIC->FinalizarTransaccion()) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    }
}

} // namespace

// ---- A new header --------------------------------------------------------------------------------

void TfCCOMRECE::Table1NewRecord()
{
    Table1->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(Date());
    Table1->FieldByName(QStringLiteral("Hora"))->SetAsString(FormatDateTime(FormatSettings.LongTimeFormat, Now()));
    // Duplication is recognised by the button's caption, so this text must stay equal to the one
    // the base form sets. It also needs a kept record position to copy from.
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
    // The number comes last, after the copy of the duplicated record, so that the new header ends
    // with a number of its own whatever the copy wrote in the field.
    if (ModuloDatos)
        Table1->FieldByName(QStringLiteral("NumeroRegistro"))->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
}

// ---- Supplier and currency -----------------------------------------------------------------------

void TfCCOMRECE::DataSource1DataChange(TField *Field)
{
    // No field means that the whole record changed, as on scrolling, and must not touch the
    // header. The test by name also stops recursion: AsignarDatosProveedor writes other header
    // fields, and each of those changes comes back here and leaves at once.
    if (!Field || Field->FieldName() != QLatin1String("CodigoProveedor") || !EnEdicion(Table1)) return;
    if (Field->IsNull() || Field->AsInteger() == 0) return;
    // During an edit the comparison is with the values Table1BeforeEdit kept, so a field holding
    // the stored supplier again takes no defaults at this point.
    if (ModuloDatos && !ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("CodigoProveedor"), DatosAnteriores)) return;
    AsignarDatosProveedor();
    // Leaving the supplier edit right after does not copy the same supplier again.
    m_proveedorAsignado = Field->AsInteger();
}

// Covers the supplier edit being left: an empty code sends the user back, and a supplier whose
// defaults the field change has not already taken gets them here.
void TfCCOMRECE::EditCodigoProveedorExit(QObject *)
{
    if (!EnEdicion(Table1)) return;
    if (EditCodigoProveedor->text().trimmed().isEmpty()) {
        // The user may leave an empty supplier only towards the cancel button. Without this exit
        // the message and the return of the focus would keep a new header from being cancelled.
        if (pbCancelar->hasFocus() || QApplication::focusWidget() == pbCancelar) return;
        MensajeSegunSilencio(QStringLiteral("¡Debe asignar el Código del Proveedor!"));
        EditCodigoProveedor->setFocus();
        return;
    }
    const qint64 codigo = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    // The mark serves for one exit. Typing supplier 40 copies its defaults and sets the mark to
    // 40; leaving the edit finds 40, copies nothing and puts the mark back to -1.
    if (codigo == m_proveedorAsignado) {
        m_proveedorAsignado = -1;
        return;
    }
    AsignarDatosProveedor();
}

// Reads the supplier straight from the database rather than from the look-up table, gives its
// warnings, and then overwrites the header's fields. The data set must be in edit or insert, which
// both callers check. Nothing is posted here.
bool TfCCOMRECE::AsignarDatosProveedor()
{
    TField *campo = Table1->FieldByName(QStringLiteral("CodigoProveedor"));
    const qint64 codigo = campo->AsInteger();
    const QStringList fila = FilaCabecera(
        QStringLiteral("SELECT DtoComercial, DtoPPago, RgoFinanciacion, CodigoTransporte, CodigoFPago, TipoPortes, "
                       "CodigoDireccionRecepcion, CodigoMoneda, Homologado FROM PROVEEDR WHERE Codigo = ") +
        QString::number(codigo));
    // The statement asks for nine columns, so a shorter list means no such supplier or a failed
    // read. It is refused before any header field is written.
    if (fila.size() < 9) {
        MensajeSegunSilencio(QStringLiteral("¡ No existe el Proveedor !"));
        EditCodigoProveedor->setFocus();
        return false;
    }
    if (ModuloDatos) {
        // The notice is read by a statement of its own and used whole, not split. A bar or a line
        // break inside the free text therefore cannot displace the columns of the defaults.
        QString aviso = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT TextoAviso FROM PROVEEDR WHERE Codigo = ") + QString::number(codigo), QStringLiteral("Database"),
            QStringLiteral("Silenciosa"));
        if (aviso.startsWith(QLatin1String("Error"))) aviso.clear();
        ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Recepción:"), aviso);
    }
    // The approval warning only informs: the supplier's defaults are copied just the same.
    if (ParametroCabecera(MDCompras ? MDCompras->Parametros : nullptr, "AlertaAvisosHomologacion") == QLatin1String("SI")
        && fila.value(8).trimmed() != QLatin1String("SI"))
        MensajeSegunSilencio(QStringLiteral("¡Proveedor No Homologado!"));

    const auto texto = [this](const char *nombre, const QString &valor) {
        // Values are assigned as text because the statement's answer writes numbers with the
        // regional settings, and the field does the conversion.
        Table1->FieldByName(QString::fromLatin1(nombre))->SetAsString(valor.trimmed());
    };
    // These five are copied even when the supplier has them empty, replacing what the header held.
    // The special discount is not a supplier default and keeps its value.
    texto("DtoComercial", fila.value(0));
    texto("DtoPPago", fila.value(1));
    texto("RgoFinanciacion", fila.value(2));
    texto("CodigoTransporte", fila.value(3));
    texto("CodigoFPago", fila.value(4));
    const QString portes = fila.value(5).trimmed();
    // A supplier without a carriage type takes the one in the purchasing parameters, which may
    // itself be empty.
    texto("TipoPortes", portes.isEmpty() ? ParametroCabecera(MDCompras ? MDCompras->Parametros : nullptr, "TipoPortes") : portes);
    // Unlike the other defaults, a supplier without a reception address leaves the header's
    // address as it is.
    if (!fila.value(6).trimmed().isEmpty()) texto("CodigoDireccionRecepcion", fila.value(6));
    if (MDCompras) {
        Table1->FieldByName(QStringLiteral("PorcentajeIVAPortes"))->SetAsFloat(MDCompras->PorcentajeIVAPortes(int(codigo)));
        Table1->FieldByName(QStringLiteral("PorcentajeRgoPortes"))->SetAsFloat(MDCompras->PorcentajeRgoPortes(int(codigo)));
    }
    texto("CodigoMoneda", fila.value(7));
    const QString moneda = fila.value(7).trimmed();
    bool esMoneda = false;
    // An empty or non-numeric currency code never reaches the statement, which would otherwise end
    // in an incomplete condition.
    const qint64 numeroMoneda = moneda.toLongLong(&esMoneda);
    const QStringList cambio =
        esMoneda ? FilaCabecera(QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = ") + QString::number(numeroMoneda)) : QStringList();
    // The rate is 1 when the supplier has no currency or the currency has no row. A supplier with
    // an empty currency code thus leaves the header with no currency and a rate of 1.
    texto("Cambio", cambio.isEmpty() ? QStringLiteral("1") : cambio.value(0));
    return true;
}

// Takes the current rate of the currency picked. A header being edited is posted at once, and
// Table1AfterPost then revalues the lines' movements if the rate differs; a new header waits for
// its normal post.
void TfCCOMRECE::EditCodigoMonedaClick(QObject *)
{
    if (!EnEdicion(Table1) || !Moneda->Active() || TModuloDatos::EsTablaVacia(Moneda)) return;
    const QStringList cambio = FilaCabecera(QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = ") +
                                            QString::number(Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger()));
    Table1->FieldByName(QStringLiteral("Cambio"))->SetAsString(cambio.isEmpty() ? QStringLiteral("1") : cambio.value(0).trimmed());
    if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
}

// Rewrites the titles of the price and amount columns for the current currency. Each title is
// built from the fixed base word, not from the caption shown, so repeated calls do not pile up
// abbreviations.
void TfCCOMRECE::DSMonedaDataChange(TField *)
{
    if (!Moneda->Active()) return;
    const QString abreviatura =
        TModuloDatos::EsTablaVacia(Moneda) ? QString() : Moneda->FieldByName(QStringLiteral("Abreviatura"))->AsString().trimmed();
    const auto titulo = [&abreviatura](const QString &base) {
        // With the abbreviation USD, "Precio" becomes "Precio (USD)" when the data module is
        // absent. Otherwise the text "Precio ($Moneda)" goes to the translation together with
        // "Moneda=USD".
        if (!ModuloDatos) return abreviatura.isEmpty() ? base : base + QStringLiteral(" (") + abreviatura + QStringLiteral(")");
        if (abreviatura.isEmpty()) return ModuloDatos->GetMsgIdioma(base, QString());
        return ModuloDatos->GetMsgIdioma(base + QStringLiteral(" ($Moneda)"), QStringLiteral("Moneda=") + abreviatura);
    };
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
        TColumn *c = DBGrid1->Columns()[i];
        if (c->FieldName() == QLatin1String("Precio")) c->Title().SetCaption(titulo(QStringLiteral("Precio")));
        else if (c->FieldName() == QLatin1String("Importe")) c->Title().SetCaption(titulo(QStringLiteral("Importe")));
    }
}

// ---- Discounts, packaging and carriage: posted at once on a header being edited -------------------

void TfCCOMRECE::EditDtoComercialExit(QObject *)
{
    // Only an edit is posted. In an insert the value stays in the record until the header itself
    // is posted. The other discount, packaging and carriage edits come through here, so a change
    // to this rule reaches them all.
    if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
}

void TfCCOMRECE::EditDtoEspecialExit(QObject *Sender)
{
    EditDtoComercialExit(Sender);
}

void TfCCOMRECE::EditDtoPPagoExit(QObject *Sender)
{
    EditDtoComercialExit(Sender);
}

void TfCCOMRECE::EditRgoFinanciacionExit(QObject *Sender)
{
    EditDtoComercialExit(Sender);
}

void TfCCOMRECE::EditImporteEmbalajeExit(QObject *Sender)
{
    EditDtoComercialExit(Sender);
}

void TfCCOMRECE::EditImportePortesExit(QObject *Sender)
{
    EditDtoComercialExit(Sender);
}

void TfCCOMRECE::EditPorcentajeIVAPortesExit(QObject *Sender)
{
    EditDtoComercialExit(Sender);
}

void TfCCOMRECE::EditPorcentajeRECPortesExit(QObject *Sender)
{
    EditDtoComercialExit(Sender);
}

// ---- Totals and scrolling ------------------------------------------------------------------------

void TfCCOMRECE::Table1CalcFields()
{
    // The calculated fields are left unset while the grid is zoomed or a purchase-order import
    // runs, so code that runs in those states cannot rely on the totals.
    if ((pbGrid_Zoom && pbGrid_Zoom->isChecked()) || EsImportacionPedidos || !MDCompras) return;
    TTotalesRegEntrada totales;
    try {
        MDCompras->CalculaTotalesRegEntrada(int(Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger()), totales,
                                            QString());
    } catch (const std::exception &) {
        // Totals that cannot be read stay empty: the header itself still reads.
        return;
    }
    const struct
    {
        const char *campo;
        double valor;
    } valores[] = {{"ImporteDtoComercial", totales.ImporteDtoComercial},
                   {"ImporteDtoEspecial", totales.ImporteDtoEspecial},
                   {"ImporteDtoPPago", totales.ImporteDtoPPago},
                   {"ImporteRgoFinanciacion", totales.ImporteRgoFinanciacion},
                   {"Subtotal", totales.Subtotal},
                   {"BaseImponible", totales.BaseImponible},
                   {"Impuestos", totales.Impuestos},
                   {"TotalRegistro", totales.TotalRegEntrada}};
    for (const auto &v : valores)
        if (TField *f = Table1->FindField(QString::fromLatin1(v.campo))) f->SetAsFloat(v.valor);
}

// Also called at the end of Table1AfterPost, so it must stay harmless when the record has not
// really moved.
void TfCCOMRECE::Table1AfterScroll()
{
    // Both memories belong to the receipt being left, and are dropped before the test for an open
    // table so that closing it forgets them too. The next use reads the currency's decimals and
    // the receipt's lines again.
    DecimalesMonedaLeidos = -1;
    UltimaLineaAgregada = 0;
    if (!Table1->Active()) return;
    if (fGENEINIC) {
        fGENEINIC->TablaAfterScroll(Table1);
        const bool tiene = TModuloDatos::TieneDocumentacionElectronica(
            QStringLiteral("ENTRADA"), QString::number(Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger()));
        pbDocumentacionElectronica->setIcon(QIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF));
    }
}

// ---- Guards --------------------------------------------------------------------------------------

void TfCCOMRECE::Table1BeforeEdit()
{
    // The status text only has to contain "Facturado". Abort stops the edit before it starts, so
    // the kept values below are always those of a receipt that could be edited.
    if (MDCompras
        && MDCompras->SituacionRegistroEntrada(int(Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger()))
               .contains(QLatin1String("Facturado"))) {
        MensajeSegunSilencio(QStringLiteral("¡El registro ya ha sido facturado!"));
        Abort();
    }
    // Table1AfterPost compares the posted header with this copy to decide whether lines or
    // movements must be rewritten.
    if (ModuloDatos) DatosAnteriores = ModuloDatos->GuardaValoresAnterioresRegistro(Table1);
}

// ---- After a header post -------------------------------------------------------------------------

void TfCCOMRECE::Table1AfterPost()
{
    // The order matters: the accounting entry and the lines or movements are done while the unit
    // of work is still open, and only then does TerminarUnidad commit it or roll it back. A step
    // that fails does not stop the rest; it sets ErrorEnTransaccion, which decides the outcome at
    // the end.
    DecimalesMonedaLeidos = -1;
    UltimaLineaAgregada = 0;
    // Taken before the refresh, so that the steps below work on the receipt just posted.
    const int numero = int(Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger());
    TModuloDatos::RefrescarTabla(Table1);
    TDataSet *contables = MDContabilidad ? MDContabilidad->Parametros : nullptr;
    if (ParametroCabecera(contables, "ContabilAutoRecepciones") == QLatin1String("SI")) {
        if (!MDCompras || !MDCompras->ModificarAsientoRegistroEntrada(numero, 0, 0)) {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible modificar el asiento del registro de entrada!"));
            if (TransaccionEnCurso) ErrorEnTransaccion = true;
        }
    }
    // Only an edit has earlier values to compare. The two branches exclude each other: when both
    // the date and the rate change, the lines are re-posted and the revaluation below does not
    // run.
    if (EstadoAnterior == TDataSetState::dsEdit && ModuloDatos) {
        if (ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("Fecha;Hora;CodigoProveedor"), DatosAnteriores)) {
            // The lines take the new date, time and supplier with their movements and reports.
            HayQueModificarLinea = true;
            FechaAnt = ModuloDatos->ValorAnteriorCampo(QStringLiteral("Fecha"), DatosAnteriores);
            if (EnEdicion(Table2)) Table2->Cancel();
            Table2->First();
            while (!Table2->Eof()) {
                if (Table2->FieldByName(QStringLiteral("Linea"))->AsInteger() > 8999) break;
                try {
                    if (EnEdicion(Table2)) Table2->Cancel();
                    // No field is changed here: the empty edit and post exist to run the line's
                    // own posting events, which write the line again with the header's new data.
                    Table2->Edit();
                    Table2->Post();
                } catch (const std::exception &) {
                    if (EnEdicion(Table2)) Table2->Cancel();
                    // One refused line condemns the whole unit of work, header included, although
                    // the loop still goes through the remaining lines.
                    if (TransaccionEnCurso) ErrorEnTransaccion = true;
                }
                Table2->Next();
            }
            FechaAnt.clear();
            HayQueModificarLinea = false;
        } else if (ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("Cambio"), DatosAnteriores)) {
            // The stock movements of the lines at the new rate: their base-currency values as the
            // conversion gives them at the new rate instead of the old one (an old rate of 0
            // valued them at 1). No rate, or one of 0 or below, values nothing: the change is
            // refused with its unit of work.
            const double anterior = Numero(ModuloDatos->ValorAnteriorCampo(QStringLiteral("Cambio"), DatosAnteriores));
            const TField *campoCambio = Table1->FieldByName(QStringLiteral("Cambio"));
            const double cambio = campoCambio->AsFloat();
            // An old rate of 0 passes but a negative one does not. The refusal says nothing here;
            // the user hears of it from TerminarUnidad when that rolls the unit back.
            if (campoCambio->IsNull() || cambio <= 0 || anterior < 0) {
                if (TransaccionEnCurso) ErrorEnTransaccion = true;
            } else {
                const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
                const TDateTime hora = Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime();
                const int proveedor = int(Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger());
                if (EnEdicion(Table2)) Table2->Cancel();
                Table2->First();
                while (!Table2->Eof()) {
                    const int movimiento = int(Table2->FieldByName(QStringLiteral("NumeroMovimiento"))->AsInteger());
                    // A line whose movement number is 0 has no stock movement, and is passed over
                    // without counting as a failure.
                    if (movimiento != 0) {
                        // Stays false when the movement's row cannot be read, when the warehouse
                        // module is absent or when the change is refused, so each of these marks
                        // the unit of work as failed.
                        bool hecho = false;
                        const QStringList mov = FilaCabecera(
                            QStringLiteral("SELECT TipoMovimiento, Cantidad, Precio, Importe FROM MOVIMTO WHERE Numero = ") +
                            QString::number(movimiento));
                        if (mov.size() >= 4 && MDAlmacen) {
                            double precio = Numero(mov.value(2));
                            double importe = Numero(mov.value(3));
                            // The movement's own values are the ones converted. Only when both
                            // price and amount are 0 are the line's taken; a movement with just
                            // one of them at 0 keeps its values.
                            if (precio == 0 && importe == 0) {
                                precio = Table2->FieldByName(QStringLiteral("Precio"))->AsFloat();
                                importe = Table2->FieldByName(QStringLiteral("Importe"))->AsFloat();
                            }
                            // The conversion is asked for without rounding and the result rounded
                            // once, so that no rounding error builds up between the two steps.
                            precio = RedondearImporte(ModuloDatos->ValorEntreCambios(precio, anterior, cambio, QStringLiteral("SinRedondeo")));
                            importe = RedondearImporte(ModuloDatos->ValorEntreCambios(importe, anterior, cambio, QStringLiteral("SinRedondeo")));
                            int nuevo = 0;
                            QString error;
                            // Type and quantity go back exactly as read from the movement; date,
                            // time and supplier come from the header, and the remaining data from
                            // the line.
                            hecho = MDAlmacen->ModificarMovimiento(
                                movimiento, Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), fecha, hora,
                                mov.value(0).trimmed(), proveedor, Table2->FieldByName(QStringLiteral("CodigoAlmacenEntrada"))->AsString(),
                                Numero(mov.value(1)), precio, importe, numero, int(Table2->FieldByName(QStringLiteral("Linea"))->AsInteger()),
                                Table2->FieldByName(QStringLiteral("NumeroLote"))->AsString(),
                                Table2->FieldByName(QStringLiteral("FechaCaducidad"))->AsDateTime(),
                                Table2->FieldByName(QStringLiteral("Version"))->AsString(), QString(),
                                Table2->FieldByName(QStringLiteral("Ubicacion"))->AsString(), nuevo, error);
                        }
                        if (!hecho && TransaccionEnCurso) ErrorEnTransaccion = true;
                    }
                    Table2->Next();
                }
            }
        }
    }
    // During a purchase-order import the unit of work spans more than this header, so neither its
    // end nor the refreshes happen here.
    if (!EsImportacionPedidos) {
        TerminarUnidad();
        // Read again after the unit has ended, because a rollback leaves the data sets showing
        // values the database no longer holds.
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(Table2);
    }
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
    // Dropped so that a later header is not compared with the values of this one.
    DatosAnteriores = Variant();
    Table1AfterScroll();
}

// ---- Deletion ------------------------------------------------------------------------------------

void TfCCOMRECE::EliminarDocumento()
{
    // The lines are read again first, so that the deletion goes through the rows now stored. An
    // Abort ends quietly because Table1BeforeDelete uses it to refuse after giving its own
    // message; other errors get the general one.
    try {
        TModuloDatos::RefrescarTabla(Table2);
        Table1->Delete();
    } catch (const EAbort &) {
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
    }
}

// Refusals and questions come first, before any unit of work is opened, so that none stays open
// while the user decides. Whatever stops the deletion leaves through Abort, which also keeps the
// header's row from being deleted.
void TfCCOMRECE::Table1BeforeDelete()
{
    // Table1AfterDelete needs these values, since by then the record is gone.
    if (ModuloDatos) DatosAnteriores = ModuloDatos->GuardaValoresAnterioresRegistro(Table1);
    const QString numero = QString::number(Table1->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger());
    if (MDCompras && MDCompras->SituacionRegistroEntrada(numero.toInt()).contains(QLatin1String("Facturado"))) {
        MensajeSegunSilencio(QStringLiteral("No se puede eliminar el registro: ") + numero + QStringLiteral(" por estar ya facturado."));
        Abort();
    }
    if (!(ModuloDatos && ModuloDatos->EsEliminacionMultiple)
        && ParametroCabecera(MDCalidad ? MDCalidad->Parametros : nullptr, "GenerarInfInspRecepcion") == QLatin1String("SI")
        && !TModuloDatos::EsTablaVacia(Table2) && ModuloDatos
        && ModuloDatos->LocalizarRegistroSinTabla(
            QStringLiteral("INSPECC"), numero + QStringLiteral("/") + QString::number(Table2->FieldByName(QStringLiteral("Linea"))->AsInteger()),
            QStringLiteral("NumeroDocumento"))) {
        QString respuesta;
        ConfirmacionSegunSilencio(
            QStringLiteral("Hay un Informe de Inspección asociado a la línea. Puede que desee eliminarlo previamente. ¿Desea continuar?"),
            QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("NO")) Abort();
    }

    // The lines and the header go in one unit of work: this deletion's own, ended with the
    // header's delete, or the one the caller opened. One already failed deletes nothing.
    bool propia = false;
    if (!IniciarUnidadEliminacion(propia)) Abort();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Lines go before the header, each through the line's own deletion.
        EliminarFilas(Table2);
        if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
    } catch (const std::exception &e) {
        // Qt stacks override cursors, so each path restores it once; here that happens before the
        // messages, which would otherwise appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        const QString motivo = ExceptionMessage(e);
        if (!dynamic_cast<const EAbort *>(&e) && !motivo.isEmpty())
            MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando el registro: ") + numero + QStringLiteral("!") +
                                 QStringLiteral(" Motivo: ") + motivo);
        // When a caller opened the unit of work, this message is left out, as the unit is not this
        // deletion's to end.
        if (propia) MensajeSegunSilencio(kTransaccionNoCompletada);
        DeshacerUnidadEliminacion(propia);
        Abort();
    }
    QApplication::restoreOverrideCursor();
    CerrarUnidadConEliminacion(propia);
}

// Brings the accounting entry into line with the deletion when automatic accounting of receipts is
// on. Everything comes from the values Table1BeforeDelete kept, because the current record is
// already another one.
void TfCCOMRECE::Table1AfterDelete()
{
    TDataSet *contables = MDContabilidad ? MDContabilidad->Parametros : nullptr;
    if (ParametroCabecera(contables, "ContabilAutoRecepciones") != QLatin1String("SI") || !ModuloDatos || !fGENEINIC) return;
    const QString registro = ModuloDatos->ValorAnteriorCampo(QStringLiteral("NumeroRegistro"), DatosAnteriores);
    bool esAsiento = false;
    // An empty or non-numeric entry number is passed on as 0.
    const int asiento = ModuloDatos->ValorAnteriorCampo(QStringLiteral("NumeroAsiento"), DatosAnteriores).trimmed().toInt(&esAsiento);
    const QString fechaTexto = ModuloDatos->ValorAnteriorCampo(QStringLiteral("Fecha"), DatosAnteriores);
    TDateTime fecha = 0;
    // The kept date may carry a time after a space; only the part before the first space is
    // converted.
    TryStrToDate(fechaTexto.section(u' ', 0, 0), fecha);
    const int ejercicio = MDContabilidad ? MDContabilidad->GetEjercicio(fecha) : 0;
    // A unit of work is opened only when none is running. With its own, this step commits or rolls
    // back by itself; inside another's, a failure only marks that unit as failed and leaves its
    // end to whoever opened it.
    const bool propia = !TransaccionEnCurso && fGENEINIC->IniciarTransaccion();
    const bool hecho = MDCompras && MDCompras->ModificarAsientoRegistroEntrada(registro.toInt(), ejercicio, esAsiento ? asiento : 0);
    if (hecho) {
        if (propia && !fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible modificar el asiento del registro de entrada: ") + registro);
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        else if (TransaccionEnCurso) ErrorEnTransaccion = true;
    }
    DatosAnteriores = Variant();
}
