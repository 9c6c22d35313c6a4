/*
 * Registers date functions with SQLite and turns their arguments into dates::DateTime values. Each
 * date argument goes through toDateTime, which accepts day numbers and text; the arithmetic itself
 * is done in the dates namespace. Date results leave as stored text with a subtype, while counts
 * and parts leave as integers. Helpers that return false have already set the SQLite error, so
 * their callers just return.
 */
#include "platform/server/sqlite/DateFunctions.h"

#include "platform/server/sqlite/BuiltinValues.h"
#include "platform/server/Builtins.h"
#include "platform/server/ServerErrors.h"

#include <QDateTime>
#include <sqlite3.h>

#include <cmath>

namespace server::datefn {

namespace {

// The cast relies on install() registering these functions with a BuiltinContext pointer as their
// user data.
const BuiltinContext *contextOf(sqlite3_context *ctx)
{
    return static_cast<const BuiltinContext *>(sqlite3_user_data(ctx));
}

// `function` is the T-SQL name that appears in the error message, not the registered t_ name.
bool partArg(sqlite3_context *ctx, sqlite3_value *v, const char *function, dates::Part *part)
{
    const QString name = builtin::text(v);
    if (dates::parsePart(name, part))
        return true;
    builtin::resultError(ctx, errors::unknownDatePart(name, QLatin1String(function)));
    return false;
}

void tGetDate(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Local time of the server, as a Julian day plus milliseconds since midnight; resultDateTime
    // then rounds it.
    resultDateTime(ctx, {now.date().toJulianDay(), now.time().msecsSinceStartOfDay()});
}

void tDateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULL is tested before the part name, so an unknown part with a NULL date gives NULL here,
    // whereas t_datepart and t_datename report the part first.
    if (builtin::isNull(argv[1]) || builtin::isNull(argv[2]))
        return sqlite3_result_null(ctx);
    dates::Part part;
    qint64 n = 0;
    dates::DateTime dt;
    // The checks run left to right and stop at the first failure, so one error is raised even when
    // several arguments are bad.
    if (!partArg(ctx, argv[0], "dateadd", &part) || !builtin::integer(ctx, argv[1], &n)
        || !toDateTime(ctx, argv[2], sessionOrder(contextOf(ctx)), &dt))
        return;
    dates::DateTime result;
    if (!dates::add(part, n, dt, &result))
        return builtin::resultError(ctx, 517, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
    resultDateTime(ctx, result);
}

void tDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[1]) || builtin::isNull(argv[2]))
        return sqlite3_result_null(ctx);
    dates::Part part;
    dates::DateTime a;
    dates::DateTime b;
    const dates::Order order = sessionOrder(contextOf(ctx));
    if (!partArg(ctx, argv[0], "datediff", &part) || !toDateTime(ctx, argv[1], order, &a)
        || !toDateTime(ctx, argv[2], order, &b))
        return;
    const qint64 d = dates::diff(part, a, b);
    // The result has to fit a T-SQL INT although SQLite could carry more: a difference of
    // 3000000000 raises 535 instead of being returned.
    if (d > 2147483647LL || d < -2147483648LL)
        return builtin::resultError(ctx, 535, QStringLiteral("The datediff function resulted in an overflow. The number of dateparts separating two date/time instances is too large. Try to use datediff with a less precise datepart."));
    sqlite3_result_int64(ctx, d);
}

void partOf(sqlite3_context *ctx, sqlite3_value *v, dates::Part part)
{
    if (builtin::isNull(v))
        return sqlite3_result_null(ctx);
    dates::DateTime dt;
    if (!toDateTime(ctx, v, sessionOrder(contextOf(ctx)), &dt))
        return;
    sqlite3_result_int(ctx, dates::part(part, dt));
}

void tDatePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    dates::Part part;
    if (partArg(ctx, argv[0], "datepart", &part))
        partOf(ctx, argv[1], part);
}

void tDateName(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    dates::Part part;
    if (!partArg(ctx, argv[0], "datename", &part))
        return;
    if (builtin::isNull(argv[1]))
        return sqlite3_result_null(ctx);
    dates::DateTime dt;
    if (toDateTime(ctx, argv[1], sessionOrder(contextOf(ctx)), &dt))
        builtin::resultText(ctx, dates::partText(part, dt));
}

void tDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    partOf(ctx, argv[0], dates::Part::Day);
}

void tMonth(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    partOf(ctx, argv[0], dates::Part::Month);
}

void tYear(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    partOf(ctx, argv[0], dates::Part::Year);
}

void tToDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (builtin::isNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        // Stored text comes back as it is.
        int length = 0;
        const char *p = builtin::utf8(argv[0], &length);
        dates::DateTime dt;
        // The original text is reused only if it is in stored form and rounding would not change
        // it. Other text falls through to the full conversion, which writes a rounded value.
        if (dates::fromStored(p, length, &dt) && dates::rounded(dt) == dt) {
            sqlite3_result_value(ctx, argv[0]);
            builtin::setSubtype(ctx, builtin::kDateTimeSubtype);
            return;
        }
    }
    dates::DateTime dt;
    if (toDateTime(ctx, argv[0], sessionOrder(contextOf(ctx)), &dt))
        resultDateTime(ctx, dt);
}

} // namespace

dates::Order sessionOrder(const BuiltinContext *context)
{
    // Without a context or a date format callback, month-first order applies, so 03/04/2020 is
    // read as 4 March.
    return context && context->dateFormat ? dates::orderOfDateFormat(context->dateFormat())
                                          : dates::Order::MDY;
}

bool toDateTime(sqlite3_context *ctx, sqlite3_value *v, dates::Order order, dates::DateTime *dt)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double days = sqlite3_value_double(v);
        // The magnitude is tested before the conversion, so 5000000 is refused without calling
        // fromDayNumber. Smaller numbers must still pass inRange, and both failures end in the
        // same 8115 error.
        if (std::fabs(days) < 4.0e6) {
            *dt = dates::fromDayNumber(days);
            if (dates::inRange(*dt))
                return true;
        }
        builtin::resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting expression to data type datetime."));
        return false;
    }
    case SQLITE_TEXT: {
        int length = 0;
        const char *p = builtin::utf8(v, &length);
        // The stored form is tried first because it does not depend on the session's date order;
        // only other text is parsed with `order`.
        if (dates::fromStored(p, length, dt))
            return true;
        bool outOfRange = false;
        if (dates::parse(QString::fromUtf8(p, length), order, dt, &outOfRange))
            return true;
        builtin::resultError(ctx, outOfRange ? errors::dateOutOfRange() : errors::dateConversionFailed());
        return false;
    }
    // Reached by blobs, and by NULL if a caller has not handled it; the functions in this file
    // test for NULL before they call.
    default:
        builtin::resultError(ctx, errors::dateConversionFailed());
        return false;
    }
}

void resultDateTime(sqlite3_context *ctx, const dates::DateTime &dt)
{
    // Rounding comes before the range check because it can carry into the next day: 9999-12-31
    // 23:59:59.999 rounds up to midnight of a day DATETIME cannot hold.
    const dates::DateTime value = dates::rounded(dt);
    if (!dates::inRange(value))
        return builtin::resultError(ctx, errors::dateOutOfRange());
    builtin::resultText(ctx, dates::toStored(value));
    builtin::setSubtype(ctx, builtin::kDateTimeSubtype);
}

void install(sqlite3 *db, const BuiltinContext *context)
{
    using builtin::define;
    // The number after each name is the argument count. The handlers index argv without looking at
    // argc, so a count must cover the highest index its handler reads.
    define(db, "t_getdate", 0, false, tGetDate, context);
    define(db, "t_dateadd", 3, true, tDateAdd, context);
    define(db, "t_datediff", 3, true, tDateDiff, context);
    define(db, "t_datepart", 2, true, tDatePart, context);
    define(db, "t_datename", 2, true, tDateName, context);
    define(db, "t_day", 1, true, tDay, context);
    define(db, "t_month", 1, true, tMonth, context);
    define(db, "t_year", 1, true, tYear, context);
    define(db, "t_todate", 1, true, tToDate, context);
}

} // namespace server::datefn
