// TMDAlmacen: where an article's stock lies. The ledger rows of the article in a date range
// give the locations, warehouses, versions and batches it has been in; every combination of
// them with a stock other than 0 is a line of the map.
#include "warehouse/Almamodu.h"

#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/AlmamoduSQL.h"

#include <algorithm>

using namespace almacen;

namespace {

const QString kHastaSinLimite = QStringLiteral("31/12/9940");
// Without a start date the map covers the whole ledger.
const QString kDesdeSinLimite = QStringLiteral("01/01/1900");

// The distinct non-empty values of the column among the article's rows of the range, sorted.
QStringList Distintos(const char *columna, const QString &articulo, const QString &rango)
{
    const QString col = QLatin1String(columna);
    const Respuesta r = Ejecutar(QStringLiteral("SELECT DISTINCT ") + col + QStringLiteral(" FROM MOVIMTO   WHERE CodigoArticulo = ")
                                   + Literal(articulo) + QStringLiteral("    AND ") + col + QStringLiteral(" IS NOT NULL    AND ")
                                   + col + QStringLiteral(" <> ''    AND ") + rango,
                               QStringLiteral("Silenciosa"));
    if (EsFallo(r)) return {};
    QStringList valores;
    for (const QString &linea : Lineas(r.texto)) {
        const QString v = ObtenerElemento(0, linea, QStringLiteral("|"));
        if (!v.isEmpty() && !valores.contains(v)) valores << v;
    }
    std::sort(valores.begin(), valores.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return valores;
}

} // namespace

QString TMDAlmacen::CalculaUbicacionesArticulo(const QString &CodigoArticulo, const QString &Parametros)
{
    QString desde = ObtenerValorParametroDef(QStringLiteral("DesdeFecha"), Parametros, kDesdeSinLimite);
    const QString hasta = ObtenerValorParametroDef(QStringLiteral("HastaFecha"), Parametros, kHastaSinLimite);
    if (ConvertirTextoEnRealSimple(desde) < EncodeDate(1900, 1, 1)) desde = QStringLiteral("1/1/1990");
    const QString rango = ConstruirFiltroRango(QStringLiteral("Fecha"), desde, hasta, QStringLiteral("ftDateTime"));

    const QStringList ubicaciones = Distintos("Ubicacion", CodigoArticulo, rango);
    if (ubicaciones.isEmpty()) return QString();
    const auto lista = [&](const char *control, const char *columna) {
        QStringList valores;
        if (SwitchSI(control)) valores = Distintos(columna, CodigoArticulo, rango);
        if (valores.isEmpty()) valores << QString();
        return valores;
    };
    const QStringList almacenes = lista("ControlAlmacenes", "CodigoAlmacen");
    const QStringList versiones = lista("ControlVersion", "Version");
    const QStringList lotes = lista("ControlNumeroLote", "NumeroLote");

    QString mapa;
    for (const QString &ubicacion : ubicaciones)
        for (const QString &almacen : almacenes)
            for (const QString &version : versiones)
                for (const QString &lote : lotes) {
                    const double stock = StockArticulo(CodigoArticulo, almacen, version, lote, ubicacion);
                    if (stock == 0) continue;
                    mapa += ubicacion + u'|' + almacen + u'|' + lote + u'|' + version + u'|' + FloatToStr(stock)
                        + QStringLiteral("|\r\n");
                }
    return mapa;
}
