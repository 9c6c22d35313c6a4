// fnPralix_TiposIVA(), fnPralix_FechaUltimaOperacion and fnPralix_MergeFechaYHora on
// PostgreSQL. The first as SalesVatRates answers it: the pairs Iva1/Recargo1 .. Iva5/Recargo5 of the PARAGENE row in
// that order, a pair without a rate left out, a missing surcharge 0, no rows without the table;
// both columns numeric(28,8), the exact decimals the layer reads as DECIMAL(28,8).
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

// Returns the SQL script for three independent helpers: the VAT and surcharge pairs as rows, the
// latest delivery-note date behind an invoice, and a day joined with a time of day. The first two
// test for their tables at run time with to_regclass, so the script can be installed in a database
// that lacks them.
QString salesVatObjects()
{
    // The DROP must come first, because CREATE OR REPLACE cannot change a function's result
    // columns. The pairs come from the PARAGENE row with the lowest IdRegistro; Iva1 = 21 with
    // Recargo1 = 5.2, Iva2 NULL and Iva3 = 10 without surcharge give (21, 5.2) and (10, 0). A rate
    // of 0 is not NULL and keeps its row. The date merge adds the time elapsed since midnight of h
    // to midnight of f, so 17:00 on one day merged with 08:15 of another gives 08:15 on the first.
    return QStringLiteral(R"SQL(
-- An older form answered floats.
DROP FUNCTION IF EXISTS krm.fnpralix_tiposiva();
CREATE OR REPLACE FUNCTION krm.fnpralix_tiposiva()
RETURNS TABLE("IVA" numeric(28,8), "Recargo" numeric(28,8))
LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF to_regclass('"PARAGENE"') IS NULL THEN RETURN; END IF;
  RETURN QUERY
    SELECT v.iva::numeric(28,8), coalesce(v.rgo, 0)::numeric(28,8)
      FROM (SELECT * FROM "PARAGENE" ORDER BY "IdRegistro" LIMIT 1) p
     CROSS JOIN LATERAL (VALUES (1, p."Iva1"::numeric, p."Recargo1"::numeric),
                                (2, p."Iva2"::numeric, p."Recargo2"::numeric),
                                (3, p."Iva3"::numeric, p."Recargo3"::numeric),
                                (4, p."Iva4"::numeric, p."Recargo4"::numeric),
                                (5, p."Iva5"::numeric, p."Recargo5"::numeric)) AS v(n, iva, rgo)
     WHERE v.iva IS NOT NULL
     ORDER BY v.n;
END $f$;
-- fnPralix_FechaUltimaOperacion(invoice, program) as SalesOperationDate answers it: the latest
-- date of the delivery notes whose lines the invoice holds, NULL when none.
CREATE OR REPLACE FUNCTION krm.fnpralix_fechaultimaoperacion(n bigint, programa text) RETURNS timestamp
LANGUAGE plpgsql STABLE AS $f$
DECLARE
  r timestamp;
BEGIN
  IF n IS NULL OR to_regclass('"LALBARAN"') IS NULL OR to_regclass('"ALBARAN"') IS NULL THEN RETURN NULL; END IF;
  EXECUTE 'SELECT max(a."Fecha")::timestamp FROM "LALBARAN" l JOIN "ALBARAN" a ON a."NumeroAlbaran" = l."NumeroAlbaran" '
          || 'WHERE l."NumeroFactura" = $1' INTO r USING n;
  RETURN r;
EXCEPTION WHEN undefined_column OR undefined_table THEN
  -- Tables of another shape (a company without invoicing) have no operation date.
  RETURN NULL;
END $f$;
-- fnPralix_MergeFechaYHora(date, time) as SalesMergeDateTime answers it: the day of the first
-- with the time of day of the second; NULL without a date, midnight without a time.
CREATE OR REPLACE FUNCTION krm.fnpralix_mergefechayhora(f timestamp, h timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT date_trunc('day', f) + coalesce(h - date_trunc('day', h), interval '0') $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_mergefechayhora(f text, h text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_mergefechayhora(krm.t_parse_datetime(f, 'mdy'), krm.t_parse_datetime(h, 'mdy')) $f$;
)SQL");
}

} // namespace server::postgres::builtins
