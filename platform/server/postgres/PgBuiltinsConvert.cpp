// CAST and CONVERT on PostgreSQL. krm.t_cast and krm.t_convert give the converted value as
// text in a form PostgreSQL reads back as the target type ("12.50", "2024-01-31 10:00:00.000",
// a number's shortest exact text), and PostgresDialect casts the call to the target's
// PostgreSQL type, which the translation names in the call; what SQL Server does on the
// way (rounding to the scale, 8115 beyond the precision, truncating a varchar(n), the text
// styles of dates and floats) happens in the functions.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

// Returns one constant script of CREATE OR REPLACE statements, which bootstrapScript joins to the
// other groups. bootstrapHash covers its text, so even an edited SQL comment gives a new hash.
// Some bodies name functions created further down (t_fit_integer uses t_integer_low), which works
// because bootstrapScript turns check_function_bodies off first. Replacing a function works only
// while its parameter names and return type stay: PostgreSQL refuses a change of either, and a
// changed list of parameter types adds an overload beside the old one, which can make calls that
// rely on the defaults ambiguous.
QString convertFunctions()
{
    // The raw string passes backslashes and quotes to PostgreSQL as they stand, so the patterns
    // need no C++ escaping, but no body may contain the closing delimiter of the literal or the
    // $f$ that quotes the bodies. The type helpers, t_fit_text, t_shift and t_float_text are
    // IMMUTABLE, as they work from their arguments; the functions that can reach t_raise or the
    // session's date order are STABLE. PostgreSQL may work out an IMMUTABLE call on constants
    // while planning, so a helper that came to read a setting would have to change its marking.
    return QStringLiteral(R"SQL(
-- The target's family and its (p, s) or length: 'decimal(12,2)' → ('decimal', 12, 2).
CREATE OR REPLACE FUNCTION krm.t_type_family(target text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE lower(btrim(split_part(target COLLATE "C", '(', 1)))
  WHEN 'decimal' THEN 'decimal' WHEN 'numeric' THEN 'decimal' WHEN 'dec' THEN 'decimal'
  WHEN 'money' THEN 'money' WHEN 'smallmoney' THEN 'money'
  WHEN 'int' THEN 'integer' WHEN 'integer' THEN 'integer' WHEN 'bigint' THEN 'integer'
  WHEN 'smallint' THEN 'integer' WHEN 'tinyint' THEN 'integer'
  WHEN 'bit' THEN 'bit' WHEN 'float' THEN 'float' WHEN 'real' THEN 'float'
  WHEN 'datetime' THEN 'datetime' WHEN 'smalldatetime' THEN 'datetime' WHEN 'date' THEN 'datetime'
  WHEN 'char' THEN 'char' WHEN 'nchar' THEN 'char'
  WHEN 'varchar' THEN 'text' WHEN 'nvarchar' THEN 'text' WHEN 'text' THEN 'text' WHEN 'ntext' THEN 'text'
  WHEN 'uniqueidentifier' THEN 'guid'
  ELSE 'other' END $f$;
CREATE OR REPLACE FUNCTION krm.t_type_size(target text, which int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT nullif(btrim(split_part(rtrim(split_part(target COLLATE "C", '(', 2), ')'), ',', which)), '')::int $f$;

-- The integer types' ranges: a value outside its target is 8115.
CREATE OR REPLACE FUNCTION krm.t_fit_integer(x numeric, target text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL THEN NULL
  WHEN trunc(x) NOT BETWEEN krm.t_integer_low(target) AND krm.t_integer_high(target)
    THEN krm.t_raise('[[8115]] Arithmetic overflow error converting expression to data type '
                     || lower(btrim(target COLLATE "C")) || '.', ''::text)
  ELSE trunc(x)::text END $f$;
CREATE OR REPLACE FUNCTION krm.t_integer_low(target text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE lower(btrim(target COLLATE "C")) WHEN 'tinyint' THEN 0 WHEN 'smallint' THEN -32768
  WHEN 'bigint' THEN -9223372036854775808 ELSE -2147483648 END::numeric $f$;
CREATE OR REPLACE FUNCTION krm.t_integer_high(target text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE lower(btrim(target COLLATE "C")) WHEN 'tinyint' THEN 255 WHEN 'smallint' THEN 32767
  WHEN 'bigint' THEN 9223372036854775807 ELSE 2147483647 END::numeric $f$;
-- A text read as an integer type: blanks around, a sign, digits; 245 otherwise, 248 (int) or
-- 244 (smallint, tinyint) beyond the type; a blank text is 0.
CREATE OR REPLACE FUNCTION krm.t_text_integer(x text, target text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL THEN NULL
  WHEN btrim(x COLLATE "C") = '' THEN '0'
  WHEN btrim(x COLLATE "C") !~ '^[+-]?[0-9]+$'
    THEN krm.t_raise('[[245]] Conversion failed when converting the varchar value ''' || x || ''' to data type '
                     || lower(btrim(target COLLATE "C")) || '.', ''::text)
  WHEN btrim(x)::numeric BETWEEN krm.t_integer_low(target) AND krm.t_integer_high(target) THEN (btrim(x)::numeric)::text
  WHEN lower(btrim(target COLLATE "C")) IN ('smallint', 'tinyint')
    THEN krm.t_raise('[[244]] The conversion of the varchar value ''' || x || ''' overflowed an '
                     || CASE WHEN lower(btrim(target COLLATE "C")) = 'tinyint' THEN 'INT1' ELSE 'INT2' END
                     || ' column. Use a larger integer column.', ''::text)
  WHEN lower(btrim(target COLLATE "C")) = 'bigint'
    THEN krm.t_raise('[[8114]] Error converting data type varchar to bigint.', ''::text)
  ELSE krm.t_raise('[[248]] The conversion of the varchar value ''' || x || ''' overflowed an int column.', ''::text) END $f$;

-- The text of a number where a character type of `target`'s length is wanted: an integer
-- that does not fit gives '*', a float 232, a decimal 8115.
CREATE OR REPLACE FUNCTION krm.t_fit_number_text(x text, target text, kind text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL OR lower(target COLLATE "C") ~ '\(max\)'
    OR char_length(x) <= coalesce(krm.t_type_size(target, 1), 30) THEN krm.t_fit_text(x, target)
  WHEN kind = 'integer' THEN '*'
  WHEN kind = 'float' THEN krm.t_raise('[[232]] Arithmetic overflow error for type varchar, value = '
                                       || to_char(x::double precision, 'FM999999999999999990.000000') || '.', ''::text)
  ELSE krm.t_raise('[[8115]] Arithmetic overflow error converting numeric to data type varchar.', ''::text) END $f$;

-- A DATETIME as a DATE (midnight) or a SMALLDATETIME (to the nearest minute, 29.998 s down).
CREATE OR REPLACE FUNCTION krm.t_datetime_as(x timestamp, target text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE lower(btrim(target COLLATE "C"))
  WHEN 'date' THEN date_trunc('day', x)
  WHEN 'smalldatetime' THEN date_trunc('minute', krm.t_datetime(x) + interval '30 seconds')
  ELSE krm.t_datetime_in_range(krm.t_datetime(x), 242) END $f$;

-- A text cut or padded to the target's length (a varchar(n) keeps n characters; without a
-- length CAST keeps 30).
CREATE OR REPLACE FUNCTION krm.t_fit_text(x text, target text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE
  WHEN lower(target COLLATE "C") ~ '\(max\)' THEN x
  WHEN krm.t_type_family(target) = 'char' THEN rpad(x, coalesce(krm.t_type_size(target, 1), 30))
  ELSE left(x, coalesce(krm.t_type_size(target, 1), 30)) END $f$;

-- x × 10^n for any n (a negative power of ten of numeric keeps too few digits to divide by).
CREATE OR REPLACE FUNCTION krm.t_shift(x numeric, n int) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN n >= 0 THEN x * 10::numeric ^ n ELSE x / 10::numeric ^ (-n) END $f$;

-- A float as SQL Server writes it: style 0 six significant digits, 1 eight, 2 sixteen (in
-- exponent form), 3 seventeen; exponents of three digits.
CREATE OR REPLACE FUNCTION krm.t_float_text(x double precision, style int DEFAULT 0) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
  digits int := CASE coalesce(style, 0) WHEN 1 THEN 8 WHEN 2 THEN 16 WHEN 3 THEN 17 ELSE 6 END;
  e int;
  m numeric;
  t text;
  exact numeric;
BEGIN
  IF x IS NULL THEN RETURN NULL; END IF;
  -- The double's value to 17 digits: its shortest text, or for style 3 C's own digits.
  IF style = 3 AND x <> 0 THEN
    t := btrim(to_char(x, '9.9999999999999999EEEE'));
    exact := krm.t_shift(split_part(t, 'e', 1)::numeric, split_part(t, 'e', 2)::int);
  ELSE
    exact := x::text::numeric;
  END IF;
  IF x = 0 THEN RETURN CASE WHEN style IN (1, 2) THEN '0.' || repeat('0', digits - 1) || 'e+000' ELSE '0' END; END IF;
  e := floor(log(abs(exact)));
  m := round(krm.t_shift(exact, -e), digits - 1);
  IF abs(m) >= 10 THEN
    e := e + 1;
    m := round(krm.t_shift(exact, -e), digits - 1);
  END IF;
  IF style IN (1, 2) OR e < -4 OR e >= digits THEN
    t := m::text;
    IF style NOT IN (1, 2) AND strpos(t, '.') > 0 THEN t := rtrim(rtrim(t, '0'), '.'); END IF;
    RETURN t || 'e' || CASE WHEN e < 0 THEN '-' ELSE '+' END || lpad(abs(e)::text, 3, '0');
  END IF;
  t := round(exact, digits - 1 - e)::text;
  IF strpos(t, '.') > 0 THEN t := rtrim(rtrim(t, '0'), '.'); END IF;
  RETURN t;
END $f$;

-- A DATETIME as text in one of SQL Server's styles (0 when none; 281 for an unknown one).
CREATE OR REPLACE FUNCTION krm.t_datetime_text(x timestamp, style int DEFAULT 0) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE coalesce(style, 0)
  WHEN 0 THEN to_char(x, 'Mon ') || lpad(extract(day FROM x)::text, 2) || to_char(x, ' YYYY ') || lpad(to_char(x, 'FMHH12'), 2) || to_char(x, ':MIAM')
  WHEN 100 THEN to_char(x, 'Mon ') || lpad(extract(day FROM x)::text, 2) || to_char(x, ' YYYY ') || lpad(to_char(x, 'FMHH12'), 2) || to_char(x, ':MIAM')
  WHEN 9 THEN to_char(x, 'Mon ') || lpad(extract(day FROM x)::text, 2) || to_char(x, ' YYYY ') || lpad(to_char(x, 'FMHH12'), 2) || to_char(x, ':MI:SS:MSAM')
  WHEN 109 THEN to_char(x, 'Mon ') || lpad(extract(day FROM x)::text, 2) || to_char(x, ' YYYY ') || lpad(to_char(x, 'FMHH12'), 2) || to_char(x, ':MI:SS:MSAM')
  WHEN 1 THEN to_char(x, 'MM/DD/YY') WHEN 101 THEN to_char(x, 'MM/DD/YYYY')
  WHEN 2 THEN to_char(x, 'YY.MM.DD') WHEN 102 THEN to_char(x, 'YYYY.MM.DD')
  WHEN 3 THEN to_char(x, 'DD/MM/YY') WHEN 103 THEN to_char(x, 'DD/MM/YYYY')
  WHEN 4 THEN to_char(x, 'DD.MM.YY') WHEN 104 THEN to_char(x, 'DD.MM.YYYY')
  WHEN 5 THEN to_char(x, 'DD-MM-YY') WHEN 105 THEN to_char(x, 'DD-MM-YYYY')
  WHEN 6 THEN to_char(x, 'DD Mon YY') WHEN 106 THEN to_char(x, 'DD Mon YYYY')
  WHEN 7 THEN to_char(x, 'Mon DD, YY') WHEN 107 THEN to_char(x, 'Mon DD, YYYY')
  WHEN 8 THEN to_char(x, 'HH24:MI:SS') WHEN 108 THEN to_char(x, 'HH24:MI:SS') WHEN 24 THEN to_char(x, 'HH24:MI:SS')
  WHEN 10 THEN to_char(x, 'MM-DD-YY') WHEN 110 THEN to_char(x, 'MM-DD-YYYY')
  WHEN 11 THEN to_char(x, 'YY/MM/DD') WHEN 111 THEN to_char(x, 'YYYY/MM/DD')
  WHEN 12 THEN to_char(x, 'YYMMDD') WHEN 112 THEN to_char(x, 'YYYYMMDD')
  WHEN 13 THEN to_char(x, 'DD Mon YYYY HH24:MI:SS:MS') WHEN 113 THEN to_char(x, 'DD Mon YYYY HH24:MI:SS:MS')
  WHEN 14 THEN to_char(x, 'HH24:MI:SS:MS') WHEN 114 THEN to_char(x, 'HH24:MI:SS:MS')
  WHEN 20 THEN to_char(x, 'YYYY-MM-DD HH24:MI:SS') WHEN 120 THEN to_char(x, 'YYYY-MM-DD HH24:MI:SS')
  WHEN 21 THEN to_char(x, 'YYYY-MM-DD HH24:MI:SS.MS') WHEN 121 THEN to_char(x, 'YYYY-MM-DD HH24:MI:SS.MS')
  WHEN 25 THEN to_char(x, 'YYYY-MM-DD HH24:MI:SS.MS')
  WHEN 23 THEN to_char(x, 'YYYY-MM-DD')
  WHEN 126 THEN to_char(x, 'YYYY-MM-DD"T"HH24:MI:SS') || CASE WHEN extract(milliseconds FROM x)::numeric % 1000 <> 0 THEN to_char(x, '.MS') ELSE '' END
  ELSE krm.t_raise('[[281]] ' || style || ' is not a valid style number when converting from datetime to a character string.', ''::text) END $f$;

-- The value kept as the target: numbers.
CREATE OR REPLACE FUNCTION krm.t_cast(x numeric, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE krm.t_type_family(target)
  WHEN 'decimal' THEN krm.t_dfit_from(x, coalesce(krm.t_type_size(target, 1), 18), coalesce(krm.t_type_size(target, 2), 0), 0, 'numeric')::text
  WHEN 'money' THEN krm.t_dfit_from(x, 19, 4, 1, 'numeric')::text
  -- Money rounds to an integer, a decimal is truncated.
  WHEN 'integer' THEN krm.t_fit_integer(CASE WHEN lower(coalesce(source, '') COLLATE "C") ~ 'money' THEN round(x) ELSE x END, target)
  WHEN 'bit' THEN CASE WHEN x IS NULL THEN NULL WHEN x <> 0 THEN '1' ELSE '0' END
  WHEN 'float' THEN x::double precision::text
  WHEN 'datetime' THEN krm.t_datetime_as(krm.t_todate(x::double precision), target)::text
  WHEN 'other' THEN x::text
  ELSE krm.t_fit_number_text(CASE WHEN lower(coalesce(source, '') COLLATE "C") ~ 'money' THEN round(x, 2)::text ELSE x::text END,
                             target, 'decimal') END $f$;
CREATE OR REPLACE FUNCTION krm.t_cast(x integer, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_cast(x::bigint, target, source) $f$;
CREATE OR REPLACE FUNCTION krm.t_cast(x bigint, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN krm.t_type_family(target) IN ('char', 'text') THEN krm.t_fit_number_text(x::text, target, 'integer')
  ELSE krm.t_cast(x::numeric, target, source) END $f$;
-- A uniqueidentifier as text takes 36 characters: a shorter character type is 8170.
CREATE OR REPLACE FUNCTION krm.t_cast(x uuid, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NOT NULL AND krm.t_type_family(target) IN ('char', 'text') AND lower(target COLLATE "C") !~ '\(max\)'
    AND coalesce(krm.t_type_size(target, 1), 30) < 36
  THEN krm.t_raise('[[8170]] Insufficient result space to convert uniqueidentifier value to char.', ''::text)
  ELSE krm.t_cast(upper(x::text), target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x uuid, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN style IS NULL THEN NULL ELSE krm.t_cast(x, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_cast(x double precision, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN krm.t_type_family(target) IN ('char', 'text') THEN krm.t_fit_number_text(krm.t_float_text(x), target, 'float')
  WHEN krm.t_type_family(target) = 'float' THEN x::text
  ELSE krm.t_cast(x::numeric, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_cast(x timestamp, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN krm.t_type_family(target) IN ('char', 'text') THEN krm.t_fit_text(krm.t_datetime_text(x, 0), target)
  WHEN krm.t_type_family(target) = 'datetime' THEN krm.t_datetime_as(x, target)::text
  -- A DATETIME as a number: its day number (the time a fraction), rounded to an integer.
  WHEN krm.t_type_family(target) IN ('decimal', 'money', 'bit')
    THEN krm.t_raise('[[529]] Explicit conversion from data type datetime to ' || CASE krm.t_type_family(target)
                     WHEN 'decimal' THEN 'numeric' ELSE krm.t_type_family(target) END || ' is not allowed.', ''::text)
  WHEN krm.t_type_family(target) = 'integer'
    THEN krm.t_fit_integer(round(extract(epoch FROM x - timestamp '1900-01-01')::numeric / 86400), target)
  ELSE krm.t_cast(extract(epoch FROM x - timestamp '1900-01-01')::numeric / 86400, target, source) END $f$;
-- A character string as a uniqueidentifier (SqlGuid.h): the braced form, or its first 36
-- characters, in upper case; 8169 when they are none.
CREATE OR REPLACE FUNCTION krm.t_guid(x text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL THEN NULL
  WHEN x COLLATE "C" ~ '^\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}'
    THEN upper(substr(x, 2, 36))
  WHEN left(x, 36) COLLATE "C" ~ '^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$'
    THEN upper(left(x, 36))
  ELSE krm.t_raise('[[8169]] Conversion failed when converting from a character string to uniqueidentifier.', ''::text) END $f$;

-- Texts: numbers in SQL Server's grammar (8114 / 245 otherwise), dates as PostgreSQL reads
-- them.
CREATE OR REPLACE FUNCTION krm.t_cast(x text, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE krm.t_type_family(target)
  WHEN 'decimal' THEN krm.t_dconv(x, -1, coalesce(krm.t_type_size(target, 1), 18), coalesce(krm.t_type_size(target, 2), 0))::text
  WHEN 'money' THEN krm.t_dconv(x, -2, 19, 4)::text
  WHEN 'integer' THEN krm.t_text_integer(x, target)
  WHEN 'bit' THEN CASE WHEN x IS NULL THEN NULL WHEN lower(btrim(x COLLATE "C")) = 'true' THEN '1' WHEN lower(btrim(x COLLATE "C")) = 'false' THEN '0'
    WHEN btrim(x COLLATE "C") ~ '^[+-]?[0-9]+$' THEN CASE WHEN btrim(x)::numeric <> 0 THEN '1' ELSE '0' END
    ELSE krm.t_raise('[[245]] Conversion failed when converting the varchar value ''' || x || ''' to data type bit.', ''::text) END
  WHEN 'float' THEN CASE WHEN x IS NULL THEN NULL WHEN btrim(x COLLATE "C") = '' THEN '0'
    WHEN btrim(x COLLATE "C") ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN btrim(x)
    ELSE krm.t_raise('[[8114]] Error converting data type varchar to float.', ''::text) END
  WHEN 'datetime' THEN krm.t_datetime_as(krm.t_parse_datetime_exact(x, krm.t_date_order()), target)::text
  WHEN 'guid' THEN krm.t_guid(x)
  ELSE krm.t_fit_text(x, target) END $f$;
CREATE OR REPLACE FUNCTION krm.t_cast(x bpchar, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_cast(textin(bpcharout(x)), target, source) $f$;

-- CONVERT: CAST with a style for dates and floats written as text; a NULL style gives NULL.
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x timestamp, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN style IS NULL THEN NULL
  WHEN krm.t_type_family(target) IN ('char', 'text') THEN krm.t_fit_text(krm.t_datetime_text(x, style), target)
  ELSE krm.t_cast(x, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x double precision, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN style IS NULL THEN NULL
  WHEN krm.t_type_family(target) IN ('char', 'text') THEN krm.t_fit_text(krm.t_float_text(x, style), target)
  ELSE krm.t_cast(x, target, source) END $f$;
-- Money as text: style 1 with thousands separators, 2 with four decimals, others two.
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x numeric, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN style IS NULL THEN NULL
  WHEN krm.t_type_family(target) IN ('char', 'text') AND lower(coalesce(source, '') COLLATE "C") ~ 'money' AND style = 1
    THEN krm.t_fit_number_text(to_char(round(x, 2), 'FM9,999,999,999,999,990.00'), target, 'decimal')
  WHEN krm.t_type_family(target) IN ('char', 'text') AND lower(coalesce(source, '') COLLATE "C") ~ 'money' AND style = 2
    THEN krm.t_fit_number_text(round(x, 4)::text, target, 'decimal')
  ELSE krm.t_cast(x, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x integer, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN style IS NULL THEN NULL ELSE krm.t_cast(x, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x bigint, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN style IS NULL THEN NULL ELSE krm.t_cast(x, target, source) END $f$;
-- A text read as a date follows the style's order of day and month (103: dd/mm/yyyy).
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x text, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN style IS NULL THEN NULL
  WHEN krm.t_type_family(target) = 'datetime' AND style IN (3, 103, 4, 104, 5, 105, 6, 106, 13, 113)
    THEN krm.t_datetime_as(krm.t_parse_datetime_exact(x, 'dmy'), target)::text
  WHEN krm.t_type_family(target) = 'datetime' AND style IN (1, 101, 10, 110, 7, 107)
    THEN krm.t_datetime_as(krm.t_parse_datetime_exact(x, 'mdy'), target)::text
  WHEN krm.t_type_family(target) = 'datetime' AND style IN (2, 102, 11, 111, 12, 112, 20, 120, 21, 121, 23, 126)
    THEN krm.t_datetime_as(krm.t_parse_datetime_exact(x, 'ymd'), target)::text
  ELSE krm.t_cast(x, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x bpchar, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_convert(target, textin(bpcharout(x)), style, source) $f$;
)SQL");
}

} // namespace server::postgres::builtins
