#pragma once
// One session's connection to a PostgreSQL site (see EngineConnection): its own libpq
// connection, the current database as the schema first on search_path, other databases
// reached by their schema names, each database it has open held by a shared session advisory
// lock (so that DROP DATABASE sees it in use), prepared statements cached by their text.
//
// Atomicity as the embedded engine gives it: inside a transaction every statement runs inside
// a savepoint, so that a failing statement is undone and the transaction lives on. The
// savepoints the layer asks for and their releases are queued and go to the server with the
// next statement, in one round trip (pipeline mode); a statement no savepoint of the layer
// guards gets one of its own (SAVEPOINT, statement, RELEASE in one round trip). A savepoint
// asked for outside a transaction opens one only when a second statement needs it: a single
// statement is atomic on its own and runs in one round trip.
#include "platform/server/Builtins.h"
#include "platform/server/engine/EngineConnection.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace server {

namespace postgres {
class PgConnection;
class PgStatement;
}
class PostgresDriver;

class PostgresConnection final : public EngineConnection
{
public:
    // Opens `database` of `driver`'s site. Throws ServerError 4060 when the database does
    // not exist, and the connection's failures naming their cause.
    PostgresConnection(std::shared_ptr<Server> server, PostgresDriver &driver, const QString &database,
                       const BuiltinContext *context);
    ~PostgresConnection() override;

    postgres::PgConnection &handle() const;
    PostgresDriver &driver() const;

    Server &server() const override;
    const SqlDialect &dialect() const override;
    QString currentDatabase() const override;
    // SET search_path to the database's schema, then krm.
    void useDatabase(const QString &database) override;
    // SET search_path to the database's schema inside a transaction too.
    bool visitsDatabases() const override;
    void visitDatabase(const QString &database) override;
    // The schema of `database`: its name as the site spells it.
    QString schemaOf(const QString &database) override;
    QString reachableSchema(const QString &database) const override;
    // The declared catalogue of the database (PostgresCatalog), made reachable first.
    Catalog &catalog(const QString &database = QString()) override;
    // Changes whenever a relation of the schema is created, altered or dropped, or DDL of the
    // layer changes its database, by any process.
    qint64 schemaGeneration(const QString &schema) override;
    void holdSchemaGenerations() override;
    void releaseSchemaGenerations() override;

    // Notes a change of the schemas this connection reaches: its own DDL, and (read from what
    // the server already sent, no round trip) the DDL of other connections announced on the
    // channel krm_ddl. Every statement's run count moves with the changes noted
    // (PostgresStatement::runCount), so that the translation cache checks the schema before
    // trusting a translation again.
    void noteSchemaChange();
    // The changes noted so far, announcements that arrived included.
    int schemaChanges();
    // The same without reading what arrived.
    int schemaChangesNoted() const;

    // The rows of `sql` (parameters $1… as text), each column as text, after the commands
    // that wait for the next statement: what the session's transaction sees now.
    QList<QStringList> query(const QString &sql, const QStringList &parameters = {});
    // The rows of each of `statements` (no parameters), all sent in one round trip.
    QList<QList<QStringList>> queryEach(const QStringList &statements);

    EngineStatement &prepare(const QString &sql) override;
    void exec(const QString &sql) override;

    bool inTransaction() const override;
    void beginTransaction() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString &name) override;
    void rollbackToSavepoint(const QString &name) override;
    void releaseSavepoint(const QString &name) override;

    // A read scope is a REPEATABLE READ READ ONLY transaction: one snapshot for its reads.
    void beginReadScope() override;
    void endReadScope() override;
    bool inReadScope() const override;

    qint64 lastIdentity() const override;
    void setLastIdentity(qint64 value) override;

    // SET default_transaction_read_only: every transaction that follows, the implicit ones of
    // single statements included, is READ ONLY.
    void setReadOnly(bool on) override;
    // SET lock_timeout (0 ms: 1 ms, the shortest wait the server knows).
    void setLockTimeout(int ms) override;
    // Asked before each statement runs and while it runs (the server cancels it).
    void setInterruptCheck(std::function<bool()> pastDeadline) override;

    // Runs a prepared statement of this connection as bound (PostgresStatement::next).
    void run(postgres::PgStatement &statement);

private:
    void runOnce(postgres::PgStatement &statement);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace server
