// A session is as opened until a batch leaves something on it that a new session would not
// have: a transaction, a read scope, another current database, another date format or lock
// time-out. Reading and writing leave it as opened.
#include "SessionFixture.h"

namespace {

class SessionAsOpenedTest : public SessionFixture
{
};

TEST_F(SessionAsOpenedTest, WhatABatchLeavesOnTheSession)
{
    EXPECT_TRUE(session->asOpened());
    run("CREATE TABLE T (N INT NOT NULL, Importe DECIMAL(12,2) NULL)");
    run("INSERT INTO T VALUES (1, 12.50)");
    EXPECT_EQ(run("SELECT Importe FROM T"), QStringLiteral("12.5"));
    EXPECT_TRUE(session->asOpened());
    // A failing statement leaves it as it was.
    EXPECT_EQ(run("SELECT * FROM NINGUNA"), QStringLiteral("ERR 208"));
    EXPECT_TRUE(session->asOpened());

    struct Caso
    {
        const char *batch;
        const char *deshacer;
    };
    const Caso casos[] = {
        {"BEGIN TRANSACTION", "ROLLBACK TRANSACTION"},
        {"BEGIN TRANSACTION; INSERT INTO T VALUES (2, -181.50)", "COMMIT TRANSACTION"},
        {"USE master", "USE PRUEBA"},
        {"SET DATEFORMAT dmy", "SET DATEFORMAT mdy"},
        {"SET LOCK_TIMEOUT 100", nullptr},
    };
    for (const Caso &c : casos) {
        auto s = openSession();
        EXPECT_EQ(run(*s, QString::fromUtf8(c.batch)), QString()) << c.batch;
        EXPECT_FALSE(s->asOpened()) << c.batch;
        if (!c.deshacer) continue;
        run(*s, QString::fromUtf8(c.deshacer));
        EXPECT_TRUE(s->asOpened()) << c.deshacer;
    }

    // A read scope open on the session.
    {
        server::ReadScope lectura(*session);
        EXPECT_FALSE(session->asOpened());
    }
    EXPECT_TRUE(session->asOpened());
}

} // namespace
