/*
 * Implements exact decimal arithmetic on SQLite integers, where a value is kept as its digits
 * without the point and the scale travels as a separate argument: 12.34 at scale 2 is 1234.
 * Operands that are not integers are first converted to that form. The work is done in Int128, and
 * most results pass through resultScaled, which checks them against the target precision before
 * they go back to SQLite. No type information is attached to a result, so the SQL that calls these
 * functions must pass matching scales.
 */
#include "platform/server/sqlite/DecimalFunctions.h"

#include "platform/server/sqlite/BuiltinValues.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDecimal.h"

#include <sqlite3.h>

namespace server::decimalfn {

namespace {

using decimal::Int128;
using decimal::Status;

// `money` changes only the type named in the message; the error number stays 8115.
void overflow(sqlite3_context *ctx, const char *from, bool money)
{
    builtin::resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting %1 to data type %2.")
                                        .arg(QLatin1String(from), money ? QStringLiteral("money")
                                                                        : QStringLiteral("numeric")));
}

int intArg(sqlite3_value *v)
{
    return sqlite3_value_int(v);
}

// A plain SQLite value (integer, float or text) at `scale`. Reports the error into `ctx`.
bool plainValue(sqlite3_context *ctx, sqlite3_value *v, int scale, bool moneyGrammar, bool money,
                Int128 *out)
{
    Status status;
    const char *from = "expression";
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        // An integer here is a whole number with scale 0, so 5 at scale 2 becomes 500. Compare
        // operand(), which takes an integer as already scaled.
        status = decimal::rescale(sqlite3_value_int64(v), 0, scale, false, out);
        from = "int";
        break;
    case SQLITE_FLOAT:
        status = decimal::fromDouble(sqlite3_value_double(v), scale, out);
        from = "float";
        if (status == Status::Invalid)
            status = Status::Overflow;
        break;
    default: {
        const QString text = builtin::text(v);
        status = decimal::parse(text, scale, moneyGrammar, false, out);
        from = "varchar";
        // Text with bad syntax gets its own error and returns here; text that parses but does not
        // fit goes on to the common overflow error below.
        if (status == Status::Invalid) {
            if (moneyGrammar)
                builtin::resultError(ctx, 235, QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax."));
            else
                builtin::resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to numeric."));
            return false;
        }
        break;
    }
    }
    if (status != Status::Ok) {
        overflow(ctx, from, money);
        return false;
    }
    return true;
}

// An operand kept at scale `scale`; a value that is not an integer is read as a plain value.
bool operand(sqlite3_context *ctx, sqlite3_value *v, int scale, qint64 *out)
{
    // An integer is taken as already being at `scale`: 1234 at scale 2 means 12.34. The text
    // '12.34' goes through plainValue and arrives at the same 1234.
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        *out = sqlite3_value_int64(v);
        return true;
    }
    Int128 x = 0;
    if (!plainValue(ctx, v, scale, false, false, &x))
        return false;
    if (!decimal::fits(x, 38)) {
        overflow(ctx, "expression", false);
        return false;
    }
    *out = qint64(x);
    return true;
}

// Precision counts all digits of the scaled value, so for decimal(5,2) the largest is 99999,
// meaning 999.99. `from` is used only in the error message.
void resultScaled(sqlite3_context *ctx, Int128 v, int precision, bool money, const char *from)
{
    if (!decimal::fits(v, precision))
        return overflow(ctx, from, money);
    sqlite3_result_int64(ctx, qint64(v));
}

// Arguments are the value, its source scale, the target precision and the target scale. A source
// scale of 0 or more marks an integer as an already scaled decimal; a negative one marks a plain
// value, and -2 also selects the money grammar for text.
void tConv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const int from = intArg(argv[1]);
    const int precision = intArg(argv[2]);
    const int scale = intArg(argv[3]);
    // Money is recognised by its shape alone, so any target with precision 19 and scale 4 is
    // reported as money in errors.
    const bool money = precision == 19 && scale == 4;
    Int128 v = 0;
    if (from >= 0 && sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        // Dropping decimals rounds: 1238 at scale 2 (12.38) becomes 124 at scale 1 (12.4).
        if (decimal::rescale(sqlite3_value_int64(argv[0]), from, scale, false, &v) != Status::Ok)
            return overflow(ctx, "numeric", money);
        return resultScaled(ctx, v, precision, money, "numeric");
    }
    if (!plainValue(ctx, argv[0], scale, from == -2, money, &v))
        return;
    const int type = sqlite3_value_type(argv[0]);
    resultScaled(ctx, v, precision, money,
                 type == SQLITE_INTEGER ? "int" : type == SQLITE_FLOAT ? "float" : "varchar");
}

using Operation = Status (*)(qint64, int, qint64, int, int, Int128 *);

// Arguments are the left value and its scale, the right value and its scale, then the scale,
// precision and money flag of the result. `op` must deliver its result at the requested scale, as
// nothing rescales it afterwards.
void arithmetic(sqlite3_context *ctx, sqlite3_value **argv, Operation op)
{
    // Tested before the operation, so NULL divided by zero gives NULL and not a divide-by-zero
    // error.
    if (builtin::isNull(argv[0]) || builtin::isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const int sa = intArg(argv[1]);
    const int sb = intArg(argv[3]);
    const int scale = intArg(argv[4]);
    const int precision = intArg(argv[5]);
    const bool money = intArg(argv[6]) != 0;
    qint64 a = 0, b = 0;
    if (!operand(ctx, argv[0], sa, &a) || !operand(ctx, argv[2], sb, &b))
        return;
    Int128 r = 0;
    switch (op(a, sa, b, sb, scale, &r)) {
    case Status::Ok:
        return resultScaled(ctx, r, precision, money, "expression");
    case Status::DivideByZero:
        return builtin::resultError(ctx, errors::divideByZero());
    default:
        return overflow(ctx, "expression", money);
    }
}

void tAdd(sqlite3_context *ctx, int, sqlite3_value **argv) { arithmetic(ctx, argv, decimal::add); }
void tSubtract(sqlite3_context *ctx, int, sqlite3_value **argv) { arithmetic(ctx, argv, decimal::subtract); }
void tMultiply(sqlite3_context *ctx, int, sqlite3_value **argv) { arithmetic(ctx, argv, decimal::multiply); }
void tDivide(sqlite3_context *ctx, int, sqlite3_value **argv) { arithmetic(ctx, argv, decimal::divide); }
void tModulo(sqlite3_context *ctx, int, sqlite3_value **argv) { arithmetic(ctx, argv, decimal::modulo); }

void tReal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    // A float or text carries its own decimal point, so the scale argument is ignored for it; only
    // an integer has to be scaled down, 1234 at scale 2 giving 12.34.
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER)
        return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
    sqlite3_result_double(ctx, decimal::toDouble(sqlite3_value_int64(argv[0]), intArg(argv[1])));
}

// The first argument kept at the scale the second gives; false when it is NULL (the result
// then set to NULL) or does not fit (the error set).
bool scaledArgument(sqlite3_context *ctx, sqlite3_value **argv, int *scale, qint64 *v)
{
    if (builtin::isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return false;
    }
    *scale = intArg(argv[1]);
    return operand(ctx, argv[0], *scale, v);
}

void tText(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int scale = 0;
    qint64 v = 0;
    if (!scaledArgument(ctx, argv, &scale, &v))
        return;
    builtin::resultText(ctx, decimal::text(v, scale));
}

void tRound(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[2]))
        return sqlite3_result_null(ctx);
    int scale = 0;
    qint64 v = 0;
    if (!scaledArgument(ctx, argv, &scale, &v))
        return;
    const int digits = intArg(argv[2]);
    // A non-zero value cuts the digits off instead of rounding them; NULL counts as zero.
    const bool truncate = !builtin::isNull(argv[3]) && sqlite3_value_int64(argv[3]) != 0;
    const int precision = intArg(argv[4]);
    // There are no digits to drop, so the value is returned unchanged and without a precision
    // check.
    if (digits >= scale)
        return sqlite3_result_int64(ctx, v);
    // Round to `digits` decimals (negative: tens, hundreds …), then back to the scale.
    Int128 rounded = 0, back = 0;
    // The limit keeps the first rescale from dropping more than 38 digits, since 10^38 is the
    // largest power of ten an Int128 holds. With 1234.56 (123456 at scale 2) and digits -2, the
    // target is -2, the rounded value is 12, and scaling back gives 120000, which is 1200.00.
    const int target = std::max(digits, scale - 38);
    decimal::rescale(v, scale, target, truncate, &rounded);
    if (decimal::rescale(rounded, target, scale, false, &back) != Status::Ok)
        return overflow(ctx, "expression", false);
    // Rounding up can add a digit: 99.99 as decimal(4,2) rounded to 0 digits becomes 100.00, or
    // 10000, which no longer fits precision 4 and raises the overflow error.
    resultScaled(ctx, back, precision, false, "expression");
}

void floorOrCeiling(sqlite3_context *ctx, sqlite3_value **argv, bool up)
{
    int scale = 0;
    qint64 v = 0;
    if (!scaledArgument(ctx, argv, &scale, &v))
        return;
    const Int128 f = decimal::pow10(scale);
    Int128 q = Int128(v) / f;
    const Int128 r = Int128(v) % f;
    // C++ division cuts toward zero, so one step is needed only when the remainder lies on the
    // side being rounded to. For -12.34 (-1234 at scale 2) q is -12 and r is -34: floor steps down
    // to -13, ceiling keeps -12. The result is a whole number at scale 0, not at the argument's
    // scale.
    if (r != 0 && (r > 0) == up)
        q += up ? 1 : -1;
    sqlite3_result_int64(ctx, qint64(q));
}

void tFloor(sqlite3_context *ctx, int, sqlite3_value **argv) { floorOrCeiling(ctx, argv, false); }
void tCeiling(sqlite3_context *ctx, int, sqlite3_value **argv) { floorOrCeiling(ctx, argv, true); }

} // namespace

void install(sqlite3 *db)
{
    // No session context is passed, unlike for the date functions: scale, precision and the money
    // flag all arrive as SQL arguments, and the counts here must match the argv positions the
    // handlers read.
    builtin::define(db, "t_dconv", 4, true, tConv);
    builtin::define(db, "t_dadd", 7, true, tAdd);
    builtin::define(db, "t_dsub", 7, true, tSubtract);
    builtin::define(db, "t_dmul", 7, true, tMultiply);
    builtin::define(db, "t_ddiv", 7, true, tDivide);
    builtin::define(db, "t_dmod", 7, true, tModulo);
    builtin::define(db, "t_dreal", 2, true, tReal);
    builtin::define(db, "t_dtext", 2, true, tText);
    builtin::define(db, "t_dround", 5, true, tRound);
    builtin::define(db, "t_dfloor", 2, true, tFloor);
    builtin::define(db, "t_dceiling", 2, true, tCeiling);
}

} // namespace server::decimalfn
