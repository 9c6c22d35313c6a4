// LIKE, PATINDEX, CHARINDEX and REPLACE under SQL Server's collations. PostgreSQL 15 refuses
// every pattern match under a nondeterministic collation, so both sides are folded as the
// collation compares them (t_fold) and matched under "C": a LIKE pattern becomes an anchored
// regular expression (t_like_regex), "%" any run, "_" one character, "[a-z]" and "[^x]"
// classes (a range of letters spelt out as the letters the collation sorts between its ends),
// the escape character quoting the next one, trailing blanks of the value allowed.
// A call that names no collation takes the current database's: the setting krm.collation,
// SQL_Latin1_General_Cp1_CI_AI when the connection set none.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

QString likeFunctions()
{
    return QStringLiteral(R"SQL(
-- The SQL Server collation a name stands for (a name, or pg_collation_for's quoted one);
-- the database's when it names none.
CREATE OR REPLACE FUNCTION krm.t_collation(name text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN upper(name COLLATE "C") ~ '(_C[IS]_A[IS]|_BIN2?)' THEN name
  ELSE coalesce(nullif(current_setting('krm.collation', true), ''), 'SQL_Latin1_General_Cp1_CI_AI') END $f$;

-- x as the collation `name` compares it: lower case where case does not count, the accents
-- of Latin-1 off where accents do not (Spanish keeps ñ, a letter of its own).
CREATE OR REPLACE FUNCTION krm.t_fold(x text, name text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE
  WHEN c ~ '_BIN2?' THEN x COLLATE "C"
  WHEN c ~ '_CI_AI' AND c ~ 'SPANISH' THEN translate(lower(x COLLATE "und-x-icu"), 'àáâãäåçèéêëìíîïòóôõöùúûüýÿ', 'aaaaaaceeeeiiiiooooouuuuyy') COLLATE "C"
  WHEN c ~ '_CI_AI' THEN translate(lower(x COLLATE "und-x-icu"), 'àáâãäåçèéêëìíîïñòóôõöùúûüýÿ', 'aaaaaaceeeeiiiinooooouuuuyy') COLLATE "C"
  WHEN c ~ '_CI_AS' THEN lower(x COLLATE "und-x-icu") COLLATE "C"
  WHEN c ~ '_CS_AI' AND c ~ 'SPANISH' THEN translate(x, 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïòóôõöùúûüýÿ', 'AAAAAACEEEEIIIIOOOOOUUUUYaaaaaaceeeeiiiiooooouuuuyy') COLLATE "C"
  WHEN c ~ '_CS_AI' THEN translate(x, 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäåçèéêëìíîïñòóôõöùúûüýÿ', 'AAAAAACEEEEIIIINOOOOOUUUUYaaaaaaceeeeiiiinooooouuuuyy') COLLATE "C"
  ELSE x COLLATE "C" END
FROM (SELECT upper(krm.t_collation(name) COLLATE "C") AS c) AS k $f$;

-- The place of a letter in the dictionary order of the collations that are not binary: its
-- base letter, then its accent, then its case (lower case first); in Spanish ones ñ is the
-- letter after n. NULL for anything but a letter of Latin-1.
CREATE OR REPLACE FUNCTION krm.t_letter_key(ch text, spanish boolean) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN b !~ '^[a-z]$' THEN NULL ELSE
  (ascii(b) * 2 + CASE WHEN spanish AND l = 'ñ' THEN 1 ELSE 0 END) * 4
  + CASE WHEN l <> b AND NOT (spanish AND l = 'ñ') THEN 2 ELSE 0 END
  + CASE WHEN ch COLLATE "C" <> l THEN 1 ELSE 0 END END
FROM (SELECT lower(ch COLLATE "und-x-icu") COLLATE "C" AS l) AS a,
  LATERAL (SELECT translate(l, 'àáâãäåçèéêëìíîïñòóôõöùúûüýÿ', 'aaaaaaceeeeiiiinooooouuuuyy') COLLATE "C" AS b) AS t $f$;

-- The letters of a class's range lo-hi in that order, as SQL Server's ranges take them
-- ("á" and "B" are in [a-c] unless the collation is binary); NULL when an end is no letter.
CREATE OR REPLACE FUNCTION krm.t_like_range(lo text, hi text, spanish boolean) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT string_agg(ch, '' ORDER BY n) FROM (
  SELECT n, substr(letters, n, 1) COLLATE "C" AS ch
  FROM (SELECT 'abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZàáâãäåçèéêëìíîïñòóôõöùúûüýÿÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ'::text AS letters) AS s,
    generate_series(1, length(letters)) AS n) AS c
WHERE krm.t_letter_key(ch, spanish) BETWEEN krm.t_letter_key(lo, spanish) AND krm.t_letter_key(hi, spanish) $f$;

-- A LIKE pattern as a regular expression: anchored at the start unless `anchored` is false,
-- always at the end (after any trailing blanks of the value). Under the collation `name`
-- (NULL: the database's) a range of letters in a class holds the letters between its ends
-- in the collation's order; under a binary one, the code points between them.
-- The arguments come with the caller's collation, which may be nondeterministic: they are
-- read under "C".
CREATE OR REPLACE FUNCTION krm.t_like_regex(pattern text, escape text, anchored boolean, name text) RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  p text COLLATE "C" := pattern;
  e text COLLATE "C" := escape;
  k text COLLATE "C" := upper(krm.t_collation(name) COLLATE "C");
  isBinary boolean := k ~ '_BIN';
  isSpanish boolean := k ~ 'SPANISH';
  r text COLLATE "C" := CASE WHEN anchored THEN '^' ELSE '' END;
  i int := 1;
  n int := length(pattern);
  c text COLLATE "C";
  inClass boolean := false;
BEGIN
  IF e IS NOT NULL AND length(e) <> 1 THEN
    RAISE EXCEPTION USING ERRCODE = '22000',
      MESSAGE = '[[506]] The invalid escape character "' || e || '" was specified in a LIKE predicate.';
  END IF;
  IF p IS NULL THEN RETURN NULL; END IF;
  WHILE i <= n LOOP
    c := substr(p, i, 1);
    IF NOT inClass AND e IS NOT NULL AND c = e AND i < n THEN
      i := i + 1;
      c := substr(p, i, 1);
      r := r || CASE WHEN c ~ '[[:alnum:]]' THEN c ELSE '\' || c END;
    ELSIF inClass THEN
      IF e IS NOT NULL AND c = e AND i < n THEN
        -- the escape character takes the next one literally inside a class too
        i := i + 1;
        c := substr(p, i, 1);
        r := r || CASE WHEN c ~ '[[:alnum:]]' THEN c ELSE '\' || c END;
      ELSIF c = ']' THEN
        r := r || ']';
        inClass := false;
      ELSIF NOT isBinary AND substr(p, i + 1, 1) = '-' AND i + 2 <= n AND substr(p, i + 2, 1) <> ']'
            AND (e IS NULL OR substr(p, i + 2, 1) <> e)
            AND krm.t_like_range(c, substr(p, i + 2, 1), isSpanish) IS NOT NULL THEN
        r := r || krm.t_like_range(c, substr(p, i + 2, 1), isSpanish);
        i := i + 2;
      ELSIF c IN ('\', '[') THEN
        r := r || '\' || c;
      ELSE
        r := r || c;
      END IF;
    ELSIF c = '%' THEN
      r := r || '.*';
    ELSIF c = '_' THEN
      r := r || '.';
    ELSIF c = '[' AND strpos(substr(p, i + 2), ']') > 0 THEN
      inClass := true;
      r := r || '[';
      IF substr(p, i + 1, 1) = '^' THEN
        r := r || '^';
        i := i + 1;
      END IF;
    ELSE
      r := r || CASE WHEN c ~ '[[:alnum:]]' THEN c ELSE '\' || c END;
    END IF;
    i := i + 1;
  END LOOP;
  RETURN r || ' *$';
END $f$;

CREATE OR REPLACE FUNCTION krm.t_like(x text, pattern text, escape text, name text) RETURNS boolean
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_fold(x, name) COLLATE "C" ~ krm.t_like_regex(krm.t_fold(pattern, name), krm.t_fold(escape, name), true, name) $f$;

-- PATINDEX: a pattern that starts with "%" (one or more) finds where the rest of it first
-- matches the rest of the value; any other matches only from the start. "%" alone matches
-- any value but ''.
CREATE OR REPLACE FUNCTION krm.t_patindex_in(name text, pattern text, x text) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN pattern IS NULL OR x IS NULL THEN NULL
  WHEN left(pattern COLLATE "C", 1) = '%' AND rest = '' THEN CASE WHEN x COLLATE "C" = '' THEN 0 ELSE 1 END
  WHEN left(pattern COLLATE "C", 1) = '%' THEN regexp_instr(krm.t_fold(x, name) COLLATE "C", krm.t_like_regex(krm.t_fold(rest, name), NULL, false, name))
  WHEN krm.t_fold(x, name) COLLATE "C" ~ krm.t_like_regex(krm.t_fold(pattern, name), NULL, true, name) THEN 1 ELSE 0 END
FROM (SELECT ltrim(pattern COLLATE "C", '%') AS rest) AS p $f$;
CREATE OR REPLACE FUNCTION krm.t_patindex(pattern text, x text) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_patindex_in(NULL, pattern, x) $f$;

CREATE OR REPLACE FUNCTION krm.t_charindex_in(name text, what text, x text, start bigint DEFAULT 1) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN what IS NULL OR x IS NULL OR start IS NULL THEN NULL
  WHEN what = '' OR greatest(start, 1) > length(x) THEN 0
  ELSE coalesce(nullif(strpos(substr(krm.t_fold(x, name), greatest(start, 1)::int) COLLATE "C", krm.t_fold(what, name) COLLATE "C"), 0)
                + greatest(start, 1) - 1, 0) END $f$;
CREATE OR REPLACE FUNCTION krm.t_charindex(what text, x text, start bigint DEFAULT 1) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_charindex_in(NULL, what, x, start) $f$;

-- REPLACE finds `what` in the folded text and replaces those characters of the original.
CREATE OR REPLACE FUNCTION krm.t_replace_in(name text, x text, what text, replacement text) RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  folded text COLLATE "C" := krm.t_fold(x, name);
  find text COLLATE "C" := krm.t_fold(what, name);
  out text := '';
  i int := 1;
  k int;
BEGIN
  IF x IS NULL OR what IS NULL OR replacement IS NULL THEN RETURN NULL; END IF;
  IF length(what) = 0 THEN RETURN x; END IF;
  LOOP
    k := strpos(substr(folded, i), find);
    EXIT WHEN k = 0;
    out := out || substr(x, i, k - 1) || replacement;
    i := i + k - 1 + length(find);
  END LOOP;
  RETURN out || substr(x, i);
END $f$;
CREATE OR REPLACE FUNCTION krm.t_replace(x text, what text, replacement text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_replace_in(NULL, x, what, replacement) $f$;
)SQL");
}

} // namespace server::postgres::builtins
