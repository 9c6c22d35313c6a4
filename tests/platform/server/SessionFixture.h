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
        ASSERT_TRUE(m_dir.isValid());
        m_server = server::Server::open(m_dir.path());
        {
            server::Session master(m_server, QStringLiteral("master"));
            master.execute(QStringLiteral("CREATE DATABASE PRUEBA"));
        }
        session = openSession();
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
