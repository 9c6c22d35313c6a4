// Date functions as SQL Server documents them: DATEADD (end of month, truncated numbers),
// DATEDIFF (boundaries crossed), DATEPART with SET DATEFIRST 7, the accepted date texts,
// and the stored form of DATETIME values.
#include "BuiltinsFixture.h"

#include "platform/server/SqlDateTime.h"

#include <QDateTime>

namespace {

using DateFunctions = BuiltinsFixture;

TEST_F(DateFunctions, DateDiffCountsBoundariesCrossed)
{
    // One boundary of every part lies between these two instants.
    const char *const a = "'2005-12-31 23:59:59.997'";
    const char *const b = "'2006-01-01 00:00:00.000'";
    for (const char *part : {"year", "quarter", "month", "dayofyear", "day", "week", "hour",
                             "minute", "second"}) {
        SCOPED_TRACE(part);
        EXPECT_EQ(value(QStringLiteral("t_datediff('%1', %2, %3)").arg(QLatin1String(part), QLatin1String(a), QLatin1String(b))), "1");
    }
    EXPECT_EQ(value(QStringLiteral("t_datediff('millisecond', %1, %2)").arg(QLatin1String(a), QLatin1String(b))), "3");
    check({
        {"t_datediff('day', '2020-01-01 23:00:00', '2020-01-02 01:00:00')", "1"},
        {"t_datediff('day', '2020-01-02', '2020-01-01')", "-1"},
        {"t_datediff('hour', '2020-01-01 10:59:59', '2020-01-01 11:00:00')", "1"},
        {"t_datediff('month', '2020-01-31', '2020-02-01')", "1"},
        {"t_datediff('year', '2020-01-01', '2020-12-31')", "0"},
        {"t_datediff('yy', '2019-12-31', '2020-01-01')", "1"},
        {"t_datediff('quarter', '2020-03-31', '2020-04-01')", "1"},
        // Weeks change on Sundays: 7 January 2024 is a Sunday.
        {"t_datediff('week', '2024-01-07', '2024-01-13')", "0"},
        {"t_datediff('week', '2024-01-06', '2024-01-07')", "1"},
        {"t_datediff('wk', '2024-01-01', '2024-01-15')", "2"},
        {"t_datediff('minute', '2020-01-01 10:00:59', '2020-01-01 10:01:00')", "1"},
        {"t_datediff('day', NULL, '2020-01-01')", "NULL"},
        {"t_datediff('millisecond', '2000-01-01', '2020-01-01')", "ERR 535"},
        {"t_datediff('fortnight', '2000-01-01', '2020-01-01')", "ERR 155"},
    });
}

TEST_F(DateFunctions, DateAddKeepsTheLastDayOfTheMonth)
{
    check({
        {"t_dateadd('month', 1, '2006-08-31')", "2006-09-30 00:00:00.000"},
        {"t_dateadd('month', 1, '2020-01-31')", "2020-02-29 00:00:00.000"},
        {"t_dateadd('mm', -1, '2020-03-31')", "2020-02-29 00:00:00.000"},
        {"t_dateadd('year', 1, '2020-02-29')", "2021-02-28 00:00:00.000"},
        {"t_dateadd('quarter', 1, '2020-11-30')", "2021-02-28 00:00:00.000"},
        {"t_dateadd('day', -1, '2020-03-01')", "2020-02-29 00:00:00.000"},
        {"t_dateadd('day', 1.7, '2020-01-01')", "2020-01-02 00:00:00.000"},
        {"t_dateadd('week', 2, '2020-01-01')", "2020-01-15 00:00:00.000"},
        {"t_dateadd('hh', 10, '1899-12-30')", "1899-12-30 10:00:00.000"},
        {"t_dateadd('mi', -1, '2020-01-01')", "2019-12-31 23:59:00.000"},
        {"t_dateadd('ss', 30, '2020-01-01 00:00:45')", "2020-01-01 00:01:15.000"},
        {"t_dateadd('ms', 1, '2020-01-01 23:59:59.999')", "2020-01-02 00:00:00.000"},
        {"t_dateadd('day', 1, '12/31/2020')", "2021-01-01 00:00:00.000"},
        {"t_dateadd('day', NULL, '2020-01-01')", "NULL"},
        {"t_dateadd('year', 10000, '2020-01-01')", "ERR 517"},
        {"t_dateadd('day', -1, '1753-01-01')", "ERR 517"},
    });
}

TEST_F(DateFunctions, DatePartWithSundayAsFirstDay)
{
    check({
        {"t_datepart('weekday', '2024-01-07')", "1"},  // Sunday
        {"t_datepart('dw', '2024-01-13')", "7"},       // Saturday
        {"t_datepart('dw', '2024-01-08')", "2"},       // Monday
        {"t_datepart('week', '2024-01-01')", "1"},
        {"t_datepart('wk', '2024-01-06')", "1"},
        {"t_datepart('ww', '2024-01-07')", "2"},
        {"t_datepart('dayofyear', '2020-12-31')", "366"},
        {"t_datepart('quarter', '2020-05-01')", "2"},
        {"t_datepart('hour', '2020-01-02 13:14:15.678')", "13"},
        {"t_datepart('minute', '2020-01-02 13:14:15.678')", "14"},
        {"t_datepart('second', '2020-01-02 13:14:15.678')", "15"},
        {"t_datepart('millisecond', '2020-01-02 13:14:15.678')", "678"},
        {"t_day('2020-01-02')", "2"},
        {"t_month('2020-01-02')", "1"},
        {"t_year('2020-01-02')", "2020"},
        {"t_year(NULL)", "NULL"},
        {"t_day(0)", "1"},
    });
}

TEST_F(DateFunctions, EveryPartNameAndAbbreviation)
{
    const QString date = QStringLiteral("'2021-08-25 13:14:15.678'");
    const struct { const char *names; const char *expected; } parts[] = {
        {"year yy yyyy YEAR", "2021"},   {"quarter qq q", "3"},    {"month mm m", "8"},
        {"dayofyear dy y", "237"},       {"day dd d", "25"},       {"week wk ww", "35"},
        {"weekday dw", "4"},             {"hour hh", "13"},        {"minute mi n", "14"},
        {"second ss s", "15"},           {"millisecond ms", "678"},
    };
    for (const auto &p : parts) {
        for (const QString &name : QString::fromLatin1(p.names).split(u' ')) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(value(QStringLiteral("t_datepart('%1', %2)").arg(name, date)), p.expected);
        }
    }
}

TEST_F(DateFunctions, ToDateReadsTheSessionFormatAndIsoTexts)
{
    check({
        {"t_todate('2020-01-02 03:04:05.677')", "2020-01-02 03:04:05.677"},
        {"t_todate('12/30/1899')", "1899-12-30 00:00:00.000"},
        {"t_todate('01/02/2020 10:30')", "2020-01-02 10:30:00.000"},
        {"t_todate('01/02/2020 10:30:15')", "2020-01-02 10:30:15.000"},
        {"t_todate('01/02/2020 10:30:15.5')", "2020-01-02 10:30:15.500"},
        {"t_todate('1/2/2020')", "2020-01-02 00:00:00.000"},
        {"t_todate('01/02/20')", "2020-01-02 00:00:00.000"},
        {"t_todate('20200102')", "2020-01-02 00:00:00.000"},
        {"t_todate('2020-01-02')", "2020-01-02 00:00:00.000"},
        {"t_todate('2020-01-02 03:04:05')", "2020-01-02 03:04:05.000"},
        {"t_todate('2020-01-02T03:04:05')", "2020-01-02 03:04:05.000"},
        {"t_todate('  2020-01-02  ')", "2020-01-02 00:00:00.000"},
        {"t_todate('Jan  5 2020 10:05PM')", "2020-01-05 22:05:00.000"},
        {"t_todate('01/02/2020 12:00:00 AM')", "2020-01-02 00:00:00.000"},
        {"t_todate('10:30')", "1900-01-01 10:30:00.000"},
        {"t_todate('')", "1900-01-01 00:00:00.000"},
        {"t_todate(0)", "1900-01-01 00:00:00.000"},
        {"t_todate(1.5)", "1900-01-02 12:00:00.000"},
        {"t_todate(-2)", "1899-12-30 00:00:00.000"},
        {"t_todate(NULL)", "NULL"},
        {"t_todate('abc')", "ERR 241"},
        {"t_todate('13/01/2020')", "ERR 242"},
        {"t_todate('02/30/2020')", "ERR 242"},
        {"t_todate('01/02/2020 25:00')", "ERR 241"},
        {"t_todate('2020-01-02 03:04:05.678x')", "ERR 241"},
        {"t_todate('01/01/1700')", "ERR 242"},
        {"t_todate(x'00')", "ERR 241"},
    });
    EXPECT_EQ(eval("t_todate('abc')").message,
              "Conversion failed when converting date and/or time from character string.");
}

TEST_F(DateFunctions, ToDateReadsDayFirstWhenTheSessionSaysSo)
{
    dateFormat = QStringLiteral("dd/mm/yyyy");
    check({
        {"t_todate('01/02/2020')", "2020-02-01 00:00:00.000"},
        {"t_todate('30/12/1899 00:00:00')", "1899-12-30 00:00:00.000"},
        {"t_todate('20200102')", "2020-01-02 00:00:00.000"},
        {"t_todate('12/30/1899')", "ERR 242"},
        {"t_dateadd('day', 1, '31/12/2020')", "2021-01-01 00:00:00.000"},
    });
}

TEST(SqlDateTime, TimesRoundToThreeHundredthsOfASecond)
{
    const struct { int ms; int rounded; } cases[] = {
        {0, 0}, {1, 0}, {2, 3}, {3, 3}, {4, 3}, {5, 7}, {6, 7}, {7, 7}, {8, 7}, {9, 10},
        {10, 10}, {11, 10}, {994, 993}, {995, 997}, {998, 997}, {999, 1000}, {1001, 1000},
        {45296678, 45296677}, // 12:34:56.678
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ms);
        const server::dates::DateTime r = server::dates::rounded({2459779, c.ms});
        EXPECT_EQ(r.day, 2459779);
        EXPECT_EQ(r.ms, c.rounded);
    }
    // The last millisecond of a day is the next day's midnight.
    EXPECT_EQ(server::dates::rounded({2459779, 86399999}), (server::dates::DateTime{2459780, 0}));
    EXPECT_EQ(server::dates::rounded({2459779, 86399998}), (server::dates::DateTime{2459779, 86399997}));
}

TEST(SqlDateTime, TextsReadAsSqlServerReadsThem)
{
    using server::dates::Order;
    const struct
    {
        const char *text;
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
        bool outOfRange = false;
        const bool ok = server::dates::fromText(QString::fromLatin1(c.text), c.order, &dt, &outOfRange);
        const QString got = ok ? server::dates::toStored(dt) : QLatin1String(outOfRange ? "242" : "241");
        EXPECT_EQ(got, QString::fromLatin1(c.expected));
    }
}

TEST_F(DateFunctions, DatetimeResultsRoundToThreeHundredthsOfASecond)
{
    check({
        {"t_dateadd('ms', 2, '2022-01-01')", "2022-01-01 00:00:00.003"},
        {"t_dateadd('ms', 1, '2022-01-01')", "2022-01-01 00:00:00.000"},
        {"t_dateadd('ms', 5, '2022-01-01')", "2022-01-01 00:00:00.007"},
        {"t_dateadd('ms', -1, '2022-01-01')", "2022-01-01 00:00:00.000"},
        {"t_dateadd('day', 1, '2022-01-01 10:00:00.998')", "2022-01-02 10:00:00.997"},
        {"t_todate('2022-07-18 23:59:59.999')", "2022-07-19 00:00:00.000"},
        {"t_todate('2022-07-18 10:00:00.001')", "2022-07-18 10:00:00.000"},
        {"t_todate('07/18/2022 10:00:00.005')", "2022-07-18 10:00:00.007"},
        {"t_todate(1.0000000001)", "1900-01-02 00:00:00.000"},
        {"t_cast('2022-07-18 10:00:00.002', 'datetime')", "2022-07-18 10:00:00.003"},
        {"t_convert('datetime', '18/07/2022 10:00:00.998', 103)", "2022-07-18 10:00:00.997"},
        {"t_cast('9999-12-31 23:59:59.999', 'datetime')", "ERR 242"},
    });
}

TEST_F(DateFunctions, DateNameGivesUsEnglishNames)
{
    check({
        {"t_datename('month', '2022-07-18 10:30:15.123')", "July"},
        {"t_datename('mm', '2022-01-01')", "January"},
        {"t_datename('weekday', '2022-07-18')", "Monday"},
        {"t_datename('dw', '2022-07-17')", "Sunday"},
        {"t_datename('w', '2022-07-23')", "Saturday"},
        {"t_datename('year', '2022-07-18')", "2022"},
        {"t_datename('quarter', '2022-07-18')", "3"},
        {"t_datename('dayofyear', '2022-07-18')", "199"},
        {"t_datename('day', '2022-07-18')", "18"},
        {"t_datename('week', '2022-07-18')", "30"},
        {"t_datename('hour', '2022-07-18 09:30')", "9"},
        {"t_datename('minute', '2022-07-18 09:05')", "5"},
        {"t_datename('ms', '2022-07-18 09:05:00.123')", "123"},
        {"t_datename('iso_week', '2022-01-01')", "52"},
        {"t_datename('month', NULL)", "NULL"},
        {"t_datename('month', 'x')", "ERR 241"},
        {"t_datename('fortnight', '2022-07-18')", "ERR 155"},
    });
    EXPECT_EQ(eval("t_datename('xyz', '2022-07-18')").message, "'xyz' is not a recognized datename option.");
    EXPECT_EQ(eval("t_datepart('xyz', '2022-07-18')").message, "'xyz' is not a recognized datepart option.");
}

TEST_F(DateFunctions, GetDateIsNowInLocalTime)
{
    const QString now = value("t_getdate()");
    double parsed = 0;
    ASSERT_TRUE(server::fromStoredDateTime(now, &parsed)) << now.toStdString();
    const QDateTime local = QDateTime::currentDateTime();
    EXPECT_EQ(now.left(4).toInt(), local.date().year());
    // The stored text compares as a date with other stored texts.
    EXPECT_EQ(value("t_getdate() > '2000-01-01 00:00:00.000'"), "1");
}

} // namespace
