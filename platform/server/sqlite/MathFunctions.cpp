/*
 * Computes T-SQL arithmetic and numeric functions inside SQLite, working on the storage class and
 * subtype of each argument. The callbacks keep no state: each reads its arguments, answers NULL or
 * an error early, and otherwise sets one result. Integers take a 64-bit path of their own, because
 * a double holds whole numbers exactly only up to 2^53. Other values are computed as doubles and
 * mostly leave through resultNumber, which refuses infinities and NaN and passes the decimal or
 * money mark on. install binds the callbacks to their SQL names on one connection.
 */
#include "platform/server/sqlite/MathFunctions.h"

#include "platform/server/sqlite/BuiltinValues.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlNumbers.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace server::math {

namespace {

// Looks at the storage class alone, so the text '5' is no integer here and takes the
// floating-point path of the functions that ask. divideOrModulo asks for the numeric type instead
// and does count '5' as an integer.
bool isInteger(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_INTEGER;
}

// Used where a 64-bit result cannot be represented; tInteger raises its own overflow, which names
// the type.
void overflow(sqlite3_context *ctx)
{
    builtin::resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
}

// A REAL result that keeps the decimal scale the argument carried.
void resultNumber(sqlite3_context *ctx, double value, sqlite3_value *from)
{
    if (!std::isfinite(value))
        return builtin::resultError(ctx, 3623, QStringLiteral("An invalid floating point operation occurred."));
    sqlite3_result_double(ctx, value);
    // A decimal's subtype is kDecimalSubtype plus its scale, 0 to 38, so scale 2 travels as
    // kDecimalSubtype + 2. Any other subtype, such as a date-time's, is not passed on. The mark
    // follows the value because it qualifies the result already set.
    const unsigned sub = builtin::subtype(from);
    if ((sub >= builtin::kDecimalSubtype && sub <= builtin::kDecimalSubtype + 38)
        || sub == builtin::kMoneySubtype)
        builtin::setSubtype(ctx, sub);
}

// "/" and "%" as SQL Server computes them: integers divide with truncation toward zero,
// anything else in floating point, and a zero divisor is error 8134 (SQLite answers NULL).
void divideOrModulo(sqlite3_context *ctx, sqlite3_value **argv, bool modulo)
{
    // NULL is tested before the divisor, so NULL / 0 is NULL and not an error.
    if (builtin::isNull(argv[0]) || builtin::isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const int ta = sqlite3_value_numeric_type(argv[0]);
    const int tb = sqlite3_value_numeric_type(argv[1]);
    if (ta == SQLITE_INTEGER && tb == SQLITE_INTEGER) {
        const sqlite3_int64 a = sqlite3_value_int64(argv[0]);
        const sqlite3_int64 b = sqlite3_value_int64(argv[1]);
        if (b == 0)
            return builtin::resultError(ctx, errors::divideByZero());
        // The lowest 64-bit integer divided by -1 would be 2^63, one above the maximum. C++ leaves
        // both a / b and a % b undefined for this pair, so neither may be evaluated; the remainder
        // is mathematically 0.
        if (a == std::numeric_limits<sqlite3_int64>::min() && b == -1)
            return modulo ? sqlite3_result_int64(ctx, 0) : overflow(ctx);
        // Both operators truncate toward zero and the remainder takes the sign of the dividend: -7
        // / 2 gives -3 and -7 % 2 gives -1. std::fmod below follows the same sign rule.
        return sqlite3_result_int64(ctx, modulo ? a % b : a / b);
    }
    const double a = sqlite3_value_double(argv[0]);
    const double b = sqlite3_value_double(argv[1]);
    if (b == 0.0)
        return builtin::resultError(ctx, errors::divideByZero());
    resultNumber(ctx, modulo ? std::fmod(a, b) : a / b, argv[0]);
}

void tDivide(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    divideOrModulo(ctx, argv, false);
}

void tModulo(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    divideOrModulo(ctx, argv, true);
}

// t_integer(x, type): an integer +, - or * of a T-SQL integer type, or a decimal brought to a
// larger scale ('numeric'), 8115 beyond the type's range or the 64 bits a decimal is kept in
// (SQLite would go on to 64 bits, and past them to a float).
void tInteger(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *x = argv[0];
    const int type = sqlite3_value_type(x);
    if (type == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const char *name = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    qint64 low = std::numeric_limits<int>::min();
    qint64 high = std::numeric_limits<int>::max();
    // The first letter is enough to tell the type names apart; a missing name or any other letter
    // keeps the int range set above. For 't' the range is 0 to 255, so -1 overflows.
    switch (name ? name[0] : 'i') {
    case 't': low = 0; high = 255; break;
    case 's': low = std::numeric_limits<qint16>::min(); high = std::numeric_limits<qint16>::max(); break;
    case 'b': // bigint, and numeric: a decimal kept as a 64-bit integer at its scale
    case 'n': low = std::numeric_limits<qint64>::min(); high = std::numeric_limits<qint64>::max(); break;
    default: break;
    }
    if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_value_int64(x);
        if (v >= low && v <= high)
            return sqlite3_result_value(ctx, x);
    } else if (type == SQLITE_FLOAT) {
        const double v = sqlite3_value_double(x);
        // The upper bound is exclusive at high + 1, so for int 2147483647.5 still passes and
        // 2147483648.0 does not. For the 64-bit types double(high) is already 2^63 and adding 1
        // changes nothing, which makes the test v < 2^63. A value that passes stays a float.
        if (v >= double(low) && v < double(high) + 1.0)
            return sqlite3_result_value(ctx, x);
    } else {
        return sqlite3_result_value(ctx, x);
    }
    builtin::resultError(ctx, errors::arithmeticOverflow(QString::fromLatin1(name ? name : "int")));
}

// NULL and blobs fall to the default and answer 0, so unlike the other functions here this one
// never answers NULL.
void tIsNumeric(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_result_int(ctx, 1);
    case SQLITE_TEXT:
        return sqlite3_result_int(ctx, numbers::isNumeric(builtin::text(argv[0])) ? 1 : 0);
    default:
        return sqlite3_result_int(ctx, 0);
    }
}

// Any NULL argument makes the result NULL before the others are converted. A non-zero third
// argument cuts the digits off instead of rounding, and a negative number of digits works to the
// left of the decimal point.
void tRound(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (builtin::isNull(argv[i]))
            return sqlite3_result_null(ctx);
    qint64 digits = 0;
    if (!builtin::integer(ctx, argv[1], &digits))
        return;
    qint64 function = 0;
    if (argc > 2 && !builtin::integer(ctx, argv[2], &function))
        return;
    const bool truncate = function != 0;
    // The clamp keeps the negation and the narrowing to int further down within range, whatever
    // 64-bit number was passed.
    digits = std::clamp<qint64>(digits, -400, 400);
    if (isInteger(argv[0])) {
        const qint64 v = sqlite3_value_int64(argv[0]);
        if (digits >= 0)
            return sqlite3_result_int64(ctx, v);
        // 10^19 does not fit in a qint64, so this exit has to come before the loop that builds the
        // unit; 10^18 is the largest it reaches.
        if (digits <= -19)
            return sqlite3_result_int64(ctx, 0);
        qint64 unit = 1;
        for (qint64 k = 0; k < -digits; ++k)
            unit *= 10;
        const qint64 rest = v % unit;
        qint64 r = v - rest;
        // Halves go away from zero: 1250 at -2 digits has unit 100, rest 50 and r 1200, and since
        // 50 * 2 >= 100 it becomes 1300; -1250 becomes -1300. Truncation would leave 1200 and
        // -1200.
        if (!truncate && std::llabs(rest) * 2 >= unit) {
            const qint64 step = v < 0 ? -unit : unit;
            // Tested before adding, as signed overflow is undefined. 9223372036854775807 at -1
            // digits has r = 9223372036854775800, and another 10 would pass the maximum.
            if ((step > 0 && r > std::numeric_limits<qint64>::max() - step)
                || (step < 0 && r < std::numeric_limits<qint64>::min() - step))
                return overflow(ctx);
            r += step;
        }
        return sqlite3_result_int64(ctx, r);
    }
    double x = 0;
    if (!builtin::number(ctx, argv[0], &x))
        return;
    resultNumber(ctx, numbers::round(x, int(digits), truncate), argv[0]);
}

// Shared by t_floor and t_ceiling. Integers come back unchanged without passing through a double,
// money keeps its mark, and a decimal's mark is reset to scale 0, so 2.35 with scale 2 gives a
// floor of 2 with scale 0.
void floorOrCeiling(sqlite3_context *ctx, sqlite3_value **argv, bool floor)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (isInteger(argv[0]))
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    double x = 0;
    if (!builtin::number(ctx, argv[0], &x))
        return;
    // Decimals come back with scale 0, floats as floats.
    const double r = floor ? std::floor(x) : std::ceil(x);
    sqlite3_result_double(ctx, r);
    const unsigned sub = builtin::subtype(argv[0]);
    if (sub >= builtin::kDecimalSubtype && sub <= builtin::kDecimalSubtype + 38)
        builtin::setSubtype(ctx, builtin::kDecimalSubtype);
    else if (sub == builtin::kMoneySubtype)
        builtin::setSubtype(ctx, sub);
}

void tFloor(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    floorOrCeiling(ctx, argv, true);
}

void tCeiling(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    floorOrCeiling(ctx, argv, false);
}

void tAbs(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (isInteger(argv[0])) {
        const qint64 v = sqlite3_value_int64(argv[0]);
        // The lowest 64-bit integer has no positive counterpart, so negating it would overflow.
        if (v == std::numeric_limits<qint64>::min())
            return overflow(ctx);
        return sqlite3_result_int64(ctx, v < 0 ? -v : v);
    }
    double x = 0;
    if (!builtin::number(ctx, argv[0], &x))
        return;
    resultNumber(ctx, std::fabs(x), argv[0]);
}

// The sign takes the kind of its argument: an integer answers an integer, while a decimal answers
// 1, 0 or -1 with its own scale.
void tSign(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (isInteger(argv[0])) {
        const qint64 v = sqlite3_value_int64(argv[0]);
        return sqlite3_result_int64(ctx, v > 0 ? 1 : (v < 0 ? -1 : 0));
    }
    double x = 0;
    if (!builtin::number(ctx, argv[0], &x))
        return;
    resultNumber(ctx, x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0), argv[0]);
}

void tPower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]) || builtin::isNull(argv[1]))
        return sqlite3_result_null(ctx);
    double x = 0;
    double y = 0;
    if (!builtin::number(ctx, argv[0], &x) || !builtin::number(ctx, argv[1], &y))
        return;
    // Zero to a negative power gives infinity and a negative base with a fractional exponent gives
    // NaN; both end in the error below, ahead of the conversion to an integer.
    const double r = std::pow(x, y);
    if (!std::isfinite(r))
        return builtin::resultError(ctx, 3623, QStringLiteral("An invalid floating point operation occurred."));
    // The result has the type of the first argument: POWER(2, -1) is 0.
    if (isInteger(argv[0])) {
        const double t = std::trunc(r);
        // The limits lie slightly inside the 64-bit range, about 9.223e18, so that the cast below
        // is always defined.
        if (!(t >= -9.2e18 && t <= 9.2e18))
            return overflow(ctx);
        return sqlite3_result_int64(ctx, qint64(t));
    }
    resultNumber(ctx, r, argv[0]);
}

void tSqrt(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    double x = 0;
    if (!builtin::number(ctx, argv[0], &x))
        return;
    // Refused before the root is taken, which would give NaN. The result is set as a plain float,
    // without the argument's decimal or money mark.
    if (x < 0)
        return builtin::resultError(ctx, 3623, QStringLiteral("An invalid floating point operation occurred."));
    sqlite3_result_double(ctx, std::sqrt(x));
}

// Length defaults to 10 and decimals to 0 when they are not given. Both are clamped before they
// are narrowed to int, so a huge 64-bit value cannot wrap into a plausible one. A null string from
// strText becomes SQL NULL.
void tStr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (builtin::isNull(argv[i]))
            return sqlite3_result_null(ctx);
    double x = 0;
    qint64 length = 10;
    qint64 decimals = 0;
    if (!builtin::number(ctx, argv[0], &x) || (argc > 1 && !builtin::integer(ctx, argv[1], &length))
        || (argc > 2 && !builtin::integer(ctx, argv[2], &decimals)))
        return;
    const QString s = numbers::strText(x, int(std::clamp<qint64>(length, -1, 8001)),
                                       int(std::clamp<qint64>(decimals, -1, 100)));
    if (s.isNull())
        return sqlite3_result_null(ctx);
    builtin::resultText(ctx, s);
}

} // namespace

// Each argument count is a registration of its own in SQLite, so t_round appears twice and t_str
// three times over one callback that looks at argc. Callbacks with a fixed count read argv without
// checking it.
void install(sqlite3 *db)
{
    using builtin::define;
    define(db, "t_isnumeric", 1, true, tIsNumeric);
    define(db, "t_round", 2, true, tRound);
    define(db, "t_round", 3, true, tRound);
    define(db, "t_floor", 1, true, tFloor);
    define(db, "t_ceiling", 1, true, tCeiling);
    define(db, "t_abs", 1, true, tAbs);
    define(db, "t_sign", 1, true, tSign);
    define(db, "t_power", 2, true, tPower);
    define(db, "t_sqrt", 1, true, tSqrt);
    define(db, "t_integer", 2, true, tInteger);
    define(db, "t_divide", 2, true, tDivide);
    define(db, "t_modulo", 2, true, tModulo);
    for (int argc = 1; argc <= 3; ++argc)
        define(db, "t_str", argc, true, tStr);
}

} // namespace server::math
