// The suite's server functions on PostgreSQL, each the SQL twin of its C++ body
// (FoundationObjects, WarehouseObjects): same arguments, same answers. Those that read tables
// name them as the schema of the calling statement's database holds them (search_path), so
// their bodies are checked when they run, not when they are made.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

namespace {

// fnPralix_Stock*: the figure of the article's latest movement (0 when it has none),
// within one warehouse, lot or version when `dimension` is given ('' stands for none).
QString stockFunction(const char *name, const char *figure, const char *dimension)
{
    QString sql = QStringLiteral("CREATE OR REPLACE FUNCTION krm.%1(article text%2) RETURNS double precision\n"
                                 "LANGUAGE sql STABLE PARALLEL SAFE AS $f$\n"
                                 "SELECT coalesce((SELECT m.\"%3\"::double precision FROM \"MOVIMTO\" m "
                                 "WHERE m.\"CodigoArticulo\" = coalesce(article, '')")
                      .arg(QLatin1String(name), dimension ? QLatin1String(", value text") : QLatin1String(),
                           QLatin1String(figure));
    if (dimension)
        sql += QStringLiteral(" AND (m.\"%1\" = coalesce(value, '') OR (coalesce(value, '') = '' AND m.\"%1\" IS NULL))")
                   .arg(QLatin1String(dimension));
    sql += QLatin1String(" ORDER BY m.\"Fecha\" DESC, m.\"Hora\" DESC, m.\"Numero\" DESC LIMIT 1), 0) $f$;\n");
    return sql;
}

} // namespace

QString objectFunctions()
{
    QString sql = QStringLiteral(R"SQL(
-- The token `idx` (from 0) of x split at sep ('|' when none); '' past the last one.
CREATE OR REPLACE FUNCTION krm.fnpralix_gettoken(idx bigint, x text, sep text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN idx IS NULL OR x IS NULL THEN NULL
  ELSE coalesce((string_to_array(x, coalesce(nullif(sep, ''), '|')))[idx + 1], '') END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_gettoken(idx text, x text, sep text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_gettoken(nullif(btrim(idx), '')::bigint, x, sep) $f$;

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

-- The series whose range holds `number`: a code of fewer digits than NumeroDigitos stands
-- for every number it begins with that has that many digits; the longest code wins, then
-- the lowest; 0 when none.
CREATE OR REPLACE FUNCTION krm.fnpralix_getserie(number bigint, fn text) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN number IS NULL THEN NULL ELSE coalesce((
  SELECT s.code FROM (
    SELECT r."Codigo" AS code, length(r."Codigo"::text) AS len,
      CASE WHEN r."NumeroDigitos" <= length(r."Codigo"::text) OR r."NumeroDigitos" > 18 THEN r."Codigo"::bigint
        ELSE rpad(r."Codigo"::text, r."NumeroDigitos", '0')::bigint END AS lowest,
      CASE WHEN r."NumeroDigitos" <= length(r."Codigo"::text) OR r."NumeroDigitos" > 18 THEN r."Codigo"::bigint
        ELSE rpad(r."Codigo"::text, r."NumeroDigitos", '9')::bigint END AS highest
    FROM "SERIE" r WHERE coalesce(fn, '') = '' OR r."Funcion" = fn) s
  WHERE number BETWEEN s.lowest AND s.highest ORDER BY s.len DESC, s.code LIMIT 1), 0) END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_getserie(number text, fn text) RETURNS int
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.fnpralix_getserie(nullif(btrim(number), '')::bigint, fn) $f$;

-- Purchase-order lines (PurchasingObjects): what a line received (LENTRADA), and what it
-- still has to receive: nothing for a finished or cancelled line, the ordered quantity less
-- its own receipts for a pending one, less every receipt of the order for a planned one;
-- never below 0. A customer-order line's quantity still to deliver (LPEDIDO, LALBARAN) alike.
CREATE OR REPLACE FUNCTION krm.fnpralix_cantidadrecibidapedido(o bigint, l bigint) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT coalesce((SELECT sum(e."Cantidad")::double precision FROM "LENTRADA" e
                 WHERE e."NumeroPedido" = coalesce(o, 0) AND e."LineaPedido" = coalesce(l, 0)), 0) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_cantidadpterecibirpedido(o bigint, l bigint) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT coalesce((
  SELECT CASE WHEN upper(btrim(lp."Estado")) IN ('TERMINADO', 'ANULADO') THEN 0
    ELSE greatest(0, coalesce(lp."Cantidad", 0)::double precision - coalesce(CASE WHEN upper(btrim(lp."Estado")) = 'PENDIENTE'
      THEN (SELECT sum(e."Cantidad") FROM "LENTRADA" e WHERE e."NumeroPedido" = lp."NumeroPedido" AND e."LineaPedido" = lp."Linea")
      ELSE (SELECT sum(e."Cantidad") FROM "LENTRADA" e WHERE e."NumeroPedido" = lp."NumeroPedido") END, 0)::double precision) END
  FROM "LPEDIDOC" lp JOIN "PEDIDOC" p ON lp."NumeroPedido" = p."NumeroPedido"
  WHERE lp."NumeroPedido" = coalesce(o, 0) AND lp."Linea" = coalesce(l, 0)), 0) $f$;
-- What the quantity still to receive is worth: at the line's price less its three discounts
-- in turn, each step rounded to the order's currency, then in the base currency at the
-- order's rate (0 counts as 1; divided when PARAGENE.TipoCambioInvertido is "SI").
CREATE OR REPLACE FUNCTION krm.fnpralix_importepterecibirpedido(o bigint, l bigint) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  pending float8 := krm.fnpralix_cantidadpterecibirpedido(o, l);
  price float8; d1 float8; d2 float8; d3 float8; rate float8; currency bigint; d int; amount float8;
  inverted text; base_currency bigint := 0;
BEGIN
  IF pending = 0 THEN RETURN 0; END IF;
  SELECT coalesce(lp."Precio", 0), coalesce(lp."Dto1", 0), coalesce(lp."Dto2", 0), coalesce(lp."Dto3", 0),
         coalesce(p."Cambio", 0), coalesce(p."CodigoMoneda", 0)
    INTO price, d1, d2, d3, rate, currency
    FROM "LPEDIDOC" lp JOIN "PEDIDOC" p ON lp."NumeroPedido" = p."NumeroPedido"
    WHERE lp."NumeroPedido" = o AND lp."Linea" = l;
  d := krm.t_currency_decimals(currency);
  amount := krm.t_round_amount(pending * price, d);
  amount := krm.t_round_amount(amount * (1 - d1 / 100), d);
  amount := krm.t_round_amount(amount * (1 - d2 / 100), d);
  amount := krm.t_round_amount(amount * (1 - d3 / 100), d);
  IF to_regclass('"PARAGENE"') IS NOT NULL THEN
    EXECUTE 'SELECT btrim("TipoCambioInvertido"), coalesce("CodigoMonedaBase", 0)::bigint FROM "PARAGENE" LIMIT 1'
      INTO inverted, base_currency;
  END IF;
  IF rate = 0 THEN rate := 1; END IF;
  RETURN krm.t_round_amount(CASE WHEN upper(coalesce(inverted, '')) = 'SI' THEN amount / rate ELSE amount * rate END,
                            krm.t_currency_decimals(base_currency));
END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_cantidadpteenviarpedido(r bigint, l bigint) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN coalesce(r, 0) = 0 THEN 0 ELSE coalesce((
  SELECT CASE WHEN upper(btrim(lp."Estado")) IN ('TERMINADO', 'ANULADO') THEN 0
    ELSE greatest(0, coalesce(lp."Cantidad", 0)::double precision
      - coalesce((SELECT sum(a."Cantidad") FROM "LALBARAN" a WHERE a."NumeroRegistro" = lp."NumeroRegistro"
                  AND a."LineaRegistro" = lp."Linea"), 0)::double precision) END
  FROM "LPEDIDO" lp WHERE lp."NumeroRegistro" = r AND lp."Linea" = coalesce(l, 0)), 0) END $f$;

CREATE OR REPLACE FUNCTION krm.fnpralix_stockconsignacion(article text, value text) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT 0::double precision $f$;
)SQL");
    sql += stockFunction("fnpralix_stockarticulo", "StockArticulo", nullptr);
    sql += stockFunction("fnpralix_stockalmacen", "StockAlmacen", "CodigoAlmacen");
    sql += stockFunction("fnpralix_stocklote", "StockLote", "NumeroLote");
    sql += stockFunction("fnpralix_stockversion", "StockVersion", "Version");
    return sql;
}

} // namespace server::postgres::builtins
