// A session's databases in T-SQL, once per engine: CREATE DATABASE, USE, DROP DATABASE (refused
// while a session of the same server is in it), session numbers, and a session opened on a
// database that does not exist.
#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include "TestSites.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace server;

namespace {

class SessionDatabases : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        site = std::make_unique<TestSite>(GetParam());
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
    }

    void TearDown() override { srv.reset(); }

    static int errorNumber(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const ServerError &e) {
            return e.number();
        }
        return 0;
    }

    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
};

} // namespace

KRM_ON_EVERY_ENGINE(SessionDatabases);

TEST_P(SessionDatabases, CreateUseAndDropDatabasesInTsql)
{
    Session s(srv, QStringLiteral("master"));
    s.execute(QStringLiteral("CREATE DATABASE [EMP9] COLLATE SQL_Latin1_General_Cp1_CI_AI"));
    EXPECT_TRUE(srv->databaseExists(QStringLiteral("emp9")));
    EXPECT_EQ(errorNumber([&] { s.execute(QStringLiteral("CREATE DATABASE emp9")); }), 1801);
    s.execute(QStringLiteral("USE emp9"));
    EXPECT_EQ(s.currentDatabase(), "EMP9");
    EXPECT_EQ(errorNumber([&] { s.execute(QStringLiteral("USE Nowhere")); }), 911);
    EXPECT_EQ(s.currentDatabase(), "EMP9");

    // Another session in it keeps it from being dropped.
    EXPECT_EQ(errorNumber([&] { s.execute(QStringLiteral("DROP DATABASE EMP9")); }), 3702);
    s.execute(QStringLiteral("USE master"));
    {
        Session other(srv, QStringLiteral("EMP9"));
        EXPECT_EQ(errorNumber([&] { s.execute(QStringLiteral("DROP DATABASE EMP9")); }), 3702);
    }
    s.execute(QStringLiteral("DROP DATABASE EMP9"));
    EXPECT_FALSE(srv->databaseExists(QStringLiteral("EMP9")));
    EXPECT_EQ(errorNumber([&] { Session gone(srv, QStringLiteral("EMP9")); }), 4060);
}

TEST_P(SessionDatabases, EachSessionHasItsOwnNumber)
{
    QSet<int> spids;
    std::vector<std::unique_ptr<Session>> sessions;
    for (int i = 0; i < 4; ++i) {
        sessions.push_back(std::make_unique<Session>(srv, QStringLiteral("master")));
        const int spid = sessions.back()->spid();
        EXPECT_GE(spid, 51);
        EXPECT_FALSE(spids.contains(spid));
        EXPECT_TRUE(srv->spidAlive(spid));
        spids.insert(spid);
    }
    const int first = sessions.front()->spid();
    sessions.erase(sessions.begin());
    EXPECT_FALSE(srv->spidAlive(first));
}
