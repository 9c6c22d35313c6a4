#pragma once
// The T-SQL built-in functions, collations and LIKE as the translated SQL calls them (the
// embedded engine registers them on each connection: sqlite/SqliteBuiltins.h).
// The translator writes every T-SQL built-in F(...) as the SQLite function t_<f>(...)
// (lower case), date parts and type names as text literals:
//   text (TextFunctions.h): t_isnull t_len t_left t_right t_substring t_charindex t_replace
//     t_ltrim t_rtrim t_upper t_lower t_char t_ascii t_nchar t_unicode t_replicate t_space
//     t_concat(a, b …) (NULL when any is NULL) t_newid t_stuff t_datalength(value, bytes)
//   numbers (MathFunctions.h): t_isnumeric t_round t_floor t_ceiling t_abs t_sign t_power
//     t_sqrt t_str
//   dates (DateFunctions.h): t_getdate t_dateadd('part', n, d) t_datediff('part', a, b)
//     t_datepart('part', d) t_datename('part', d) t_day t_month t_year t_todate(x)
//   conversions (ConvertFunctions.h): t_cast(value, 'type') t_convert('type', value [, style])
//   LIKE (SqlLike.h): t_like(value, pattern [, collation]), t_like_escape(value, pattern,
//     escape [, collation]) and SQLite's like(),
//     t_patindex(pattern, value)
//   session: t_spid() t_identity() t_rowcount() t_version()
// NULL arguments give NULL as in SQL Server (ISNUMERIC(NULL) is 0). DATETIME values are
// texts "yyyy-mm-dd hh:nn:ss.zzz"; the functions accept also any text SQL Server converts
// to DATETIME (in the session's date format) and day numbers (0 = 1900-01-01).
#include <QByteArray>
#include <QString>
#include <functional>

namespace server {

namespace builtins {
// The second argument of t_datalength(value, bytes): > 0 is the size every value of a
// fixed-size type takes; kCodePageText counts one byte per character (varchar, char without a
// length, text), kUnicodeText two (nvarchar, ntext); kStoredValue measures the value as the
// engine holds it.
constexpr int kStoredValue = 0;
constexpr int kCodePageText = -1;
constexpr int kUnicodeText = -2;
} // namespace builtins

// What the built-ins need of their session.
struct BuiltinContext
{
    std::function<QString()> dateFormat;     // "mm/dd/yyyy" (default) or "dd/mm/yyyy"
    std::function<QString()> defaultCollation; // the current database's collation
    std::function<int()> spid;
    std::function<qint64()> identity;        // @@IDENTITY
    std::function<qint64()> rowCount;        // @@ROWCOUNT
};

// Text comparison under a SQL Server collation name, as the registered collations do it:
// trailing blanks ignored, case and accents folded as the name's flags say, Latin-1
// dictionary order. Used by anything in C++ that must agree with the server's ORDER BY.
int compareUnderCollation(const QString &collation, const QString &a, const QString &b);

// Date-time text as stored in the database ("yyyy-mm-dd hh:nn:ss.zzz") from a TDateTime
// value and back. fromStoredDateTime returns false on malformed text.
QString toStoredDateTime(double dateTime);
bool fromStoredDateTime(const QString &text, double *dateTime);
// The same from the stored text's bytes (UTF-8 or Latin-1: the stored form is ASCII).
bool fromStoredDateTime(const char *text, int length, double *dateTime);
// A TDateTime as SQL Server keeps a DATETIME: rounded to 1/300 of a second.
double toSqlDateTime(double dateTime);

// Errors of the built-ins. A function that fails with a SQL Server error (241 date
// conversion, 245 / 8114 conversion, 536 invalid length …) raises the SQLite error whose
// message is "[[<number>]] <SQL Server text>", e.g. "[[241]] Conversion failed when
// converting date and/or time from character string.". errorFromSqlite recognises that
// form with parseBuiltinError and reports ServerError(number, text).
QByteArray builtinErrorText(int number, const QString &message);
// True when `sqliteMessage` carries a built-in's error; fills the number and the text.
bool parseBuiltinError(const char *sqliteMessage, int *number, QString *message);

// Extra arguments the translator may add where it knows the SQL Server type of the value
// being converted (SQLite keeps decimals, money and dates without their declared type):
//   t_cast(value, 'varchar(20)', 'decimal(12,2)')      (also for CONVERT without a style)
//   t_convert('varchar(20)', value, style, 'datetime')  (a NULL style gives NULL)
// Without it, a REAL prints as a float does and a text in the stored date-time form
// ("yyyy-mm-dd hh:nn:ss.zzz") converts as a DATETIME. Values returned by t_cast / t_convert
// to DECIMAL, NUMERIC and MONEY carry their scale to an enclosing t_cast / t_convert / t_str
// by themselves.

} // namespace server
