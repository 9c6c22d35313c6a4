/*
 * Converts between SQLite values and what the T-SQL built-ins expect. The readers switch on the
 * storage class of the argument; those that can fail put a SQL Server error into the function's
 * context and return false, after which the caller must set no other result. As SQLite passes on
 * only a message, the error number travels inside its text and is taken out again on the other
 * side.
 */
#include "platform/server/sqlite/BuiltinValues.h"

#include "platform/server/Builtins.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlNumbers.h"

#include <sqlite3.h>

#include <cmath>

namespace server {

namespace {
constexpr char kErrorOpen[] = "[[";
constexpr char kErrorClose[] = "]] ";
} // namespace

// Error 8115 with message "Overflow" becomes "[[8115]] Overflow", the form parseBuiltinError takes
// apart.
QByteArray builtinErrorText(int number, const QString &message)
{
    return QByteArray(kErrorOpen) + QByteArray::number(number) + kErrorClose + message.toUtf8();
}

bool parseBuiltinError(const char *sqliteMessage, int *number, QString *message)
{
    if (!sqliteMessage || qstrncmp(sqliteMessage, kErrorOpen, 2) != 0)
        return false;
    const char *p = sqliteMessage + 2;
    int n = 0;
    int digits = 0;
    // Nine digits at most keep `n` within int; a tenth makes the test for the closing mark fail.
    while (*p >= '0' && *p <= '9' && digits < 9) {
        n = n * 10 + (*p - '0');
        ++p;
        ++digits;
    }
    // Compares three characters, as the mark includes the blank. On false neither output has been
    // touched.
    if (digits == 0 || qstrncmp(p, kErrorClose, 3) != 0)
        return false;
    if (number)
        *number = n;
    if (message)
        *message = QString::fromUtf8(p + 3);
    return true;
}

namespace builtin {

void define(sqlite3 *db, const char *name, int argc, bool deterministic, Function f,
            const void *userData)
{
    int flags = SQLITE_UTF8 | SQLITE_SUBTYPE;
#ifdef SQLITE_RESULT_SUBTYPE
    // Only newer SQLite headers define this flag, which declares that a function may set a subtype
    // on its result.
    flags |= SQLITE_RESULT_SUBTYPE;
#endif
    if (deterministic)
        flags |= SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, name, argc, flags, const_cast<void *>(userData), f, nullptr,
                               nullptr, nullptr);
}

unsigned subtype(sqlite3_value *v)
{
    return sqlite3_value_subtype(v);
}

void setSubtype(sqlite3_context *ctx, unsigned subtype)
{
    sqlite3_result_subtype(ctx, subtype);
}

bool isNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

QString text(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return numbers::shortestText(sqlite3_value_double(v));
    default: {
        int length = 0;
        const char *p = utf8(v, &length);
        return QString::fromUtf8(p, length);
    }
    }
}

const char *utf8(sqlite3_value *v, int *length)
{
    // The text must be fetched before its length: the call may convert the value, and the byte
    // count is that of the converted form.
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    *length = p ? sqlite3_value_bytes(v) : 0;
    return p ? p : "";
}

bool integer(sqlite3_context *ctx, sqlite3_value *v, qint64 *result)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        *result = sqlite3_value_int64(v);
        return true;
    case SQLITE_FLOAT: {
        // Cuts toward zero, so 3.7 gives 3 and -3.7 gives -3.
        const double d = std::trunc(sqlite3_value_double(v));
        // Written as a negation so that NaN, which fails every comparison, is refused too. The
        // bounds lie just inside the 64-bit range, which keeps the cast below defined.
        if (!(d >= -9.2e18 && d <= 9.2e18)) {
            resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting expression to data type int."));
            return false;
        }
        *result = qint64(d);
        return true;
    }
    default: {
        // " 42 " gives 42, while "4.5" is refused. NULL also lands here and fails as empty text,
        // so callers test isNull first.
        const QString t = text(v);
        bool ok = false;
        const qint64 n = t.trimmed().toLongLong(&ok);
        if (ok) {
            *result = n;
            return true;
        }
        resultError(ctx, errors::conversionFailed(QStringLiteral("varchar"), t, QStringLiteral("int")));
        return false;
    }
    }
}

bool number(sqlite3_context *ctx, sqlite3_value *v, double *result)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        *result = sqlite3_value_double(v);
        return true;
    default:
        if (numbers::parseFloat(text(v), result))
            return true;
        resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to float."));
        return false;
    }
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    // These bytes die with the function, so SQLITE_TRANSIENT has SQLite copy them. A null QString
    // yields empty text, not SQL NULL.
    const QByteArray bytes = text.toUtf8();
    sqlite3_result_text(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const ServerError &error)
{
    resultError(ctx, error.number(), error.message());
}

void resultError(sqlite3_context *ctx, int number, const QString &message)
{
    const QByteArray text = builtinErrorText(number, message);
    sqlite3_result_error(ctx, text.constData(), int(text.size()));
}

} // namespace builtin
} // namespace server
