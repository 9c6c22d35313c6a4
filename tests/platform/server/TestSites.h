#pragma once
// The servers the engine-independent suites run on, once per engine: the embedded engine on a
// temporary data folder, and a site database of its own on the PostgreSQL cluster the
// environment names (PGHOST, PGPORT, PGUSER; scripts/pg_cluster sets them). Without a cluster
// the PostgreSQL runs skip themselves. A child process of a cross-process test opens the same
// server from the environment the parent gives it.
#include "platform/server/Server.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

enum class Engine { Sqlite, Postgres };

inline std::string engineName(const ::testing::TestParamInfo<Engine> &info)
{
    return info.param == Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

inline bool clusterAvailable()
{
    return !qEnvironmentVariableIsEmpty("PGHOST");
}

// The cluster's settings for its database `database`.
inline server::postgres::PgSettings siteSettings(const QString &database)
{
    server::postgres::PgSettings s;
    const QString host = qEnvironmentVariable("PGHOST");
    const QString port = qEnvironmentVariable("PGPORT");
    s.serverName = host + (port.isEmpty() ? QString() : u':' + port) + u'/' + database;
    s.user = qEnvironmentVariable("PGUSER");
    return s;
}

class TestSite
{
public:
    // On PostgreSQL the site is empty, or a copy of the database `copyOf` of the cluster when
    // one is named and it can be copied (madeFrom() says which). `Copy::Files` copies the
    // database's files as they are instead of block by block through the write-ahead log:
    // at the price of a checkpoint, about a quarter of the server's work for an empty site or
    // a company's copied many times, and so the default.
    enum class Copy { Logged, Files };
    explicit TestSite(Engine engine, const QString &copyOf = QString(), Copy copy = Copy::Files) : m_engine(engine)
    {
        if (engine == Engine::Postgres && clusterAvailable()) {
            static int serial = 0;
            m_database = QStringLiteral("krm_site_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
            if (!copyOf.isEmpty()) {
                try {
                    admin().exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"%3")
                                     .arg(m_database, copyOf,
                                          copy == Copy::Files ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
                    m_madeFrom = copyOf;
                    return;
                } catch (const std::exception &) {
                    // An empty site instead.
                }
            }
            admin().exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8'%2")
                             .arg(m_database, copy == Copy::Files ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
        }
    }

    ~TestSite()
    {
        if (!m_database.isEmpty())
            admin().exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_database));
    }

    bool available() const
    {
        return m_engine == Engine::Sqlite ? m_folder.isValid() : !m_database.isEmpty();
    }

    Engine engine() const { return m_engine; }
    // The site database on the cluster (PostgreSQL only).
    QString database() const { return m_database; }
    // The database the site was copied from; empty for an empty site.
    QString madeFrom() const { return m_madeFrom; }
    // The data folder (the embedded engine only).
    QString folder() const { return m_folder.path(); }

    std::shared_ptr<server::Server> open() const
    {
        if (m_engine == Engine::Sqlite)
            return server::Server::open(m_folder.path());
        return server::Server::open(siteSettings(m_database));
    }

    // What a child process needs to open the same server (openInChild).
    QList<QPair<QByteArray, QByteArray>> childEnvironment() const
    {
        if (m_engine == Engine::Sqlite)
            return {{"KRM_CHILD_FOLDER", m_folder.path().toLocal8Bit()}};
        return {{"KRM_CHILD_SITE", m_database.toUtf8()}};
    }

    static std::shared_ptr<server::Server> openInChild()
    {
        const QString site = qEnvironmentVariable("KRM_CHILD_SITE");
        if (!site.isEmpty())
            return server::Server::open(siteSettings(site));
        return server::Server::open(qEnvironmentVariable("KRM_CHILD_FOLDER"));
    }

private:
    // A connection to the cluster's own database, for making and dropping site databases.
    static server::postgres::PgConnection &admin()
    {
        static server::postgres::PgConnection connection(
            siteSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
        return connection;
    }

    Engine m_engine;
    QTemporaryDir m_folder;
    QString m_database;
    QString m_madeFrom;
};

// Every engine-independent suite runs on both.
#define KRM_ON_EVERY_ENGINE(suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName)
