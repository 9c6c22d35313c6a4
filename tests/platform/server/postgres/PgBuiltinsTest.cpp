/*
 * Evaluates krm functions and dialect-made conditions on a PostgreSQL site and compares the text
 * that comes back with what each case expects. Most tests walk a table of cases and hand one
 * expression to value(), where a null reads as "NULL" and a raised error as "ERR" with its number.
 * For LIKE and decimal arithmetic the same operands also go through the embedded C++ code, so a
 * case fails when either side departs. Tests that need tables, session settings or bound
 * parameters work through connection(), and reset a statement before it is bound again.
 */
#include "PgSiteFixture.h"

#include "platform/server/DecimalTypes.h"
#include "platform/server/SqlCollation.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/SqlLike.h"
#include "platform/server/postgres/PostgresDialect.h"

using namespace server;
using namespace server::postgres;

namespace {

// A null pointer becomes the bare keyword NULL, which SQL reads as a null and not as a four-letter
// text. Other text is decoded as UTF-8, which the accented cases need, and quoted by the dialect.
QString literal(const char *text)
{
    return text ? PostgresDialect::instance().quoteLiteral(QString::fromUtf8(text)) : QStringLiteral("NULL");
}

} // namespace

using PgBuiltinsOnServer = PgSiteFixture;

// LIKE under each collation folds both sides and matches under "C": one table, each case
// matched on the server and by the embedded engine's matcher.
TEST_F(PgBuiltinsOnServer, LikeMatchesAsTheEmbeddedEngine)
{
    struct Case
    {
        const char *collation;
        const char *value;
        const char *pattern;
        // Null when the case has no ESCAPE clause; this selects the function without an escape
        // argument.
        const char *escape;
        bool expected;
    };
    const char *ciai = "SQL_Latin1_General_Cp1_CI_AI";
    // Blanks count on one side only: the value "abc   " matches "abc", but the pattern "abc "
    // needs a blank that "abc" lacks. "cami_" covers five characters, so the six of "Camión" fail.
    // "[[]x]" is a set holding just "[", followed by the plain text "x]". With "!" as escape,
    // "50!%" wants a real percent sign, so "500" fails. The row of brackets and operators shows
    // that characters special to regular expressions stand for themselves. Modern_Spanish keeps ñ
    // apart from n even when accents are ignored; the Latin1 collation does not.
    const Case cases[] = {
        {ciai, "Camión grande", "cami%", nullptr, true},
        {ciai, "Camión", "CAMION", nullptr, true},
        {ciai, "Camión", "cami_n", nullptr, true},
        {ciai, "Camión", "cami_", nullptr, false},
        {ciai, "abc   ", "abc", nullptr, true},           // trailing blanks of the value
        {ciai, "abc", "abc ", nullptr, false},
        {ciai, "b1", "[a-c]_", nullptr, true},
        {ciai, "d1", "[a-c]%", nullptr, false},
        {ciai, "x", "[^a]", nullptr, true},
        {ciai, "A", "[^a]", nullptr, false},
        {ciai, "50%", "50!%", "!", true},
        {ciai, "500", "50!%", "!", false},
        {ciai, "a.c", "a.c", nullptr, true},
        {ciai, "abc", "a.c", nullptr, false},
        {ciai, "(a+b)*$^|{}\\", "(a+b)*$^|{}\\", nullptr, true},
        {ciai, "[x]", "[[]x]", nullptr, true},
        {ciai, "", "%", nullptr, true},
        {ciai, "línea\nsegunda", "%segunda", nullptr, true},
        {"SQL_Latin1_General_Cp1_CI_AS", "Camión", "camion", nullptr, false},
        {"SQL_Latin1_General_Cp1_CI_AS", "CAMIÓN", "camión", nullptr, true},
        {"SQL_Latin1_General_Cp1_CS_AI", "Camión", "camion", nullptr, false},
        {"SQL_Latin1_General_Cp1_CS_AI", "Camión", "Camion", nullptr, true},
        {"SQL_Latin1_General_Cp1_CS_AS", "Camión", "Camion", nullptr, false},
        {"Modern_Spanish_CI_AI", "PEÑA", "pe_a", nullptr, true},
        {"Modern_Spanish_CI_AI", "peña", "pena", nullptr, false},
        {ciai, "peña", "pena", nullptr, true},
        {"Latin1_General_BIN", "Abc", "a%", nullptr, false},
        {"Latin1_General_BIN", "Abc", "A%", nullptr, true},
    };
    for (const Case &c : cases) {
        const QString sql = c.escape ? QStringLiteral("krm.t_like_escape(%1, %2, %3, %4)")
                                           .arg(literal(c.value), literal(c.pattern), literal(c.escape), literal(c.collation))
                                     : QStringLiteral("krm.t_like(%1, %2, %3)")
                                           .arg(literal(c.value), literal(c.pattern), literal(c.collation));
        EXPECT_EQ(value(sql), QLatin1String(c.expected ? "true" : "false"))
            << c.collation << ": '" << c.value << "' LIKE '" << c.pattern << "'";
        // Zero is passed when the case has no escape. Otherwise the first byte alone is widened to
        // a character, so an escape in the table has to be a single ASCII character.
        const like::Pattern embedded(QString::fromUtf8(c.pattern), c.escape ? char32_t(c.escape[0]) : 0,
                                     collation::flagsOrDefault(QString::fromLatin1(c.collation)));
        // Both checks are EXPECT, so a mismatch on the server still lets the embedded matcher
        // report on the same case.
        EXPECT_EQ(embedded.matches(QString::fromUtf8(c.value)), c.expected)
            << "embedded " << c.collation << ": '" << c.value << "' LIKE '" << c.pattern << "'";
    }
}

// LIKE as the dialect writes it on a column of a nondeterministic collation, which
// PostgreSQL 15 refuses to match a pattern under: the column's collation, which the
// translation names, decides.
TEST_F(PgBuiltinsOnServer, LikeOnColumnsUsesTheColumnsCollation)
{
    // Has to agree with the CREATE TABLE below, because the dialect gets the collation from here
    // and not from the server. A name other than "ci" gives the case- and accent-sensitive
    // collation.
    const auto collationOf = [](const char *column) {
        return qstrcmp(column, "ci") == 0 ? QStringLiteral("SQL_Latin1_General_Cp1_CI_AI")
                                          : QStringLiteral("SQL_Latin1_General_Cp1_CS_AS");
    };
    connection().exec(QStringLiteral(
        "CREATE TABLE t (ci bpchar COLLATE krm.\"SQL_Latin1_General_Cp1_CI_AI\", "
        "cs bpchar COLLATE krm.\"SQL_Latin1_General_Cp1_CS_AS\");"
        "INSERT INTO t VALUES ('Camión  ', 'Camión'), ('camion', 'camion'), ('otro', 'otro')"));
    const PostgresDialect &d = PostgresDialect::instance();
    struct Case
    {
        const char *column;
        const char *pattern;
        bool negated;
        const char *count;
    };
    // On ci, "CAMION" finds both 'Camión  ' and 'camion', as case, accent and trailing blanks are
    // ignored; NOT LIKE "cam%" leaves just 'otro'. On cs, "Cami_n" finds 'Camión' alone, since the
    // underscore takes the accented letter, and "cam%" finds 'camion' alone because of the capital
    // C.
    const Case cases[] = {
        {"ci", "CAMION", false, "2"},
        {"ci", "cam%", true, "1"},
        {"cs", "Cami_n", false, "1"},
        {"cs", "cam%", false, "1"},
    };
    for (const Case &c : cases) {
        // The empty QString stands for a condition without an escape character.
        const QString condition = d.like(d.quoteIdentifier(QString::fromLatin1(c.column)), literal(c.pattern), QString(),
                                         c.negated, collationOf(c.column));
        EXPECT_EQ(text(QStringLiteral("SELECT count(*)::text FROM t WHERE ") + condition), QLatin1String(c.count))
            << condition.toStdString();
    }
    // A pattern that begins with constant characters lets an index on the column serve.
    connection().exec(QStringLiteral("CREATE INDEX t_ci ON t (ci); CREATE INDEX t_cs ON t (cs);"
                                     "INSERT INTO t SELECT 'x' || g, 'x' || g FROM generate_series(1, 2000) g;"
                                     "INSERT INTO t VALUES ('CAMIÓN😀', 'Cami😀'); ANALYZE t;"
                                     "SET enable_seqscan = off; SET enable_bitmapscan = off"));
    // The counts include the rows added after the index was made. On ci, "cami%" finds 'Camión  ',
    // 'camion' and 'CAMIÓN😀'; on cs, "Cami%" finds 'Camión' and 'Cami😀'. The emoji lies outside
    // the basic plane, so a range built from the prefix that ended too low would lose those rows.
    // "x19__" takes x1900 to x1999, which is 100 rows, and not x190, which is one character short.
    // The quote in "o'tro%" has to survive into valid SQL.
    const struct
    {
        const char *column;
        const char *pattern;
        const char *count;
    } ranged[] = {{"ci", "cami%", "3"}, {"ci", "CAMION%", "3"}, {"cs", "Cami%", "2"}, {"cs", "cam%", "1"},
                  {"ci", "x19__", "100"}, {"ci", "o'tro%", "0"}};
    for (const auto &c : ranged) {
        const QString condition = d.like(d.quoteIdentifier(QString::fromLatin1(c.column)), literal(c.pattern), QString(),
                                         false, collationOf(c.column));
        EXPECT_EQ(text(QStringLiteral("SELECT count(*)::text FROM t WHERE ") + condition), QString::fromLatin1(c.count))
            << condition.toStdString();
        // A full scan would give the same count, so the plan has to name an index as well. With
        // sequential and bitmap scans disabled, PostgreSQL falls back to them just when the
        // condition gives it no index path, whatever the size of the table.
        EXPECT_TRUE(text(QStringLiteral("EXPLAIN SELECT * FROM t WHERE ") + condition).contains(QLatin1String("Index")))
            << condition.toStdString();
    }

    // A parameter as the value takes the database's collation.
    PgStatement &st = connection().prepare(QStringLiteral("SELECT ")
                                           + d.like(d.parameter(1), literal("CAM%"), QString(), false,
                                                    QStringLiteral("SQL_Latin1_General_Cp1_CI_AI")));
    // Parameters are numbered from 1, while result columns are read from 0.
    st.bindText(1, QStringLiteral("camión"));
    // ASSERT, because the next line reads a column and needs a row to read from.
    ASSERT_TRUE(st.next());
    EXPECT_TRUE(st.value(0, {SqlType::Bit}).toBool());
    st.reset();

    // The expression of a constant pattern is made when the statement is planned, not for
    // each row: the plan holds it as a constant.
    PgStatement &explain = connection().prepare(
        QStringLiteral("EXPLAIN (VERBOSE) SELECT * FROM t WHERE ")
        + d.like(d.quoteIdentifier(QStringLiteral("cs")), literal("%[0-a]x"), QString(), false, collationOf("cs")));
    // EXPLAIN returns one row for each line of the plan, so the lines are joined before they are
    // searched.
    QString plan;
    while (explain.next())
        plan += explain.value(0, {SqlType::VarChar}).toString() + u'\n';
    explain.reset();
    // Gives the next check its meaning: a plan with no filter would also lack the function's name.
    // The pattern starts with a wildcard, so there is no constant prefix to turn into an index
    // range and the match has to stay as a filter.
    EXPECT_TRUE(plan.contains(QLatin1String("Filter"))) << plan.toStdString();
    // If the name were still in the plan, the pattern would be translated again for each row
    // tested.
    EXPECT_FALSE(plan.contains(QLatin1String("t_like_regex"))) << plan.toStdString();
}

// CHARINDEX, REPLACE and PATINDEX find under the collation; the texts they give keep the
// original characters; bpchar values keep their blanks where SQL Server counts them.
TEST_F(PgBuiltinsOnServer, TextFunctionsAsOnSqlServer)
{
    struct Case
    {
        const char *expression;
        const char *expected;
    };
    // A start position moves the search but not the count: 'b' sought from 3 in 'abcabc' is
    // reported at 5. SUBSTRING from 0 for 3 covers positions 0 to 2, of which 1 and 2 exist,
    // giving "ab". STUFF removes "bcd" before it puts in "XY", and gives NULL for a start past the
    // end. The appended '|' makes trailing blanks visible in the result. ROUND takes 2.5 to 3,
    // where half-to-even would give 2, and a third argument of 1 cuts 2.567 to 2.56.
    const Case cases[] = {
        {"krm.t_charindex('ION', 'Camión')", "4"},
        {"krm.t_charindex('b', 'abcabc', 3)", "5"},
        {"krm.t_charindex('', 'abc')", "0"},
        {"krm.t_charindex('x', NULL)", "NULL"},
        {"krm.t_charindex_in('SQL_Latin1_General_Cp1_CS_AS', 'ION', 'Camión')", "0"},
        {"krm.t_replace('Camión CAMION', 'camion', 'bus')", "bus bus"},
        {"krm.t_replace_in('Latin1_General_BIN', 'aAa', 'a', 'x')", "xAx"},
        {"krm.t_replace('abc', '', 'x')", "abc"},
        {"krm.t_patindex('%ión%', 'Camion grande')", "4"},
        {"krm.t_patindex('%[0-9]%', 'abc7d')", "4"},
        {"krm.t_patindex('ab%', 'abc')", "1"},
        {"krm.t_patindex('b%', 'abc')", "0"},
        {"krm.t_patindex('%', '')", "0"},
        {"krm.t_len('ab  '::bpchar)", "2"},
        {"krm.t_len('  ab  ')", "4"},
        {"krm.t_datalength('ab  '::bpchar, 0)", "4"},
        {"krm.t_datalength('ñ', -2)", "2"},
        {"krm.t_left('ab  '::bpchar, 3) || '|'", "ab |"},
        {"krm.t_left('abc', -1)", "ERR 536"},
        {"krm.t_right('abc', 2)", "bc"},
        {"krm.t_substring('ab  '::bpchar, 2, 5) || '|'", "b  |"},
        {"krm.t_substring('abcdef', 0, 3)", "ab"},
        {"krm.t_substring('abc', 2, -1)", "ERR 537"},
        {"krm.t_stuff('abcdef', 2, 3, 'XY')", "aXYef"},
        {"krm.t_stuff('abc', 5, 1, 'x')", "NULL"},
        {"krm.t_ltrim('  a  '::bpchar) || '|'", "a  |"},
        {"krm.t_rtrim('  a  ') || '|'", "  a|"},
        {"krm.t_upper('ñandú')", "ÑANDÚ"},
        {"krm.t_char(65) || krm.t_char(241)", "Añ"},
        {"krm.t_char(300)", "NULL"},
        {"krm.t_ascii('')", "NULL"},
        {"krm.t_unicode('€')", "8364"},
        {"krm.t_replicate('ab', 3)", "ababab"},
        {"krm.t_replicate('ab', -1)", "NULL"},
        {"krm.t_space(2) || '|'", "  |"},
        {"krm.t_concat('a', 'b', 'c')", "abc"},
        {"krm.t_concat('a', NULL)", "NULL"},
        {"krm.t_isnull(NULL::int, 2.5)", "2.5"},
        {"krm.t_text('a '::bpchar) || krm.t_text('b')", "a b"},
        {"krm.t_padchar('ab', 4) || '|'", "ab  |"},
        {"krm.t_isnumeric('1,234.5')", "1"},
        {"krm.t_isnumeric('12a')", "0"},
        {"krm.t_round(2.5::float8, 0)", "3"},
        {"krm.t_round(2.567::float8, 2, 1)", "2.56"},
        {"krm.t_sqrt(-1)", "ERR 3623"},
    };
    // Expressions and results are both decoded as UTF-8, since the accented letters stand inside
    // the SQL literals themselves.
    for (const Case &c : cases)
        EXPECT_EQ(value(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

// Date functions count SQL Server's boundaries and parts (weeks from Sunday).
TEST_F(PgBuiltinsOnServer, DateFunctionsAsOnSqlServer)
{
    struct Case
    {
        const char *expression;
        const char *expected;
    };
    // Adding a month to 31 January stops at the last day of February, and 2.9 days counts as 2.
    // SQL Server's datetime moves in steps of 1/300 second, so 2 ms rounds to one step, shown as
    // .003. DATEDIFF counts boundaries crossed, not time elapsed: 23:59 on 31 December to midnight
    // is one year. The year 2024 began on a Monday, so Saturday the 6th closes week 1 and Sunday
    // the 7th opens week 2. The number 2 means two days after 1900-01-01.
    const Case cases[] = {
        {"krm.t_dateadd('mm', 1, '2024-01-31')", "2024-02-29 00:00:00"},
        {"krm.t_dateadd('yy', -1, '2024-02-29')", "2023-02-28 00:00:00"},
        {"krm.t_dateadd('d', 2.9, '2024-01-01')", "2024-01-03 00:00:00"},
        {"krm.t_dateadd('ms', 2, '2024-01-01')", "2024-01-01 00:00:00.003"},
        {"krm.t_dateadd('hh', 25, '2024-01-01')", "2024-01-02 01:00:00"},
        {"krm.t_dateadd('nonsense', 1, '2024-01-01')", "ERR 155"},
        {"krm.t_datediff('yy', '2023-12-31 23:59', '2024-01-01')", "1"},
        {"krm.t_datediff('mm', '2024-01-31', '2024-02-01')", "1"},
        {"krm.t_datediff('dd', '2024-01-01 23:00', '2024-01-02 01:00')", "1"},
        {"krm.t_datediff('wk', '2024-01-06', '2024-01-07')", "1"}, // Saturday to Sunday
        {"krm.t_datediff('wk', '2024-01-07', '2024-01-13')", "0"},
        {"krm.t_datediff('hh', '2024-01-01 10:59', '2024-01-01 11:00')", "1"},
        {"krm.t_datediff('ss', '2024-01-01 10:00:00.997', '2024-01-01 10:00:01')", "1"},
        {"krm.t_datediff('ms', '2024-01-01', '2024-01-01 00:00:01.5')", "1500"},
        {"krm.t_datediff('dd', '2024-01-10', '2024-01-01')", "-9"},
        {"krm.t_datepart('dw', '2024-01-07')", "1"},  // Sunday
        {"krm.t_datepart('wk', '2024-01-07')", "2"},
        {"krm.t_datepart('wk', '2024-01-06')", "1"},
        {"krm.t_datepart('dy', '2024-12-31')", "366"},
        {"krm.t_datepart('qq', '2024-08-01')", "3"},
        {"krm.t_datepart('ms', '2024-01-01 10:00:05.997')", "997"},
        {"krm.t_datepart('ss', '2024-01-01 10:00:05.997')", "5"},
        {"krm.t_year('2024-05-06') * 10000 + krm.t_month('2024-05-06') * 100 + krm.t_day('2024-05-06')", "20240506"},
        {"krm.t_todate(2::float8)", "1900-01-03 00:00:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected)) << c.expression;
}

// Decimal arithmetic: the result type SQL Server gives (decimals::arithmetic) rounds or, for
// a quotient, truncates the exact value; the same operation on the embedded engine's scaled
// integers gives the same digits. Overflow is 8115, a zero divisor 8134.
TEST_F(PgBuiltinsOnServer, DecimalArithmeticTakesSqlServersResultType)
{
    // Holds no expected result: the embedded arithmetic supplies it for each case.
    struct Case
    {
        const char *a;
        sql::TypeInfo ta;
        char op;
        const char *b;
        sql::TypeInfo tb;
    };
    using sql::decimals::decimalType;
    using sql::decimals::moneyType;
    // One divided by three as decimal(10,2) has 13 decimals under SQL Server's rule, max(6, 2 + 10
    // + 1). Minus two thirds then tells truncation, ending in 6, from rounding, ending in 7. The
    // last case reaches 100000000.00, one digit more than its operands can hold, and fits because
    // subtraction widens the precision by one.
    const Case cases[] = {
        {"1234.56", decimalType(12, 2), '+', "0.0001", decimalType(12, 4)},
        {"1234.56", decimalType(12, 2), '*', "3.3333", decimalType(12, 4)},
        {"-7.25", decimalType(5, 2), '*', "1.5", decimalType(3, 1)},
        {"1", decimalType(10, 2), '/', "3", decimalType(10, 2)},
        {"-2", decimalType(10, 2), '/', "3", decimalType(10, 2)},
        {"100", decimalType(28, 8), '/', "7", decimalType(28, 8)},
        {"10.5", decimalType(5, 1), '%', "3", decimalType(5, 1)},
        {"19.99", moneyType(), '*', "3", decimalType(10, 0)},
        {"0.3333", moneyType(), '/', "3", moneyType()},
        {"99999999.99", decimalType(10, 2), '-', "-0.01", decimalType(10, 2)},
    };
    for (const Case &c : cases) {
        // The result type is worked out first, and its scale and precision go to both the server
        // call and the embedded operation, so the two sides round at the same digit.
        const sql::TypeInfo r = sql::decimals::arithmetic(c.ta, c.tb, QChar::fromLatin1(c.op));
        const int sa = sql::decimals::scaleOf(c.ta), sb = sql::decimals::scaleOf(c.tb);
        const int rs = sql::decimals::scaleOf(r), rp = sql::decimals::precisionOf(r);
        const bool money = r.type == SqlType::Money;
        // The remainder is the fallback here and also in the switch below, so a new operator has
        // to be added in both places.
        const char *name = c.op == '+' ? "t_dadd" : c.op == '-' ? "t_dsub" : c.op == '*' ? "t_dmul" : c.op == '/' ? "t_ddiv" : "t_dmod";
        // Each arg() call fills the lowest placeholder left, so the chain has to keep the order of
        // the function's parameters: each operand with its scale, then the result's scale, its
        // precision and the money flag.
        const QString call = QStringLiteral("krm.%1(%2, %3, %4, %5, %6, %7, %8)")
                                 .arg(QLatin1String(name), QLatin1String(c.a))
                                 .arg(sa)
                                 .arg(QLatin1String(c.b))
                                 .arg(sb)
                                 .arg(rs)
                                 .arg(rp)
                                 .arg(money ? 1 : 0);
        decimal::Int128 a = 0, b = 0, out = 0;
        // Parsing gives an integer scaled by the operand's type: "1234.56" at scale 2 becomes
        // 123456. The operations below take 64-bit operands, so a case's scaled values have to
        // stay within that range.
        ASSERT_EQ(decimal::parse(QString::fromLatin1(c.a), sa, false, false, &a), decimal::Status::Ok);
        ASSERT_EQ(decimal::parse(QString::fromLatin1(c.b), sb, false, false, &b), decimal::Status::Ok);
        decimal::Status status = decimal::Status::Ok;
        switch (c.op) {
        case '+': status = decimal::add(qint64(a), sa, qint64(b), sb, rs, &out); break;
        case '-': status = decimal::subtract(qint64(a), sa, qint64(b), sb, rs, &out); break;
        case '*': status = decimal::multiply(qint64(a), sa, qint64(b), sb, rs, &out); break;
        case '/': status = decimal::divide(qint64(a), sa, qint64(b), sb, rs, &out); break;
        default: status = decimal::modulo(qint64(a), sa, qint64(b), sb, rs, &out); break;
        }
        // Any failed status and any result too wide for the precision become 8115. A zero divisor
        // therefore cannot go in the table, as the server reports 8134 for it; it has its own
        // check below.
        const QString embedded = status == decimal::Status::Ok && decimal::fits(out, rp) ? decimal::text(out, rs)
                                                                                          : QStringLiteral("ERR 8115");
        EXPECT_EQ(value(call), embedded) << call.toStdString();
    }
    // The sum is 100000000.00, which needs 11 digits where the call allows 10.
    EXPECT_EQ(value(QStringLiteral("krm.t_dadd(99999999.99, 2, 0.01, 2, 2, 10, 0)")), QStringLiteral("ERR 8115"));
    EXPECT_EQ(value(QStringLiteral("krm.t_ddiv(1, 0, 0, 0, 6, 38, 0)")), QStringLiteral("ERR 8134"));
    EXPECT_EQ(value(QStringLiteral("krm.t_dconv('12.345', -1, 5, 2)")), QStringLiteral("12.35"));
    EXPECT_EQ(value(QStringLiteral("krm.t_dconv('$1,234.5', -2, 19, 4)")), QStringLiteral("1234.5000"));
    EXPECT_EQ(value(QStringLiteral("krm.t_dconv('abc', -1, 5, 2)")), QStringLiteral("ERR 8114"));
    // The nearest double to 1.005 lies slightly below it, so rounding the exact binary value would
    // give 1.00. The expected 1.01 needs the conversion to round the decimal digits the number is
    // written with.
    EXPECT_EQ(value(QStringLiteral("krm.t_dconv(1.005::float8, -1, 5, 2)")), QStringLiteral("1.01"));
    // The result keeps three decimals although it is rounded to two. The fourth argument chooses
    // between rounding, 2.350, and cutting off, 2.340 in the next line.
    EXPECT_EQ(value(QStringLiteral("krm.t_dround(2.345, 3, 2, 0, 10)")), QStringLiteral("2.350"));
    EXPECT_EQ(value(QStringLiteral("krm.t_dround(2.345, 3, 2, 1, 10)")), QStringLiteral("2.340"));
    // Negative values show the direction: floor goes away from zero to -3, ceiling towards it to
    // -2.
    EXPECT_EQ(value(QStringLiteral("krm.t_dfloor(-2.5, 1) || ',' || krm.t_dceiling(-2.5, 1)")), QStringLiteral("-3,-2"));
    EXPECT_EQ(value(QStringLiteral("krm.t_dtext(0.5, 2)")), QStringLiteral("0.50"));
}

// A prepared statement planned once for any value (a generic plan) compares a decimal column
// with a text parameter converted by t_dconv: the planner's estimate of the condition never
// raises the conversion's error ahead of time; a text that is not a number still fails when
// the statement runs.
TEST_F(PgBuiltinsOnServer, GenericPlanRaisesOnlyForItsValues)
{
    // The forced setting makes PostgreSQL plan without looking at the bound values, from the first
    // run on.
    connection().exec(QStringLiteral("CREATE TABLE generico (v numeric(28, 8)); INSERT INTO generico VALUES (33.33);"
                                     "SET plan_cache_mode = force_generic_plan"));
    PgStatement &st = connection().prepare(
        QStringLiteral("SELECT count(*)::int FROM generico WHERE v = krm.t_dconv($1, -1, 28, 8) "
                       "AND v <> krm.t_ddiv(v, 8, $2::numeric, 0, 8, 38, 0)"));
    for (int i = 0; i < 8; ++i) {
        st.bindText(1, QStringLiteral("33.33"));
        st.bindText(2, QStringLiteral("3"));
        ASSERT_TRUE(st.next()) << i;
        // The single row meets both conditions: 33.33 equals the converted text, and 33.33 / 3 is
        // 11.11, which differs from it.
        EXPECT_EQ(st.value(0, {SqlType::Int}).toInt(), 1) << i;
        st.reset();
    }
    st.bindText(1, QStringLiteral("abc"));
    st.bindText(2, QStringLiteral("3"));
    // The same prepared statement has just succeeded eight times, so the error comes from the
    // bound text, and it appears when the statement runs.
    EXPECT_THROW(st.next(), EngineError);
    st.reset();
    // SET lasts for the whole session, so the planner's usual choice is restored once the
    // statement is done.
    connection().exec(QStringLiteral("RESET plan_cache_mode"));
}
