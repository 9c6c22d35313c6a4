#pragma once
// A server in a temporary folder with the database PRUEBA and a session on it; `run` gives a
// batch's last result set as rows "a,b|c,d", or "ERR n" for SQL Server error n.
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "SqlTestPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class SessionFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_server = openServer();
        if (!m_server)
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        {
            server::Session master(m_server, QStringLiteral("master"));
            master.execute(QStringLiteral("CREATE DATABASE PRUEBA"));
        }
        session = openSession();
    }

    // The server the fixture's database is made on: the embedded engine in a temporary folder.
    virtual std::shared_ptr<server::Server> openServer()
    {
        EXPECT_TRUE(m_dir.isValid());
        return server::Server::open(m_dir.path());
    }

    std::unique_ptr<server::Session> openSession()
    {
        return std::make_unique<server::Session>(m_server, QStringLiteral("PRUEBA"));
    }

    QString run(const char *tsql) { return run(*session, QString::fromUtf8(tsql)); }
    QString run(const QString &tsql) { return run(*session, tsql); }

    QString run(const QString &tsql, const QHash<QString, Variant> &params)
    {
        return run(*session, tsql, params);
    }

    static QString run(server::Session &s, const QString &tsql, const QHash<QString, Variant> &params = {})
    {
        try {
            server::ExecResult r = s.execute(tsql, params);
            return r.resultSets.isEmpty() ? QString() : rowsText(r.resultSets.last());
        } catch (const server::ServerError &e) {
            return QStringLiteral("ERR %1").arg(e.number());
        }
    }

    QTemporaryDir m_dir;
    std::shared_ptr<server::Server> m_server;
    std::unique_ptr<server::Session> session;
};

#include "TestSites.h"

// The same once per engine (KRM_ON_EVERY_ENGINE): a site of its own for every test.
class EngineSessionFixture : public SessionFixture, public ::testing::WithParamInterface<Engine>
{
public:
    void TearDown() override
    {
        session.reset();
        m_server.reset();
    }

    std::shared_ptr<server::Server> openServer() override
    {
        m_site = std::make_unique<TestSite>(GetParam());
        return m_site->available() ? m_site->open() : nullptr;
    }

    std::unique_ptr<TestSite> m_site;
};
