// TMDAlmacen: the available quantity of an article, in its measuring unit: the terms of a
// composition ("Stock", "Pte.Fabricar", "Pte.Recibir", "Pte.Enviar", "Res.Fabricar", found by
// substring) added to or taken from it, for the whole article or for one warehouse. An error
// in the middle of the sum keeps what was summed so far.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// The terms of a composition of the available quantity.
struct Composicion
{
    // Each flag only says that the term occurs somewhere in the text. The signs written there are
    // not read, because SumaDisponible fixes which terms add and which subtract, so "Stock -
    // Res.Fabricar" and "Stock, Res.Fabricar" give the same sum.
    bool stock, fabricar, recibir, enviar, reservado;
    explicit Composicion(const QString &texto)
        : stock(texto.contains(QLatin1String("Stock"))), fabricar(texto.contains(QLatin1String("Pte.Fabricar"))),
          recibir(texto.contains(QLatin1String("Pte.Recibir"))), enviar(texto.contains(QLatin1String("Pte.Enviar"))),
          reservado(texto.contains(QLatin1String("Res.Fabricar")))
    {
    }
};

} // namespace

// The statement must return four columns in this order: purchase unit, purchase factor, sales
// unit, sales factor. The stock arrives as a callback, so it is worked out only when the
// composition asks for it, and inside the try block.
double TMDAlmacen::SumaDisponible(const QString &CodigoArticulo, const QString &ComposicionDisponible,
                                  const QString &SentenciaUnidades, const std::function<double()> &Stock,
                                  bool UnidadVentaSoloEnPedido)
{
    QString texto = ComposicionDisponible;
    // The argument wins over the company parameter, and the parameter over the built-in
    // composition.
    if (texto.isEmpty()) texto = ValorParametro("ComposicionDisponible");
    if (texto.isEmpty()) texto = QStringLiteral("Stock - Res.Fabricar");
    std::unique_ptr<TKRMQuery> q = Abrir(this, SentenciaUnidades);
    // No row means an unknown article, or one not kept in that warehouse: the answer is 0 and no
    // term is computed.
    if (!q || q->IsEmpty()) return 0;
    const bool udCompra = !q->Fields()[0]->AsString().isEmpty();
    const double factorCompra = q->Fields()[1]->AsFloat();
    const bool udVenta = !q->Fields()[2]->AsString().isEmpty();
    const double factorVenta = q->Fields()[3]->AsFloat();
    // The four values were copied into locals above, so the query can be freed before the terms
    // run.
    q.reset();
    const Composicion c(texto);
    double disponible = 0;
    // Each term is applied only after it has been computed in full. With a stock of 100 and 20
    // pending manufacture, an error while reading the pending purchases returns 120.
    try {
        if (c.stock) disponible = Stock();
        if (c.fabricar) disponible += PendienteFabricacion(CodigoArticulo);
        if (c.recibir) {
            double recibir = CantidadPteRecibir(CodigoArticulo, QString(), QString());
            // The factor applies only when the company counts purchases in the alternative unit
            // and the article has one: 10 pending with a factor of 12 add 120.
            if (ParametroGeneral("CantidadUdAltCompra") == QLatin1String("SI") && udCompra) recibir *= factorCompra;
            disponible += recibir;
        }
        if (c.enviar) {
            double enviar = CantidadPteEnviar(CodigoArticulo, QString());
            // For the whole article the sales conversion also needs UdAltVentaEnPedido set to
            // "SI". For a warehouse the flag is false and this condition always holds.
            const bool enPedido = !UnidadVentaSoloEnPedido || ParametroGeneral("UdAltVentaEnPedido") == QLatin1String("SI");
            if (ParametroGeneral("CantidadUdAltVenta") == QLatin1String("SI") && enPedido && udVenta) enviar *= factorVenta;
            disponible -= enviar;
        }
        if (c.reservado) disponible -= ReservadoFabricacion(CodigoArticulo);
    } catch (const std::exception &) {
        // what was summed so far stands
    }
    return disponible;
}

double TMDAlmacen::Disponible(const QString &CodigoArticulo, const QString &ComposicionDisponible)
{
    // An extension that implements the method replaces the whole calculation, composition defaults
    // included.
    if (MetodoExtImplementado(QStringLiteral("Disponible"))) return Extension().Disponible(CodigoArticulo, ComposicionDisponible);
    // The stock term here is the article's stock less its consignment stock under "Todas".
    return SumaDisponible(CodigoArticulo, ComposicionDisponible,
                          QStringLiteral("SELECT UnidadAlternativaCompra, FactorConversionCompra, UnidadAlternativaVenta, "
                                         "FactorConversionVenta FROM ARTICULO  WHERE Codigo = ")
                              + Literal(CodigoArticulo),
                          [&] { return StockArticulo(CodigoArticulo) - StockConsignacion(CodigoArticulo, QStringLiteral("Todas")); },
                          true);
}

double TMDAlmacen::DisponibleAlmacen(const QString &CodigoArticulo, const QString &CodigoAlmacen,
                                     const QString &ComposicionDisponible)
{
    if (CodigoArticulo.isEmpty() || CodigoAlmacen.isEmpty()) return 0;
    // The inner join requires a row of the article in this warehouse; without one SumaDisponible
    // finds nothing and returns 0.
    return SumaDisponible(
        CodigoArticulo, ComposicionDisponible,
        QStringLiteral("SELECT AR.UnidadAlternativaCompra, AR.FactorConversionCompra, AR.UnidadAlternativaVenta, "
                       "AR.FactorConversionVenta  FROM ALMACEN AL INNER JOIN ARTICULO AR ON AL.CodigoArticulo = AR.Codigo "
                       "WHERE AL.CodigoArticulo = ")
            + Literal(CodigoArticulo) + QStringLiteral(" AND AL.CodigoAlmacen = ") + Literal(CodigoAlmacen),
        [&] { return StockAlmacen(CodigoArticulo, CodigoAlmacen); }, false);
}
