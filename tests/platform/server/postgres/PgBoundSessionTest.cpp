// A unit of work bound across databases of one site: while the host session has a transaction
// open, the batches of a session on a bound database run on the host's connection, inside that
// transaction, their own database current; the host's rollback takes their writes too, its
// commit keeps them once. Sessions on databases not bound, and any session outside the host's
// transaction, keep their own connection. The embedded engine binds nothing.
#include "PgServerFixture.h"

#include "platform/server/Session.h"

using namespace server;

namespace {

class PgBoundSessionTest : public PgServerFixture
{
protected:
    void SetUp() override
    {
        PgServerFixture::SetUp();
        if (IsSkipped()) return;
        srv->createDatabase(QStringLiteral("EMP2"));
        srv->createDatabase(QStringLiteral("General"));
        Session setup(srv, QStringLiteral("EMP7"));
        setup.execute(QStringLiteral("CREATE TABLE FACTURA (Numero int PRIMARY KEY, Total decimal(12,2))"));
        setup.execute(QStringLiteral("CREATE TABLE EMP2.dbo.COBRO (NumeroEfecto int PRIMARY KEY, Importe decimal(12,2))"));
        setup.execute(QStringLiteral("CREATE TABLE General.dbo.REGISTRO (Texto varchar(40))"));
        host = std::make_unique<Session>(srv, QStringLiteral("EMP7"));
        otra = std::make_unique<Session>(srv, QStringLiteral("EMP2"));
    }

    void TearDown() override
    {
        Session::bindUnitOfWork(nullptr, {});
        otra.reset();
        host.reset();
        PgServerFixture::TearDown();
    }

    // Rows of a table as a committed reader of the site sees them.
    QString committed(const QString &table)
    {
        return lookUp(QStringLiteral("SELECT count(*)::text FROM %1").arg(table));
    }

    // Writes the invoice 120001 of 250,00 on the host and its two receivables of 125,00 in EMP2.
    void escribirFacturaYCobros()
    {
        host->execute(QStringLiteral("INSERT INTO FACTURA VALUES (120001, 250.00)"));
        otra->execute(QStringLiteral("INSERT INTO COBRO VALUES (1, 125.00)"));
        otra->execute(QStringLiteral("INSERT INTO COBRO VALUES (2, 125.00)"));
    }

    std::unique_ptr<Session> host;
    std::unique_ptr<Session> otra;
};

} // namespace

TEST_F(PgBoundSessionTest, TheHostsRollbackTakesTheBoundDatabasesWrites)
{
    Session::bindUnitOfWork(host.get(), {QStringLiteral("emp2")});
    host->execute(QStringLiteral("BEGIN TRANSACTION"));
    ASSERT_TRUE(otra->runsBound());
    escribirFacturaYCobros();
    // The bound session reads its own writes; nobody else sees them before the commit.
    EXPECT_EQ(otra->query(QStringLiteral("SELECT SUM(Importe) FROM COBRO")).rows.value(0).value(0).toDouble(), 250.0);
    EXPECT_EQ(committed(QStringLiteral("\"EMP2\".\"COBRO\"")), "0");
    EXPECT_EQ(otra->transactionCount(), 0);
    // The host is back in its own database after each bound batch.
    EXPECT_EQ(host->query(QStringLiteral("SELECT DB_NAME()")).rows.value(0).value(0).toString(), "EMP7");
    EXPECT_EQ(host->query(QStringLiteral("SELECT COUNT(*) FROM FACTURA")).rows.value(0).value(0).toInt(), 1);
    // The operation fails after the other company's writes.
    host->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_FALSE(otra->runsBound());
    EXPECT_EQ(committed(QStringLiteral("\"EMP7\".\"FACTURA\"")), "0");
    EXPECT_EQ(committed(QStringLiteral("\"EMP2\".\"COBRO\"")), "0");
    // A second attempt commits the invoice and its two receivables once.
    host->execute(QStringLiteral("BEGIN TRANSACTION"));
    escribirFacturaYCobros();
    host->execute(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(committed(QStringLiteral("\"EMP7\".\"FACTURA\"")), "1");
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) || ' ' || sum(\"Importe\") FROM \"EMP2\".\"COBRO\"")), "2 250.00");
}

TEST_F(PgBoundSessionTest, AFailingBoundStatementLeavesTheHostsTransactionInItsDatabase)
{
    Session::bindUnitOfWork(host.get(), {QStringLiteral("EMP2")});
    host->execute(QStringLiteral("BEGIN TRANSACTION"));
    otra->execute(QStringLiteral("INSERT INTO COBRO VALUES (1, 12.50)"));
    EXPECT_THROW(otra->execute(QStringLiteral("INSERT INTO COBRO VALUES (1, -181.50)")), ServerError);
    EXPECT_THROW(otra->execute(QStringLiteral("SELECT * FROM FACTURA")), ServerError);
    host->execute(QStringLiteral("INSERT INTO FACTURA VALUES (7, 100.50)"));
    EXPECT_EQ(host->transactionCount(), 1);
    host->execute(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(lookUp(QStringLiteral("SELECT string_agg(\"Importe\"::text, ',') FROM \"EMP2\".\"COBRO\"")), "12.50");
    EXPECT_EQ(committed(QStringLiteral("\"EMP7\".\"FACTURA\"")), "1");
}

TEST_F(PgBoundSessionTest, ABoundSessionsTransactionNestsInTheHosts)
{
    Session::bindUnitOfWork(host.get(), {QStringLiteral("EMP2")});
    host->execute(QStringLiteral("BEGIN TRANSACTION"));
    host->execute(QStringLiteral("INSERT INTO FACTURA VALUES (120001, 250.00)"));
    otra->execute(QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_EQ(otra->transactionCount(), 1);
    otra->execute(QStringLiteral("INSERT INTO COBRO VALUES (1, 125.00)"));
    otra->execute(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(otra->transactionCount(), 0);
    EXPECT_EQ(host->transactionCount(), 1);
    // Its commit was the nesting's only: the host's rollback takes the receivable.
    EXPECT_EQ(committed(QStringLiteral("\"EMP2\".\"COBRO\"")), "0");
    host->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(committed(QStringLiteral("\"EMP2\".\"COBRO\"")), "0");
    // Its rollback undoes the whole unit of work, and the host learns it at its commit.
    host->execute(QStringLiteral("BEGIN TRANSACTION"));
    host->execute(QStringLiteral("INSERT INTO FACTURA VALUES (120002, 100.50)"));
    otra->execute(QStringLiteral("BEGIN TRANSACTION"));
    otra->execute(QStringLiteral("INSERT INTO COBRO VALUES (2, 100.50)"));
    otra->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(otra->transactionCount(), 0);
    EXPECT_EQ(host->transactionCount(), 0);
    EXPECT_THROW(host->execute(QStringLiteral("COMMIT TRANSACTION")), ServerError);
    EXPECT_EQ(committed(QStringLiteral("\"EMP7\".\"FACTURA\"")), "0");
    EXPECT_EQ(committed(QStringLiteral("\"EMP2\".\"COBRO\"")), "0");
}

TEST_F(PgBoundSessionTest, SessionsNotBoundKeepTheirOwnConnection)
{
    Session general(srv, QStringLiteral("General"));
    Session propia(srv, QStringLiteral("EMP2"));
    Session::bindUnitOfWork(host.get(), {QStringLiteral("EMP2")});
    // Outside the host's transaction the bound database's session writes on its own.
    otra->execute(QStringLiteral("INSERT INTO COBRO VALUES (1, 2.50)"));
    EXPECT_EQ(committed(QStringLiteral("\"EMP2\".\"COBRO\"")), "1");
    // A session whose transaction began before the host's.
    propia.execute(QStringLiteral("BEGIN TRANSACTION"));
    host->execute(QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_FALSE(propia.runsBound());
    propia.execute(QStringLiteral("INSERT INTO COBRO VALUES (3, 100.50)"));
    propia.execute(QStringLiteral("COMMIT TRANSACTION"));
    // A database that is not bound.
    EXPECT_FALSE(general.runsBound());
    general.execute(QStringLiteral("INSERT INTO REGISTRO VALUES ('proceso iniciado')"));
    host->execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(committed(QStringLiteral("\"General\".\"REGISTRO\"")), "1");
    EXPECT_EQ(committed(QStringLiteral("\"EMP2\".\"COBRO\"")), "2");
    // A new binding replaces the last one; a null host ends it.
    Session::bindUnitOfWork(host.get(), {QStringLiteral("General")});
    EXPECT_EQ(Session::boundDatabases(host.get()), QStringList{QStringLiteral("general")});
    Session::bindUnitOfWork(nullptr, {QStringLiteral("EMP2")});
    EXPECT_TRUE(Session::boundDatabases(host.get()).isEmpty());
}

TEST(BoundSessionEmbedded, TheEmbeddedEngineBindsNothing)
{
    TestSite sitio(Engine::Sqlite);
    ASSERT_TRUE(sitio.available());
    std::shared_ptr<Server> srv = sitio.open();
    srv->createDatabase(QStringLiteral("EMP7"));
    srv->createDatabase(QStringLiteral("EMP2"));
    Session host(srv, QStringLiteral("EMP7"));
    Session otra(srv, QStringLiteral("EMP2"));
    otra.execute(QStringLiteral("CREATE TABLE COBRO (NumeroEfecto int, Importe decimal(12,2))"));
    Session::bindUnitOfWork(&host, {QStringLiteral("EMP2")});
    EXPECT_TRUE(Session::boundDatabases(&host).isEmpty());
    host.execute(QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_FALSE(otra.runsBound());
    otra.execute(QStringLiteral("INSERT INTO COBRO VALUES (1, 12.50)"));
    host.execute(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(otra.query(QStringLiteral("SELECT COUNT(*) FROM COBRO")).rows.value(0).value(0).toInt(), 1);
}
