// TfPEDIPEDI: the order's documents and the commands around it: printing and e-mail, the Word
// document, the orders text file, the EDI answer and the FTP mailbox, the notes memo's menu,
// the detail views of a line, and the offer incorporation, which is not part of the program yet.
// The production actions of a line are in PedipediProduccion.cpp.
#include "sales/Pedipedi.h"
#include "edi/ODETEORS.h"
#include "edi/ODETMODU.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "sales/BanderaVenta.h"
#include "sales/ObservacionesVenta.h"
#include "sales/PEDILCNF.h"
#include "sales/Pedimodu.h"
#include "warehouse/AlmamoduSQL.h"
#include "edi/ODETCFTP.h"

#include <QPoint>

namespace {

// Each handler takes what it needs from the form, usually the order number, the customer or the
// two tables, and hands it to a shared module that does the work. The modules are global pointers,
// so a handler that depends on one tests it first and stops with an exception before anything has
// been asked or written. Table1 holds the order headers and Table2 the lines of the current one;
// commands that bring orders in from outside reload them afterwards. Import and export of the text
// file share the name below, so what one writes the other can read.
const QString kFichero = QStringLiteral("PEDIDOS.TXT");

} // namespace

// ---- Printing and e-mail -----------------------------------------------------------------------------

void TfPEDIPEDI::pbImprimirClick(QObject *)
{
    // The number, customer and date come from the current header at the moment of the click. The
    // last argument is the only difference from pbImprimirDirectoClick, which passes true.
    TfPEDILCNF::ImprimirPedido(NumeroPedido(), Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(),
                               Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), false);
}

void TfPEDIPEDI::pbImprimirDirectoClick(QObject *)
{
    TfPEDILCNF::ImprimirPedido(NumeroPedido(), Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger(),
                               Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime(), true);
}

void TfPEDIPEDI::pbMailing_EnviarEMailClick(QObject *)
{
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.EnviarPedidoPorEMail"));
    MDPedidos->EnviarPedidoPorEMail(NumeroPedido(), QString());
}

// ---- EDI and the document platform -----------------------------------------------------------------

void TfPEDIPEDI::GenerarMensajeEDIORDRSP1Click(QObject *)
{
    // The permission check below goes through ModuloDatos, so the requirement has to come before
    // it.
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    // The permission is asked for by this title, not by the class name passed to LlamarPrograma. A
    // user without it leaves here with the preset untouched.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual,
                                               QStringLiteral("Exportación de Mensajes EDI de Respuesta de Pedidos de Cliente")))
        return;
    // The export opens on this order: its customer, its number and its date as ranges.
    PresetEDIRespuestaPedidos = TPresetEDIRespuestaPedidos();
    // Both ends of each range receive the same value: order 1520 gives the range 1520 to 1520. The
    // reset just above drops any limits left by an earlier export.
    PresetEDIRespuestaPedidos.DesdeNumeroRegistro = PresetEDIRespuestaPedidos.HastaNumeroRegistro = NumeroPedido();
    PresetEDIRespuestaPedidos.DesdeFecha = PresetEDIRespuestaPedidos.HastaFecha =
        Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    PresetEDIRespuestaPedidos.CodigoCliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    // The call carries no order data, so the shared preset must be complete before it is made.
    ModuloDatos->LlamarPrograma(QStringLiteral("TfODETEORS"), QStringLiteral("fODETEORSS"), QStringLiteral("Create"));
}

void TfPEDIPEDI::ConsultaBuzonFTP1Click(QObject *)
{
    // QString::toInt gives 0 for text that is not a number, so a header without a customer asks
    // for the mailbox of code 0.
    TfODETCFTP::AbrirBuzonCliente(TextoCampo(Table1, QStringLiteral("CodigoCliente")).toInt());
}

void TfPEDIPEDI::pb_QBXClick(QObject *)
{
    // A customer's order document of the platform, chosen in its documents folder, becomes
    // a new order; the problems met are shown once, and the form moves to the new order.
    if (!MDOdette) throw ENoDisponible(QStringLiteral("TMDOdette.ImportarPedidoTeskaNet"));
    TOpenDialog dialogo(this);
    dialogo.SetFilter(QStringLiteral("Archivos XML|*.xml|Todos los archivos|*.*"));
    dialogo.SetFilterIndex(1);
    // The parameters are reloaded first so that the folder proposed is the one stored now. Without
    // a parameter row the dialog opens with no initial folder set.
    TModuloDatos::RefrescarTabla(MDOdette->Parametros);
    if (MDOdette->Parametros && MDOdette->Parametros->Active() && !MDOdette->Parametros->IsEmpty())
        dialogo.SetInitialDir(TextoCampo(MDOdette->Parametros, QStringLiteral("CarpetaDocumentosTESKANET")));
    if (!dialogo.Execute() || dialogo.FileName().isEmpty()) return;
    QString problemas;
    const int registro = MDOdette->ImportarPedidoTeskaNet(dialogo.FileName(), 0, problemas);
    // Problems are shown before the result is tested, because they may accompany a created order
    // as well as a failed import. A result of 0 means there is no order to move to.
    if (!problemas.isEmpty()) MensajeSegunSilencio(problemas);
    if (registro == 0) return;
    // The new order was written outside Table1, so the table must be reloaded before Locate can
    // find it.
    TModuloDatos::RefrescarTabla(Table1);
    Table1->Locate(QStringLiteral("NumeroRegistro"), Variant(registro), {});
}

// ---- The Word document and the text file ------------------------------------------------------------

void TfPEDIPEDI::pbWord_RevisarDocumentoClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CreacionRevisionDocumentoWord"));
    ModuloDatos->CreacionRevisionDocumentoWord(Table1, Table2);
}

void TfPEDIPEDI::pbBorrar_DocumentoWordClick(QObject *)
{
    if (!Table1->Active() || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    // The answer proposed is "NO", and just the exact text "SI" goes on to the deletion.
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea eliminar el documento adjunto definitivamente?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    // The row is identified by table, key as text and object: for order 1520 they are PEDIDO,
    // '1520' and DocumentoWord. Objects of the same order stored under another IdObjeto stay.
    almacen::Ejecutar(QStringLiteral("DELETE FROM BLOBTAB WHERE NombreTabla = ") + almacen::Literal(QStringLiteral("PEDIDO"))
                      + QStringLiteral(" AND ClaveTabla = ") + almacen::Literal(QString::number(NumeroPedido()))
                      + QStringLiteral(" AND IdObjeto = ") + almacen::Literal(QStringLiteral("DocumentoWord")));
}

void TfPEDIPEDI::pbImportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ImportarRegistros"));
    {
        // The flag object lives only inside these braces, so EsImportacionDatos covers the import
        // alone, even if it throws, and not the reloads that follow.
        ventas::Bandera importando(EsImportacionDatos);
        ModuloDatos->ImportarRegistros(Table1, Table2, kFichero, QString());
    }
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}

void TfPEDIPEDI::pbExportarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ExportarRegistros"));
    ModuloDatos->ExportarRegistros(Table1, Table2, kFichero, QString());
}

// ---- The notes memo's menu -----------------------------------------------------------------------------

void TfPEDIPEDI::CrearMenuObservaciones()
{
    // Each entry gives the item's name, its caption and the text to insert. The letter after & is
    // the item's access key and has to differ between entries, so Picking uses i and Expedición x,
    // since P and E are taken. The callback captures this form, so the menu must not outlive it.
    MenuObservaciones = ventas::CrearMenuObservaciones(
        this, EditObservaciones,
        {{"InsertarObservacionesPedido1", "Insertar Observaciones de &Pedido", "Observaciones de Pedido="},
        {"InsertarObservacionesAlbaran1", "Insertar Observaciones de &Albarán", "Observaciones de Albarán="},
        {"InsertarObservacionesFactura1", "Insertar Observaciones de &Factura", "Observaciones de Factura="},
        {"InsertarObservacionesListaEmpaque1", "Insertar Observaciones de Lista de &Empaque", "Observaciones de Lista de Empaque="},
        {"InsertarObservacionesTalonTransporte1", "Insertar Observaciones de &Talón de Transporte",
         "Observaciones de Talón de Transporte="},
        {"InsertarAvisoPicking1", "Insertar Aviso de P&icking", "Aviso de Picking="},
        {"InsertarAvisoExpedicion1", "Insertar Aviso de E&xpedición", "Aviso de Expedición="}},
        [this](const QString &linea) { InsertarLineaObservaciones(linea); });
}

// ---- Commands of later stages ----------------------------------------------------------------------------

void TfPEDIPEDI::VerDetalleCantidadEnviada1Click(QObject *)
{
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.VerDetalleCantidadEnviada"));
    // The detail belongs to one line, so a closed or empty line table ends the command quietly;
    // only a missing module raises an exception.
    if (!Table2->Active() || TModuloDatos::EsTablaVacia(Table2)) return;
    MDPedidos->VerDetalleCantidadEnviada(NumeroPedido(), EnteroCampo(Table2, QStringLiteral("Linea")));
}

void TfPEDIPEDI::VerDetalleCantidadPedidaProveedor1Click(QObject *)
{
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.VerDetalleCantidadPedidoProveedor"));
    if (!Table2->Active() || TModuloDatos::EsTablaVacia(Table2)) return;
    MDPedidos->VerDetalleCantidadPedidoProveedor(NumeroPedido(), EnteroCampo(Table2, QStringLiteral("Linea")));
}
