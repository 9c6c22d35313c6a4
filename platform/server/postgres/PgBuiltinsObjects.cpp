// The foundation's server functions on PostgreSQL, each the SQL twin of its C++ body
// (FoundationObjects): same arguments, same answers; those of purchasing, supplier offers
// and the warehouse are in PgObjects*.cpp. Those that read tables
// name them as the schema of the calling statement's database holds them (search_path), so
// their bodies are checked when they run, not when they are made.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

// Several functions come as overloads by argument type, where the text and double precision forms
// only convert and then call the main one, so a rule is changed in one place. NULL is tested
// before t_integer_argument is called, which keeps a NULL index or number apart from a text that
// counts as 0. The volatility labels follow what a body reads: token and list functions use their
// arguments alone and are IMMUTABLE, while the series and fiscal year functions read tables and
// must stay STABLE, or the planner could fold a call into a constant that outlives a change of the
// rows.
QString objectFunctions()
{
    // string_to_array counts from 1, hence idx + 1: index 1 of 'a|b|c' is 'b', and index 3 reads
    // past the end, where NULL becomes ''. In fnpralix_getvalorlista the section header is matched
    // with its case, the name without it. For "k=1", "[B]", "k=2" on three lines, section 'B' cuts
    // the body to "k=2" and the answer for 'k' is '2'. Any later "[" ends the section, even one
    // inside a value. The first line with the name decides: if its value is empty, `dflt` is
    // returned and later lines are not tried. Blanks around the value are kept.
    QString sql = QStringLiteral(R"SQL(
-- The token `idx` (from 0) of x split at sep ('|' when none); '' past the last one.
CREATE OR REPLACE FUNCTION krm.fnpralix_gettoken(idx bigint, x text, sep text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN idx IS NULL OR x IS NULL THEN NULL
  ELSE coalesce((string_to_array(x, coalesce(nullif(sep, ''), '|')))[idx + 1], '') END $f$;
-- An index given as text is read as the purchasing functions read numbers (krm.t_integer_argument:
-- '' and what is no number count 0); as a float it is rounded half to even.
CREATE OR REPLACE FUNCTION krm.fnpralix_gettoken(idx text, x text, sep text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_gettoken(CASE WHEN idx IS NULL THEN NULL ELSE krm.t_integer_argument(idx) END, x, sep) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_gettoken(idx double precision, x text, sep text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.fnpralix_gettoken(idx::bigint, x, sep) $f$;

-- The value of `name` in "name=value" lines of x (within "[section]" when one is named,
-- up to the next "["); `dflt` when there is none or it is empty, and for a NULL name.
CREATE OR REPLACE FUNCTION krm.fnpralix_getvalorlista(x text, name text, dflt text, section text)
RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
  body text COLLATE "C" := coalesce(x, '');
  header text COLLATE "C";
  line text COLLATE "C";
  pos int := 1;
  at int;
  k int;
  eq int;
  found boolean := false;
BEGIN
  IF name IS NULL THEN RETURN dflt; END IF;
  IF coalesce(section, '') <> '' THEN
    header := '[' || replace(replace(section, '[', ''), ']', '') || ']';
    -- The header at the start of a line and alone on it.
    LOOP
      k := strpos(substr(body, pos), header);
      EXIT WHEN k = 0;
      at := pos + k - 1;
      IF (at = 1 OR substr(body, at - 1, 1) IN (E'\n', E'\r'))
         AND (at + length(header) > length(body) OR substr(body, at + length(header), 1) IN (E'\n', E'\r')) THEN
        found := true;
        EXIT;
      END IF;
      pos := at + 1;
    END LOOP;
    IF NOT found THEN
      body := '';
    ELSE
      body := regexp_replace(substr(body, at + length(header)), E'^(\r\n|\n|\r)', '');
      IF strpos(body, '[') > 0 THEN body := substr(body, 1, strpos(body, '[') - 1); END IF;
    END IF;
  END IF;
  FOREACH line IN ARRAY regexp_split_to_array(body, E'\r\n|\n|\r') LOOP
    eq := strpos(line, '=');
    IF eq > 1 AND lower(btrim(substr(line, 1, eq - 1))) = lower(btrim(name COLLATE "C")) THEN
      RETURN CASE WHEN substr(line, eq + 1) = '' THEN dflt ELSE substr(line, eq + 1) END;
    END IF;
  END LOOP;
  RETURN dflt;
END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_getvalorlista(x text, name text, dflt text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.fnpralix_getvalorlista(x, name, dflt, NULL) $f$;
-- Without a default: NULL for a NULL name, '' for no value.
CREATE OR REPLACE FUNCTION krm.fnpralix_getvalorlista(x text, name text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN name IS NULL THEN NULL ELSE krm.fnpralix_getvalorlista(x, name, '', NULL) END $f$;

CREATE OR REPLACE FUNCTION krm."fnpralix_mindatetime"() RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT timestamp '1899-12-30 00:00:00' $f$;

-- The series of kind `fn` whose range holds `number`: a code of fewer digits than
-- NumeroDigitos stands for every number it begins with that has that many digits; the longest
-- code wins, then the lowest; 0 when none. A series is of a kind when its function is the
-- kind or begins with it and a blank, without regard to case or trailing blanks; '' is any.
CREATE OR REPLACE FUNCTION krm.fnpralix_getserie(number bigint, fn text) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN number IS NULL THEN NULL ELSE coalesce((
  SELECT s.code FROM (
    SELECT r."Codigo" AS code, length(r."Codigo"::text) AS len,
      CASE WHEN r."NumeroDigitos" <= length(r."Codigo"::text) OR r."NumeroDigitos" > 18 THEN r."Codigo"::bigint
        ELSE rpad(r."Codigo"::text, r."NumeroDigitos", '0')::bigint END AS lowest,
      CASE WHEN r."NumeroDigitos" <= length(r."Codigo"::text) OR r."NumeroDigitos" > 18 THEN r."Codigo"::bigint
        ELSE rpad(r."Codigo"::text, r."NumeroDigitos", '9')::bigint END AS highest
    FROM "SERIE" r WHERE btrim(coalesce(fn, '')) = ''
      OR lower(btrim(r."Funcion"::text) COLLATE "C") = lower(btrim(fn) COLLATE "C")
      OR left(lower(r."Funcion"::text COLLATE "C"), length(btrim(fn)) + 1) = lower(btrim(fn) COLLATE "C") || ' ') s
  WHERE number BETWEEN s.lowest AND s.highest ORDER BY s.len DESC, s.code LIMIT 1), 0) END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_getserie(number text, fn text) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_getserie(CASE WHEN number IS NULL THEN NULL ELSE krm.t_integer_argument(number) END, fn) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_getserie(number double precision, fn text) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.fnpralix_getserie(number::bigint, fn) $f$;
-- The fiscal year of a date, its first month PARACONT.MesInicioEjercicio (0, no row or no
-- table: January).
CREATE OR REPLACE FUNCTION krm.fnpralix_getejercicio(d timestamp) RETURNS int
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  first_month int;
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  IF to_regclass('"PARACONT"') IS NOT NULL THEN
    EXECUTE 'SELECT "MesInicioEjercicio"::int FROM "PARACONT" LIMIT 1' INTO first_month;
  END IF;
  IF first_month IS NULL OR first_month < 1 OR first_month > 12 THEN first_month := 1; END IF;
  RETURN CASE WHEN extract(month FROM d)::int >= first_month THEN extract(year FROM d)::int
              ELSE extract(year FROM d)::int - 1 END;
END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_getejercicio(d text) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.fnpralix_getejercicio(krm.t_parse_datetime(d, 'mdy')) $f$;
)SQL");
    // In fnpralix_getserie, code 430 with NumeroDigitos 6 spans 430000 to 430999 and code 4301
    // spans 430100 to 430199, so 430123 lies in both and the longer code, 4301, wins. The limit of
    // 18 digits keeps the padded number within bigint; beyond it the code stands for itself alone.
    // fnpralix_getejercicio asks to_regclass first, so a schema without PARACONT gives January
    // instead of an error. With first month 4, 2024-03-15 belongs to 2023 and 2024-04-01 to 2024.
    // CREATE OR REPLACE cannot change a return type or rename a parameter, so such an edit needs a
    // DROP FUNCTION before it.
    return sql;
}

} // namespace server::postgres::builtins
