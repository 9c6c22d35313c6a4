// TfCCOMPROV: starting to edit, posting, the pickers and editors, the IBAN, the advice
// sections, the detail ranges, the page change, deleting and cancelling.
#include "purchasing/Ccomprov.h"

#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QTabWidget>

namespace {

// Lines offered by the instructions editor, one Name=value per line, with the value after the sign
// as the starting one. The names used in kOpcionesInstrucciones are repeated from here, so
// renaming one means changing both strings.
const QString kInstrucciones = QStringLiteral(
    "PedidosValorados=SI\r\nImpresoSolicitudProveedor=Por Defecto\r\nImpresoSolicitudProveedorEMail=Por Defecto\r\n"
    "ImpresoOfertaProveedor=Por Defecto\r\nImpresoOfertaProveedorEMail=Por Defecto\r\nImpresoPedidoProveedor=Por Defecto\r\n"
    "ImpresoPedidoProveedorEMail=Por Defecto\r\nImpresoEtiquetaOrdenRecepcion=Por Defecto\r\nEMailEnvioSolicitudOferta=\r\n"
    "EMailEnvioOferta=\r\nEMailEnvioPedido=\r\nFormatoEMailSolicitudOferta=\r\nFormatoEMailOferta=\r\nFormatoEMailPedido=\r\n"
    "FormatoQBXSolicitudOferta=\r\nFormatoQBXOferta=\r\nFormatoQBXPedido=\r\nFormatoQBXAlbaran=\r\nFormatoQBXFactura=");

// Values to choose from, separated by commas after each name: PedidosValorados takes SI or NO. The
// EMail and FormatoEMail names have no entry here, as their values are free text.
const QString kOpcionesInstrucciones = QStringLiteral(
    "PedidosValorados=SI,NO\r\nImpresoSolicitudProveedor=Por Defecto\r\nImpresoSolicitudProveedorEMail=Por Defecto\r\n"
    "ImpresoOfertaProveedor=Por Defecto\r\nImpresoOfertaProveedorEMail=Por Defecto\r\nImpresoPedidoProveedor=Por Defecto\r\n"
    "ImpresoPedidoProveedorEMail=Por Defecto\r\nImpresoEtiquetaOrdenRecepcion=Por Defecto\r\nFormatoQBXSolicitudOferta=UBL\r\n"
    "FormatoQBXOferta=UBL\r\nFormatoQBXPedido=UBL,XMLTLR\r\nFormatoQBXAlbaran=UBL,XMLTLR\r\nFormatoQBXFactura=UBL,XMLTLR");

const QString kDatosHomologacion = QStringLiteral("FechaHomologacion=\r\nNivelHomologacion=\r\nFechaBaja=");

const QString kTransaccionIncompletaEdicion = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

} // namespace

// ---- Editing and posting -------------------------------------------------------------------------

void TfCCOMPROV::Table1BeforeEdit()
{
    // The copy has to be taken before the first field changes, because afterwards the fields hold
    // the new values. Without ModuloDatos the variable keeps what it held before.
    if (ModuloDatos) DatosAnteriores = ModuloDatos->GuardaValoresAnterioresRegistro(Table1);
}

void TfCCOMPROV::Table1BeforePost()
{
    // Kept before the post because a successful one returns the table to browse state, and then an
    // insertion can no longer be told from an edit.
    EstadoAnterior = Table1->State();
    // With no Sender every check runs, not just that of one control. Abort throws, so the record
    // is not written and stays as the user left it.
    if (!ValidarDatos(nullptr)) Abort();
}

bool TfCCOMPROV::EditarProveedor()
{
    if (EnEdicion(Table1)) return true;
    try {
        // A failed Edit becomes a plain false, so the callers leave quietly before touching any
        // field.
        Table1->Edit();
    } catch (const std::exception &) {
        return false;
    }
    // The answer comes from the table's state, not from the mere absence of an exception.
    return EnEdicion(Table1);
}

// ---- Pickers, editors, IBAN and advice sections -----------------------------------------------

void TfCCOMPROV::BuscarDatosDBEdit(QObject *Sender)
{
    // Fields can be written only in edit mode, so this comes before the search opens. The supplier
    // stays in edit mode even when nothing is picked.
    if (!EditarProveedor()) return;
    const auto poner = [this](const char *campo, const Variant &valor) {
        Table1->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    };
    if (Sender == EditCodigoEntidad || Sender == EditCodigoSucursal) {
        const Variant elegido = BuscarRegistro(QStringLiteral("ENTIDAD"), 0, QString());
        // Bank and branch come from the same row and are written together, so they cannot end up
        // from two different rows. A result with fewer than two values leaves both fields
        // unchanged.
        if (elegido.isArray() && elegido.count() >= 2) {
            poner("CodigoEntidad", elegido[0]);
            poner("CodigoSucursal", elegido[1]);
        }
    } else if (Sender == EditCuentaContable) {
        const Variant elegido = BuscarRegistro(QStringLiteral("CUENTA"), 0, QString());
        if (elegido.isArray() && elegido.count() > 0) poner("CuentaContable", elegido[0]);
    } else if (Sender == EditCodigoPais) {
        const Variant elegido = BuscarRegistro(QStringLiteral("PAIS"), 0, QString());
        if (elegido.isArray() && elegido.count() > 0) poner("CodigoPais", elegido[0]);
    } else if (Sender == EditInstrucciones && ModuloDatos) {
        // The editor receives the template, the current text and the choices; what it returns
        // replaces the whole field.
        const QString lineas = ModuloDatos->EditarRegistroINI(kInstrucciones, Table1->FieldByName(QStringLiteral("Instrucciones"))->AsString(),
                                                              QStringLiteral("Instrucciones"), QStringLiteral("Campo;Valor"),
                                                              kOpcionesInstrucciones, QString());
        poner("Instrucciones", Variant(lineas));
    } else if (Sender && Sender->objectName() == QLatin1String("EditDatosHomologacion") && ModuloDatos) {
        const QString lineas = ModuloDatos->EditarRegistroINI(
            kDatosHomologacion, Table1->FieldByName(QStringLiteral("DatosHomologacion"))->AsString(),
            QStringLiteral("Datos de la Homologación"), QStringLiteral("Campo;Valor"), QString(), QString());
        poner("DatosHomologacion", Variant(lineas));
    }
}

void TfCCOMPROV::pbCalcular_IBANClick(QObject *)
{
    if (!EditarProveedor()) return;
    const auto texto = [this](const char *campo) { return Table1->FieldByName(QString::fromLatin1(campo))->AsString(); };
    const QString resultado = TModuloDatos::GetInternationalBankId(texto("CodigoEntidad"), texto("CodigoSucursal"),
                                                                   texto("DigitosControl"), texto("NumeroCuenta"));
    // The result carries both codes in one text, separated by a bar: from "X|Y", element 0 (X)
    // goes to CodigoIBAN and element 1 (Y) to CodigoSWIFT. Both fields are overwritten, whatever
    // they held.
    Table1->FieldByName(QStringLiteral("CodigoIBAN"))->SetAsString(ObtenerElemento(0, resultado, QStringLiteral("|")));
    Table1->FieldByName(QStringLiteral("CodigoSWIFT"))->SetAsString(ObtenerElemento(1, resultado, QStringLiteral("|")));
}

void TfCCOMPROV::InsertarAviso(const QString &Titulo)
{
    if (!EditarProveedor()) return;
    TField *aviso = Table1->FieldByName(QStringLiteral("TextoAviso"));
    QString texto = aviso->AsString();
    // The heading must start on its own line, and an empty line is left below it for the text.
    // "abc" with the heading T becomes "abc", T and an empty line; when the text is empty or
    // already ends in a line break, none is added before T.
    if (!texto.isEmpty() && !texto.endsWith(QLatin1String("\r\n"))) texto += QStringLiteral("\r\n");
    aviso->SetAsString(texto + Titulo + QStringLiteral("\r\n\r\n"));
}

// ---- Detail ranges, scrolling and the page change ------------------------------------------------

void TfCCOMPROV::LimitarDetalles()
{
    // Groups and contacts are keyed by the owner's table name plus its code, so the range needs
    // both: with the code alone, rows of another table's record with the same code would show up.
    const QString tabla = TModuloDatos::NombreTablaOriginal(Table1->TableName());
    // With the table closed the key stays empty, so the lists do not keep showing the previous
    // supplier's rows.
    const TField *codigo = Table1->Active() ? Table1->FindField(QStringLiteral("Codigo")) : nullptr;
    const QString clave = codigo ? codigo->AsString() : QString();
    for (TKRMTable *t : {GrupoAnalisis, Contactos})
        if (t->Active()) t->SetRange({TVarRec(tabla), TVarRec(clave)}, {TVarRec(tabla), TVarRec(clave)});
    LimitarHomologacion();
}

void TfCCOMPROV::DataSource1DataChange(TField *Campo)
{
    // A null field means the record as a whole changed, for example by moving to another supplier.
    // Of the single fields only Codigo decides which detail rows belong here, so typing a name
    // stops at this line.
    if (Campo && Campo->FieldName() != QLatin1String("Codigo")) return;
    LimitarDetalles();
    if (PageControl1->currentWidget() == TabEvaluacion) MostrarEvaluacion();
    // Only the visible page is refreshed; the others are brought up to date by PageControl1Change
    // when they are opened. The indicators also wait for browse state, so they are not
    // recalculated while the supplier is being typed.
    if (PageControl1->currentWidget() == TabIndicadores && Table1->State() == TDataSetState::dsBrowse) CalcularIndicadores();
}

void TfCCOMPROV::Table1AfterScroll()
{
    if (!fGENEINIC || !Table1->Active()) return;
    fGENEINIC->TablaAfterScroll(Table1);
    const bool tiene = TModuloDatos::TieneDocumentacionElectronica(
        Table1->TableName(), Table1->FieldByName(QStringLiteral("Codigo"))->AsString());
    DocumentacionElectronica1->SetBitmap(tiene ? fGENEINIC->BMPDocElectronicaON : fGENEINIC->BMPDocElectronicaOFF);
}

void TfCCOMPROV::PageControl1Change()
{
    if (Table1->State() == TDataSetState::dsInsert) {
        // Taking the focus away from the current edit lets its exit handling run before the record
        // is posted.
        PageControl1->setFocus();
        try {
            // A new supplier is stored before another page is used, so that its detail lines
            // belong to an existing row. If the post is refused, the handler stops here and the
            // supplier remains in insert state.
            Table1->Post();
        } catch (const std::exception &) {
            return;
        }
    }
    // Pending tables are saved before the figures below are worked out.
    if (fGENEINIC) fGENEINIC->GrabarTablasPendientesForm(this);
    if (PageControl1->currentWidget() == TabEvaluacion) {
        MostrarEvaluacion();
        PageControl2->setCurrentWidget(TabEvaluacionGeneral);
    }
    if (PageControl1->currentWidget() == TabIndicadores) CalcularIndicadores();
}

// ---- Deleting and cancelling -----------------------------------------------------------------------

void TfCCOMPROV::EliminarDatosAsociados()
{
    // The typed code has priority over the field's, since during an insertion the two may differ.
    // It passes through an integer: "0012" becomes 12, and text that is not a number becomes 0.
    const QString codigo = QString::number(CodigoTecleado().isEmpty() ? Table1->FieldByName(QStringLiteral("Codigo"))->AsInteger()
                                                                      : CodigoTecleado().toInt());
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM HOMOPROV WHERE CodigoProveedor = ") + codigo,
                                       QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM HOMOARTI WHERE CodigoProveedor = ") + codigo,
                                       QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // A failure is noted only inside a unit of work, where Table1BeforeDelete reads the mark and
    // stops the deletion. The cancel of a new supplier can also come here without one.
    if (ModuloDatos && !ModuloDatos->EliminarRegistrosAsociados(Table1) && TransaccionEnCurso) ErrorEnTransaccion = true;
}

void TfCCOMPROV::EliminarRegistroActual()
{
    // Inside a unit of work the caller opened, the supplier goes with it.
    if (TransaccionEnCurso || ErrorEnTransaccion || !fGENEINIC) {
        // m_eliminacionPropia stays false on this path, so Table1BeforeDelete returns at once and
        // only the supplier row is deleted here.
        Table1->Delete();
        return;
    }
    if (!fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(kTransaccionIncompletaEdicion);
        // Nothing has been deleted yet, so there is nothing to undo.
        Abort();
    }
    // Delete calls Table1BeforeDelete, which reads this mark to know that the associated rows are
    // its task. It must be true only around that call: left on, it would make a later deletion in
    // a caller's unit of work delete them too.
    m_eliminacionPropia = true;
    try {
        Table1->Delete();
    } catch (...) {
        m_eliminacionPropia = false;
        // The changes are undone first and the table is reread afterwards, so that it shows the
        // restored rows. The exception then goes on to the caller.
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Table1);
        throw;
    }
    m_eliminacionPropia = false;
    if (!fGENEINIC->FinalizarTransaccion()) {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Table1);
    }
}

void TfCCOMPROV::Table1BeforeDelete()
{
    // The associated rows go in the unit of work of the supplier's own deletion; a deletion
    // inside another unit of work leaves them to it.
    if (!m_eliminacionPropia) return;
    // The dependent rows go first, while the supplier's code can still be read from the current
    // record.
    EliminarDatosAsociados();
    if (!ErrorEnTransaccion) {
        try {
            if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
        } catch (const std::exception &) {
            // The exception becomes the same mark that EliminarDatosAsociados sets, so both
            // failures share the message and the Abort below. That Abort leaves Delete and takes
            // EliminarRegistroActual to its undo.
            ErrorEnTransaccion = true;
        }
    }
    if (ErrorEnTransaccion) {
        MensajeSegunSilencio(kTransaccionIncompletaEdicion);
        Abort();
    }
}

void TfCCOMPROV::Table1BeforeCancel()
{
    // Lines still being edited are dropped before the supplier they hang from.
    for (TKRMTable *t : {GrupoAnalisis, Contactos, HomoProv, HomoArti, Entidad})
        if (EnEdicion(t)) t->Cancel();
    // A new supplier may already have detail rows stored under its code, which would be orphaned
    // by the cancel. With the cursor still in the key edit the code is unfinished or unchecked,
    // and could be that of another supplier, so nothing is deleted.
    if (Table1->State() == TDataSetState::dsInsert && !EditCodigo->hasFocus() && !CodigoTecleado().isEmpty())
        EliminarDatosAsociados();
}
