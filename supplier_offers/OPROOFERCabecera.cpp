// TfOPROOFER: the offer header: adding, the number or the series typed in the number edit,
// saving, the supplier, currency and discounts, the rewrite of the lines after a change of
// date, supplier or exchange rate, the totals and the filter by our reference.
#include "supplier_offers/OPROOFER.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "purchasing/CCommodu.h"
#include "offers/GrabacionDocumento.h"
#include "offers/Opromodu.h"
#include "supplier_offers/ValoresSerie.h"

#include "ui_OPROOFER.h"

namespace {

// A change in one of these header fields makes saving an edited offer rewrite its lines.
// Table1BeforePost compares them with the snapshot in DatosAnteriores.
const QString kCamposRegrabacion = QStringLiteral("Fecha;CodigoProveedor;Cambio");

// Statement results arrive as text, and a failure is recognised by this prefix alone. An empty
// answer does not count as an error, so callers that need a value test for emptiness too.
bool EsError(const QString &resultado)
{
    return resultado.startsWith(QLatin1String("Error"));
}

// The element i of a look-up's answer, or nothing when the answer has no such element.
Variant Elemento(const Variant &fila, int i)
{
    return fila.isArray() && i < fila.count() ? fila[i] : Variant::null();
}

// Assigns a looked-up text to a field; a value the field cannot take leaves it as it was.
void AsignarSiConvierte(TField *campo, const Variant &valor)
{
    // Null leaves the field untouched, so a column the supplier record lacks does not wipe what
    // the offer already holds.
    if (valor.isNull()) return;
    try {
        campo->SetAsString(valor.toString());
    } catch (const std::exception &) {
    }
}

} // namespace

// ---- Adding --------------------------------------------------------------------------------------

void TfOPROOFER::OlvidarValoresSerie()
{
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
    m_documentoSerie = 0;
}

// The defaults go in first and the duplication runs after them, so whatever it writes stands over
// the date and state set here. Duplicating is recognised by the caption of the add button, so
// changing that text changes this test.
void TfOPROOFER::Table1NewRecord()
{
    Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
    Table1->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(QStringLiteral("Ofertada"));
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
}

// ---- The number of a series ---------------------------------------------------------------------

int TfOPROOFER::NuevoNumeroSerie(int Serie)
{
    // Without the offers module the answer is -1, the value NumeroOfertaImportacion also takes as
    // "no number".
    return MDOfProveedor ? MDOfProveedor->NuevoNumeroOferta(Serie) : -1;
}

// The row holds code, payment and VAT modality separated by bars, counted from 0: "3|15|N" leaves
// FormaPagoSerie at 15 and ModalidadIVASerie at "N". A payment that is not a number becomes 0,
// which AsignarDatosProveedor reads as "the series sets none".
void TfOPROOFER::ValoresSerie(const QString &FilaSerie)
{
    FormaPagoSerie = ObtenerElemento(1, FilaSerie, QStringLiteral("|")).toInt();
    ModalidadIVASerie = ObtenerElemento(2, FilaSerie, QStringLiteral("|"));
    // The values belong to no saved offer yet; Table1AfterPost notes the number once the new
    // header is stored.
    m_documentoSerie = 0;
}

// ---- Saving --------------------------------------------------------------------------------------

void TfOPROOFER::GrabarDatos(TDataSet *DataSet)
{
    // A table that is neither being edited nor inserted is left alone, so calling this in browse
    // state does no harm to the header or the lines.
    if (DataSet == Table1) {
        if (Table1->State() == TDataSetState::dsEdit) {
            GrabarEdicionDocumento(Table1);
        } else if (Table1->State() == TDataSetState::dsInsert) {
            if (ModuloDatos) ModuloDatos->GrabarRegistroSeguro(Table1, Table1->FieldByName(QStringLiteral("NumeroOferta")));
            else Table1->Post();
        }
        return;
    }
    if (DataSet != Table2) return;
    if (Table2->State() == TDataSetState::dsEdit) {
        GrabarEdicionDocumento(Table2);
    } else if (Table2->State() == TDataSetState::dsInsert) {
        // Read before Post, so that a change made to the flag while the line is being posted
        // cannot alter the decision to append below.
        const bool insercion = EsInsercionLinea;
        try {
            Table2->Post();
        } catch (const EAbort &) {
            // An aborted post is a deliberate refusal: no message and no Cancel, so what was typed
            // is not discarded here.
            return;
        } catch (const std::exception &e) {
            const QString motivo = ExceptionMessage(e);
            // Duplicate keys and access failures are answered by dropping the line with a message.
            // Any other error goes up to the caller with the line not cancelled.
            if (!EsErrorClaveDuplicada(motivo) && !EsFalloAcceso(motivo)) throw;
            Table2->Cancel();
            MensajeSegunSilencio(QStringLiteral("¡ El registro ya existe !"));
        }
        // Outside an explicit insertion, a new line is opened at once for continuous typing. The
        // browse test keeps Append from running while the line is still pending.
        if (!insercion && Table2->State() == TDataSetState::dsBrowse) Table2->Append();
        DBGrid1->setFocus();
    }
}

void TfOPROOFER::pbConformeClick(QObject *)
{
    // The header goes first. Its AfterPost updates and refreshes the lines, so the state of Table2
    // is looked at only afterwards.
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}

// ---- Header edit and the rewrite of the lines ----------------------------------------------------

void TfOPROOFER::Table1BeforeEdit()
{
    // The snapshot has to be taken before the first change, because Table1BeforePost needs the old
    // values to see whether a rewriting field differs.
    DatosAnteriores = ModuloDatos ? ModuloDatos->GuardaValoresAnterioresRegistro(Table1) : Variant::null();
}

void TfOPROOFER::Table1BeforePost()
{
    // Once the post is done the table has left its insert or edit state, so Table1AfterPost relies
    // on this copy to tell the two apart.
    EstadoAnterior = Table1->State();
    // A new header needs its supplier.
    if (Table1->State() == TDataSetState::dsInsert && !ValidacionOfertaOK(nullptr, QString())) Abort();
    if (Table1->State() != TDataSetState::dsEdit || !ModuloDatos) return;
    if (!ModuloDatos->HaCambiadoValorCampo(Table1, kCamposRegrabacion, DatosAnteriores)) return;
    QString respuesta;
    // Only the exact answer "SI" lets the save go on. Anything else aborts the post, so neither
    // header nor lines are written.
    ConfirmacionSegunSilencio(QStringLiteral("¡El cambio qua ha realizado regrabará las líneas del registro!. ")
                                  + QStringLiteral("¿Está seguro de querer continuar?."),
                              QStringLiteral("NO"), respuesta);
    ForzadoRecalculoLineas = respuesta == QLatin1String("SI");
    if (!ForzadoRecalculoLineas) Abort();
}

void TfOPROOFER::Table1AfterPost()
{
    // Ties the remembered series values to this offer; OlvidarValoresSerieAjenos uses the number
    // to drop them when another offer is on screen.
    if (EstadoAnterior == TDataSetState::dsInsert)
        m_documentoSerie = Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger();
    // The lines are rewritten only after the header is stored. The flag is cleared straight after,
    // so the next save does not repeat the rewrite without a new confirmation.
    if (EstadoAnterior == TDataSetState::dsEdit && ForzadoRecalculoLineas) RegrabarLineas();
    ForzadoRecalculoLineas = false;
    // Currency and number are taken now because RefrescarCabecera, further down, reads Table1
    // again before the currency notice is given.
    const int moneda = Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    const QString numero = QString::number(Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger());
    const TField *proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"));
    // Supplier and reference are copied into the offer's lines on every header save, whether or
    // not they changed. A missing supplier is written as NULL instead of 0. These statements
    // bypass Table2, hence the refresh that follows them.
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LOFERTAP SET CodigoProveedor = ")
                                           + (proveedor->IsNull() ? QStringLiteral("NULL") : QString::number(proveedor->AsInteger()))
                                           + QStringLiteral("  WHERE NumeroOferta = ") + numero,
                                       QStringLiteral("Database"), QString());
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LOFERTAP SET NuestraReferencia = ")
                                           + Entrecomillar(TextoCampo(Table1, "NuestraReferencia"))
                                           + QStringLiteral("  WHERE NumeroOferta = ") + numero,
                                       QStringLiteral("Database"), QString());
    TModuloDatos::RefrescarTabla(Table2);
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
    RefrescarCabecera();
    // An offer in a currency that does not exist is kept, and the user told how it counts.
    AvisoMonedas.Avisar(moneda);
}

void TfOPROOFER::RegrabarLineas()
{
    // Every line is posted again, so that the line rules take everything anew; a line that
    // cannot be saved is left as it was and the next one follows.
    m_regrabandoLineas = true;
    // Drops a half-edited line, so that the pass starts from stored data.
    if (EnEdicion(Table2)) Table2->Cancel();
    Table2->First();
    while (!Table2->Eof()) {
        try {
            Table2->Edit();
            Table2->Post();
        } catch (const std::exception &) {
            // A failed post can leave the line in edit state; it must be cancelled before moving
            // on to the next one.
            if (EnEdicion(Table2)) Table2->Cancel();
        }
        Table2->Next();
    }
    m_regrabandoLineas = false;
    // The offer's state is worked out once, after the whole pass, and not line by line.
    if (MDOfProveedor) MDOfProveedor->AsignaEstadoOferta(Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger());
}

void TfOPROOFER::RefrescarCabecera()
{
    // Reading the header again would disturb an edit in progress, the pass in RegrabarLineas or a
    // deletion, so in those cases nothing is refreshed. Table1AfterScroll is then called by hand
    // to bring address, icon and totals up to date.
    if (EnEdicionAlguna() || m_regrabandoLineas || m_eliminandoOferta) return;
    TModuloDatos::RefrescarTabla(Table1);
    Table1AfterScroll();
}

// ---- After a scroll: address, documents, totals ----------------------------------------------------

void TfOPROOFER::Table1AfterScroll()
{
    MostrarDireccionRecepcion();
    // The currency list stands on the offer's currency, which names the price columns.
    if (Moneda->Active() && !Moneda->FindKey({Variant(Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger())}))
        MonedaAfterScroll();
    if (fGENEINIC) {
        fGENEINIC->TablaAfterScroll(Table1);
        const bool tiene = TModuloDatos::TieneDocumentacionElectronica(
            Table1->TableName(), QString::number(Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger()));
        pbDocumentacionElectronica->setIcon(QIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF));
    }
    Table1CalcFields();
}

void TfOPROOFER::Table1CalcFields()
{
    // The totals are not recalculated while the zoom button is down, during an import or while the
    // header is being edited.
    if (pbZoom->isChecked() || EsImportacionSolicitudes || EnEdicion(Table1)) return;
    // Number 0 stands for "no offer": calculation and query are skipped, the boxes show a freshly
    // created totals record and the description is emptied.
    const int numero = Table1->Active() && !TModuloDatos::EsTablaVacia(Table1)
        ? Table1->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger()
        : 0;
    TTotalesOferta totales;
    if (MDOfProveedor && numero != 0) MDOfProveedor->CalculaTotalesOferta(numero, totales);
    // The format pads no decimals: 1234.5 is shown with a thousands separator and a single
    // decimal.
    const auto mostrar = [](TDBEdit *e, double valor) { e->setText(FormatFloat(QStringLiteral("#,###.##"), valor)); };
    mostrar(ui->EditImporteDtoComercial, totales.ImporteDtoComercial);
    mostrar(ui->EditImporteDtoEspecial, totales.ImporteDtoEspecial);
    mostrar(ui->EditImporteDtoPPago, totales.ImporteDtoPPago);
    mostrar(ui->EditImporteRgoFinanciacion, totales.ImporteRgoFinanciacion);
    mostrar(ui->EditSubtotal, totales.Subtotal);
    mostrar(ui->EditBaseImponible, totales.BaseImponible);
    mostrar(ui->EditImpuestos, totales.Impuestos);
    mostrar(ui->EditTotalRegistro, totales.TotalOferta);
    QString descripcion;
    if (numero != 0) {
        // The description comes from a request that the offer's lines refer to. TOP 1 has no
        // ordering, so with lines from several requests it may be that of any of them.
        descripcion = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT DescripcionReferencia FROM SOLICTD WHERE  NumeroSolicitud = ")
                + QStringLiteral("(SELECT TOP 1 NumeroSolicitud FROM LOFERTAP WHERE NumeroOferta = ") + QString::number(numero)
                + QStringLiteral(" )"),
            QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        if (EsError(descripcion)) descripcion.clear();
    }
    // Keeps the first line of the answer, cut to 40 characters.
    EditDescripcionReferencia->setText(descripcion.section(QStringLiteral("\r\n"), 0, 0).left(40));
}

void TfOPROOFER::MostrarDireccionRecepcion()
{
    const QString codigo = TextoCampo(Table1, "CodigoDireccionRecepcion");
    // With an empty or unknown code the boxes are cleared, so the address of the offer shown
    // before does not linger.
    const bool hay = DirRecepcion->Active() && !codigo.isEmpty() && DirRecepcion->FindKey({Variant(codigo)});
    const struct
    {
        TDBEdit *control;
        const char *campo;
    } lineas[] = {{ui->RecepcionNombre, "Nombre"},       {ui->RecepcionDireccion, "Direccion"},
                  {ui->RecepcionCodigoPostal, "CodigoPostal"}, {ui->RecepcionPoblacion, "Poblacion"},
                  {ui->RecepcionProvincia, "Provincia"}, {ui->RecepcionPais, "Pais"}};
    for (const auto &l : lineas) l.control->setText(hay ? TextoCampo(DirRecepcion, l.campo) : QString());
}

// ---- Supplier ------------------------------------------------------------------------------------

void TfOPROOFER::EditCodigoProveedorExit(QObject *)
{
    if (!EnEdicion(Table1)) return;
    const QString texto = EditCodigoProveedor->text().trimmed();
    if (!texto.isEmpty() && ModuloDatos && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PROVEEDR"), texto, QString())) {
        AsignarDatosProveedor();
        return;
    }
    // Leaving the box to press Cancel must not bring the focus back here, or the user could not
    // give up an edit with a wrong supplier.
    if (pbCancelar->hasFocus()) return;
    MensajeSegunSilencio(QStringLiteral("¡ No existe el Proveedor !"));
    EditCodigoProveedor->setFocus();
}

void TfOPROOFER::OlvidarValoresSerieAjenos()
{
    // Series values are kept while they still apply to the current offer; otherwise another
    // offer's payment would be assigned below.
    if (ValoresSerieVigentes(Table1, QStringLiteral("NumeroOferta"), m_documentoSerie)) return;
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();
    m_documentoSerie = 0;
}

void TfOPROOFER::AsignarDatosProveedor()
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    OlvidarValoresSerieAjenos();
    // The answer follows the order of this list, and the indexes below depend on it: 0 transport,
    // 1 payment, 2 to 8 name and address, 9 carriage, 10 to 12 discounts and surcharge, 13
    // currency, 14 reception address. Insert a column and the later indexes must shift too.
    const Variant fila = ModuloDatos->MirarRegistroSinTabla(
        QStringLiteral("PROVEEDR"), EditCodigoProveedor->text().trimmed(),
        QStringLiteral("CodigoTransporte;CodigoFPago;Nombre;RazonSocial;Direccion;CodigoPostal;Poblacion;Provincia;Pais;"
                       "TipoPortes;DtoPPago;RgoFinanciacion;DtoComercial;CodigoMoneda;CodigoDireccionRecepcion"));
    if (!fila.isArray()) return;
    const auto asignar = [this, &fila](const char *campo, int i) {
        AsignarSiConvierte(Table1->FieldByName(QString::fromLatin1(campo)), Elemento(fila, i));
    };
    asignar("CodigoTransporte", 0);
    // The payment of the series wins over the supplier's: with FormaPagoSerie at 15, a supplier
    // whose own is 30 still gives an offer with 15.
    if (FormaPagoSerie != 0) Table1->FieldByName(QStringLiteral("CodigoFPago"))->SetAsInteger(FormaPagoSerie);
    else asignar("CodigoFPago", 1);
    const char *direccion[] = {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"};
    for (int i = 0; i < 7; ++i) asignar(direccion[i], 2 + i);
    QString portes = Elemento(fila, 9).toString();
    // A supplier without carriage terms takes those of the purchasing parameters, when that table
    // is open.
    if (portes.isEmpty() && MDCompras && MDCompras->Parametros->Active())
        portes = TextoCampo(MDCompras->Parametros, "TipoPortes");
    Table1->FieldByName(QStringLiteral("TipoPortes"))->SetAsString(portes);
    asignar("DtoPPago", 10);
    asignar("RgoFinanciacion", 11);
    asignar("DtoComercial", 12);
    asignar("CodigoMoneda", 13);
    bool esEntero = false;
    const int moneda = Elemento(fila, 13).toString().toInt(&esEntero);
    // The rate stays at 1 unless the supplier's currency is a whole number, exists in MONEDA and
    // gives a readable answer.
    double cambio = 1;
    if (esEntero && ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("MONEDA"), QString::number(moneda), QString())) {
        const QString leido = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT Cambio FROM MONEDA WHERE Codigo = ") + QString::number(moneda), QStringLiteral("Database"),
            QStringLiteral("Silenciosa"));
        const QString texto = leido.section(QStringLiteral("\r\n"), 0, 0);
        if (!texto.isEmpty() && !EsError(texto)) cambio = ConvertirTextoEnReal(texto, QString());
    }
    Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(cambio);
    // Written even when empty, unlike the fields set through asignar, so the former supplier's
    // reception address does not remain.
    Table1->FieldByName(QStringLiteral("CodigoDireccionRecepcion"))->SetAsString(Elemento(fila, 14).toString());
    MostrarDireccionRecepcion();
}

void TfOPROOFER::EditCodigoProveedorDblClick(QObject *)
{
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            return;
        }
    }
    if (!EditCodigoProveedor->hasFocus()) return;
    const Variant elegido = BuscarRegistro(QStringLiteral("PROVEEDR"), 0, QString());
    // Only the code is set here; the rest of the supplier's data is filled in by
    // EditCodigoProveedorExit.
    if (elegido.isArray() && elegido.count() > 0) Table1->FieldByName(QStringLiteral("CodigoProveedor"))->SetValue(elegido[0]);
}

// ---- Currency and discounts ----------------------------------------------------------------------

void TfOPROOFER::EditCodigoMonedaCloseUp(QObject *)
{
    if (!EnEdicion(Table1)) return;
    const int codigo = Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    // The chosen currency brings its own rate. For an existing offer the save below then finds
    // Cambio changed, if the rates differ, and Table1BeforePost asks before rewriting the lines.
    if (Moneda->Active() && Moneda->FindKey({Variant(codigo)}))
        Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(Moneda->FieldByName(QStringLiteral("Cambio"))->AsFloat());
    MonedaAfterScroll();
    if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
}

void TfOPROOFER::EditDescuentoExit(QObject *)
{
    // Saving at once leads through Table1AfterPost to fresh totals. A header still being inserted
    // is left for the user to save.
    if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
}

// ---- Filter by our reference ---------------------------------------------------------------------

void TfOPROOFER::pbFiltrar_NuestraReferenciaClick(QObject *)
{
    QString referencia;
    PreguntaSegunSilencio(QStringLiteral("Introduzca el valor de Nuestra Referencia:"), referencia);
    // An empty answer leaves any current filter in place.
    if (referencia.isEmpty()) return;
    try {
        // The old filter is switched off and emptied before the new condition is set, so the two
        // do not combine.
        Table1->SetFiltered(false);
        Table1->SetFilter(QString());
        Table1->SetFiltroUsuario(QStringLiteral("(NuestraReferencia = ") + Entrecomillar(referencia) + u')');
        Table1->SetFiltered(true);
        Table1->First();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible filtrar registros!"));
    }
}
