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

namespace server {

class SqliteStatement;
namespace sqlite {
class CachedStatement;
}

class SqliteReader final : public EngineReader
{
public:
    explicit SqliteReader(sqlite3 *db);
    ~SqliteReader() override;

    EngineStatement &prepare(const QString &sql) override;
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db;
    // Each statement handed out, over the kept statement it uses (declared after it: the
    // statement goes first).
    std::vector<std::unique_ptr<sqlite::CachedStatement>> m_kept;
    std::vector<std::unique_ptr<SqliteStatement>> m_statements;
};

namespace objects {

// A server object's reading function written against a SQLite handle, as the registry takes it.
std::function<Variant(EngineReader &, const QList<Variant> &)>
onSqlite(std::function<Variant(sqlite3 *db, const QList<Variant> &args)> f);

} // namespace objects

} // namespace server
