#pragma once
// SQLite's failures as the SQL Server errors the callers of the server layer test for.
#include "platform/server/ServerTypes.h"
#include "platform/server/engine/EngineError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// SQL Server-style error for the SQLite error of `db` (used wherever SQLite fails):
// "no such table" 208, "no such column" 207, UNIQUE 2627 (primary key) / 2601, NOT NULL 515,
// busy or locked 1222, interrupted (past the command time-out) -2, syntax 102, built-ins' "[[n]] text" n, anything else 50000. With the
// failing statement, a NULL error says INSERT or UPDATE as SQL Server does.
ServerError errorFromSqlite(sqlite3 *db, int resultCode, sqlite3_stmt *statement = nullptr);

// The same as an EngineError: its kind from SQLite's result code `resultCode` (SQLITE_ERROR
// alone: the statement is wrong), the engine's code and message beside it.
EngineError engineErrorFromSqlite(sqlite3 *db, int resultCode, sqlite3_stmt *statement = nullptr);

} // namespace server
