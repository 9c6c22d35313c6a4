// A read-only session reads as any other and changes nothing: every kind of write fails with
// the engine's error and leaves the rows as they were, on both engines; another session of
// the same database still writes.
#include "platform/server/Server.h"
#include "platform/server/ServerTypes.h"
#include "platform/server/Session.h"

#include "TestSites.h"

#include <gtest/gtest.h>

using namespace server;

namespace {

// Runs every check with two sessions on one server and one database: escritor stays writable and
// seeds the table, while lector is switched to read-only. The test takes the table's contents as
// text through filas, then compares later reads with that text to tell whether anything changed.
// Reading back through escritor shows what the database holds, not just what lector reports.
class ReadOnlySessionTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        site = std::make_unique<TestSite>(GetParam());
        // The skip returns from SetUp at once, so srv and both sessions stay null; TearDown still
        // runs, and resetting null pointers does nothing.
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
        srv->createDatabase(QStringLiteral("EMP1"));
        escritor = std::make_unique<Session>(srv, QStringLiteral("EMP1"));
        escritor->execute(QStringLiteral("CREATE TABLE CLIENTE (Codigo INT NOT NULL, Nombre VARCHAR(20) NULL, "
                                         "Saldo DECIMAL(12,2) NULL, CONSTRAINT CLIENTE_Clave1 PRIMARY KEY (Codigo))"));
        escritor->execute(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Saldo) VALUES (1, 'uno', 100.50), "
                                         "(2, 'dos', -181.50)"));
        lector = std::make_unique<Session>(srv, QStringLiteral("EMP1"));
        lector->setReadOnly(true);
    }

    void TearDown() override
    {
        // Sessions go before this handle on the server they were built from; site outlives them
        // all, being destroyed with the fixture.
        lector.reset();
        escritor.reset();
        srv.reset();
    }

    QString filas(Session &s)
    {
        QStringList r;
        // ORDER BY fixes the row order, without which equal tables could give different strings.
        for (const auto &fila : s.query(QStringLiteral("SELECT Codigo, Nombre, Saldo FROM CLIENTE ORDER BY Codigo")).rows) {
            QStringList c;
            for (const auto &v : fila) c << v.toString();
            r << c.join(u'|');
        }
        return r.join(u';');
    }

    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
    std::unique_ptr<Session> escritor;
    std::unique_ptr<Session> lector;
};

} // namespace

KRM_ON_EVERY_ENGINE(ReadOnlySessionTest);

TEST_P(ReadOnlySessionTest, ReadsButNeverWrites)
{
    const QString antes = filas(*escritor);
    EXPECT_EQ(filas(*lector), antes);
    for (const char *sql : {"DELETE FROM CLIENTE", "UPDATE CLIENTE SET Saldo = 12.5",
                            "INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'tres')", "DROP TABLE CLIENTE",
                            "CREATE TABLE OTRA (A INT NULL)", "SELECT Codigo INTO COPIA FROM CLIENTE"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(lector->execute(QString::fromLatin1(sql)), ServerError);
        // Had DROP TABLE worked, this query would itself fail. The two statements that create a
        // table leave CLIENTE alone, so for them the throw above is the real check.
        EXPECT_EQ(filas(*escritor), antes);
    }
    // Inside a transaction it cannot write either.
    EXPECT_THROW(lector->execute(QStringLiteral("BEGIN TRANSACTION; DELETE FROM CLIENTE WHERE Codigo = 1; COMMIT")),
                 ServerError);
    // The failed DELETE may leave the transaction open with COMMIT never reached. The count is
    // tested first because ROLLBACK without a transaction is an error.
    if (lector->transactionCount() > 0) lector->execute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(filas(*escritor), antes);
    EXPECT_EQ(filas(*lector), antes);
    // The other session still writes.
    escritor->execute(QStringLiteral("UPDATE CLIENTE SET Saldo = 2.5 WHERE Codigo = 1"));
    // Saldo of row 1 went from 100.50 to 2.5, so lector must see changes committed after its
    // earlier reads.
    EXPECT_NE(filas(*lector), antes);
    // Turned off, the session writes again.
    lector->setReadOnly(false);
    lector->execute(QStringLiteral("DELETE FROM CLIENTE WHERE Codigo = 2"));
    // Two rows less the deleted one leaves 1, counted from the other session.
    EXPECT_EQ(escritor->query(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).rows.value(0).value(0).toInt(), 1);
}
