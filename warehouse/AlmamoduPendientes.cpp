// TMDAlmacen: quantities of an article still pending on open documents, each with the list of
// the document lines that make it up ("document/line;quantity" lines, CR LF between them,
// quantities written with the regional settings): to send on customer orders, to receive on
// purchase orders, to manufacture on manufacturing and work orders, and reserved by open
// manufacturing. An empty article answers 0 and an empty list; a query that cannot run counts
// as no rows, and an error while walking the documents keeps what was summed so far.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/AlmamoduSQL.h"

#include <QSet>

using namespace almacen;

namespace {

// Puts the separator in front of a line only when the list already holds something, so the list
// neither starts nor ends with CR LF: "12/1;5" and then "12/2;3" give two lines with one break
// between them.
void Agregar(QString &lista, const QString &linea)
{
    if (!lista.isEmpty()) lista += QStringLiteral("\r\n");
    lista += linea;
}

// The detail views read this text back with ConvertirTextoEnReal, so the way it is written and the
// way it is read there have to stay in step.
QString Cifra(double valor)
{
    return FloatToStr(valor);
}

// NULL counts as 0. The SUM subqueries below give NULL, not 0, when an order has no movement of
// the article, and that must read as nothing consumed.
double Campo(const TKRMQuery &q, int i)
{
    const TField *f = q.Fields()[i];
    return f->IsNull() ? 0 : f->AsFloat();
}

// The column as integer text, which serves both as the key part of a list line and, unquoted, as a
// number inside the next SQL statement.
QString EnteroPendiente(const TKRMQuery &q, int i)
{
    return QString::number(q.Fields()[i]->AsInteger());
}

} // namespace

// Names the column of LALBARAN that is summed as delivered. It is Cantidad2 only when
// CantidadUdAltVenta is "SI", UdAltVentaEnPedido is "NO" and the article has a
// UnidadAlternativaVenta; in every other case it is Cantidad. The article is queried only once
// both parameters match.
QString TMDAlmacen::ColumnaEntregadaVenta(const QString &CodigoArticulo)
{
    if (ParametroGeneral("CantidadUdAltVenta") == QLatin1String("SI") && ParametroGeneral("UdAltVentaEnPedido") == QLatin1String("NO")
        && !PrimerValor(QStringLiteral("SELECT UnidadAlternativaVenta FROM ARTICULO  WHERE Codigo = ") + Literal(CodigoArticulo))
                .isEmpty())
        return QStringLiteral("Cantidad2");
    return QStringLiteral("Cantidad");
}

// Pending is ordered minus delivered, line by line, for the order lines in the given state. A line
// delivered in full or beyond adds nothing and does not reduce the others: 10 ordered with 4
// delivered and 5 ordered with 7 delivered give a total of 6 and a single list line. Filtro is a
// ready SQL condition on the columns of LPEDIDO; empty means no further condition.
double TMDAlmacen::CantidadPendienteLineas(const QString &CodigoArticulo, const QString &Filtro, QString &Lista,
                                           const QString &Estado)
{
    Lista.clear();
    if (CodigoArticulo.isEmpty()) return 0;
    CursorEspera cursor;
    // Depends on the article alone, so it is settled once, before the walk, and holds for each of
    // its lines.
    const QString entregado = ColumnaEntregadaVenta(CodigoArticulo);
    QString sql = QStringLiteral("SELECT NumeroRegistro, Linea, Cantidad FROM LPEDIDO   WHERE CodigoArticulo = ")
        + Literal(CodigoArticulo) + QStringLiteral("        AND Estado = ") + Literal(Estado);
    // The parentheses keep an OR inside the filter from undoing the conditions on article and
    // state that stand before it.
    if (!Filtro.isEmpty()) sql += QStringLiteral(" AND (") + Filtro + u')';
    sql += QStringLiteral("  ORDER BY FechaEntrega");
    std::unique_ptr<TKRMQuery> q = Abrir(this, sql);
    if (!q) return 0;
    double total = 0;
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            const QString registro = EnteroPendiente(*q, 0);
            const QString linea = EnteroPendiente(*q, 1);
            const double cantidad = Campo(*q, 2);
            // The key columns and the key values are two parallel lists split by ";": the first
            // value belongs to NumeroRegistro, the second to LineaRegistro. Changing the order of
            // one means changing the other.
            const double servido = ModuloDatos->SumaColumnaTablaSinTabla(
                QStringLiteral("LALBARAN"), QStringLiteral("NumeroRegistro;LineaRegistro"), registro + u';' + linea, entregado);
            if (cantidad > servido) {
                total += cantidad - servido;
                Agregar(Lista, registro + u'/' + linea + u';' + Cifra(cantidad - servido));
            }
        }
    } catch (const std::exception &) {
    }
    return total;
}

double TMDAlmacen::CantidadPteEnviarYLista(const QString &CodigoArticulo, const QString &Filtro, QString &Lista)
{
    return CantidadPendienteLineas(CodigoArticulo, Filtro, Lista, QStringLiteral("Pendiente"));
}

// Differs from CantidadPteEnviarYLista only in the state it asks for, so an order line enters one
// of the two figures according to its current Estado.
double TMDAlmacen::CantidadPreEnviarYLista(const QString &CodigoArticulo, const QString &Filtro, QString &Lista)
{
    return CantidadPendienteLineas(CodigoArticulo, Filtro, Lista, QStringLiteral("Previsto"));
}

// Does the whole walk and drops the list, so it costs as much as CantidadPteEnviarYLista; a caller
// that needs both figure and list gains nothing by calling the two.
double TMDAlmacen::CantidadPteEnviar(const QString &CodigoArticulo, const QString &Filtro)
{
    QString lista;
    return CantidadPteEnviarYLista(CodigoArticulo, Filtro, lista);
}

// Any value of the parameter except "NO", an empty one included, counts as yes, provided the
// caller says there is a sales unit.
bool TMDAlmacen::PedidosEnUnidadVenta(bool HayUnidadVenta)
{
    return HayUnidadVenta && ParametroGeneral("UdAltVentaEnPedido").trimmed() != QLatin1String("NO");
}

// Converts only when PedidosEnUnidadVenta holds; otherwise the quantity comes back unchanged,
// taken as already being in the unit of measure.
double TMDAlmacen::PteEnviarEnUnidadMedida(double PteEnviar, const QString &CodigoArticulo, bool HayUnidadVenta)
{
    return PedidosEnUnidadVenta(HayUnidadVenta) ? ConvertirCantidad(PteEnviar, CodigoArticulo, QStringLiteral("VentaAMedida"))
                                                : PteEnviar;
}

// The purchase counterpart of CantidadPendienteLineas, with the receipts in LENTRADA set against
// the order lines of LPEDIDOC. Without "UnidadMedida" in Opciones the total and the list carry the
// quantities as they are stored.
double TMDAlmacen::CantidadPteRecibirYLista(const QString &CodigoArticulo, const QString &Filtro, QString &Lista,
                                            const QString &Opciones)
{
    Lista.clear();
    if (CodigoArticulo.isEmpty()) return 0;
    CursorEspera cursor;
    QString sql = QStringLiteral("SELECT NumeroPedido, Linea, Cantidad FROM LPEDIDOC   WHERE CodigoArticulo = ")
        + Literal(CodigoArticulo) + QStringLiteral("        AND Estado = 'Pendiente'");
    if (!Filtro.isEmpty()) sql += QStringLiteral(" AND (") + Filtro + u')';
    sql += QStringLiteral("  ORDER BY FechaEntrega");
    std::unique_ptr<TKRMQuery> q = Abrir(this, sql);
    if (!q) return 0;
    // Searched for anywhere in the text, with exact case, so Opciones may hold other words beside
    // it.
    const bool aMedida = Opciones.contains(QLatin1String("UnidadMedida"));
    double total = 0;
    try {
        for (q->First(); !q->Eof(); q->Next()) {
            const QString pedido = EnteroPendiente(*q, 0);
            const QString linea = EnteroPendiente(*q, 1);
            double cantidad = Campo(*q, 2);
            double recibido = ModuloDatos->SumaColumnaTablaSinTabla(
                QStringLiteral("LENTRADA"), QStringLiteral("NumeroPedido;LineaPedido"), pedido + u';' + linea,
                QStringLiteral("Cantidad"));
            // Decided on the stored quantities, before any conversion; a line received in full is
            // left before the conversions are called. With 8 ordered and 8 received the line
            // appears neither in the total nor in the list.
            if (cantidad <= recibido) continue;
            if (aMedida) {
                recibido = ConvertirCantidad(recibido, CodigoArticulo, QStringLiteral("CompraAMedida"));
                if (TieneUnidadAlternativa(CodigoArticulo, QStringLiteral("Compra")))
                    cantidad = ConvertirCantidad(cantidad, CodigoArticulo, QStringLiteral("CompraAMedida"));
            }
            total += cantidad - recibido;
            Agregar(Lista, pedido + u'/' + linea + u';' + Cifra(cantidad - recibido));
        }
    } catch (const std::exception &) {
    }
    return total;
}

double TMDAlmacen::CantidadPteRecibir(const QString &CodigoArticulo, const QString &Filtro, const QString &Opciones)
{
    QString lista;
    return CantidadPteRecibirYLista(CodigoArticulo, Filtro, lista, Opciones);
}

// Adds up two sources: the operations of open manufacturing orders that yield the article, and the
// open work orders for it. Both write to the same list, the first as "order;quantity" and the
// second as "order;quantity;OT". FilaOrden tells them apart by that third element, so it has to
// stay.
double TMDAlmacen::PendienteFabricacionYListaSQL(const QString &CodigoArticulo, QString &Lista)
{
    Lista.clear();
    if (CodigoArticulo.isEmpty()) return 0;
    CursorEspera cursor;
    const QString articulo = Literal(CodigoArticulo);
    double total = 0;
    try {
        // MAX keeps one operation per order, the last that yields the article. An order with
        // sequences 10, 20 and 30 for the same component counts once, through 30, instead of three
        // times.
        if (std::unique_ptr<TKRMQuery> q = Abrir(this, QStringLiteral("SELECT NumeroOrden, MAX(NumeroSecuencia) FROM OORDEN   "
                                                                      "WHERE CodigoComponente = ")
                                                           + articulo
                                                           + QStringLiteral("  AND SituacionOrden = 'Abierta'  GROUP BY "
                                                                            "NumeroOrden, CodigoComponente"))) {
            for (q->First(); !q->Eof(); q->Next()) {
                const QString orden = EnteroPendiente(*q, 0);
                const QString secuencia = EnteroPendiente(*q, 1);
                // An operation whose highest GradoAvance in PARTE is 3 is taken as finished, so
                // nothing stays pending on it even when less than planned was made.
                if (PrimerValor(QStringLiteral("SELECT MAX(GradoAvance) FROM PARTE   WHERE NumeroOrden = ") + orden
                                + QStringLiteral("  AND NumeroSecuencia = ") + secuencia)
                    == QLatin1String("3"))
                    continue;
                const double previsto = PrimerNumero(QStringLiteral("SELECT Cantidad FROM OORDEN   WHERE NumeroOrden = ")
                                                     + orden + QStringLiteral(" AND NumeroSecuencia = ") + secuencia);
                // What was made is read from the ledger: the "EOF" movements of the article booked
                // on this order and this sequence.
                const double hecho = PrimerNumero(
                    QStringLiteral("SELECT SUM(Cantidad) FROM MOVIMTO WHERE NumeroDocumento = ") + orden
                    + QStringLiteral(" AND LineaDocumento = ") + secuencia + QStringLiteral(" AND CodigoArticulo = ") + articulo
                    + QStringLiteral(" AND TipoMovimiento = 'EOF'"));
                // Only an excess is skipped. With 10 planned and 12 made the order leaves no
                // trace; with 10 and 10 it adds 0 and still gets a list line.
                if (previsto < hecho) continue;
                total += previsto - hecho;
                Agregar(Lista, orden + u';' + Cifra(previsto - hecho));
            }
        }
        // Work orders with a unit not finished; one without units counts as unfinished.
        if (std::unique_ptr<TKRMQuery> q = Abrir(
                this, QStringLiteral("SELECT O.NumeroOrden, O.Cantidad, MAX(P.GradoAvance) AS Grado FROM ORDENF O "
                                     "LEFT OUTER JOIN UDADINT U ON U.NumeroOrden = O.NumeroOrden "
                                     "LEFT OUTER JOIN PARTEF P ON P.NumeroOrden = U.NumeroOrden AND P.Unidad = U.Unidad "
                                     "WHERE O.CodigoArticulo = ")
                          + articulo
                          + QStringLiteral(" AND O.Situacion = 'Abierta' GROUP BY O.NumeroOrden, O.Cantidad, U.Unidad "
                                           "ORDER BY O.NumeroOrden"))) {
            // The query returns one row per unit, each repeating the quantity of the whole order,
            // so an order may be counted only once. Order 7 for 3 pieces with unit grades 3, 1 and
            // NULL: the first row is skipped, the second adds 3 and writes "7;3;OT", the third
            // finds its key already here. One unfinished unit is enough to count the full
            // quantity.
            QSet<QString> vistas;
            for (q->First(); !q->Eof(); q->Next()) {
                const TField *grado = q->Fields()[2];
                // The grade is NULL when the outer joins find no part for the unit, or no unit for
                // the order; such a row goes on as unfinished.
                if (!grado->IsNull() && grado->AsString() == QLatin1String("3")) continue;
                const QString orden = EnteroPendiente(*q, 0);
                const double cantidad = Campo(*q, 1);
                const QString clave = orden + u';' + Cifra(cantidad);
                if (vistas.contains(clave)) continue;
                vistas.insert(clave);
                total += cantidad;
                Agregar(Lista, clave + QStringLiteral(";OT"));
            }
        }
    } catch (const std::exception &) {
    }
    return total;
}

double TMDAlmacen::PendienteFabricacionYLista(const QString &CodigoArticulo, QString &Lista)
{
    Lista.clear();
    if (CodigoArticulo.isEmpty()) return 0;
    return PendienteFabricacionYListaSQL(CodigoArticulo, Lista);
}

double TMDAlmacen::PendienteFabricacion(const QString &CodigoArticulo)
{
    QString lista;
    return PendienteFabricacionYLista(CodigoArticulo, lista);
}

// Reserved is what open orders still need of the article minus what the "SOF" movements show as
// consumed. ListaOrdenes gets one line per order and ListaSecuencias one per operation; a work
// order writes the same line to both. The list quantities are rounded to 6 decimals, while the
// returned total is not rounded.
double TMDAlmacen::ListaReservadoFabricacionSQL(const QString &CodigoArticulo, QString &ListaOrdenes,
                                                QString &ListaSecuencias)
{
    ListaOrdenes.clear();
    ListaSecuencias.clear();
    if (CodigoArticulo.isEmpty()) return 0;
    CursorEspera cursor;
    const QString articulo = Literal(CodigoArticulo);
    double total = 0;
    try {
        if (std::unique_ptr<TKRMQuery> q = Abrir(
                this,
                QStringLiteral("SELECT C.NumeroOrden, O.NumeroSecuencia, C.Cantidad * O.Cantidad AS Necesidad, "
                               "(SELECT SUM(M.Cantidad) FROM MOVIMTO M WHERE M.NumeroDocumento = C.NumeroOrden "
                               "AND M.LineaDocumento = O.NumeroSecuencia AND M.CodigoArticulo = C.CodigoComponente "
                               "AND M.TipoMovimiento = 'SOF') AS Consumido "
                               "FROM CORDEN C INNER JOIN OORDEN O ON O.NumeroOrden = C.NumeroOrden "
                               "AND O.CodigoComponente = C.CodigoArticulo AND O.NumeroOperacion = C.NumeroOperacion "
                               "WHERE C.CodigoComponente = ")
                    + articulo
                    + QStringLiteral(" AND C.SituacionOrden = 'Abierta' AND NOT EXISTS (SELECT P.NumeroOrden FROM PARTE P "
                                     "WHERE P.NumeroOrden = O.NumeroOrden AND P.NumeroSecuencia = O.NumeroSecuencia "
                                     "AND P.GradoAvance = '3') ORDER BY C.NumeroOrden, O.NumeroSecuencia"))) {
            QString ordenActual;
            double pendienteOrden = 0;
            // Writes the sum of the order just left behind. It relies on the query being sorted by
            // order number, since otherwise an order would get several lines. Order 5 with 2 and 3
            // pending, followed by order 6 with 4, gives "5;5" and "6;4". The first call finds no
            // order yet and writes nothing; an order whose rows were all skipped is written with
            // 0.
            const auto cerrarOrden = [&] {
                if (ordenActual.isEmpty()) return;
                Agregar(ListaOrdenes, ordenActual + u';' + Cifra(RedondearDecimales(6, pendienteOrden)));
                pendienteOrden = 0;
            };
            for (q->First(); !q->Eof(); q->Next()) {
                const QString orden = EnteroPendiente(*q, 0);
                if (orden != ordenActual) {
                    cerrarOrden();
                    ordenActual = orden;
                }
                const QString secuencia = EnteroPendiente(*q, 1);
                const double necesidad = Campo(*q, 2);
                const double consumido = Campo(*q, 3);
                // The need goes in first and is then corrected: needing 10 with 4 consumed gives
                // 10 - 4 = 6, and needing 10 with 12 consumed gives 10 - 10 = 0. Excess
                // consumption in one operation therefore never lowers what the others reserve.
                total += necesidad;
                if (necesidad < consumido) {
                    total -= necesidad;
                    continue;
                }
                total -= consumido;
                Agregar(ListaSecuencias,
                        orden + u'/' + secuencia + u';' + Cifra(RedondearDecimales(6, necesidad - consumido)));
                pendienteOrden += necesidad - consumido;
            }
            // The last order has no following row to close it, so it is closed here; with no rows
            // this does nothing.
            cerrarOrden();
        }
        // For work orders the balance is struck per order: the need is summed over the UDADCOM
        // rows of the article, and the consumption has no condition on the document line.
        if (std::unique_ptr<TKRMQuery> q = Abrir(
                this, QStringLiteral("SELECT O.NumeroOrden, SUM(U.Cantidad) AS Necesidad, (SELECT SUM(M.Cantidad) FROM "
                                     "MOVIMTO M WHERE M.NumeroDocumento = O.NumeroOrden AND M.CodigoArticulo = ")
                          + articulo
                          + QStringLiteral(" AND M.TipoMovimiento = 'SOF') AS Consumido FROM ORDENF O INNER JOIN UDADCOM U "
                                           "ON U.NumeroOrden = O.NumeroOrden WHERE U.CodigoArticulo = ")
                          + articulo
                          + QStringLiteral(" AND O.Situacion = 'Abierta' GROUP BY O.NumeroOrden ORDER BY O.NumeroOrden"))) {
            for (q->First(); !q->Eof(); q->Next()) {
                const double necesidad = Campo(*q, 1);
                const double consumido = Campo(*q, 2);
                // Here an order consumed exactly is left out too, so no work order is listed with
                // 0.
                if (necesidad <= consumido) continue;
                total += necesidad - consumido;
                const QString linea = EnteroPendiente(*q, 0) + u';' + Cifra(RedondearDecimales(6, necesidad - consumido))
                    + QStringLiteral(";OT");
                Agregar(ListaOrdenes, linea);
                Agregar(ListaSecuencias, linea);
            }
        }
    } catch (const std::exception &) {
    }
    return total;
}

double TMDAlmacen::ListaReservadoFabricacion(const QString &CodigoArticulo, QString &ListaOrdenes,
                                             QString &ListaSecuencias)
{
    ListaOrdenes.clear();
    ListaSecuencias.clear();
    if (CodigoArticulo.isEmpty()) return 0;
    return ListaReservadoFabricacionSQL(CodigoArticulo, ListaOrdenes, ListaSecuencias);
}

// Runs both queries and builds both lists just to return the total.
double TMDAlmacen::ReservadoFabricacion(const QString &CodigoArticulo)
{
    QString ordenes, secuencias;
    return ListaReservadoFabricacion(CodigoArticulo, ordenes, secuencias);
}
