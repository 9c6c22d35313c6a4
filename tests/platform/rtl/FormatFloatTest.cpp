#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct MaskCase
{
    const char *format;
    double value;
    const char *pointText; // as written with "." decimal and "," thousands
};

// The same text with the Spanish separators: "." and "," exchanged.
QString spanish(const char *pointText)
{
    QString text = QString::fromUtf8(pointText);
    for (QChar &c : text) {
        if (c == QLatin1Char('.'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char(','))
            c = QLatin1Char('.');
    }
    return text;
}

void checkBothSettings(const MaskCase &c)
{
    SCOPED_TRACE(QStringLiteral("FormatFloat('%1', %2)")
                     .arg(QString::fromUtf8(c.format))
                     .arg(c.value, 0, 'g', 17)
                     .toStdString());
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, PuntoDecimalFormatSettings()),
              QString::fromUtf8(c.pointText));
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value, SpanishFormatSettings()),
              spanish(c.pointText));
}

} // namespace

TEST(FormatFloat, ThousandsAndDecimalsFollowTheSettings)
{
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5, SpanishFormatSettings()),
              QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5, PuntoDecimalFormatSettings()),
              QStringLiteral("1,234.50"));
}

TEST(FormatFloat, GlobalSettingsAreUsedWithoutArgument)
{
    ScopedFormatSettings guard(PuntoDecimalFormatSettings());
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
    FormatSettings.DecimalSeparator = QLatin1Char('\'');
    EXPECT_EQ(FormatFloat(QStringLiteral("0.0"), 2.5), QStringLiteral("2'5"));
}

// The run-time library's own table of examples (values 1234, -1234, 0.5 and 0).
TEST(FormatFloat, LibraryExampleTable)
{
    const MaskCase cases[] = {
        {"", 1234, "1234"},
        {"", -1234, "-1234"},
        {"", 0.5, "0.5"},
        {"", 0, "0"},
        {"0", 1234, "1234"},
        {"0", -1234, "-1234"},
        {"0", 0.5, "1"},
        {"0", 0, "0"},
        {"0.00", 1234, "1234.00"},
        {"0.00", -1234, "-1234.00"},
        {"0.00", 0.5, "0.50"},
        {"0.00", 0, "0.00"},
        {"#.##", 1234, "1234"},
        {"#.##", -1234, "-1234"},
        {"#.##", 0.5, ".5"},
        {"#.##", 0, ""},
        {"#,##0.00", 1234, "1,234.00"},
        {"#,##0.00", -1234, "-1,234.00"},
        {"#,##0.00", 0.5, "0.50"},
        {"#,##0.00", 0, "0.00"},
        {"#,##0.00;(#,##0.00)", 1234, "1,234.00"},
        {"#,##0.00;(#,##0.00)", -1234, "(1,234.00)"},
        {"#,##0.00;(#,##0.00)", 0.5, "0.50"},
        {"#,##0.00;(#,##0.00)", 0, "0.00"},
        {"#,##0.00;;Zero", 1234, "1,234.00"},
        {"#,##0.00;;Zero", -1234, "-1,234.00"},
        {"#,##0.00;;Zero", 0.5, "0.50"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"0.000E+00", 1234, "1.234E+03"},
        {"0.000E+00", -1234, "-1.234E+03"},
        {"0.000E+00", 0.5, "5.000E-01"},
        {"0.000E+00", 0, "0.000E+00"},
        {"#.###E-0", 1234, "1.234E3"},
        {"#.###E-0", -1234, "-1.234E3"},
        {"#.###E-0", 0.5, "5E-1"},
        {"#.###E-0", 0, "0E0"},
    };
    for (const MaskCase &c : cases)
        checkBothSettings(c);
}

TEST(FormatFloat, RoundsHalfAwayFromZeroOnTheShownDigits)
{
    const MaskCase cases[] = {
        {"0.00", 0.125, "0.13"},
        {"0.00", -0.125, "-0.13"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 1.49, "1"},
        {"0.00", 1.999, "2.00"},
        {"#,##0", 999.5, "1,000"},
        {"#,##0", 999999.5, "1,000,000"},
        {"0.0", 0.05, "0.1"},
        {"0.0", 0.04, "0.0"},
        {"#.#", 9.96, "10"},
    };
    for (const MaskCase &c : cases)
        checkBothSettings(c);
}

TEST(FormatFloat, ValueRoundedToZeroIsWrittenAsZero)
{
    const MaskCase cases[] = {
        {"0.00", -0.001, "0.00"},
        {"0.00;(0.00);\"cero\"", -0.001, "cero"},
        {"0.00;(0.00);\"cero\"", 0.001, "cero"},
        {"0.00;(0.00)", -0.001, "0.00"},
    };
    for (const MaskCase &c : cases)
        checkBothSettings(c);
}

TEST(FormatFloat, IntegerDigitsBeyondTheMaskAreAllWritten)
{
    const MaskCase cases[] = {
        {"0", 1234567, "1234567"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0", -1234567, "-1,234,567"},
        {"#,##0.00", 1234567.891, "1,234,567.89"},
        {"00000", 42, "00042"},
        {"#,#00", 5, "05"},
        {".00", 12.5, "12.50"},
        {".00", 0.5, ".50"},
        {"#", 0, ""},
        {"#", 7, "7"},
        {"0.#0", 1.5, "1.50"},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.25, "1.25"},
        {"0.###", 1.0, "1"},
    };
    for (const MaskCase &c : cases)
        checkBothSettings(c);
}

// The company's numeric template with the sections the quantity masks add to it.
TEST(FormatFloat, CompanyTemplateWithSections)
{
    const MaskCase cases[] = {
        {"#,###.##", 1234.5, "1,234.5"},
        {"#,###.##", 0.5, ".5"},
        {"#,###.##", 0, ""},
        {"#,###.## ;;0 ", 1234.5, "1,234.5 "},
        {"#,###.## ;;0 ", -1234.5, "-1,234.5 "},
        {"#,###.## ;;0 ", 0, "0 "},
        {"#,##0.00;-#,##0.00;##", -1234.5, "-1,234.50"},
        {"#,##0.00;-#,##0.00;##", 0, ""},
        // A "," after the point still asks for thousands separators: "#.###,##" is a
        // mask of five optional decimals with grouping.
        {"#.###,##", 1234.5, "1,234.5"},
        {"#.###,##", 0.123456, ".12346"},
        {"###########0.00000000", 0.5, "0.50000000"},
    };
    for (const MaskCase &c : cases)
        checkBothSettings(c);
}

TEST(FormatFloat, LiteralTextAndQuotes)
{
    const MaskCase cases[] = {
        {"#,##0.00 \"EUR\"", 1234.5, "1,234.50 EUR"},
        {"'Total: '0", 5, "Total: 5"},
        {"\"a;b\"0", 5, "a;b5"},
        {"(0)", 5, "(5)"},
        {"x0x", 5, "x5x"},
        {"0E", 5, "5E"},
        {"0 kg", 5, "5 kg"},
        {"\"sin cierre0", 5, "sin cierre0"},
        {"\"Zero\"", 5, "Zero"},
        {"\"Zero\"", -5, "-Zero"},
        {"0;;", -5, "-5"},
        {"0;(0);\"cero\"", -5, "(5)"},
        {"0;(0);\"cero\"", 0, "cero"},
        {";", 2.5, "2.5"},
    };
    for (const MaskCase &c : cases)
        checkBothSettings(c);
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00 €"), 1234.5, SpanishFormatSettings()),
              QStringLiteral("1.234,50 €"));
    // Placeholders between quotes are text.
    EXPECT_EQ(FormatFloat(QStringLiteral("'#0.,'0"), 5, SpanishFormatSettings()),
              QStringLiteral("#0.,5"));
}

TEST(FormatFloat, Exponents)
{
    const MaskCase cases[] = {
        {"0.00E+00", 123456, "1.23E+05"},
        {"0.00e-00", 0.000123, "1.23e-04"},
        {"0.00E-00", 123456, "1.23E05"},
        {"0.0E+0000", 1.5e10, "1.5E+0010"},
        {"0E+00000", 5, "5E+0000"},
        {"00.0E+0", 1234, "12.3E+2"},
        {"0.00E+00", 9.999, "1.00E+01"},
        {"0.00E+00", -0.000123, "-1.23E-04"},
    };
    for (const MaskCase &c : cases)
        checkBothSettings(c);
}

TEST(FormatFloat, SpecialValuesAndExtremes)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), inf), QStringLiteral("INF"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), -inf), QStringLiteral("-INF"));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), nan), QStringLiteral("NAN"));
    // Nothing may break on extreme values or masks.
    for (double v : {1e300, -1e300, 5e-324, 1e18, 9.99e17, std::numeric_limits<double>::max()}) {
        for (const char *mask : {"#,##0.00", "0.000E+00", "#", "", ";;", "E+", ".", ","}) {
            const QString text = FormatFloat(QString::fromUtf8(mask), v);
            EXPECT_LT(text.size(), 400) << mask;
        }
    }
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0"), 9.99e17, PuntoDecimalFormatSettings()),
              QStringLiteral("999,000,000,000,000,000"));
}

TEST(FormatCurr, RoundsToFourDecimalsThenToTheMask)
{
    EXPECT_EQ(FormatCurr(QStringLiteral("#,##0.00"), 1234.5, SpanishFormatSettings()),
              QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatCurr(QStringLiteral("0.0000"), 0.12345, SpanishFormatSettings()),
              QStringLiteral("0,1235"));
    EXPECT_EQ(FormatCurr(QStringLiteral("0.######"), 0.1234567, SpanishFormatSettings()),
              QStringLiteral("0,1235"));
}

TEST(FloatToStr, GeneralFormatWithFifteenDigits)
{
    struct Case
    {
        double value;
        const char *pointText;
    };
    const Case cases[] = {
        {1234.5, "1234.5"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e-7, "1.5E-7"},
        {-1.5e20, "-1.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FloatToStr(c.value, PuntoDecimalFormatSettings()),
                  QString::fromUtf8(c.pointText))
            << c.pointText;
        EXPECT_EQ(FloatToStr(c.value, SpanishFormatSettings()), spanish(c.pointText))
            << c.pointText;
    }
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
}

TEST(FloatToStrF, Formats)
{
    const TFormatSettings &es = SpanishFormatSettings();
    EXPECT_EQ(FloatToStrF(1234.567, ffFixed, 15, 2, es), QStringLiteral("1234,57"));
    EXPECT_EQ(FloatToStrF(1234.567, ffNumber, 15, 2, es), QStringLiteral("1.234,57"));
    EXPECT_EQ(FloatToStrF(1234.567, ffCurrency, 15, 2, es), QStringLiteral("1.234,57 €"));
    EXPECT_EQ(FloatToStrF(-1234.567, ffCurrency, 15, 2, es), QStringLiteral("-1.234,57 €"));
    EXPECT_EQ(FloatToStrF(-0.5, ffFixed, 15, 0, es), QStringLiteral("-1"));
    EXPECT_EQ(FloatToStrF(0.5, ffFixed, 15, 3, es), QStringLiteral("0,500"));
    EXPECT_EQ(FloatToStrF(1234567.0, ffNumber, 15, 0, es), QStringLiteral("1.234.567"));
    EXPECT_EQ(FloatToStrF(1234.5, ffExponent, 4, 2, es), QStringLiteral("1,235E+03"));
    EXPECT_EQ(FloatToStrF(0.00012, ffExponent, 3, 0, es), QStringLiteral("1,20E-4"));
    EXPECT_EQ(FloatToStrF(1234.5, ffGeneral, 15, 0, es), QStringLiteral("1234,5"));

    TFormatSettings dollars = PuntoDecimalFormatSettings();
    dollars.CurrencyString = QStringLiteral("$");
    dollars.CurrencyFormat = 0;
    dollars.NegCurrFormat = 0;
    EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2, dollars), QStringLiteral("$1,234.50"));
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2, dollars), QStringLiteral("($1,234.50)"));
}

TEST(CurrToStr, FourDecimalsAtMost)
{
    EXPECT_EQ(CurrToStr(1234.5, SpanishFormatSettings()), QStringLiteral("1234,5"));
    EXPECT_EQ(CurrToStr(0.12345, SpanishFormatSettings()), QStringLiteral("0,1235"));
    EXPECT_EQ(CurrToStr(-3, SpanishFormatSettings()), QStringLiteral("-3"));
    EXPECT_EQ(CurrToStr(0.00004, SpanishFormatSettings()), QStringLiteral("0"));
}

TEST(IntToStr, DecimalAndHexadecimal)
{
    EXPECT_EQ(IntToStr(-5), QStringLiteral("-5"));
    EXPECT_EQ(IntToStr(Q_INT64_C(9223372036854775807)), QStringLiteral("9223372036854775807"));
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    EXPECT_EQ(IntToHex(0xABCDEF, 2), QStringLiteral("ABCDEF"));
    EXPECT_EQ(IntToHex(-1, 2), QStringLiteral("FFFFFFFFFFFFFFFF"));
}

// Masks made of every character the formatter treats specially, in any order, never break it.
TEST(FormatFloat, ArbitraryMasksDoNotBreak)
{
    const QString alphabet = QStringLiteral("0#.,;Ee+-'\"x ");
    const double values[] = {0, -0.0, 1, -1, 0.5, 1234.5678, -98765.4321, 1e-300, 1e17,
                             -1e19, std::numeric_limits<double>::denorm_min()};
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 3000; ++round) {
        QString mask;
        const int length = int(next() % 16);
        for (int i = 0; i < length; ++i)
            mask += alphabet.at(int((next() >> 16) % alphabet.size()));
        for (double v : values) {
            const QString text = FormatFloat(mask, v);
            EXPECT_LT(text.size(), 100) << mask.toStdString();
            FormatCurr(mask, v);
        }
    }
}

// A mask is read once and kept: every later use, whichever section it takes first, answers
// as the first did, and masks differing only in a section stay apart.
TEST(FormatFloat, AMaskAnswersTheSameOnEveryUse)
{
    const MaskCase cases[] = {
        {"#,##0.00;(#,##0.00);\"cero\"", -181.5, "(181.50)"},
        {"#,##0.00;(#,##0.00);\"cero\"", 100.5, "100.50"},
        {"#,##0.00;(#,##0.00);\"cero\"", 0.001, "cero"},
        {"#,##0.00;(#,##0.00);\"cero\"", 0, "cero"},
        {"#,##0.00;(#,##0.00);\"nada\"", 0, "nada"},
        {"#,##0.00;-#,##0.000", -2.5, "-2.500"},
        {"#,##0.00;-#,##0.00", -2.5, "-2.50"},
    };
    for (int vez = 0; vez < 3; ++vez)
        for (const MaskCase &c : cases)
            checkBothSettings(c);
}

// Exact decimals are written from their own digits: the masks round them, never a double
// (9999999999999999.99 is 1E16 as a double).
TEST(FormatFloat, ExactDecimalsAreWrittenFromTheirDigits)
{
    const struct
    {
        const char *format;
        qint64 units;
        int scale;
        const char *pointText;
    } casos[] = {
        {"#,##0.00", 999999999999999999, 2, "9,999,999,999,999,999.99"},
        {"0.000000", 999999999999999999, 2, "9999999999999999.990000"},
        {"0.0", 999999999999999999, 2, "10000000000000000.0"},
        {"0.0", 999999999999999949, 2, "9999999999999999.5"},
        {"#,##0.00;(#,##0.00)", -123456789012345678, 4, "(12,345,678,901,234.57)"},
        {"0.00", 181250000000000000, 15, "181.25"},
        {"0.00", -5, 3, "-0.01"},
        {"", 999999999999999999, 2, "9999999999999999.99"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pointText);
        EXPECT_EQ(FormatDecimal(QString::fromUtf8(c.format), c.units, c.scale, PuntoDecimalFormatSettings()),
                  QString::fromUtf8(c.pointText));
        EXPECT_EQ(FormatDecimal(QString::fromUtf8(c.format), c.units, c.scale, SpanishFormatSettings()),
                  spanish(c.pointText));
    }
    EXPECT_EQ(DecimalToStr(999999999999999999, 2, SpanishFormatSettings()), QStringLiteral("9999999999999999,99"));
    EXPECT_EQ(DecimalToStr(-1234500, 4, PuntoDecimalFormatSettings()), QStringLiteral("-123.45"));
    EXPECT_EQ(DecimalToStr(0, 2, PuntoDecimalFormatSettings()), QStringLiteral("0"));
    EXPECT_EQ(DecimalToStr(std::numeric_limits<qint64>::max(), 0, PuntoDecimalFormatSettings()),
              QStringLiteral("9223372036854775807"));
}
