#include "platform/server/Session.h"

#include "platform/server/Catalog.h"
#include "platform/server/Connection.h"
#include "platform/server/Executor.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"

#include <sqlite3.h>

#include <chrono>

namespace server {

class SessionImpl : public SessionState
{
public:
    int commandTimeout = 0;
    bool deadlineSet = false;  // a batch with a time limit is running (nested batches keep it)
};

namespace {

// SQLite's progress callback while a batch has a time limit: a non-zero answer interrupts it.
int pastDeadline(void *deadline)
{
    return std::chrono::steady_clock::now() >= *static_cast<std::chrono::steady_clock::time_point *>(deadline) ? 1 : 0;
}

// The time limit of one batch, on the connection while the batch runs.
class BatchDeadline
{
public:
    BatchDeadline(SessionImpl &session, sqlite3 *db)
        : m_session(session)
        , m_db(session.commandTimeout > 0 && !session.deadlineSet ? db : nullptr)
        , m_deadline(std::chrono::steady_clock::now() + std::chrono::seconds(session.commandTimeout))
    {
        if (!m_db)
            return;
        m_session.deadlineSet = true;
        sqlite3_progress_handler(m_db, 1000, pastDeadline, &m_deadline);
    }
    ~BatchDeadline()
    {
        if (!m_db)
            return;
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
        m_session.deadlineSet = false;
    }
    BatchDeadline(const BatchDeadline &) = delete;
    BatchDeadline &operator=(const BatchDeadline &) = delete;

private:
    SessionImpl &m_session;
    sqlite3 *m_db;
    std::chrono::steady_clock::time_point m_deadline;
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
        d->connection = std::make_unique<Connection>(server, database, &d->context);
    } catch (...) {
        server->releaseSpid(d->spid);
        throw;
    }
}

Session::~Session()
{
    // An open transaction dies with its session, as in SQL Server.
    if (d->connection && !sqlite3_get_autocommit(d->connection->handle())) {
        try {
            d->connection->exec(QStringLiteral("ROLLBACK"));
        } catch (const ServerError &) {
        }
    }
    d->cache.clear();
    d->connection.reset();
    d->server->releaseSpid(d->spid);
}

ExecResult Session::execute(const QString &tsql, const QHash<QString, Variant> &params)
{
    BatchDeadline deadline(*d, d->connection->handle());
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
