// Text built-ins on PostgreSQL. A bpchar argument reaches the text forms with its trailing
// blanks dropped (the cast to text drops them): right for LEN and the comparisons, and the
// functions where SQL Server counts them take the bpchar as textin(bpcharout(x)).
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

// Returns the SQL script that defines the text functions in the krm schema, as overloads chosen by
// argument type. For functions such as t_left, t_right and t_substring the form taking text and
// bigint holds the rules, and the others only convert and forward: bpchar through
// textin(bpcharout(x)) to keep its blanks, float lengths through t_int_arg, numbers through the
// text they convert to. A rule changed in that central form therefore reaches its whole family.
// Arguments SQL Server rejects end in krm.t_raise with the error number in double brackets at the
// head of the message, whereas those it answers with NULL fall out of a CASE.
QString textFunctions()
{
    // t_int_arg cuts toward zero, so 2.9 gives 2 and -2.9 gives -2, and it tests the range on the
    // cut value, so 2147483647.5 still fits. NULL has its own branch first because BETWEEN on NULL
    // is not true and would fall through to the overflow error. t_left and t_right cap n with
    // least before the cast to int, since that cast fails on larger values: a length of 3000000000
    // simply returns the whole text.
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.t_text(x bpchar) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT textin(bpcharout(x)) $f$;
CREATE OR REPLACE FUNCTION krm.t_text(x text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT x $f$;

-- A float where an int argument is wanted converts as SQL Server converts it: truncated,
-- 8115 beyond int. The forms of the functions taking such floats call the int ones.
CREATE OR REPLACE FUNCTION krm.t_int_arg(x double precision) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL THEN NULL WHEN trunc(x) BETWEEN -2147483648 AND 2147483647 THEN trunc(x)::bigint
  ELSE krm.t_raise('[[8115]] Arithmetic overflow error converting expression to data type int.', 0::bigint) END $f$;

CREATE OR REPLACE FUNCTION krm.t_isnull(a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT coalesce(a, b) $f$;

CREATE OR REPLACE FUNCTION krm.t_len(x text) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT length(rtrim(x COLLATE "C", ' ')) $f$;
-- LEN of a number or a date counts the characters of its text as CAST writes it.
CREATE OR REPLACE FUNCTION krm.t_len(x bigint) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT length(x::text) $f$;
CREATE OR REPLACE FUNCTION krm.t_len(x numeric) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT length(x::text) $f$;
CREATE OR REPLACE FUNCTION krm.t_len(x double precision) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT length(krm.t_float_text(x)) $f$;
CREATE OR REPLACE FUNCTION krm.t_len(x timestamp) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT length(krm.t_datetime_text(x, 0)) $f$;

CREATE OR REPLACE FUNCTION krm.t_left(x text, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL OR n IS NULL THEN NULL WHEN n < 0 THEN krm.t_raise('[[536]] Invalid length parameter passed to the left function.', x)
  ELSE left(x, least(n, 2147483647)::int) END $f$;
CREATE OR REPLACE FUNCTION krm.t_left(x bpchar, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_left(textin(bpcharout(x)), n) $f$;
CREATE OR REPLACE FUNCTION krm.t_right(x text, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL OR n IS NULL THEN NULL WHEN n < 0 THEN krm.t_raise('[[536]] Invalid length parameter passed to the right function.', x)
  ELSE right(x, least(n, 2147483647)::int) END $f$;
CREATE OR REPLACE FUNCTION krm.t_right(x bpchar, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_right(textin(bpcharout(x)), n) $f$;

CREATE OR REPLACE FUNCTION krm.t_left(x text, n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_left(x, krm.t_int_arg(n)) $f$;
CREATE OR REPLACE FUNCTION krm.t_left(x bpchar, n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_left(textin(bpcharout(x)), krm.t_int_arg(n)) $f$;
-- A number cut as a text is cut in the text it converts to.
CREATE OR REPLACE FUNCTION krm.t_left(x bigint, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_left(x::text, n) $f$;
CREATE OR REPLACE FUNCTION krm.t_left(x numeric, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_left(x::text, n) $f$;
CREATE OR REPLACE FUNCTION krm.t_right(x bigint, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_right(x::text, n) $f$;
CREATE OR REPLACE FUNCTION krm.t_right(x numeric, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_right(x::text, n) $f$;
CREATE OR REPLACE FUNCTION krm.t_left(x double precision, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_left(krm.t_float_text(x), n) $f$;
CREATE OR REPLACE FUNCTION krm.t_right(x double precision, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_right(krm.t_float_text(x), n) $f$;
-- A text length reads as an int (245 when it is none).
CREATE OR REPLACE FUNCTION krm.t_left(x text, n text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_left(x, krm.t_text_integer(n, 'int')::bigint) $f$;
CREATE OR REPLACE FUNCTION krm.t_right(x text, n text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_right(x, krm.t_text_integer(n, 'int')::bigint) $f$;
CREATE OR REPLACE FUNCTION krm.t_right(x text, n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_right(x, krm.t_int_arg(n)) $f$;
CREATE OR REPLACE FUNCTION krm.t_right(x bpchar, n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_right(textin(bpcharout(x)), krm.t_int_arg(n)) $f$;

-- Characters start … start + length - 1, counted from 1, within the text.
CREATE OR REPLACE FUNCTION krm.t_substring(x text, start bigint, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL OR start IS NULL OR n IS NULL THEN NULL
  WHEN n < 0 THEN krm.t_raise('[[537]] Invalid length parameter passed to the substring function.', x)
  WHEN least(start + n - 1, length(x)) < greatest(start, 1) THEN ''
  ELSE substr(x, greatest(start, 1)::int, (least(start + n - 1, length(x)) - greatest(start, 1) + 1)::int) END $f$;
CREATE OR REPLACE FUNCTION krm.t_substring(x bpchar, start bigint, n bigint) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_substring(textin(bpcharout(x)), start, n) $f$;

CREATE OR REPLACE FUNCTION krm.t_substring(x text, start double precision, n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_substring(x, krm.t_int_arg(start), krm.t_int_arg(n)) $f$;
CREATE OR REPLACE FUNCTION krm.t_substring(x bpchar, start double precision, n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_substring(textin(bpcharout(x)), krm.t_int_arg(start), krm.t_int_arg(n)) $f$;

-- A start outside the text or a negative length gives NULL; a NULL replacement only deletes.
CREATE OR REPLACE FUNCTION krm.t_stuff(x text, start bigint, n bigint, replacement text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL OR start IS NULL OR n IS NULL OR start < 1 OR start > length(x) OR n < 0 THEN NULL
  ELSE overlay(x placing coalesce(replacement, '') from start::int for least(n, length(x) - start + 1)::int) END $f$;

CREATE OR REPLACE FUNCTION krm.t_stuff(x text, start double precision, n double precision, replacement text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_stuff(x, krm.t_int_arg(start), krm.t_int_arg(n), replacement) $f$;

-- bytes > 0: the size of a fixed-size type; -1 one byte a character; -2 two; 0 as kept.
CREATE OR REPLACE FUNCTION krm.t_datalength(x text, bytes int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN x IS NULL THEN NULL WHEN bytes > 0 THEN bytes WHEN bytes = -1 THEN length(x)
  WHEN bytes = -2 THEN 2 * length(x) ELSE octet_length(x) END $f$;
CREATE OR REPLACE FUNCTION krm.t_datalength(x bpchar, bytes int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.t_datalength(textin(bpcharout(x)), bytes) $f$;
CREATE OR REPLACE FUNCTION krm.t_datalength(x bytea, bytes int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN bytes > 0 AND x IS NOT NULL THEN bytes ELSE octet_length(x) END $f$;
CREATE OR REPLACE FUNCTION krm.t_datalength(x numeric, bytes int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN x IS NULL THEN NULL WHEN bytes > 0 THEN bytes ELSE octet_length(x::text) END $f$;
CREATE OR REPLACE FUNCTION krm.t_datalength(x double precision, bytes int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN x IS NULL THEN NULL WHEN bytes > 0 THEN bytes ELSE 8 END $f$;
CREATE OR REPLACE FUNCTION krm.t_datalength(x timestamp, bytes int) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN x IS NULL THEN NULL WHEN bytes > 0 THEN bytes ELSE 8 END $f$;

-- A char(n) value as SQL Server keeps it, blank-padded to n.
CREATE OR REPLACE FUNCTION krm.t_padchar(x text, n int) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT rpad(x, greatest(n, length(x))) $f$;
CREATE OR REPLACE FUNCTION krm.t_padchar(x bpchar, n int) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.t_padchar(textin(bpcharout(x)), n) $f$;

CREATE OR REPLACE FUNCTION krm.t_ltrim(x text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT ltrim(x COLLATE "C", ' ') $f$;
CREATE OR REPLACE FUNCTION krm.t_ltrim(x bpchar) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT ltrim(textin(bpcharout(x)) COLLATE "C", ' ') $f$;
CREATE OR REPLACE FUNCTION krm.t_rtrim(x text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT rtrim(x COLLATE "C", ' ') $f$;
-- SQL Server changes case one character at a time: ß stays ß (ICU would write SS).
CREATE OR REPLACE FUNCTION krm.t_upper(x text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT replace(upper(replace(x COLLATE "C", 'ß', chr(1)) COLLATE "und-x-icu") COLLATE "C", chr(1), 'ß') $f$;
CREATE OR REPLACE FUNCTION krm.t_upper(x bpchar) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.t_upper(textin(bpcharout(x))) $f$;
CREATE OR REPLACE FUNCTION krm.t_lower(x text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT lower(x COLLATE "und-x-icu") $f$;
CREATE OR REPLACE FUNCTION krm.t_lower(x bpchar) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT lower(textin(bpcharout(x)) COLLATE "und-x-icu") $f$;

-- CHAR and ASCII use code page 1252: Latin-1 but for 128 … 159 (€, ‚, ƒ …); the five codes
-- it leaves out stand for themselves.
CREATE OR REPLACE FUNCTION krm.t_char(n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN n BETWEEN 128 AND 159 AND n NOT IN (129, 141, 143, 144, 157)
    THEN convert_from(decode(to_hex(n), 'hex'), 'WIN1252')
  WHEN n BETWEEN 1 AND 255 THEN chr(n::int) END $f$;
CREATE OR REPLACE FUNCTION krm.t_char(n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_char(krm.t_int_arg(n)) $f$;
CREATE OR REPLACE FUNCTION krm.t_nchar(n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_nchar(krm.t_int_arg(n)) $f$;
CREATE OR REPLACE FUNCTION krm.t_nchar(n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN n BETWEEN 1 AND 65535 AND n NOT BETWEEN 55296 AND 57343 THEN chr(n::int) END $f$;
-- A character outside code page 1252 is '?' (63) there.
CREATE OR REPLACE FUNCTION krm.t_ascii(x text) RETURNS int
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
BEGIN
  IF x IS NULL OR x = '' THEN RETURN NULL; END IF;
  IF ascii(x) < 128 OR ascii(x) BETWEEN 160 AND 255 THEN RETURN ascii(x); END IF;
  RETURN get_byte(convert_to(left(x, 1), 'WIN1252'), 0);
EXCEPTION WHEN untranslatable_character OR character_not_in_repertoire THEN
  RETURN 63;
END $f$;
CREATE OR REPLACE FUNCTION krm.t_unicode(x text) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN x = '' THEN NULL ELSE ascii(x) END $f$;
CREATE OR REPLACE FUNCTION krm.t_replicate(x text, n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN n >= 0 THEN repeat(x, n::int) END $f$;
CREATE OR REPLACE FUNCTION krm.t_replicate(x bpchar, n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.t_replicate(textin(bpcharout(x)), n) $f$;
CREATE OR REPLACE FUNCTION krm.t_replicate(x text, n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_replicate(x, krm.t_int_arg(n)) $f$;
CREATE OR REPLACE FUNCTION krm.t_space(n double precision) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_space(krm.t_int_arg(n)) $f$;
CREATE OR REPLACE FUNCTION krm.t_space(n bigint) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT CASE WHEN n >= 0 THEN repeat(' ', n::int) END $f$;
-- NULL when any part is NULL, as + joins texts.
CREATE OR REPLACE FUNCTION krm.t_concat(VARIADIC parts text[]) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN array_position(parts, NULL) IS NOT NULL THEN NULL ELSE array_to_string(parts, '') END $f$;
CREATE OR REPLACE FUNCTION krm.t_newid() RETURNS uuid
LANGUAGE sql VOLATILE PARALLEL SAFE AS $f$ SELECT gen_random_uuid() $f$;
)SQL");
}

} // namespace server::postgres::builtins
