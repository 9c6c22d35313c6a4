#pragma once
// The T-SQL string functions as SQLite functions t_len, t_left, t_right, t_substring,
// t_charindex, t_replace, t_ltrim, t_rtrim, t_upper, t_lower, t_char, t_ascii, t_nchar,
// t_unicode, t_replicate, t_space, t_concat, t_isnull, t_newid, t_stuff and t_datalength.
// CHARINDEX and REPLACE compare under the session's collation; t_charindex_in and
// t_replace_in take the collation an argument named as their first argument. t_padchar
// blank-pads a char(n) value to n.
//
// t_datalength(value, bytes) is DATALENGTH given what the translator knows of the value's
// type: `bytes` > 0 is the size every value of a fixed-size type takes; kCodePageText counts
// one byte per character (varchar, char without a length, text), kUnicodeText two (nvarchar,
// ntext); kStoredValue measures the value as SQLite holds it (binary data its bytes, an
// integer 4 or 8, a float 8, a text as kCodePageText).
#include <QString>

struct sqlite3;

namespace server {

struct BuiltinContext;

namespace text {

constexpr int kStoredValue = 0;
constexpr int kCodePageText = -1;
constexpr int kUnicodeText = -2;

// The Windows-1252 character of code `code` (0–255); a null QChar outside that range.
QChar charOfWindows1252(int code);
// The Windows-1252 code of `c`; 63 ("?") when the code page has no such character.
int windows1252Code(QChar c);

void install(sqlite3 *db, const BuiltinContext *context);

} // namespace text
} // namespace server
