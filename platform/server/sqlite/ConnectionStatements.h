#pragma once
// What the server objects' functions keep per SQLite connection between calls, so that a
// function called once per row of a statement does not prepare its statements and read the
// catalogue again for every row:
// - CachedStatement: a statement prepared once (persistent) on the connection and reset after
//   each use;
// - ConnectionData: data derived from the schema, kept until the connection's schema
//   generation (PRAGMA schema_version, the one the catalogue keys its tables on) changes;
// - RowData: data read from rows (parameters, a currency's decimals), kept only while no row
//   can have changed: neither the schema, nor the database as other connections commit to it
//   (PRAGMA data_version), nor anything this connection wrote (its count of changed rows);
//   nothing is kept while the connection has a write transaction open (a rollback would
//   bring back rows without a trace).
// The engine finalizes a connection's statements with releaseConnectionStatements before it
// closes the handle. A handle closed without it is never mistaken for a later one: the kept
// statements hold it open (as a zombie) until the process ends.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;

namespace server::sqlite {

// The statement for `sql` on `db`, reset with its bindings cleared when it is given back. When
// the kept one is still running for an outer caller, this one gets a statement of its own,
// finalized when given back. handle() is null when `sql` does not prepare (a missing table);
// that is not kept, so a table created later is found.
class CachedStatement
{
public:
    CachedStatement(sqlite3 *db, const char *sql);
    ~CachedStatement();
    CachedStatement(const CachedStatement &) = delete;
    CachedStatement &operator=(const CachedStatement &) = delete;

    sqlite3_stmt *handle() const { return m_stmt; }
    // True when the statement is the connection's kept one.
    bool kept() const { return m_kept; }
    // Drops the kept statement from the connection (after a failure: a later use prepares it
    // again and sees the failure at preparation).
    void forget();

    // The connection's kept statement of one text; the connection keeps it at one address.
    struct Slot;

private:
    sqlite3 *m_db;
    Slot *m_slot = nullptr; // of the kept statement this one is
    sqlite3_stmt *m_stmt = nullptr;
    bool m_kept = false;
};

// The connection's schema generation; -1 when it cannot be read.
qint64 schemaGeneration(sqlite3 *db);

// How many transactions of `db` ended, committed or rolled back (a savepoint's rollback is no
// end), since the connection's commit and rollback hooks began counting them: from the first
// call of this or of holdSchemaVersions. -1 when nothing is kept for the connection.
qint64 transactionsEnded(sqlite3 *db);

// While held (calls nest), heldSchemaVersion answers a schema's version as `read` first read it
// since, until this connection ends a write transaction (committed or rolled back: its own DDL
// shows at once); inside a write transaction it always reads. Another connection's DDL shows
// once the hold ends.
void holdSchemaVersions(sqlite3 *db);
void releaseSchemaVersions(sqlite3 *db);
qint64 heldSchemaVersion(sqlite3 *db, const QString &schema, const std::function<qint64()> &read);

// The data kept for `db` under `key` (a static string of the caller), built by `make` when
// missing or when the schema generation changed since it was built (every key is dropped
// then). Without a readable generation nothing is kept: each call gets a new one.
std::shared_ptr<void> connectionData(sqlite3 *db, const char *key, const std::function<std::shared_ptr<void>()> &make);

template <class T>
std::shared_ptr<T> ConnectionData(sqlite3 *db, const char *key)
{
    return std::static_pointer_cast<T>(connectionData(db, key, [] { return std::shared_ptr<void>(std::make_shared<T>()); }));
}

// The data kept for `db` under `key`, built by `make` when missing or when a row or the schema
// may have changed since it was built (every key is dropped then). Without a readable state
// nothing is kept: each call gets a new one.
std::shared_ptr<void> rowData(sqlite3 *db, const char *key, const std::function<std::shared_ptr<void>()> &make);

template <class T>
std::shared_ptr<T> RowData(sqlite3 *db, const char *key)
{
    return std::static_pointer_cast<T>(rowData(db, key, [] { return std::shared_ptr<void>(std::make_shared<T>()); }));
}

// The data kept for `db` under `key`, read from the rows of `tables` (their names, static
// strings of the caller, compared without case) and nothing else: built by `make` when missing,
// or when one of those rows may have changed since it was built: the schema changed, another
// connection committed (PRAGMA data_version), or this connection changed a row of one of the
// tables (its pre-update hook names them). Nothing is kept while a write transaction that
// changed one of them is open (a rollback would bring their rows back), nor inside a write
// transaction that was open before the connection followed them. Rows this connection writes
// to other tables keep it. Without a readable state nothing is kept: each call gets a new one.
std::shared_ptr<void> tableRowData(sqlite3 *db, const char *key, std::initializer_list<const char *> tables,
                                   const std::function<std::shared_ptr<void>()> &make);

template <class T>
std::shared_ptr<T> TableRowData(sqlite3 *db, const char *key, std::initializer_list<const char *> tables)
{
    return std::static_pointer_cast<T>(
        tableRowData(db, key, tables, [] { return std::shared_ptr<void>(std::make_shared<T>()); }));
}

// The connection's pre-update hook, shared: `changed` is called with `owner` for every row the
// connection is about to insert, update or delete (op, database, table, rowids as the hook
// gives them), from the call on, until unfollowRowChanges with the same owner.
using RowChange = void (*)(void *owner, int op, const char *database, const char *table, qint64 before, qint64 after);
void followRowChanges(sqlite3 *db, void *owner, RowChange changed);
void unfollowRowChanges(sqlite3 *db, void *owner);

// What a function keeps for the rest of one run of the statement calling it, hung on its
// argument `argument`: SQLite keeps it from call to call only when that argument is a constant
// of the statement (a literal, a bound parameter), and drops it when the run ends (reset,
// finalize). Made by `make` when missing; `earlier` tells whether an earlier call of the run
// made it (never on the first call, nor for an argument that is not constant). Null without a
// call or when SQLite cannot keep it.
void *runData(sqlite3_context *call, int argument, void *(*make)(), void (*destroy)(void *), bool &earlier);

template <class T>
T *RunData(sqlite3_context *call, int argument, bool &earlier)
{
    return static_cast<T *>(runData(
        call, argument, [] { return static_cast<void *>(new T); }, [](void *p) { delete static_cast<T *>(p); }, earlier));
}

// Finalizes every statement kept for `db` and forgets its data; the engine calls it before it
// closes the handle.
void releaseConnectionStatements(sqlite3 *db);

} // namespace server::sqlite
