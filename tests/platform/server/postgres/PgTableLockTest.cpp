// A read WITH (UPDLOCK) or (HOLDLOCK) inside a transaction first takes a transaction advisory
// lock on its table: a second transaction reading the same table so waits for the first to
// end, one reading another table does not, and the lock goes with COMMIT or ROLLBACK.
// READ UNCOMMITTED reads as READ COMMITTED.
#include "PgServerFixture.h"

#include "platform/server/engine/SqlDialect.h"

using namespace server;

namespace {

class PgTableLockTest : public PgServerFixture
{
protected:
    static void lockTable(EngineConnection &c, const char *table)
    {
        c.exec(c.dialect().lockTableForTransaction(QStringLiteral("EMP7"), QString::fromLatin1(table)));
    }
};

} // namespace

TEST_F(PgTableLockTest, TransactionsLockingTheSameTableTakeTurns)
{
    PostgresConnection &a = connect();
    PostgresConnection &b = connect();
    b.setLockTimeout(300);
    a.beginTransaction();
    lockTable(a, "CONTADOR");

    b.beginTransaction();
    // Another table, or the same name in another case of another table: no wait.
    lockTable(b, "SERIE");
    // The same table, in any case: it waits, and gives up with SQL Server's lock timeout.
    EXPECT_EQ(errorNumber([&] { lockTable(b, "contador"); }), 1222);
    // The failed wait is undone alone: b's transaction lives on.
    EXPECT_TRUE(b.inTransaction());
    b.rollback();

    a.commit();
    b.beginTransaction();
    EXPECT_EQ(errorNumber([&] { lockTable(b, "CONTADOR"); }), 0);
    // Held until b's transaction ends, whichever way.
    a.setLockTimeout(300);
    a.beginTransaction();
    EXPECT_EQ(errorNumber([&] { lockTable(a, "CONTADOR"); }), 1222);
    a.rollback();
    b.rollback();
    a.beginTransaction();
    EXPECT_EQ(errorNumber([&] { lockTable(a, "CONTADOR"); }), 0);
    a.commit();
}

TEST_F(PgTableLockTest, TransactionsReadCommittedRows)
{
    PostgresConnection &a = connect();
    PostgresConnection &b = connect();
    a.exec(QStringLiteral("CREATE TABLE \"T\" (k int)"));
    a.beginTransaction();
    a.exec(QStringLiteral("INSERT INTO \"T\" VALUES (1)"));
    // What b's transaction reads: committed rows only, never a's pending one.
    b.beginTransaction();
    EXPECT_EQ(valueOn(b, QStringLiteral("SELECT count(*)::text FROM \"T\"")), "0");
    EXPECT_EQ(valueOn(b, QStringLiteral("SELECT current_setting('transaction_isolation')")), "read committed");
    a.commit();
    // Read committed: the next statement of the same transaction sees it.
    EXPECT_EQ(valueOn(b, QStringLiteral("SELECT count(*)::text FROM \"T\"")), "1");
    b.commit();
}
