#include "platform/server/Session.h"

#include "platform/server/Catalog.h"
#include "platform/server/engine/EngineConnection.h"
#include "platform/server/Executor.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"

#include <chrono>

namespace server {

class SessionImpl : public SessionState
{
public:
    int commandTimeout = 0;
    bool deadlineSet = false;  // a batch with a time limit is running (nested batches keep it)
    quint64 batchesRun = 0;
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

} // namespace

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
    } catch (...) {
        server->releaseSpid(d->spid);
        throw;
    }
}

Session::~Session()
{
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
    BatchDeadline deadline(*d);
    Executor executor(*d);
    return executor.run(tsql, params);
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

int Session::spid() const
{
    return d->spid;
}

int Session::transactionCount() const
{
    return d->tranCount;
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

Server &Session::server() const
{
    return *d->server;
}

} // namespace server
