#pragma once
// A site database of its own for each test on the PostgreSQL cluster the environment names
// (PGHOST, PGPORT, PGUSER; scripts/pg_cluster sets them). Without a cluster the tests that
// need one skip themselves.
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"

#include <QCoreApplication>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

inline bool postgresAvailable()
{
    return !qEnvironmentVariableIsEmpty("PGHOST");
}

// The cluster's settings for `database`.
inline server::postgres::PgSettings clusterSettings(const QString &database)
{
    server::postgres::PgSettings s;
    const QString host = qEnvironmentVariable("PGHOST");
    const QString port = qEnvironmentVariable("PGPORT");
    s.serverName = host + (port.isEmpty() ? QString() : u':' + port) + u'/' + database;
    s.user = qEnvironmentVariable("PGUSER");
    return s;
}

class PgFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!postgresAvailable())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        static int serial = 0;
        m_database = QStringLiteral("krm_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        admin().exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'").arg(m_database));
        m_connection = std::make_unique<server::postgres::PgConnection>(clusterSettings(m_database));
    }

    void TearDown() override
    {
        m_connection.reset();
        if (!m_database.isEmpty())
            admin().exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_database));
    }

    // A connection to the cluster's own database, for making and dropping site databases.
    static server::postgres::PgConnection &admin()
    {
        static server::postgres::PgConnection connection(
            clusterSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
        return connection;
    }

    server::postgres::PgConnection &connection() { return *m_connection; }
    QString database() const { return m_database; }

private:
    QString m_database;
    std::unique_ptr<server::postgres::PgConnection> m_connection;
};
