#pragma once
// The T-SQL built-ins (see Builtins.h) registered on a SQLite connection.
struct sqlite3;

namespace server {

struct BuiltinContext;

// Registers the t_* functions, the SQL Server collations (created on demand by name through
// sqlite3_collation_needed: any "<name>_CI_AI", "_CI_AS", "_CS_AS", "_CS_AI", "_BIN", "_BIN2"),
// the collation-aware LIKE and every scalar function of ServerObjects (the foundation's
// fnPralix_* included) under its lower-case name. `context` must outlive the connection.
void registerBuiltins(sqlite3 *db, const BuiltinContext *context);

} // namespace server
