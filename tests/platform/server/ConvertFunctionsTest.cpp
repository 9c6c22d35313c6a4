// CAST and CONVERT as SQL Server documents them: texts of numbers and dates (with the
// CONVERT styles), lengths, rounding to a decimal scale, and the conversion errors, evaluated
// through a session on every engine.
#include "BuiltinsFixture.h"
#include "ExpressionFixture.h"

namespace {

// Adds nothing to EngineExpressions; its name ties the TEST_P cases below to KRM_ON_EVERY_ENGINE,
// which runs them per engine. Cases are pairs of an expression and the text expected of it: a null
// is expected as "NULL", and a failure as "ERR " with SQL Server's error number, so values and
// errors share one table.
class ConvertFunctions : public EngineExpressions
{
};

// The source type picks the format. The literal 1234.5 is a decimal and prints its own digits,
// while 1234.5E0 is a float and goes through six significant digits, so 123456789.0E0 becomes
// 1.23457e+008. When the text is too long, an int gives "*", a float error 232 and a decimal error
// 8115: 123.45 needs six characters and varchar(4) has four.
TEST_P(ConvertFunctions, NumbersToText)
{
    // A decimal prints with the scale of its type, not of its value: ROUND turns 2.5 into 3 but
    // keeps the scale 4 of decimal(9,4), hence 3.0000. Money prints two decimals by default, adds
    // thousands separators with style 1, and shows its four decimals with style 2.
    check({
        {"CAST(123 AS varchar(10))", "123"},
        {"CAST(-7 AS VARCHAR)", "-7"},
        // An int that does not fit its character type gives "*".
        {"CAST(12345 AS varchar(3))", "*"},
        {"CAST(1234.5E0 AS varchar(20))", "1234.5"},
        {"CAST(1e20 AS varchar(20))", "1e+020"},
        {"CAST(1.5E0 AS varchar(2))", "ERR 232"},
        {"CAST(123456789.0E0 AS varchar(30))", "1.23457e+008"},
        {"CAST(CAST(1.5 AS decimal(12,2)) AS varchar(20))", "1.50"},
        {"CAST(CAST(-0.5 AS numeric(9,3)) AS varchar(20))", "-0.500"},
        {"CAST(ROUND(CAST(2.5 AS decimal(9,4)), 0) AS varchar(20))", "3.0000"},
        {"CAST(1234.5 AS varchar(20))", "1234.5"},
        {"CAST(CAST(1234.5 AS decimal(12,2)) AS varchar(20))", "1234.50"},
        {"CAST(CAST(12345678.9 AS decimal(12,2)) AS varchar(20))", "12345678.90"},
        {"CONVERT(varchar(20), CAST(1234.5 AS decimal(12,3)), 0)", "1234.500"},
        {"CAST(CAST(123.45 AS decimal(5,2)) AS varchar(4))", "ERR 8115"},
        {"CONVERT(varchar, CAST(1234.5 AS money))", "1234.50"},
        {"CONVERT(varchar, CAST(1234567.5 AS money), 1)", "1,234,567.50"},
        {"CONVERT(varchar, CAST(1234.5 AS money), 2)", "1234.5000"},
        {"CAST(NULL AS varchar(10))", "NULL"},
    });
}

// A float as text: six significant digits by default, eight with style 1, sixteen in
// exponent form with style 2, seventeen with style 3; exponents of three digits.
TEST_P(ConvertFunctions, FloatsToTextWithStyles)
{
    // The form is chosen after rounding: 999999.7 rounds to 1000000, which has seven digits, so it
    // prints as 1e+006, while 123456.7 still fits as 123457. At the small end 0.0001 is the last
    // power of ten written plainly. Style 3 drops trailing zeros, as in -2.5, but style 2 keeps
    // them, even for zero.
    check({
        {"CAST(0.0001E0 AS VARCHAR)", "0.0001"},
        {"CAST(0.00001E0 AS VARCHAR)", "1e-005"},
        {"CAST(123456.7E0 AS VARCHAR)", "123457"},
        {"CAST(999999.7E0 AS VARCHAR)", "1e+006"},
        {"CAST(-1e-308 AS VARCHAR(30))", "-1e-308"},
        {"CAST(1.5e300 AS VARCHAR(30))", "1.5e+300"},
        {"CONVERT(VARCHAR(30), 1.0E0/3, 1)", "3.3333333e-001"},
        {"CONVERT(VARCHAR(30), 1.0E0/3, 2)", "3.333333333333333e-001"},
        {"CONVERT(VARCHAR(30), 1.5e-300, 2)", "1.500000000000000e-300"},
        {"CONVERT(VARCHAR(40), 0E0, 2)", "0.000000000000000e+000"},
        {"CONVERT(VARCHAR(40), -2.5E0, 3)", "-2.5"},
        // Style 3: seventeen significant digits, all a double holds.
        {"CONVERT(VARCHAR(30), 1.0E0/3, 3)", "0.33333333333333331"},
        {"CONVERT(VARCHAR(40), 0.1E0, 3)", "0.10000000000000001"},
        {"CONVERT(VARCHAR(40), 1e-20, 3)", "9.9999999999999995e-021"},
    });
}

// The '|' added after the fixed-length casts makes the padding visible: 'ab' as char(5) carries
// three blanks. Lengths count characters, not encoded bytes, so nvarchar(3) of 'ñandú' is 'ñan'
// although ñ takes two bytes in UTF-8. A varchar with no length in a cast holds 30 characters,
// which the text of 40 digits shows.
TEST_P(ConvertFunctions, TextLengthsTruncateAndPad)
{
    check({
        {"CAST('abcdef' AS varchar(3))", "abc"},
        {"CAST('ab' AS char(5)) + '|'", "ab   |"},
        {"CAST('abcdef' AS char(2))", "ab"},
        {"CAST('ab' AS nchar(3)) + '|'", "ab |"},
        {"CAST('ñandú' AS nvarchar(3))", "ñan"},
        {"CAST('abc' AS varchar(max))", "abc"},
        {"LEN(CAST('" "0123456789012345678901234567890123456789" "' AS varchar))", "30"},
        {"CONVERT(varchar(5), 'abcdefgh')", "abcde"},
    });
}

// The error depends on the source. Text that is not an integer gives 245, and text of an integer
// too large gives 248 for int but 244 for smallint. A number too large gives 8115 for the integer
// types tried here. The text '1.5' fails, although the number 1.9 is accepted and truncated
// towards zero.
TEST_P(ConvertFunctions, TextToIntegers)
{
    check({
        {"CAST('123' AS int)", "123"},
        {"CAST(' 42 ' AS integer)", "42"},
        {"CAST('-7' AS smallint)", "-7"},
        {"CAST('' AS int)", "0"},
        {"CAST(1.9 AS int)", "1"},
        {"CAST(-1.9 AS int)", "-1"},
        {"CAST(1.9E0 AS int)", "1"},
        {"CAST('1.5' AS int)", "ERR 245"},
        {"CAST('abc' AS bigint)", "ERR 245"},
        {"CAST('9999999999' AS int)", "ERR 248"},
        {"CAST('99999' AS smallint)", "ERR 244"},
        {"CAST(99999 AS smallint)", "ERR 8115"},
        {"CAST(3000000000.0 AS int)", "ERR 8115"},
        {"CAST(3000000000 AS bigint)", "3000000000"},
        {"CAST(256 AS tinyint)", "ERR 8115"},
    });
    // The message names the source type as varchar and quotes the text unchanged, so both have to
    // reach the place where the error is raised.
    EXPECT_EQ(errorMessage("CAST('1.5' AS int)"),
              "Conversion failed when converting the varchar value '1.5' to data type int.");
}

// Rounding has to work on the decimal digits. As a binary double 2.675 lies slightly below the
// half and would round to 2.67, and 1.005 would round to 1.00. Read directly, a decimal shows no
// trailing zeros, so 0.1 + 0.2 at scale 8 is "0.3"; the zeros appear when it is cast to varchar,
// as in NumbersToText.
TEST_P(ConvertFunctions, DecimalsRoundHalfAwayFromZero)
{
    // A decimal(5,2) leaves three digits before the point, so its largest value is 999.99 and
    // 12345.6 overflows with 8115, from a number or from text. Exponents and the empty text are
    // accepted for float but give 8114 for decimal. Money accepts a currency sign and commas, and
    // has an error of its own, 235.
    check({
        {"CAST(2.675 AS decimal(10,2))", "2.68"},
        {"CAST(-2.5 AS decimal(10,0))", "-3"},
        {"CAST('12.345' AS decimal(10,2))", "12.35"},
        {"CAST(' -0.125 ' AS numeric(9,2))", "-0.13"},
        {"CAST(7 AS decimal(9))", "7"},
        {"CAST('$1,234.5' AS money)", "1234.5"},
        {"CAST(1.23456 AS money)", "1.2346"},
        {"CAST(0.1 + 0.2 AS decimal(28,8))", "0.3"},
        {"CAST(CAST(1.005 AS decimal(10,3)) AS decimal(10,2))", "1.01"},
        {"CAST('1e5' AS float)", "100000"},
        {"CAST('' AS float)", "0"},
        {"CAST(' 2.5 ' AS real)", "2.5"},
        {"CAST(CAST(1.23 AS decimal(10,2)) AS float)", "1.23"},
        {"CAST('abc' AS decimal(10,2))", "ERR 8114"},
        {"CAST('1e5' AS decimal(10,2))", "ERR 8114"},
        {"CAST('' AS numeric(10,2))", "ERR 8114"},
        {"CAST(12345.6 AS decimal(5,2))", "ERR 8115"},
        {"CAST('12345.6' AS decimal(5,2))", "ERR 8115"},
        {"CAST('abc' AS float)", "ERR 8114"},
        {"CAST('12x' AS money)", "ERR 235"},
    });
}

// 2020-01-05 is day 43833. At 14:00 the fraction is about 0.58, so the int is 43834; at 06:00 it
// is 0.25, so the int stays 43833 and the float is 43833.25.
TEST_P(ConvertFunctions, DatesAndMoneyToNumbers)
{
    check({
        // A DATETIME is its day number from 1900-01-01: to an int it rounds, to a float the
        // time is the fraction; to a decimal it does not convert.
        {"CAST(CAST('2020-01-05 14:00' AS DATETIME) AS INT)", "43834"},
        {"CAST(CAST('2020-01-05 06:00' AS DATETIME) AS INT)", "43833"},
        {"CAST(CAST('2020-01-05 06:00' AS DATETIME) AS FLOAT)", "43833.25"},
        {"CAST(CAST('2020-01-05 06:00' AS DATETIME) AS DECIMAL(10,2))", "ERR 529"},
        // Money rounds to an integer, a decimal is truncated.
        {"CAST(CAST(2.5 AS MONEY) AS INT)", "3"},
        {"CAST(CAST(-2.5 AS MONEY) AS INT)", "-3"},
        {"CAST(CAST(2.5 AS DECIMAL(5,1)) AS INT)", "2"},
        {"CAST(CAST(123.456 AS MONEY) AS VARCHAR(20))", "123.46"},
        {"CAST(CAST(12.345 AS DECIMAL(6,3)) AS MONEY)", "12.345"},
    });
}

// Texts of columns (under the database's collation) convert as the literals do.
TEST_P(ConvertFunctions, TextColumnsConvert)
{
    // One column of each text type: the CHAR(10) pads '$1,234.5' with two blanks, so its
    // conversions must accept trailing blanks as well as the ones written in ' 12.5 '.
    run("CREATE TABLE TEXTOS (Clave INT NOT NULL PRIMARY KEY, Texto VARCHAR(20) NULL, Fijo CHAR(10) NULL, "
        "Nacional NVARCHAR(20) NULL)");
    // Row 1 holds texts that convert; row 2 holds texts that do not, with letters outside ASCII
    // for UPPER and ASCII.
    run("INSERT INTO TEXTOS VALUES (1, ' 12.5 ', '$1,234.5', N'7'), (2, 'straße', 'x', N'ñandú')");
    EXPECT_EQ(run("SELECT CAST(Texto AS DECIMAL(10,2)), CAST(Fijo AS MONEY), CAST(Nacional AS INT), "
                  "CAST(Texto AS FLOAT), CAST(Nacional AS BIT), ISNUMERIC(Fijo), ISNUMERIC(Texto) FROM TEXTOS WHERE Clave = 1")
                  .toStdString(),
              "12.5,1234.5,7,12.5,1,1,1");
    // UPPER maps letter by letter: ñ and ú change, but ß stays because its capital form would be
    // the two letters SS. ASCII gives 241, the single-byte code of ñ, and not 195, the first byte
    // of its UTF-8 form.
    EXPECT_EQ(run("SELECT UPPER(Texto), UPPER(Nacional), ASCII(Nacional), ISNUMERIC(Texto) FROM TEXTOS WHERE Clave = 2")
                  .toStdString(),
              "STRAßE,ÑANDÚ,241,0");
    // The target type decides the error: unreadable text gives 245 for an int here and 8114 for a
    // decimal in the next statement.
    EXPECT_EQ(run("SELECT CAST(Texto AS INT) FROM TEXTOS WHERE Clave = 2").toStdString(), "ERR 245");
    EXPECT_EQ(run("SELECT CAST(Fijo AS DECIMAL(5,2)) FROM TEXTOS WHERE Clave = 2").toStdString(), "ERR 8114");
}

// A cast to MAX has nothing to cut or pad, so it must return the column's text as it is, with its
// trailing blanks and its nulls. These queries use such casts in the places where an engine could
// treat them differently from the bare column: concatenation, null tests, comparison and LIKE.
TEST_P(ConvertFunctions, TextColumnsAsUnlimitedTextKeepTheirValues)
{
    run("CREATE TABLE LIBRES (Clave INT NOT NULL PRIMARY KEY, Texto VARCHAR(20) NULL, Nacional NVARCHAR(20) NULL)");
    // 'Peña  ' ends in two blanks on purpose: the brackets in the queries show that they survive,
    // while LEN, which ignores trailing blanks, still gives 4. Row 2 is null in both text columns.
    run("INSERT INTO LIBRES VALUES (1, 'Peña  ', N'ñandú'), (2, NULL, NULL)");
    EXPECT_EQ(run("SELECT '[' + CAST(Texto AS VARCHAR(MAX)) + ']', ISNULL(CAST(Nacional AS NVARCHAR(MAX)), '-'), "
                  "LEN(CAST(Texto AS VARCHAR(MAX))), CAST(Nacional AS VARCHAR(MAX)) + CAST(Clave AS VARCHAR(MAX)) "
                  "FROM LIBRES WHERE Clave = 1")
                  .toStdString(),
              "[Peña  ],ñandú,4,ñandú1");
    // A null must stay null through the cast, not become an empty text: ISNULL then takes its
    // substitute, and '[' + NULL + ']' is NULL.
    EXPECT_EQ(run("SELECT ISNULL(CAST(Texto AS VARCHAR(MAX)), 'nada'), '[' + CAST(Nacional AS NVARCHAR(MAX)) + ']' "
                  "FROM LIBRES WHERE Clave = 2")
                  .toStdString(),
              "nada,NULL");
    // Inside a concatenation, as the first value ISNULL or COALESCE tests, and the text it
    // gives when it is NULL.
    EXPECT_EQ(run("SELECT '[' + ISNULL(CAST(Texto AS VARCHAR(MAX)), '') + ';' + COALESCE(CAST(Nacional AS NVARCHAR(MAX)), "
                  "'?', '') + ']', CAST(Texto AS VARCHAR(MAX)) + '' FROM LIBRES ORDER BY Clave")
                  .toStdString(),
              "[Peña  ;ñandú],Peña  |[;?],NULL");
    // Compared and matched as the text it is, under the database's collation.
    run("INSERT INTO LIBRES VALUES (3, 'Ávila', N'Cáceres')");
    // The stored values differ from the literals just in case, including the accented Á and á, so
    // a comparison that folds ASCII letters alone would count 0.
    EXPECT_EQ(run("SELECT COUNT(*) FROM LIBRES WHERE CAST(Texto AS VARCHAR(MAX)) = 'ÁVILA' "
                  "AND CAST(Nacional AS NVARCHAR(MAX)) = N'CÁCERES'")
                  .toStdString(),
              "1");
    // The pattern spans both columns: row 1 joins to 'ñandú Peña  ', where 'dú Pe' matches 'dú pe'
    // without regard to case. Row 2 joins to NULL and does not match.
    EXPECT_EQ(run("SELECT COUNT(*) FROM LIBRES WHERE CAST(Nacional AS NVARCHAR(MAX)) + ' ' + CAST(Texto AS VARCHAR(MAX)) "
                  "LIKE '%dú pe%'")
                  .toStdString(),
              "1");
    // The sum of the keys tells which rows matched, as 5 can come from rows 2 and 3 alone. Row 3
    // matches the pattern; row 2 has both nulls replaced by empty texts, which leaves the single
    // blank of the second condition.
    EXPECT_EQ(run("SELECT SUM(Clave) FROM LIBRES WHERE ISNULL(CAST(Texto AS VARCHAR(MAX)), '') + ' ' "
                  "+ ISNULL(CAST(Nacional AS NVARCHAR(MAX)), '') LIKE '%ávila các%' OR ISNULL(CAST(Texto AS VARCHAR(MAX)), '') "
                  "+ ' ' + ISNULL(CAST(Nacional AS NVARCHAR(MAX)), '') = ' '")
                  .toStdString(),
              "5");
    // A shorter length still cuts the text.
    EXPECT_EQ(run("SELECT CAST(Texto AS VARCHAR(3)) FROM LIBRES WHERE Clave = 1").toStdString(), "Peñ");
}

// The words true and false are read in either case, and a nonzero number becomes 1, so 5 is 1 and
// does not overflow.
TEST_P(ConvertFunctions, Bits)
{
    check({
        {"CAST('true' AS bit)", "1"},
        {"CAST('FALSE' AS bit)", "0"},
        {"CAST(5 AS bit)", "1"},
        {"CAST(0.0 AS bit)", "0"},
        {"CAST('1' AS bit)", "1"},
        {"CAST('x' AS bit)", "ERR 245"},
    });
}

TEST_P(ConvertFunctions, DatesToTextWithStyles)
{
    // The .123 survives storage: DATETIME keeps steps of 1/300 s, and 37/300 is .1233, which shows
    // as .123. Hour 14 separates 24-hour styles from those with AM and PM.
    const QString d = QStringLiteral("CAST('2020-01-05 14:07:09.123' AS DATETIME)");
    // Styles 1 and 3 give the two-digit year of 101 and 103, but 0 and 14 give the same text as
    // 100 and 114. In styles 0, 100 and 109 a one-digit day or hour is padded with a blank, not a
    // zero.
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
        // The longest text, that of style 109, has 26 characters, so varchar(30) cuts none of
        // them.
        EXPECT_EQ(value(QStringLiteral("CONVERT(varchar(30), %1, %2)").arg(d).arg(s.style)).toStdString(), std::string(s.expected));
    }
    // The length applies after formatting: varchar(10) keeps the date part of style 120. A number
    // cast to DATETIME is formatted as a date: day 43000 is 24 September 2017.
    check({
        {"CAST(CAST('2020-01-05 00:00:00.000' AS DATETIME) AS varchar(30))", "Jan  5 2020 12:00AM"},
        {"CONVERT(varchar(10), CAST('2020-01-05 14:07:09.123' AS DATETIME), 120)", "2020-01-05"},
        // Style 126 leaves out milliseconds of 0.
        {"CONVERT(varchar(30), CAST('2020-01-05 14:07:09.000' AS DATETIME), 126)", "2020-01-05T14:07:09"},
        {"CONVERT(varchar(30), CAST('2020-01-05 14:07:09.123' AS DATETIME), 999)", "ERR 281"},
        {"CONVERT(varchar(30), CAST('01/05/2020' AS DATETIME), 103)", "05/01/2020"},
        {"CONVERT(varchar(30), CAST(43000 AS DATETIME), 103)", "24/09/2017"},
    });
    // A date-time made by a function keeps its type through CAST.
    EXPECT_TRUE(value("CAST(DATEADD(day, 0, '2020-01-05') AS varchar(30))").startsWith("Jan  5 2020"))
        << value("CAST(DATEADD(day, 0, '2020-01-05') AS varchar(30))").toStdString();
}

// Here the style says how to read the text. '05/01/2020' is 5 January under 103 and 1 May under
// 101; with no style the month comes first.
TEST_P(ConvertFunctions, TextToDatesWithStyles)
{
    // SMALLDATETIME rounds to the minute, and the limit lies between 29.998 and 29.999 seconds: to
    // 1/300 s these are 29.997, which goes down, and 30.000, which goes up. Rounding can carry
    // into the next day, as 23:59:59 shows. A DATE is read back in the same stored form with the
    // time at midnight.
    check({
        {"CONVERT(datetime, '05/01/2020', 103)", "2020-01-05 00:00:00.000"},
        {"CONVERT(datetime, '05/01/2020', 101)", "2020-05-01 00:00:00.000"},
        {"CONVERT(datetime, '05.01.2020', 104)", "2020-01-05 00:00:00.000"},
        {"CONVERT(datetime, '20200105', 112)", "2020-01-05 00:00:00.000"},
        {"CONVERT(datetime, '2020-01-05 10:11:12', 120)", "2020-01-05 10:11:12.000"},
        {"CONVERT(datetime, '05/01/2020')", "2020-05-01 00:00:00.000"},
        {"CAST('05/01/2020 10:00' AS datetime)", "2020-05-01 10:00:00.000"},
        {"CAST(0 AS datetime)", "1900-01-01 00:00:00.000"},
        {"CAST(2.25 AS datetime)", "1900-01-03 06:00:00.000"},
        {"CONVERT(datetime, 'x', 103)", "ERR 241"},
        {"CAST('2020-01-05 13:14:15.678' AS date)", "2020-01-05 00:00:00.000"},
        {"CAST('2020-01-05 13:14:29.999' AS smalldatetime)", "2020-01-05 13:15:00.000"},
        {"CAST('2020-01-05 13:14:29.998' AS smalldatetime)", "2020-01-05 13:14:00.000"},
        {"CAST('2020-01-05 23:59:59.000' AS smalldatetime)", "2020-01-06 00:00:00.000"},
    });
}

TEST_P(ConvertFunctions, UnknownTypesAreErrors)
{
    check({
        {"CAST(1 AS potato)", "ERR 243"},
        {"CONVERT(nothing, 1)", "ERR 243"},
    });
}

// A TEST_P does not run until its suite is instantiated. The tests after this line are TEST_F on
// another fixture, so they run once.
KRM_ON_EVERY_ENGINE(ConvertFunctions);

// The embedded engine's t_cast and t_convert take the type's name as text and, for a value of
// a decimal or date-time column, the source's type: the forms no T-SQL writes directly.
using ConvertFunctionsOnSqlite = BuiltinsFixture;

// The integers expected depend on the target scale: 2.675 at scale 2 is 268, and 1234.5 as money,
// with scale 4, is 12345000. In the nested case the inner cast gives 1005, and the third argument
// says that it means 1.005, which rounds to 1.01 and comes back as 101.
TEST_F(ConvertFunctionsOnSqlite, DecimalsComeBackScaledAndSourceTypesApply)
{
    // Decimals and money come back as the integer of their value times 10^scale.
    const struct { const char *e; qint64 scaled; } exact[] = {
        {"t_cast(2.675, 'decimal(10,2)')", 268},
        {"t_cast('$1,234.5', 'money')", 12345000},
        {"t_cast(t_cast(1.005, 'decimal(10,3)'), 'decimal(10,2)', 'decimal(10,3)')", 101},
    };
    for (const auto &c : exact) {
        SCOPED_TRACE(c.e);
        const Evaluated r = eval(QString::fromUtf8(c.e));
        // The storage class is checked before the value, because a real 268.0 read as an integer
        // would also give 268.
        EXPECT_EQ(r.type, SQLITE_INTEGER);
        EXPECT_EQ(r.integer, c.scaled);
    }
    // With a decimal source type, an integer is taken as already scaled, so 123 under
    // decimal(10,2) is 1.23, while a real such as 1234.5 is the value itself and the type gives
    // just the decimals to print. A null style makes the result null.
    check({
        {"t_cast(t_dround(t_cast(2.5, 'decimal(9,4)'), 4, 0, NULL, 9), 'varchar(20)', 'decimal(9,4)')", "3.0000"},
        {"t_cast(1234.5, 'varchar(20)', 'decimal(12,2)')", "1234.50"},
        {"t_convert('varchar(20)', 1234.5, 0, 'decimal(12,3)')", "1234.500"},
        {"t_convert('varchar(20)', 1234.5, NULL)", "NULL"},
        {"t_convert('varchar(30)', 43000, 103, 'datetime')", "24/09/2017"},
        {"t_cast(123, 'float', 'decimal(10,2)')", "1.23"},
    });
}

// A type name that cannot be used gives the same error as an unknown one: here an unclosed
// parenthesis, and a scale of 9 larger than the precision of 5.
TEST_F(ConvertFunctionsOnSqlite, UnknownTypeNamesAreErrors)
{
    check({
        {"t_cast(1, 'potato')", "ERR 243"},
        {"t_cast(1, 'varchar(')", "ERR 243"},
        {"t_cast(1, 'decimal(5,9)')", "ERR 243"},
        {"t_convert('nothing', 1)", "ERR 243"},
    });
}

} // namespace
