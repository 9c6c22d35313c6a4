// Reads WITH (UPDLOCK) or (HOLDLOCK) inside a transaction, as the data module writes them to
// number documents: a second session's locking read of the same table waits for the first
// transaction to end (here it gives up at once with SQL Server's lock timeout 1222), and the
// failed read leaves its transaction open. Plain reads and reads outside a transaction never
// wait. The lock is one of the transaction's advisory locks, on the table.
#include "SessionFixture.h"

namespace {

class LockingRead : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run("CREATE TABLE CONTADOR (SERIE VARCHAR(4) NOT NULL PRIMARY KEY, ULTIMO INT NOT NULL)\n"
                      "INSERT INTO CONTADOR VALUES ('A', 10), ('B', 20)\n"
                      "CREATE TABLE OTRA (X INT NULL)"),
                  QString());
        other = openSession();
        ASSERT_EQ(run(*other, QStringLiteral("SET LOCK_TIMEOUT 0")), QString());
    }

    void TearDown() override
    {
        other.reset();
        EngineSessionFixture::TearDown();
    }

    std::unique_ptr<server::Session> other;
};

// On PostgreSQL only: the embedded engine's transaction holds the database's write lock from
// its BEGIN, so that there a second transaction waits whatever it reads.
INSTANTIATE_TEST_SUITE_P(Engines, LockingRead, ::testing::Values(Engine::Postgres), engineName);

} // namespace

TEST_P(LockingRead, ASecondLockingReadWaitsForTheFirstTransaction)
{
    ASSERT_EQ(run("BEGIN TRAN SELECT ULTIMO FROM CONTADOR WITH (UPDLOCK, HOLDLOCK) WHERE SERIE = 'A'"), "10");
    struct Case
    {
        const char *tsql;
        const char *expected;
    };
    const Case cases[] = {
        // outside a transaction a hinted read takes no lock for long
        {"SELECT ULTIMO FROM CONTADOR WITH (UPDLOCK) WHERE SERIE = 'A'", "10"},
        // a plain read in a transaction does not wait either
        {"BEGIN TRAN SELECT ULTIMO FROM CONTADOR WHERE SERIE = 'B'", "20"},
        // the same table read for update: the lock is not granted in time
        {"SELECT ULTIMO FROM CONTADOR WITH (UPDLOCK, HOLDLOCK) WHERE SERIE = 'A'", "ERR 1222"},
        {"SELECT c.ULTIMO FROM CONTADOR c (UPDLOCK) WHERE c.SERIE = 'A'", "ERR 1222"},
        // ... and the transaction lives on
        {"SELECT @@TRANCOUNT", "1"},
        {"ROLLBACK SELECT @@TRANCOUNT", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(*other, QString::fromUtf8(c.tsql)).toStdString(), c.expected) << c.tsql;

    // Once the first transaction ends the lock is free, and taken again by the second.
    EXPECT_EQ(run("UPDATE CONTADOR SET ULTIMO = ULTIMO + 1 WHERE SERIE = 'A' COMMIT SELECT @@TRANCOUNT"), "0");
    EXPECT_EQ(run(*other, QStringLiteral("BEGIN TRAN SELECT ULTIMO FROM CONTADOR WITH (UPDLOCK) WHERE SERIE = 'A'")),
              "11");
    EXPECT_EQ(run("SET LOCK_TIMEOUT 0 BEGIN TRAN SELECT ULTIMO FROM CONTADOR WITH (UPDLOCK) WHERE SERIE = 'A'"),
              "ERR 1222");
    EXPECT_EQ(run("ROLLBACK"), "");
    EXPECT_EQ(run(*other, QStringLiteral("COMMIT")), "");
}
