// The warehouse's stock functions on PostgreSQL, the SQL twins of WarehouseObjects: the
// running figure of the article's latest movement in the stock ledger MOVIMTO (by Fecha, Hora,
// Numero), within one warehouse, lot or version when one is named ('' stands for none and
// also finds the rows without one). The ledger is the calling statement's database's
// (search_path); its codes compare under their columns' collations, as every statement
// compares them. A NULL article, an article without movements, a movement without the figure
// and a database without a ledger all answer 0.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

namespace {

QString stockFunction(const char *name, const char *figure, const char *dimension)
{
    QString sql = QStringLiteral("CREATE OR REPLACE FUNCTION krm.%1(article text%2) RETURNS double precision\n"
                                 "LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$\n"
                                 "BEGIN\n"
                                 "  IF to_regclass('\"MOVIMTO\"') IS NULL THEN RETURN 0; END IF;\n"
                                 "  RETURN coalesce((SELECT m.\"%3\"::double precision FROM \"MOVIMTO\" m "
                                 "WHERE m.\"CodigoArticulo\" = coalesce(article, '')")
                      .arg(QLatin1String(name), dimension ? QLatin1String(", value text") : QLatin1String(),
                           QLatin1String(figure));
    if (dimension)
        sql += QStringLiteral(" AND (m.\"%1\" = coalesce(value, '') OR (coalesce(value, '') = '' AND m.\"%1\" IS NULL))")
                   .arg(QLatin1String(dimension));
    sql += QLatin1String(" ORDER BY m.\"Fecha\" DESC, m.\"Hora\" DESC, m.\"Numero\" DESC LIMIT 1), 0);\nEND $f$;\n");
    return sql;
}

// The twin of combinedStock: the stock of a warehouse, version and batch together ('' or NULL:
// any), summed over the article's movements from its last inventory on, the first inventory
// movement of a day after any other movement starting the sum again; rounded to 8 decimals.
QString combinedStockFunction()
{
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.fnpralix_stock(article text, warehouse text, version text, batch text)
RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  r record;
  inv_day date;
  inv_time timestamp;
  total double precision := 0;
  restart boolean := true;
  restart_day date;
  kind text;
  is_inventory boolean;
BEGIN
  IF to_regclass('"MOVIMTO"') IS NULL THEN RETURN 0; END IF;
  SELECT max(m."Fecha"::date) INTO inv_day FROM "MOVIMTO" m
   WHERE m."CodigoArticulo" = coalesce(article, '') AND m."TipoMovimiento" = 'I';
  IF inv_day IS NOT NULL THEN
    SELECT min(m."Hora") INTO inv_time FROM "MOVIMTO" m
     WHERE m."CodigoArticulo" = coalesce(article, '') AND m."TipoMovimiento" = 'I' AND m."Fecha"::date = inv_day;
  END IF;
  FOR r IN SELECT upper(btrim(coalesce(m."TipoMovimiento"::text, ''))) AS t, m."Fecha"::date AS d,
                  coalesce(m."Cantidad"::double precision, 0) AS q
             FROM "MOVIMTO" m
            WHERE m."CodigoArticulo" = coalesce(article, '')
              AND (coalesce(warehouse, '') = '' OR m."CodigoAlmacen" = warehouse)
              AND (coalesce(version, '') = '' OR m."Version" = version)
              AND (coalesce(batch, '') = '' OR m."NumeroLote" = batch)
              AND (inv_day IS NULL OR m."Fecha"::date > inv_day
                   OR (m."Fecha"::date = inv_day AND (inv_time IS NULL OR m."Hora" >= inv_time)))
            ORDER BY m."Fecha", m."Hora", m."Numero" LOOP
    kind := r.t;
    is_inventory := kind = 'I';
    IF NOT is_inventory OR restart_day IS NULL OR r.d IS DISTINCT FROM restart_day THEN restart := true; END IF;
    IF kind IN ('EC', 'EDE', 'EDV', 'EEX', 'EI', 'EOF', 'ET', 'I', 'R') THEN
      IF is_inventory AND restart THEN
        total := r.q; restart := false; restart_day := r.d;
      ELSE
        total := total + r.q;
      END IF;
    ELSIF kind IN ('SDC', 'SEX', 'SI', 'SOF', 'ST', 'SDF', 'SV') THEN
      total := total - r.q;
    END IF;
  END LOOP;
  RETURN round(total::numeric, 8)::double precision;
END $f$;
)SQL");
}

// The twin of ComponentExplosion: one call per level, the level's rows in NumeroSecuencia
// order, each "Conjunto" followed by its own rows; rows beyond level 100 raise 530.
QString explosionFunction()
{
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.t_explosion_nivel(article text, route text, factor double precision, level int)
RETURNS TABLE(o_codigo text, o_ruta text, o_cantidad double precision, o_tipo text)
LANGUAGE plpgsql STABLE AS $f$
DECLARE
  r record;
  own text := coalesce(route, '');
BEGIN
  IF own = '' THEN
    own := coalesce((SELECT min(c."CodigoRuta") FROM "COMPONEN" c WHERE c."CodigoArticulo" = coalesce(article, '')), '');
  END IF;
  FOR r IN SELECT c."CodigoComponente" AS k, c."CodigoRutaComponente" AS kr,
                  coalesce(c."Cantidad"::double precision, 0) * factor AS q, c."Tipo" AS t,
                  coalesce(c."Tipo" = 'Conjunto', false) AS conjunto
             FROM "COMPONEN" c
            WHERE c."CodigoArticulo" = coalesce(article, '') AND c."CodigoRuta" = own
            ORDER BY c."NumeroSecuencia" LOOP
    IF level > 100 THEN
      RAISE EXCEPTION USING ERRCODE = '22000', MESSAGE =
        '[[530]] The statement terminated. The maximum recursion 100 has been exhausted before statement completion.';
    END IF;
    o_codigo := r.k; o_ruta := r.kr; o_cantidad := r.q; o_tipo := r.t;
    RETURN NEXT;
    IF r.conjunto THEN
      RETURN QUERY SELECT * FROM krm.t_explosion_nivel(r.k, r.kr, r.q, level + 1);
    END IF;
  END LOOP;
END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_explosioncomponentes(article text, route text)
RETURNS TABLE("CodigoArticulo" text, "CodigoRuta" text, "Cantidad" double precision, "Tipo" text)
LANGUAGE plpgsql STABLE AS $f$
BEGIN
  IF to_regclass('"COMPONEN"') IS NULL THEN RETURN; END IF;
  RETURN QUERY SELECT * FROM krm.t_explosion_nivel(article, route, 1::double precision, 1);
END $f$;
)SQL");
}

// The twin of movementTraceability: the documents behind a stock movement, one text of at
// most 100 characters; the movement type compares exactly, a missing table reads as no row.
QString traceabilityFunction()
{
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.t_document_reference(x text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN btrim(coalesce(x, '')) = '0' THEN '' ELSE btrim(coalesce(x, '')) END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_trazabilidadmovimiento(movement bigint, options text) RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  kind text COLLATE "C";
  doc bigint;
  line bigint;
  r record;
  found_row boolean;
  parts text[] := '{}';
  ref text;
BEGIN
  IF to_regclass('"MOVIMTO"') IS NULL THEN RETURN ''; END IF;
  SELECT m."TipoMovimiento"::text, coalesce(m."NumeroDocumento", 0)::bigint, coalesce(m."LineaDocumento", 0)::bigint
    INTO kind, doc, line FROM "MOVIMTO" m WHERE m."Numero" = coalesce(movement, 0) LIMIT 1;
  IF NOT FOUND THEN RETURN ''; END IF;
  IF kind IN ('EC', 'SDC') THEN
    IF to_regclass('"LENTRADA"') IS NULL OR to_regclass('"ENTRADA"') IS NULL THEN RETURN ''; END IF;
    SELECT coalesce(le."Destino"::text, '') AS destino, le."NumeroPedido"::text AS pedido,
           coalesce(le."LineaPedido"::text, '') AS lineapedido, coalesce(en."NumeroAlbaran"::text, '') AS albaran
      INTO r FROM "LENTRADA" le JOIN "ENTRADA" en ON le."NumeroRegistro" = en."NumeroRegistro"
     WHERE le."NumeroRegistro" = doc AND le."Linea" = line LIMIT 1;
    IF NOT FOUND THEN RETURN ''; END IF;
    IF r.destino <> '' THEN parts := parts || ('Destino:' || r.destino); END IF;
    ref := krm.t_document_reference(r.pedido);
    IF ref <> '' THEN parts := parts || ('N.Ped:' || ref || '/' || r.lineapedido); END IF;
    parts := parts || ('N.Alb:' || r.albaran);
  ELSIF kind IN ('SV', 'EDV') THEN
    IF to_regclass('"LALBARAN"') IS NULL THEN RETURN ''; END IF;
    SELECT coalesce(la."NumeroFactura"::double precision, 0) AS factura, coalesce(la."NumeroFactura"::text, '') AS facturatexto,
           la."NumeroRegistro"::text AS registro, coalesce(la."LineaRegistro"::text, '') AS linearegistro
      INTO r FROM "LALBARAN" la WHERE la."NumeroAlbaran" = doc AND la."Linea" = line LIMIT 1;
    IF NOT FOUND THEN RETURN ''; END IF;
    IF r.factura >= 1 THEN parts := parts || ('Fra:' || r.facturatexto); END IF;
    ref := krm.t_document_reference(r.registro);
    IF ref <> '' THEN parts := parts || ('Reg.Ped:' || ref || '/' || r.linearegistro); END IF;
  ELSIF kind IN ('EOF', 'EDF', 'SOF', 'EDE') THEN
    ref := '';
    IF to_regclass('"ORDEN"') IS NOT NULL THEN
      ref := krm.t_document_reference((SELECT o."NumeroPedido"::text FROM "ORDEN" o WHERE o."Numero" = doc LIMIT 1));
    END IF;
    IF ref = '' AND to_regclass('"ORDENF"') IS NOT NULL THEN
      ref := krm.t_document_reference((SELECT f."NumeroPedido"::text FROM "ORDENF" f WHERE f."NumeroOrden" = doc LIMIT 1));
    END IF;
    IF ref <> '' THEN parts := parts || ('Reg.Ped:' || ref); END IF;
  END IF;
  RETURN left(array_to_string(parts, ', '), 100);
END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_trazabilidadmovimiento(movement double precision, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_trazabilidadmovimiento(coalesce(movement, 0)::bigint, options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_trazabilidadmovimiento(movement text, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_trazabilidadmovimiento(krm.t_integer_argument(movement), options) $f$;
)SQL");
}

} // namespace

QString warehouseObjects()
{
    // Stock on consignment is not kept: none for every article.
    return stockFunction("fnpralix_stockarticulo", "StockArticulo", nullptr)
        + stockFunction("fnpralix_stockalmacen", "StockAlmacen", "CodigoAlmacen")
        + stockFunction("fnpralix_stocklote", "StockLote", "NumeroLote")
        + stockFunction("fnpralix_stockversion", "StockVersion", "Version")
        + QStringLiteral("CREATE OR REPLACE FUNCTION krm.fnpralix_stockconsignacion(article text, value text) "
                         "RETURNS double precision\n"
                         "LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT 0::double precision $f$;\n")
        + combinedStockFunction() + explosionFunction() + traceabilityFunction();
}

} // namespace server::postgres::builtins
