#pragma once
// The embedded engine's EngineReader: statements prepared on the SQLite connection a server
// object's function is called from, and that connection's handle for the functions written
// against SQLite itself. The statements are the connection's kept ones (ConnectionStatements.h),
// given back when the reader goes: a function called once per row of a statement prepares
// its statements once, not once per row.
#include "platform/server/engine/EngineReader.h"
#include "platform/rtl/Variant.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_context;

namespace server {

class SqliteStatement;
namespace sqlite {
class CachedStatement;
}

class SqliteReader final : public EngineReader
{
public:
    // `call`: the function call the reader serves, when there is one.
    explicit SqliteReader(sqlite3 *db, sqlite3_context *call = nullptr);
    ~SqliteReader() override;

    EngineStatement &prepare(const QString &sql) override;
    sqlite3 *handle() const { return m_db; }
    // The SQLite call of the function being served (null outside one): what the function keeps
    // for the rest of the calling statement's run hangs on it (see runData).
    sqlite3_context *call() const { return m_call; }

private:
    sqlite3 *m_db;
    sqlite3_context *m_call;
    // Each statement handed out, over the kept statement it uses (declared after it: the
    // statement goes first).
    std::vector<std::unique_ptr<sqlite::CachedStatement>> m_kept;
    std::vector<std::unique_ptr<SqliteStatement>> m_statements;
};

namespace objects {

// A server object's reading function written against a SQLite handle, as the registry takes it.
std::function<Variant(EngineReader &, const QList<Variant> &)>
onSqlite(std::function<Variant(sqlite3 *db, const QList<Variant> &args)> f);
// The same for a function that also keeps data for the rest of the calling statement's run
// (`call` is null when the reader serves no SQLite call).
std::function<Variant(EngineReader &, const QList<Variant> &)>
onSqliteCall(std::function<Variant(sqlite3 *db, sqlite3_context *call, const QList<Variant> &args)> f);
// The same for a function that answers a text in UTF-8 (ScalarFunction::textWithDatabase).
std::function<QByteArray(EngineReader &, const QList<Variant> &)>
onSqliteCallText(std::function<QByteArray(sqlite3 *db, sqlite3_context *call, const QList<Variant> &args)> f);

} // namespace objects

} // namespace server
