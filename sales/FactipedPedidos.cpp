// TfFACTIPED: the lines a work order refers to and one order chosen by search, each loaded as
// the customer's lines restricted to those orders and lines.
#include "sales/Factiped.h"
#include "sales/FactipedComun.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"

#include <QRegularExpression>


// Both ways of choosing turn the user's pick into the same two things: the lists of orders and
// lines to show, and a customer code. The lists are filled and applied first, then
// CargarClienteElegido loads the customer without lifting them. A search that yields nothing
// leaves the current selection untouched.
void TfFACTIPED::pbSeleccionar_PedidosOTClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MirarRegistroSinTabla"));
    const Variant elegido = BuscarRegistro(QStringLiteral("ORDENF"), 0, QString());
    const int orden = elegido.isArray() || !elegido.isNull() ? ConvertirVariantEnEntero(elegido) : 0;
    if (orden == 0) return;
    const Variant datos = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ORDENF"), QString::number(orden),
                                                             QStringLiteral("CodigoCliente;NumeroPedido"));
    if (!datos.isArray() || datos.count() < 2) return;
    const int cliente = ConvertirVariantEnEntero(datos[0]);
    if (cliente == 0) return;
    // The work order is remembered only once its customer is known, so a cancelled search or an
    // order without customer keeps the previous number.
    NumeroOT = orden;
    if (Pedido->Active()) Pedido->SetFiltered(false);
    ListaPedidoAFiltrar.clear();
    ListaLPedidoAFiltrar.clear();
    // References "order/line" separated by commas; blanks are dropped.
    for (QString item : datos[1].toString().split(u',', Qt::SkipEmptyParts)) {
        item.remove(QRegularExpression(QStringLiteral("\\s")));
        if (item.isEmpty()) continue;
        const QString pedido = item.section(u'/', 0, 0);
        if (!ListaPedidoAFiltrar.contains(pedido)) ListaPedidoAFiltrar << pedido;
        ListaLPedidoAFiltrar << item;
    }
    FiltrarPedidos();
    CargarClienteElegido(QString::number(cliente));
}

// Opens the pending orders of all customers in Pedido, because the chosen order may belong to a
// customer other than the one in the box.
void TfFACTIPED::pbSeleccionar2_UnPedidoClick(QObject *)
{
    const Variant elegido =
        BuscarRegistroConFiltro(QStringLiteral("PEDIDO"), 0, QStringLiteral("Estado=") + Entrecomillar(kFactipedPendiente), QString());
    if (!elegido.isArray() || elegido.count() == 0) return;
    qint64 pedido = 0;
    if (!TryStrToInt64(elegido[0].toString().trimmed(), pedido)) return;
    ListaPedidoAFiltrar.clear();
    Pedido->Close();
    Pedido->SetSQLText(QStringLiteral("SELECT * FROM PEDIDO WHERE Estado = 'Pendiente' ORDER BY Estado,CodigoCliente,NumeroRegistro"));
    if (!TModuloDatos::EjecutarQuery(Pedido, QStringLiteral("Silencio"))) return;
    // The filter must be off before Locate, since one left from an earlier selection could hide
    // the chosen order.
    Pedido->SetFiltered(false);
    if (!Pedido->Locate(QStringLiteral("NumeroRegistro"), Variant(pedido))) return;
    ListaLPedidoAFiltrar.clear();
    ListaPedidoAFiltrar = {QString::number(pedido)};
    // The customer is read while the cursor still stands on the located order. Filtering and
    // loading, which may move it, come afterwards.
    const QString cliente = FactipedTexto(Pedido, "CodigoCliente");
    FiltrarPedidos();
    CargarClienteElegido(cliente);
}
