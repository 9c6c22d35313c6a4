#include "platform/server/sqlite/SqliteReader.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/sqlite/ConnectionStatements.h"
#include "platform/server/sqlite/SqliteErrors.h"
#include "platform/server/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <array>

namespace server {

SqliteReader::SqliteReader(sqlite3 *db, sqlite3_context *call) : m_db(db), m_call(call)
{
}

SqliteReader::~SqliteReader() = default;

namespace {

// The UTF-8 of `sql`, converted once for the last texts prepared on this thread: a function
// called once per row prepares the same few texts, built once, on every call. A text kept here
// keeps its characters where they are and unchanged, so the same address and length are the
// same text; texts over characters they do not own (literals, raw data) are converted each time.
QByteArray utf8Of(const QString &sql)
{
    struct Known
    {
        QString text;
        QByteArray utf8;
    };
    thread_local std::array<Known, 16> known;
    thread_local size_t next = 0;
    if (sql.isEmpty() || !sql.data_ptr().isMutable()) return sql.toUtf8();
    for (const Known &k : known)
        if (k.text.constData() == sql.constData() && k.text.size() == sql.size()) return k.utf8;
    Known &k = known[next++ % known.size()];
    k.text = sql;
    k.utf8 = sql.toUtf8();
    return k.utf8;
}

} // namespace

EngineStatement &SqliteReader::prepare(const QString &sql)
{
    const QByteArray utf8 = utf8Of(sql);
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

namespace {

// `f` called with the handle and the call of the SQLite reader it is given.
template <typename Answer>
std::function<Answer(EngineReader &, const QList<Variant> &)>
withCall(std::function<Answer(sqlite3 *db, sqlite3_context *call, const QList<Variant> &args)> f)
{
    return [f = std::move(f)](EngineReader &reader, const QList<Variant> &args) {
        const auto &sqlite = static_cast<SqliteReader &>(reader);
        return f(sqlite.handle(), sqlite.call(), args);
    };
}

} // namespace

std::function<Variant(EngineReader &, const QList<Variant> &)>
onSqliteCall(std::function<Variant(sqlite3 *db, sqlite3_context *call, const QList<Variant> &args)> f)
{
    return withCall(std::move(f));
}

std::function<QByteArray(EngineReader &, const QList<Variant> &)>
onSqliteCallText(std::function<QByteArray(sqlite3 *db, sqlite3_context *call, const QList<Variant> &args)> f)
{
    return withCall(std::move(f));
}

} // namespace objects

} // namespace server
