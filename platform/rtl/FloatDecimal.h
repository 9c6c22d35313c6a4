#pragma once
// The decimal digits of a double, as the number formatting routines work on them: the value
// is 0.d1d2d3… × 10^exponent. Rounding is half away from zero on these decimal digits.
#include <QByteArray>
#include <QtGlobal>

struct FloatDecimal
{
    enum class Kind { Finite, Infinite, NotANumber };

    Kind kind = Kind::Finite;
    bool negative = false;  // never set for a zero
    QByteArray digits;      // '0'..'9', no leading or trailing zeros; empty for zero
    int exponent = 0;       // 0 for zero

    // The value correctly rounded to 18 significant digits, the precision the run-time
    // library formats from; callers round further with roundToDigits / roundToDecimals, so
    // an exact half (1234.5 to four digits) goes away from zero.
    static FloatDecimal fromDouble(double value);
    // The exact value of the integer `units` at `scale` decimals (units / 10^scale), every
    // digit kept.
    static FloatDecimal fromScaled(qint64 units, int scale);

    bool isFinite() const { return kind == Kind::Finite; }
    bool isZero() const { return isFinite() && digits.isEmpty(); }

    // Keeps at most `count` significant digits.
    void roundToDigits(int count);
    // Keeps the digits up to `decimals` places after the decimal point.
    void roundToDecimals(int decimals);

    // The integer part's digits without leading zeros ("" below 1).
    QByteArray integerDigits() const;
    // The digits after the decimal point, without trailing zeros.
    QByteArray fractionDigits() const;

private:
    void roundAt(int keep);
    void normalise();
};
