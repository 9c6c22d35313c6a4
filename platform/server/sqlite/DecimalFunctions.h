#pragma once
// The SQLite functions that compute on exact decimals (see SqlDecimal.h). The translator knows
// each expression's SQL Server type, so it writes a DECIMAL, NUMERIC or MONEY value as its
// scaled integer and tells these functions the scales:
//   t_dconv(x, from, p, s)        x at scale `from` as decimal(p, s), rounded; from -1: x is a
//                                 plain integer, float or text; from -2: a text in the money
//                                 grammar
//   t_dadd / t_dsub / t_dmul / t_ddiv / t_dmod(a, sa, b, sb, s, p, money)
//                                 the operation answered at scale s, checked against precision p
//   t_dreal(x, s)  the float value    t_dtext(x, s)  the exact text ("0.50")
//   t_dround(x, s, n, truncate, p)    ROUND to n decimals, kept at scale s
//   t_dfloor(x, s) / t_dceiling(x, s) the integer below / above, at scale 0
// Overflow is 8115 and a zero divisor 8134, with SQL Server's texts; NULL gives NULL.
struct sqlite3;

namespace server::decimalfn {

void install(sqlite3 *db);

} // namespace server::decimalfn
