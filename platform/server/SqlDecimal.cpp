#include "platform/server/SqlDecimal.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace server::decimal {

namespace {

constexpr int kMaxDigits = 38;

const Int128 *powers()
{
    static const auto table = [] {
        static Int128 p[kMaxDigits + 1];
        p[0] = 1;
        for (int i = 1; i <= kMaxDigits; ++i)
            p[i] = p[i - 1] * 10;
        return p;
    }();
    return table;
}

Int128 absolute(Int128 v)
{
    return v < 0 ? -v : v;
}

bool inInt64(Int128 v)
{
    return v >= Int128(std::numeric_limits<qint64>::min()) && v <= Int128(std::numeric_limits<qint64>::max());
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isCurrencySymbol(QChar c)
{
    return c == u'$' || c == QChar(0x20AC) || c == QChar(0xA3) || c == QChar(0xA5) || c == QChar(0xA2);
}

} // namespace

Int128 pow10(int n)
{
    return powers()[qBound(0, n, kMaxDigits)];
}

Status rescale(Int128 v, int from, int to, bool truncate, Int128 *out)
{
    if (to >= from) {
        const int k = to - from;
        if (k > kMaxDigits)
            return v == 0 ? (*out = 0, Status::Ok) : Status::Overflow;
        // 10^38 / 10^k, without a division of 128 bits.
        if (absolute(v) > pow10(kMaxDigits - k))
            return Status::Overflow;
        *out = v * pow10(k);
        return Status::Ok;
    }
    const int drop = from - to;
    if (drop > kMaxDigits) {
        *out = 0;
        return Status::Ok;
    }
    const Int128 f = pow10(drop);
    Int128 q = v / f;
    const Int128 r = v % f;
    if (!truncate && absolute(r) * 2 >= f)
        q += v < 0 ? -1 : 1;
    *out = q;
    return Status::Ok;
}

namespace {

// The value of the decimal digits `digits` × 10^shift (shift: the power of ten of the last
// digit, the scale wanted included), its dropped digits rounded half away from zero.
Status scaledDigits(const char *digits, qsizetype size, long long shift, bool negative, Int128 *out)
{
    qsizetype keep = size;
    bool roundUp = false;
    if (shift < 0) {
        const long long dropped = -shift;
        if (dropped > size) {
            keep = 0;
        } else {
            keep = size - qsizetype(dropped);
            roundUp = digits[keep] >= '5';
        }
    }
    if (keep > kMaxDigits)
        return Status::Overflow;
    Int128 v = 0;
    for (qsizetype k = 0; k < keep; ++k)
        v = v * 10 + (digits[k] - '0');
    if (roundUp)
        v += 1;
    if (shift > 0) {
        Int128 scaled = 0;
        if (shift > kMaxDigits || rescale(v, 0, int(shift), false, &scaled) != Status::Ok)
            return v == 0 ? (*out = 0, Status::Ok) : Status::Overflow;
        v = scaled;
    }
    *out = negative ? -v : v;
    return Status::Ok;
}

} // namespace

bool fits(Int128 v, int precision)
{
    if (!inInt64(v))
        return false;
    return precision >= kMaxDigits || absolute(v) < pow10(precision);
}

Status parse(QStringView text, int scale, bool money, bool exponent, Int128 *out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    bool sign = false;
    bool currency = false;
    for (int k = 0; k < 2 && i < n; ++k) {
        const QChar c = text[i];
        if (!sign && (c == u'+' || c == u'-')) {
            sign = true;
            negative = c == u'-';
            ++i;
        } else if (money && !currency && isCurrencySymbol(c)) {
            currency = true;
            ++i;
        } else {
            break;
        }
        while (money && i < n && isBlank(text[i]))
            ++i;
    }
    // On the stack: the digits of any value a column holds fit without an allocation.
    QVarLengthArray<char, 64> digits;
    int fraction = 0;
    bool point = false;
    int count = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++count;
            if (point)
                ++fraction;
            if (!digits.isEmpty() || c != u'0')
                digits += char(c.unicode());
            else if (point)
                digits += '0';
        } else if (c == u'.' && !point) {
            point = true;
        } else if (c == u',' && money && !point) {
            continue;
        } else {
            break;
        }
    }
    long long power = 0;
    if (exponent && i < n && (text[i] == u'e' || text[i] == u'E') && count > 0) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            expNegative = text[i++] == u'-';
        int expDigits = 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++expDigits)
            power = std::min<long long>(power * 10 + (text[i].unicode() - '0'), 100000);
        if (expDigits == 0)
            return Status::Invalid;
        if (expNegative)
            power = -power;
    }
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return Status::Invalid;
    if (count == 0) {
        if (money && !point) {
            *out = 0;
            return Status::Ok;
        }
        return Status::Invalid;
    }
    // Leading zeros of the fraction were kept so that the digits read as an integer.
    qsizetype first = 0;
    while (digits.size() - first > 1 && digits.at(first) == '0')
        ++first;
    return scaledDigits(digits.constData() + first, digits.size() - first, power - fraction + scale, negative, out);
}

Status fromDouble(double x, int scale, Int128 *out)
{
    if (!std::isfinite(x))
        return Status::Invalid;
    // A whole number that a double holds exactly (most amounts bound are 0) is the integer its
    // shortest text writes.
    if (std::fabs(x) < 9007199254740992.0 && x == std::trunc(x))
        return rescale(Int128(qint64(x)), 0, scale, false, out);
    // The shortest text that reads back as x (the digits QString::number gives it with
    // QLocale::FloatingPointShortest), written on the stack: only its digits and exponent count.
    char shortest[32];
    const std::to_chars_result written =
        std::to_chars(shortest, shortest + sizeof shortest, x, std::chars_format::scientific);
    if (written.ec != std::errc())
        return Status::Invalid;
    // "[-]d[.ddd]e±x": its digits, read straight from the characters, and the power of ten of
    // the first one (zero is "0e+00").
    const char *c = shortest;
    const bool negative = *c == '-';
    if (negative)
        ++c;
    char digits[sizeof shortest];
    qsizetype count = 0;
    for (; c < written.ptr && *c != 'e'; ++c)
        if (*c != '.')
            digits[count++] = *c;
    if (c == written.ptr || count == 0)
        return Status::Invalid;
    ++c;
    const bool expNegative = *c == '-';
    if (*c == '-' || *c == '+')
        ++c;
    long long power = 0;
    for (; c < written.ptr; ++c)
        power = power * 10 + (*c - '0');
    if (expNegative)
        power = -power;
    if (count == 1 && digits[0] == '0')
        return scaledDigits(digits, 0, scale, negative, out);
    return scaledDigits(digits, count, power - (count - 1) + scale, negative, out);
}

QString text(Int128 v, int scale)
{
    Int128 a = absolute(v);
    char buffer[64];
    int n = 0;
    do {
        buffer[n++] = char('0' + int(a % 10));
        a /= 10;
    } while (a != 0);
    while (n <= scale)
        buffer[n++] = '0';
    QString out;
    out.reserve(n + 2);
    if (v < 0)
        out += u'-';
    for (int i = n - 1; i >= 0; --i) {
        out += QChar::fromLatin1(buffer[i]);
        if (i == scale && scale > 0)
            out += u'.';
    }
    return out;
}

double toDouble(qint64 v, int scale)
{
    constexpr qint64 exact = qint64(1) << 53;
    if (v > -exact && v < exact && scale <= 22) {
        static const double tens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        return double(v) / tens[scale];
    }
    return std::strtod(text(v, scale).toLatin1().constData(), nullptr);
}

Status add(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out)
{
    const int s = std::max(sa, sb);
    const Int128 sum = Int128(a) * pow10(s - sa) + Int128(b) * pow10(s - sb);
    return rescale(sum, s, rs, false, out);
}

Status subtract(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out)
{
    const int s = std::max(sa, sb);
    const Int128 difference = Int128(a) * pow10(s - sa) - Int128(b) * pow10(s - sb);
    return rescale(difference, s, rs, false, out);
}

Status multiply(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out)
{
    return rescale(Int128(a) * Int128(b), sa + sb, rs, false, out);
}

Status divide(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out)
{
    if (b == 0)
        return Status::DivideByZero;
    const bool negative = (a < 0) != (b < 0);
    Int128 dividend = absolute(Int128(a));
    Int128 divisor = absolute(Int128(b));
    // quotient = a × 10^(rs + sb − sa) / b, truncated.
    int k = rs + sb - sa;
    if (k < 0) {
        divisor *= pow10(-k);
        k = 0;
    }
    Int128 q = dividend / divisor;
    Int128 r = dividend % divisor;
    const Int128 limit = Int128(std::numeric_limits<qint64>::max());
    for (int i = 0; i < k; ++i) {
        if (q > limit)
            return Status::Overflow;
        r *= 10;
        q = q * 10 + r / divisor;
        r %= divisor;
    }
    *out = negative ? -q : q;
    return Status::Ok;
}

Status modulo(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out)
{
    if (b == 0)
        return Status::DivideByZero;
    const int s = std::max(sa, sb);
    const Int128 x = Int128(a) * pow10(s - sa);
    const Int128 y = Int128(b) * pow10(s - sb);
    return rescale(x % y, s, rs, false, out);
}

} // namespace server::decimal
