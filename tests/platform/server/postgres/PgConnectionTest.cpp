#include "PgFixture.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/engine/EngineError.h"
#include "platform/server/postgres/PgStatement.h"
#include "platform/server/postgres/PostgresDialect.h"

#include <QDir>
#include <QTemporaryDir>

using namespace server;
using namespace server::postgres;

namespace {

// The error a call throws; number 0 when it throws none.
template <typename F>
EngineError engineError(F f)
{
    try {
        f();
    } catch (const EngineError &e) {
        return e;
    }
    return EngineError(ServerError(0, QString()), EngineError::Kind::Other, QString(), QString());
}

template <typename F>
ServerError serverError(F f)
{
    try {
        f();
    } catch (const ServerError &e) {
        return e;
    }
    return ServerError(0, QString());
}

qint64 count(PgConnection &c, const QString &sql)
{
    PgStatement &st = c.prepare(sql);
    EXPECT_TRUE(st.next());
    const qint64 n = st.value(0, ColumnReading{SqlType::BigInt}).toInt64();
    st.reset();
    return n;
}

} // namespace

using PgConnectionTest = PgFixture;

// Each value type arrives in binary and is read as the layer's variant of the column's SQL
// Server type; decimals exactly at their scale.
TEST_F(PgConnectionTest, ReadsBinaryResultsAsTheLayersValues)
{
    PgStatement &st = connection().prepare(QStringLiteral(
        "SELECT 7::smallint, 2147483647::int, 9007199254740993::bigint, 0.1::float8, "
        "12345678901234567890.12345678::numeric(28,8), -0.00000001::numeric(28,8), 1234.5678::numeric(19,4), "
        "'ab  '::bpchar(4), 'Ñandú'::text, '\\x00ff41'::bytea, '2024-02-29 13:45:30.123'::timestamp(3), "
        "'1899-12-30'::date, true, NULL::int, 3::smallint"));
    ASSERT_TRUE(st.next());
    struct Case
    {
        int column;
        ColumnReading reading;
        bool raw;
        Variant expected;
    };
    const Case cases[] = {
        {0, {SqlType::SmallInt, -1}, false, Variant(7)},
        {1, {SqlType::Int, -1}, false, Variant(2147483647)},
        {2, {SqlType::BigInt, -1}, false, Variant(qint64(9007199254740993LL))},
        {3, {SqlType::Float, -1}, false, Variant(0.1)},
        {5, {SqlType::Decimal, 8}, true, Variant(qint64(-1))},
        {6, {SqlType::Money, 4}, true, Variant(qint64(12345678))},
        {6, {SqlType::Money, 4}, false, Variant::fromCurrency(1234.5678)},
        {6, {SqlType::Decimal, 2}, true, Variant(qint64(123456))},
        {7, {SqlType::Char, -1}, false, Variant(QStringLiteral("ab  "))},
        {8, {SqlType::NVarChar, -1}, false, Variant(QStringLiteral("Ñandú"))},
        {9, {SqlType::VarBinary, -1}, false, Variant(QByteArray("\x00\xff\x41", 3))},
        {11, {SqlType::DateTime, -1}, false, Variant::fromDateTime(0.0)},
        {12, {SqlType::Bit, -1}, false, Variant(true)},
        {13, {SqlType::Int, -1}, false, Variant::null()},
        {14, {SqlType::Bit, -1}, false, Variant(true)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(st.value(c.column, c.reading, c.raw).debugText(), c.expected.debugText()) << "column " << c.column;
    // Beyond what an integer at scale 8 holds, the layer's bound on both engines: SQL Server's
    // overflow.
    try {
        st.value(4, {SqlType::Decimal, 8}, true);
        ADD_FAILURE() << "no overflow";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), 8115);
    }
    // 2024-02-29 13:45:30.123 as a TDateTime
    const double expected = 45351.0 + (13 * 3600 + 45 * 60 + 30.123) / 86400.0;
    EXPECT_NEAR(st.value(10, ColumnReading{SqlType::DateTime}).toDateTime(), expected, 1e-9);
    EXPECT_EQ(st.columnCount(), 15);
    EXPECT_FALSE(st.next());
}

// A statement is prepared once per connection: the same text gives the same statement,
// reset, with its parameters bound anew; texts and bytes reach the server unchanged.
TEST_F(PgConnectionTest, PreparedStatementsComeFromTheCache)
{
    const QString sql = QStringLiteral("SELECT $1::text || '|' || $2::int, length($3::bytea)");
    PgStatement &first = connection().prepare(sql);
    EXPECT_EQ(first.parameterCount(), 3);
    const QString awkward = QStringLiteral("O'Brien \"x\" \\ ; DROP TABLE t; --");
    first.bindText(1, awkward);
    first.bindInteger(2, -42);
    first.bindBlob(3, QByteArray("\x00\x01\x02", 3));
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value(0, ColumnReading{SqlType::NVarChar}).toString(), awkward + QStringLiteral("|-42"));
    EXPECT_EQ(first.value(1, ColumnReading{SqlType::Int}).toInt64(), 3);
    EXPECT_FALSE(first.next());

    PgStatement &again = connection().prepare(sql);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(connection().preparedCount(), 1);
    again.bindNull(1);
    ASSERT_TRUE(again.next());
    EXPECT_TRUE(again.value(0, ColumnReading{SqlType::NVarChar}).isNull());
    EXPECT_EQ(again.runCount(), 2);
}

// Inside a transaction a failing statement goes back to its savepoint: what ran before it
// stays, the transaction goes on and commits; the error carries SQL Server's number and
// PostgreSQL's SQLSTATE.
TEST_F(PgConnectionTest, AFailingStatementIsUndoneAndTheTransactionLivesOn)
{
    connection().exec(QStringLiteral("CREATE TABLE t (k int NOT NULL, v text, CONSTRAINT \"T_Clave1\" UNIQUE (k));"
                                     "CREATE UNIQUE INDEX \"T_Valor\" ON t (v)"));
    connection().exec(QStringLiteral("BEGIN"));
    PgStatement &insert = connection().prepare(QStringLiteral("INSERT INTO t VALUES ($1, $2)"));
    insert.bindInteger(1, 1);
    insert.bindText(2, QStringLiteral("a"));
    connection().runAtomically(insert, QStringLiteral("krm_1"));
    EXPECT_EQ(insert.rowsChanged(), 1);

    struct Case
    {
        qint64 key;
        const char *value;
        int number;
        const char *sqlState;
    };
    const Case cases[] = {
        {1, "b", 2627, "23505"},   // the declared key
        {2, "a", 2627, "23505"},   // a unique index: told apart only outside a failed transaction
    };
    for (const Case &c : cases) {
        insert.bindInteger(1, c.key);
        insert.bindText(2, QString::fromUtf8(c.value));
        const EngineError e = engineError([&] { connection().runAtomically(insert, QStringLiteral("krm_1")); });
        EXPECT_EQ(e.number(), c.number) << c.key << c.value;
        EXPECT_EQ(e.engineCode(), QString::fromUtf8(c.sqlState));
        EXPECT_EQ(e.kind(), EngineError::Kind::Constraint);
        EXPECT_TRUE(connection().inTransaction());
    }
    insert.bindNull(1);
    EXPECT_EQ(engineError([&] { connection().runAtomically(insert, QStringLiteral("krm_1")); }).number(), 515);

    insert.bindInteger(1, 2);
    insert.bindText(2, QStringLiteral("b"));
    connection().runAtomically(insert, QStringLiteral("krm_1"));
    connection().exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(count(connection(), QStringLiteral("SELECT count(*) FROM t")), 2);

    // Outside a transaction the unique index is told from the key.
    PgStatement &plain = connection().prepare(QStringLiteral("INSERT INTO t VALUES (3, 'a')"));
    const EngineError e = engineError([&] { plain.next(); });
    EXPECT_EQ(e.number(), 2601);
    EXPECT_TRUE(e.message().contains(QStringLiteral("T_Valor"))) << e.message().toStdString();
}

// PREPARE and DEALLOCATE are no part of a transaction: a statement whose preparation again
// was refused (its table gone) holds no name on the server, and preparing it again once the
// table is back lets go of nothing, so the transaction it runs in is not aborted.
TEST_F(PgConnectionTest, AStatementRefusedOnceIsPreparedAgainWithoutAbortingTheTransaction)
{
    connection().exec(QStringLiteral("CREATE TABLE n (k int)"));
    PgStatement &st = connection().prepare(QStringLiteral("SELECT k FROM n"));
    EXPECT_TRUE(st.preparedOnServer());
    connection().exec(QStringLiteral("BEGIN; DROP TABLE n; SAVEPOINT s"));
    EXPECT_EQ(engineError([&] { st.prepareAgain(); }).number(), 208);
    EXPECT_FALSE(st.preparedOnServer());
    connection().exec(QStringLiteral("ROLLBACK TO SAVEPOINT s; RELEASE SAVEPOINT s; "
                                     "CREATE TABLE n (k int); INSERT INTO n VALUES (7)"));
    st.prepareAgain();
    EXPECT_TRUE(st.preparedOnServer());
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0, ColumnReading{SqlType::Int}).toInt64(), 7);
    // An aborted transaction would end in a rollback, the table gone with it.
    connection().exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(count(connection(), QStringLiteral("SELECT count(*) FROM n")), 1);
}

TEST_F(PgConnectionTest, StatementErrorsBecomeSqlServersErrors)
{
    struct Case
    {
        const char *sql;
        int number;
        EngineError::Kind kind;
    };
    const Case cases[] = {
        {"SELECT * FROM missing", 208, EngineError::Kind::Statement},
        {"SELECT nope FROM pg_class", 207, EngineError::Kind::Statement},
        {"SELECT 1 / 0", 8134, EngineError::Kind::Statement},
        {"SELEC 1", 102, EngineError::Kind::Statement},
    };
    for (const Case &c : cases) {
        const EngineError e = engineError([&] { connection().prepare(QString::fromUtf8(c.sql)).next(); });
        EXPECT_EQ(e.number(), c.number) << c.sql << ": " << e.message().toStdString();
        EXPECT_EQ(e.kind(), c.kind) << c.sql;
    }
}

// Bad input on connecting: a server that is not there, a login that does not exist, a site
// database that does not exist or is not in UTF8: each a SQL Server-style error naming the
// cause, never the password.
TEST_F(PgConnectionTest, ConnectionFailuresNameTheirCause)
{
    QTemporaryDir noServer;
    PgSettings refused = clusterSettings(database());
    refused.serverName = noServer.path() + QStringLiteral(":5999/") + database();
    refused.password = QStringLiteral("s3cr3t-pass");
    PgSettings wrongUser = clusterSettings(database());
    wrongUser.user = QStringLiteral("nobody_here");
    wrongUser.password = QStringLiteral("s3cr3t-pass");
    PgSettings wrongDatabase = clusterSettings(QStringLiteral("no_such_site"));
    wrongDatabase.password = QStringLiteral("s3cr3t-pass");
    admin().exec(QStringLiteral("CREATE DATABASE \"%1_latin\" TEMPLATE template0 ENCODING 'LATIN1' "
                                "LC_COLLATE 'C' LC_CTYPE 'C'").arg(database()));
    PgSettings latin = clusterSettings(database() + QStringLiteral("_latin"));
    struct Case
    {
        const PgSettings *settings;
        int number;
        const char *names;
    };
    const Case cases[] = {
        {&refused, 53, "5999"},
        {&wrongUser, 18456, "nobody_here"},
        {&wrongDatabase, 4060, "no_such_site"},
        {&latin, 50000, "LATIN1"},
    };
    for (const Case &c : cases) {
        const ServerError e = serverError([&] { PgConnection connection(*c.settings); });
        EXPECT_EQ(e.number(), c.number) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.names))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("s3cr3t"))) << e.message().toStdString();
    }
    admin().exec(QStringLiteral("DROP DATABASE \"%1_latin\"").arg(database()));
}
