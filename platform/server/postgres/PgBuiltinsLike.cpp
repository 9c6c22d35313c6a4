// LIKE, PATINDEX, CHARINDEX and REPLACE under SQL Server's collations. PostgreSQL 15 refuses
// every pattern match under a nondeterministic collation, so both sides are folded as the
// collation compares them (t_fold) and matched under "C": a LIKE pattern becomes an anchored
// regular expression (t_like_regex), "%" any run, "_" one character, "[a-z]" and "[^x]"
// classes (a range spelt out as the characters of Latin-1 the collation sorts between its
// ends, by the keys of the embedded engine's collations kept in krm.t_like_chars), the
// escape character, compared exactly, quoting the next one, trailing blanks of the value
// allowed. LIKE names its collation (the translation knows it), so that the expression of a
// constant pattern is made once per statement; PATINDEX, CHARINDEX and REPLACE without one
// take the current database's: the setting krm.collation, SQL_Latin1_General_Cp1_CI_AI when
// the connection set none.
#include "platform/server/postgres/PgBuiltins.h"

#include "platform/server/SqlCollation.h"

#include <QStringList>

namespace server::postgres::builtins {

namespace {

// The characters of Latin-1 with their keys under each kind of collation, as the embedded
// engine's collations compare them (SqlCollation): what the ranges of LIKE classes hold.
// keys[1 + 4·Spanish + 2·case + accents].
QString likeCharacters()
{
    // Holds one parenthesised row per code point; they are joined with commas at the end, so all
    // 255 go in with a single INSERT.
    QStringList rows;
    // Starts at 1 because t_like_range passes stored cp values to chr(), and PostgreSQL's chr(0)
    // raises an error. The upper bound goes with that function's tests on ascii(lo) and ascii(hi):
    // an end above 255 has no row here and takes the code point branch. If the tests were raised
    // without this loop, the lookup of such an end would find no row and the range would come out
    // empty.
    for (char32_t c = 1; c < 256; ++c) {
        QStringList keys;
        // The order in which keys are appended is the layout of the array: slot 0 becomes keys[1],
        // since PostgreSQL arrays count from 1, and slot 7 becomes keys[8]. t_like_slot works out
        // the same position from a collation's name, so the bit weights here and there must change
        // together. A Spanish name with _CS_AI gives 1 + 4 + 2 = 7, which is slot 6 (binary 110):
        // Spanish and case set, accents not.
        for (int slot = 0; slot < 8; ++slot) {
            // Binary collations get no slot: t_like_slot answers NULL for them and t_like_range
            // then compares code points without reading the table.
            collation::Flags f;
            f.spanish = (slot & 4) != 0;
            f.caseSensitive = (slot & 2) != 0;
            f.accentSensitive = (slot & 1) != 0;
            quint64 key = 0;
            // One character in, one key out. t_like_range compares these keys with BETWEEN, so
            // characters that share a key in a slot are inside or outside a range together, and a
            // range such as "[a-a]" holds every character of the table whose key equals that of
            // its end.
            collation::charKeys(f, &c, 1, &key);
            // The column is a signed bigint, so a key above 9223372036854775807 would make the
            // whole INSERT fail.
            keys << QString::number(key);
        }
        // The cast has the code point written as a number rather than as a character: "A" starts
        // its row with 65. The second value is put in as the text of a PostgreSQL array literal;
        // it holds digits and commas alone, so it needs no escaping inside the quotes.
        rows << QStringLiteral("(%1,'{%2}')").arg(quint32(c)).arg(keys.join(u','));
    }
    // Dropping the table first lets the script run again on a database that already has it, with
    // the keys rebuilt from the current collation code. The drop needs no CASCADE, because
    // PostgreSQL records no dependency on a table named inside a function body given as a string.
    // The primary key on cp gives t_like_range one row for each end of a range.
    return QStringLiteral("DROP TABLE IF EXISTS krm.t_like_chars;\n"
                          "CREATE TABLE krm.t_like_chars (cp integer PRIMARY KEY, keys bigint[] NOT NULL);\n"
                          "INSERT INTO krm.t_like_chars VALUES ")
        + rows.join(u',') + QStringLiteral(";\n");
}

} // namespace

// Matching takes two steps that must agree: t_fold folds the value, and t_like_regex folds each
// literal and class member by the same collation name before writing it into the expression.
// 'A_c%' under a _CI_AI name becomes '^a.c.* *$', which the folded 'abcd' matches. t_patindex_in
// resolves its name through t_collation before it calls t_like_regex, because that function is
// IMMUTABLE and its result must not hang on the krm.collation setting. For '%abc' it strips the
// leading '%' and searches unanchored, so 'xxabc' gives 3.
QString likeFunctions()
{
    // The table goes first because t_like_range names it, and PostgreSQL checks a LANGUAGE sql
    // body on creation unless check_function_bodies is off. In t_like_regex, '[^]' is a class
    // holding '^' itself, since negation needs a member after it; a class left empty matches
    // nothing, a negated one left empty any character. t_replace_in cuts the original at positions
    // found in the folded text, so a change to t_fold has to keep one character for one: 'Banana'
    // with 'AN' replaced by '-' gives 'B--a'. Its early return for an empty `what` prevents an
    // endless loop.
    return likeCharacters() + QStringLiteral(R"SQL(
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

-- x with every character that a regular expression reads as its own taken literally.
CREATE OR REPLACE FUNCTION krm.t_regex_text(x text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT regexp_replace(x COLLATE "C", '([^[:alnum:]])', '\\\1', 'g') $f$;

-- Which of krm.t_like_chars.keys a collation reads: 1 + 4·Spanish + 2·case + accents;
-- NULL for a binary collation (code points).
CREATE OR REPLACE FUNCTION krm.t_like_slot(name text) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN k ~ '_BIN' THEN NULL
  ELSE 1 + CASE WHEN k ~ 'SPANISH' THEN 4 ELSE 0 END + CASE WHEN k ~ '_CS_A[IS]' THEN 2 ELSE 0 END
    + CASE WHEN k ~ '_C[IS]_AS' THEN 1 ELSE 0 END END
FROM (SELECT upper(coalesce(name, 'SQL_Latin1_General_Cp1_CI_AI') COLLATE "C") AS k) AS n $f$;

-- What a class's range lo-hi holds, as the inside of a bracket expression over the folded
-- value: the characters of Latin-1 the collation sorts between its ends (none when they are
-- reversed: "[c-a]"), or between their code points under a binary collation and where an
-- end lies beyond Latin-1.
CREATE OR REPLACE FUNCTION krm.t_like_range(lo text, hi text, name text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE
  WHEN k.s IS NULL OR ascii(lo) > 255 OR ascii(hi) > 255 THEN
    CASE WHEN ascii(f.lo) <= ascii(f.hi) THEN krm.t_regex_text(f.lo) || '-' || krm.t_regex_text(f.hi) ELSE '' END
  ELSE coalesce((SELECT string_agg(DISTINCT krm.t_regex_text(krm.t_fold(chr(c.cp), name)), '' COLLATE "C")
                 FROM krm.t_like_chars c, krm.t_like_chars l, krm.t_like_chars h
                 WHERE l.cp = ascii(lo) AND h.cp = ascii(hi) AND c.keys[k.s] BETWEEN l.keys[k.s] AND h.keys[k.s]), '') END
FROM (SELECT krm.t_like_slot(name) AS s) AS k,
  LATERAL (SELECT krm.t_fold(lo, name) COLLATE "C" AS lo, krm.t_fold(hi, name) COLLATE "C" AS hi) AS f $f$;

-- A LIKE pattern as a regular expression over the value folded as the collation `name`
-- compares it (a SQL Server collation name, never NULL here): anchored at the start unless
-- `anchored` is false, always at the end (after any trailing blanks of the value). The escape
-- character is compared exactly; literal characters and the members of classes are folded
-- as the value is. A pattern with a "[" no "]" closes, or that ends in its escape character,
-- matches nothing, as on SQL Server. With constant arguments the planner makes the
-- expression once per statement.
CREATE OR REPLACE FUNCTION krm.t_like_regex(pattern text, escape text, anchored boolean, name text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
  p text COLLATE "C" := pattern;
  e text COLLATE "C" := escape;
  never text COLLATE "C" := '[^\u0001-\U0010FFFF]';
  r text COLLATE "C" := CASE WHEN anchored THEN '^' ELSE '' END;
  i int := 1;
  n int := length(pattern);
  c text COLLATE "C";
  members text COLLATE "C";
  negated boolean;
  closing int;
  j int;
  lo text COLLATE "C";
  hi text COLLATE "C";
BEGIN
  IF e IS NOT NULL AND length(e) <> 1 THEN
    RAISE EXCEPTION USING ERRCODE = '22000',
      MESSAGE = '[[506]] The invalid escape character "' || e || '" was specified in a LIKE predicate.';
  END IF;
  IF p IS NULL THEN RETURN NULL; END IF;
  WHILE i <= n LOOP
    c := substr(p, i, 1);
    IF e IS NOT NULL AND c = e THEN
      IF i = n THEN RETURN never; END IF;
      i := i + 1;
      r := r || krm.t_regex_text(krm.t_fold(substr(p, i, 1), name));
    ELSIF c = '%' THEN
      r := r || '.*';
    ELSIF c = '_' THEN
      r := r || '.';
    ELSIF c = '[' THEN
      -- the class runs to the next "]" that is not escaped
      closing := 0;
      j := i + 1;
      WHILE j <= n AND closing = 0 LOOP
        IF e IS NOT NULL AND substr(p, j, 1) = e THEN
          j := j + 2;
        ELSIF substr(p, j, 1) = ']' THEN
          closing := j;
        ELSE
          j := j + 1;
        END IF;
      END LOOP;
      IF closing = 0 THEN RETURN never; END IF;
      j := i + 1;
      negated := substr(p, j, 1) = '^' AND closing - j > 1;
      IF negated THEN j := j + 1; END IF;
      members := '';
      WHILE j < closing LOOP
        lo := substr(p, j, 1);
        IF e IS NOT NULL AND lo = e AND j + 1 < closing THEN
          j := j + 1;
          lo := substr(p, j, 1);
        END IF;
        hi := lo;
        IF j + 2 < closing AND substr(p, j + 1, 1) = '-' THEN
          hi := substr(p, j + 2, 1);
          IF e IS NOT NULL AND hi = e AND j + 3 < closing THEN
            hi := substr(p, j + 3, 1);
            j := j + 1;
          END IF;
          j := j + 2;
          members := members || krm.t_like_range(lo, hi, name);
        ELSE
          members := members || krm.t_regex_text(krm.t_fold(lo, name));
        END IF;
        j := j + 1;
      END LOOP;
      r := r || CASE WHEN members = '' AND negated THEN '.'
                     WHEN members = '' THEN never
                     WHEN negated THEN '[^' || members || ']'
                     ELSE '[' || members || ']' END;
      i := closing;
    ELSE
      r := r || krm.t_regex_text(krm.t_fold(c, name));
    END IF;
    i := i + 1;
  END LOOP;
  RETURN r || ' *$';
END $f$;

-- x LIKE pattern, and x LIKE pattern ESCAPE escape (unknown when the escape is NULL), under
-- the collation `name` the translation names.
CREATE OR REPLACE FUNCTION krm.t_like(x text, pattern text, name text) RETURNS boolean
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_fold(x, name) COLLATE "C" ~ krm.t_like_regex(pattern, NULL, true, name) $f$;
CREATE OR REPLACE FUNCTION krm.t_like_escape(x text, pattern text, escape text, name text) RETURNS boolean
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN escape IS NULL THEN NULL
  ELSE krm.t_fold(x, name) COLLATE "C" ~ krm.t_like_regex(pattern, escape, true, name) END $f$;

-- PATINDEX: a pattern that starts with "%" (one or more) finds where the rest of it first
-- matches the rest of the value; any other matches only from the start. "%" alone matches
-- any value but ''.
CREATE OR REPLACE FUNCTION krm.t_patindex_in(name text, pattern text, x text) RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN pattern IS NULL OR x IS NULL THEN NULL
  WHEN left(pattern COLLATE "C", 1) = '%' AND rest = '' THEN CASE WHEN x COLLATE "C" = '' THEN 0 ELSE 1 END
  WHEN left(pattern COLLATE "C", 1) = '%' THEN regexp_instr(krm.t_fold(x, name) COLLATE "C", krm.t_like_regex(rest, NULL, false, c))
  WHEN krm.t_fold(x, name) COLLATE "C" ~ krm.t_like_regex(pattern, NULL, true, c) THEN 1 ELSE 0 END
FROM (SELECT ltrim(pattern COLLATE "C", '%') AS rest, krm.t_collation(name) AS c) AS p $f$;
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
