#pragma once
// The SQL Server collations registered on a SQLite connection.
struct sqlite3;

namespace server::collation {

// Installs the hook that defines every SQL Server collation name on first use.
void install(sqlite3 *db);

} // namespace server::collation
