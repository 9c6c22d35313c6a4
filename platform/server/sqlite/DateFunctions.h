#pragma once
// The T-SQL date functions as SQLite functions t_getdate, t_dateadd, t_datediff,
// t_datepart, t_datename, t_day, t_month, t_year and t_todate (anything to a stored
// date-time).
#include "platform/server/SqlDateTime.h"

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace server {

struct BuiltinContext;

namespace datefn {

// Order of numeric date texts of the session ("dd/mm/yyyy" → DMY, otherwise MDY).
dates::Order sessionOrder(const BuiltinContext *context);
// A value as DATETIME: stored text, any text SQL Server converts (numeric dates in
// `order`), or a day number. Raises 241 / 242 into `ctx` and returns false otherwise.
bool toDateTime(sqlite3_context *ctx, sqlite3_value *v, dates::Order order, dates::DateTime *dt);
// Answers a DATETIME result (stored text, marked as a date-time), rounded to SQL Server's
// 1/300 s; raises 242 when the rounding leaves DATETIME's range.
void resultDateTime(sqlite3_context *ctx, const dates::DateTime &dt);

void install(sqlite3 *db, const BuiltinContext *context);

} // namespace datefn
} // namespace server
