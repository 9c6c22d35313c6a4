#pragma once
// The table-valued functions of the server-object registry as SQLite table-valued functions:
// an eponymous virtual table per function, named like the object in lower case
// ("fnpralix_explosioncomponentes"), whose hidden columns take the arguments
// ("SELECT * FROM fnpralix_explosioncomponentes(?1, ?2)"). Its rows are the function's
// answer for those arguments; an error the function raises is the statement's error.

struct sqlite3;

namespace server::objects {

// Registers every table function of ServerObjects on `db`.
void installTableFunctions(sqlite3 *db);

} // namespace server::objects
