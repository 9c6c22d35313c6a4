// TMDAlmacen: article versions and the routes that make them. An article has a current
// version and, in a memo, further versions separated by blanks; each route (RUTA) makes one
// version, and a route is in force while its Situacion is "En Vigor" or empty.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

#include <QRegularExpression>

#include <algorithm>

using namespace almacen;

namespace {

// The article's versions, sorted without duplicates (letter case ignored, as the list
// compares them).
QStringList Versiones(const QString &articulo)
{
    // One row brings both the current version and the memo with the others.
    std::unique_ptr<TKRMQuery> q = Abrir(nullptr, QStringLiteral("SELECT Version, OtrasVersiones FROM ARTICULO   WHERE Codigo = ")
                                                      + Literal(articulo));
    // A query that could not be opened and an article that does not exist both give an empty list.
    if (!q || q->IsEmpty()) return {};
    QStringList candidatas{q->Fields()[0]->AsString()};
    // The current version is already first in the list, so when the memo repeats it in another
    // letter case the current spelling stays. With "B" as current and "a b C" in the memo, the
    // result after sorting is a, B, C.
    candidatas += q->Fields()[1]->AsString().split(QRegularExpression(QStringLiteral("\\s+")));
    QStringList versiones;
    for (const QString &v : candidatas) {
        // Splitting an empty memo, or one with blanks at either end, yields empty pieces that are
        // not versions.
        if (v.isEmpty()) continue;
        if (std::none_of(versiones.cbegin(), versiones.cend(),
                         [&](const QString &x) { return x.compare(v, Qt::CaseInsensitive) == 0; }))
            versiones << v;
    }
    std::sort(versiones.begin(), versiones.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return versiones;
}

} // namespace

QString TMDAlmacen::ListaVersiones(const QString &CodigoArticulo)
{
    if (MetodoExtImplementado(QStringLiteral("ListaVersiones"))) return Extension().ListaVersiones(CodigoArticulo);
    QString lista;
    // Each version ends in a line break, the last one too; an article without versions gives an
    // empty text.
    for (const QString &v : Versiones(CodigoArticulo)) lista += v + QStringLiteral("\r\n");
    return lista;
}

QString TMDAlmacen::VersionActual(const QString &CodigoArticulo)
{
    // Reads the current version alone: neither the memo nor the extension takes part.
    return PrimerValorConAviso(QStringLiteral("SELECT Version FROM ARTICULO   WHERE Codigo = ") + Literal(CodigoArticulo));
}

bool TMDAlmacen::ExisteVersion(const QString &CodigoArticulo, const QString &Version)
{
    if (MetodoExtImplementado(QStringLiteral("ExisteVersion"))) return Extension().ExisteVersion(CodigoArticulo, Version);
    // The list is asked through ListaVersiones and not through Versiones, so an extension that
    // changes the list also changes this answer.
    const QStringList versiones = Lineas(ListaVersiones(CodigoArticulo));
    return std::any_of(versiones.cbegin(), versiones.cend(),
                       [&](const QString &v) { return v.compare(Version, Qt::CaseInsensitive) == 0; });
}

QString TMDAlmacen::VersionARuta(const QString &CodigoArticulo, const QString &Version, const QString &Opciones)
{
    QString filtro;
    // The option is matched exactly as spelt here. The brackets around the two situations are
    // needed because AND binds tighter than OR: without them, routes of other articles with an
    // empty Situacion would match. The filter applies to all the queries below.
    if (!Opciones.contains(QLatin1String("IncluirDisconinuadas")))
        filtro = QStringLiteral(" AND (Situacion = ") + Literal(QStringLiteral("En Vigor"))
            + QStringLiteral("       OR Situacion = ") + Literal(QString()) + u')';
    const QString articulo = QStringLiteral("FROM RUTA   WHERE CodigoArticulo = ") + Literal(CodigoArticulo) + filtro;
    const QString version = QStringLiteral("  AND Version = ") + Literal(Version);
    // With route 10 making version A and routes 20 and 30 making B, version B gives 20. Version C
    // has no route, so it gives the text "null" with GetRutaNula and otherwise 10, the article's
    // lowest route.
    QString ruta = PrimerValorConAviso(QStringLiteral("SELECT MIN(CodigoRuta) ") + articulo + version);
    if (!ruta.isEmpty()) return ruta;
    // An empty first answer does not prove that the version has no route. If the count finds some,
    // the result stays empty, so that a route of another version is not taken for it.
    if (TModuloDatos::EjecutarSentenciaSQLValor(QStringLiteral("SELECT COUNT(CodigoRuta) ") + articulo + version, QStringLiteral("Database"),
                                                QString())
            .toDouble()
        > 0)
        return QString();
    if (Opciones.contains(QLatin1String("GetRutaNula"))) return QStringLiteral("null");
    return PrimerValorConAviso(QStringLiteral("SELECT MIN(CodigoRuta) ") + articulo);
}

QString TMDAlmacen::RutaAVersion(const QString &CodigoArticulo, const QString &CodigoRuta)
{
    // MAX reduces the answer to one value when several rows match. Situacion is not filtered, so a
    // route no longer in force still gives its version.
    return PrimerValorConAviso(QStringLiteral("SELECT MAX(Version) FROM RUTA   WHERE CodigoArticulo = ") + Literal(CodigoArticulo)
                 + QStringLiteral("  AND CodigoRuta = ") + Literal(CodigoRuta));
}
