#pragma once
// The T-SQL numeric functions as SQLite functions t_isnumeric, t_round, t_floor, t_ceiling,
// t_abs, t_sign, t_power, t_sqrt and t_str. Integers stay integers where SQL Server keeps
// the integer type; decimals keep their scale.
struct sqlite3;

namespace server::math {

void install(sqlite3 *db);

} // namespace server::math
