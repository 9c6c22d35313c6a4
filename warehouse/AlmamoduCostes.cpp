// TMDAlmacen: the prices of an article that costing and pricing ask for: its average cost
// (carried by every ledger row), the price of its last purchase from the goods-receipt line
// the purchase entry points to, and the cost of an assembled article from its components and
// route operations. None shows a message of its own: a failing statement gives each one's
// fall-back value.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

using namespace almacen;

// An empty code answers 0 without reading the ledger. No date condition is passed, so the figure
// is the latest one the ledger gives; PrecioCosteMontaje values each component with it.
double TMDAlmacen::PrecioMedio(const QString &CodigoArticulo)
{
    if (CodigoArticulo.isEmpty()) return 0;
    int numero = 0;
    return UltimoTotal(CodigoArticulo, "PrecioMedio", QString(), numero, false);
}

// Average cost as it stood at the end of the given day: movements dated that day count, later ones
// do not. A result of 0, whether from an empty ledger or a real zero, is replaced by the article's
// PrecioStandard, so a caller can't tell a zero average from a missing one.
double TMDAlmacen::PrecioMedioFecha(const QString &CodigoArticulo, TDateTime Fecha)
{
    double precio = 0;
    if (!CodigoArticulo.isEmpty()) {
        int numero = 0;
        precio = UltimoTotal(CodigoArticulo, "PrecioMedio", QStringLiteral(" AND Fecha <= ") + LiteralFecha(Fecha), numero,
                             false);
    }
    // Without a data module there is nowhere to read the standard price from, so the 0 is returned
    // as it is.
    if (precio != 0 || !ModuloDatos) return precio;
    return ConvertirVariantEnReal(
        ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ARTICULO"), CodigoArticulo, QStringLiteral("PrecioStandard")));
}

// The two short forms pass 0 for what they lack: date 0 means no upper limit and supplier 0 means
// any supplier.
double TMDAlmacen::UltimoPrecioCompra(const QString &CodigoArticulo, const QString &Opciones)
{
    return UltimoPrecioCompra(CodigoArticulo, 0, 0, Opciones);
}

double TMDAlmacen::UltimoPrecioCompra(const QString &CodigoArticulo, TDateTime Fecha, const QString &Opciones)
{
    return UltimoPrecioCompra(CodigoArticulo, Fecha, 0, Opciones);
}

// Takes the newest "EC" movement that meets the conditions, follows its document and line to the
// goods-receipt line and works out the net price there. Three levels of fall-back follow: the
// receipt line's price, the price on the movement itself, then the article's PrecioCompra.
double TMDAlmacen::UltimoPrecioCompra(const QString &CodigoArticulo, TDateTime Fecha, int CodigoProveedor,
                                      const QString &Opciones)
{
    // An extension that implements the method replaces all of it, the empty-code check and the
    // fall-backs included.
    if (MetodoExtImplementado(QStringLiteral("UltimoPrecioCompra")))
        return Extension().UltimoPrecioCompra(CodigoArticulo, Fecha, CodigoProveedor, Opciones);
    if (CodigoArticulo.isEmpty()) return 0;
    // A far-off day stands in for "no limit", so the statement keeps its date condition in either
    // case.
    const TDateTime hasta = Fecha == 0 ? EncodeDate(9940, 12, 31) : Fecha;
    try {
        QString sql = QStringLiteral("SELECT TOP 1 TipoMovimiento, Precio, Fecha, Hora, Numero, NumeroDocumento, LineaDocumento "
                                     "FROM MOVIMTO WHERE CodigoArticulo = ")
            + Literal(CodigoArticulo) + QStringLiteral(" AND TipoMovimiento = 'EC' AND Fecha <= ") + LiteralFecha(hasta);
        if (CodigoProveedor != 0) sql += QStringLiteral(" AND CodigoCuenta = ") + QString::number(CodigoProveedor);
        // TOP 1 depends on this order: the time and then the movement number decide between
        // purchases of the same day.
        sql += QStringLiteral(" ORDER BY Fecha DESC, Hora DESC, Numero DESC");
        std::unique_ptr<TKRMQuery> compra = Abrir(this, sql);
        if (compra && !compra->IsEmpty()) {
            const double precioMovimiento = compra->FieldByName(QStringLiteral("Precio"))->AsFloat();
            const QString documento = compra->FieldByName(QStringLiteral("NumeroDocumento"))->AsString();
            const QString linea = compra->FieldByName(QStringLiteral("LineaDocumento"))->AsString();
            // The price, document and line were copied out above because the query's fields can't
            // be used once it is released; the receipt line is then read with the movement query
            // already closed.
            compra.reset();
            double precio = 0;
            std::unique_ptr<TKRMQuery> l = Abrir(
                this, QStringLiteral("SELECT L.NumeroRegistro, L.Cantidad, L.Cantidad2, L.Precio, L.Dto1, L.Dto2, L.Dto3, "
                                     "E.Cambio  FROM LENTRADA L JOIN ENTRADA E ON L.NumeroRegistro = E.NumeroRegistro "
                                     "WHERE L.NumeroRegistro = ")
                          + Literal(documento) + QStringLiteral(" AND L.Linea = ") + Literal(linea));
            if (l && !l->IsEmpty()) {
                // A null column counts as 0, so a missing discount leaves the price as it is and a
                // missing Cantidad2 skips the quantity conversion.
                const auto v = [&](const char *c) {
                    const TField *f = l->FieldByName(QString::fromLatin1(c));
                    return f->IsNull() ? 0.0 : f->AsFloat();
                };
                precio = v("Precio");
                // Discounts apply one after the other, not added up: 100 with 10 and 5 gives 90
                // and then 85.5, not 85. The option "PrecioBruto" leaves them out, but the
                // exchange and quantity steps below still apply.
                if (!Opciones.contains(QLatin1String("PrecioBruto")))
                    precio = precio * (1 - v("Dto1") / 100) * (1 - v("Dto2") / 100) * (1 - v("Dto3") / 100);
                precio = ModuloDatos->ValorAlCambio(precio, v("Cambio"), QStringLiteral("SinRedondeo"));
                // Restates the price per unit of Cantidad2 while keeping the line's total: 30
                // units at 2 with a Cantidad2 of 10 give a factor of 3 and a price of 6, 60 in
                // total either way.
                if (v("Cantidad2") != 0) {
                    const double factor = v("Cantidad") / v("Cantidad2");
                    // A factor too large for a double becomes 0, which makes the price 0 and so
                    // hands over to the movement's own price below.
                    precio *= std::isfinite(factor) ? factor : 0;
                }
                precio = RedondearDecimales(6, precio);
            }
            // Zero here covers a receipt line that wasn't found as well as one without a price.
            // The movement's price is returned even if it is 0 too: once a purchase exists, the
            // article's PrecioCompra is not consulted.
            return precio != 0 ? precio : precioMovimiento;
        }
    } catch (const std::exception &) {
    }
    // Reached when no purchase matches, when the movement query could not be opened, or when an
    // exception interrupted the work above.
    return PrimerNumero(QStringLiteral("SELECT PrecioCompra FROM ARTICULO WHERE Codigo = ") + Literal(CodigoArticulo));
}

// Picks the newest purchase in the same order as UltimoPrecioCompra, but with no date or supplier
// limit and passing over entries without a document number.
int TMDAlmacen::UltimoDocumentoEntrada(const QString &CodigoArticulo)
{
    if (CodigoArticulo.isEmpty()) return 0;
    return int(PrimerNumero(QStringLiteral("SELECT TOP 1 NumeroDocumento FROM MOVIMTO WHERE CodigoArticulo = ")
                            + Literal(CodigoArticulo)
                            + QStringLiteral(" AND NumeroDocumento <> 0 AND TipoMovimiento = 'EC'"
                                             " ORDER BY Fecha DESC, Hora DESC, Numero DESC")));
}

// Adds up one level of the structure: each component counts at its own average cost, without going
// into its components in turn, and the route's operations are added at the rate of their process.
double TMDAlmacen::PrecioCosteMontaje(const QString &CodigoArticulo, const QString &CodigoRuta)
{
    const QString articulo = Literal(CodigoArticulo);
    const QString ruta = Literal(CodigoRuta);
    std::unique_ptr<TKRMQuery> componentes =
        Abrir(this, QStringLiteral("SELECT CodigoComponente, Cantidad, Tipo FROM COMPONEN WHERE CodigoArticulo = ") + articulo
                        + QStringLiteral(" AND CodigoRuta = ") + ruta
                        + QStringLiteral(" ORDER BY CodigoArticulo, CodigoRuta, NumeroSecuencia"));
    std::unique_ptr<TKRMQuery> operaciones = Abrir(
        this, QStringLiteral("SELECT CodigoProceso, TiempoPreparacionPrev, TiempoEjecucionPrev, UnidadTiempo FROM OPERCION "
                             "WHERE CodigoArticulo = ")
                  + articulo + QStringLiteral(" AND CodigoRuta = ") + ruta
                  + QStringLiteral(" ORDER BY CodigoArticulo, CodigoRuta, NumeroOperacion"));
    const QString desperdicio = PrimerValor(QStringLiteral("SELECT IncluirDesperdicioEnCoste FROM PARAPROD"));
    // Both lists are needed: if either can't be opened the cost is 0 rather than a partial sum.
    if (!componentes || !operaciones) return 0;
    const auto num = [](const TField *f) { return f->IsNull() ? 0.0 : f->AsFloat(); };
    double coste = 0;
    for (componentes->First(); !componentes->Eof(); componentes->Next()) {
        const double parte = PrecioMedio(componentes->Fields()[0]->AsString()) * num(componentes->Fields()[1]);
        // Waste never adds to the cost. With the parameter at "SI" its value is deducted, so 5
        // units at 2 lower the cost by 10; with another value it is ignored.
        if (componentes->Fields()[2]->AsString() != QLatin1String("Desperdicio")) coste += parte;
        else if (desperdicio == QLatin1String("SI")) coste -= parte;
    }
    for (operaciones->First(); !operaciones->Eof(); operaciones->Next()) {
        const double tarifa = PrimerNumero(QStringLiteral("SELECT TarifaCTS   FROM PROCESO   WHERE Codigo = ")
                                           + Literal(operaciones->Fields()[0]->AsString()));
        // Preparation is charged once and in full, whatever the execution time and even when that
        // is 0.
        coste += num(operaciones->Fields()[1]) * tarifa;
        const double ejecucion = num(operaciones->Fields()[2]);
        // With "P/Hora" the figure is a number of pieces per hour, so the rate is divided by it: a
        // rate of 30 at 60 pieces adds 0.5. Otherwise it is a time and multiplies: 0.5 at the same
        // rate adds 15. Skipping 0 avoids the division by zero.
        if (ejecucion != 0)
            coste += operaciones->Fields()[3]->AsString() == QLatin1String("P/Hora") ? tarifa / ejecucion : tarifa * ejecucion;
    }
    return coste;
}
