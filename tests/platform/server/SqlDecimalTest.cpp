// Exact decimal values: reading texts and floats at a scale, changing the scale, the four
// operations and their overflows, and the text form, on the integers the server keeps.
#include "platform/server/SqlDecimal.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace server::decimal;

namespace {

// Folds a status and its value into one string, so a table row can expect either a number or the
// name of a failure. The value is read for Ok alone, so whatever a failed call leaves in v does
// not affect the comparison.
QString shown(Status status, Int128 v, int scale)
{
    switch (status) {
    case Status::Ok: return text(v, scale);
    case Status::Overflow: return QStringLiteral("overflow");
    case Status::Invalid: return QStringLiteral("invalid");
    case Status::DivideByZero: return QStringLiteral("divide by zero");
    }
    return QString();
}

TEST(SqlDecimal, TextsReadAtAScaleRoundHalfAwayFromZero)
{
    // The money flag is what lets "$1,234.5" through with its currency sign and thousands comma.
    // Rounding looks at the first dropped digit: "12.345" at scale 2 drops a 5, so 1234 becomes
    // 1235 and shows as 12.35, and the negative text mirrors it. Thirty digits are kept exactly,
    // while forty go past what a value may hold.
    const struct { const char *text; int scale; bool money; const char *expected; } cases[] = {
        {"12.345", 2, false, "12.35"},
        {"-12.345", 2, false, "-12.35"},
        {" -0.125 ", 2, false, "-0.13"},
        {"0.0049", 2, false, "0.00"},
        {"007.50", 1, false, "7.5"},
        {".5", 0, false, "1"},
        {"5.", 2, false, "5.00"},
        {"+3", 4, false, "3.0000"},
        {"0.30000000000000004", 8, false, "0.30000000"},
        {"123456789012345678901234567890", 0, false, "123456789012345678901234567890"},
        {"1234567890123456789012345678901234567890", 0, false, "overflow"},
        {"1e5", 2, false, "invalid"},
        {"", 2, false, "invalid"},
        {"1.2.3", 2, false, "invalid"},
        {"abc", 2, false, "invalid"},
        {"$1,234.5", 4, true, "1234.5000"},
        {"", 4, true, "0.0000"},
        {"12x", 4, true, "invalid"},
    };
    for (const auto &c : cases) {
        Int128 v = 0;
        const Status s = parse(QString::fromUtf8(c.text), c.scale, c.money, false, &v);
        EXPECT_EQ(shown(s, v, c.scale), QString::fromUtf8(c.expected)) << c.text;
    }
    // Texts of more digits than a value has, trailing and leading zeros of the fraction.
    const struct { QString text; int scale; const char *expected; } longCases[] = {
        {QStringLiteral("-12.") + QString(90, u'0') + QStringLiteral("5"), 2, "-12.00"},
        {QStringLiteral("1.25") + QString(90, u'0'), 1, "1.3"},
        {QStringLiteral("0.") + QString(90, u'0') + QStringLiteral("7"), 2, "0.00"},
        {QStringLiteral("0.") + QString(1, u'0') + QStringLiteral("5") + QString(80, u'9'), 2, "0.06"},
    };
    // The long fractions must neither overflow nor disturb the rounding. In the first, the 5 sits
    // at the 91st decimal and changes nothing at scale 2. In the last, 0.05999… drops a 9 after
    // the 5, so the kept integer goes from 5 to 6 and shows as 0.06.
    for (const auto &c : longCases) {
        Int128 v = 0;
        const Status s = parse(c.text, c.scale, false, false, &v);
        EXPECT_EQ(shown(s, v, c.scale), QString::fromUtf8(c.expected)) << c.text.toStdString();
    }
    Int128 v = 0;
    // The fourth argument admits an exponent, which the table above refuses for "1e5". Here 1.5e-3
    // at scale 4 is kept as the integer 15.
    EXPECT_EQ(parse(QStringLiteral("1.5e-3"), 4, false, true, &v), Status::Ok);
    EXPECT_EQ(text(v, 4), "0.0015");
}

TEST(SqlDecimal, FloatsReadAtTheirShortestText)
{
    // The sum 0.1 + 0.2 has the shortest text 0.30000000000000004, whose stray last digit is gone
    // at scale 8. Reading the binary value of 2.675 instead of its text would give 2.67 at scale
    // 2.
    const struct { double x; int scale; const char *expected; } cases[] = {
        {0.1 + 0.2, 8, "0.30000000"},
        {2.675, 2, "2.68"}, // the double is 2.67499999…; its shortest text is 2.675
        {-1.005, 2, "-1.01"},
        {1e-20, 8, "0.00000000"},
        {123456789.12345678, 8, "123456789.12345678"},
    };
    for (const auto &c : cases) {
        Int128 v = 0;
        const Status s = fromDouble(c.x, c.scale, &v);
        EXPECT_EQ(shown(s, v, c.scale), QString::fromUtf8(c.expected)) << c.x;
    }
    Int128 v = 0;
    EXPECT_EQ(fromDouble(1e300, 2, &v), Status::Overflow);
    // The comparison is exact, without a tolerance, so the conversion back must land on the very
    // double that the literal names.
    EXPECT_EQ(toDouble(30000000, 8), 0.3);
    EXPECT_EQ(toDouble(-12345678912345678, 8), -123456789.12345678);
}

TEST(SqlDecimal, FloatsReadAsTheirShortestQtText)
{
    // Every float reads as the shortest text Qt writes for it would: money amounts, tiny and
    // huge magnitudes, subnormals and negative zero, at every scale.
    QList<double> floats{0.0, -0.0, 12.5 * 3.35, 2.5 / 100, -181.5, 0.1 + 0.2, 1e-7, 5e-324, 2.2250738585072014e-308,
                         1.7976931348623157e308, 9.999999999999999e22, 1e21, 123456789.125, -0.000123456789};
    // The seed is fixed so each run draws the same floats and a failure can be repeated.
    std::mt19937_64 random(20251231);
    for (int i = 0; i < 4000; ++i) {
        // The remainder is cast to int before 20 is taken away, because the generator gives
        // unsigned numbers and 5 - 20 would wrap to a huge one. The exponents run from -20 to 19.
        const double magnitude = std::pow(10.0, double(int(random() % 40) - 20));
        floats << (double(random() % 2000001) - 1000000.0) / 1000.0 * magnitude;
    }
    for (const double x : floats) {
        for (int scale = 0; scale <= 12; scale += 3) {
            Int128 got = 0, wanted = 0;
            const Status s = fromDouble(x, scale, &got);
            // The expected value takes the long way round, through Qt's shortest text and parse.
            // Format 'g' may write an exponent, so the last flag must be true here.
            const Status e = parse(QString::number(x, 'g', QLocale::FloatingPointShortest), scale, false, true, &wanted);
            ASSERT_EQ(shown(s, got, scale), shown(e, wanted, scale)) << x << ' ' << scale;
        }
    }
}

TEST(SqlDecimal, FloatsAtEveryScaleAsTheirShortestText)
{
    // The scales of money, amounts and the widest columns, where the digits dropped round and
    // the digits added may overflow; what is not a number is refused.
    const double floats[] = {12.5, 3.35, -181.5, 0.1 + 0.2, 1e-7, -1e-7, 0.5, -0.5, 0.05, 9.5, 99999999999999.99,
                             922337203685477.5807, 9.2233720368547758e18, -9.2233720368547758e18, 1e17, 1e18,
                             1e19, 4.9999999999999996e-3, 1.5e-18, 5e-19, 0.0, -0.0, 12.0, -181.0, 1e15, -7.0,
                             9007199254740991.0, -9007199254740991.0, 9007199254740992.0, 99999999999999.0};
    for (const double x : floats)
        for (const int scale : {0, 1, 2, 4, 6, 17, 18, 19, 38}) {
            Int128 got = 0, wanted = 0;
            const Status s = fromDouble(x, scale, &got);
            const Status e = parse(QString::number(x, 'g', QLocale::FloatingPointShortest), scale, false, true, &wanted);
            ASSERT_EQ(shown(s, got, scale), shown(e, wanted, scale)) << x << ' ' << scale;
        }
    // Starting from 7 shows that a refused input leaves the output as it was.
    Int128 v = 7;
    EXPECT_EQ(fromDouble(std::nan(""), 2, &v), Status::Invalid);
    EXPECT_EQ(fromDouble(std::numeric_limits<double>::infinity(), 2, &v), Status::Invalid);
    EXPECT_EQ(fromDouble(-std::numeric_limits<double>::infinity(), 0, &v), Status::Invalid);
    EXPECT_EQ(v, 7);
}

TEST(SqlDecimal, OperationsAnswerAtTheResultScale)
{
    using Op = Status (*)(qint64, int, qint64, int, int, Int128 *);
    // Operands are integers with a scale, so {add, 150, 2, -5, 0, 2} is 1.50 + (-5), kept as -350.
    // In the modulo rows the remainder takes the sign of the dividend: -10.0 modulo 3.5 is -3.0.
    // The overflow row has the quotient 1e19, which at scale 8 would be 1e27, beyond a qint64
    // though below 38 digits.
    const struct { Op op; qint64 a; int sa; qint64 b; int sb; int rs; const char *expected; } cases[] = {
        {add, 1, 1, 2, 1, 1, "0.3"},
        {add, 150, 2, -5, 0, 2, "-3.50"},
        {subtract, 1, 0, 1, 8, 8, "0.99999999"},
        {multiply, 125, 2, 125, 2, 4, "1.5625"},
        {multiply, 125, 2, 125, 2, 2, "1.56"},   // rounded half away from zero
        {multiply, -125, 2, 125, 2, 2, "-1.56"},
        {divide, 2, 0, 3, 0, 6, "0.666666"},      // truncated, as SQL Server divides
        {divide, -2, 0, 3, 0, 6, "-0.666666"},
        {divide, 7, 0, 20, 1, 6, "3.500000"},
        {divide, 1, 0, 3, 0, 18, "0.333333333333333333"},
        {divide, 100000000000, 0, 1, 8, 8, "overflow"},
        {divide, 1, 0, 0, 2, 2, "divide by zero"},
        {modulo, 100, 1, 35, 1, 1, "3.0"},
        {modulo, -100, 1, 35, 1, 1, "-3.0"},
        {modulo, 1, 0, 0, 0, 0, "divide by zero"},
    };
    for (const auto &c : cases) {
        Int128 v = 0;
        const Status s = c.op(c.a, c.sa, c.b, c.sb, c.rs, &v);
        EXPECT_EQ(shown(s, v, c.rs), QString::fromUtf8(c.expected)) << c.a << " " << c.b;
    }
}

// More decimals overflow exactly past 38 digits, whatever the sign and the decimals added.
TEST(SqlDecimal, MoreDecimalsOverflowPastThirtyEightDigits)
{
    // This puts the rows right at the bound: 10^20 with 18 more decimals is 10^38, which is
    // accepted, and one unit more in either direction is refused.
    const Int128 e20 = pow10(20);
    const struct { Int128 v; int from; int to; Status status; Int128 expected; } cases[] = {
        {e20, 0, 18, Status::Ok, pow10(38)},
        {-e20, 2, 20, Status::Ok, -pow10(38)},
        {e20 + 1, 0, 18, Status::Overflow, 0},
        {-e20 - 1, 0, 18, Status::Overflow, 0},
        {1, 0, 38, Status::Ok, pow10(38)},
        {2, 0, 38, Status::Overflow, 0},
        {-1815, 1, 4, Status::Ok, -1815000},
        {0, 0, 38, Status::Ok, 0},
        {125, 3, 3, Status::Ok, 125},
    };
    for (const auto &c : cases) {
        Int128 v = 0;
        EXPECT_EQ(rescale(c.v, c.from, c.to, false, &v), c.status) << qint64(c.v) << ' ' << c.to;
        // The value is compared only on success, and with == inside EXPECT_TRUE so that the
        // failure message need not print an Int128.
        if (c.status == Status::Ok) EXPECT_TRUE(v == c.expected) << qint64(c.v) << ' ' << c.to;
    }
}

TEST(SqlDecimal, ScalesAndPrecisionsBoundTheKeptInteger)
{
    Int128 v = 0;
    // The fourth argument picks how dropped digits are treated: with false, -2.5 rounds away from
    // zero to -3, and with true it is cut to -2.
    EXPECT_EQ(rescale(-25, 1, 0, false, &v), Status::Ok);
    EXPECT_EQ(text(v, 0), "-3");
    EXPECT_EQ(rescale(-25, 1, 0, true, &v), Status::Ok);
    EXPECT_EQ(text(v, 0), "-2");
    EXPECT_EQ(rescale(1, 0, 39, false, &v), Status::Overflow);
    EXPECT_TRUE(fits(99999, 5));
    EXPECT_FALSE(fits(100000, 5));
    // A second bound applies besides the digit count: one past the largest qint64 has 19 digits,
    // yet it does not fit even a precision of 38.
    EXPECT_FALSE(fits(Int128(std::numeric_limits<qint64>::max()) + 1, 38));
    // The text is padded with zeros up to the scale, so the single digit 5 at scale 3 gets two
    // zeros after the point and one before it.
    EXPECT_EQ(text(-5, 3), "-0.005");
    EXPECT_EQ(text(0, 2), "0.00");
}

} // namespace
