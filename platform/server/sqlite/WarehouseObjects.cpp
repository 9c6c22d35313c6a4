// The warehouse's stock functions over the stock ledger MOVIMTO. They read the calling
// connection with plain SQLite statements whose values are bound; the ledger's text columns
// carry the database's collation, so codes compare as every other statement compares them.
#include "platform/server/sqlite/WarehouseObjects.h"

#include "platform/server/sqlite/ComponentExplosion.h"

#include "platform/rtl/Variant.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/SqliteReader.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace server::warehouse {

namespace {

QString textArgument(const QList<Variant> &args, int i)
{
    const Variant v = args.value(i);
    return v.isNullOrEmpty() ? QString() : v.toString();
}

void bindText(sqlite3_stmt *stmt, int index, const QString &value)
{
    const QByteArray t = value.toUtf8();
    sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

ScalarFunction stockFunction(const char *name, const char *figure, const char *dimension)
{
    ScalarFunction s;
    s.name = QString::fromLatin1(name);
    s.argumentCount = dimension ? 2 : 1;
    s.returnType = SqlType::Float;
    s.deterministic = false;
    s.callWithDatabase = objects::onSqlite([figure, dimension](sqlite3 *db, const QList<Variant> &args) {
        return Variant(latestFigure(db, figure, textArgument(args, 0), dimension,
                                    dimension ? textArgument(args, 1) : QString()));
    });
    return s;
}

} // namespace

double storedFactor(sqlite3 *db, const char *table, const char *column)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, scale FROM krm_columns WHERE table_name = ?2 AND name = ?1", -1, &stmt,
                           nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return 1;
    }
    sqlite3_bind_text(stmt, 1, column, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, table, -1, SQLITE_STATIC);
    double factor = 1;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))).toLower();
        if (type == QLatin1String("money") || type == QLatin1String("smallmoney"))
            factor = 1e4;
        else if (type == QLatin1String("decimal") || type == QLatin1String("numeric"))
            factor = std::pow(10.0, std::clamp(sqlite3_column_int(stmt, 1), 0, 18));
    }
    sqlite3_finalize(stmt);
    return factor;
}

double latestFigure(sqlite3 *db, const char *figure, const QString &article, const char *dimension,
                    const QString &value)
{
    QByteArray sql = QByteArray("SELECT ") + figure + " FROM MOVIMTO WHERE CodigoArticulo = ?1";
    if (dimension)
        sql += QByteArray(" AND (") + dimension + " = ?2 OR (?2 = '' AND " + dimension + " IS NULL))";
    sql += " ORDER BY Fecha DESC, Hora DESC, Numero DESC LIMIT 1";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return 0;
    }
    bindText(stmt, 1, article);
    if (dimension) bindText(stmt, 2, value);
    double result = 0;
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
        if (sqlite3_column_type(stmt, 0) == SQLITE_TEXT) {
            bool ok = false;
            const double d = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)))
                                 .trimmed()
                                 .toDouble(&ok);
            result = ok ? d : 0;
        } else {
            result = sqlite3_column_double(stmt, 0);
        }
    }
    sqlite3_finalize(stmt);
    result /= storedFactor(db, "MOVIMTO", figure);
    return std::isfinite(result) ? result : 0;
}

void registerAll()
{
    ServerObjects &objects = ServerObjects::instance();
    objects.addFunction(stockFunction("fnPralix_StockArticulo", "StockArticulo", nullptr));
    objects.addFunction(stockFunction("fnPralix_StockAlmacen", "StockAlmacen", "CodigoAlmacen"));
    objects.addFunction(stockFunction("fnPralix_StockLote", "StockLote", "NumeroLote"));
    objects.addFunction(stockFunction("fnPralix_StockVersion", "StockVersion", "Version"));
    ScalarFunction consignacion;
    consignacion.name = QStringLiteral("fnPralix_StockConsignacion");
    consignacion.argumentCount = 2;
    consignacion.returnType = SqlType::Float;
    consignacion.call = [](const QList<Variant> &) { return Variant(0.0); };
    objects.addFunction(consignacion);
    objects.addTableFunction(explosionFunction());
}

} // namespace server::warehouse

namespace server {

void registerWarehouseObjects()
{
    static std::once_flag once;
    std::call_once(once, [] { warehouse::registerAll(); });
}

} // namespace server
