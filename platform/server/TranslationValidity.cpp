// Schema checks of cached translations: the recorded schema versions, and SQLite's run and
// recompilation counts of the statement last run for a translation.
#include "platform/server/TranslationValidity.h"

#include "platform/server/Connection.h"
#include "platform/server/SqliteErrors.h"

#include <sqlite3.h>

namespace server::validity {

namespace {

// The schema version of a schema of the connection ("main" or an attached alias).
qint64 schemaVersion(Connection &conn, const QString &schema)
{
    sqlite3_stmt *st = conn.prepare(QStringLiteral("PRAGMA ") + sql::SqlPrinter::quoteIdentifier(schema)
                                    + QStringLiteral(".schema_version"));
    struct Reset
    {
        sqlite3_stmt *st;
        ~Reset() { sqlite3_reset(st); }
    } reset{st};
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW)
        throw errorFromSqlite(conn.handle(), rc, st);
    return sqlite3_column_int64(st, 0);
}

} // namespace

std::shared_ptr<CachedTranslation> made(sql::Translation translation, Connection &conn)
{
    auto c = std::make_shared<CachedTranslation>();
    for (const QString &database : translation.databases) {
        const QString s = conn.schemaOf(database);
        c->schemas << s;
        c->generations << schemaVersion(conn, s);
    }
    c->translation = std::move(translation);
    return c;
}

bool stillValid(Connection &conn, const CachedTranslation &c)
{
    for (int i = 0; i < c.schemas.size(); ++i) {
        const QString &database = c.translation.databases.at(i);
        // A database detached since keeps its alias when attached again.
        if (conn.reachableSchema(database).isEmpty())
            conn.schemaOf(database);
        if (schemaVersion(conn, c.schemas.at(i)) != c.generations.at(i))
            return false;
    }
    return true;
}

bool trust(Connection &conn, CachedTranslation &c, sqlite3_stmt *st)
{
    if (st == c.statement && sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0) == c.runs)
        return true;
    if (c.statement && !stillValid(conn, c))
        return false;
    c.statement = st;
    c.runs = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0);
    c.recompilations = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    return true;
}

bool compiledBefore(const CachedTranslation &c)
{
    return c.statement != nullptr;
}

bool recompiled(sqlite3_stmt *st, CachedTranslation &c)
{
    const int n = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (n == c.recompilations)
        return false;
    c.recompilations = n;
    c.stale = true;
    return true;
}

bool madeForAnOlderSchema(Connection &conn, CachedTranslation &c)
{
    if (stillValid(conn, c))
        return false;
    c.stale = true;
    return true;
}

void finished(sqlite3_stmt *st, CachedTranslation &c)
{
    c.runs = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0);
}

} // namespace server::validity
