#pragma once
// One session's connection to the engine under the server layer, shaped like Qt's
// QSqlDriver seen from one connection: the current database and the others it reaches,
// their catalogues, prepared statements from a cache, transactions and savepoints, the last
// IDENTITY value, lock waits and interruption. The executor, the translation cache and the
// session use only this; each engine (platform/server/sqlite, …) implements it.
// Failures throw EngineError (a ServerError carrying the engine's code).
#include <QString>
#include <functional>

namespace server {

class Catalog;
class EngineStatement;
class Server;
class SqlDialect;

class EngineConnection
{
public:
    virtual ~EngineConnection() = default;

    virtual Server &server() const = 0;
    // How this engine writes the SQL the layer produces.
    virtual const SqlDialect &dialect() const = 0;

    virtual QString currentDatabase() const = 0;
    // USE: the current database becomes `database` (911 when it does not exist; refused
    // inside a transaction).
    virtual void useDatabase(const QString &database) = 0;
    // Whether visitDatabase can change the current database inside a transaction.
    virtual bool visitsDatabases() const = 0;
    // The current database becomes `database` for the statements that follow, inside a
    // transaction too, without USE's other effects: the database stays held as one reached
    // (911 when it does not exist). Refused by an engine that cannot (visitsDatabases false).
    virtual void visitDatabase(const QString &database) = 0;
    // The engine's name for `database` in the SQL of this connection (empty name: the
    // current one), made reachable when it is not yet. 911 when there is no such database.
    virtual QString schemaOf(const QString &database) = 0;
    // The same when it is already reachable, empty otherwise; never changes the connection
    // (usable while a statement runs).
    virtual QString reachableSchema(const QString &database) const = 0;
    // The catalogue of `database` (empty: the current one).
    virtual Catalog &catalog(const QString &database = QString()) = 0;
    // A number that changes whenever the schema reachable as `schema` changes, in this
    // process or another.
    virtual qint64 schemaGeneration(const QString &schema) = 0;
    // While held (calls nest), schemaGeneration answers a schema's number as it was first read
    // since, until this connection changes a schema itself: one translation sees the schema of
    // one moment without asking again for each table it looks up.
    virtual void holdSchemaGenerations() {}
    virtual void releaseSchemaGenerations() {}

    // A prepared statement for the engine's SQL text, from the connection's cache, reset and
    // without bindings. The connection keeps it; the caller resets it when done.
    virtual EngineStatement &prepare(const QString &sql) = 0;
    // Runs the engine's SQL without results (several statements allowed).
    virtual void exec(const QString &sql) = 0;

    // Transactions: true while one is open (explicit or a read scope).
    virtual bool inTransaction() const = 0;
    // A writing transaction, the write lock of the current database taken at once; another
    // database is locked when the transaction first writes it.
    virtual void beginTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual void savepoint(const QString &name) = 0;
    virtual void rollbackToSavepoint(const QString &name) = 0;
    virtual void releaseSavepoint(const QString &name) = 0;

    // Outside a transaction, the reads that follow share one snapshot until endReadScope;
    // anything that needs the connection outside a transaction ends the scope first. Inside a
    // transaction both do nothing.
    virtual void beginReadScope() = 0;
    virtual void endReadScope() = 0;
    virtual bool inReadScope() const = 0;

    // @@IDENTITY: the last IDENTITY value inserted on this connection, 0 before any.
    virtual qint64 lastIdentity() const = 0;
    virtual void setLastIdentity(qint64 value) = 0;

    // Read-only: from now on nothing run on this connection may change a database (SQLite's
    // query_only; on PostgreSQL every transaction of the session is READ ONLY). A write then
    // fails with the engine's error and changes nothing.
    virtual void setReadOnly(bool on) = 0;

    // SET LOCK_TIMEOUT: how long a statement waits for a lock (ms; < 0 for ever).
    virtual void setLockTimeout(int ms) = 0;
    // While set, the engine asks `pastDeadline` now and then and stops the running statement
    // (EngineError of kind Interrupted) once it answers true. Null: no check.
    virtual void setInterruptCheck(std::function<bool()> pastDeadline) = 0;
};

} // namespace server
