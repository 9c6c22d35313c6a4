// CAST and CONVERT on PostgreSQL. krm.t_cast and krm.t_convert give the converted value as
// text in a form PostgreSQL reads back as the target type ("12.50", "2024-01-31 10:00:00.000",
// a number's shortest exact text), and PostgresDialect casts the call to the target's
// PostgreSQL type, which the translation names in the call; what SQL Server does on the
// way (rounding to the scale, 8115 beyond the precision, truncating a varchar(n), the text
// styles of dates and floats) happens in the functions.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

QString convertFunctions()
{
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
  ELSE 'other' END $f$;
CREATE OR REPLACE FUNCTION krm.t_type_size(target text, which int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT nullif(btrim(split_part(rtrim(split_part(target COLLATE "C", '(', 2), ')'), ',', which)), '')::int $f$;

-- A text cut or padded to the target's length (a varchar(n) keeps n characters; without a
-- length CAST keeps 30).
CREATE OR REPLACE FUNCTION krm.t_fit_text(x text, target text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE
  WHEN lower(target COLLATE "C") ~ '\(max\)' THEN x
  WHEN krm.t_type_family(target) = 'char' THEN rpad(x, coalesce(krm.t_type_size(target, 1), 30))
  ELSE left(x, coalesce(krm.t_type_size(target, 1), 30)) END $f$;

-- A float as SQL Server writes it: style 0 six significant digits, 1 eight, 2 sixteen (in
-- exponent form), 3 seventeen; exponents of three digits.
CREATE OR REPLACE FUNCTION krm.t_float_text(x double precision, style int DEFAULT 0) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
  digits int := CASE coalesce(style, 0) WHEN 1 THEN 8 WHEN 2 THEN 16 WHEN 3 THEN 17 ELSE 6 END;
  e int;
  m numeric;
  t text;
BEGIN
  IF x IS NULL THEN RETURN NULL; END IF;
  IF x = 0 THEN RETURN CASE WHEN style IN (1, 2) THEN '0.' || repeat('0', digits - 1) || 'e+000' ELSE '0' END; END IF;
  e := floor(log(abs(x::numeric)));
  m := round(x::numeric / 10::numeric ^ e, digits - 1);
  IF abs(m) >= 10 THEN
    e := e + 1;
    m := round(x::numeric / 10::numeric ^ e, digits - 1);
  END IF;
  IF style IN (1, 2) OR e < -4 OR e >= digits THEN
    t := m::text;
    IF style NOT IN (1, 2) AND strpos(t, '.') > 0 THEN t := rtrim(rtrim(t, '0'), '.'); END IF;
    RETURN t || 'e' || CASE WHEN e < 0 THEN '-' ELSE '+' END || lpad(abs(e)::text, 3, '0');
  END IF;
  t := round(x::numeric, digits - 1 - e)::text;
  IF strpos(t, '.') > 0 THEN t := rtrim(rtrim(t, '0'), '.'); END IF;
  RETURN t;
END $f$;

-- A DATETIME as text in one of SQL Server's styles (0 when none; 281 for an unknown one).
CREATE OR REPLACE FUNCTION krm.t_datetime_text(x timestamp, style int DEFAULT 0) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE coalesce(style, 0)
  WHEN 0 THEN to_char(x, 'Mon ') || lpad(extract(day FROM x)::text, 2) || to_char(x, ' YYYY ') || lpad(to_char(x, 'FMHH12'), 2) || to_char(x, ':MIAM')
  WHEN 100 THEN to_char(x, 'Mon ') || lpad(extract(day FROM x)::text, 2) || to_char(x, ' YYYY ') || lpad(to_char(x, 'FMHH12'), 2) || to_char(x, ':MIAM')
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
  WHEN 'decimal' THEN krm.t_dfit(x, coalesce(krm.t_type_size(target, 1), 18), coalesce(krm.t_type_size(target, 2), 0))::text
  WHEN 'money' THEN krm.t_dfit(x, 19, 4, 1)::text
  WHEN 'integer' THEN trunc(x)::text
  WHEN 'bit' THEN CASE WHEN x IS NULL THEN NULL WHEN x <> 0 THEN '1' ELSE '0' END
  WHEN 'float' THEN x::double precision::text
  WHEN 'datetime' THEN krm.t_datetime(timestamp '1900-01-01' + x::double precision * interval '1 day')::text
  WHEN 'other' THEN x::text
  ELSE krm.t_fit_text(CASE WHEN lower(coalesce(source, '') COLLATE "C") ~ 'money' THEN round(x, 2)::text ELSE x::text END, target) END $f$;
CREATE OR REPLACE FUNCTION krm.t_cast(x integer, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_cast(x::numeric, target, source) $f$;
CREATE OR REPLACE FUNCTION krm.t_cast(x bigint, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_cast(x::numeric, target, source) $f$;
CREATE OR REPLACE FUNCTION krm.t_cast(x double precision, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN krm.t_type_family(target) IN ('char', 'text') THEN krm.t_fit_text(krm.t_float_text(x), target)
  WHEN krm.t_type_family(target) = 'float' THEN x::text
  ELSE krm.t_cast(x::numeric, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_cast(x timestamp, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN krm.t_type_family(target) IN ('char', 'text') THEN krm.t_fit_text(krm.t_datetime_text(x, 0), target)
  WHEN krm.t_type_family(target) = 'datetime' THEN krm.t_datetime(x)::text
  ELSE krm.t_cast(extract(epoch FROM x - timestamp '1900-01-01')::numeric / 86400, target, source) END $f$;
-- Texts: numbers in SQL Server's grammar (8114 / 245 otherwise), dates as PostgreSQL reads
-- them.
CREATE OR REPLACE FUNCTION krm.t_cast(x text, target text, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE krm.t_type_family(target)
  WHEN 'decimal' THEN krm.t_dconv(x, -1, coalesce(krm.t_type_size(target, 1), 18), coalesce(krm.t_type_size(target, 2), 0))::text
  WHEN 'money' THEN krm.t_dconv(x, -2, 19, 4)::text
  WHEN 'integer' THEN CASE WHEN x IS NULL THEN NULL WHEN btrim(x COLLATE "C") ~ '^[+-]?[0-9]+$' THEN btrim(x)
    ELSE krm.t_raise('[[245]] Conversion failed when converting the varchar value ''' || x || ''' to data type int.', ''::text) END
  WHEN 'bit' THEN CASE WHEN x IS NULL THEN NULL WHEN lower(btrim(x COLLATE "C")) = 'true' THEN '1' WHEN lower(btrim(x COLLATE "C")) = 'false' THEN '0'
    WHEN btrim(x COLLATE "C") ~ '^[+-]?[0-9]+$' THEN CASE WHEN btrim(x)::numeric <> 0 THEN '1' ELSE '0' END
    ELSE krm.t_raise('[[245]] Conversion failed when converting the varchar value ''' || x || ''' to data type bit.', ''::text) END
  WHEN 'float' THEN CASE WHEN x IS NULL THEN NULL WHEN btrim(x COLLATE "C") ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN btrim(x)
    ELSE krm.t_raise('[[8114]] Error converting data type varchar to float.', ''::text) END
  WHEN 'datetime' THEN krm.t_datetime(x::timestamp)::text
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
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x numeric, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN style IS NULL THEN NULL ELSE krm.t_cast(x, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x integer, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN style IS NULL THEN NULL ELSE krm.t_cast(x, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x bigint, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN style IS NULL THEN NULL ELSE krm.t_cast(x, target, source) END $f$;
-- A text read as a date follows the style's order of day and month (103: dd/mm/yyyy).
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x text, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN style IS NULL THEN NULL
  WHEN krm.t_type_family(target) = 'datetime' AND style IN (3, 103, 4, 104, 5, 105)
    THEN krm.t_datetime(to_timestamp(x, CASE WHEN style > 100 THEN 'DD?MM?YYYY HH24:MI:SS' ELSE 'DD?MM?YY HH24:MI:SS' END)::timestamp)::text
  ELSE krm.t_cast(x, target, source) END $f$;
CREATE OR REPLACE FUNCTION krm.t_convert(target text, x bpchar, style int DEFAULT 0, source text DEFAULT NULL) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_convert(target, textin(bpcharout(x)), style, source) $f$;
)SQL");
}

} // namespace server::postgres::builtins
