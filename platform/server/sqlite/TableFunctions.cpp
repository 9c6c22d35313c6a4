// Eponymous virtual tables over the registry's table functions. The planner must give every
// hidden argument column an equality (the arguments of "fn(a, b)"); the cursor then holds
// the function's whole answer. Text columns compare under the database's collation, as the
// columns of its tables do; a decimal or money column holds its values as the scaled
// integers a table's column keeps, at the scale the function declares.
#include "platform/server/sqlite/TableFunctions.h"

#include "platform/server/Builtins.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/sqlite/CatalogStore.h"
#include "platform/server/sqlite/ObjectFunctions.h"
#include "platform/server/sqlite/SqliteAccess.h"
#include "platform/server/sqlite/SqliteReader.h"

#include <sqlite3.h>

#include <exception>

namespace server::objects {

namespace vtab {
namespace {

// What SQLite holds as the table is the address of `base`; the callbacks cast that pointer back to
// FunctionTable, so `base` has to stay the first member.
struct FunctionTable
{
    sqlite3_vtab base{};
    sqlite3 *db = nullptr;
    // Not owned: it points at the copy installTableFunctions gave to the module, which
    // deleteFunction frees.
    const TableFunction *function = nullptr;
};

// One scan of the function. As in FunctionTable, `base` comes first for the casts; `at` is the
// index of the current row in `rows`.
struct FunctionCursor
{
    sqlite3_vtab_cursor base{};
    // Kept after the call because the hidden columns can be read too, and column() answers them
    // from here.
    QList<Variant> arguments;
    QList<QList<Variant>> rows;
    qsizetype at = 0;
};

// The type a result column is declared with, which gives comparisons on it their affinity and
// collation. Types outside the three groups get no declared type, so their values are compared as
// they are.
QString declaredType(const ColumnInfo &c, const QString &collation)
{
    if (isTextType(c.type))
        return QStringLiteral("TEXT COLLATE ") + sqlite::quoteIdentifier(collation);
    // Decimals and money are answered as the integers they are kept as (SqliteCatalog.h).
    if (isIntegerType(c.type) || c.type == SqlType::Decimal || c.type == SqlType::Numeric || c.type == SqlType::Money)
        return QStringLiteral("INTEGER");
    if (isNumericType(c.type))
        return QStringLiteral("REAL");
    return QString();
}

// Declares the table's columns to SQLite: first the function's result columns, then one hidden
// column per argument. bestIndex and column() tell the two apart by this order alone.
int connect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **table, char **)
{
    const auto *f = static_cast<const TableFunction *>(aux);
    catalogstore::DatabaseInfo info;
    QString collation = catalogstore::readInfo(db, QStringLiteral("main"), &info) ? info.collation : QString();
    // Text columns need some collation name in the declaration, so a fixed one steps in when the
    // database gives none.
    if (collation.isEmpty())
        collation = QStringLiteral("SQL_Latin1_General_Cp1_CI_AI");
    QStringList columns;
    // A column with no declared type would leave a blank after its name, which trimmed() takes
    // off.
    for (const ColumnInfo &c : f->columns)
        columns << (sqlite::quoteIdentifier(c.name) + u' ' + declaredType(c, collation)).trimmed();
    for (int i = 0; i < f->argumentCount; ++i)
        columns << QStringLiteral("argument%1 HIDDEN").arg(i);
    const QByteArray declaration = ("CREATE TABLE x(" + columns.join(QLatin1String(", ")) + u')').toUtf8();
    const int rc = sqlite3_declare_vtab(db, declaration.constData());
    if (rc != SQLITE_OK)
        return rc;
    auto *t = new FunctionTable;
    t->db = db;
    t->function = f;
    *table = &t->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *table)
{
    delete reinterpret_cast<FunctionTable *>(table);
    return SQLITE_OK;
}

// Accepts a plan only if every argument has a usable equality, and asks for the values in argument
// order. With 3 result columns and 2 arguments, column 3 is argument 0 and goes to argv[0] of
// filter, column 4 is argument 1 and goes to argv[1].
int bestIndex(sqlite3_vtab *table, sqlite3_index_info *info)
{
    const TableFunction *f = reinterpret_cast<FunctionTable *>(table)->function;
    const int first = int(f->columns.size());
    quint64 given = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        const int argument = c.iColumn - first;
        // Constraints on result columns, or on the rowid (column -1), come out negative here and
        // are left for SQLite to check on the rows.
        if (argument < 0 || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        // The value comes from a table not yet read in this join order. Refusing the plan makes
        // the planner try another order.
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        // A second equality on the same argument is not consumed: SQLite compares it itself with
        // the hidden column's value.
        if (given & (quint64(1) << argument))
            continue;
        given |= quint64(1) << argument;
        info->aConstraintUsage[i].argvIndex = argument + 1;
        // The function has already used the value, so SQLite need not compare the hidden column
        // with it again.
        info->aConstraintUsage[i].omit = 1;
    }
    // One bit per argument: 2 arguments give binary 11, none gives 0, which a call without
    // constraints meets. A shift by 64 would be undefined, hence the separate case.
    const quint64 all = f->argumentCount >= 64 ? ~quint64(0) : (quint64(1) << f->argumentCount) - 1;
    if (given != all)
        return SQLITE_CONSTRAINT;
    // Fixed guesses, as the number of rows is known only once the function has run.
    info->estimatedCost = 1000;
    info->estimatedRows = 100;
    return SQLITE_OK;
}

int openCursor(sqlite3_vtab *, sqlite3_vtab_cursor **cursor)
{
    auto *c = new FunctionCursor;
    *cursor = &c->base;
    return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<FunctionCursor *>(cursor);
    return SQLITE_OK;
}

// Leaves the message where SQLite looks for it. SQLite frees zErrMsg with sqlite3_free, so the
// text must come from sqlite3_mprintf, and "%s" keeps a percent sign in the message from being
// read as a format.
int fail(sqlite3_vtab *table, int number, const QString &message)
{
    sqlite3_free(table->zErrMsg);
    table->zErrMsg = sqlite3_mprintf("%s", builtinErrorText(number, message).constData());
    return SQLITE_ERROR;
}

// Runs the function and keeps all its rows. In a join SQLite calls this again on the same cursor
// for each outer row, so the arguments, rows and position of the previous run are dropped first.
int filter(sqlite3_vtab_cursor *cursor, int, const char *, int argc, sqlite3_value **argv)
{
    auto *c = reinterpret_cast<FunctionCursor *>(cursor);
    auto *t = reinterpret_cast<FunctionTable *>(cursor->pVtab);
    c->arguments.clear();
    for (int i = 0; i < argc; ++i)
        c->arguments.append(fromSqlite(argv[i]));
    c->rows.clear();
    c->at = 0;
    // SQLite's C code calls this, so no exception may leave it; each kind becomes an error of the
    // statement, and the rows stay empty.
    try {
        SqliteReader reader(t->db);
        c->rows = t->function->rows(reader, c->arguments);
    } catch (const ServerError &e) {
        return fail(cursor->pVtab, e.number(), e.message());
    } catch (const std::exception &e) {
        return fail(cursor->pVtab, 50000, QString::fromUtf8(e.what()));
    } catch (...) {
        return fail(cursor->pVtab, 50000, QStringLiteral("%1 failed.").arg(t->function->name));
    }
    return SQLITE_OK;
}

int nextRow(sqlite3_vtab_cursor *cursor)
{
    ++reinterpret_cast<FunctionCursor *>(cursor)->at;
    return SQLITE_OK;
}

int atEnd(sqlite3_vtab_cursor *cursor)
{
    const auto *c = reinterpret_cast<FunctionCursor *>(cursor);
    return c->at >= c->rows.size() ? 1 : 0;
}

// Hidden columns follow the result columns, so an index past the latter is an argument. A row
// shorter than the declared columns answers a default Variant for the rest.
int column(sqlite3_vtab_cursor *cursor, sqlite3_context *ctx, int i)
{
    const auto *c = reinterpret_cast<FunctionCursor *>(cursor);
    const int columns = int(reinterpret_cast<FunctionTable *>(cursor->pVtab)->function->columns.size());
    if (i >= columns)
        resultVariant(ctx, c->arguments.value(i - columns));
    else
        resultVariant(ctx, c->rows.at(c->at).value(i));
    return SQLITE_OK;
}

// The position in the answer counted from 1; it identifies a row only within the current run of
// filter.
int rowId(sqlite3_vtab_cursor *cursor, sqlite3_int64 *id)
{
    *id = reinterpret_cast<FunctionCursor *>(cursor)->at + 1;
    return SQLITE_OK;
}

// SQLite keeps the pointer to the module, not a copy, so it is one static object shared by all the
// functions; what differs between them travels in the `aux` pointer of connect.
const sqlite3_module &module()
{
    static const sqlite3_module m = [] {
        sqlite3_module x{};
        x.iVersion = 0;
        x.xCreate = nullptr; // eponymous only: no CREATE VIRTUAL TABLE
        x.xConnect = connect;
        x.xBestIndex = bestIndex;
        x.xDisconnect = disconnect;
        x.xDestroy = disconnect;
        x.xOpen = openCursor;
        x.xClose = closeCursor;
        x.xFilter = filter;
        x.xNext = nextRow;
        x.xEof = atEnd;
        x.xColumn = column;
        x.xRowid = rowId;
        return x;
    }();
    return m;
}

// SQLite calls this when the module is dropped or its connection closes, and also when registering
// it fails.
void deleteFunction(void *p)
{
    delete static_cast<TableFunction *>(p);
}

} // namespace
} // namespace vtab

// Each module owns its copy of the function, so the tables of a connection do not depend on the
// registry's own objects staying in place.
void installTableFunctions(sqlite3 *db)
{
    for (const TableFunction &f : ServerObjects::instance().tableFunctions()) {
        const QByteArray name = f.name.toLower().toUtf8();
        sqlite3_create_module_v2(db, name.constData(), &vtab::module(), new TableFunction(f), vtab::deleteFunction);
    }
}

} // namespace server::objects
