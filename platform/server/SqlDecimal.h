#pragma once
// Exact decimal values as the server keeps them: a 64-bit integer holding the value times
// 10^scale (DECIMAL and NUMERIC at their scale, MONEY at four decimals). Reading texts and
// floats, changing the scale and the four operations work on 128-bit intermediates; digits
// dropped are rounded half away from zero (or truncated where SQL Server truncates); a result
// outside the 64-bit range or beyond a precision is an overflow, never a silent loss.
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace server::decimal {

using Int128 = __int128;

// Largest scale a scaled 64-bit integer can carry.
constexpr int kMaxScale = 18;

enum class Status { Ok, Overflow, Invalid, DivideByZero };

// 10^n for 0 <= n <= 38.
Int128 pow10(int n);

// `v` (at scale `from`) at scale `to`: more decimals multiply, fewer round half away from
// zero, or drop the digits with `truncate`. Overflow beyond 38 digits.
Status rescale(Int128 v, int from, int to, bool truncate, Int128 *out);

// True when |v| has at most `precision` digits (precision >= 38 only bounds the 128 bits) and
// fits the 64-bit integer the server keeps.
bool fits(Int128 v, int precision);

// A number text in SQL Server's varchar → decimal grammar (blanks around, a sign, digits with
// one "."; `money` also takes a currency symbol and thousands commas; `exponent` takes the
// float forms "1e5") at `scale`, rounded half away from zero. Empty text is Invalid unless
// `money`, where it reads 0.
Status parse(QStringView text, int scale, bool money, bool exponent, Int128 *out);

// A double at `scale`: the shortest decimal text that reads back as the same double, rounded
// half away from zero (0.1 + 0.2 at scale 8 is 0.30000000).
Status fromDouble(double x, int scale, Int128 *out);

// Exact text with `scale` decimals: "-0.50", "12" (scale 0).
QString text(Int128 v, int scale);
// The double nearest the exact value.
double toDouble(qint64 v, int scale);

// a (at scale sa) op b (at scale sb), answered at scale rs. Division and modulo by zero are
// DivideByZero; division truncates toward zero as SQL Server does.
Status add(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out);
Status subtract(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out);
Status multiply(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out);
Status divide(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out);
Status modulo(qint64 a, int sa, qint64 b, int sb, int rs, Int128 *out);

} // namespace server::decimal
