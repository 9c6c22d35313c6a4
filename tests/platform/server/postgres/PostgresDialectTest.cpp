#include "PgFixture.h"

#include "platform/server/postgres/PgStatement.h"
#include "platform/server/postgres/PostgresDialect.h"

using namespace server;
using namespace server::postgres;

TEST(PostgresDialect, SpellsTheTranslatorsPieces)
{
    const PostgresDialect &d = PostgresDialect::instance();
    struct Case
    {
        QString written;
        const char *expected;
    };
    const Case cases[] = {
        {d.parameter(3), "$3"},
        {d.quoteIdentifier(QStringLiteral("a\"b")), "\"a\"\"b\""},
        {d.quoteLiteral(QStringLiteral("O'Brien \\n")), "'O''Brien \\n'"},
        {d.tableName(QStringLiteral("EMP7"), QStringLiteral("FACTURA")), "\"EMP7\".\"FACTURA\""},
        // the layer's built-ins live in krm; SQL's own functions and aggregates are the engine's
        {d.call(QStringLiteral("t_len"), {QStringLiteral("x")}, false), "krm.\"t_len\"(x)"},
        {d.call(QStringLiteral("fnPralix_Total"), {QStringLiteral("1"), QStringLiteral("2")}, false),
         "krm.\"fnpralix_total\"(1, 2)"},
        {d.call(QStringLiteral("count"), {QStringLiteral("x")}, true), "count(DISTINCT x)"},
        {d.call(QStringLiteral("coalesce"), {QStringLiteral("a"), QStringLiteral("b")}, false), "coalesce(a, b)"},
        {d.collate(QStringLiteral("x"), QStringLiteral("SQL_Latin1_General_Cp1_CI_AI")),
         "(x COLLATE krm.\"SQL_Latin1_General_Cp1_CI_AI\")"},
        // a parameter is a bpchar there, as its texts are bound
        {d.collate(QStringLiteral("$12"), QStringLiteral("Latin1_General_CS_AS")),
         "($12::bpchar COLLATE krm.\"SQL_Latin1_General_Cp1_CS_AS\")"},
        // a text compared as a column's: bpchar ignores trailing blanks
        {d.blankPadded(QStringLiteral("krm.\"t_ltrim\"(x)")), "(krm.\"t_ltrim\"(x))::bpchar"},
        {d.rowId(), "ctid"},
        {d.limit(QStringLiteral("$1")), " LIMIT ($1)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.written.toStdString(), c.expected);
}

using PostgresDialectOnServer = PgFixture;

// The pieces that are values evaluate on the server to what SQL Server gives.
TEST_F(PostgresDialectOnServer, ValuesEvaluateAsOnSqlServer)
{
    const PostgresDialect &d = PostgresDialect::instance();
    PgStatement &st = connection().prepare(QStringLiteral("SELECT ") + d.exclusiveOr(QStringLiteral("12"), QStringLiteral("10"))
                                           + QStringLiteral(", ") + d.binaryLiteral(QStringLiteral("0aff"))
                                           + QStringLiteral(", ") + d.quoteLiteral(QStringLiteral("it's \\ here")));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0, ColumnReading{SqlType::Int}).toInt64(), 6);
    EXPECT_EQ(st.value(1, ColumnReading{SqlType::VarBinary}).toBytes(), QByteArray("\x0a\xff", 2));
    EXPECT_EQ(st.value(2, ColumnReading{SqlType::VarChar}).toString(), QStringLiteral("it's \\ here"));
}

// The two-phase UPDATE replaces the rows as a whole, so a key whose values move past one
// another ends without a duplicate; a row paired twice by FROM changes once.
TEST_F(PostgresDialectOnServer, TwoPhaseUpdateChecksOnlyTheFinalRows)
{
    connection().exec(QStringLiteral("CREATE TABLE l (n int NOT NULL, t text, CONSTRAINT \"L_Clave1\" UNIQUE (n));"
                                     "INSERT INTO l VALUES (1, 'a'), (2, 'b'), (3, 'c')"));
    const PostgresDialect &d = PostgresDialect::instance();
    const auto u = d.twoPhaseUpdate(QStringLiteral("\"l\""), {QStringLiteral("n"), QStringLiteral("t")},
                                    QStringLiteral("SELECT l.ctid, l.n + 1, l.t FROM l, (VALUES (1), (2)) AS twice(x)"));
    for (const QString &sql : u.prepare)
        connection().exec(sql);
    PgStatement &fill = connection().prepare(u.fill);
    EXPECT_FALSE(fill.next());
    EXPECT_EQ(fill.rowsChanged(), 3);
    connection().exec(QStringLiteral("BEGIN"));
    for (const QString &sql : u.replace)
        connection().exec(sql);
    connection().exec(QStringLiteral("COMMIT"));
    connection().exec(u.cleanUp);
    PgStatement &rows = connection().prepare(QStringLiteral("SELECT string_agg(n || t, ',' ORDER BY n) FROM l"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0, ColumnReading{SqlType::VarChar}).toString(), QStringLiteral("2a,3b,4c"));
}
