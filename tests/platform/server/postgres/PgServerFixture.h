#pragma once
// A server on a site database of its own with the database EMP7, a connection of the layer to
// it, and a plain connection to the site for looking at what the layer left there.
#include "../TestSites.h"

#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/postgres/PgStatement.h"
#include "platform/server/postgres/PostgresConnection.h"

#include <functional>

class PgServerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site = std::make_unique<TestSite>(Engine::Postgres);
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
        srv->createDatabase(QStringLiteral("EMP7"));
        look = std::make_unique<server::postgres::PgConnection>(siteSettings(site->database()));
    }

    void TearDown() override
    {
        look.reset();
        connections.clear();
        srv.reset();
    }

    // A new connection of the layer to `database`, kept until the test ends.
    server::PostgresConnection &connect(const QString &database = QStringLiteral("EMP7"),
                                        const server::BuiltinContext *context = nullptr)
    {
        auto c = srv->driver().connect(srv, database, context);
        connections.emplace_back(static_cast<server::PostgresConnection *>(c.release()));
        return *connections.back();
    }

    // The first column of the first row of `sql` on the site, as text ("NULL" for NULL).
    QString lookUp(const QString &sql)
    {
        server::postgres::PgStatement &st = look->prepare(sql);
        QString out;
        if (st.next()) {
            const Variant v = st.value(0, server::ColumnReading{server::SqlType::VarChar});
            out = v.isNull() ? QStringLiteral("NULL") : v.toString();
        }
        st.reset();
        return out;
    }

    // The first column of the first row of `sql` run on the layer's connection `c`, as text
    // ("NULL" for NULL, "ERR n" for SQL Server error n).
    static QString valueOn(server::EngineConnection &c, const QString &sql)
    {
        try {
            server::EngineStatement &st = c.prepare(sql);
            QString out = QStringLiteral("no row");
            if (st.next()) {
                const Variant v = st.value(0, server::ColumnReading{server::SqlType::VarChar});
                out = v.isNull() ? QStringLiteral("NULL") : v.toString();
            }
            st.reset();
            return out;
        } catch (const server::ServerError &e) {
            return QStringLiteral("ERR %1").arg(e.number());
        }
    }

    static int errorNumber(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const server::ServerError &e) {
            return e.number();
        }
        return 0;
    }

    std::unique_ptr<TestSite> site;
    std::shared_ptr<server::Server> srv;
    std::vector<std::unique_ptr<server::PostgresConnection>> connections;
    std::unique_ptr<server::postgres::PgConnection> look;
};
