// Dates and numbers on PostgreSQL. A DATETIME is timestamp(3) holding what SQL Server holds:
// a time of day in 1/300 s, shown to the millisecond (.000, .003, .007); t_datetime rounds
// any timestamp so, and every function that makes a DATETIME goes through it. GETDATE is
// the time the statement started. Date parts are SQL Server's names and abbreviations; weeks
// start on Sunday (SET DATEFIRST 7).
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

QString dateFunctions()
{
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.t_datetime(x timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT (date_trunc('day', x)
        + round(extract(epoch FROM x - date_trunc('day', x)) * 300) / 300 * interval '1 second')::timestamp(3) $f$;

CREATE OR REPLACE FUNCTION krm.t_getdate() RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_datetime(statement_timestamp()::timestamp) $f$;

-- The part's full name ('yy' → 'year'); NULL for none.
CREATE OR REPLACE FUNCTION krm.t_datepart_name(part text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE lower(btrim(part COLLATE "C"))
  WHEN 'year' THEN 'year' WHEN 'yy' THEN 'year' WHEN 'yyyy' THEN 'year'
  WHEN 'quarter' THEN 'quarter' WHEN 'qq' THEN 'quarter' WHEN 'q' THEN 'quarter'
  WHEN 'month' THEN 'month' WHEN 'mm' THEN 'month' WHEN 'm' THEN 'month'
  WHEN 'dayofyear' THEN 'dayofyear' WHEN 'dy' THEN 'dayofyear' WHEN 'y' THEN 'dayofyear'
  WHEN 'day' THEN 'day' WHEN 'dd' THEN 'day' WHEN 'd' THEN 'day'
  WHEN 'week' THEN 'week' WHEN 'wk' THEN 'week' WHEN 'ww' THEN 'week'
  WHEN 'weekday' THEN 'weekday' WHEN 'dw' THEN 'weekday' WHEN 'w' THEN 'weekday'
  WHEN 'hour' THEN 'hour' WHEN 'hh' THEN 'hour'
  WHEN 'minute' THEN 'minute' WHEN 'mi' THEN 'minute' WHEN 'n' THEN 'minute'
  WHEN 'second' THEN 'second' WHEN 'ss' THEN 'second' WHEN 's' THEN 'second'
  WHEN 'millisecond' THEN 'millisecond' WHEN 'ms' THEN 'millisecond'
  WHEN 'iso_week' THEN 'iso_week' WHEN 'isowk' THEN 'iso_week' WHEN 'isoww' THEN 'iso_week' END $f$;

CREATE OR REPLACE FUNCTION krm.t_dateadd(part text, n numeric, d timestamp) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_datetime(d + trunc(n) * CASE krm.t_datepart_name(part)
  WHEN 'year' THEN interval '1 year' WHEN 'quarter' THEN interval '3 months' WHEN 'month' THEN interval '1 month'
  WHEN 'week' THEN interval '7 days' WHEN 'iso_week' THEN interval '7 days'
  WHEN 'hour' THEN interval '1 hour' WHEN 'minute' THEN interval '1 minute' WHEN 'second' THEN interval '1 second'
  WHEN 'millisecond' THEN interval '1 millisecond'
  WHEN 'day' THEN interval '1 day' WHEN 'dayofyear' THEN interval '1 day' WHEN 'weekday' THEN interval '1 day'
  ELSE krm.t_raise('[[155]] ''' || part || ''' is not a recognized dateadd option.', interval '0') END) $f$;

-- The boundaries of the part crossed going from a to b.
CREATE OR REPLACE FUNCTION krm.t_datediff(part text, a timestamp, b timestamp) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE krm.t_datepart_name(part)
  WHEN 'year' THEN extract(year FROM b) - extract(year FROM a)
  WHEN 'quarter' THEN (extract(year FROM b) * 4 + extract(quarter FROM b)) - (extract(year FROM a) * 4 + extract(quarter FROM a))
  WHEN 'month' THEN (extract(year FROM b) * 12 + extract(month FROM b)) - (extract(year FROM a) * 12 + extract(month FROM a))
  WHEN 'day' THEN b::date - a::date WHEN 'dayofyear' THEN b::date - a::date WHEN 'weekday' THEN b::date - a::date
  WHEN 'week' THEN ((b::date - extract(dow FROM b)::int) - (a::date - extract(dow FROM a)::int)) / 7
  WHEN 'iso_week' THEN ((b::date - extract(dow FROM b)::int) - (a::date - extract(dow FROM a)::int)) / 7
  WHEN 'hour' THEN floor(extract(epoch FROM date_trunc('hour', b)) / 3600) - floor(extract(epoch FROM date_trunc('hour', a)) / 3600)
  WHEN 'minute' THEN floor(extract(epoch FROM date_trunc('minute', b)) / 60) - floor(extract(epoch FROM date_trunc('minute', a)) / 60)
  WHEN 'second' THEN floor(extract(epoch FROM date_trunc('second', b))) - floor(extract(epoch FROM date_trunc('second', a)))
  WHEN 'millisecond' THEN round(extract(epoch FROM b - a) * 1000)
  ELSE krm.t_raise('[[155]] ''' || part || ''' is not a recognized datediff option.', 0::numeric) END::bigint $f$;

CREATE OR REPLACE FUNCTION krm.t_datepart(part text, d timestamp) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE krm.t_datepart_name(part)
  WHEN 'year' THEN extract(year FROM d) WHEN 'quarter' THEN extract(quarter FROM d)
  WHEN 'month' THEN extract(month FROM d) WHEN 'dayofyear' THEN extract(doy FROM d)
  WHEN 'day' THEN extract(day FROM d)
  WHEN 'week' THEN floor((extract(doy FROM d) - 1 + extract(dow FROM date_trunc('year', d))) / 7) + 1
  WHEN 'weekday' THEN extract(dow FROM d) + 1
  WHEN 'hour' THEN extract(hour FROM d) WHEN 'minute' THEN extract(minute FROM d)
  WHEN 'second' THEN floor(extract(second FROM d))
  WHEN 'millisecond' THEN round(extract(milliseconds FROM d)) - floor(extract(second FROM d)) * 1000
  WHEN 'iso_week' THEN extract(week FROM d)
  ELSE krm.t_raise('[[155]] ''' || part || ''' is not a recognized datepart option.', 0::numeric) END::int $f$;

-- DATENAME: months and weekdays by their English names, other parts as their numbers.
CREATE OR REPLACE FUNCTION krm.t_datename(part text, d timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE krm.t_datepart_name(part)
  WHEN 'month' THEN to_char(d, 'FMMonth') WHEN 'weekday' THEN to_char(d, 'FMDay')
  ELSE krm.t_datepart(part, d)::text END $f$;

CREATE OR REPLACE FUNCTION krm.t_day(d timestamp) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT extract(day FROM d)::int $f$;
CREATE OR REPLACE FUNCTION krm.t_month(d timestamp) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT extract(month FROM d)::int $f$;
CREATE OR REPLACE FUNCTION krm.t_year(d timestamp) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT extract(year FROM d)::int $f$;

-- A value read as a DATETIME: day numbers count from 1900-01-01.
CREATE OR REPLACE FUNCTION krm.t_todate(x timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.t_datetime(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_todate(x double precision) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.t_datetime(timestamp '1900-01-01' + x * interval '1 day') $f$;
)SQL");
}

QString mathFunctions()
{
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.t_round(x double precision, n int, truncate int DEFAULT 0) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN coalesce(truncate, 0) <> 0 THEN trunc(x::numeric, n) ELSE round(x::numeric, n) END::double precision $f$;
CREATE OR REPLACE FUNCTION krm.t_round(x bigint, n int, truncate int DEFAULT 0) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN coalesce(truncate, 0) <> 0 THEN trunc(x::numeric, n) ELSE round(x::numeric, n) END::bigint $f$;
CREATE OR REPLACE FUNCTION krm.t_floor(x double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT floor(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_floor(x bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT x $f$;
CREATE OR REPLACE FUNCTION krm.t_ceiling(x double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT ceiling(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_ceiling(x bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT x $f$;
CREATE OR REPLACE FUNCTION krm.t_abs(x double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT abs(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_abs(x bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT abs(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_abs(x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT abs(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_sign(x double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT sign(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_sign(x bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT sign(x)::bigint $f$;
CREATE OR REPLACE FUNCTION krm.t_sign(x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT sign(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_power(x double precision, y double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT power(x, y) $f$;
CREATE OR REPLACE FUNCTION krm.t_sqrt(x double precision) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x < 0 THEN krm.t_raise('[[3623]] An invalid floating point operation occurred.', x) ELSE sqrt(x) END $f$;
-- STR: right-justified in `length` characters with as many of `decimals` (at most 16) as
-- fit; '*' × length when the integer part does not; NULL for a length outside 1 … 8000.
CREATE OR REPLACE FUNCTION krm.t_str(x double precision, length bigint DEFAULT 10, decimals bigint DEFAULT 0) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
  whole text;
  s text;
  d int;
BEGIN
  IF x IS NULL OR length IS NULL OR decimals IS NULL OR length <= 0 OR length > 8000 OR decimals < 0
     OR x = 'Infinity' OR x = '-Infinity' OR x = 'NaN' THEN
    RETURN NULL;
  END IF;
  whole := regexp_replace(round(x::numeric, 0)::text, '^-0$', '0');
  IF char_length(whole) > length THEN RETURN repeat('*', length::int); END IF;
  d := least(length - char_length(whole) - 1, least(decimals, 16))::int;
  WHILE d >= 1 LOOP
    s := regexp_replace(round(x::numeric, d)::text, '^-(0\.0*)$', '\1');
    IF char_length(s) <= length THEN RETURN lpad(s, length::int); END IF;
    d := d - 1;
  END LOOP;
  RETURN lpad(whole, length::int);
END $f$;

CREATE OR REPLACE FUNCTION krm.t_isnumeric(x text) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN btrim(x COLLATE "C") ~ '^[+-]?[$€£¥]?([0-9][0-9,]*\.?[0-9]*|\.[0-9]+)([eEdD][+-]?[0-9]+)?$' THEN 1 ELSE 0 END $f$;
CREATE OR REPLACE FUNCTION krm.t_isnumeric(x double precision) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN x IS NULL THEN 0 ELSE 1 END $f$;
)SQL");
}

} // namespace server::postgres::builtins
