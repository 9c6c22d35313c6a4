// Exact decimals on PostgreSQL: numeric values, rounded half away from zero (numeric's own
// round) to the scale of the result type the translation computed, and checked against its
// precision (8115), as the embedded engine's t_d* functions do on scaled integers.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

QString errorFunctions()
{
    // STABLE, not IMMUTABLE: the planner must never call it ahead of time on constant
    // arguments of a branch that is not taken. A stable call is still evaluated ahead of time
    // when the planner estimates a condition of a generic plan (a prepared statement run
    // several times), so the inlined functions below give it an argument that depends on
    // their input, never constants alone.
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.t_raise(message text, result anyelement) RETURNS anyelement
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$BEGIN RAISE EXCEPTION USING MESSAGE = message, ERRCODE = '22000'; END$f$;
)SQL");
}

QString decimalFunctions()
{
    return QStringLiteral(R"SQL(
-- A value rounded to decimal(p, s) (money when money <> 0); 8115 naming what was converted
-- (src: 'expression', 'numeric', 'float', 'varchar') when it does not fit, nor when it does
-- not fit the 64-bit integer at the scale that the layer keeps decimals as on every engine.
CREATE OR REPLACE FUNCTION krm.t_dfit_from(x numeric, p int, s int, money int, src text) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN abs(round(x, s)) >= 10::numeric ^ (p - s)
    OR abs(round(x, s)) * 10::numeric ^ least(s, 18) > 9223372036854775807
  THEN krm.t_raise('[[8115]] Arithmetic overflow error converting ' || src || ' to data type '
                   || CASE WHEN money <> 0 THEN 'money' ELSE 'numeric' END || '.', x)
  ELSE round(x, s) END $f$;
CREATE OR REPLACE FUNCTION krm.t_dfit(x numeric, p int, s int, money int DEFAULT 0) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_dfit_from(x, p, s, money, 'expression') $f$;

-- CAST / assignment to decimal(p, s) of a value kept at `scale` (a decimal or an integer, >= 0),
-- of a float, or of a text (-1; -2 read as money).
CREATE OR REPLACE FUNCTION krm.t_dconv(x numeric, scale int, p int, s int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_dfit_from(x, p, s, CASE WHEN p = 19 AND s = 4 THEN 1 ELSE 0 END,
                       CASE WHEN scale >= 0 THEN 'numeric' ELSE 'expression' END) $f$;
CREATE OR REPLACE FUNCTION krm.t_dconv(x double precision, scale int, p int, s int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_dfit_from(x::numeric, p, s, CASE WHEN p = 19 AND s = 4 THEN 1 ELSE 0 END, 'float') $f$;
CREATE OR REPLACE FUNCTION krm.t_dconv(x text, scale int, p int, s int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE
  WHEN x IS NULL THEN NULL
  WHEN scale = -2 AND btrim(x COLLATE "C") = '' THEN 0::numeric
  WHEN scale = -2 AND translate(btrim(x COLLATE "C"), ',$€£¥', '') ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$'
    THEN krm.t_dfit_from(translate(btrim(x COLLATE "C"), ',$€£¥', '')::numeric, p, s, 1, 'varchar')
  WHEN scale = -2 THEN krm.t_raise('[[235]] Cannot convert a char value to money. The char value has incorrect syntax.', length(x)::numeric)
  WHEN btrim(x COLLATE "C") ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$'
    THEN krm.t_dfit_from(btrim(x COLLATE "C")::numeric, p, s, CASE WHEN p = 19 AND s = 4 THEN 1 ELSE 0 END, 'varchar')
  ELSE krm.t_raise('[[8114]] Error converting data type varchar to numeric.', length(x)::numeric) END $f$;

CREATE OR REPLACE FUNCTION krm.t_dadd(a numeric, sa int, b numeric, sb int, s int, p int, money int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_dfit(a + b, p, s, money) $f$;
CREATE OR REPLACE FUNCTION krm.t_dsub(a numeric, sa int, b numeric, sb int, s int, p int, money int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_dfit(a - b, p, s, money) $f$;
CREATE OR REPLACE FUNCTION krm.t_dmul(a numeric, sa int, b numeric, sb int, s int, p int, money int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_dfit(a * b, p, s, money) $f$;
-- SQL Server's quotient is truncated at the result's scale, not rounded.
CREATE OR REPLACE FUNCTION krm.t_ddiv(a numeric, sa int, b numeric, sb int, s int, p int, money int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', a * b)
  ELSE krm.t_dfit(div(a * 10::numeric ^ s, b) / 10::numeric ^ s, p, s, money) END $f$;
CREATE OR REPLACE FUNCTION krm.t_dmod(a numeric, sa int, b numeric, sb int, s int, p int, money int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', a * b)
  ELSE krm.t_dfit(mod(a, b), p, s, money) END $f$;

CREATE OR REPLACE FUNCTION krm.t_dreal(x numeric, s int) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT x::double precision $f$;
CREATE OR REPLACE FUNCTION krm.t_dtext(x numeric, s int) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT round(x, s)::text $f$;
CREATE OR REPLACE FUNCTION krm.t_dround(x numeric, s int, n int, truncate int, p int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN n IS NULL THEN NULL WHEN n >= s THEN x
  ELSE krm.t_dfit(CASE WHEN coalesce(truncate, 0) <> 0 THEN trunc(x, n) ELSE round(x, n) END, p, s) END $f$;
CREATE OR REPLACE FUNCTION krm.t_dfloor(x numeric, s int) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT floor(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_dceiling(x numeric, s int) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT ceiling(x) $f$;
)SQL");
}

} // namespace server::postgres::builtins
