// The warehouse's stock functions over the stock ledger MOVIMTO. They read the calling
// connection with plain SQLite statements whose values are bound; the ledger's text columns
// carry the database's collation, so codes compare as every other statement compares them.
#include "platform/server/sqlite/WarehouseObjects.h"

#include "platform/server/sqlite/ComponentExplosion.h"
#include "platform/server/sqlite/MovementTraceability.h"

#include "platform/rtl/Variant.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/SqliteReader.h"

#include <sqlite3.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace server::warehouse {

namespace {

// Gives a null QString for a null or empty argument, so that the SQL built on it has a single
// "nothing given" case to handle.
QString textArgument(const QList<Variant> &args, int i)
{
    const Variant v = args.value(i);
    return v.isNullOrEmpty() ? QString() : v.toString();
}

void bindText(sqlite3_stmt *stmt, int index, const QString &value)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, because this buffer is gone when the
    // function returns. A null QString is bound as '' and not as NULL, since constData() of a null
    // QByteArray points at an empty string; the tests "?2 = ''" in the statements below depend on
    // it.
    const QByteArray t = value.toUtf8();
    sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

// Without a dimension the function takes the article alone, with one it takes the article and the
// dimension's value. The lambda keeps the two name pointers and not their text, so pass string
// literals or other storage that outlives the registration.
ScalarFunction stockFunction(const char *name, const char *figure, const char *dimension)
{
    ScalarFunction s;
    s.name = QString::fromLatin1(name);
    s.argumentCount = dimension ? 2 : 1;
    s.returnType = SqlType::Float;
    // The same arguments give another answer once the ledger changes, so results must not be
    // reused as those of a pure function.
    s.deterministic = false;
    s.callWithDatabase = objects::onSqlite([figure, dimension](sqlite3 *db, const QList<Variant> &args) {
        return Variant(latestFigure(db, figure, textArgument(args, 0), dimension,
                                    dimension ? textArgument(args, 1) : QString()));
    });
    return s;
}

// The movement types that add to stock and those that take from it (the ledger's codes).
bool isEntry(const QString &type)
{
    // The comparison is exact, so the caller trims and upper-cases the code first. "I" (inventory)
    // counts as an entry too; a code in neither this list nor that of isExit leaves the sum
    // unchanged.
    static const QStringList entries = {QStringLiteral("EC"), QStringLiteral("EDE"), QStringLiteral("EDV"),
                                        QStringLiteral("EEX"), QStringLiteral("EI"),  QStringLiteral("EOF"),
                                        QStringLiteral("ET"),  QStringLiteral("I"),   QStringLiteral("R")};
    return entries.contains(type);
}

bool isExit(const QString &type)
{
    static const QStringList exits = {QStringLiteral("SDC"), QStringLiteral("SEX"), QStringLiteral("SI"),
                                      QStringLiteral("SOF"), QStringLiteral("ST"),  QStringLiteral("SDF"),
                                      QStringLiteral("SV")};
    return exits.contains(type);
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    // SQLite owns this memory and may release it at the next step or finalize, hence the copy into
    // a QString. A NULL column gives a null QString.
    const unsigned char *t = sqlite3_column_text(stmt, column);
    return t ? QString::fromUtf8(reinterpret_cast<const char *>(t)) : QString();
}

double columnNumber(sqlite3_stmt *stmt, int column)
{
    // A text must be a number as a whole: "12.5 " reads as 12.5 but "12abc" as 0, where
    // sqlite3_column_double would take the leading 12. A NULL column falls through to SQLite's own
    // conversion, which gives 0.
    if (sqlite3_column_type(stmt, column) == SQLITE_TEXT) {
        bool ok = false;
        const double d = columnText(stmt, column).trimmed().toDouble(&ok);
        return ok ? d : 0;
    }
    return sqlite3_column_double(stmt, column);
}

} // namespace

// Works in two passes: the first statement finds where the last inventory starts, the second walks
// the movements from there in ledger order. The inventory is looked up by article alone, so a
// count made in another warehouse also sets the starting point.
double combinedStock(sqlite3 *db, const QString &article, const QString &warehouse, const QString &version,
                     const QString &batch)
{
    // The last inventory: its day and the earliest time of an inventory movement on it.
    static const char *const inventorySql =
        "SELECT substr(Fecha, 1, 10), min(Hora) FROM MOVIMTO WHERE CodigoArticulo = ?1 AND TipoMovimiento = 'I' "
        "AND substr(Fecha, 1, 10) = (SELECT max(substr(Fecha, 1, 10)) FROM MOVIMTO "
        "WHERE CodigoArticulo = ?1 AND TipoMovimiento = 'I')";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, inventorySql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return 0;
    }
    bindText(stmt, 1, article);
    QString inventoryDay;
    QString inventoryTime;
    // An aggregate without GROUP BY yields a row even when nothing matches, with NULL in both
    // columns. The day is then empty, and bound as '' it switches off the date condition of the
    // next statement, so the article's whole history is summed.
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        inventoryDay = columnText(stmt, 0);
        inventoryTime = columnText(stmt, 1);
    }
    sqlite3_finalize(stmt);

    // Days after the inventory day count in full; on that day only movements at or after the
    // inventory time do. A NULL Hora compares as '', which is before any recorded time. The order
    // matters, because the loop below decides by what came before each row.
    static const char *const movementsSql =
        "SELECT TipoMovimiento, substr(Fecha, 1, 10), Cantidad FROM MOVIMTO WHERE CodigoArticulo = ?1"
        " AND (?2 = '' OR CodigoAlmacen = ?2) AND (?3 = '' OR Version = ?3) AND (?4 = '' OR NumeroLote = ?4)"
        " AND (?5 = '' OR substr(Fecha, 1, 10) > ?5 OR (substr(Fecha, 1, 10) = ?5 AND coalesce(Hora, '') >= ?6))"
        " ORDER BY Fecha, Hora, Numero";
    if (sqlite3_prepare_v2(db, movementsSql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return 0;
    }
    bindText(stmt, 1, article);
    bindText(stmt, 2, warehouse);
    bindText(stmt, 3, version);
    bindText(stmt, 4, batch);
    bindText(stmt, 5, inventoryDay);
    bindText(stmt, 6, inventoryTime);
    // One factor serves all rows, so the schema is read once, ahead of the loop.
    const double factor = storedFactor(db, "MOVIMTO", "Cantidad");
    double sum = 0;
    bool restart = true;
    QString restartDay;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString type = columnText(stmt, 0).trimmed().toUpper();
        const QString day = columnText(stmt, 1);
        const double quantity = columnNumber(stmt, 2) / factor;
        const bool inventory = type == QLatin1String("I");
        if (!inventory || day != restartDay) restart = true;
        if (isEntry(type)) {
            if (inventory && restart) {
                sum = quantity;
                restart = false;
                restartDay = day;
            } else {
                sum += quantity;
            }
        } else if (isExit(type)) {
            sum -= quantity;
        }
    }
    sqlite3_finalize(stmt);
    // Removes the residue of binary fractions: 0.1 + 0.2 - 0.3 leaves about 5.5e-17, which becomes
    // 0.
    sum = std::round(sum * 1e8) / 1e8;
    // The test against 0 also turns a negative zero into a plain one; an infinite or undefined sum
    // answers 0.
    return std::isfinite(sum) && sum != 0 ? sum : 0;
}

// Callers divide a stored value by this factor: a decimal of scale 3 gives 1000, so a stored 12500
// reads as 12.5. If the schema table cannot be read the factor is 1 and the value passes
// unchanged.
double storedFactor(sqlite3 *db, const char *table, const char *column)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, scale FROM krm_columns WHERE table_name = ?2 AND name = ?1", -1, &stmt,
                           nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return 1;
    }
    // The parameters are numbered by meaning, not by position: ?1 is the column and ?2 the table.
    // SQLITE_STATIC avoids a copy, as both strings outlive the statement finalized below.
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
    // Column names cannot be bound as parameters, so they are joined into the text; they must come
    // from the program's constants and never from an argument.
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
    // Without a dimension the statement has no ?2 to bind.
    if (dimension) bindText(stmt, 2, value);
    double result = 0;
    // A NULL figure in the latest row answers 0; older rows are not searched for one.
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
    // The figure's own column decides the factor, since each running figure may be declared with a
    // different scale.
    result /= storedFactor(db, "MOVIMTO", figure);
    return std::isfinite(result) ? result : 0;
}

// Does not guard against a second call itself; registerWarehouseObjects does that.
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
    // The answer is constant, so it uses the plain call and needs no database connection.
    consignacion.call = [](const QList<Variant> &) { return Variant(0.0); };
    objects.addFunction(consignacion);
    ScalarFunction combined;
    combined.name = QStringLiteral("fnPralix_Stock");
    combined.argumentCount = 4;
    combined.returnType = SqlType::Float;
    combined.deterministic = false;
    // A name before "::" is looked up among namespaces and types only, so the local variable
    // objects does not hide the namespace objects here.
    combined.callWithDatabase = objects::onSqlite([](sqlite3 *db, const QList<Variant> &args) {
        return Variant(combinedStock(db, textArgument(args, 0), textArgument(args, 1), textArgument(args, 2),
                                     textArgument(args, 3)));
    });
    objects.addFunction(combined);
    objects.addTableFunction(explosionFunction());
    registerMovementTraceability();
}

} // namespace server::warehouse

namespace server {

void registerWarehouseObjects()
{
    // Threads arriving together wait until the first has finished registering, so none goes on
    // with half the functions in place.
    static std::once_flag once;
    std::call_once(once, [] { warehouse::registerAll(); });
}

} // namespace server
