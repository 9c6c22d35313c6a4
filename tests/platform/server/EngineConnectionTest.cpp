// The engine seam as the executor uses it, once per engine: statements prepared, bound and
// read as the layer's values, transactions, the savepoint that makes a statement atomic (in a
// transaction and outside one), a read scope's snapshot, and the engine's failures as SQL
// Server errors. The SQL is written to mean the same on both engines.
#include "platform/server/Catalog.h"
#include "platform/server/Server.h"
#include "platform/server/ServerTypes.h"
#include "platform/server/engine/EngineConnection.h"
#include "platform/server/engine/EngineError.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/engine/SqlDialect.h"

#include "TestSites.h"

#include <gtest/gtest.h>

using namespace server;

namespace {

// Runs one set of tests against a live site for the engine given as the test's parameter, driving
// connections directly, with no session in between. SetUp leaves a server with the database EMP7,
// an empty table T and the connection `conn`; a test opens `other` when it needs a second view of
// what is committed or locked. Two probes carry much of the checking: `insert` turns an attempt's
// outcome into a number, and `keys` turns the table into a short string. Since statements are kept
// by their text and shared, a test resets the one it has stepped before using it again.
class EngineConnectionTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        site = std::make_unique<TestSite>(GetParam());
        // The skip returns from SetUp at this point, so the test body does not run. TearDown still
        // does, with `srv` and `conn` null, and resetting a null pointer does nothing.
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
        srv->createDatabase(QStringLiteral("EMP7"));
        conn = connect();
        // The named key gives the duplicate failures something to violate, and NOT NULL on `v` is
        // what the error 515 cases break.
        conn->exec(QStringLiteral("CREATE TABLE T (k INTEGER NOT NULL, v VARCHAR(20) NOT NULL, CONSTRAINT T_Clave1 PRIMARY KEY (k))"));
    }

    void TearDown() override
    {
        // Connections go first, then the server they came from, then the site the server was
        // opened on.
        other.reset();
        conn.reset();
        srv.reset();
    }

    // A database the server does not know makes this throw a ServerError numbered 4060, which
    // later tests count on.
    std::unique_ptr<EngineConnection> connect(const QString &database = QStringLiteral("EMP7"))
    {
        return srv->driver().connect(srv, database, nullptr);
    }

    // Inserts the key `k`: 0 when it goes in, kDuplicate for a key that is there, else the
    // error's number.
    static constexpr int kDuplicate = -1;
    static int insert(EngineConnection &c, int k)
    {
        // The key is a bound parameter, not part of the text, so each call on a connection asks
        // for the same text and gets the same kept statement back.
        EngineStatement &st = c.prepare(QStringLiteral("INSERT INTO T (k, v) VALUES (%1, 'x')")
                                            .arg(c.dialect().parameter(1)));
        // Parameters count from 1, whereas the columns read with value() count from 0.
        st.bindInteger(1, k);
        try {
            // An INSERT yields no row; this call is what executes it, so a violated key surfaces
            // here.
            st.next();
        } catch (const ServerError &e) {
            // The failed path resets too: the statement is shared by later calls, and the next one
            // has to bind it afresh.
            st.reset();
            // The key's violation, as a constraint (2627) or as its unique index (2601).
            return e.number() == 2627 || e.number() == 2601 ? kDuplicate : e.number();
        }
        st.reset();
        return 0;
    }

    // The keys of T as `c` sees them, "1,2".
    static QString keys(EngineConnection &c)
    {
        // The fixed order lets the result be compared as a plain string; an empty table gives the
        // empty string.
        EngineStatement &st = c.prepare(QStringLiteral("SELECT k FROM T ORDER BY k"));
        QStringList out;
        while (st.next())
            out << st.value(0, ColumnReading{SqlType::Int}).toString();
        // Ends the read, so the shared statement is not left stepped when the next call prepares
        // the same text.
        st.reset();
        return out.join(u',');
    }

    // Declared from the longest-lived to the shortest. Members are destroyed in reverse, which
    // matches the order TearDown uses.
    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
    std::unique_ptr<EngineConnection> conn;
    // Null until a test connects it. It stands for another client: it sees what `conn` has
    // committed, and competes with it for locks and databases.
    std::unique_ptr<EngineConnection> other;
};

} // namespace

KRM_ON_EVERY_ENGINE(EngineConnectionTest);

TEST_P(EngineConnectionTest, PreparedStatementsBindAndReadTheLayersValues)
{
    // Placeholders are spelled by the dialect, so the tests never write an engine's own parameter
    // syntax.
    const SqlDialect &sql = conn->dialect();
    const QString select = QStringLiteral("SELECT %1, %2, %3").arg(sql.parameter(1), sql.parameter(2), sql.parameter(3));
    EngineStatement &st = conn->prepare(select);
    ASSERT_EQ(st.parameterCount(), 3);
    st.bindInteger(1, 42);
    // The apostrophe would end a literal if the text were pasted into the SQL, and the accented
    // letters take more than one byte in UTF-8.
    st.bindText(2, QStringLiteral("Ñandú's"));
    st.bindNull(3);
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0, ColumnReading{SqlType::Int}).toInt64(), 42);
    EXPECT_EQ(st.value(1, ColumnReading{SqlType::VarChar}).toString(), QStringLiteral("Ñandú's"));
    EXPECT_TRUE(st.value(2, ColumnReading{SqlType::Int}).isNull());
    // The SELECT gives a single row, so the second step reports the end.
    EXPECT_FALSE(st.next());
    st.reset();
    // The same text gives the same statement again.
    EXPECT_EQ(&conn->prepare(select), &st);
    st.reset();
    EXPECT_EQ(insert(*conn, 1), 0);
    EXPECT_EQ(insert(*conn, 2), 0);
    EngineStatement &update = conn->prepare(QStringLiteral("UPDATE T SET v = 'y'"));
    update.next();
    // Both rows inserted above are changed, as there is no WHERE. The count is read before the
    // reset.
    EXPECT_EQ(update.rowsChanged(), 2);
    update.reset();
}

// Texts of every length and alphabet come back as they were bound, short ASCII ones included.
TEST_P(EngineConnectionTest, BoundTextsComeBackWhole)
{
    const QString ascii64(64, u'a');
    // Lengths sit around 64, where characters and bytes part: 64 ASCII letters are 64 bytes in
    // UTF-8, but 63 letters and an "é" are 64 characters and 65 bytes. The accented letter comes
    // last in one text and first in another, so a check of just one end would not do.
    const QStringList textos = {QString(),
                                QStringLiteral("500000"),
                                ascii64,
                                ascii64 + u'b',
                                QString(63, u'c') + QStringLiteral("é"),
                                QStringLiteral("é") + QString(63, u'd'),
                                QStringLiteral("Peñón 12,5 €"),
                                QString(300, u'x') + QStringLiteral("ü")};
    EngineStatement &st = conn->prepare(QStringLiteral("SELECT %1").arg(conn->dialect().parameter(1)));
    for (const QString &t : textos) {
        st.bindText(1, t);
        ASSERT_TRUE(st.next());
        const Variant leido = st.value(0, ColumnReading{SqlType::VarChar});
        // An empty text must not turn into NULL. The comparison below cannot tell, since Qt holds
        // a null QString equal to an empty one.
        EXPECT_FALSE(leido.isNull()) << t.toStdString();
        EXPECT_EQ(leido.toString(), t) << t.size();
        st.reset();
    }
}

// A kept statement bound again writes the new texts, shorter ones included, while the rows it
// wrote keep theirs.
TEST_P(EngineConnectionTest, TextsBoundAgainReplaceTheOnesBefore)
{
    const SqlDialect &sql = conn->dialect();
    const QString insercion = QStringLiteral("INSERT INTO T (k, v) VALUES (%1, %2)").arg(sql.parameter(1), sql.parameter(2));
    // The lengths go 17, 2, 0, 20 and 10, so a leftover tail of the previous text would show, as
    // in "M8rnillo M8 largo". The 20 fill the column exactly.
    const QStringList textos = {QStringLiteral("Tornillo M8 largo"), QStringLiteral("M8"), QString(),
                                QString(20, u'z'), QStringLiteral("Tuerca 2,5")};
    for (int k = 0; k < textos.size(); ++k) {
        EngineStatement &st = conn->prepare(insercion);
        // Keys run from 1 in list order, so reading back by `k` gives the texts in the order they
        // were bound.
        st.bindInteger(1, k + 1);
        st.bindText(2, textos.at(k));
        EXPECT_FALSE(st.next());
        st.reset();
    }
    EngineStatement &filas = conn->prepare(QStringLiteral("SELECT v FROM T ORDER BY k"));
    QStringList leidos;
    while (filas.next()) leidos << filas.value(0, ColumnReading{SqlType::VarChar}).toString();
    filas.reset();
    EXPECT_EQ(leidos, textos);
}

TEST_P(EngineConnectionTest, AFailingStatementInATransactionIsUndoneAndTheTransactionLivesOn)
{
    const QString sp = QStringLiteral("krm_statement");
    conn->beginTransaction();
    EXPECT_TRUE(conn->inTransaction());
    // Guarded by the executor's savepoint.
    conn->savepoint(sp);
    EXPECT_EQ(insert(*conn, 1), 0);
    conn->releaseSavepoint(sp);
    conn->savepoint(sp);
    EXPECT_EQ(insert(*conn, 1), kDuplicate);
    // Rolling back undoes the failed insert but leaves the savepoint standing, so it still has to
    // be released.
    conn->rollbackToSavepoint(sp);
    conn->releaseSavepoint(sp);
    // Not guarded: the engine undoes the statement by itself.
    EXPECT_EQ(insert(*conn, 2), 0);
    // PostgreSQL by itself refuses further commands in a transaction once one has failed. Key 3
    // going in next shows that the connection has already recovered.
    EXPECT_EQ(insert(*conn, 2), kDuplicate);
    EXPECT_EQ(insert(*conn, 3), 0);
    EXPECT_EQ(keys(*conn), "1,2,3");
    other = connect();
    EXPECT_EQ(keys(*other), ""); // nothing is committed yet
    conn->commit();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(keys(*other), "1,2,3");
}

TEST_P(EngineConnectionTest, RollbackUndoesTheWholeTransaction)
{
    // Inserted with no transaction open, so it is committed at once and outlives the rollback
    // below.
    EXPECT_EQ(insert(*conn, 1), 0);
    conn->beginTransaction();
    EXPECT_EQ(insert(*conn, 2), 0);
    conn->savepoint(QStringLiteral("krm_save_a"));
    EXPECT_EQ(insert(*conn, 3), 0);
    EXPECT_EQ(insert(*conn, 4), 0);
    // Drops keys 3 and 4, written after the savepoint, and keeps 2, written before it. The full
    // rollback then takes 2 as well.
    conn->rollbackToSavepoint(QStringLiteral("krm_save_a"));
    EXPECT_EQ(keys(*conn), "1,2");
    conn->rollback();
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(keys(*conn), "1");
}

// Outside a transaction the executor's savepoint makes its statements atomic: one statement
// or several, all or nothing, and committed when it is released.
TEST_P(EngineConnectionTest, ASavepointOutsideATransactionIsAllOrNothing)
{
    const QString sp = QStringLiteral("krm_statement");
    other = connect();

    // With no transaction open, setting the savepoint starts one, and releasing it commits.
    conn->savepoint(sp);
    EXPECT_TRUE(conn->inTransaction());
    EXPECT_EQ(insert(*conn, 1), 0);
    conn->releaseSavepoint(sp);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(keys(*other), "1");

    // A failure, then more statements under the same savepoint (the two-phase UPDATE), undone
    // together.
    conn->savepoint(sp);
    EXPECT_EQ(insert(*conn, 1), kDuplicate);
    // The rollback does not end the transaction that the savepoint opened: 5 and 6 are still
    // written under it, and the same savepoint can be rolled back to a second time.
    conn->rollbackToSavepoint(sp);
    EXPECT_EQ(insert(*conn, 5), 0);
    EXPECT_EQ(insert(*conn, 6), 0);
    EXPECT_EQ(keys(*other), "1"); // not committed while the savepoint is held
    conn->rollbackToSavepoint(sp);
    conn->releaseSavepoint(sp);
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(keys(*conn), "1");

    // The same, kept.
    conn->savepoint(sp);
    EXPECT_EQ(insert(*conn, 1), kDuplicate);
    conn->rollbackToSavepoint(sp);
    EXPECT_EQ(insert(*conn, 7), 0);
    EXPECT_EQ(insert(*conn, 8), 0);
    // The duplicate was undone before 7 and 8 went in, so the release commits just those two.
    conn->releaseSavepoint(sp);
    EXPECT_EQ(keys(*other), "1,7,8");
}

TEST_P(EngineConnectionTest, EngineFailuresAreSqlServerErrorsWithTheEnginesCode)
{
    struct Case
    {
        const char *sql;
        int number;
        EngineError::Kind kind;
    };
    const Case cases[] = {
        {"SELECT 1 FROM NoSuchTable", 208, EngineError::Kind::Statement},
        {"INSERT INTO T (k, v) VALUES (9, NULL)", 515, EngineError::Kind::Constraint},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            // Preparing and stepping share the try block, because an engine may report an unknown
            // table at either point.
            EngineStatement &st = conn->prepare(QString::fromUtf8(c.sql));
            st.next();
            st.reset();
            ADD_FAILURE() << "no error";
        } catch (const EngineError &e) {
            EXPECT_EQ(e.number(), c.number) << e.message().toStdString();
            EXPECT_EQ(e.kind(), c.kind);
            // The code's value differs between engines, so here it just has to be present.
            EXPECT_FALSE(e.engineCode().isEmpty());
        }
    }
    // Inside a transaction too, which lives on.
    conn->beginTransaction();
    EXPECT_EQ(insert(*conn, 1), 0);
    EXPECT_THROW(conn->prepare(QStringLiteral("SELECT 1 FROM NoSuchTable")).next(), ServerError);
    EXPECT_THROW(conn->exec(QStringLiteral("INSERT INTO T (k, v) VALUES (9, NULL)")), ServerError);
    // Succeeds only if neither failure above left the transaction unusable.
    EXPECT_EQ(insert(*conn, 2), 0);
    conn->commit();
    EXPECT_EQ(keys(*conn), "1,2");
}

TEST_P(EngineConnectionTest, AReadScopeReadsOneSnapshot)
{
    EXPECT_EQ(insert(*conn, 1), 0);
    other = connect();
    conn->beginReadScope();
    EXPECT_TRUE(conn->inReadScope());
    // Reading before the other connection writes fixes the snapshot, whether the engine takes it
    // when the scope begins or at its first read.
    EXPECT_EQ(keys(*conn), "1");
    // Committed at once, being outside a transaction; the open scope must still not show it.
    EXPECT_EQ(insert(*other, 2), 0);
    EXPECT_EQ(keys(*conn), "1");
    conn->endReadScope();
    EXPECT_FALSE(conn->inReadScope());
    EXPECT_EQ(keys(*conn), "1,2");
}

TEST_P(EngineConnectionTest, UseChangesTheCurrentDatabaseAndOthersAreReachedByName)
{
    srv->createDatabase(QStringLiteral("General"));
    EXPECT_EQ(conn->currentDatabase(), "EMP7");
    EXPECT_EQ(insert(*conn, 1), 0);
    // Database names are matched in any case: created as "General", asked for here as "general"
    // and below as "GENERAL".
    const QString general = conn->schemaOf(QStringLiteral("general"));
    EXPECT_FALSE(general.isEmpty());
    EXPECT_EQ(conn->reachableSchema(QStringLiteral("GENERAL")), general);
    conn->exec(QStringLiteral("CREATE TABLE %1 (k INTEGER NOT NULL PRIMARY KEY, v VARCHAR(20) NOT NULL)")
                   .arg(conn->dialect().tableName(general, QStringLiteral("t"))));
    conn->exec(QStringLiteral("INSERT INTO %1 VALUES (10, 'g')").arg(conn->dialect().tableName(general, QStringLiteral("t"))));
    // One statement over both databases.
    EngineStatement &join = conn->prepare(QStringLiteral("SELECT COUNT(*) FROM T, %1 AS G")
                                              .arg(conn->dialect().tableName(general, QStringLiteral("t"))));
    ASSERT_TRUE(join.next());
    // One row in each table, so the cross join counts 1 × 1 = 1.
    EXPECT_EQ(join.value(0, ColumnReading{SqlType::Int}).toInt64(), 1);
    join.reset();

    conn->useDatabase(QStringLiteral("GENERAL"));
    // The name comes back as it was created, not as it was asked for.
    EXPECT_EQ(conn->currentDatabase(), "General");
    // The unqualified T now means General's table, holding key 10. The same text run again after
    // returning to EMP7 must give "1", so a kept statement may not go on reading the former
    // database.
    EXPECT_EQ(keys(*conn), "10");
    // An empty name stands for the current database.
    EXPECT_EQ(conn->schemaOf(QString()), conn->schemaOf(QStringLiteral("general")));

    // Gives the number of the ServerError that `f` throws, or 0 when it returns normally.
    auto error = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const ServerError &e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(error([&] { conn->useDatabase(QStringLiteral("Nowhere")); }), 911);
    EXPECT_EQ(error([&] { conn->schemaOf(QStringLiteral("Nowhere")); }), 911);
    EXPECT_EQ(error([&] { connect(QStringLiteral("Nowhere")); }), 4060);
    conn->beginTransaction();
    // Changing database inside a transaction is refused; the test asks for some error without
    // fixing its number.
    EXPECT_NE(error([&] { conn->useDatabase(QStringLiteral("EMP7")); }), 0);
    conn->rollback();
    conn->useDatabase(QStringLiteral("emp7"));
    EXPECT_EQ(conn->currentDatabase(), "EMP7");
    EXPECT_EQ(keys(*conn), "1");
}

TEST_P(EngineConnectionTest, ADatabaseInUseCannotBeDropped)
{
    srv->createDatabase(QStringLiteral("General"));
    auto error = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const ServerError &e) {
            return e.number();
        }
        return 0;
    };
    other = connect(QStringLiteral("General"));
    EXPECT_EQ(error([&] { srv->dropDatabase(QStringLiteral("General")); }), 3702);
    // Moving away ends the hold `other` had on General, so the next refusal can come only from
    // `conn`.
    other->useDatabase(QStringLiteral("EMP7"));
    // Reached from another database: in use all the same.
    conn->schemaOf(QStringLiteral("General"));
    EXPECT_EQ(error([&] { srv->dropDatabase(QStringLiteral("general")); }), 3702);
    // With `conn` closed and `other` on EMP7, nothing holds General. The drop is called bare, so a
    // refusal would fail the test.
    conn.reset();
    srv->dropDatabase(QStringLiteral("general"));
    EXPECT_FALSE(srv->databaseExists(QStringLiteral("General")));
    EXPECT_EQ(error([&] { srv->dropDatabase(QStringLiteral("General")); }), 3701);
    EXPECT_EQ(error([&] { srv->dropDatabase(QStringLiteral("master")); }), 3708);
}

// A connection that has run nothing yet holds its database all the same, in this process
// and in its first command's; closed unused, it lets go of it.
TEST_P(EngineConnectionTest, AConnectionThatRanNothingHoldsItsDatabase)
{
    srv->createDatabase(QStringLiteral("General"));
    auto error = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const ServerError &e) {
            return e.number();
        }
        return 0;
    };
    auto idle = connect(QStringLiteral("General"));
    auto second = connect(QStringLiteral("General"));
    EXPECT_EQ(error([&] { srv->dropDatabase(QStringLiteral("General")); }), 3702);
    // Closing one of the two is not enough, as `second` still holds the database without having
    // run a statement.
    idle.reset();
    EXPECT_EQ(error([&] { srv->dropDatabase(QStringLiteral("General")); }), 3702);
    EngineStatement &first = second->prepare(QStringLiteral("SELECT 1"));
    EXPECT_TRUE(first.next());
    first.reset();
    EXPECT_EQ(error([&] { srv->dropDatabase(QStringLiteral("General")); }), 3702);
    second.reset();
    auto unused = connect(QStringLiteral("General"));
    unused.reset();
    srv->dropDatabase(QStringLiteral("General"));
    EXPECT_FALSE(srv->databaseExists(QStringLiteral("General")));
    EXPECT_EQ(error([&] { connect(QStringLiteral("General")); }), 4060);
}

TEST_P(EngineConnectionTest, DatabasesHaveSqlServersIds)
{
    srv->createDatabase(QStringLiteral("General"));
    EXPECT_EQ(srv->databaseId(QStringLiteral("master")), 1);
    EXPECT_EQ(srv->databaseId(QStringLiteral("MSDB")), 4);
    const int emp7 = srv->databaseId(QStringLiteral("emp7"));
    const int general = srv->databaseId(QStringLiteral("General"));
    // Ids from 5 up are for created databases; the system ones keep fixed ids, such as 1 for
    // master and 4 for msdb.
    EXPECT_GE(emp7, 5);
    EXPECT_GE(general, 5);
    EXPECT_NE(emp7, general);
    EXPECT_EQ(srv->databaseId(QStringLiteral("Nowhere")), 0);
    EXPECT_EQ(srv->databaseName(QStringLiteral("GENERAL")), "General");
    QStringList names;
    // Lowered and sorted, so the check depends on neither the names' case nor the order they are
    // listed in.
    for (const QString &n : srv->databases())
        names << n.toLower();
    names.sort();
    EXPECT_EQ(names, (QStringList{"emp7", "general", "master", "msdb"}));
    const QList<DatabaseEntry> entries = srv->databaseEntries();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.first().dbid, 1);
    try {
        // Differs from the existing EMP7 in case alone, which still counts as the same name.
        srv->createDatabase(QStringLiteral("emp7"));
        ADD_FAILURE() << "created twice";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), 1801);
    }
    try {
        srv->createDatabase(QStringLiteral("Other"), QStringLiteral("NoSuchCollation"));
        ADD_FAILURE() << "an unknown collation was taken";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), 448);
    }
}

TEST_P(EngineConnectionTest, SessionNumbersAreUniqueAndReused)
{
    // More numbers than one search for a free one looks at.
    QList<int> spids;
    for (int i = 0; i < 70; ++i) {
        const int s = srv->allocateSpid();
        EXPECT_GE(s, 51);
        EXPECT_LE(s, 32767);
        EXPECT_FALSE(spids.contains(s));
        EXPECT_TRUE(srv->spidAlive(s));
        spids << s;
    }
    // The third number taken leaves a gap among those in use, so getting it back shows that gaps
    // are filled before higher numbers are given.
    srv->releaseSpid(spids.at(2));
    EXPECT_FALSE(srv->spidAlive(spids.at(2)));
    EXPECT_EQ(srv->allocateSpid(), spids.at(2)); // the lowest free number again
}

// A write waits for another connection's transaction no longer than the lock timeout, then
// fails as SQL Server's lock time-out; the waiting connection goes on.
TEST_P(EngineConnectionTest, AWriteWaitsNoLongerThanTheLockTimeout)
{
    EXPECT_EQ(insert(*conn, 1), 0);
    other = connect();
    // The open transaction keeps row 1 locked until the commit below, so the other connection's
    // update has something to wait for.
    conn->beginTransaction();
    conn->exec(QStringLiteral("UPDATE T SET v = 'held' WHERE k = 1"));
    other->setLockTimeout(50);
    try {
        other->exec(QStringLiteral("UPDATE T SET v = 'waited' WHERE k = 1"));
        ADD_FAILURE() << "no lock time-out";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), 1222) << e.message().toStdString();
    }
    conn->commit();
    // The same update goes through once the lock is gone, which also shows that the time-out left
    // the connection usable.
    other->exec(QStringLiteral("UPDATE T SET v = 'waited' WHERE k = 1"));
    EngineStatement &st = conn->prepare(QStringLiteral("SELECT v FROM T WHERE k = 1"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0, ColumnReading{SqlType::VarChar}).toString(), "waited");
    st.reset();
}

// A statement still running when the interrupt check answers true is stopped with the
// command time-out's error; the connection goes on.
TEST_P(EngineConnectionTest, AStatementPastItsDeadlineIsStopped)
{
    int asked = 0;
    // Answers false three times and true from the fourth call on, so the statement is let run a
    // little before it is stopped.
    conn->setInterruptCheck([&] { return ++asked > 3; });
    // The recursion has no end condition and COUNT(*) needs all of its rows, so without the
    // interrupt this step would never return.
    EngineStatement &endless = conn->prepare(QStringLiteral(
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c"));
    try {
        endless.next();
        ADD_FAILURE() << "an endless statement ended";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), -2) << e.message().toStdString();
    }
    endless.reset();
    EXPECT_GT(asked, 3);
    // Must be cleared before the next statement: the counter is already past 3, so the check would
    // stop that one too. It also refers to a local variable of this test.
    conn->setInterruptCheck(nullptr);
    EXPECT_EQ(insert(*conn, 1), 0);
    EXPECT_EQ(keys(*conn), "1");
}

// While held, a schema's version is read once: another connection's DDL shows once the hold
// ends; this connection's own shows at once, outside a transaction, inside one and once that
// commits.
TEST_P(EngineConnectionTest, HeldSchemaVersionsShowOwnDdlAtOnceAndOthersOnceReleased)
{
    other = connect();
    const QString schema = conn->reachableSchema(QString());
    const auto version = [&] { return conn->catalog().generation(); };
    // `other` holds nothing, so its reading is the up-to-date version that `conn` is compared
    // with.
    const auto current = [&] { return other->catalog().generation(); };
    // Goes through `conn`'s own catalog, making this the connection's own DDL; the foreign changes
    // are run as plain SQL on `other`.
    const auto create = [&](const QString &name) {
        TableDef t;
        t.name = name;
        ColumnDef column;
        column.name = QStringLiteral("Importe");
        column.type = SqlType::Decimal;
        column.precision = 12;
        column.scale = 2;
        t.columns << column;
        conn->catalog().createTable(t);
    };

    conn->holdSchemaGenerations();
    const qint64 before = version();
    other->exec(QStringLiteral("CREATE TABLE Ajena (a INTEGER)"));
    EXPECT_NE(current(), before);
    EXPECT_EQ(version(), before);
    EXPECT_EQ(conn->schemaGeneration(schema), before);

    create(QStringLiteral("Propia"));
    const qint64 own = version();
    EXPECT_NE(own, before);
    // Own DDL brings the held version fully up to date, so it now takes in the table Ajena as
    // well, though the hold has not ended.
    EXPECT_EQ(own, current());
    EXPECT_EQ(conn->schemaGeneration(schema), own);

    conn->beginTransaction();
    create(QStringLiteral("EnTransaccion"));
    EXPECT_NE(version(), own);
    conn->commit();
    EXPECT_EQ(version(), current());

    // Holds are counted. This makes two, the release below leaves one, and the DROP stays unseen
    // until the second release.
    conn->holdSchemaGenerations(); // nested: released once, still held
    conn->releaseSchemaGenerations();
    const qint64 held = version();
    other->exec(QStringLiteral("DROP TABLE Ajena"));
    EXPECT_EQ(version(), held);
    conn->releaseSchemaGenerations();
    EXPECT_NE(version(), held);
    EXPECT_EQ(version(), current());
}
