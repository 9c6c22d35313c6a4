// TMDAlmacen: a new inventory (a header and one line per counted article, valued at the
// article's average cost or, lacking one, at its supplier's price per stock unit) and the
// valuation of an article's stock at a date by one of several price bases.
#include "warehouse/Almamodu.h"

#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

#include <QRegularExpression>

#include <algorithm>

using namespace almacen;

namespace {

// How many times a new inventory takes the next code when another workstation took it first.
constexpr int kIntentosCodigo = 10;

struct LineaInventario {
    QString articulo;
    double cantidad = 0;
    double precio = 0;
};

// The next inventory code: the greatest code made only of digits, plus 1.
qint64 SiguienteCodigoInventario()
{
    qint64 mayor = 0;
    for (const QString &codigo : Lineas(Ejecutar(QStringLiteral("SELECT Codigo FROM INVENT WITH(NOLOCK)"),
                                                 QStringLiteral("Silenciosa"))
                                            .texto)) {
        const QString c = codigo.trimmed();
        if (c.isEmpty() || std::any_of(c.begin(), c.end(), [](QChar ch) { return ch < u'0' || ch > u'9'; })) continue;
        bool ok = false;
        const qint64 n = c.toLongLong(&ok);
        if (ok && n > mayor) mayor = n;
    }
    return mayor + 1;
}

} // namespace

QString TMDAlmacen::GenerarInventario(const QString &DatosArticulo, const QString &Descripcion, const QString &Opciones)
{
    if (MetodoExtImplementado(QStringLiteral("GenerarInventario")))
        return Extension().GenerarInventario(DatosArticulo, Descripcion, Opciones);

    // The lines and their prices are read before anything is written.
    QList<LineaInventario> lineas;
    QString datos = DatosArticulo;
    datos.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
    for (const QString &item : datos.split(QRegularExpression(QStringLiteral("\r\n|\n")))) {
        if (item.trimmed().isEmpty()) continue;
        const QStringList partes = item.split(u'|');
        LineaInventario l;
        l.articulo = partes.value(0);
        l.cantidad = ConvertirTextoEnReal(partes.value(2).trimmed(), QString());
        l.precio = PrecioMedio(l.articulo);
        if (l.precio == 0) {
            // The supplier's price per purchase unit, turned into the stock unit. A supplier code
            // that is empty or no number means no supplier price.
            bool ok = false;
            const int proveedor =
                PrimerValor(QStringLiteral("SELECT CodigoProveedor FROM ARTICULO WHERE Codigo=") + Literal(l.articulo))
                    .trimmed()
                    .toInt(&ok);
            if (ok) {
                try {
                    const Variant rango = MirarEspecificacionRangoProveedor(proveedor, l.articulo, Date(), l.cantidad, 1);
                    if (rango.isArray() && rango.count() > 0) l.precio = ConvertirVariantEnReal(rango[0]);
                } catch (const std::exception &) {
                    l.precio = 0;
                }
                const double factor = PrimerNumero(QStringLiteral("SELECT FactorConversionCompra FROM ARTICULO   WHERE Codigo=")
                                                   + Literal(l.articulo));
                if (factor != 0) l.precio = RedondearDecimales(2, static_cast<long double>(l.precio) / factor);
            }
        }
        lineas.append(l);
    }

    // Header and lines in one unit of work; a code taken meanwhile is retried with the next.
    for (int intento = 0; intento < kIntentosCodigo; ++intento) {
        genemodu::UnidadTrabajo unidad;
        const QString codigo = QString::number(SiguienteCodigoInventario());
        const TDateTime ahora = Now();
        const Respuesta cabecera = Ejecutar(
            QStringLiteral("INSERT INTO INVENT (Codigo, Descripcion, Fecha, Hora) VALUES (") + Literal(codigo)
                + QStringLiteral(", ") + Literal(Descripcion) + QStringLiteral(", ") + LiteralFecha(DateOf(ahora))
                + QStringLiteral(", ") + LiteralFecha(TimeOf(ahora)) + QStringLiteral(")"),
            QStringLiteral("Silenciosa"));
        if (EsFallo(cabecera)) continue;
        for (const LineaInventario &l : lineas) {
            const Respuesta r = Ejecutar(
                QStringLiteral("INSERT INTO LINVENT (Codigo, CodigoArticulo, CodigoAlmacen, Version, NumeroLote, Ubicacion, "
                               "Cantidad, Precio, Importe) VALUES (")
                + Literal(codigo) + QStringLiteral(", ") + Literal(l.articulo) + QStringLiteral(", '', '', '', '', ")
                + LiteralNumero(l.cantidad) + QStringLiteral(", ") + LiteralNumero(l.precio) + QStringLiteral(", ")
                + LiteralNumero(l.precio * l.cantidad) + QStringLiteral(")"));
            // Nothing half-written: a refused line takes the whole inventory back.
            if (EsFallo(r)) return QString();
        }
        unidad.Confirmar();
        return codigo;
    }
    return QString();
}

double TMDAlmacen::GetInventarioArticulo(const QString &CodigoAlmacen, const QString &CodigoArticulo,
                                         TDateTime FechaInventario, const QString &TipoValoracion, double &Cantidad,
                                         double &Precio, double &Importe)
{
    Cantidad = 0;
    Precio = 0;
    Importe = 0;
    Cantidad = CodigoAlmacen.isEmpty() ? StockArticuloFecha(CodigoArticulo, FechaInventario)
                                       : StockAlmacenFecha(CodigoArticulo, CodigoAlmacen, FechaInventario);
    const QString articulo = Literal(CodigoArticulo);
    if (TipoValoracion == QLatin1String("PrecioStandard")) {
        Precio = PrimerNumero(QStringLiteral("SELECT PrecioStandard FROM ARTICULO   WHERE Codigo = ") + articulo);
    } else if (TipoValoracion == QLatin1String("PrecioMedio")) {
        Precio = PrecioMedioFecha(CodigoArticulo, FechaInventario);
    } else if (TipoValoracion == QLatin1String("PrecioCompra")) {
        Precio = PrimerNumero(QStringLiteral("SELECT PrecioCompra FROM ARTICULO   WHERE Codigo = ") + articulo);
        if (Precio == 0) Precio = UltimoPrecioCompra(CodigoArticulo, QString());
    } else if (TipoValoracion == QLatin1String("UltPrecioCompra")) {
        Precio = UltimoPrecioCompra(CodigoArticulo, QString());
    } else if (TipoValoracion.contains(QLatin1String("PrecioTarifa"))) {
        // Only a whole number names a tariff.
        bool ok = false;
        const int tarifa = TipoValoracion.section(u' ', 1).trimmed().toInt(&ok);
        if (ok)
            Precio = PrimerNumero(QStringLiteral("SELECT Precio FROM TARIFA   WHERE CodigoArticulo = ") + articulo
                                  + QStringLiteral("    AND NumeroTarifa = ") + QString::number(tarifa));
    }
    Importe = Cantidad * Precio;
    return Importe;
}
