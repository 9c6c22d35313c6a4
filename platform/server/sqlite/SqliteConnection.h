#pragma once
// The SQLite side of one session: the connection to the current database's file with the
// built-ins registered, the other databases attached on demand, their catalogues, and a
// cache of prepared statements.
#include "platform/server/Builtins.h"
#include "platform/server/engine/EngineConnection.h"
#include "platform/server/sqlite/SqliteErrors.h"

#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class Catalog;
class Server;

class SqliteConnection final : public EngineConnection
{
public:
    // Opens `database` of `server` (WAL, foreign keys off, busy timeout). Throws ServerError
    // 4060 when the database does not exist.
    SqliteConnection(std::shared_ptr<Server> server, const QString &database,
                     const BuiltinContext *context);
    ~SqliteConnection() override;

    sqlite3 *handle() const;
    Server &server() const override;
    const SqlDialect &dialect() const override;
    QString currentDatabase() const override;
    void useDatabase(const QString &database) override;
    // A connection's main database is fixed while a transaction is open: no visits.
    bool visitsDatabases() const override;
    void visitDatabase(const QString &database) override;

    // SQLite schema name under which `database` is reachable on this connection: "main" for
    // the current one, an alias attached on first use otherwise. Empty name = current.
    // Throws 911 "Database 'X' does not exist. Make sure that the name is entered correctly."
    QString schemaOf(const QString &database) override;
    // The SQLite schema of `database` when it is already reachable on this connection ("main"
    // or its alias), empty otherwise. Never attaches: usable while a statement runs.
    QString reachableSchema(const QString &database) const override;
    // Catalogue of `database` (empty = current), attaching it when needed.
    Catalog &catalog(const QString &database = QString()) override;
    // PRAGMA schema_version of the schema.
    qint64 schemaGeneration(const QString &schema) override;
    void holdSchemaGenerations() override;
    void releaseSchemaGenerations() override;

    // A prepared statement for SQLite text, from the connection's cache; reset and with
    // bindings cleared. Throws EngineError translated from SQLite's message on failure.
    EngineStatement &prepare(const QString &sqliteSql) override;
    // The same statement as its SQLite handle.
    sqlite3_stmt *prepareHandle(const QString &sqliteSql);
    // Runs SQLite text without results (DDL, savepoints).
    void exec(const QString &sqliteSql) override;

    bool inTransaction() const override;
    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString &name) override;
    void rollbackToSavepoint(const QString &name) override;
    void releaseSavepoint(const QString &name) override;

    // A read scope is a plain (deferred) SQLite transaction.
    void beginReadScope() override;
    void endReadScope() override;
    bool inReadScope() const override;

    // The IDENTITY triggers of the catalogue report each value through the SQLite function
    // krm_identity_inserted(v), which calls setLastIdentity; the session may also reset it.
    qint64 lastIdentity() const override;
    void setLastIdentity(qint64 value) override;

    // PRAGMA query_only.
    void setReadOnly(bool on) override;
    // SQLite's busy timeout.
    void setLockTimeout(int ms) override;
    // Through SQLite's progress handler.
    void setInterruptCheck(std::function<bool()> pastDeadline) override;

private:
    void runPrepared(const QString &sqliteSql);
    qint64 readSchemaGeneration(const QString &schema); // PRAGMA <schema>.schema_version

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace server
