#include "platform/server/Session.h"

#include "platform/server/Catalog.h"
#include "platform/server/Connection.h"
#include "platform/server/Executor.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"

#include <sqlite3.h>

namespace server {

class SessionImpl : public SessionState
{
};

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
    Executor executor(*d);
    return executor.run(tsql, params);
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
