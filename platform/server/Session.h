#pragma once
// One connection to the embedded server: the client side of what a SQL Server session is.
// A session has a current database, session variables, a transaction nesting count and a
// session number (@@spid); it runs T-SQL batches and returns SQL Server-shaped results.
#include "platform/server/ServerTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace server {

class Server;
class SessionImpl;

class Session
{
public:
    // Opens a session on `server` with `database` as the current database. Throws
    // ServerError 4060 ("Cannot open database \"X\" requested by the login. The login
    // failed.") when the database does not exist.
    Session(std::shared_ptr<Server> server, const QString &database);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Runs one T-SQL batch (statements separated by ";" or new lines). `params` binds the
    // ":Name" parameters of the text by name (without the colon). Each statement is atomic;
    // the first failing statement ends the batch with a ServerError.
    ExecResult execute(const QString &tsql, const QHash<QString, Variant> &params = {});

    // Shorthand: the first result set of the batch (empty when it returned none).
    ResultSet query(const QString &tsql, const QHash<QString, Variant> &params = {});

    // The time a batch may run, in seconds (0: no limit, the default). A batch that runs past
    // it is interrupted and fails with "Tiempo de espera de la consulta agotado." (its
    // statement undone; inside an explicit transaction SQLite undoes the whole transaction).
    void setCommandTimeout(int seconds);
    int commandTimeout() const;

    // A read-only session: nothing it runs from now on may change a database; a statement that
    // writes fails with the engine's error and changes nothing.
    void setReadOnly(bool on);

    QString currentDatabase() const;
    // Changes whenever the schema of the current database changes, in this process or another
    // (a table, a column or an index created, altered or dropped).
    qint64 schemaGeneration();
    // While held (calls nest), the generations of the schemas are read once (see
    // EngineConnection::holdSchemaGenerations): a check, the statement it guards and what it
    // keeps see the schema of one moment.
    void holdSchemaGenerations();
    void releaseSchemaGenerations();
    int spid() const;
    // @@TRANCOUNT; a bound session (bindUnitOfWork) counts the transactions it began inside the
    // host's and has not ended.
    int transactionCount() const;
    qint64 lastIdentity() const;    // @@IDENTITY / SCOPE_IDENTITY(); 0 when none
    qint64 lastRowCount() const;    // @@ROWCOUNT
    // Date literals of this session's text: "mm/dd/yyyy" (default) or "dd/mm/yyyy".
    void setDateFormat(const QString &format);
    QString dateFormat() const;

    Server &server() const;

    // Whether the session is as it was opened: no transaction nor read scope open, the
    // database it opened on current, and the default date format and lock time-out. Such a
    // session runs a batch as a new session on that database would (only @@SPID, @@IDENTITY
    // and @@ROWCOUNT tell them apart), so a client may keep it for its next, unrelated batch.
    bool asOpened() const;

    // The batches run on this session since it opened (execute and query calls).
    quint64 batchesRun() const;

    // Outside a transaction, the SELECT batches that follow read one snapshot of the
    // databases (one read transaction) until endReadScope; any other batch ends the scope
    // first. beginReadScope is false when it opened nothing (a scope or a transaction was
    // already open), and then the caller does not end it.
    bool beginReadScope();
    void endReadScope();

    // A unit of work that spans databases of one server, as SQL Server's bound sessions share
    // a transaction: while `host` has a transaction open, every other session of the same
    // server whose current database is one of `databases` and that has no transaction of its
    // own runs its batches on the host's connection, inside that transaction, its own database
    // current for each batch; the host's commit or rollback then takes their writes too. Only
    // an engine whose connection can change its current database inside a transaction
    // (EngineConnection::visitsDatabases: a PostgreSQL site, whose databases are schemas of one
    // database) binds; elsewhere each session keeps its own connection. One binding per process;
    // a null host (or the host's end) ends it.
    static void bindUnitOfWork(Session *host, const QStringList &databases);
    // The databases bound to `host` now (none unless it is the bound host).
    static QStringList boundDatabases(const Session *host);
    // Whether this session's batches run now on a bound host's connection.
    bool runsBound() const;

private:
    ExecResult executeBound(SessionImpl &host, const QString &tsql, const QHash<QString, Variant> &params);

    std::unique_ptr<SessionImpl> d;
};

// A read scope for the lifetime of the object.
class ReadScope
{
public:
    explicit ReadScope(Session &session) : m_session(session), m_opened(session.beginReadScope()) {}
    ~ReadScope()
    {
        if (m_opened) m_session.endReadScope();
    }
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;

private:
    Session &m_session;
    bool m_opened;
};

} // namespace server
