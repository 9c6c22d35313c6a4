// The built-ins that answer about the session and the server on PostgreSQL: @@SPID,
// @@IDENTITY, @@ROWCOUNT and @@VERSION read the settings the connection keeps up to date
// (krm.spid when it opens, krm.rowcount before a statement that reads it; krm.identity the
// triggers of IDENTITY columns set as rows go in);
// DB_ID and OBJECT_ID read the site's list of databases and PostgreSQL's own catalogue. The
// current database is the first schema on search_path.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

// Builds one SQL script that defines the session and catalogue functions in the krm schema and
// returns it as a QString; nothing is executed here. The krm.identity setting carries state from
// one statement to the next: the insert trigger writes it and t_identity reads it back later in
// the session. Name lookups go through krm.databases, where a database's name is also the name of
// the schema that holds its tables, so t_db_id and t_object_id both fall back on
// t_current_database when no database is named. The t_todate forms at the end bring text and
// numbers to a timestamp, padded text by way of the text form and numbers by way of double
// precision.
QString sessionFunctions()
{
    // t_identity_inserted reads the new rows from krm_inserted, so the trigger that calls it has
    // to declare that name with REFERENCING NEW TABLE. An INSERT that adds no rows leaves v NULL
    // and returns before set_config, which keeps the earlier @@IDENTITY. The false given to
    // set_config makes the value last for the session and not just for the transaction.
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.t_spid() RETURNS smallint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT coalesce(nullif(current_setting('krm.spid', true), ''), '0')::smallint $f$;
-- NULL until the session inserts a row with an identity.
CREATE OR REPLACE FUNCTION krm.t_identity() RETURNS bigint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT nullif(coalesce(nullif(current_setting('krm.identity', true), ''), '0')::bigint, 0) $f$;
-- IDENTITY columns (their triggers: PostgresCatalog). After an INSERT statement the last value
-- it gave (the largest, the smallest for a negative increment) becomes the session's
-- @@IDENTITY, and a value given explicitly ahead of the counter moves the counter past it, as
-- on SQL Server. Arguments: the column, its increment.
CREATE OR REPLACE FUNCTION krm.t_identity_inserted() RETURNS trigger
LANGUAGE plpgsql AS $f$
DECLARE
  v bigint;
  seq text;
  last bigint;
  called boolean;
  step bigint := TG_ARGV[1]::bigint;
BEGIN
  EXECUTE format('SELECT %s(%I) FROM krm_inserted', CASE WHEN step < 0 THEN 'min' ELSE 'max' END, TG_ARGV[0]) INTO v;
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  PERFORM set_config('krm.identity', v::text, false);
  seq := pg_get_serial_sequence(format('%I.%I', TG_TABLE_SCHEMA, TG_TABLE_NAME), TG_ARGV[0]);
  IF seq IS NOT NULL THEN
    EXECUTE format('SELECT last_value, is_called FROM %s', seq) INTO last, called;
    IF called THEN
      last := last + step;
    END IF;
    IF (step >= 0 AND v >= last) OR (step < 0 AND v <= last) THEN
      PERFORM setval(seq, v, true);
    END IF;
  END IF;
  RETURN NULL;
END $f$;
-- SQL Server never lets an UPDATE change an IDENTITY column (8102). Argument: the column.
CREATE OR REPLACE FUNCTION krm.t_identity_fixed() RETURNS trigger
LANGUAGE plpgsql AS $f$
BEGIN
  RAISE EXCEPTION USING MESSAGE = format('[[8102]] Cannot update identity column ''%s''.', TG_ARGV[0]),
    ERRCODE = '22000';
END $f$;
CREATE OR REPLACE FUNCTION krm.t_rowcount() RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT coalesce(nullif(current_setting('krm.rowcount', true), ''), '0')::int $f$;
CREATE OR REPLACE FUNCTION krm.t_version() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT 'SQL server layer on PostgreSQL ' || current_setting('server_version') $f$;

-- The database the session is in: the first schema on search_path.
CREATE OR REPLACE FUNCTION krm.t_current_database() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT (current_schemas(false))[1] $f$;

-- DB_ID: the database's id, of the current one without a name; NULL for an unknown name.
CREATE OR REPLACE FUNCTION krm.t_db_id(name text) RETURNS smallint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT d.dbid::smallint FROM krm.databases d
WHERE lower(d.name) = lower(btrim(btrim($1 COLLATE "C"), '[]')) $f$;
CREATE OR REPLACE FUNCTION krm.t_db_id(name bpchar) RETURNS smallint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_db_id(textin(bpcharout(name))) $f$;
CREATE OR REPLACE FUNCTION krm.t_db_id() RETURNS smallint
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_db_id(krm.t_current_database()) $f$;

-- The parts of a name as SQL Server writes it ('T', '[T]', 'dbo.T', 'EMP7.dbo.T', 'EMP7..T'),
-- brackets and quotes off; NULL for more than three parts or an empty last one.
CREATE OR REPLACE FUNCTION krm.t_name_parts(name text) RETURNS text[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN cardinality(p) > 3 OR p[cardinality(p)] = '' THEN NULL ELSE p END
FROM (SELECT array(SELECT btrim(btrim(part COLLATE "C"), '[]"')
                   FROM unnest(string_to_array(btrim(name COLLATE "C"), '.')) part) AS p) s $f$;

-- OBJECT_ID: the id of a table ('U') or view ('V') of a database, NULL when there is none
-- (or it is of another type). Ids are PostgreSQL's relation oids as SQL Server's int.
CREATE OR REPLACE FUNCTION krm.t_object_id(name text, kind text DEFAULT NULL) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN c.oid::bigint > 2147483647 THEN (c.oid::bigint - 4294967296)::int ELSE c.oid::int END
FROM (SELECT krm.t_name_parts($1) AS p) n
JOIN krm.databases d
  ON lower(d.name) = lower(CASE WHEN cardinality(n.p) = 3 AND n.p[1] <> '' THEN n.p[1] ELSE krm.t_current_database() END)
JOIN pg_catalog.pg_namespace s ON s.nspname = d.name
JOIN pg_catalog.pg_class c ON c.relnamespace = s.oid AND lower(c.relname) = lower(n.p[cardinality(n.p)])
WHERE c.relkind IN ('r', 'p', 'v')
  AND ($2 IS NULL OR btrim(upper($2 COLLATE "C")) = CASE WHEN c.relkind = 'v' THEN 'V' ELSE 'U' END)
LIMIT 1 $f$;
CREATE OR REPLACE FUNCTION krm.t_object_id(name bpchar, kind text DEFAULT NULL) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_object_id(textin(bpcharout(name)), kind) $f$;

-- A text read as a DATETIME (as CAST reads it), a number as days from 1900-01-01.
CREATE OR REPLACE FUNCTION krm.t_todate(x text) RETURNS timestamp
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
BEGIN
  RETURN krm.t_cast(x, 'datetime')::timestamp;
EXCEPTION WHEN invalid_datetime_format OR datetime_field_overflow OR invalid_text_representation THEN
  RETURN krm.t_raise('[[241]] Conversion failed when converting date and/or time from character string.', NULL::timestamp);
END $f$;
CREATE OR REPLACE FUNCTION krm.t_todate(x bpchar) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_todate(textin(bpcharout(x))) $f$;
CREATE OR REPLACE FUNCTION krm.t_todate(x numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.t_todate(x::double precision) $f$;
CREATE OR REPLACE FUNCTION krm.t_todate(x integer) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT krm.t_todate(x::double precision) $f$;
)SQL");
}

} // namespace server::postgres::builtins
