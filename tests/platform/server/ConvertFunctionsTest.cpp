// CAST and CONVERT as SQL Server documents them: texts of numbers and dates (with the
// CONVERT styles), lengths, rounding to a decimal scale, and the conversion errors.
#include "BuiltinsFixture.h"

namespace {

using ConvertFunctions = BuiltinsFixture;

TEST_F(ConvertFunctions, NumbersToText)
{
    check({
        {"t_cast(123, 'varchar(10)')", "123"},
        {"t_cast(-7, 'VARCHAR')", "-7"},
        // An int that does not fit its character type gives "*".
        {"t_cast(12345, 'varchar(3)')", "*"},
        {"t_cast(1234.5, 'varchar(20)')", "1234.5"},
        {"t_cast(1e20, 'varchar(20)')", "1e+020"},
        {"t_cast(1.5, 'varchar(2)')", "ERR 232"},
        {"t_cast(123456789.0, 'varchar(30)')", "1.23457e+008"},
        {"t_cast(t_cast(1.5, 'decimal(12,2)'), 'varchar(20)')", "1.50"},
        {"t_cast(t_cast(-0.5, 'numeric(9,3)'), 'varchar(20)')", "-0.500"},
        {"t_cast(t_dround(t_cast(2.5, 'decimal(9,4)'), 4, 0, NULL, 9), 'varchar(20)', 'decimal(9,4)')", "3.0000"},
        {"t_cast(1234.5, 'varchar(20)', 'decimal(12,2)')", "1234.50"},
        {"t_cast(12345678.9, 'varchar(20)', 'decimal(12,2)')", "12345678.90"},
        {"t_convert('varchar(20)', 1234.5, 0, 'decimal(12,3)')", "1234.500"},
        {"t_convert('varchar(20)', 1234.5, NULL)", "NULL"},
        {"t_cast(t_cast(123.45, 'decimal(5,2)'), 'varchar(4)')", "ERR 8115"},
        {"t_convert('varchar', t_cast(1234.5, 'money'))", "1234.50"},
        {"t_convert('varchar', t_cast(1234567.5, 'money'), 1)", "1,234,567.50"},
        {"t_convert('varchar', t_cast(1234.5, 'money'), 2)", "1234.5000"},
        {"t_cast(NULL, 'varchar(10)')", "NULL"},
    });
}

TEST_F(ConvertFunctions, TextLengthsTruncateAndPad)
{
    check({
        {"t_cast('abcdef', 'varchar(3)')", "abc"},
        {"t_cast('ab', 'char(5)')", "ab   "},
        {"t_cast('abcdef', 'char(2)')", "ab"},
        {"t_cast('ab', 'nchar(3)')", "ab "},
        {"t_cast('ñandú', 'nvarchar(3)')", "ñan"},
        {"t_cast('abc', 'varchar(max)')", "abc"},
        {"length(t_cast('" "0123456789012345678901234567890123456789" "', 'varchar'))", "30"},
        {"t_convert('varchar(5)', 'abcdefgh')", "abcde"},
    });
}

TEST_F(ConvertFunctions, TextToIntegers)
{
    check({
        {"t_cast('123', 'int')", "123"},
        {"t_cast(' 42 ', 'integer')", "42"},
        {"t_cast('-7', 'smallint')", "-7"},
        {"t_cast('', 'int')", "0"},
        {"t_cast(1.9, 'int')", "1"},
        {"t_cast(-1.9, 'int')", "-1"},
        {"t_cast('1.5', 'int')", "ERR 245"},
        {"t_cast('abc', 'bigint')", "ERR 245"},
        {"t_cast('9999999999', 'int')", "ERR 248"},
        {"t_cast('99999', 'smallint')", "ERR 244"},
        {"t_cast(99999, 'smallint')", "ERR 8115"},
        {"t_cast(3000000000.0, 'int')", "ERR 8115"},
        {"t_cast(3000000000, 'bigint')", "3000000000"},
        {"t_cast(256, 'tinyint')", "ERR 8115"},
    });
    EXPECT_EQ(eval("t_cast('1.5', 'int')").message,
              "Conversion failed when converting the varchar value '1.5' to data type int.");
}

TEST_F(ConvertFunctions, DecimalsRoundHalfAwayFromZero)
{
    // Decimals and money come back as the integer of their value times 10^scale.
    const struct { const char *e; qint64 scaled; } exact[] = {
        {"t_cast(2.675, 'decimal(10,2)')", 268},
        {"t_cast(-2.5, 'decimal(10,0)')", -3},
        {"t_cast('12.345', 'decimal(10,2)')", 1235},
        {"t_cast(' -0.125 ', 'numeric(9,2)')", -13},
        {"t_cast(7, 'decimal(9)')", 7},
        {"t_cast('$1,234.5', 'money')", 12345000},
        {"t_cast(1.23456, 'money')", 12346},
        {"t_cast(0.1 + 0.2, 'decimal(28,8)')", 30000000},
        {"t_cast(t_cast(1.005, 'decimal(10,3)'), 'decimal(10,2)', 'decimal(10,3)')", 101},
    };
    for (const auto &c : exact) {
        SCOPED_TRACE(c.e);
        const Evaluated r = eval(QString::fromUtf8(c.e));
        EXPECT_EQ(r.type, SQLITE_INTEGER);
        EXPECT_EQ(r.integer, c.scaled);
    }
    const struct { const char *e; double v; } floats[] = {
        {"t_cast('1e5', 'float')", 100000},
        {"t_cast('', 'float')", 0},
        {"t_cast(' 2.5 ', 'real')", 2.5},
        {"t_cast(123, 'float', 'decimal(10,2)')", 1.23},
    };
    for (const auto &c : floats) {
        SCOPED_TRACE(c.e);
        const Evaluated r = eval(QString::fromUtf8(c.e));
        EXPECT_EQ(r.type, SQLITE_FLOAT);
        EXPECT_DOUBLE_EQ(r.real, c.v);
    }
    check({
        {"t_cast('abc', 'decimal(10,2)')", "ERR 8114"},
        {"t_cast('1e5', 'decimal(10,2)')", "ERR 8114"},
        {"t_cast('', 'numeric(10,2)')", "ERR 8114"},
        {"t_cast(12345.6, 'decimal(5,2)')", "ERR 8115"},
        {"t_cast('12345.6', 'decimal(5,2)')", "ERR 8115"},
        {"t_cast('abc', 'float')", "ERR 8114"},
        {"t_cast('12x', 'money')", "ERR 235"},
    });
}

TEST_F(ConvertFunctions, Bits)
{
    check({
        {"t_cast('true', 'bit')", "1"},
        {"t_cast('FALSE', 'bit')", "0"},
        {"t_cast(5, 'bit')", "1"},
        {"t_cast(0.0, 'bit')", "0"},
        {"t_cast('1', 'bit')", "1"},
        {"t_cast('x', 'bit')", "ERR 245"},
    });
}

TEST_F(ConvertFunctions, DatesToTextWithStyles)
{
    const QString d = QStringLiteral("'2020-01-05 14:07:09.123'");
    const struct { int style; const char *expected; } styles[] = {
        {0, "Jan  5 2020  2:07PM"},   {100, "Jan  5 2020  2:07PM"},
        {101, "01/05/2020"},          {1, "01/05/20"},
        {103, "05/01/2020"},          {3, "05/01/20"},
        {104, "05.01.2020"},          {105, "05-01-2020"},
        {106, "05 Jan 2020"},         {107, "Jan 05, 2020"},
        {108, "14:07:09"},            {109, "Jan  5 2020  2:07:09:123PM"},
        {110, "01-05-2020"},          {111, "2020/01/05"},
        {112, "20200105"},            {113, "05 Jan 2020 14:07:09:123"},
        {114, "14:07:09:123"},        {14, "14:07:09:123"},
        {120, "2020-01-05 14:07:09"}, {121, "2020-01-05 14:07:09.123"},
        {126, "2020-01-05T14:07:09.123"},
    };
    for (const auto &s : styles) {
        SCOPED_TRACE(s.style);
        EXPECT_EQ(value(QStringLiteral("t_convert('varchar(30)', %1, %2)").arg(d).arg(s.style)),
                  s.expected);
    }
    check({
        {"t_cast('2020-01-05 00:00:00.000', 'varchar(30)')", "Jan  5 2020 12:00AM"},
        {"t_convert('varchar(10)', '2020-01-05 14:07:09.123', 120)", "2020-01-05"},
        // Style 126 leaves out milliseconds of 0.
        {"t_convert('varchar(30)', '2020-01-05 14:07:09.000', 126)", "2020-01-05T14:07:09"},
        {"t_convert('varchar(30)', '2020-01-05 14:07:09.123', 999)", "ERR 281"},
        {"t_convert('varchar(30)', t_todate('01/05/2020'), 103)", "05/01/2020"},
        {"t_convert('varchar(30)', 43000, 103, 'datetime')", "24/09/2017"},
    });
    // A date-time made by a function keeps its type through CAST.
    EXPECT_TRUE(value("t_cast(t_dateadd('day', 0, '2020-01-05'), 'varchar(30)')").startsWith("Jan  5 2020"));
}

TEST_F(ConvertFunctions, TextToDatesWithStyles)
{
    check({
        {"t_convert('datetime', '05/01/2020', 103)", "2020-01-05 00:00:00.000"},
        {"t_convert('datetime', '05/01/2020', 101)", "2020-05-01 00:00:00.000"},
        {"t_convert('datetime', '05.01.2020', 104)", "2020-01-05 00:00:00.000"},
        {"t_convert('datetime', '20200105', 112)", "2020-01-05 00:00:00.000"},
        {"t_convert('datetime', '2020-01-05 10:11:12', 120)", "2020-01-05 10:11:12.000"},
        {"t_convert('datetime', '05/01/2020')", "2020-05-01 00:00:00.000"},
        {"t_cast('05/01/2020 10:00', 'datetime')", "2020-05-01 10:00:00.000"},
        {"t_cast(0, 'datetime')", "1900-01-01 00:00:00.000"},
        {"t_cast(2.25, 'datetime')", "1900-01-03 06:00:00.000"},
        {"t_convert('datetime', 'x', 103)", "ERR 241"},
        {"t_cast('2020-01-05 13:14:15.678', 'date')", "2020-01-05 00:00:00.000"},
        {"t_cast('2020-01-05 13:14:29.999', 'smalldatetime')", "2020-01-05 13:15:00.000"},
        {"t_cast('2020-01-05 13:14:29.998', 'smalldatetime')", "2020-01-05 13:14:00.000"},
        {"t_cast('2020-01-05 23:59:59.000', 'smalldatetime')", "2020-01-06 00:00:00.000"},
    });
}

TEST_F(ConvertFunctions, UnknownTypesAreErrors)
{
    check({
        {"t_cast(1, 'potato')", "ERR 243"},
        {"t_cast(1, 'varchar(')", "ERR 243"},
        {"t_cast(1, 'decimal(5,9)')", "ERR 243"},
        {"t_convert('nothing', 1)", "ERR 243"},
    });
}

} // namespace
