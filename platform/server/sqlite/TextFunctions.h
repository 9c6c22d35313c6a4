#pragma once
// The T-SQL string functions as SQLite functions t_len, t_left, t_right, t_substring,
// t_charindex, t_replace, t_ltrim, t_rtrim, t_upper, t_lower, t_char, t_ascii, t_nchar,
// t_unicode, t_replicate, t_space, t_concat, t_isnull, t_newid, t_stuff and t_datalength.
// CHARINDEX and REPLACE compare under the session's collation; t_charindex_in and
// t_replace_in take the collation an argument named as their first argument. t_padchar
// blank-pads a char(n) value to n.
//
// t_datalength(value, bytes) is DATALENGTH given what the translator knows of the value's
// type (Builtins.h: builtins::kCodePageText …); kStoredValue measures the value as SQLite
// holds it (binary data its bytes, an integer 4 or 8, a float 8, a text as kCodePageText).
#include "platform/server/Builtins.h"

#include <QString>

struct sqlite3;

namespace server {

struct BuiltinContext;

namespace text {

using builtins::kCodePageText;
using builtins::kStoredValue;
using builtins::kUnicodeText;

// The Windows-1252 character of code `code` (0–255); a null QChar outside that range.
QChar charOfWindows1252(int code);
// The Windows-1252 code of `c`; 63 ("?") when the code page has no such character.
int windows1252Code(QChar c);

void install(sqlite3 *db, const BuiltinContext *context);

} // namespace text
} // namespace server
