#pragma once
// LIKE and PATINDEX registered on a SQLite connection.
struct sqlite3;

namespace server {

struct BuiltinContext;

namespace like {

// t_like(value, pattern [, collation]), t_like_escape(value, pattern, escape [, collation])
// (unknown for a NULL escape) and SQLite's own like(pattern, value [, escape]), all under the
// session's collation unless one is named (NULL: the session's); t_patindex(pattern,
// value) under the session's collation (1-based position, 0 when none, NULL on a NULL).
void install(sqlite3 *db, const BuiltinContext *context);

} // namespace like
} // namespace server
