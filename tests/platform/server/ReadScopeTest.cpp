/*
 * Checks that a read scope gives one session a steady view of its database while another session
 * writes. The fixture opens a test site on the engine given as parameter, creates EMP1 and
 * attaches two sessions: lector reads, mostly under a ReadScope, and escritor commits changes in
 * between. A row count taken before and after such a write tells whether lector still reads its
 * first snapshot or fresh data. The tests also cover what ends a scope or keeps it from opening: a
 * statement that is no plain SELECT, a transaction already open, and a table of another database.
 */
#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include "TestSites.h"

#include <gtest/gtest.h>

using namespace server;

namespace {

class ReadScopeTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        site = std::make_unique<TestSite>(GetParam());
        // The skip returns from SetUp at once, so srv and both sessions stay null; the resets in
        // TearDown accept that.
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
        srv->createDatabase(QStringLiteral("EMP1"));
        lector = std::make_unique<Session>(srv, QStringLiteral("EMP1"));
        escritor = std::make_unique<Session>(srv, QStringLiteral("EMP1"));
        escritor->execute(QStringLiteral("CREATE TABLE ARTICULO (CODIGO INT NOT NULL, NOMBRE VARCHAR(20) NULL, "
                                         "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (CODIGO))"));
        escritor->execute(QStringLiteral("INSERT INTO ARTICULO (CODIGO, NOMBRE) VALUES (1, 'uno')"));
    }

    static int filas(Session &s)
    {
        return s.query(QStringLiteral("SELECT COUNT(*) FROM ARTICULO")).rows.value(0).value(0).toInt();
    }

    void TearDown() override
    {
        // Both sessions go before the server they were opened on; site is destroyed later still,
        // with the fixture's members.
        lector.reset();
        escritor.reset();
        srv.reset();
    }

    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
    std::unique_ptr<Session> lector;
    std::unique_ptr<Session> escritor;
};

} // namespace

KRM_ON_EVERY_ENGINE(ReadScopeTest);

TEST_P(ReadScopeTest, SelectsInsideAScopeReadOneSnapshot)
{
    {
        ReadScope scope(*lector);
        EXPECT_EQ(filas(*lector), 1);
        // another session writes meanwhile: the scope keeps reading what it first saw
        escritor->execute(QStringLiteral("INSERT INTO ARTICULO (CODIGO, NOMBRE) VALUES (2, 'dos')"));
        EXPECT_EQ(filas(*lector), 1);
        // The snapshot must not show up as a transaction of the session.
        EXPECT_EQ(lector->transactionCount(), 0);
    }
    // The closing brace has destroyed the scope, so the row committed meanwhile counts: 1 + 1 = 2.
    EXPECT_EQ(filas(*lector), 2);
}

TEST_P(ReadScopeTest, AStatementThatIsNotAPlainSelectEndsTheScopeFirst)
{
    ReadScope scope(*lector);
    EXPECT_EQ(filas(*lector), 1);
    escritor->execute(QStringLiteral("INSERT INTO ARTICULO (CODIGO, NOMBRE) VALUES (2, 'dos')"));
    // the write runs outside any transaction, on fresh data, and is committed at once
    lector->execute(QStringLiteral("UPDATE ARTICULO SET NOMBRE = 'DOS' WHERE CODIGO = 2"));
    // Row 2 was inserted after the scope's first read, so one affected row shows that the update
    // did not run on the old snapshot.
    EXPECT_EQ(lector->lastRowCount(), 1);
    EXPECT_EQ(escritor->query(QStringLiteral("SELECT NOMBRE FROM ARTICULO WHERE CODIGO = 2")).rows.value(0).value(0),
              Variant(QStringLiteral("DOS")));
    // and the reads after it see the latest data
    escritor->execute(QStringLiteral("INSERT INTO ARTICULO (CODIGO, NOMBRE) VALUES (3, 'tres')"));
    EXPECT_EQ(filas(*lector), 3);
    // a transaction of the session's own works as usual
    lector->execute(QStringLiteral("BEGIN TRANSACTION"));
    lector->execute(QStringLiteral("DELETE FROM ARTICULO WHERE CODIGO = 3"));
    lector->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(filas(*escritor), 3);
}

TEST_P(ReadScopeTest, InsideATransactionAScopeOpensNothing)
{
    lector->execute(QStringLiteral("BEGIN TRANSACTION"));
    // No scope starts, and the transaction keeps control: its own insert is visible (2) and the
    // rollback takes it back (1).
    EXPECT_FALSE(lector->beginReadScope());
    lector->execute(QStringLiteral("INSERT INTO ARTICULO (CODIGO, NOMBRE) VALUES (2, 'dos')"));
    EXPECT_EQ(filas(*lector), 2);
    lector->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(filas(*lector), 1);
    EXPECT_EQ(lector->transactionCount(), 0);
}

TEST_P(ReadScopeTest, NestedScopesEndWithTheOuterOne)
{
    ReadScope outer(*lector);
    EXPECT_EQ(filas(*lector), 1);
    {
        ReadScope inner(*lector);
        EXPECT_EQ(filas(*lector), 1);
    }
    // The inner scope is already destroyed here. Had its end closed the outer one too, the count
    // below would be 2.
    escritor->execute(QStringLiteral("INSERT INTO ARTICULO (CODIGO, NOMBRE) VALUES (2, 'dos')"));
    EXPECT_EQ(filas(*lector), 1); // still the outer scope's snapshot
}

TEST_P(ReadScopeTest, AnotherDatabaseIsReachedInsideAScope)
{
    srv->createDatabase(QStringLiteral("EMP2"));
    Session otra(srv, QStringLiteral("EMP2"));
    otra.execute(QStringLiteral("CREATE TABLE CLIENTE (CODIGO INT NOT NULL, CONSTRAINT CLIENTE_Clave1 PRIMARY KEY (CODIGO))"));
    otra.execute(QStringLiteral("INSERT INTO CLIENTE (CODIGO) VALUES (7)"));
    ReadScope scope(*lector);
    EXPECT_EQ(filas(*lector), 1);
    // attaching needs the connection outside a transaction: the scope gives way
    EXPECT_EQ(lector->query(QStringLiteral("SELECT CODIGO FROM EMP2.dbo.CLIENTE")).rows.value(0).value(0).toInt(), 7);
    EXPECT_EQ(filas(*lector), 1);
}
