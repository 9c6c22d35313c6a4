// Date functions as SQL Server documents them: DATEADD (end of month, truncated numbers),
// DATEDIFF (boundaries crossed), DATEPART with SET DATEFIRST 7, the accepted date texts,
// and the stored form of DATETIME values, evaluated through a session on every engine.
#include "BuiltinsFixture.h"
#include "ExpressionFixture.h"

#include "platform/server/SqlDateTime.h"

#include <QDateTime>

namespace {

// Gives the suite its name and adds no members. The tests use value() for one expression, check()
// for a table of them and run() for statements. A SET DATEFORMAT sent through run() affects the
// conversions that follow in the test, so the order of the statements matters wherever it appears.
class DateFunctions : public EngineExpressions
{
};

// DATEDIFF does not measure elapsed time: two instants 3 ms apart differ by one year, and the
// first and last day of 2020 by none. An implementation that divides a duration by the length of a
// part fails here.
TEST_P(DateFunctions, DateDiffCountsBoundariesCrossed)
{
    // One boundary of every part lies between these two instants.
    const char *const a = "'2005-12-31 23:59:59.997'";
    // This is the next DATETIME after .997, since the type moves in steps of 1/300 s; the pair is
    // as close as two different values can be.
    const char *const b = "'2006-01-01 00:00:00.000'";
    for (const char *part : {"year", "quarter", "month", "dayofyear", "day", "week", "hour",
                             "minute", "second"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(value(QStringLiteral("DATEDIFF(%1, %2, %3)").arg(QLatin1String(part), QLatin1String(a), QLatin1String(b))).toStdString(), std::string("1"));
    }
    // Milliseconds are kept out of the loop because this part crosses three boundaries, not one.
    EXPECT_EQ(value(QStringLiteral("DATEDIFF(millisecond, %1, %2)").arg(QLatin1String(a), QLatin1String(b))).toStdString(), std::string("3"));
    // Reversed arguments give a negative count. From Monday 1 January 2024 to Monday the 15th
    // there are two Sundays, the 7th and the 14th, so two weeks. Twenty years are 7305 days or
    // 631,152,000,000 ms, beyond the int that DATEDIFF returns, hence 535. An unknown part name is
    // error 155.
    check({
        {"DATEDIFF(day, '2020-01-01 23:00:00', '2020-01-02 01:00:00')", "1"},
        {"DATEDIFF(day, '2020-01-02', '2020-01-01')", "-1"},
        {"DATEDIFF(hour, '2020-01-01 10:59:59', '2020-01-01 11:00:00')", "1"},
        {"DATEDIFF(month, '2020-01-31', '2020-02-01')", "1"},
        {"DATEDIFF(year, '2020-01-01', '2020-12-31')", "0"},
        {"DATEDIFF(yy, '2019-12-31', '2020-01-01')", "1"},
        {"DATEDIFF(quarter, '2020-03-31', '2020-04-01')", "1"},
        // Weeks change on Sundays: 7 January 2024 is a Sunday.
        {"DATEDIFF(week, '2024-01-07', '2024-01-13')", "0"},
        {"DATEDIFF(week, '2024-01-06', '2024-01-07')", "1"},
        {"DATEDIFF(wk, '2024-01-01', '2024-01-15')", "2"},
        {"DATEDIFF(minute, '2020-01-01 10:00:59', '2020-01-01 10:01:00')", "1"},
        {"DATEDIFF(day, NULL, '2020-01-01')", "NULL"},
        {"DATEDIFF(millisecond, '2000-01-01', '2020-01-01')", "ERR 535"},
        {"DATEDIFF(fortnight, '2000-01-01', '2020-01-01')", "ERR 155"},
    });
}

// When the target month lacks the day, its last day is taken: 31 August plus a month is 30
// September. A quarter is three months, so 30 November 2020 leads to 28 February 2021.
TEST_P(DateFunctions, DateAddKeepsTheLastDayOfTheMonth)
{
    // The number is truncated, so 1.7 days add one. The date is rounded too: 23:59:59.999 is
    // already the next midnight, and the millisecond added to it is rounded away. Results before
    // 1753 or after 9999 give 517, not the 242 of a text out of range.
    check({
        {"DATEADD(month, 1, '2006-08-31')", "2006-09-30 00:00:00.000"},
        {"DATEADD(month, 1, '2020-01-31')", "2020-02-29 00:00:00.000"},
        {"DATEADD(mm, -1, '2020-03-31')", "2020-02-29 00:00:00.000"},
        {"DATEADD(year, 1, '2020-02-29')", "2021-02-28 00:00:00.000"},
        {"DATEADD(quarter, 1, '2020-11-30')", "2021-02-28 00:00:00.000"},
        {"DATEADD(day, -1, '2020-03-01')", "2020-02-29 00:00:00.000"},
        {"DATEADD(day, 1.7, '2020-01-01')", "2020-01-02 00:00:00.000"},
        {"DATEADD(week, 2, '2020-01-01')", "2020-01-15 00:00:00.000"},
        {"DATEADD(hh, 10, '1899-12-30')", "1899-12-30 10:00:00.000"},
        {"DATEADD(mi, -1, '2020-01-01')", "2019-12-31 23:59:00.000"},
        {"DATEADD(ss, 30, '2020-01-01 00:00:45')", "2020-01-01 00:01:15.000"},
        {"DATEADD(ms, 1, '2020-01-01 23:59:59.999')", "2020-01-02 00:00:00.000"},
        {"DATEADD(day, 1, '12/31/2020')", "2021-01-01 00:00:00.000"},
        {"DATEADD(day, NULL, '2020-01-01')", "NULL"},
        {"DATEADD(year, 10000, '2020-01-01')", "ERR 517"},
        {"DATEADD(day, -1, '1753-01-01')", "ERR 517"},
    });
}

TEST_P(DateFunctions, DatePartWithSundayAsFirstDay)
{
    // Week 1 starts on 1 January whatever its weekday, and the number grows on Sundays: 1 January
    // 2024 is a Monday, so week 1 ends on Saturday the 6th and the 7th opens week 2. DAY(0) is 1
    // because 0 stands for 1900-01-01.
    check({
        {"DATEPART(weekday, '2024-01-07')", "1"},  // Sunday
        {"DATEPART(dw, '2024-01-13')", "7"},       // Saturday
        {"DATEPART(dw, '2024-01-08')", "2"},       // Monday
        {"DATEPART(week, '2024-01-01')", "1"},
        {"DATEPART(wk, '2024-01-06')", "1"},
        {"DATEPART(ww, '2024-01-07')", "2"},
        {"DATEPART(dayofyear, '2020-12-31')", "366"},
        {"DATEPART(quarter, '2020-05-01')", "2"},
        {"DATEPART(hour, '2020-01-02 13:14:15.678')", "13"},
        {"DATEPART(minute, '2020-01-02 13:14:15.678')", "14"},
        {"DATEPART(second, '2020-01-02 13:14:15.678')", "15"},
        // A DATETIME keeps 1/300 s: .678 is .677.
        {"DATEPART(millisecond, CAST('2020-01-02 13:14:15.678' AS DATETIME))", "677"},
        {"DAY('2020-01-02')", "2"},
        {"MONTH('2020-01-02')", "1"},
        {"YEAR('2020-01-02')", "2020"},
        {"YEAR(NULL)", "NULL"},
        {"DAY(0)", "1"},
    });
}

TEST_P(DateFunctions, EveryPartNameAndAbbreviation)
{
    // This instant gives a different number for each part in the table, so a name mapped to the
    // wrong part cannot pass by chance.
    const QString date = QStringLiteral("CAST('2021-08-25 13:14:15.678' AS DATETIME)");
    // Each row lists the names of one part, separated by blanks, and YEAR in capitals shows that
    // case does not matter. 25 August 2021 is a Wednesday, the fourth day counting from Sunday,
    // and day 212 + 25 = 237 of the year.
    const struct { const char *names; const char *expected; } parts[] = {
        {"year yy yyyy YEAR", "2021"},   {"quarter qq q", "3"},    {"month mm m", "8"},
        {"dayofyear dy y", "237"},       {"day dd d", "25"},       {"week wk ww", "35"},
        {"weekday dw", "4"},             {"hour hh", "13"},        {"minute mi n", "14"},
        {"second ss s", "15"},           {"millisecond ms", "677"},
    };
    for (const auto &p : parts) {
        for (const QString &name : QString::fromLatin1(p.names).split(u' ')) {
            // Names the spelling under test, since the cases share one assertion.
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(value(QStringLiteral("DATEPART(%1, %2)").arg(name, date)).toStdString(), std::string(p.expected));
        }
    }
}

TEST_P(DateFunctions, TextsReadTheSessionFormatAndIsoTexts)
{
    // A date with an impossible day or month is well formed but out of range, error 242, whereas
    // an impossible time such as 25:00 makes the text malformed, error 241. A time alone falls on
    // 1900-01-01, and an empty text is that day at midnight. Negative day numbers count back from
    // it: -2 is 1899-12-30.
    check({
        {"CAST('2020-01-02 03:04:05.677' AS DATETIME)", "2020-01-02 03:04:05.677"},
        {"CAST('12/30/1899' AS DATETIME)", "1899-12-30 00:00:00.000"},
        {"CAST('01/02/2020 10:30' AS DATETIME)", "2020-01-02 10:30:00.000"},
        {"CAST('01/02/2020 10:30:15' AS DATETIME)", "2020-01-02 10:30:15.000"},
        {"CAST('01/02/2020 10:30:15.5' AS DATETIME)", "2020-01-02 10:30:15.500"},
        {"CAST('1/2/2020' AS DATETIME)", "2020-01-02 00:00:00.000"},
        {"CAST('01/02/20' AS DATETIME)", "2020-01-02 00:00:00.000"},
        {"CAST('20200102' AS DATETIME)", "2020-01-02 00:00:00.000"},
        {"CAST('2020-01-02' AS DATETIME)", "2020-01-02 00:00:00.000"},
        {"CAST('2020-01-02 03:04:05' AS DATETIME)", "2020-01-02 03:04:05.000"},
        {"CAST('2020-01-02T03:04:05' AS DATETIME)", "2020-01-02 03:04:05.000"},
        {"CAST('  2020-01-02  ' AS DATETIME)", "2020-01-02 00:00:00.000"},
        {"CAST('Jan  5 2020 10:05PM' AS DATETIME)", "2020-01-05 22:05:00.000"},
        {"CAST('01/02/2020 12:00:00 AM' AS DATETIME)", "2020-01-02 00:00:00.000"},
        {"CAST('10:30' AS DATETIME)", "1900-01-01 10:30:00.000"},
        {"CAST('' AS DATETIME)", "1900-01-01 00:00:00.000"},
        {"CAST(0 AS DATETIME)", "1900-01-01 00:00:00.000"},
        {"CAST(1.5 AS DATETIME)", "1900-01-02 12:00:00.000"},
        {"CAST(-2 AS DATETIME)", "1899-12-30 00:00:00.000"},
        {"CAST(NULL AS DATETIME)", "NULL"},
        {"CAST('abc' AS DATETIME)", "ERR 241"},
        {"CAST('13/01/2020' AS DATETIME)", "ERR 242"},
        {"CAST('02/30/2020' AS DATETIME)", "ERR 242"},
        {"CAST('01/02/2020 25:00' AS DATETIME)", "ERR 241"},
        {"CAST('2020-01-02 03:04:05.678x' AS DATETIME)", "ERR 241"},
        {"CAST('01/01/1700' AS DATETIME)", "ERR 242"},
    });
    // Unlike the message for a failed integer conversion, this one does not quote the text.
    EXPECT_EQ(errorMessage("CAST('abc' AS DATETIME)"),
              "Conversion failed when converting date and/or time from character string.");
}

// The format changes dates of numbers with separators, also where DATEADD converts its text
// argument implicitly. An unseparated text such as '20200102' is still year, month, day, and
// '12/30/1899' now asks for month 30, which gives 242.
TEST_P(DateFunctions, TextsReadDayFirstWhenTheSessionSaysSo)
{
    run("SET DATEFORMAT dmy");
    check({
        {"CAST('01/02/2020' AS DATETIME)", "2020-02-01 00:00:00.000"},
        {"CAST('30/12/1899 00:00:00' AS DATETIME)", "1899-12-30 00:00:00.000"},
        {"CAST('20200102' AS DATETIME)", "2020-01-02 00:00:00.000"},
        {"CAST('12/30/1899' AS DATETIME)", "ERR 242"},
        {"DATEADD(day, 1, '31/12/2020')", "2021-01-01 00:00:00.000"},
    });
}

// A number where a DATETIME is wanted is a day number from 1900-01-01, the time its
// fraction, whatever its type.
TEST_P(DateFunctions, NumbersAreDayNumbers)
{
    // 2.25 is 3 January 1900 at 06:00: day 2 counted from day 0, and a quarter of 24 hours. The
    // range runs from -53690, 1753-01-01, to 2958463, 9999-12-31; a number outside it gives 8115,
    // not the errors of texts. With 1e308 the range has to be tested before any conversion to an
    // integer, which could not hold it.
    check({
        {"YEAR(40000.5)", "2009"},
        {"MONTH(CAST(40000.5 AS MONEY))", "7"},
        {"DATEADD(hour, 1, 2.25)", "1900-01-03 07:00:00.000"},
        {"DATEADD(day, 1, 5)", "1900-01-07 00:00:00.000"},
        {"DATEDIFF(day, 0, 1)", "1"},
        {"CAST(2.25 AS SMALLDATETIME)", "1900-01-03 06:00:00.000"},
        {"CAST(-53690 AS DATETIME)", "1753-01-01 00:00:00.000"},
        {"CAST(2958463 AS DATETIME)", "9999-12-31 00:00:00.000"},
        {"CAST(-100000 AS DATETIME)", "ERR 8115"},
        {"CAST(3000000 AS DATETIME)", "ERR 8115"},
        {"CAST(1e308 AS DATETIME)", "ERR 8115"},
    });
}

// Texts of columns (under the database's collation) read as the literals do.
TEST_P(DateFunctions, TextColumnsReadAsDates)
{
    // The CHAR(12) pads its ten-character dates with two blanks, which the reading must ignore.
    run("CREATE TABLE FECHAS (Clave INT NOT NULL PRIMARY KEY, Texto VARCHAR(30) NULL, Fijo CHAR(12) NULL, "
        "Nacional NVARCHAR(30) NULL)");
    // In row 1 Texto can be read just with the day first, while Fijo is valid in both orders and
    // so shows which one was used. Row 2 has a malformed text and one with month 13, to get both
    // errors from columns.
    run("INSERT INTO FECHAS VALUES (1, '31/12/2020', '01/02/2020', N'18 July 2022 10:30'), "
        "(2, 'abc', '13/13/2020', N'2022-07-18T10:30:15.5')");
    // Style 103 applies to its own CONVERT alone: the cast of Fijo beside it still reads the month
    // first.
    EXPECT_EQ(run("SELECT CAST(Fijo AS DATETIME), CONVERT(DATETIME, Texto, 103), CAST(Nacional AS DATETIME) "
                  "FROM FECHAS WHERE Clave = 1").toStdString(),
              "2020-01-02 00:00:00.000,2020-12-31 00:00:00.000,2022-07-18 10:30:00.000");
    EXPECT_EQ(run("SELECT CAST(Nacional AS DATETIME) FROM FECHAS WHERE Clave = 2").toStdString(),
              "2022-07-18 10:30:15.500");
    EXPECT_EQ(run("SELECT CAST(Texto AS DATETIME) FROM FECHAS WHERE Clave = 2").toStdString(), "ERR 241");
    EXPECT_EQ(run("SELECT CAST(Fijo AS DATETIME) FROM FECHAS WHERE Clave = 2").toStdString(), "ERR 242");
    // The queries that follow read the same rows under another format. A conversion result or a
    // compiled statement that kept the earlier format would give the old dates.
    run("SET DATEFORMAT dmy");
    // From 1 February to 31 December 2020 is day 32 to day 366 of the year, 334 days; DATEDIFF
    // converts both columns under the session's format.
    EXPECT_EQ(run("SELECT CAST(Fijo AS DATETIME), CAST(Texto AS DATETIME), DATEDIFF(day, Fijo, Texto) "
                  "FROM FECHAS WHERE Clave = 1").toStdString(),
              "2020-02-01 00:00:00.000,2020-12-31 00:00:00.000,334");
    run("SET DATEFORMAT mdy");
    // Back to the first format, the cast of Fijo must give its first result again.
    EXPECT_EQ(run("SELECT CAST(Fijo AS DATETIME) FROM FECHAS WHERE Clave = 1").toStdString(), "2020-01-02 00:00:00.000");
}

// SET DATEFORMAT is the session's: a transaction rolled back keeps it.
TEST_P(DateFunctions, DateFormatOutlivesTransactions)
{
    // The setting is changed inside the transaction and read there first, then again after the
    // rollback. Both directions are tried, dmy and back to mdy, so a rollback that restored the
    // value from before the transaction would fail in either.
    EXPECT_EQ(run("BEGIN TRANSACTION SET DATEFORMAT dmy SELECT CAST('01/02/2020' AS DATETIME)").toStdString(),
              "2020-02-01 00:00:00.000");
    run("ROLLBACK");
    EXPECT_EQ(value("CAST('01/02/2020' AS DATETIME)").toStdString(), "2020-02-01 00:00:00.000");
    EXPECT_EQ(run("BEGIN TRANSACTION SET DATEFORMAT mdy SELECT CAST('01/02/2020' AS DATETIME)").toStdString(),
              "2020-01-02 00:00:00.000");
    run("ROLLBACK");
    EXPECT_EQ(value("CAST('01/02/2020' AS DATETIME)").toStdString(), "2020-01-02 00:00:00.000");
    // A failed statement leaves it too.
    run("SET DATEFORMAT dmy");
    // Day 31 of February is out of range in day-first order, which provokes the error; the next
    // line shows that the format is still dmy, since 01/02 reads as 1 February.
    EXPECT_EQ(value("CAST('31/02/2020' AS DATETIME)").toStdString(), "ERR 242");
    EXPECT_EQ(value("CAST('01/02/2020' AS DATETIME)").toStdString(), "2020-02-01 00:00:00.000");
}

// Results are rounded as well as inputs: adding 2 ms to midnight gives .003 and adding 1 ms gives
// .000. Subtracting 1 ms leads to 23:59:59.999 of the day before, which rounds up to the same
// midnight.
TEST_P(DateFunctions, DatetimeResultsRoundToThreeHundredthsOfASecond)
{
    // A fraction of 0.0000000001 day is less than a hundredth of a millisecond and disappears. The
    // last case rounds up into the year 10000, so a text whose own date is valid is still out of
    // range.
    check({
        {"DATEADD(ms, 2, '2022-01-01')", "2022-01-01 00:00:00.003"},
        {"DATEADD(ms, 1, '2022-01-01')", "2022-01-01 00:00:00.000"},
        {"DATEADD(ms, 5, '2022-01-01')", "2022-01-01 00:00:00.007"},
        {"DATEADD(ms, -1, '2022-01-01')", "2022-01-01 00:00:00.000"},
        {"DATEADD(day, 1, '2022-01-01 10:00:00.998')", "2022-01-02 10:00:00.997"},
        {"CAST('2022-07-18 23:59:59.999' AS DATETIME)", "2022-07-19 00:00:00.000"},
        {"CAST('2022-07-18 10:00:00.001' AS DATETIME)", "2022-07-18 10:00:00.000"},
        {"CAST('07/18/2022 10:00:00.005' AS DATETIME)", "2022-07-18 10:00:00.007"},
        {"CAST(1.0000000001 AS DATETIME)", "1900-01-02 00:00:00.000"},
        {"CAST('2022-07-18 10:00:00.002' AS datetime)", "2022-07-18 10:00:00.003"},
        {"CONVERT(datetime, '18/07/2022 10:00:00.998', 103)", "2022-07-18 10:00:00.997"},
        {"CAST('9999-12-31 23:59:59.999' AS datetime)", "ERR 242"},
    });
}

TEST_P(DateFunctions, DateNameGivesUsEnglishNames)
{
    // Parts without a name come as plain numbers with no leading zero: 09:05 gives "9" and "5".
    // ISO weeks start on Monday and belong to the year that has most of their days, so Saturday 1
    // January 2022 is in week 52 of 2021, whereas the ordinary week of 18 July counts from 1
    // January and is 30.
    check({
        {"DATENAME(month, '2022-07-18 10:30:15.123')", "July"},
        {"DATENAME(mm, '2022-01-01')", "January"},
        {"DATENAME(weekday, '2022-07-18')", "Monday"},
        {"DATENAME(dw, '2022-07-17')", "Sunday"},
        {"DATENAME(w, '2022-07-23')", "Saturday"},
        {"DATENAME(year, '2022-07-18')", "2022"},
        {"DATENAME(quarter, '2022-07-18')", "3"},
        {"DATENAME(dayofyear, '2022-07-18')", "199"},
        {"DATENAME(day, '2022-07-18')", "18"},
        {"DATENAME(week, '2022-07-18')", "30"},
        {"DATENAME(hour, '2022-07-18 09:30')", "9"},
        {"DATENAME(minute, '2022-07-18 09:05')", "5"},
        {"DATENAME(ms, '2022-07-18 09:05:00.123')", "123"},
        {"DATENAME(iso_week, '2022-01-01')", "52"},
        {"DATENAME(month, NULL)", "NULL"},
        {"DATENAME(month, 'x')", "ERR 241"},
        {"DATENAME(fortnight, '2022-07-18')", "ERR 155"},
    });
}

TEST_P(DateFunctions, GetDateIsNowInLocalTime)
{
    const QString now = value("GETDATE()");
    double parsed = 0;
    // Stops the test if the value is not in the stored form, because the next check takes the year
    // from its first four characters.
    ASSERT_TRUE(server::fromStoredDateTime(now, &parsed)) << now.toStdString();
    // The clock is read a second time, so the two instants differ slightly; comparing just the
    // year avoids depending on that gap.
    const QDateTime local = QDateTime::currentDateTime();
    EXPECT_EQ(now.left(4).toInt(), local.date().year());
    // The right side is a text in the stored form, so this shows that GETDATE() compares with such
    // texts as a date.
    EXPECT_EQ(value("CASE WHEN GETDATE() > '2000-01-01 00:00:00.000' THEN 1 ELSE 0 END").toStdString(), std::string("1"));
}

// Covers the TEST_P cases of DateFunctions. The tests below do not depend on the engine parameter:
// they call SQLite's built-ins or the server::dates functions directly.
KRM_ON_EVERY_ENGINE(DateFunctions);

// The embedded engine's own forms: t_todate of a blob, the messages of unknown part names as
// the built-ins raise them, and stored texts compared as dates.
using DateFunctionsOnSqlite = BuiltinsFixture;

TEST_F(DateFunctionsOnSqlite, BuiltinsAnswerTheirOwnForms)
{
    // Called directly on a text, t_datepart gives the 678 that was written; the 677 of the tests
    // above comes from the cast to DATETIME, which rounds. A blob is not read as text and gives
    // 241.
    check({
        {"t_todate(x'00')", "ERR 241"},
        {"t_datepart('millisecond', '2020-01-02 13:14:15.678')", "678"},
        {"t_getdate() > '2000-01-01 00:00:00.000'", "1"},
    });
    // The two messages differ in the option they name, so the code that looks up a part must know
    // which function asked.
    EXPECT_EQ(eval("t_datename('xyz', '2022-07-18')").message, "'xyz' is not a recognized datename option.");
    EXPECT_EQ(eval("t_datepart('xyz', '2022-07-18')").message, "'xyz' is not a recognized datepart option.");
}

TEST(SqlDateTime, TimesRoundToThreeHundredthsOfASecond)
{
    // The steps are 10/3 ms, shown as 0, 3, 7, 10 and so on: 5 ms is 1.5 steps, goes up to 2,
    // which is 6.67 and shows as 7; 4 ms is 1.2 steps and goes down to 3.
    const struct { int ms; int rounded; } cases[] = {
        {0, 0}, {1, 0}, {2, 3}, {3, 3}, {4, 3}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 10},
        {10, 10}, {11, 10}, {994, 993}, {995, 997}, {998, 997}, {999, 1000}, {1001, 1000},
        {45296678, 45296677}, // 12:34:56.678
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ms);
        // A DateTime is a Julian day number and the milliseconds since midnight. The results here
        // stay below 86400000 ms, so the day must not change.
        const server::dates::DateTime r = server::dates::rounded({2459779, c.ms});
        EXPECT_EQ(r.day, 2459779);
        EXPECT_EQ(r.ms, c.rounded);
    }
    // The last millisecond of a day is the next day's midnight.
    EXPECT_EQ(server::dates::rounded({2459779, 86399999}), (server::dates::DateTime{2459780, 0}));
    // One millisecond less stays within the day, at .997, the last value a day can hold.
    EXPECT_EQ(server::dates::rounded({2459779, 86399998}), (server::dates::DateTime{2459779, 86399997}));
}

// The fixed width makes stored texts sort in date order, which would break if the year 999 were
// written with three digits.
TEST(SqlDateTime, StoredTextsPadEveryPart)
{
    // toStored writes the milliseconds it is given, without rounding: 5 comes out as .005, which
    // is no DATETIME step, so callers round first. 32707040 ms is 9 h, 5 min, 7 s and 40 ms.
    const struct { int y, m, d, ms; const char *expected; } cases[] = {
        {1, 1, 1, 0, "0001-01-01 00:00:00.000"},
        {999, 2, 3, 5, "0999-02-03 00:00:00.005"},
        {2024, 2, 29, 32707040, "2024-02-29 09:05:07.040"},
        {1899, 12, 30, 45296677, "1899-12-30 12:34:56.677"},
        {9999, 12, 31, 86399997, "9999-12-31 23:59:59.997"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        // Qt's Julian day is the same count as the day field, so the two need no offset.
        EXPECT_EQ(server::dates::toStored({QDate(c.y, c.m, c.d).toJulianDay(), c.ms}), QString::fromLatin1(c.expected));
    }
}

TEST(SqlDateTime, TextsReadAsSqlServerReadsThem)
{
    using server::dates::Order;
    // Two-digit years up to 49 are in the 2000s and from 50 in the 1900s. Digits without
    // separators are read by count: four are a year, six or eight a full date, seven an error.
    // After the seconds ".12" is 120 ms, but ":12" is 12 ms, which rounds to .013. A lone hour
    // needs AM or PM. The very long digit runs must end as malformed, not overflow.
    const struct
    {
        const char *text;
        // The order matters for numeric dates with separators that do not start with a four-digit
        // year. Several other forms are given an order that does not fit them, to show that it is
        // ignored.
        Order order;
        const char *expected; // stored text, or "241" malformed, "242" out of range
    } cases[] = {
        // month names and abbreviations, commas optional
        {"18 July 2022", Order::MDY, "2022-07-18 00:00:00.000"},
        {"July 18, 2022", Order::DMY, "2022-07-18 00:00:00.000"},
        {"Jul 18 2022", Order::YMD, "2022-07-18 00:00:00.000"},
        {"jul 18,2022", Order::MDY, "2022-07-18 00:00:00.000"},
        {"18-Jul-2022", Order::MDY, "2022-07-18 00:00:00.000"},
        {"2022 July 18", Order::MDY, "2022-07-18 00:00:00.000"},
        {"2022 18 Jul", Order::MDY, "2022-07-18 00:00:00.000"},
        {"Sept 1 2022", Order::MDY, "2022-09-01 00:00:00.000"},
        {"July 2022", Order::MDY, "2022-07-01 00:00:00.000"},
        {"18 Jul 22", Order::MDY, "2022-07-18 00:00:00.000"},
        {"18 Jul 49", Order::MDY, "2049-07-18 00:00:00.000"},
        {"18 Jul 50", Order::MDY, "1950-07-18 00:00:00.000"},
        {"18 July 2022 10:30", Order::MDY, "2022-07-18 10:30:00.000"},
        {"Jul 18 2022 10:05PM", Order::MDY, "2022-07-18 22:05:00.000"},
        {"Jul 18 2022 4 pm", Order::MDY, "2022-07-18 16:00:00.000"},
        {"18 Juli 2022", Order::MDY, "241"},
        {"Ju 18 2022", Order::MDY, "241"},
        {"18 July", Order::MDY, "241"},
        {"July August 2022", Order::MDY, "241"},
        {"18 19 July 2022", Order::MDY, "241"},
        {"Feb 30 2022", Order::MDY, "242"},
        // unseparated: always year, month, day
        {"20220718", Order::DMY, "2022-07-18 00:00:00.000"},
        {"220718", Order::DMY, "2022-07-18 00:00:00.000"},
        {"500718", Order::MDY, "1950-07-18 00:00:00.000"},
        {"2022", Order::MDY, "2022-01-01 00:00:00.000"},
        {"20220718 10:30:15.123", Order::MDY, "2022-07-18 10:30:15.123"},
        {"2022071", Order::MDY, "241"},
        {"123456789012345678901234567890", Order::MDY, "241"},
        {"99999999999/1/1", Order::MDY, "241"},
        {"07/18/20220", Order::MDY, "241"},
        {"20221318", Order::MDY, "242"},
        // ISO forms: the year first reads year, month, day whatever the order
        {"2022-07-18", Order::DMY, "2022-07-18 00:00:00.000"},
        {"2022/07/18 10:30", Order::MDY, "2022-07-18 10:30:00.000"},
        {"2022-07-18T10:30:15.5", Order::MDY, "2022-07-18 10:30:15.500"},
        {"2022-13-01", Order::MDY, "242"},
        // numeric dates in the session's order
        {"07/18/2022", Order::MDY, "2022-07-18 00:00:00.000"},
        {"18/07/2022", Order::DMY, "2022-07-18 00:00:00.000"},
        {"22/07/18", Order::YMD, "2022-07-18 00:00:00.000"},
        {"7-18-22", Order::MDY, "2022-07-18 00:00:00.000"},
        {"18.07.2022", Order::DMY, "2022-07-18 00:00:00.000"},
        {"7/18/49", Order::MDY, "2049-07-18 00:00:00.000"},
        {"7/18/50", Order::MDY, "1950-07-18 00:00:00.000"},
        {"18/07/2022", Order::MDY, "242"},
        {"02/31/2022", Order::MDY, "242"},
        {"31/02/2022", Order::DMY, "242"},
        {"07/18/1752", Order::MDY, "242"},
        {"07/18/202", Order::MDY, "241"},
        {"07/18-2022", Order::MDY, "241"},
        {"07/18/2022/1", Order::MDY, "241"},
        // times: after a period a fraction of a second, after a colon milliseconds
        {"07/18/2022 10:30:15.1", Order::MDY, "2022-07-18 10:30:15.100"},
        {"07/18/2022 10:30:15.12", Order::MDY, "2022-07-18 10:30:15.120"},
        {"07/18/2022 10:30:15:1", Order::MDY, "2022-07-18 10:30:15.000"},
        {"07/18/2022 10:30:15:12", Order::MDY, "2022-07-18 10:30:15.013"},
        {"07/18/2022 12:00 AM", Order::MDY, "2022-07-18 00:00:00.000"},
        {"07/18/2022 12:00 PM", Order::MDY, "2022-07-18 12:00:00.000"},
        {"10:30 PM", Order::MDY, "1900-01-01 22:30:00.000"},
        {"4am", Order::MDY, "1900-01-01 04:00:00.000"},
        {"23:59:59.999", Order::MDY, "1900-01-02 00:00:00.000"},
        {"2022-07-18 10:30:15.1234", Order::MDY, "241"},
        {"2022-07-18 24:00", Order::MDY, "241"},
        {"2022-07-18 10:60", Order::MDY, "241"},
        {"2022-07-18 13:00 PM", Order::MDY, "241"},
        {"2022-07-18 10", Order::MDY, "241"},
        {"2022-07-18 10:30 xx", Order::MDY, "241"},
        // rounding on the way in, and out of range when it leaves the year 9999
        {"2022-07-18 23:59:59.999", Order::MDY, "2022-07-19 00:00:00.000"},
        {"2022-07-18 10:00:00.998", Order::MDY, "2022-07-18 10:00:00.997"},
        {"9999-12-31 23:59:59.997", Order::MDY, "9999-12-31 23:59:59.997"},
        {"9999-12-31 23:59:59.999", Order::MDY, "242"},
        {"", Order::MDY, "1900-01-01 00:00:00.000"},
        {"abc", Order::MDY, "241"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        server::dates::DateTime dt;
        // Starts as false, so a failure that does not set it counts as malformed.
        bool outOfRange = false;
        const bool ok = server::dates::fromText(QString::fromLatin1(c.text), c.order, &dt, &outOfRange);
        // Folds the result and both kinds of failure into one text, so a single comparison covers
        // them; dt is used just when the reading succeeded.
        const QString got = ok ? server::dates::toStored(dt) : QLatin1String(outOfRange ? "242" : "241");
        EXPECT_EQ(got, QString::fromLatin1(c.expected));
    }
}

} // namespace
