// TfPEDIPEDI: the order header: the number or the series typed in the number edit, the
// customer's defaults and the delivery address, dates, discounts and currency, posting with the
// re-post of the lines, the deletion of a whole order, the totals and the parameters.
#include "sales/Pedipedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "offers/GrabacionDocumento.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"
#include "sales/ClienteCabeceraVenta.h"
#include "sales/ObservacionesVenta.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QIcon>
#include <QList>
#include <QStringList>

namespace {

// Table1BeforeDelete shows this last, when the unit of work could not be opened or one of its
// steps failed; a specific reason, if there is one, is shown before it.
const QString kTransaccion = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// A missing table, a closed table and an unknown field all give empty text, so a caller that
// compares the result with "SI" reads them as "not enabled" and needs no check of its own.
QString TextoParametro(TDataSet *Tabla, const char *Campo)
{
    const TField *f = Tabla && Tabla->Active() ? Tabla->FindField(QString::fromLatin1(Campo)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// Assigns a looked-up text to a field; a value the field cannot take leaves it as it was.
void Asignar(TField *campo, const QString &valor)
{
    ventas::AsignarTextoCampo(campo, valor);
}

} // namespace

// ---- Parameters ----------------------------------------------------------------------------------

QString TfPEDIPEDI::ParametroPedido(const char *Campo)
{
    return MDPedidos ? TextoParametro(MDPedidos->Parametros, Campo) : QString();
}

QString TfPEDIPEDI::ParametroGeneral(const char *Campo)
{
    return almacen::ParametroGeneral(Campo).trimmed();
}

bool TfPEDIPEDI::ControlVersiones()
{
    return MDAlmacen && TextoParametro(MDAlmacen->Parametros, "ControlVersion") == QLatin1String("SI");
}

int TfPEDIPEDI::NumeroPedido() const
{
    // Zero stands for "no current header", with the table closed as well as empty, so callers can
    // put the result into a query or a key without testing the table first.
    if (!Table1 || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return 0;
    return EnteroCampo(Table1, QStringLiteral("NumeroRegistro"));
}

bool TfPEDIPEDI::NumeracionPorSeries() const
{
    // Only the exact text "SI" switches the series on; an empty parameter, or no data module,
    // leaves the plain numbering in force.
    return ParametroPedido("Series") == QLatin1String("SI");
}

// ---- Number and series ---------------------------------------------------------------------------

int TfPEDIPEDI::NuevoNumeroSerie(int Serie)
{
    // Without the data module the answer is -1, which lies outside the range of 1 to 999999999
    // that EditNumeroRegistroExit accepts as an order number.
    return MDPedidos ? MDPedidos->NuevoNumeroRegistro(Serie) : -1;
}

void TfPEDIPEDI::CampoClaveChange()
{
    // The flag is set again from the table's state at each call: true while a stored header is
    // being edited, false while inserting or browsing.
    elDatoHaCambiado = Table1->State() == TDataSetState::dsEdit;
}

void TfPEDIPEDI::EditNumeroRegistroExit(QObject *Sender)
{
    // A new order left through the accept button is stored at once: a number another
    // workstation took meanwhile is replaced by the next free one.
    const bool conforme = pbConforme->hasFocus() && Table1->State() == TDataSetState::dsInsert
        && LabelNumero->Caption() != QLatin1String("Serie");
    // The shortcut needs the accept button to hold the focus already and the table to be
    // inserting. It is ruled out while the label reads "Serie", because the text is then a series:
    // a typed 5 would otherwise be stored as order 5.
    if (conforme) {
        bool esNumero = false;
        const qint64 valor = CampoClave->text().trimmed().toLongLong(&esNumero);
        // ValidarClave is reached only with a number in range, as the conditions are tested from
        // left to right. Text such as "12a", 0 or 1000000000 falls through to the ordinary exit,
        // CampoClaveExit, which is skipped once the header has been posted here.
        if (esNumero && valor >= 1 && valor <= 999999999 && ValidarClave(Table1->FieldByName(CampoNumero()))) {
            GrabarDatos(Table1);
            return;
        }
    }
    CampoClaveExit(Sender);
}

void TfPEDIPEDI::Table1NewRecord()
{
    // The duplication has to come before the assignments below, which then overwrite whatever it
    // brought: a duplicated order also starts with today's date, the state "Pendiente" and an
    // advance payment of zero.
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table1, PosicionRegistroDuplicacion);
    EditCodigoDireccionEnvio->setCurrentIndex(-1);
    Table1->FieldByName(QStringLiteral("Fecha"))->SetValue(Variant::fromDateTime(Date()));
    Table1->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Pendiente"));
    Table1->FieldByName(QStringLiteral("ImporteAnticipo"))->SetAsFloat(0);
}

// ---- Customer and delivery address --------------------------------------------------------------

void TfPEDIPEDI::EditCodigoClienteExit(QObject *)
{
    // Leaving the box while the header is only being viewed changes nothing; the customer's
    // defaults are applied only to a header in edit or insertion.
    if (!EnEdicion(Table1)) return;
    bool esNumero = false;
    const int codigo = EditCodigoCliente->text().trimmed().toInt(&esNumero);
    const QStringList fila = ventas::LeerClienteCabecera(codigo, esNumero, QStringLiteral("CIF"));
    if (fila.isEmpty()) {
        // On the way to the cancel button an unknown customer is let through silently; otherwise
        // the message and the returned focus would keep the user from giving the order up.
        if (pbCancelar->hasFocus()) return;
        MensajeSegunSilencio(QStringLiteral("¡ No existe el cliente !"));
        EditCodigoCliente->setFocus();
        return;
    }
    ventas::AplicarClienteCabecera(Table1, codigo, fila, QStringLiteral("Aviso de Pedido:"), FormaPagoSerie);

    // The delivery address numbered 1 is the customer's usual one.
    const QString minima = ventas::DireccionEnvioMinima(codigo);
    // The look-up is filtered by the CodigoCliente held in the header, not by the local codigo, so
    // it is reopened after the customer has been applied and before an address is searched in it.
    AbrirDireccionesEnvio();
    EditCodigoDireccionEnvio->setCurrentIndex(-1);
    // The previous address code may belong to another customer, so it is cleared before a new one
    // is considered. With a lowest address of 1 that address is copied; with 3, or with none, the
    // code stays empty and the user chooses.
    Table1->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->Clear();
    bool esUno = false;
    if (minima.toInt(&esUno) == 1 && esUno) {
        // The code is written to the header first because AsignarDireccionEnvio falls back on it
        // when the box has no key, as after the reset of its index.
        Table1->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->SetAsString(minima);
        AsignarDireccionEnvio();
    }

    // Positions 15 and 16 of the row depend on the order in which LeerClienteCabecera returns its
    // values, so a change there must be followed here. QStringList::value gives empty text for a
    // position beyond the end.
    Asignar(Table1->FieldByName(QStringLiteral("CIF")), fila.value(15).trimmed());
    const QString portesCliente = fila.value(16).trimmed();
    // The customer's own carriage type wins; the general parameter is used only when it is blank.
    // The result is kept in the form's TipoPortes as well as offered to the header field.
    TipoPortes = portesCliente.isEmpty() ? ParametroGeneral("TipoPortesVenta") : portesCliente;
    Asignar(Table1->FieldByName(QStringLiteral("TipoPortes")), TipoPortes);
    ventas::AplicarCondicionesCliente(Table1, codigo, fila, ModalidadIVASerie, true);
    // Entry of a new order goes on with the customer's reference; in a stored order the correction
    // is taken as finished and the focus goes to the accept button.
    if (Table1->State() == TDataSetState::dsInsert) EditSuPedido->setFocus();
    else pbConforme->setFocus();
}

void TfPEDIPEDI::AbrirDireccionesEnvio()
{
    // With no current header the customer is 0, so the filter asks for the addresses of customer 0
    // and not for those of the last order shown.
    const int cliente = Table1->Active() && !TModuloDatos::EsTablaVacia(Table1)
        ? Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger()
        : 0;
    try {
        // The filter is switched off while its text changes and is in force before a closed table
        // is opened, so the look-up opens already limited to one customer. DataSource1DataChange
        // calls this on a scroll, and an exception is therefore absorbed here and does not
        // interrupt the navigation.
        Direccion->SetFiltered(false);
        Direccion->SetFilter(QStringLiteral("CodigoCliente = ") + QString::number(cliente) + QStringLiteral(" AND Tipo = ")
                             + almacen::Literal(QStringLiteral("Envio")));
        Direccion->SetFiltered(true);
        if (!Direccion->Active()) Direccion->Open();
    } catch (const std::exception &) {
    }
}

void TfPEDIPEDI::AsignarDireccionEnvio()
{
    // The look-up's key: the one chosen in the box, else the header's.
    QString codigo = EditCodigoDireccionEnvio->KeyValue().toString().trimmed();
    // The box takes precedence because it may hold a choice not yet written to the header. If both
    // are empty, or the customer has no addresses, the method ends without putting the header into
    // edit.
    if (codigo.isEmpty() && Table1->Active() && !TModuloDatos::EsTablaVacia(Table1))
        codigo = TextoCampo(Table1, QStringLiteral("CodigoDireccionEnvio")).trimmed();
    if (codigo.isEmpty() || !Direccion->Active() || TModuloDatos::EsTablaVacia(Direccion)) return;
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡El registro esta siendo utilizado por otro usuario!"));
            return;
        }
    }
    try {
        // The address is looked for before any field is written: a code that is not among the
        // filtered addresses leaves the header's name and address as they were.
        if (!Direccion->Locate(QStringLiteral("CodigoDireccion"), Variant(codigo))) return;
        Table1->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->SetAsString(codigo);
        // These seven fields have the same name in both tables, which lets one loop copy them. The
        // order keeps its own copy, so a later change in the address table does not alter this
        // header by itself.
        for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"})
            Asignar(Table1->FieldByName(QString::fromLatin1(c)), TextoCampo(Direccion, QString::fromLatin1(c)));
    } catch (const std::exception &) {
    }
}

void TfPEDIPEDI::BuscarDatosDBEdit(QObject *Sender)
{
    // Without a sender the focused control decides; for controls other than the customer and the
    // delivery address there is no search. The header is put into edit before the search opens, so
    // a choice can be written straight away.
    QObject *control = Sender ? Sender : focusWidget();
    if (control != EditCodigoCliente && control != EditCodigoDireccionEnvio) return;
    if (!EnEdicion(Table1)) {
        try {
            Table1->Edit();
        } catch (const std::exception &) {
            Abort();
        }
    }
    if (control == EditCodigoCliente) {
        // Only the customer code is written here. The defaults, the address and the commercial
        // terms come from EditCodigoClienteExit.
        const Variant elegido = BuscarRegistro(QStringLiteral("CLIENTE"), 0, QString());
        if (elegido.isArray() && elegido.count() > 0)
            Table1->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(elegido[0].toInt());
        return;
    }
    const Variant elegido = BuscarRegistroConFiltro(
        QStringLiteral("DIRCCION"), 0,
        QStringLiteral("CodigoCliente=") + QString::number(EnteroCampo(Table1, QStringLiteral("CodigoCliente")))
            + QStringLiteral(" AND Tipo=") + almacen::Literal(QStringLiteral("Envio")),
        QString());
    // The address code is the third element of the search's answer, so a cancelled search or a
    // shorter answer ends here with the address unchanged.
    if (!elegido.isArray() || elegido.count() < 3) return;
    // The look-up is reopened for this customer before the key is set, so that the key is searched
    // among the right addresses; AsignarDireccionEnvio then copies the rest.
    AbrirDireccionesEnvio();
    EditCodigoDireccionEnvio->SetKeyValue(elegido[2].toString().trimmed());
    Table1->FieldByName(QStringLiteral("CodigoDireccionEnvio"))->SetAsString(elegido[2].toString().trimmed());
    AsignarDireccionEnvio();
}

void TfPEDIPEDI::ValidacionWinControl(QWidget *Sender)
{
    // With no control given the whole record is checked, and a failure moves no focus.
    if (!ValidacionDatosOK(Sender) && Sender) Sender->setFocus();
}

void TfPEDIPEDI::InsertarLineaObservaciones(const QString &Linea)
{
    ventas::InsertarLineaObservaciones(Table1, Linea);
}

// ---- Dates, discounts and currency ---------------------------------------------------------------

void TfPEDIPEDI::EditFechaEnterExit()
{
    if (!EnEdicion(Table1)) return;
    TField *fecha = Table1->FieldByName(QStringLiteral("Fecha"));
    if (fecha->IsNull()) fecha->SetValue(Variant::fromDateTime(Date()));
}

void TfPEDIPEDI::EditPlazoEntregaExit()
{
    // The grid takes the focus, which posts the new header.
    if (Table1->State() == TDataSetState::dsInsert) DBGrid1->setFocus();
}

void TfPEDIPEDI::EditDescuentoExit()
{
    // The totals follow the discounts of a stored order at once.
    if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
}

void TfPEDIPEDI::EditCodigoMonedaCloseUp()
{
    // The rate of the chosen currency is copied into the header; if the currency is not found, the
    // present rate stays. For a stored order the post follows at once, and a changed Cambio makes
    // Table1AfterPost post the lines again. A new order keeps the rate until its own first post.
    if (!EnEdicion(Table1)) return;
    const int codigo = Table1->FieldByName(QStringLiteral("CodigoMoneda"))->AsInteger();
    if (Moneda->Active() && Moneda->Locate(QStringLiteral("Codigo"), Variant(codigo)))
        Table1->FieldByName(QStringLiteral("Cambio"))->SetAsFloat(Moneda->FieldByName(QStringLiteral("Cambio"))->AsFloat());
    if (Table1->State() == TDataSetState::dsEdit) GrabarDatos(Table1);
}

// ---- Posting ---------------------------------------------------------------------------------------

void TfPEDIPEDI::pbConformeClick(QObject *)
{
    // The header goes first because the lines hang from its number: a line of a new order must
    // find its header already stored.
    if (EnEdicion(Table1)) GrabarDatos(Table1);
    if (EnEdicion(Table2)) GrabarDatos(Table2);
}

void TfPEDIPEDI::GrabarDatos(TDataSet *Sender)
{
    if (Sender == Table1) {
        if (Table1->State() == TDataSetState::dsEdit) {
            GrabarEdicionDocumento(Table1);
        } else if (Table1->State() == TDataSetState::dsInsert) {
            // The key field is handed over with the table because the number of a new header may
            // have to change while it is being stored; without the data module it is posted with
            // the number it has.
            if (ModuloDatos) ModuloDatos->GrabarRegistroSeguro(Table1, Table1->FieldByName(QStringLiteral("NumeroRegistro")));
            else Table1->Post();
        }
        return;
    }
    if (Sender != Table2) return;
    if (Table2->State() == TDataSetState::dsEdit) {
        GrabarEdicionDocumento(Table2);
    } else if (Table2->State() == TDataSetState::dsInsert) {
        try {
            Table2->Post();
        } catch (const EAbort &) {
            // A post stopped by Abort leaves the line in insertion as typed, so it can be
            // corrected; no further line is appended.
            return;
        } catch (const std::exception &e) {
            const QString motivo = ExceptionMessage(e);
            // Only a duplicate key or an access failure is treated as "already exists": the line
            // is cancelled, the message is shown and entry goes on with a fresh line. Any other
            // error is passed on to the caller.
            if (!EsErrorClaveDuplicada(motivo) && !EsFalloAcceso(motivo)) throw;
            Table2->Cancel();
            MensajeSegunSilencio(QStringLiteral("¡ El registro ya existe !"));
        }
        // The user goes on entering lines.
        if (Table2->State() == TDataSetState::dsBrowse) Table2->Append();
        DBGrid1->setFocus();
    }
}

void TfPEDIPEDI::Table1BeforeEdit()
{
    // Table1AfterPost compares the header with this copy, which has to be taken before the first
    // field changes.
    if (ModuloDatos) DatosAnteriores = ModuloDatos->GuardaValoresAnterioresRegistro(Table1);
}

void TfPEDIPEDI::Table1BeforePost()
{
    // The state is noted now because after the post the table is back in browse, and
    // Table1AfterPost could no longer tell an edit from an insertion. Abort stops the post and
    // leaves the header open for correction.
    EstadoAnterior = Table1->State();
    if (!ValidacionDatosOK(nullptr)) Abort();
}

void TfPEDIPEDI::Table1AfterPost()
{
    // Only these three header fields lead to a new post of the lines: a Cambio going from 1 to 1.1
    // does, a change of the notes does not. A header just inserted is left out by the state test.
    if (EstadoAnterior == TDataSetState::dsEdit && ModuloDatos
        && ModuloDatos->HaCambiadoValorCampo(Table1, QStringLiteral("Fecha;CodigoCliente;Cambio"), DatosAnteriores))
        RegrabarLineas();
    // The answer about recalculating is valid for one post of the header, so it is cleared after
    // the lines have gone through and not before.
    ForzadoRecalculoLineasPedido.clear();
    // While MotivoGrabacion names a running operation, or the table has already left browse, the
    // header is not refreshed, since that could disturb the work in progress; the standard
    // after-post still runs.
    if (!MotivoGrabacion.isEmpty() || Table1->State() != TDataSetState::dsBrowse) {
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
        return;
    }
    TModuloDatos::RefrescarTabla(Table1);
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
}

void TfPEDIPEDI::RegrabarLineas()
{
    // Every ordinary line is posted again, from the first up to the generated ones; a line that
    // cannot be posted is passed over. The lines are found by their keys, so that what a post
    // does to the table's position does not matter.
    if (!Table2->Active()) return;
    const int numero = NumeroPedido();
    QList<int> lineas;
    for (const QString &l : almacen::Lineas(almacen::Ejecutar(QStringLiteral("SELECT Linea FROM LPEDIDO WHERE NumeroRegistro = ")
                                                              + QString::number(numero) + QStringLiteral(" ORDER BY Linea"))
                                                .texto)) {
        const int linea = l.trimmed().toInt();
        // The query is ordered by line number, so the first generated line ends the list: 1, 2, 3,
        // 9000, 9001 gives 1, 2, 3.
        if (linea > 8999) break;
        lineas << linea;
    }
    // RefrescarCabecera does nothing while this is set, so the header is not read again for the
    // lines of the loop. It must be cleared at the end, or the header would no longer be
    // refreshed.
    m_regrabandoLineas = true;
    DBGrid1->setUpdatesEnabled(false);
    for (int linea : lineas) {
        try {
            if (EnEdicion(Table2)) Table2->Cancel();
            // A line that has disappeared since the list was read is skipped. No field is assigned
            // here: Edit and Post are there to run the line's own handlers against the new header
            // values.
            if (!Table2->FindKey({Variant(numero), Variant(linea)})) continue;
            Table2->Edit();
            Table2->Post();
        } catch (const std::exception &) {
            try {
                if (EnEdicion(Table2)) Table2->Cancel();
            } catch (const std::exception &) {
            }
        }
    }
    DBGrid1->setUpdatesEnabled(true);
    m_regrabandoLineas = false;
    // The order's state depends on its lines, so it is worked out once, after the last of them,
    // and not inside the loop.
    if (MDPedidos) MDPedidos->AsignaEstadoPedido(numero);
}

void TfPEDIPEDI::Table1BeforeCancel()
{
    // The records attached to a new header that is given up go with it.
    if (Table1->State() == TDataSetState::dsInsert && !EditNumeroRegistro->hasFocus() && ModuloDatos)
        ModuloDatos->EliminarRegistrosAsociados(Table1);
}

void TfPEDIPEDI::RefrescarCabecera()
{
    // The header is read again only at rest: not during its own edit, not while MotivoGrabacion
    // names a post or delete, and not inside the loop of RegrabarLineas.
    if (EnEdicion(Table1) || !MotivoGrabacion.isEmpty() || m_regrabandoLineas) return;
    TModuloDatos::RefrescarTabla(Table1);
}

// ---- Deleting an order -----------------------------------------------------------------------------

void TfPEDIPEDI::EliminarDocumento()
{
    // Any failure of the delete is reported, after its own reason.
    try {
        // Delete runs Table1BeforeDelete, whose Abort also ends in this handler: for an order
        // already served the user sees the reason first and then this general message.
        Table1->Delete();
        } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
    }
}

void TfPEDIPEDI::Table1BeforeDelete()
{
    const int numero = NumeroPedido();
    // One delivery line is enough to refuse. The test comes before the unit of work is opened, so
    // there is nothing to undo when it stops the deletion.
    if (almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroRegistro = ") + QString::number(numero)) > 0) {
        MensajeSegunSilencio(QStringLiteral("No es posible eliminar el pedido Nº: ") + QString::number(numero)
                             + QStringLiteral(" por estar parcial o totalmente servido."));
        Abort();
    }
    CursorEspera espera;
    // The lines, the attached records and the header go in one unit of work: this deletion's
    // own, or the one already open, which then answers for them all.
    bool propia = false;
    bool correcto = IniciarUnidadEliminacion(propia);
    if (correcto) {
        // The reason keeps RefrescarCabecera from reading the header again while its lines
        // disappear. Both kinds of failure are caught below, so it is cleared on success and on
        // failure alike.
        MotivoGrabacion = QStringLiteral("ModificacionCabecera");
        try {
            EliminarFilas(Table2);
            // A false answer is turned into an exception so that it takes the same way out as a
            // database error: no further step runs and the reason is reported.
            if (ModuloDatos && !ModuloDatos->EliminarRegistrosAsociados(Table1))
                throw std::runtime_error("EliminarRegistrosAsociados");
            if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
        } catch (const EAbort &) {
            // An EAbort carries no text to show, so only the general transaction message follows.
            correcto = false;
        } catch (const std::exception &e) {
            correcto = false;
            QString motivo = ExceptionMessage(e);
            if (motivo.isEmpty()) motivo = QString::fromUtf8(e.what());
            if (!motivo.isEmpty())
                MensajeSegunSilencio(QStringLiteral("Se ha producido un error eliminando el registro ") + QString::number(numero)
                                     + QStringLiteral(". Motivo: ") + motivo);
        }
        MotivoGrabacion.clear();
    }
    // Some failures are recorded in this flag without raising an exception, so a run that reached
    // the end is still tested against it.
    if (correcto && ErrorEnTransaccion) correcto = false;
    if (!correcto) {
        MensajeSegunSilencio(kTransaccion);
        // The undo comes before Abort because Abort leaves the method at once; it also stops the
        // Delete that called this handler, so the header stays.
        DeshacerUnidadEliminacion(propia);
        Abort();
    }
    CerrarUnidadConEliminacion(propia);
}

// ---- After a scroll and the calculated fields -------------------------------------------------------

void TfPEDIPEDI::Table1AfterScroll()
{
    if (fGENEINIC) {
        fGENEINIC->TablaAfterScroll(Table1);
        // The order number as text is the key of the attached documents. Both icons belong to
        // fGENEINIC, so without it the button keeps the icon it has.
        const bool tiene = TModuloDatos::TieneDocumentacionElectronica(QStringLiteral("PEDIDO"), QString::number(NumeroPedido()));
        pbDocumentacionElectronica->setIcon(QIcon(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF));
    }
}

void TfPEDIPEDI::DataSource1DataChange(TField *Campo)
{
    // The addresses depend on the customer alone, so a change to another field does not reopen
    // them.
    if (!Campo || Campo->FieldName() == QLatin1String("CodigoCliente")) AbrirDireccionesEnvio();
    if (!Campo) {
        // The calculated texts of the current order.
        const auto mostrar = [this](TEdit *e, const char *campo) {
            const TField *f = Table1->Active() ? Table1->FindField(QString::fromLatin1(campo)) : nullptr;
            // An empty table blanks the texts, so the figures of a deleted order do not remain on
            // screen. DisplayText shows the value in the field's own format.
            e->setText(f && !TModuloDatos::EsTablaVacia(Table1) ? f->DisplayText() : QString());
        };
        mostrar(EditEstadoGlobal, "EstadoGlobal");
        mostrar(EditImporteDtoComercial, "ImporteDtoComercial");
        mostrar(EditImporteDtoEspecial, "ImporteDtoEspecial");
        mostrar(EditImporteDtoPPago, "ImporteDtoPPago");
        mostrar(EditImporteRgoFinanciacion, "ImporteRgoFinanciacion");
        mostrar(EditSubtotal, "Subtotal");
        mostrar(EditBaseImponible, "BaseImponible");
        mostrar(EditImpuestos, "Impuestos");
        mostrar(EditTotalRegistro, "TotalRegistro");
    }
    ActualizarTPVVirtual();
}

void TfPEDIPEDI::Table1CalcFields()
{
    const TField *numero = Table1->FindField(QStringLiteral("NumeroRegistro"));
    const int pedido = numero ? numero->AsInteger() : 0;
    // A header without a number yet has nothing to add up, so its calculated fields are left
    // unset.
    if (pedido == 0 || !MDPedidos) return;
    Table1->FieldByName(QStringLiteral("EstadoGlobal"))->SetAsString(MDPedidos->EstadoGlobalPedido(pedido));
    // The state is filled in even when the totals are skipped. Calculated fields are worked out
    // record by record, so with the zoom grid open the totals would be computed for row after row.
    if (EsImportacionOfertas || pbGrid_Zoom->isChecked()) return;
    TTotalesPedido totales;
    MDPedidos->CalculaTotalesPedido(pedido, QStringLiteral("ExcluirAnulados"), totales);
    // The names must match the fields read in DataSource1DataChange, where an unknown one would
    // only show blank. The last pair differs on purpose: TotalPedido of the totals goes into the
    // field TotalRegistro.
    const std::pair<const char *, double> valores[] = {{"ImporteDtoComercial", totales.ImporteDtoComercial},
                                                       {"ImporteDtoEspecial", totales.ImporteDtoEspecial},
                                                       {"ImporteDtoPPago", totales.ImporteDtoPPago},
                                                       {"ImporteRgoFinanciacion", totales.ImporteRgoFinanciacion},
                                                       {"Subtotal", totales.Subtotal},
                                                       {"BaseImponible", totales.BaseImponible},
                                                       {"Impuestos", totales.Impuestos},
                                                       {"TotalRegistro", totales.TotalPedido}};
    for (const auto &[campo, valor] : valores) Table1->FieldByName(QString::fromLatin1(campo))->SetAsFloat(valor);
}
