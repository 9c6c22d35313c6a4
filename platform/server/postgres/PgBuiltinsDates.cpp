// Dates and numbers on PostgreSQL. A DATETIME is timestamp(3) holding what SQL Server holds:
// a time of day in 1/300 s, shown to the millisecond (.000, .003, .007); t_datetime rounds
// any timestamp so, and every function that makes a DATETIME goes through it. GETDATE is
// the time the statement started. Date parts are SQL Server's names and abbreviations; weeks
// start on Sunday (SET DATEFIRST 7).
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

// Returns one SQL script that creates the date functions in the krm schema. Text goes through
// t_parse_datetime_exact, which keeps the milliseconds, then t_datetime, which rounds, then
// t_datetime_in_range, which raises the error number its caller passes: 242 for text, 517 for
// DATEADD, 8115 for day numbers. t_datepart_name reduces abbreviations to one name for DATEADD,
// DATEDIFF, DATEPART and DATENAME, so a new abbreviation is added there alone. Keep each function
// below the ones it calls: PostgreSQL checks SQL bodies at creation unless check_function_bodies
// is off, and krm.t_raise must already exist.
QString dateFunctions()
{
    // The range check follows the rounding because rounding can move the day: .998 s × 300 = 299.4
    // gives 299/300, .997, but .999 gives 299.7, hence 300 and the next second, so 9999-12-31
    // 23:59:59.999 ends in 242. In t_dateadd, greatest and least skip NULL, so a NULL count would
    // turn into the bound without the CASE factor that makes the product NULL. DATEDIFF counts
    // boundaries, not elapsed time: Saturday 2024-01-06 to Sunday 2024-01-07 is one week. Month
    // names need three letters since 'ma' fits both march and may.
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.t_datetime(x timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT (date_trunc('day', x)
        + round(extract(epoch FROM x - date_trunc('day', x)) * 300) / 300 * interval '1 second')::timestamp(3) $f$;

CREATE OR REPLACE FUNCTION krm.t_getdate() RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_datetime(statement_timestamp()::timestamp) $f$;

-- The last instant a DATETIME holds and the range check of every function that makes one.
CREATE OR REPLACE FUNCTION krm.t_datetime_in_range(x timestamp, number int) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL OR x BETWEEN timestamp '1753-01-01' AND timestamp '9999-12-31 23:59:59.997' THEN x
  WHEN number = 517 THEN krm.t_raise('[[517]] Adding a value to a ''datetime'' column caused an overflow.', x)
  WHEN number = 8115 THEN krm.t_raise('[[8115]] Arithmetic overflow error converting expression to data type datetime.', x)
  ELSE krm.t_raise('[[242]] The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.', x) END $f$;

-- The session's order of day, month and year (SET DATEFORMAT): 'mdy', 'dmy' or 'ymd'.
CREATE OR REPLACE FUNCTION krm.t_date_order() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE lower(left(coalesce(current_setting('krm.dateformat', true), ''), 2))
  WHEN 'dd' THEN 'dmy' WHEN 'yy' THEN 'ymd' ELSE 'mdy' END $f$;

-- A text read as SQL Server reads a DATETIME: numeric dates in the order given ('mdy',
-- 'dmy', 'ymd'; a four-digit year first is always year, month, day), unseparated
-- yyyymmdd / yymmdd / yyyy, month names, ISO 8601 with T, a time hh:mi[:ss[.fff|:mmm]]
-- [AM|PM] or hh AM|PM, two-digit years up to 49 in 20xx. 241 when the text is no date, 242
-- when it names none or one outside 1753 … 9999.
CREATE OR REPLACE FUNCTION krm.t_parse_datetime_exact(x text, date_order text) RETURNS timestamp
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  t text COLLATE "C" := btrim(x COLLATE "C");
  malformed constant text := '[[241]] Conversion failed when converting date and/or time from character string.';
  outside constant text := '[[242]] The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.';
  months constant text[] := array['january','february','march','april','may','june','july','august',
                                  'september','october','november','december'];
  at int;
  dpart text COLLATE "C";
  tpart text COLLATE "C";
  f text[] COLLATE "C";
  tokens text[] COLLATE "C";
  nums text[] COLLATE "C" := '{}';
  tok text COLLATE "C";
  sep text COLLATE "C";
  y int := 1900;
  mo int := 1;
  d int := 1;
  h int := 0;
  mi int := 0;
  sec int := 0;
  ms int := 0;
  dt date;
  r timestamp;
BEGIN
  IF x IS NULL THEN RETURN NULL; END IF;
  IF t = '' THEN RETURN timestamp '1900-01-01'; END IF;
  -- The time starts at a number, first or after a blank or a T, followed by ':' or AM/PM.
  at := regexp_instr(t, '(^|[ Tt])[0-9]+(:| *[AaPp][Mm])');
  IF at > 0 THEN
    IF substr(t, at, 1) !~ '[0-9]' THEN at := at + 1; END IF;
    dpart := left(t, at - 1);
    tpart := substr(t, at);
    IF dpart ~ '[Tt]$' THEN
      dpart := left(dpart, -1);
      IF dpart !~ '[0-9]$' THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
    END IF;
    f := regexp_match(tpart, '^([0-9]{1,2})(:([0-9]{1,2})(:([0-9]{1,2})(([.:])([0-9]{1,3}))?)?)? *([AaPp][Mm])? *$');
    IF f IS NULL OR (f[2] IS NULL AND f[9] IS NULL) THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
    h := f[1]::int;
    mi := coalesce(f[3]::int, 0);
    sec := coalesce(f[5]::int, 0);
    IF f[8] IS NOT NULL THEN
      ms := CASE WHEN f[7] = '.' THEN rpad(f[8], 3, '0')::int ELSE f[8]::int END;
    END IF;
    IF f[9] IS NOT NULL THEN
      IF h > 12 OR (h = 0 AND upper(f[9]) = 'PM') THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
      IF upper(f[9]) = 'AM' AND h = 12 THEN h := 0; ELSIF upper(f[9]) = 'PM' AND h < 12 THEN h := h + 12; END IF;
    END IF;
    IF h > 23 OR mi > 59 OR sec > 59 THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
  ELSE
    dpart := t;
  END IF;
  dpart := btrim(dpart);
  IF dpart = '' THEN
    NULL;
  ELSIF dpart ~ '[A-Za-z]' THEN
    -- A month by its name (three letters at least), the day and the year as numbers.
    mo := 0;
    tokens := regexp_split_to_array(dpart, '[\s,/.-]+');
    FOREACH tok IN ARRAY tokens LOOP
      CONTINUE WHEN tok = '';
      IF tok ~ '^[0-9]+$' THEN
        nums := nums || tok;
      ELSE
        IF mo <> 0 OR length(tok) < 3 THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
        SELECT i INTO mo FROM generate_subscripts(months, 1) i WHERE months[i] LIKE lower(tok) || '%' LIMIT 1;
        IF mo IS NULL THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
      END IF;
    END LOOP;
    IF mo = 0 THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
    IF cardinality(nums) = 1 AND length(nums[1]) = 4 THEN
      y := nums[1]::int;
      d := 1;
    ELSIF cardinality(nums) <> 2 THEN
      RETURN krm.t_raise(malformed, NULL::timestamp);
    ELSIF length(nums[1]) = 4 AND length(nums[2]) <= 2 THEN
      y := nums[1]::int;
      d := nums[2]::int;
    ELSIF length(nums[1]) <= 2 AND length(nums[2]) IN (2, 4) THEN
      d := nums[1]::int;
      y := nums[2]::int;
      IF length(nums[2]) = 2 THEN y := CASE WHEN y <= 49 THEN 2000 + y ELSE 1900 + y END; END IF;
    ELSE
      RETURN krm.t_raise(malformed, NULL::timestamp);
    END IF;
  ELSIF dpart ~ '^[0-9]+$' THEN
    -- Unseparated digits are always year, month, day.
    IF length(dpart) = 8 THEN
      y := left(dpart, 4)::int; mo := substr(dpart, 5, 2)::int; d := right(dpart, 2)::int;
    ELSIF length(dpart) = 6 THEN
      y := left(dpart, 2)::int; mo := substr(dpart, 3, 2)::int; d := right(dpart, 2)::int;
      y := CASE WHEN y <= 49 THEN 2000 + y ELSE 1900 + y END;
    ELSIF length(dpart) = 4 THEN
      y := dpart::int;
    ELSE
      RETURN krm.t_raise(malformed, NULL::timestamp);
    END IF;
  ELSE
    sep := substring(dpart FROM '^[0-9]+([/.-])');
    IF sep IS NULL THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
    f := string_to_array(dpart, sep);
    IF cardinality(f) <> 3 OR f[1] !~ '^[0-9]{1,4}$' OR f[2] !~ '^[0-9]{1,2}$' OR f[3] !~ '^[0-9]{1,4}$' THEN
      RETURN krm.t_raise(malformed, NULL::timestamp);
    END IF;
    IF length(f[1]) = 4 OR date_order = 'ymd' THEN
      IF (length(f[1]) <> 4 AND length(f[1]) > 2) OR length(f[3]) > 2 THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
      y := f[1]::int; mo := f[2]::int; d := f[3]::int;
      IF length(f[1]) <= 2 THEN y := CASE WHEN y <= 49 THEN 2000 + y ELSE 1900 + y END; END IF;
    ELSE
      IF length(f[1]) > 2 OR length(f[3]) = 3 THEN RETURN krm.t_raise(malformed, NULL::timestamp); END IF;
      y := f[3]::int;
      IF length(f[3]) <= 2 THEN y := CASE WHEN y <= 49 THEN 2000 + y ELSE 1900 + y END; END IF;
      IF date_order = 'dmy' THEN mo := f[2]::int; d := f[1]::int; ELSE mo := f[1]::int; d := f[2]::int; END IF;
    END IF;
  END IF;
  IF y < 1753 OR y > 9999 OR mo NOT BETWEEN 1 AND 12 OR d < 1 THEN
    RETURN krm.t_raise(outside, NULL::timestamp);
  END IF;
  IF d > extract(day FROM (make_date(y, mo, 1) + interval '1 month' - interval '1 day')) THEN
    RETURN krm.t_raise(outside, NULL::timestamp);
  END IF;
  RETURN make_date(y, mo, d) + make_interval(hours => h, mins => mi) + ms * interval '1 millisecond' + sec * interval '1 second';
END $f$;
-- The text as a DATETIME: rounded to 1/300 s, 242 when that leaves the range. (A DATE takes the
-- day of the exact value: '… 23:59:59.999' stays on its day.)
CREATE OR REPLACE FUNCTION krm.t_parse_datetime(x text, date_order text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_datetime_in_range(krm.t_datetime(krm.t_parse_datetime_exact(x, date_order)), 242) $f$;
CREATE OR REPLACE FUNCTION krm.t_parse_datetime(x text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_parse_datetime(x, krm.t_date_order()) $f$;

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

-- A count beyond any DATETIME (ten thousand years of its unit) is cut to that before it is
-- added, so that the result leaves the range as SQL Server's does (517), not PostgreSQL's.
CREATE OR REPLACE FUNCTION krm.t_dateadd_bound(part text) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE krm.t_datepart_name(part) WHEN 'year' THEN 10000 WHEN 'quarter' THEN 40000 WHEN 'month' THEN 120000
  WHEN 'week' THEN 530000 WHEN 'iso_week' THEN 530000 WHEN 'hour' THEN 88000000 WHEN 'minute' THEN 5300000000
  WHEN 'second' THEN 320000000000 WHEN 'millisecond' THEN 320000000000000 ELSE 3700000 END::numeric $f$;
CREATE OR REPLACE FUNCTION krm.t_dateadd(part text, n numeric, d timestamp) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_datetime_in_range(krm.t_datetime(d + greatest(least(trunc(n), krm.t_dateadd_bound(part)), -krm.t_dateadd_bound(part))
  * CASE WHEN n IS NULL THEN NULL ELSE 1 END
  * CASE krm.t_datepart_name(part)
  WHEN 'year' THEN interval '1 year' WHEN 'quarter' THEN interval '3 months' WHEN 'month' THEN interval '1 month'
  WHEN 'week' THEN interval '7 days' WHEN 'iso_week' THEN interval '7 days'
  WHEN 'hour' THEN interval '1 hour' WHEN 'minute' THEN interval '1 minute' WHEN 'second' THEN interval '1 second'
  WHEN 'millisecond' THEN interval '1 millisecond'
  WHEN 'day' THEN interval '1 day' WHEN 'dayofyear' THEN interval '1 day' WHEN 'weekday' THEN interval '1 day'
  ELSE krm.t_raise('[[155]] ''' || part || ''' is not a recognized dateadd option.', interval '0') END), 517) $f$;

CREATE OR REPLACE FUNCTION krm.t_dateadd(part text, n double precision, d timestamp) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_dateadd(part, n::numeric, d) $f$;
CREATE OR REPLACE FUNCTION krm.t_dateadd(part text, n bigint, d timestamp) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_dateadd(part, n::numeric, d) $f$;
CREATE OR REPLACE FUNCTION krm.t_dateadd(part text, n integer, d timestamp) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_dateadd(part, n::numeric, d) $f$;

-- The boundaries of the part crossed going from a to b.
CREATE OR REPLACE FUNCTION krm.t_datediff_count(part text, a timestamp, b timestamp) RETURNS bigint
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
-- DATEDIFF gives an int: a count beyond it is 535.
CREATE OR REPLACE FUNCTION krm.t_datediff(part text, a timestamp, b timestamp) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN n NOT BETWEEN -2147483648 AND 2147483647
  THEN krm.t_raise('[[535]] The datediff function resulted in an overflow. The number of dateparts separating two '
                   'date/time instances is too large. Try to use datediff with a less precise datepart.', 0::bigint)
  ELSE n END FROM (SELECT krm.t_datediff_count(part, a, b) AS n) c $f$;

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
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL THEN NULL
  WHEN abs(x) < 4e6 THEN krm.t_datetime_in_range(krm.t_datetime(timestamp '1900-01-01' + x * interval '1 day'), 8115)
  ELSE krm.t_datetime_in_range(timestamp '0001-01-01', 8115) END $f$;
)SQL");
}

// Returns the SQL script for arithmetic, rounding and number-to-text functions, with one overload
// per argument type so that an integer stays an integer and a float a float. Division and modulo
// test a NULL dividend before the zero divisor, so NULL / 0 is NULL and 1 / 0 raises 8134; a NULL
// divisor falls through to the operator and gives NULL. Float modulo and rounding pass through
// numeric, because PostgreSQL has neither % nor a two-argument round for double precision.
// krm.t_raise and krm.t_int_arg must exist before the script runs.
QString mathFunctions()
{
    // t_str starts from the decimals that fit beside the integer part: 123.456 in 6 characters
    // with 2 decimals gives '123.46', in 5 '123.5', in 2 '**'. Its loop is needed for a sign the
    // integer part loses: -0.4 in 4 characters has whole '0', so two decimals are tried, '-0.40'
    // is too long and '-0.4' is returned. t_round takes a negative n: 150 with n = -2 gives 200,
    // or 100 when truncating. t_abs checks the lowest int and bigint first, as neither has a
    // positive counterpart. An integer 2 to the power -1 truncates to 0.
    return QStringLiteral(R"SQL(
-- tinyint is kept in smallint: its arithmetic stops at 0 and 255 as SQL Server's does.
CREATE OR REPLACE FUNCTION krm.t_tinyint(x integer) RETURNS smallint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x < 0 OR x > 255
  THEN krm.t_raise('[[8115]] Arithmetic overflow error converting expression to data type tinyint.', 0::smallint)
  ELSE x::smallint END $f$;
-- / and % of integers and floats: SQL Server raises 8134 for a zero divisor; integer
-- quotients and remainders are truncated toward zero, as PostgreSQL's.
CREATE OR REPLACE FUNCTION krm.t_divide(a integer, b integer) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', 0) ELSE a / b END $f$;
CREATE OR REPLACE FUNCTION krm.t_divide(a bigint, b bigint) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', 0::bigint) ELSE a / b END $f$;
CREATE OR REPLACE FUNCTION krm.t_divide(a double precision, b double precision) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', 0::double precision) ELSE a / b END $f$;
CREATE OR REPLACE FUNCTION krm.t_divide(a numeric, b numeric) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', 0::numeric) ELSE a / b END $f$;
CREATE OR REPLACE FUNCTION krm.t_modulo(a integer, b integer) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', 0) ELSE a % b END $f$;
CREATE OR REPLACE FUNCTION krm.t_modulo(a bigint, b bigint) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', 0::bigint) ELSE a % b END $f$;
CREATE OR REPLACE FUNCTION krm.t_modulo(a numeric, b numeric) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', 0::numeric) ELSE mod(a, b) END $f$;
CREATE OR REPLACE FUNCTION krm.t_modulo(a double precision, b double precision) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN a IS NULL THEN NULL WHEN b = 0 THEN krm.t_raise('[[8134]] Divide by zero error encountered.', 0::double precision)
  ELSE (mod(a::numeric, b::numeric))::double precision END $f$;

-- A text where a float is wanted: SQL Server's grammar of a float, 8114 otherwise.
CREATE OR REPLACE FUNCTION krm.t_float(x text) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL THEN NULL WHEN btrim(x COLLATE "C") = '' THEN 0::double precision
  WHEN btrim(x COLLATE "C") ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN btrim(x)::double precision
  ELSE krm.t_raise('[[8114]] Error converting data type varchar to float.', 0::double precision) END $f$;

CREATE OR REPLACE FUNCTION krm.t_round(x double precision, n int, truncate int DEFAULT 0) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN coalesce(truncate, 0) <> 0 THEN trunc(x::numeric, n) ELSE round(x::numeric, n) END::double precision $f$;
CREATE OR REPLACE FUNCTION krm.t_round(x bigint, n int, truncate int DEFAULT 0) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN coalesce(truncate, 0) <> 0 THEN trunc(x::numeric, n) ELSE round(x::numeric, n) END::bigint $f$;
CREATE OR REPLACE FUNCTION krm.t_round(x double precision, n double precision, truncate double precision DEFAULT 0) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_round(x, krm.t_int_arg(n)::int, krm.t_int_arg(truncate)::int) $f$;
CREATE OR REPLACE FUNCTION krm.t_round(x text, n int, truncate int DEFAULT 0) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_round(krm.t_float(x), n, truncate) $f$;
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
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x = -9223372036854775808 THEN krm.t_raise('[[8115]] Arithmetic overflow error converting expression to data type bigint.', x)
  ELSE abs(x) END $f$;
CREATE OR REPLACE FUNCTION krm.t_abs(x integer) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x = -2147483648 THEN krm.t_raise('[[8115]] Arithmetic overflow error converting expression to data type int.', x)
  ELSE abs(x) END $f$;
CREATE OR REPLACE FUNCTION krm.t_abs(x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT abs(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_sign(x double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT sign(x) $f$;
CREATE OR REPLACE FUNCTION krm.t_sign(x bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT sign(x)::bigint $f$;
CREATE OR REPLACE FUNCTION krm.t_sign(x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT sign(x) $f$;
-- POWER has the type of its base: an integer base gives the integer part of the power.
CREATE OR REPLACE FUNCTION krm.t_power(x double precision, y double precision) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
BEGIN
  RETURN power(x, y);
EXCEPTION WHEN numeric_value_out_of_range OR invalid_argument_for_power_function THEN
  RETURN krm.t_raise('[[3623]] An invalid floating point operation occurred.', x);
END $f$;
CREATE OR REPLACE FUNCTION krm.t_power(x bigint, y double precision) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT trunc(krm.t_power(x::double precision, y))::bigint $f$;
CREATE OR REPLACE FUNCTION krm.t_power(x integer, y double precision) RETURNS integer
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT trunc(krm.t_power(x::double precision, y))::integer $f$;
CREATE OR REPLACE FUNCTION krm.t_power(x numeric, y double precision) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_power(x::double precision, y)::numeric $f$;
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

CREATE OR REPLACE FUNCTION krm.t_str(x double precision, length double precision, decimals double precision DEFAULT 0) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_str(x, krm.t_int_arg(length), krm.t_int_arg(decimals)) $f$;

CREATE OR REPLACE FUNCTION krm.t_isnumeric(x text) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
-- A money text (a sign and a currency symbol in either order, commas among the digits before
-- the point) or a float text (an exponent after e or d).
SELECT CASE WHEN btrim(x COLLATE "C") = '' THEN 0
  WHEN btrim(x COLLATE "C") ~ '^([+-]?[$€£¥]?|[$€£¥][+-])[0-9,]*(\.[0-9]*)?$' THEN 1
  WHEN btrim(x COLLATE "C") ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eEdD][+-]?[0-9]+)?$' THEN 1 ELSE 0 END $f$;
CREATE OR REPLACE FUNCTION krm.t_isnumeric(x double precision) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN x IS NULL THEN 0 ELSE 1 END $f$;
)SQL");
}

} // namespace server::postgres::builtins
