/*
 * Checks the readers that turn text into integers, floating point numbers, dates and times. A
 * conversion comes in up to three forms: Try reports success and fills a variable, Def returns a
 * fallback, and the plain one raises EConvertError with a message that quotes the text. The larger
 * tests walk a table of texts and expected values and send the texts through these forms, so that
 * the forms have to agree on what is valid. Separators and field order come from a TFormatSettings
 * argument or, without one, from the global settings, which ScopedFormatSettings replaces inside a
 * test. The last test feeds generated texts to the Try forms and checks only general rules.
 */
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The message of the EConvertError `call` raises, or nothing when it does not raise.
template<typename F>
std::optional<QString> convertError(F call)
{
    try {
        // The result of the call is dropped, since only the raise matters. An exception of another
        // type is not caught here and fails the test instead of passing for "nothing raised".
        call();
    } catch (const EConvertError &e) {
        return e.Message();
    }
    // An empty optional never equals a message, so a call that wrongly succeeds fails the caller's
    // EXPECT_EQ.
    return std::nullopt;
}

} // namespace

TEST(StrToInt, Table)
{
    struct Case
    {
        const char *text;
        // Empty means that the text must be refused.
        std::optional<int> expected;
    };
    // Decimal texts must fit the signed range, but hexadecimal ones may fill all 32 bits:
    // "$FFFFFFFF" reads as -1, while "2147483648" fails and "$100000000", one bit too long, fails
    // too. Leading spaces are accepted and trailing ones are not. The lowest int is written as
    // -2147483647 - 1 because 2147483648 by itself does not fit an int.
    const Case cases[] = {
        {"123", 123},
        {"  42", 42},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"$1F", 31},
        {"$1f", 31},
        {"0x1F", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"12a", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"$G", std::nullopt},
        {"١٢", std::nullopt}, // digits of another script
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case &c : cases) {
        // The table holds a row outside ASCII, so the bytes have to be decoded as UTF-8.
        const QString text = QString::fromUtf8(c.text);
        // No row expects -99, so any write to the variable during a failed reading shows up below.
        int value = -99;
        EXPECT_EQ(TryStrToInt(text, value), c.expected.has_value()) << c.text;
        if (c.expected) {
            EXPECT_EQ(value, *c.expected) << c.text;
            EXPECT_EQ(StrToInt(text), *c.expected);
        } else {
            EXPECT_EQ(value, -99) << "a failed reading leaves the value alone";
            EXPECT_EQ(StrToIntDef(text, 9), 9) << c.text;
            // The message repeats the text exactly as given, spaces included: "12 " must appear as
            // '12 '.
            EXPECT_EQ(convertError([&] { StrToInt(text); }),
                      QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
}

// The same rules at 64 bits: sixteen hexadecimal F digits fill the width and give -1, while
// "$10000000000000000" needs a 65th bit and falls back to 5. The value 3000000000 does not fit an
// int, so it would expose a detour through 32 bits.
TEST(StrToInt64, Range)
{
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")),
              Q_INT64_C(9223372036854775807));
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")),
              std::numeric_limits<qint64>::min());
    EXPECT_EQ(StrToInt64(QStringLiteral("$FFFFFFFFFFFFFFFF")), -1);
    EXPECT_EQ(StrToInt64(QStringLiteral("3000000000")), Q_INT64_C(3000000000));
    EXPECT_EQ(StrToInt64Def(QStringLiteral("9223372036854775808"), 5), 5);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("$10000000000000000"), 5), 5);
    EXPECT_EQ(convertError([] { StrToInt64(QStringLiteral("abc")); }),
              QStringLiteral("'abc' is not a valid integer value"));
}

TEST(StrToFloat, SpanishSettings)
{
    struct Case
    {
        const char *text;
        std::optional<double> expected;
    };
    // Spaces are accepted on both sides here, unlike with StrToInt. Digits may be absent on one
    // side of the comma but not on both: ",5" is 0.5, "5," is 5 and "," fails. An exponent needs
    // digits after it. A number too large for a double, such as "1e400", is refused rather than
    // read as infinity, whereas the tiny 2.5e-310 must keep its value and not fail or drop to
    // zero.
    const Case cases[] = {
        {"1234,5", 1234.5},
        {" 1234,5 ", 1234.5},
        {"-0,5", -0.5},
        {"+2", 2},
        {",5", 0.5},
        {"5,", 5},
        {"1e3", 1000},
        {"1,5E-2", 0.015},
        {"2E+2", 200},
        {"0", 0},
        {"-0,0", -0.0},
        {"0,30000000000000004", 0.30000000000000004},
        {"-181,50", -181.5},
        {"1000000000000000000000000000000000000000000000000000000000000000000000000,5", 1e72},
        {"2,5e-310", 2.5e-310},
        {"1.234,5", std::nullopt}, // no thousands separators
        {"1234.5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {",", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1 2", std::nullopt},
        {"1e400", std::nullopt},
        {"INF", std::nullopt},
        {"NAN", std::nullopt},
        {"$1F", std::nullopt},
    };
    const TFormatSettings &es = SpanishFormatSettings();
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        double value = -99;
        EXPECT_EQ(TryStrToFloat(text, value, es), c.expected.has_value()) << c.text;
        if (c.expected) {
            // EXPECT_DOUBLE_EQ accepts a difference of a few units in the last place and takes
            // -0.0 and 0.0 as equal.
            EXPECT_DOUBLE_EQ(value, *c.expected) << c.text;
        } else {
            EXPECT_EQ(value, -99);
            EXPECT_EQ(StrToFloatDef(text, 7.5, es), 7.5) << c.text;
            EXPECT_EQ(convertError([&] { StrToFloat(text, es); }),
                      QStringLiteral("'%1' is not a valid floating point value").arg(text));
        }
    }
}

TEST(StrToFloat, PointSettingsAndTheGlobalSettings)
{
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1234.5"), PuntoDecimalFormatSettings()), 1234.5);
    EXPECT_EQ(StrToFloatDef(QStringLiteral("1234,5"), 0, PuntoDecimalFormatSettings()), 0);
    // Without an argument the global settings apply, and at this point they are expected to use
    // the decimal comma.
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("2,5")), 2.5);
    // From here the same calls read a decimal point, and "2,5", accepted just above, is refused.
    ScopedFormatSettings guard(PuntoDecimalFormatSettings());
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("2.5")), 2.5);
    double value = 0;
    EXPECT_FALSE(TryStrToFloat(QStringLiteral("2,5"), value));
}

TEST(TryStrToFloatRegional, SpanishSettingsAndTheInvariantReader)
{
    struct Case
    {
        const char *text;
        std::optional<double> regional;
        std::optional<double> invariant;
    };
    // The regional reader allows thousands separators, but only in proper places: "1.234,56" is
    // 1234.56, while "12.34,5" has a group of two digits, ".234,5" has nothing before the first
    // separator and "1.234,5.6" has one after the decimal comma. "4.3" fails there because its
    // point could only be a separator and 3 is not a full group. Only "12" reads the same both
    // ways.
    const Case cases[] = {
        {"4,3", 4.3, std::nullopt},
        {"-181,5", -181.5, std::nullopt},
        {"1.234,56", 1234.56, std::nullopt},
        {"-1.234.567,5", -1234567.5, std::nullopt},
        {" 7,25 ", 7.25, std::nullopt},
        {"12", 12.0, 12.0},
        {"100,50", 100.5, std::nullopt},
        {"4.3", std::nullopt, 4.3},
        {"4.30", std::nullopt, 4.3},
        {"-181.5", std::nullopt, -181.5},
        {"1.5e2", std::nullopt, 150.0},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"1,2,3", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"12.34,5", std::nullopt, std::nullopt},
        {".234,5", std::nullopt, std::nullopt},
        {"1.234,5.6", std::nullopt, std::nullopt},
        {"1.234.", std::nullopt, std::nullopt},
    };
    // The regional calls below pass no settings and depend on this guard; the invariant ones must
    // give the same results in spite of it.
    ScopedFormatSettings spanish(SpanishFormatSettings());
    for (const Case &c : cases) {
        double value = -99;
        const bool read = TryStrToFloatRegional(QString::fromUtf8(c.text), value);
        EXPECT_EQ(read, c.regional.has_value()) << c.text;
        // EXPECT_EQ does not stop the test, so both conditions are needed: after a mismatch
        // c.regional may be empty and must not be dereferenced.
        if (read && c.regional) {
            EXPECT_DOUBLE_EQ(value, *c.regional) << c.text;
        }
        // Cleared between the readers. In the "12" row both expect 12, and a value left by the
        // first would hide a second reader that wrote nothing.
        value = -99;
        const bool invariant = TryStrToFloatInvariant(QString::fromUtf8(c.text), value);
        EXPECT_EQ(invariant, c.invariant.has_value()) << c.text;
        if (invariant && c.invariant) {
            EXPECT_DOUBLE_EQ(value, *c.invariant) << c.text;
        }
    }
}

TEST(TryStrToFloatRegional, FollowsTheSettingsItIsGiven)
{
    double value = 0;
    // With the point settings the two characters swap roles: the comma groups thousands and the
    // point starts the decimals.
    EXPECT_TRUE(TryStrToFloatRegional(QStringLiteral("1,234.56"), value, PuntoDecimalFormatSettings()));
    EXPECT_DOUBLE_EQ(value, 1234.56);
    EXPECT_FALSE(TryStrToFloatRegional(QStringLiteral("1.234,56"), value, PuntoDecimalFormatSettings()));
    // The global settings decide the form without the argument.
    ScopedFormatSettings point(PuntoDecimalFormatSettings());
    EXPECT_TRUE(TryStrToFloatRegional(QStringLiteral("12.5"), value));
    EXPECT_DOUBLE_EQ(value, 12.5);
    EXPECT_FALSE(TryStrToFloatRegional(QStringLiteral("12,5"), value));
    // The invariant reader does not follow the settings.
    EXPECT_TRUE(TryStrToFloatInvariant(QStringLiteral("12.5"), value));
    // Declared while `point` is still alive. Locals are destroyed in reverse order, so this guard
    // ends first.
    ScopedFormatSettings spanish(SpanishFormatSettings());
    EXPECT_TRUE(TryStrToFloatInvariant(QStringLiteral("12.5"), value));
    EXPECT_DOUBLE_EQ(value, 12.5);
}

TEST(StrToDate, DayMonthYearOrder)
{
    struct Case
    {
        const char *text;
        int year, month, day; // year 0: does not convert
    };
    // Years typed with one or two digits are completed: 49 becomes 2049 and 50 becomes 1950. The
    // number of digits counts, not the value, so "0" gives 2000, "0049" stays year 49 and "0000"
    // is refused. Days are checked against the real month: 29 February exists in 2000 but not in
    // 1900, a century year not divisible by 400.
    const Case cases[] = {
        {"05/03/2024", 2024, 3, 5},
        {"5/3/2024", 2024, 3, 5},
        {" 5 / 3 / 2024 ", 2024, 3, 5},
        {"5/3/24", 2024, 3, 5},
        {"1/1/49", 2049, 1, 1},
        {"1/1/50", 1950, 1, 1},
        {"1/1/00", 2000, 1, 1},
        {"1/1/0", 2000, 1, 1},
        {"1/1/99", 1999, 1, 1},
        {"1/1/0049", 49, 1, 1},   // four digits typed: the year as it is
        {"1/1/1890", 1890, 1, 1},
        {"29/02/2000", 2000, 2, 29},
        {"29/02/2024", 2024, 2, 29},
        {"29/02/1900", 0, 0, 0},
        {"29/02/2023", 0, 0, 0},
        {"31/04/2024", 0, 0, 0},
        {"32/01/2024", 0, 0, 0},
        {"0/1/2024", 0, 0, 0},
        {"1/13/2024", 0, 0, 0},
        {"1/1/0000", 0, 0, 0},
        {"05-03-2024", 0, 0, 0},
        {"05/03/2024 10:00", 0, 0, 0}, // a time part does not convert
        {"05/03/2024/", 0, 0, 0},
        {"05/03/20245", 0, 0, 0},
        {"05/", 0, 0, 0},
        {"5", 0, 0, 0},
        {"", 0, 0, 0},
        {"abc", 0, 0, 0},
    };
    const TFormatSettings &es = SpanishFormatSettings();
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // Also a valid day number, but one in 1899 that no row expects.
        TDateTime value = -99;
        EXPECT_EQ(TryStrToDate(text, value, es), c.year != 0) << c.text;
        if (c.year != 0) {
            EXPECT_EQ(value, EncodeDate(c.year, c.month, c.day)) << c.text;
        } else {
            EXPECT_EQ(value, -99);
            EXPECT_EQ(StrToDateDef(text, 3, es), 3) << c.text;
            EXPECT_EQ(convertError([&] { StrToDate(text, es); }),
                      QStringLiteral("'%1' is not a valid date").arg(text));
        }
    }
}

TEST(StrToDate, WithoutYearTakesTheCurrentYear)
{
    // Has to be read before the conversion: the year used by the reader can then only be this one
    // or a later one, as the check below assumes.
    const int year = YearOf(Date());
    TDateTime value = 0;
    // ASSERT ends the test on failure, since the comparison after it would mean nothing.
    ASSERT_TRUE(TryStrToDate(QStringLiteral("5/3"), value, SpanishFormatSettings()));
    // Around New Year's Eve the clock may have moved on between the two readings.
    EXPECT_TRUE(value == EncodeDate(year, 3, 5) || value == EncodeDate(year + 1, 3, 5));
}

TEST(StrToDate, OtherOrdersAndSeparators)
{
    // A copy, so the changes below do not touch the shared Spanish settings.
    TFormatSettings mdy = SpanishFormatSettings();
    // The order of the letters in the format decides which number is the month. "13/05/2024" then
    // has month 13 and fails; the reader does not swap the fields to make it fit.
    mdy.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    EXPECT_EQ(StrToDate(QStringLiteral("03/05/2024"), mdy), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDateDef(QStringLiteral("13/05/2024"), 0, mdy), 0);

    TFormatSettings ymd = SpanishFormatSettings();
    ymd.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    // The separator has to match the text: with '-' set, the same date written with '/' is
    // refused. Two-digit years are completed in this order too, even though the format says yyyy.
    ymd.DateSeparator = QLatin1Char('-');
    EXPECT_EQ(StrToDate(QStringLiteral("2024-03-05"), ymd), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(QStringLiteral("24-03-05"), ymd), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(QStringLiteral("75-03-05"), ymd), EncodeDate(1975, 3, 5));
    EXPECT_EQ(StrToDateDef(QStringLiteral("2024/03/05"), 0, ymd), 0);

    ScopedFormatSettings guard(mdy);
    // Readable only with the month first, so it proves that the global settings are used.
    EXPECT_EQ(StrToDate(QStringLiteral("12/31/1999")), EncodeDate(1999, 12, 31));
}

TEST(StrToTime, Table)
{
    struct Case
    {
        const char *text;
        // Midnight is hour 0, so the marker for a refused text has to be negative.
        int hour, minute, second, msec; // hour -1: does not convert
    };
    // With an AM or PM mark the hour must lie between 1 and 12: "12:00 AM" is 0:00, "12:00 PM" is
    // 12:00 and "3 PM" is 15:00, while "13:00 PM" and "0:30 AM" fail. The mark may stand before or
    // after the time. Minutes and seconds may be left out, but not after a colon has been typed.
    // Milliseconds follow the decimal comma.
    const Case cases[] = {
        {"10:20", 10, 20, 0, 0},
        {"10:20:30", 10, 20, 30, 0},
        {" 9:05:03 ", 9, 5, 3, 0},
        {"10:20:30,500", 10, 20, 30, 500},
        {"10", 10, 0, 0, 0},
        {"0:00", 0, 0, 0, 0},
        {"23:59:59", 23, 59, 59, 0},
        {"3:30 PM", 15, 30, 0, 0},
        {"3:30 pm", 15, 30, 0, 0},
        {"3:30 p. m.", 15, 30, 0, 0},
        {"9:15 a. m.", 9, 15, 0, 0},
        {"AM 9:15", 9, 15, 0, 0},
        {"12:00 AM", 0, 0, 0, 0},
        {"12:00 PM", 12, 0, 0, 0},
        {"3 PM", 15, 0, 0, 0},
        {"13:00 PM", -1, 0, 0, 0},
        {"0:30 AM", -1, 0, 0, 0},
        {"24:00", -1, 0, 0, 0},
        {"10:60", -1, 0, 0, 0},
        {"10:20:60", -1, 0, 0, 0},
        {"10:", -1, 0, 0, 0},
        {"10:20:", -1, 0, 0, 0},
        {"10.20", -1, 0, 0, 0},
        {"10:20 xx", -1, 0, 0, 0},
        {"abc", -1, 0, 0, 0},
        {"", -1, 0, 0, 0},
    };
    const TFormatSettings &es = SpanishFormatSettings();
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        TDateTime value = -99;
        EXPECT_EQ(TryStrToTime(text, value, es), c.hour >= 0) << c.text;
        if (c.hour >= 0) {
            // Compared exactly, so the reader has to arrive at the very same number as EncodeTime.
            EXPECT_EQ(value, EncodeTime(c.hour, c.minute, c.second, c.msec)) << c.text;
        } else {
            EXPECT_EQ(value, -99);
            // 0.5 stands for noon, as times are fractions of a day.
            EXPECT_EQ(StrToTimeDef(text, 0.5, es), 0.5) << c.text;
            EXPECT_EQ(convertError([&] { StrToTime(text, es); }),
                      QStringLiteral("'%1' is not a valid time").arg(text));
        }
    }
}

TEST(StrToDateTime, DateTimeOrTimeAlone)
{
    const TFormatSettings &es = SpanishFormatSettings();
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2024 10:20:30"), es),
              EncodeDateTime(2024, 3, 5, 10, 20, 30, 0));
    // A date alone means midnight of that day, and a time alone, in the next check, has day number
    // 0.
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2024"), es), EncodeDate(2024, 3, 5));
    EXPECT_EQ(StrToDateTime(QStringLiteral("10:20"), es), EncodeTime(10, 20, 0, 0));
    // Before day 0 the time fraction counts away from zero: the day is -1 and 06:00 is a quarter
    // of a day, which gives -1.25 and not -0.75.
    EXPECT_EQ(StrToDateTime(QStringLiteral("29/12/1899 06:00"), es), -1.25);
    EXPECT_EQ(StrToDateTime(QStringLiteral("1/1/50 3:00 PM"), es),
              EncodeDateTime(1950, 1, 1, 15, 0, 0, 0));
    // One bad half spoils the whole text: a valid date with hour 25 is not cut down to the date,
    // nor "x 10:00" to the time.
    for (const char *bad : {"05/03/2024 25:00", "05/03/2024 10:20 x", "31/02/2024 10:00", "",
                            "x 10:00", "05/03/2024 10:20:30:40"}) {
        const QString text = QString::fromUtf8(bad);
        TDateTime value = -99;
        EXPECT_FALSE(TryStrToDateTime(text, value, es)) << bad;
        EXPECT_EQ(value, -99);
        EXPECT_EQ(StrToDateTimeDef(text, 1, es), 1);
        EXPECT_EQ(convertError([&] { StrToDateTime(text, es); }),
                  QStringLiteral("'%1' is not a valid date and time").arg(text));
    }
}

// Texts made of digits, signs and separators in any order never break the readers, and
// what reads as a date always encodes a real date.
TEST(StrConvert, ArbitraryTextsDoNotBreak)
{
    const QString alphabet = QStringLiteral("0123456789/:,.-+$xEe APM");
    // A fixed seed gives the same texts in every run, so a failure can be repeated.
    quint32 seed = 4242;
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    const TFormatSettings &es = SpanishFormatSettings();
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // From 0 to 13 characters: the empty text is included, and a full date such as 05/03/2024
        // fits.
        const int length = int(next() % 14);
        // The shift picks characters from the upper bits, because the low bits of such a generator
        // repeat in short cycles.
        for (int i = 0; i < length; ++i)
            text += alphabet.at(int((next() >> 16) % alphabet.size()));
        int i32 = 0;
        qint64 i64 = 0;
        double d = 0;
        TDateTime t = 0;
        // The number readers only have to return without breaking; their results are not checked.
        TryStrToInt(text, i32);
        TryStrToInt64(text, i64);
        TryStrToFloat(text, d, es);
        // `t` is shared by the three readers below, so it is examined only right after a
        // successful reading.
        if (TryStrToDate(text, t, es)) {
            EXPECT_GT(YearOf(t), 0) << text.toStdString();
        }
        if (TryStrToTime(text, t, es)) {
            EXPECT_GE(t, 0.0) << text.toStdString();
            // 1.0 would already be the next day; 23:59:59 stays just below it.
            EXPECT_LT(t, 1.0) << text.toStdString();
        }
        TryStrToDateTime(text, t, es);
    }
}
