#pragma once
// The PostgreSQL site of a benchmark program: a site database of its own on the cluster the
// environment names (PGHOST, PGPORT, PGUSER: run under scripts/pg_cluster; without a cluster
// the PostgreSQL half of a program is not measured), made when the site is built and dropped
// when it goes, holding the T-SQL database BENCH. The site gives the layer's server on it, an
// engine connection for statements in PostgreSQL's own SQL (filling tables fast), and a raw
// libpq connection whose search path is BENCH, for the baseline's prepared statements.
#include "platform/server/Builtins.h"
#include "platform/server/Server.h"
#include "platform/server/engine/EngineConnection.h"
#include "platform/server/engine/EngineDriver.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace pgsite {

inline bool available()
{
    return !qEnvironmentVariableIsEmpty("PGHOST");
}

// The login to `database` on the environment's cluster.
inline server::postgres::PgSettings settings(const QString &database)
{
    server::postgres::PgSettings s;
    const QString port = qEnvironmentVariable("PGPORT");
    s.serverName = qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + database;
    s.user = qEnvironmentVariable("PGUSER");
    return s;
}

[[noreturn]] inline void fail(const char *program, const QString &what)
{
    std::fprintf(stderr, "%s (PostgreSQL): %s\n", program, what.toUtf8().constData());
    std::exit(1);
}

class Site
{
public:
    // `program` names the site database ("krm_<program>_<pid>") and the failure messages.
    explicit Site(const char *program) : m_program(program)
    {
        name = QStringLiteral("krm_%1_%2").arg(QString::fromLatin1(program)).arg(QCoreApplication::applicationPid());
        try {
            m_admin = std::make_unique<server::postgres::PgConnection>(
                settings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
            m_admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name));
            m_admin->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(name));
            server = server::Server::open(settings(name));
            server->createDatabase(QStringLiteral("BENCH"));
            m_context.spid = [] { return 0; };
            layer = server->driver().connect(server, QStringLiteral("BENCH"), &m_context);
        } catch (const server::ServerError &e) {
            fail(m_program, e.message());
        }
        const QList<QPair<QByteArray, QByteArray>> keywords = settings(name).keywords();
        std::vector<const char *> names;
        std::vector<const char *> values;
        for (const auto &[k, v] : keywords) {
            names.push_back(k.constData());
            values.push_back(v.constData());
        }
        names.push_back(nullptr);
        values.push_back(nullptr);
        raw = PQconnectdbParams(names.data(), values.data(), 0);
        if (PQstatus(raw) != CONNECTION_OK)
            fail(m_program, QString::fromUtf8(PQerrorMessage(raw)));
        PQclear(PQexec(raw, "SET search_path TO \"BENCH\""));
    }

    ~Site()
    {
        PQfinish(raw);
        layer.reset();
        server.reset();
        try {
            m_admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
        } catch (const server::ServerError &) {
        }
    }

    Site(const Site &) = delete;
    Site &operator=(const Site &) = delete;

    // Statements in PostgreSQL's SQL on BENCH, through the layer's engine connection.
    void exec(const QString &sql)
    {
        try {
            layer->exec(sql);
        } catch (const server::ServerError &e) {
            fail(m_program, e.message());
        }
    }

    // A prepared statement of the raw connection.
    void prepare(const char *statement, const char *sql)
    {
        PGresult *r = PQprepare(raw, statement, sql, 0, nullptr);
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(m_program, QString::fromUtf8(PQresultErrorMessage(r)));
        PQclear(r);
    }

    QString name;
    std::shared_ptr<server::Server> server;
    std::unique_ptr<server::EngineConnection> layer;
    PGconn *raw = nullptr;

private:
    const char *m_program;
    std::unique_ptr<server::postgres::PgConnection> m_admin;
    server::BuiltinContext m_context;
};

} // namespace pgsite
