// Numeric functions as SQL Server documents them: ROUND (half away from zero, truncation,
// negative lengths), FLOOR, CEILING, ABS, SIGN, POWER, SQRT, STR and ISNUMERIC, evaluated
// through a session on every engine, with the type of their result.
#include "ExpressionFixture.h"

#include "platform/server/SqlNumbers.h"

namespace {

// Adds a type check to the inherited helpers: scalar gives the Variant itself, while value and
// check compare texts, in which NULL reads "NULL" and a server error reads "ERR" and its number.
class MathFunctions : public EngineExpressions
{
protected:
    // The value of a result, and whether its type is an integer one (int, bigint …) or not
    // (float, decimal, money).
    void checkNumber(const char *expression, double expected, bool integer)
    {
        // Every failure in here is reported at the same two lines, so the trace is what tells
        // which expression it was.
        SCOPED_TRACE(expression);
        const Variant v = scalar(QString::fromUtf8(expression));
        EXPECT_EQ(isInteger(v), integer) << v.debugText().toStdString();
        EXPECT_DOUBLE_EQ(v.toDouble(), expected) << v.debugText().toStdString();
    }
};

TEST_P(MathFunctions, RoundIsHalfAwayFromZero)
{
    // An E0 suffix makes a literal a float; without it, it is a decimal. The double nearest 1.005
    // lies just below it, as do those of 2.675 and 0.285, so rounding the exact binary value would
    // give 1.00; the expected 1.01 follows the decimal digits. A length of -3 turns 748.58 into
    // 1000, since 0.748 thousands round up, and -4 turns it into 0.
    const struct { const char *e; double v; } cases[] = {
        {"ROUND(123.9994E0, 3)", 123.999},
        {"ROUND(123.9995E0, 3)", 124.0},
        {"ROUND(123.4545E0, 2)", 123.45},
        {"ROUND(123.45E0, -2)", 100.0},
        {"ROUND(748.58E0, -1)", 750.0},
        {"ROUND(748.58E0, -2)", 700.0},
        {"ROUND(748.58E0, -3)", 1000.0},
        {"ROUND(748.58E0, -4)", 0.0},
        {"ROUND(150.75E0, 0)", 151.0},
        {"ROUND(-2.5E0, 0)", -3.0},
        {"ROUND(2.5E0, 0)", 3.0},
        {"ROUND(2.675E0, 2)", 2.68},
        {"ROUND(1.005E0, 2)", 1.01},
        {"ROUND(-1.005E0, 2)", -1.01},
        {"ROUND(0.285E0, 2)", 0.29},
        // Third argument not 0: truncation.
        {"ROUND(150.75E0, 0, 1)", 150.0},
        {"ROUND(-150.75E0, 0, 1)", -150.0},
        {"ROUND(2.679E0, 2, 1)", 2.67},
        // Decimals keep their type.
        {"ROUND(123.9995, 3)", 124.0},
        {"ROUND(748.58, -1)", 750.0},
        {"ROUND(-2.5, 0)", -3.0},
        {"ROUND(2.679, 2, 1)", 2.67},
    };
    for (const auto &c : cases)
        checkNumber(c.e, c.v, false);
}

// ROUND of a decimal keeps its precision: a carry into a new digit overflows it.
TEST_P(MathFunctions, RoundOfADecimalKeepsItsPrecision)
{
    // 748.58 is a DECIMAL(5,2), and 1000.00 needs six digits, hence 8115; likewise 999.5 has four
    // digits and 1000.0 needs five. With length -4 the result is 0, which fits. A CAST to a
    // smaller scale rounds halves away from zero just as ROUND does.
    check({
        {"ROUND(748.58, -3)", "ERR 8115"},
        {"ROUND(999.5, 0)", "ERR 8115"},
        {"ROUND(748.58, -4)", "0"},
        {"ROUND(1234.5678, -2)", "1200"},
        {"ROUND(-0.005, 2)", "-0.01"},
        {"ROUND(CAST(-1.005 AS MONEY), 2)", "-1.01"},
        {"CAST(-0.005 AS DECIMAL(5,2))", "-0.01"},
        {"CAST(1e-10 AS DECIMAL(5,2))", "0"},
    });
}

TEST_P(MathFunctions, RoundKeepsIntegersIntegers)
{
    // Halves move away from zero on both sides, so 15 gives 20 and -15 gives -20, and a positive
    // length leaves an integer alone.
    checkNumber("ROUND(15, -1)", 20, true);
    checkNumber("ROUND(-15, -1)", -20, true);
    checkNumber("ROUND(14, -1)", 10, true);
    checkNumber("ROUND(17, 2)", 17, true);
    checkNumber("ROUND(19, -1, 1)", 10, true);
    // Ten to the 30th does not fit 64 bits, so a length past the number's digits has to yield 0
    // without that power being formed as an integer.
    checkNumber("ROUND(5, -30)", 0, true);
    // NULL in either argument gives NULL, whereas a text that is no number is a conversion error.
    EXPECT_EQ(value("ROUND(NULL, 2)").toStdString(), std::string("NULL"));
    EXPECT_EQ(value("ROUND(1.5E0, NULL)").toStdString(), std::string("NULL"));
    EXPECT_EQ(value("ROUND('x', 2)").toStdString(), std::string("ERR 8114"));
    // A text rounds as a float.
    EXPECT_EQ(value("ROUND('12.345', 1)").toStdString(), std::string("12.3"));
}

TEST_P(MathFunctions, FloorCeilingAbsSign)
{
    // FLOOR goes towards minus infinity, not towards zero: -123.45 gives -124, while CEILING gives
    // -123. Float and decimal arguments give a non-integer type even when the value is whole.
    checkNumber("FLOOR(123.45E0)", 123, false);
    checkNumber("FLOOR(-123.45E0)", -124, false);
    checkNumber("FLOOR(-123.45)", -124, false);
    checkNumber("FLOOR(5)", 5, true);
    checkNumber("CEILING(123.45E0)", 124, false);
    checkNumber("CEILING(-123.45E0)", -123, false);
    checkNumber("CEILING(123.45)", 124, false);
    checkNumber("CEILING(0.0E0)", 0, false);
    checkNumber("ABS(-1.0E0)", 1, false);
    checkNumber("ABS(-1.5)", 1.5, false);
    checkNumber("ABS(-5)", 5, true);
    checkNumber("SIGN(-125)", -1, true);
    checkNumber("SIGN(0)", 0, true);
    checkNumber("SIGN(3.5E0)", 1, false);
    checkNumber("SIGN(-3.5)", -1, false);
    // The lowest BIGINT has no positive counterpart: its magnitude is one more than the highest,
    // 9223372036854775807.
    EXPECT_EQ(value("ABS(CAST(-9223372036854775808 AS BIGINT))").toStdString(), std::string("ERR 8115"));
    EXPECT_EQ(value("FLOOR(NULL)").toStdString(), std::string("NULL"));
}

TEST_P(MathFunctions, PowerHasTheTypeOfItsBase)
{
    checkNumber("POWER(2, 3)", 8, true);
    // The result takes the base's type, so 0.5 is cut to the integer 0; the float base in the next
    // case keeps it.
    checkNumber("POWER(2, -1)", 0, true);
    checkNumber("POWER(2.0E0, -1)", 0.5, false);
    checkNumber("POWER(2.5E0, 2)", 6.25, false);
    checkNumber("SQRT(16)", 4, false);
    EXPECT_EQ(value("SQRT(-1)").toStdString(), std::string("ERR 3623"));
    // 1e400 is beyond the largest double, about 1.8e308, and must surface as an error, not as
    // infinity.
    EXPECT_EQ(value("POWER(10.0E0, 400)").toStdString(), std::string("ERR 3623"));
}

TEST_P(MathFunctions, StrRightAlignsAndShowsAsterisksWhenTooLong)
{
    // The length counts the sign and the point. Decimals are given up before digits: 123.45 in 5
    // places keeps one decimal, and 1234567.89 in 7 keeps none. Only when the whole part itself
    // does not fit, as seven digits in 6 places, do asterisks fill the length. The defaults are
    // ten places and no decimals; a length of 0 or less gives NULL.
    check({
        {"STR(123.45, 6, 2)", "123.45"},
        {"STR(123.45, 6, 1)", " 123.5"},
        {"STR(123.45, 5, 2)", "123.5"},
        {"STR(123.45, 2, 2)", "**"},
        {"STR(1234567.89, 7, 2)", "1234568"},
        {"STR(1234567.89, 6, 2)", "******"},
        {"STR(FLOOR(123.45E0), 8, 3)", " 123.000"},
        {"STR(123)", "       123"},
        {"STR(-2.5)", "        -3"},
        {"STR(0.5, 3, 0)", "  1"},
        {"STR(NULL)", "NULL"},
        {"STR(1, 0)", "NULL"},
        {"STR(1, -5)", "NULL"},
    });
}

TEST_P(MathFunctions, IsNumericAnswersAsSqlServer)
{
    // A lone sign, point or currency symbol counts as numeric, but a currency symbol and an
    // exponent cannot be combined, nor can a comma follow the decimal point. NULL answers 0, not
    // NULL.
    check({
        {"ISNUMERIC('123')", "1"},
        {"ISNUMERIC(' 12 ')", "1"},
        {"ISNUMERIC('-1.5')", "1"},
        {"ISNUMERIC('1e5')", "1"},
        {"ISNUMERIC('1E-3')", "1"},
        {"ISNUMERIC('$1')", "1"},
        {"ISNUMERIC('$')", "1"},
        {"ISNUMERIC('-')", "1"},
        {"ISNUMERIC('+')", "1"},
        {"ISNUMERIC('.')", "1"},
        {"ISNUMERIC('1,000')", "1"},
        {"ISNUMERIC('abc')", "0"},
        {"ISNUMERIC('12a')", "0"},
        {"ISNUMERIC('1.2.3')", "0"},
        {"ISNUMERIC('')", "0"},
        {"ISNUMERIC(' ')", "0"},
        {"ISNUMERIC(NULL)", "0"},
        {"ISNUMERIC(42)", "1"},
        {"ISNUMERIC(4.2)", "1"},
        {"ISNUMERIC(',5')", "1"},
        {"ISNUMERIC('$-1')", "1"},
        {"ISNUMERIC('-$1')", "1"},
        {"ISNUMERIC('+-1')", "0"},
        {"ISNUMERIC('1d2')", "1"},
        {"ISNUMERIC('$1.5e3')", "0"},
        {"ISNUMERIC('.e5')", "0"},
        {"ISNUMERIC('1e')", "0"},
        {"ISNUMERIC('1.5,0')", "0"},
    });
}

TEST_P(MathFunctions, IntegerDivisionAndModuloByZero)
{
    // Division truncates towards zero and the remainder takes the dividend's sign, so that
    // quotient times divisor plus remainder gives the dividend back: -7 / 3 is -2, and -2 * 3 - 1
    // = -7. A NULL operand wins over the zero divisor.
    check({
        {"7 / 2", "3"},
        {"-7 / 2", "-3"},
        {"7 % 3", "1"},
        {"-7 % 3", "-1"},
        {"7 / 0", "ERR 8134"},
        {"7 % 0", "ERR 8134"},
        {"7.5 / 0", "ERR 8134"},
        {"7.5E0 / 0", "ERR 8134"},
        {"NULL / 0", "NULL"},
    });
}

// Covers the TEST_P suites above; the plain TESTs that follow call the number functions directly
// and need no engine.
KRM_ON_EVERY_ENGINE(MathFunctions);

TEST(SqlNumbers, FloatTextIsSqlServersDefaultConversion)
{
    using server::numbers::floatText;
    // Six significant digits and an exponent of at least three: 123456789 becomes 1.23457e+008.
    // The switch to exponent form falls between 0.0001 and 0.00001.
    EXPECT_EQ(floatText(1234.5), "1234.5");
    EXPECT_EQ(floatText(1e20), "1e+020");
    EXPECT_EQ(floatText(123456789.0), "1.23457e+008");
    EXPECT_EQ(floatText(0.00001), "1e-005");
    EXPECT_EQ(floatText(0.0001), "0.0001");
    EXPECT_EQ(floatText(-2.5), "-2.5");
    EXPECT_EQ(floatText(0), "0");
}

TEST(SqlNumbers, IntegerTextsOfTheVarcharToIntConversion)
{
    using server::numbers::IntegerParse;
    using server::numbers::parseInteger;
    // One variable serves all the calls. The values expected in turn, 42, 7, 0 and INT_MIN, each
    // differ from the one before, so a successful parse that stored nothing would show.
    qint64 v = -1;
    EXPECT_EQ(parseInteger(" 42 ", INT_MIN, INT_MAX, &v), IntegerParse::Ok);
    EXPECT_EQ(v, 42);
    EXPECT_EQ(parseInteger("+7", INT_MIN, INT_MAX, &v), IntegerParse::Ok);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(parseInteger("", INT_MIN, INT_MAX, &v), IntegerParse::Ok);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(parseInteger("1.5", INT_MIN, INT_MAX, &v), IntegerParse::NotInteger);
    EXPECT_EQ(parseInteger("1 2", INT_MIN, INT_MAX, &v), IntegerParse::NotInteger);
    EXPECT_EQ(parseInteger("2147483648", INT_MIN, INT_MAX, &v), IntegerParse::Overflow);
    EXPECT_EQ(parseInteger("-2147483648", INT_MIN, INT_MAX, &v), IntegerParse::Ok);
    EXPECT_EQ(v, qint64(INT_MIN));
    // The text is too long for 64 bits, so the overflow has to be noticed while the digits are
    // read; comparing a finished qint64 with the limits would come too late.
    EXPECT_EQ(parseInteger("99999999999999999999999", LLONG_MIN, LLONG_MAX, &v), IntegerParse::Overflow);
}

} // namespace
