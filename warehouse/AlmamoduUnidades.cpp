// TMDAlmacen: units of measure of articles and of subcontracted operations, and the
// conversion of quantities between them.
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduUnidadesInterno.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/StrConvert.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

namespace almamodu {

// Converts article quantities between the measure, purchase and sale units and tells whether an
// article has an alternative unit. The quantity conversion and the alternative-unit test first
// take the code as a manufacturing-order reference: "OF:12/3" becomes the key "12;3" of OORDEN,
// and the factor of that operation is used. When this look-up gives Null they go on to the data
// kept in ARTICULO. A quantity that cannot be converted comes back unchanged, so callers get no
// sign of a missing factor.
Variant FactorOperacionOrden(const QString &CodigoArticulo)
{
    if (!EsReferenciaOF(CodigoArticulo) || !ModuloDatos) return Variant::null();
    const QString posicion = ObtenerParteReferencia(QStringLiteral("OF"), CodigoArticulo) + u';'
        + ObtenerParteReferencia(QStringLiteral("SEC"), CodigoArticulo);
    const Variant fila =
        ModuloDatos->MirarRegistroSinTabla(QStringLiteral("OORDEN"), posicion, QStringLiteral("FactorConversionCompra"));
    // The look-up gives the values as texts: an empty one is a Null factor.
    if (!fila.isArray() || fila.count() == 0 || fila[0].toString().isEmpty()) return Variant::null();
    return fila[0];
}

bool EsSi(const TField *campo)
{
    // A null field counts as off, so callers can pass the result of FindField without testing it.
    return campo && campo->AsString() == QLatin1String("SI");
}

} // namespace almamodu

using namespace almamodu;

namespace {

// The operation's factor as a number; false when it is not one.
bool LeerFactor(const Variant &valor, double &factor)
{
    // The look-up may deliver the factor as a number or as text; text goes through the regional
    // parser, and a value of another kind is refused.
    if (valor.isNumeric()) {
        factor = valor.toDouble();
        return true;
    }
    if (!valor.isText()) return false;
    return TryStrToFloatRegional(valor.toString(), factor);
}

double ConvertirPorOperacion(double Cantidad, double factor, const QString &Modo)
{
    // An operation's factor works the opposite way to an article's: it multiplies towards the
    // purchase unit. With a factor of 2.5, 10 in measure units become 25, and 25 purchased become
    // 10 again. Both results pass through RedondearEntero, while the article branch of
    // ConvertirCantidad does not round. The sale modes, and a division by 0, return the quantity
    // as it came.
    if (Modo == QLatin1String("MedidaACompra")) return double(RedondearEntero((long double)Cantidad * factor));
    if (Modo == QLatin1String("CompraAMedida") && factor != 0)
        return double(RedondearEntero((long double)Cantidad / factor));
    return Cantidad;
}

} // namespace

double TMDAlmacen::ConvertirCantidad(double Cantidad, const QString &CodigoArticulo, const QString &Modo)
{
    // An extension that implements the method replaces the whole calculation, operation factors
    // included.
    if (MetodoExtImplementado(QStringLiteral("ConvertirCantidad")))
        return Extension().ConvertirCantidad(Cantidad, CodigoArticulo, Modo);
    const Variant factorOperacion = FactorOperacionOrden(CodigoArticulo);
    // Once the reference has a factor the article is not consulted, even if that factor cannot be
    // read as a number.
    if (!factorOperacion.isNullOrEmpty()) {
        double factor = 0;
        if (!LeerFactor(factorOperacion, factor)) return Cantidad;
        return ConvertirPorOperacion(Cantidad, factor, Modo);
    }

    TKRMQuery articulo(this);
    articulo.SetSQLText(QStringLiteral("SELECT FactorConversionVenta, FactorConversionCompra FROM ARTICULO WHERE Codigo = ")
                        + ConvertirVariantEnTexto(Variant(CodigoArticulo), QString()));
    // A failed read and an unknown article end alike, with the quantity unconverted.
    if (!TModuloDatos::EjecutarQuery(&articulo, QStringLiteral("Open")) || articulo.IsEmpty()) return Cantidad;
    const double venta = articulo.FieldByName(QStringLiteral("FactorConversionVenta"))->AsFloat();
    const double compra = articulo.FieldByName(QStringLiteral("FactorConversionCompra"))->AsFloat();
    double resultado = Cantidad;
    // The article's factors say how many measure units make one purchase or sale unit: with a
    // purchase factor of 12, 24 measured are 2 purchased, and 2 purchased are 24 measured. A
    // factor of 0 means no conversion, which also keeps the divisions from dividing by 0.
    if (Modo == QLatin1String("MedidaACompra") && compra != 0) resultado = Cantidad / compra;
    else if (Modo == QLatin1String("MedidaAVenta") && venta != 0) resultado = Cantidad / venta;
    else if (Modo == QLatin1String("CompraAMedida") && compra != 0) resultado = Cantidad * compra;
    else if (Modo == QLatin1String("VentaAMedida") && venta != 0) resultado = Cantidad * venta;
    // The original quantity is handed over as the replacement, for a result that overflows with an
    // extreme factor.
    return SustituirValorNoFinito(resultado, Cantidad);
}

bool TMDAlmacen::TieneUnidadAlternativa(const QString &CodigoArticulo, const QString &Modo)
{
    const Variant factorOperacion = FactorOperacionOrden(CodigoArticulo);
    if (!factorOperacion.isNullOrEmpty()) {
        double factor = 0;
        // An operation factor other than 0 is enough, whatever Modo says. A factor of 0 does not
        // settle the question and falls through to the article's own units.
        if (!LeerFactor(factorOperacion, factor) || factor != 0) return true;
    }
    if (!ModuloDatos) return false;
    // The article's units are read only where the company counts in them.
    const bool compras = EsSi(ModuloDatos->ParamGeneralesCantidadUdAltCompra) && Modo == QLatin1String("Compra");
    // At most one of the two flags can be true, as Modo is compared with both names; with any
    // other Modo the article is not read.
    const bool ventas = EsSi(ModuloDatos->ParamGeneralesCantidadUdAltVenta) && Modo == QLatin1String("Venta");
    if (!compras && !ventas) return false;
    QString medida, compra, venta;
    TextosUnidades(CodigoArticulo, medida, compra, venta);
    return (compras && !compra.isEmpty()) || (ventas && !venta.isEmpty());
}

bool TMDAlmacen::TieneTarifasEnUnidadAlternativa(const QString &CodigoArticulo, const QString &Modo)
{
    // Only sales can turn this off; every other Modo answers true without a query.
    if (Modo != QLatin1String("Venta")) return true;
    const QString tarifas =
        almacen::PrimerValor(QStringLiteral("SELECT TarifasUdAltVenta FROM ARTICULO WHERE Codigo = ") + almacen::Literal(CodigoArticulo));
    // Only an explicit "NO" denies it: an article with the column empty counts as having its
    // tariffs in the alternative unit.
    return tarifas != QLatin1String("NO");
}

void TMDAlmacen::TextosUnidades(const QString &CodigoArticulo, QString &UnidadMedida, QString &UnidadCompra,
                                QString &UnidadVenta)
{
    // A failed read names no unit.
    const QString fila = almacen::Ejecutar(
                             QStringLiteral("SELECT UnidadMedida, UnidadAlternativaCompra, UnidadAlternativaVenta FROM ARTICULO WHERE Codigo = ")
                                 + almacen::Literal(CodigoArticulo),
                             QStringLiteral("Silenciosa"))
                             .PrimeraFila();
    // The positions follow the column order of the SELECT, so both must change together.
    UnidadMedida = ObtenerElemento(0, fila, QStringLiteral("|"));
    UnidadCompra = ObtenerElemento(1, fila, QStringLiteral("|"));
    UnidadVenta = ObtenerElemento(2, fila, QStringLiteral("|"));
}
