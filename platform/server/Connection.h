#pragma once
// The SQLite side of one session: the connection to the current database's file with the
// built-ins registered, the other databases attached on demand, their catalogues, and a
// cache of prepared statements.
#include "platform/server/Builtins.h"
#include "platform/server/SqliteErrors.h"

#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class Catalog;
class Server;

class Connection
{
public:
    // Opens `database` of `server` (WAL, foreign keys off, busy timeout). Throws ServerError
    // 4060 when the database does not exist.
    Connection(std::shared_ptr<Server> server, const QString &database,
               const BuiltinContext *context);
    ~Connection();

    sqlite3 *handle() const;
    Server &server() const;
    QString currentDatabase() const;
    // USE: the session's current database becomes `database` (911 when it does not exist).
    void useDatabase(const QString &database);

    // SQLite schema name under which `database` is reachable on this connection: "main" for
    // the current one, an alias attached on first use otherwise. Empty name = current.
    // Throws 911 "Database 'X' does not exist. Make sure that the name is entered correctly."
    QString schemaOf(const QString &database);
    // Catalogue of `database` (empty = current), attaching it when needed.
    Catalog &catalog(const QString &database = QString());

    // A prepared statement for SQLite text, from the connection's cache; reset and with
    // bindings cleared. Throws ServerError translated from SQLite's message on failure.
    sqlite3_stmt *prepare(const QString &sqliteSql);
    // Runs SQLite text without results (DDL, savepoints).
    void exec(const QString &sqliteSql);

    // Outside a transaction, the reads that follow share one read transaction (one snapshot
    // of the databases, taken by the first of them) until endReadScope. Anything that needs
    // the connection outside a transaction (a statement that is not a plain SELECT, attaching
    // a database, USE) ends the scope first. Inside a transaction both do nothing.
    void beginReadScope();
    void endReadScope();
    bool inReadScope() const;

    // The SQLite schema of `database` when it is already reachable on this connection ("main"
    // or its alias), empty otherwise. Never attaches: usable while a statement runs.
    QString reachableSchema(const QString &database) const;

    // @@IDENTITY: the last IDENTITY value inserted on this connection, 0 before any. The
    // IDENTITY triggers of the catalogue report each value through the SQLite function
    // krm_identity_inserted(v), which calls setLastIdentity; the session may also reset it.
    qint64 lastIdentity() const;
    void setLastIdentity(qint64 value);

private:
    void runPrepared(const QString &sqliteSql);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace server
