#pragma once
// The scalar functions of the server-object registry (fnPralix_*) as SQLite functions named
// like the object in lower case ("fnpralix_gettoken"), with arguments and results passed
// as Variant.
#include "platform/rtl/Variant.h"

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace server::objects {

// A SQLite value as a Variant: NULL → Null, integers → Int64, floats → Double, texts →
// String (Date when marked as a date-time), blobs → Bytes.
Variant fromSqlite(sqlite3_value *v);
// Answers a Variant as a SQLite result (dates as stored date-time texts).
void resultVariant(sqlite3_context *ctx, const Variant &v);

// Registers every function of ServerObjects on `db`.
void install(sqlite3 *db);

} // namespace server::objects
