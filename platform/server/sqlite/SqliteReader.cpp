#include "platform/server/sqlite/SqliteReader.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/sqlite/ConnectionStatements.h"
#include "platform/server/sqlite/SqliteErrors.h"
#include "platform/server/sqlite/SqliteStatement.h"

#include <sqlite3.h>

namespace server {

SqliteReader::SqliteReader(sqlite3 *db) : m_db(db)
{
}

SqliteReader::~SqliteReader() = default;

EngineStatement &SqliteReader::prepare(const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    auto kept = std::make_unique<sqlite::CachedStatement>(m_db, utf8.constData());
    if (sqlite3_stmt *handle = kept->handle()) {
        m_kept.push_back(std::move(kept));
        m_statements.push_back(std::make_unique<SqliteStatement>(m_db, handle, false));
        return *m_statements.back();
    }
    // It does not prepare: prepared again for the engine's error.
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        EngineError error = engineErrorFromSqlite(m_db, rc);
        sqlite3_finalize(stmt);
        throw error;
    }
    if (!stmt)
        throw errors::general(QStringLiteral("Internal error: one statement expected in '%1'.").arg(sql));
    m_statements.push_back(std::make_unique<SqliteStatement>(m_db, stmt));
    return *m_statements.back();
}

namespace objects {

std::function<Variant(EngineReader &, const QList<Variant> &)>
onSqlite(std::function<Variant(sqlite3 *db, const QList<Variant> &args)> f)
{
    return [f = std::move(f)](EngineReader &reader, const QList<Variant> &args) {
        return f(static_cast<SqliteReader &>(reader).handle(), args);
    };
}

} // namespace objects

} // namespace server
