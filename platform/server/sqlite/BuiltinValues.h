#pragma once
// Reading arguments of SQLite functions and answering their results the way the T-SQL
// built-ins need: implicit conversions as SQL Server makes them, SQL Server errors.
#include <QString>
#include <QtGlobal>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace server {

class ServerError;

namespace builtin {

using Function = void (*)(sqlite3_context *, int, sqlite3_value **);

// Registers `name` (UTF-8) for `argc` arguments (-1 any) with `userData` as the function's
// user data; deterministic functions may be used in indexes and are evaluated once per
// constant argument list.
void define(sqlite3 *db, const char *name, int argc, bool deterministic, Function f,
            const void *userData = nullptr);

// Subtypes that t_cast, t_convert and the date functions put on their results, so that an
// enclosing conversion knows the SQL Server type of a value SQLite keeps as REAL or TEXT.
// Only the low 8 bits survive in SQLite.
constexpr unsigned kDecimalSubtype = 1;   // + scale (0–38): DECIMAL / NUMERIC
constexpr unsigned kMoneySubtype = 64;
constexpr unsigned kDateTimeSubtype = 65; // text in the stored date-time form
unsigned subtype(sqlite3_value *v);
void setSubtype(sqlite3_context *ctx, unsigned subtype);

bool isNull(sqlite3_value *v);
// Any argument as text, as SQL Server converts it implicitly to varchar: integers as digits,
// floats in their shortest exact form, texts as they are. NULL gives the empty text.
QString text(sqlite3_value *v);
// The UTF-8 bytes of a text argument (no copy; valid until the value changes).
const char *utf8(sqlite3_value *v, int *length);

// Integer argument: integers as they are, floats truncated toward zero, texts holding an
// integer; anything else raises 245 into `ctx` and returns false.
bool integer(sqlite3_context *ctx, sqlite3_value *v, qint64 *result);
// Numeric argument: numbers as they are, numeric texts converted as SQL Server converts
// varchar to float (8114 otherwise).
bool number(sqlite3_context *ctx, sqlite3_value *v, double *result);

void resultText(sqlite3_context *ctx, const QString &text);
void resultError(sqlite3_context *ctx, const ServerError &error);
void resultError(sqlite3_context *ctx, int number, const QString &message);

} // namespace builtin
} // namespace server
