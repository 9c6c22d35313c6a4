// TfOPROCCOM: purchase orders from the offer lines selected in the grid, one order per line
// or every line in the order made for the first one, and the order document afterwards.
#include "supplier_offers/OPROCCOM.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "purchasing/CCOMLDOC.h"
#include "supplier_offers/Opromodu.h"

#include <QList>

namespace {

// The right that governs the purchase-order document from every road.
const QString kTituloDocumentoPedido = QStringLiteral("Listado de Documento de Pedido a Proveedor");

} // namespace

// Turns the offer lines selected in the grid into purchase orders and then offers to open the
// order document. Two questions come first: whether to go on, and whether each line gets its own
// order. The selection is copied as key values before anything is written, then each key is found
// again in Temporal, sent to MDOfProveedor as name=value text, and the resulting order and line
// numbers are put back on the row. EmitirPedido runs only after a successful order and works by
// presetting the document's limits before opening it.
void TfOPROCCOM::pbGenerar2_PedidoClick(QObject *)
{
    if (!MDOfProveedor) throw ENoDisponible(QStringLiteral("TMDOfProveedor.GeneraPedidoComprasOfertaProveedor"));
    QString respuesta;
    // Any answer other than SI ends here, before anything has been written.
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de Generar los Pedidos de Compras de las líneas indicadas?"),
                              QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea generar un Pedido por cada línea de oferta?"), QStringLiteral("NO"),
                              respuesta);
    // Any answer but SI to this second question means a shared order, not a cancellation.
    const bool unoPorLinea = respuesta == QLatin1String("SI");

    int ultimoPedido = 0;
    {
        // The wait cursor lives as long as this block, so it is gone before the printing question
        // below.
        genemodu::CursorEspera reloj;
        int pedidoEnMano = 0;
        // The selected rows by their keys, in the order of the grid's selection list: the
        // writes below may reload the table's rows.
        QList<QList<Variant>> seleccion;
        for (int i = 0; i < DBGrid2->SelectedRows().Count(); ++i) {
            const TBookmark &marca = DBGrid2->SelectedRows().Items(i);
            // A bookmark the table no longer accepts is passed over, so GotoBookmark is called
            // only with valid ones.
            if (!static_cast<TDataSet *>(Temporal)->BookmarkValid(marca)) continue;
            static_cast<TDataSet *>(Temporal)->GotoBookmark(marca);
            seleccion << QList<Variant>{Variant(Temporal->FieldByName(QStringLiteral("NuestraReferencia"))->AsString()),
                                        Variant(Temporal->FieldByName(QStringLiteral("NumeroOferta"))->AsInteger()),
                                        Variant(Temporal->FieldByName(QStringLiteral("Linea"))->AsInteger())};
        }
        for (const QList<Variant> &clave : seleccion) {
            // The three values must match the fields of Temporal's active index in number and
            // order. A row that has gone since the selection was read is skipped.
            if (!Temporal->FindKey(clave)) continue;
            const auto campo = [this](const char *nombre) { return Temporal->FieldByName(QString::fromLatin1(nombre)); };
            const double cantidad = campo("Cantidad")->AsFloat();
            // A line that already has an order is not ordered again. Because the number is written
            // to the row below, a second run over the same selection skips the lines just done.
            if (campo("NumeroPedido")->AsInteger() != 0 || cantidad == 0) continue;
            // Offer lines are quantities in the purchase unit already, as order lines are.
            QString datos = QStringLiteral("NumeroOferta=") + campo("NumeroOferta")->AsString() + QStringLiteral("\r\n")
                + QStringLiteral("LineaOferta=") + campo("Linea")->AsString() + QStringLiteral("\r\n")
                + QStringLiteral("Cantidad=") + FloatToStr(cantidad) + QStringLiteral("\r\n");
            // Example with three lines and one shared order: the first goes without NumeroPedido
            // and comes back as, say, 52; the second and third then carry NumeroPedido=52.
            if (!unoPorLinea && pedidoEnMano != 0)
                datos += QStringLiteral("NumeroPedido=") + QString::number(pedidoEnMano) + QStringLiteral("\r\n");
            int pedido = 0, linea = 0;
            MDOfProveedor->GeneraPedidoComprasOfertaProveedor(datos, pedido, linea);
            pedidoEnMano = pedido;
            if (pedido != 0) {
                // The offer's header is left as it is: its state follows at its next
                // recomputation.
                ultimoPedido = pedido;
                // The order exists by now, so a failure to note it on the work row must not stop
                // the remaining lines. Cancel takes the row out of edit mode before the next
                // search moves the cursor.
                try {
                    Temporal->Edit();
                    campo("NumeroPedido")->SetAsInteger(pedido);
                    campo("LineaPedido")->SetAsInteger(linea);
                    Temporal->Post();
                } catch (const std::exception &) {
                    try {
                        Temporal->Cancel();
                    } catch (const std::exception &) {
                    }
                }
            } else {
                MensajeInformacionSegunSilencio(QStringLiteral("¡No se ha podido generar el pedido del artículo: ")
                                                + campo("CodigoArticulo")->AsString() + QStringLiteral("!"));
            }
        }
    }
    if (ultimoPedido != 0) {
        ConfirmacionSegunSilencio(QStringLiteral("¿Desea emitir los Pedidos de Compra ahora?"), QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("SI")) EmitirPedido(ultimoPedido);
    }
    // The orders are already made, so a failed refresh is swallowed and does not reach the user as
    // a failed generation.
    try {
        TModuloDatos::RefrescarTabla(Temporal);
    } catch (const std::exception &) {
    }
}

void TfOPROCCOM::EmitirPedido(int NumeroPedido)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    // Both limits take the same number, so the range holds a single order. All the presets must be
    // in place before LlamarPrograma creates the form.
    ListadoPedidoDesdeNumero = NumeroPedido;
    ListadoPedidoHastaNumero = NumeroPedido;
    // Dates and suppliers get very wide ranges so that the order number alone decides what is
    // listed.
    ListadoPedidoDesdeFecha = EncodeDate(1900, 1, 1);
    ListadoPedidoHastaFecha = EncodeDate(9940, 12, 31);
    ListadoPedidoDesdeProveedor = 0;
    ListadoPedidoHastaProveedor = 999999999;
    ListadoPedidoLineas = QStringLiteral("Todas");
    // Without the right the method ends quietly: the presets stay set, but no form opens.
    if (ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, kTituloDocumentoPedido))
        ModuloDatos->LlamarPrograma(QStringLiteral("TfCCOMLDOC"), QStringLiteral("fCCOMLDOC"), QStringLiteral("Create"));
}
