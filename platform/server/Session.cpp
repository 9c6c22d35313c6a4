#include "platform/server/Session.h"

#include "platform/server/Catalog.h"
#include "platform/server/engine/EngineConnection.h"
#include "platform/server/Executor.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"

#include <chrono>
#include <mutex>

namespace server {

class SessionImpl : public SessionState
{
public:
    int commandTimeout = 0;
    bool deadlineSet = false;  // a batch with a time limit is running (nested batches keep it)
    quint64 batchesRun = 0;
    // The transactions this session began in a bound host's transaction and has not ended:
    // they nest in it, as a BEGIN TRANSACTION inside a transaction does.
    int boundNesting = 0;
    QString openedDatabase;   // the current database the session opened on
    QString openedDateFormat; // the date format it opened with
};

namespace {

// The time limit of one batch, on the connection while the batch runs.
class BatchDeadline
{
public:
    explicit BatchDeadline(SessionImpl &session)
        : m_session(session)
        , m_set(session.commandTimeout > 0 && !session.deadlineSet)
    {
        if (!m_set)
            return;
        m_session.deadlineSet = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(session.commandTimeout);
        m_session.connection->setInterruptCheck([deadline] { return std::chrono::steady_clock::now() >= deadline; });
    }
    ~BatchDeadline()
    {
        if (!m_set)
            return;
        m_session.connection->setInterruptCheck(nullptr);
        m_session.deadlineSet = false;
    }
    BatchDeadline(const BatchDeadline &) = delete;
    BatchDeadline &operator=(const BatchDeadline &) = delete;

private:
    SessionImpl &m_session;
    bool m_set;
};

// The process's bound unit of work: its host and the databases (lower case) bound to it.
struct Binding
{
    std::mutex mutex;
    SessionImpl *host = nullptr;
    QStringList databases;
};

Binding &binding()
{
    static Binding b;
    return b;
}

} // namespace

void Session::bindUnitOfWork(Session *host, const QStringList &databases)
{
    Binding &b = binding();
    std::lock_guard lock(b.mutex);
    b.host = host && host->d->connection->visitsDatabases() ? host->d.get() : nullptr;
    b.databases.clear();
    if (b.host)
        for (const QString &database : databases)
            if (!database.isEmpty() && !b.databases.contains(database.toLower()))
                b.databases << database.toLower();
}

QStringList Session::boundDatabases(const Session *host)
{
    Binding &b = binding();
    std::lock_guard lock(b.mutex);
    return host && b.host == host->d.get() ? b.databases : QStringList();
}

// The host whose connection runs `session`'s batches now, null when it runs them itself.
static SessionImpl *boundHost(const SessionImpl &session)
{
    Binding &b = binding();
    std::lock_guard lock(b.mutex);
    SessionImpl *host = b.host;
    if (!host || host == &session)
        return nullptr;
    if (host->server != session.server || host->tranCount == 0 || !host->connection->inTransaction())
        return nullptr;
    if (session.tranCount > 0 || session.connection->inTransaction())
        return nullptr;
    return b.databases.contains(session.connection->currentDatabase().toLower()) ? host : nullptr;
}

bool Session::runsBound() const
{
    return boundHost(*d) != nullptr;
}

Session::Session(std::shared_ptr<Server> server, const QString &database)
    : d(std::make_unique<SessionImpl>())
{
    if (!server)
        throw errors::cannotOpenDatabase(database);
    d->server = server;
    d->session = this;
    SessionState *state = d.get();
    d->context.dateFormat = [state] { return state->dateFormat; };
    d->context.defaultCollation = [state] {
        return state->connection ? state->connection->catalog().collation() : Server::defaultCollation();
    };
    d->context.spid = [state] { return state->spid; };
    d->context.identity = [state] { return state->connection ? state->connection->lastIdentity() : 0; };
    d->context.rowCount = [state] { return state->rowCount; };
    d->spid = server->allocateSpid();
    try {
        d->connection = server->driver().connect(server, database, &d->context);
        d->openedDatabase = d->connection->currentDatabase();
        d->openedDateFormat = d->dateFormat;
    } catch (...) {
        server->releaseSpid(d->spid);
        throw;
    }
}

Session::~Session()
{
    {
        Binding &b = binding();
        std::lock_guard lock(b.mutex);
        if (b.host == d.get()) {
            b.host = nullptr;
            b.databases.clear();
        }
    }
    // An open transaction dies with its session, as in SQL Server.
    if (d->connection && d->connection->inTransaction()) {
        try {
            d->connection->rollback();
        } catch (const ServerError &) {
        }
    }
    d->cache.clear();
    d->connection.reset();
    d->server->releaseSpid(d->spid);
}

ExecResult Session::execute(const QString &tsql, const QHash<QString, Variant> &params)
{
    ++d->batchesRun;
    if (SessionImpl *host = boundHost(*d))
        return executeBound(*host, tsql, params);
    // The host's transaction ended with whatever nested in it.
    d->boundNesting = 0;
    BatchDeadline deadline(*d);
    Executor executor(*d);
    return executor.run(tsql, params);
}

ExecResult Session::executeBound(SessionImpl &host, const QString &tsql, const QHash<QString, Variant> &params)
{
    EngineConnection &conn = *host.connection;
    const QString hostDatabase = conn.currentDatabase();
    conn.visitDatabase(d->connection->currentDatabase());
    // The host's database is current again on every way out; when that cannot be, the
    // host's transaction cannot go on in the wrong database.
    struct Back
    {
        EngineConnection &conn;
        const QString &database;
        ~Back()
        {
            try {
                conn.visitDatabase(database);
            } catch (const ServerError &) {
                try {
                    conn.rollback();
                } catch (const ServerError &) {
                }
            }
        }
    } back{conn, hostDatabase};
    // BEGIN, COMMIT and ROLLBACK of the batch act on the host's transaction; what they leave
    // begun is this session's to end.
    struct Nesting
    {
        SessionImpl &own;
        SessionImpl &host;
        int before;
        ~Nesting()
        {
            const bool open = host.tranCount > 0 && host.connection->inTransaction();
            own.boundNesting = open ? qMax(0, own.boundNesting + host.tranCount - before) : 0;
        }
    } nesting{*d, host, host.tranCount};
    BatchDeadline deadline(host);
    Executor executor(host);
    ExecResult result = executor.run(tsql, params);
    // What the batch left for this session to read.
    d->rowCount = host.rowCount;
    d->connection->setLastIdentity(conn.lastIdentity());
    return result;
}

void Session::setReadOnly(bool on)
{
    d->connection->setReadOnly(on);
}

void Session::setCommandTimeout(int seconds)
{
    d->commandTimeout = seconds > 0 ? seconds : 0;
}

int Session::commandTimeout() const
{
    return d->commandTimeout;
}

bool Session::beginReadScope()
{
    if (d->connection->inReadScope())
        return false;
    d->connection->beginReadScope();
    return d->connection->inReadScope();
}

void Session::endReadScope()
{
    d->connection->endReadScope();
}

quint64 Session::batchesRun() const
{
    return d->batchesRun;
}

ResultSet Session::query(const QString &tsql, const QHash<QString, Variant> &params)
{
    ExecResult r = execute(tsql, params);
    if (r.resultSets.isEmpty())
        return ResultSet();
    return r.resultSets.first();
}

QString Session::currentDatabase() const
{
    return d->connection->currentDatabase();
}

qint64 Session::schemaGeneration()
{
    return d->connection->catalog().generation();
}

void Session::holdSchemaGenerations()
{
    d->connection->holdSchemaGenerations();
}

void Session::releaseSchemaGenerations()
{
    d->connection->releaseSchemaGenerations();
}

int Session::spid() const
{
    return d->spid;
}

int Session::transactionCount() const
{
    return d->tranCount + (d->boundNesting > 0 && boundHost(*d) ? d->boundNesting : 0);
}

qint64 Session::lastIdentity() const
{
    return d->connection->lastIdentity();
}

qint64 Session::lastRowCount() const
{
    return d->rowCount;
}

void Session::setDateFormat(const QString &format)
{
    d->dateFormat = format;
}

QString Session::dateFormat() const
{
    return d->dateFormat;
}

bool Session::asOpened() const
{
    return d->tranCount == 0 && d->boundNesting == 0 && !d->connection->inTransaction()
        && !d->connection->inReadScope() && !d->lockTimeoutSet && d->dateFormat == d->openedDateFormat
        && d->connection->currentDatabase() == d->openedDatabase;
}

Server &Session::server() const
{
    return *d->server;
}

} // namespace server
