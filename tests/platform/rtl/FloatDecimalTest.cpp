#include "platform/rtl/FloatDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

// The digits and exponent the C library's "%.17e" gives for a finite value other than zero,
// without trailing zeros.
FloatDecimal SegunPrintf(double value)
{
    char texto[64];
    std::snprintf(texto, sizeof texto, "%.17e", std::abs(value));
    FloatDecimal d;
    d.negative = value < 0;
    const char *p = texto;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits.append(*p);
    d.exponent = std::atoi(p + 1) + 1;
    while (d.digits.endsWith('0')) d.digits.chop(1);
    return d;
}

void Comparar(double value)
{
    const FloatDecimal d = FloatDecimal::fromDouble(value);
    const FloatDecimal e = SegunPrintf(value);
    ASSERT_EQ(d.digits, e.digits) << value;
    ASSERT_EQ(d.exponent, e.exponent) << value;
    ASSERT_EQ(d.negative, e.negative) << value;
}

// A double's eighteen digits are those printf writes, for amounts, awkward fractions, the
// extremes and subnormals, and any bit pattern.
TEST(FloatDecimal, TheDigitsAreThosePrintfWrites)
{
    const double casos[] = {12.5, 3.35, 2.5, -181.5, 0.1, 0.2, 0.30000000000000004, 1.0 / 3, 2.0 / 3, 1234.5, 41.875,
                            1e15, 999999999999999.9, 1e-5, 1.5e-7, 1e20, 123456789012345678.0,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::epsilon(), 5e-324, 1e-310};
    for (double c : casos) {
        Comparar(c);
        Comparar(-c);
    }
    std::mt19937_64 azar(20260310);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::bit_cast<double>(azar());
        if (std::isfinite(v) && v != 0) Comparar(v);
        // And amounts in cents, as the documents hold them.
        Comparar(double(std::int64_t(azar() % 100000000000) - 50000000000) / 100);
    }
}

TEST(FloatDecimal, ZeroInfinityAndNotANumber)
{
    EXPECT_TRUE(FloatDecimal::fromDouble(0.0).isZero());
    EXPECT_FALSE(FloatDecimal::fromDouble(-0.0).negative);
    EXPECT_EQ(FloatDecimal::fromDouble(-std::numeric_limits<double>::infinity()).kind, FloatDecimal::Kind::Infinite);
    EXPECT_TRUE(FloatDecimal::fromDouble(-std::numeric_limits<double>::infinity()).negative);
    EXPECT_EQ(FloatDecimal::fromDouble(std::nan("")).kind, FloatDecimal::Kind::NotANumber);
}

} // namespace
