#include "platform/rtl/FloatDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

FloatDecimal FloatDecimal::fromDouble(double value)
{
    FloatDecimal result;
    if (std::isnan(value)) {
        result.kind = Kind::NotANumber;
        return result;
    }
    result.negative = value < 0;
    if (std::isinf(value)) {
        result.kind = Kind::Infinite;
        return result;
    }
    if (value == 0) {
        result.negative = false;
        return result;
    }
    // "d.ddddde±xx": the digits printf's "%.17e" writes, without its locale and arguments.
    char buffer[40];
    const auto hecho = std::to_chars(buffer, buffer + sizeof buffer - 1, std::abs(value), std::chars_format::scientific, 17);
    *hecho.ptr = '\0';
    const char *p = buffer;
    result.digits.reserve(18);
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            result.digits.append(*p);
    }
    const int power = *p == 'e' ? std::atoi(p + 1) : 0;
    result.exponent = power + 1;
    result.normalise();
    return result;
}

FloatDecimal FloatDecimal::fromScaled(qint64 units, int scale)
{
    FloatDecimal result;
    result.negative = units < 0;
    // The magnitude as unsigned, so that the most negative integer has one too.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    result.digits = QByteArray::number(magnitude);
    result.exponent = int(result.digits.size()) - scale;
    result.normalise();
    return result;
}

void FloatDecimal::roundToDigits(int count)
{
    roundAt(count);
}

void FloatDecimal::roundToDecimals(int decimals)
{
    // Guards against overflow of exponent + decimals for absurd arguments.
    roundAt(int(std::clamp<long long>(static_cast<long long>(exponent) + decimals, -1, 1000)));
}

QByteArray FloatDecimal::integerDigits() const
{
    if (exponent <= 0)
        return {};
    QByteArray result = digits.left(exponent);
    if (result.size() < exponent)
        result.append(QByteArray(exponent - result.size(), '0'));
    return result;
}

QByteArray FloatDecimal::fractionDigits() const
{
    if (exponent >= digits.size())
        return {};
    if (exponent >= 0)
        return digits.mid(exponent);
    return QByteArray(-exponent, '0') + digits;
}

void FloatDecimal::roundAt(int keep)
{
    if (!isFinite() || keep >= digits.size())
        return;
    if (keep < 0) {
        digits.clear();
        normalise();
        return;
    }
    const bool up = digits.at(keep) >= '5';
    digits.truncate(keep);
    if (up) {
        while (!digits.isEmpty() && digits.back() == '9')
            digits.chop(1);
        if (digits.isEmpty()) {
            digits = "1";
            ++exponent;
        } else {
            digits.back() = char(digits.back() + 1);
        }
    }
    normalise();
}

void FloatDecimal::normalise()
{
    while (!digits.isEmpty() && digits.back() == '0')
        digits.chop(1);
    int leading = 0;
    while (leading < digits.size() && digits.at(leading) == '0')
        ++leading;
    if (leading > 0) {
        digits.remove(0, leading);
        exponent -= leading;
    }
    if (digits.isEmpty()) {
        exponent = 0;
        negative = false;
    }
}
