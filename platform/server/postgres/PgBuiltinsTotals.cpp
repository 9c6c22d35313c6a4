// The totals of a purchasing document on PostgreSQL (fnPralix_CalculaTotalesPedidoProveedor,
// fnPralix_CalculaTotalesOfertaProveedor), step for step as PurchasingObjects computes them:
// the lines' amounts grouped by VAT and surcharge pair in the order the lines first bring
// each pair, the header's discounts per group (in cascade unless PARAGENE says "NO"), the
// financing surcharge, VAT and surcharge per group, every amount rounded half away from zero
// to the currency's decimals, and "EnMonedaBase" converting at the document's rate. The
// tables are the program's own names, written with format('%I'); PARAGENE, MONEDA and
// PROVEEDR count as empty when the database has none.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

// Returns the SQL script for the document totals, in which t_document_totals does the work and the
// fnpralix functions only pick the tables, the key column and the output form. It reads the header
// first, as the currency found there sets the decimals for every later rounding, then gathers the
// lines into groups, takes off discounts and adds the financing surcharge, and taxes each group in
// a second loop. Conversion to the base currency comes last, on finished amounts. The result is
// text, one name and value a line. A document without a header skips all the sums and still
// returns its full list, with zeros.
QString totalsFunctions()
{
    // t_round_amount works in numeric because a double holds 0.285 only approximately, and the
    // error could push a half to the wrong side. With d = 2, 0.285 scales to 28.5, rounds to 29
    // and gives 0.29; -0.285 gives -0.29. In t_amount_line the fixed 8 decimals ensure there is a
    // point for the trimming to stop at: 100 is written 100.00000000, loses its zeros down to
    // '100.' and then the point, so the zeros of the whole number stay.
    return QStringLiteral(R"SQL(
-- An amount rounded half away from zero to d decimals, its digits past the ninth decimal of
-- the scaled value dropped first (0.285 × 100 counts as the 28.5 it stands for).
CREATE OR REPLACE FUNCTION krm.t_round_amount(x double precision, d int) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT (round(round(x::numeric * 10::numeric ^ d, 9), 0) / 10::numeric ^ d)::double precision $f$;

-- "Name=value", "." as decimal point, at most 8 decimals, no trailing zeros.
CREATE OR REPLACE FUNCTION krm.t_amount_line(name text, v double precision) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$
SELECT name || '=' || CASE WHEN t = '-0' THEN '0' ELSE t END
FROM (SELECT rtrim(rtrim(round(coalesce(v, 0)::numeric, 8)::text, '0'), '.') AS t) AS s $f$;

CREATE OR REPLACE FUNCTION krm.t_currency_decimals(code bigint) RETURNS int
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  d int;
BEGIN
  IF to_regclass('"MONEDA"') IS NULL THEN RETURN 2; END IF;
  EXECUTE 'SELECT "Decimales"::int FROM "MONEDA" WHERE "Codigo" = $1' INTO d USING code;
  RETURN coalesce(d, 2);
END $f$;

-- The totals of `document` of header_table / lines_table (keyed by key_column) as
-- CRLF-separated lines: an order's full list (its total named TotalPedido), or, when
-- short_total names the total (TotalOferta, TotalRegEntrada), the eight lines of an offer or
-- a goods receipt.
DROP FUNCTION IF EXISTS krm.t_document_totals(text, text, text, bigint, text, boolean);
CREATE OR REPLACE FUNCTION krm.t_document_totals(header_table text, lines_table text, key_column text,
                                                 document bigint, options text, short_total text)
RETURNS text LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  rows_found bigint;
  cambio float8 := 0; dc float8 := 0; de float8 := 0; dp float8 := 0; rf float8 := 0;
  supplier bigint := 0; currency bigint := 0; d int := 2;
  tipo_invertido text; dtos_cascada text; iva_rgo text; moneda_base bigint := 0; sobre_base_iva text;
  g record;
  ivas float8[] := '{}'; rgos float8[] := '{}'; bases float8[] := '{}';
  n int := 0; i int; k int;
  comercial float8; especial float8; ppago float8; sobre float8; rgo float8; iva float8; rgo_g float8;
  v_dc float8 := 0; v_de float8 := 0; v_dp float8 := 0; v_rf float8 := 0; v_brf float8 := 0;
  v_sub float8 := 0; v_base float8 := 0; v_imp float8 := 0; v_total float8 := 0; outside float8 := 0;
  b_iva float8[] := array_fill(0::float8, ARRAY[10]); p_iva float8[] := array_fill(0::float8, ARRAY[10]);
  p_rgo float8[] := array_fill(0::float8, ARRAY[10]); i_iva float8[] := array_fill(0::float8, ARRAY[10]);
  i_rgo float8[] := array_fill(0::float8, ARRAY[10]);
  base_d int; rate numeric; inverted boolean;
  lines text[];
BEGIN
  EXECUTE format('SELECT coalesce("Cambio", 0)::float8, coalesce("CodigoMoneda", 0)::bigint, coalesce("DtoComercial", 0)::float8, '
                 'coalesce("DtoEspecial", 0)::float8, coalesce("DtoPPago", 0)::float8, coalesce("RgoFinanciacion", 0)::float8, '
                 'coalesce("CodigoProveedor", 0)::bigint FROM %I WHERE %I = $1', header_table, key_column)
    INTO cambio, currency, dc, de, dp, rf, supplier USING document;
  GET DIAGNOSTICS rows_found = ROW_COUNT;
  IF rows_found > 0 THEN
    d := krm.t_currency_decimals(currency);
    FOR g IN EXECUTE format('SELECT coalesce("PorcentajeIVA", 0)::float8 AS iva, coalesce("PorcentajeRgo", 0)::float8 AS rgo, '
                            'coalesce(sum("Importe"), 0)::float8 AS base FROM %I WHERE %I = $1 %s '
                            'GROUP BY 1, 2 ORDER BY min("Linea")', lines_table, key_column,
                            CASE WHEN coalesce(options, '') ILIKE '%ExcluirAnulados%'
                              THEN 'AND ("Estado" IS NULL OR upper(btrim("Estado")) <> ''ANULADO'')' ELSE '' END)
      USING document LOOP
      v_sub := v_sub + g.base;
      k := array_position(ivas, g.iva);
      WHILE k IS NOT NULL AND rgos[k] <> g.rgo LOOP
        k := array_position(ivas, g.iva, k + 1);
      END LOOP;
      IF k IS NULL THEN
        n := n + 1;
        ivas := ivas || g.iva; rgos := rgos || g.rgo; bases := bases || g.base;
      ELSE
        bases[k] := bases[k] + g.base;
      END IF;
    END LOOP;
    v_sub := krm.t_round_amount(v_sub, d);
    IF to_regclass('"PARAGENE"') IS NOT NULL THEN
      EXECUTE 'SELECT btrim("TipoCambioInvertido"), btrim("DtosCascadaCompra"), btrim("IVARgoFinanciacionCompra"), '
              'coalesce("CodigoMonedaBase", 0)::bigint FROM "PARAGENE" LIMIT 1'
        INTO tipo_invertido, dtos_cascada, iva_rgo, moneda_base;
    END IF;
    IF to_regclass('"PROVEEDR"') IS NOT NULL THEN
      EXECUTE 'SELECT btrim("RgoFinancSBaseMasIVA") FROM "PROVEEDR" WHERE "Codigo" = $1' INTO sobre_base_iva USING supplier;
    END IF;
    FOR i IN 1 .. n LOOP
      bases[i] := krm.t_round_amount(bases[i], d);
      comercial := krm.t_round_amount(dc / 100 * bases[i], d);
      IF upper(coalesce(dtos_cascada, '')) <> 'NO' THEN
        especial := krm.t_round_amount(de / 100 * (bases[i] - comercial), d);
        ppago := krm.t_round_amount(dp / 100 * (bases[i] - comercial - especial), d);
      ELSE
        especial := krm.t_round_amount(de / 100 * bases[i], d);
        ppago := krm.t_round_amount(dp / 100 * bases[i], d);
      END IF;
      bases[i] := krm.t_round_amount(bases[i] - comercial - especial - ppago, d);
      v_dc := v_dc + comercial; v_de := v_de + especial; v_dp := v_dp + ppago;
      IF upper(coalesce(sobre_base_iva, '')) = 'SI' THEN
        sobre := krm.t_round_amount((ivas[i] / 100 + 1) * bases[i], d);
        rgo := krm.t_round_amount(sobre * rf / 100, d);
        v_brf := v_brf + sobre; v_rf := v_rf + rgo; outside := outside + rgo;
      ELSE
        rgo := krm.t_round_amount(bases[i] * rf / 100, d);
        v_brf := v_brf + bases[i]; v_rf := v_rf + rgo;
        IF upper(coalesce(iva_rgo, '')) = 'SI' THEN
          bases[i] := krm.t_round_amount(bases[i] + rgo, d);
        ELSE
          outside := outside + rgo;
        END IF;
      END IF;
    END LOOP;
    FOR i IN 1 .. n LOOP
      iva := krm.t_round_amount(bases[i] * ivas[i] / 100, d);
      rgo_g := krm.t_round_amount(bases[i] * rgos[i] / 100, d);
      v_base := v_base + bases[i];
      v_imp := v_imp + iva + rgo_g;
      IF i <= 10 THEN
        b_iva[i] := bases[i]; p_iva[i] := ivas[i]; p_rgo[i] := rgos[i]; i_iva[i] := iva; i_rgo[i] := rgo_g;
      END IF;
    END LOOP;
    v_base := krm.t_round_amount(v_base + outside, d);
    v_imp := krm.t_round_amount(v_imp, d);
    v_dc := krm.t_round_amount(v_dc, d); v_de := krm.t_round_amount(v_de, d); v_dp := krm.t_round_amount(v_dp, d);
    v_rf := krm.t_round_amount(v_rf, d); v_brf := krm.t_round_amount(v_brf, d);
    v_total := krm.t_round_amount(v_base + v_imp, d);
    IF coalesce(options, '') ILIKE '%EnMonedaBase%' THEN
      base_d := krm.t_currency_decimals(moneda_base);
      rate := CASE WHEN cambio = 0 THEN 1 ELSE cambio::numeric END;
      inverted := upper(coalesce(tipo_invertido, '')) = 'SI';
      v_dc := krm.t_round_amount(CASE WHEN inverted THEN v_dc / rate ELSE v_dc * rate END, base_d);
      v_de := krm.t_round_amount(CASE WHEN inverted THEN v_de / rate ELSE v_de * rate END, base_d);
      v_dp := krm.t_round_amount(CASE WHEN inverted THEN v_dp / rate ELSE v_dp * rate END, base_d);
      v_rf := krm.t_round_amount(CASE WHEN inverted THEN v_rf / rate ELSE v_rf * rate END, base_d);
      v_brf := krm.t_round_amount(CASE WHEN inverted THEN v_brf / rate ELSE v_brf * rate END, base_d);
      v_sub := krm.t_round_amount(CASE WHEN inverted THEN v_sub / rate ELSE v_sub * rate END, base_d);
      v_base := krm.t_round_amount(CASE WHEN inverted THEN v_base / rate ELSE v_base * rate END, base_d);
      v_imp := krm.t_round_amount(CASE WHEN inverted THEN v_imp / rate ELSE v_imp * rate END, base_d);
      v_total := krm.t_round_amount(CASE WHEN inverted THEN v_total / rate ELSE v_total * rate END, base_d);
      FOR i IN 1 .. 10 LOOP
        b_iva[i] := krm.t_round_amount(CASE WHEN inverted THEN b_iva[i] / rate ELSE b_iva[i] * rate END, base_d);
        i_iva[i] := krm.t_round_amount(CASE WHEN inverted THEN i_iva[i] / rate ELSE i_iva[i] * rate END, base_d);
        i_rgo[i] := krm.t_round_amount(CASE WHEN inverted THEN i_rgo[i] / rate ELSE i_rgo[i] * rate END, base_d);
      END LOOP;
    END IF;
  END IF;
  IF short_total IS NOT NULL THEN
    lines := ARRAY[krm.t_amount_line('ImporteDtoComercial', v_dc), krm.t_amount_line('ImporteDtoEspecial', v_de),
                   krm.t_amount_line('ImporteDtoPPago', v_dp), krm.t_amount_line('ImporteRgoFinanciacion', v_rf),
                   krm.t_amount_line('Subtotal', v_sub), krm.t_amount_line('BaseImponible', v_base),
                   krm.t_amount_line('Impuestos', v_imp), krm.t_amount_line(short_total, v_total)];
    RETURN array_to_string(lines, E'\r\n');
  END IF;
  lines := ARRAY[krm.t_amount_line('ImporteDtoComercial', v_dc), krm.t_amount_line('ImporteDtoEspecial', v_de),
                 krm.t_amount_line('ImporteDtoPPago', v_dp), krm.t_amount_line('ImporteRgoFinanciacion', v_rf),
                 krm.t_amount_line('BaseImponibleRgoFinanciacion', v_brf), krm.t_amount_line('Subtotal', v_sub),
                 krm.t_amount_line('BaseImponible', v_base), krm.t_amount_line('Impuestos', v_imp),
                 krm.t_amount_line('TotalPedido', v_total)];
  FOR i IN 1 .. 10 LOOP
    lines := lines || krm.t_amount_line('BaseImponible' || i, b_iva[i]) || krm.t_amount_line('PorcentajeIVA' || i, p_iva[i])
             || krm.t_amount_line('PorcentajeRgo' || i, p_rgo[i]) || krm.t_amount_line('ImporteIVA' || i, i_iva[i])
             || krm.t_amount_line('ImporteRgo' || i, i_rgo[i]);
  END LOOP;
  RETURN array_to_string(lines, E'\r\n');
END $f$;

-- A number argument: NULL or '' is 0, a text is read as a number (krm.t_integer_argument).
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalespedidoproveedor(o bigint, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_document_totals('PEDIDOC', 'LPEDIDOC', 'NumeroPedido', coalesce(o, 0), options, NULL) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalespedidoproveedor(o double precision, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalespedidoproveedor(coalesce(o, 0)::bigint, options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalespedidoproveedor(o text, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalespedidoproveedor(krm.t_integer_argument(o), options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesregentrada(o bigint, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_document_totals('ENTRADA', 'LENTRADA', 'NumeroRegistro', coalesce(o, 0), options, 'TotalRegEntrada') $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesregentrada(o double precision, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalesregentrada(coalesce(o, 0)::bigint, options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesregentrada(o text, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalesregentrada(krm.t_integer_argument(o), options) $f$;
)SQL");
}

} // namespace server::postgres::builtins
