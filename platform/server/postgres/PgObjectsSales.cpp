// The sales documents' totals on PostgreSQL (fnPralix_CalculaTotalesPedido,
// fnPralix_CalculaTotalesOferta, fnPralix_CalculaTotalesAlbaran), step for step as SalesTotals computes them: the lines by
// Linea grouped by VAT and surcharge pair in the order each pair first appears, the net weight
// from ARTICULO.MasaNeta, freight "En Factura" before or after the discounts as
// IncluirPortesEnDtosVenta says, the header's discounts per group (in cascade unless
// DtosCascadaVenta is "NO"), the financing surcharge in the bases when IVARgoFinanciacionVenta
// is "SI", VAT and surcharge per group, every amount rounded half away from zero to the
// currency's decimals, and "EnMonedaBase" converting at the document's rate. The tables are
// the program's own names, written with format('%I'); PARAGENE and ARTICULO count as empty
// when the database has none.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

// Returns one SQL script that creates a shared PL/pgSQL routine, krm.t_sales_totals, and thin
// wrappers for orders, offers and delivery notes. Each wrapper has a bigint form that names the
// tables and key column, while the float and text forms turn their argument into a bigint and call
// that one. The routine reads the header, then the parameters, then gathers the lines into tax
// groups, and passes those groups through freight, discounts, financing and tax in that order.
// Each stage works on the bases the previous one rounded, so moving a stage changes the cents. The
// result is text, one amount per line.
QString salesObjects()
{
    // The header is read with EXECUTE ... INTO, which does not set FOUND, so the row count comes
    // from GET DIAGNOSTICS. When the document does not exist, INTO leaves cambio, dc and the other
    // targets NULL; the rows_found test keeps those NULLs out of the arithmetic, and the caller
    // still gets the full list of lines, with the amounts at their initial zeros. A NULL document
    // number becomes 0 in the wrappers and takes the same path as any other number. A PARAGENE
    // table lacking one of the five columns resets all five parameters, since they are read by one
    // statement.
    return QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION krm.t_sales_totals(header_table text, lines_table text, key_column text,
                                              document bigint, options text, offer boolean, total_name text)
RETURNS text LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  rows_found bigint;
  cambio float8 := 0; dc float8 := 0; de float8 := 0; dp float8 := 0; rf float8 := 0;
  tipo_portes text; portes float8 := 0; iva_portes float8 := 0; rgo_portes float8 := 0;
  currency bigint := 0; d int := 2;
  tipo_invertido text; dtos_cascada text; iva_rgo text; incluir text; moneda_base bigint := 0;
  en_factura boolean;
  g record;
  ivas float8[] := '{}'; rgos float8[] := '{}'; bases float8[] := '{}';
  n int := 0; i int; k int;
  comercial float8; especial float8; ppago float8; rgo float8; iva_i float8; rgo_i float8;
  v_dc float8 := 0; v_de float8 := 0; v_dp float8 := 0; v_rf float8 := 0;
  v_sub float8 := 0; v_base float8 := 0; v_imp float8 := 0; v_total float8 := 0; v_peso float8 := 0;
  b_iva float8[] := array_fill(0::float8, ARRAY[10]); p_iva float8[] := array_fill(0::float8, ARRAY[10]);
  p_rgo float8[] := array_fill(0::float8, ARRAY[10]); i_iva float8[] := array_fill(0::float8, ARRAY[10]);
  i_rgo float8[] := array_fill(0::float8, ARRAY[10]);
  base_d int; rate numeric; inverted boolean;
  lines text[];
  has_articles boolean := to_regclass('"ARTICULO"') IS NOT NULL;
BEGIN
  EXECUTE format('SELECT coalesce("Cambio", 0)::float8, coalesce("CodigoMoneda", 0)::bigint, coalesce("DtoComercial", 0)::float8, '
                 'coalesce("DtoEspecial", 0)::float8, coalesce("DtoPPago", 0)::float8, coalesce("RgoFinanciacion", 0)::float8, '
                 'btrim("TipoPortes"), coalesce("ImportePortes", 0)::float8, coalesce("PorcentajeIVAPortes", 0)::float8, '
                 'coalesce("PorcentajeRgoPortes", 0)::float8 FROM %I WHERE %I = $1', header_table, key_column)
    INTO cambio, currency, dc, de, dp, rf, tipo_portes, portes, iva_portes, rgo_portes USING document;
  GET DIAGNOSTICS rows_found = ROW_COUNT;
  IF rows_found > 0 THEN
    d := krm.t_currency_decimals(currency);
    IF to_regclass('"PARAGENE"') IS NOT NULL THEN
      BEGIN
        EXECUTE 'SELECT btrim("DtosCascadaVenta"), btrim("IVARgoFinanciacionVenta"), btrim("IncluirPortesEnDtosVenta"), '
                'btrim("TipoCambioInvertido"), coalesce("CodigoMonedaBase", 0)::bigint FROM "PARAGENE" LIMIT 1'
          INTO dtos_cascada, iva_rgo, incluir, tipo_invertido, moneda_base;
      EXCEPTION WHEN undefined_column THEN
        -- Parameters without the sales columns count as empty.
        dtos_cascada := NULL; iva_rgo := NULL; incluir := NULL; tipo_invertido := NULL; moneda_base := 0;
      END;
    END IF;
    incluir := upper(coalesce(incluir, ''));
    en_factura := upper(coalesce(tipo_portes, '')) = 'EN FACTURA';
    FOR g IN EXECUTE format('SELECT coalesce(L."Importe", 0)::float8 AS importe, coalesce(L."PorcentajeIVA", 0)::float8 AS iva, '
                            'coalesce(L."PorcentajeRgo", 0)::float8 AS rgo, coalesce(L."Cantidad", 0)::float8 AS cantidad, %s AS masa '
                            'FROM %I L %s WHERE L.%I = $1 %s ORDER BY L."Linea"',
                            CASE WHEN has_articles THEN 'coalesce(A."MasaNeta", 0)::float8' ELSE '0::float8' END,
                            lines_table,
                            CASE WHEN has_articles THEN 'LEFT JOIN "ARTICULO" A ON A."Codigo" = L."CodigoArticulo"' ELSE '' END,
                            key_column,
                            CASE WHEN coalesce(options, '') ILIKE '%ExcluirAnulados%'
                              THEN 'AND (L."Estado" IS NULL OR upper(btrim(L."Estado")) <> ''ANULADO'')' ELSE '' END)
      USING document LOOP
      v_sub := v_sub + g.importe;
      v_peso := v_peso + g.cantidad * g.masa;
      k := NULL;
      FOR i IN 1 .. n LOOP
        IF ivas[i] = g.iva AND rgos[i] = g.rgo THEN k := i; EXIT; END IF;
      END LOOP;
      IF k IS NULL THEN
        n := n + 1; ivas := ivas || g.iva; rgos := rgos || g.rgo; bases := bases || g.importe;
      ELSE
        bases[k] := bases[k] + g.importe;
      END IF;
    END LOOP;
    v_sub := krm.t_round_amount(v_sub, d);
    IF en_factura AND incluir = 'SI' THEN
      k := NULL;
      FOR i IN 1 .. n LOOP
        IF ivas[i] = iva_portes AND rgos[i] = rgo_portes THEN k := i; EXIT; END IF;
      END LOOP;
      IF k IS NULL THEN
        n := n + 1; ivas := ivas || iva_portes; rgos := rgos || rgo_portes; bases := bases || portes;
      ELSE
        bases[k] := bases[k] + portes;
      END IF;
    END IF;
    FOR i IN 1 .. n LOOP
      bases[i] := krm.t_round_amount(bases[i], d);
      comercial := krm.t_round_amount(dc * bases[i] / 100, d);
      IF upper(coalesce(dtos_cascada, '')) <> 'NO' THEN
        especial := krm.t_round_amount(de * (bases[i] - comercial) / 100, d);
        ppago := krm.t_round_amount(dp * (bases[i] - comercial - especial) / 100, d);
      ELSE
        especial := krm.t_round_amount(de * bases[i] / 100, d);
        ppago := krm.t_round_amount(dp * bases[i] / 100, d);
      END IF;
      bases[i] := krm.t_round_amount(bases[i] - comercial - especial - ppago, d);
      v_dc := v_dc + comercial; v_de := v_de + especial; v_dp := v_dp + ppago;
    END LOOP;
    IF en_factura AND incluir IN ('', 'NO') THEN
      k := NULL;
      FOR i IN 1 .. n LOOP
        IF ivas[i] = iva_portes AND rgos[i] = rgo_portes THEN k := i; EXIT; END IF;
      END LOOP;
      IF k IS NULL THEN
        n := n + 1; ivas := ivas || iva_portes; rgos := rgos || rgo_portes; bases := bases || krm.t_round_amount(portes, d);
      ELSE
        bases[k] := krm.t_round_amount(bases[k] + portes, d);
      END IF;
    END IF;
    FOR i IN 1 .. n LOOP
      rgo := krm.t_round_amount(rf * bases[i] / 100, d);
      v_rf := v_rf + rgo;
      IF upper(coalesce(iva_rgo, '')) = 'SI' THEN
        bases[i] := krm.t_round_amount(bases[i] + rgo, d);
      END IF;
      iva_i := krm.t_round_amount(bases[i] * ivas[i] / 100, d);
      rgo_i := krm.t_round_amount(bases[i] * rgos[i] / 100, d);
      v_base := v_base + bases[i];
      v_imp := v_imp + iva_i + rgo_i;
      IF i <= 10 THEN
        b_iva[i] := bases[i]; p_iva[i] := ivas[i]; p_rgo[i] := rgos[i]; i_iva[i] := iva_i; i_rgo[i] := rgo_i;
      END IF;
    END LOOP;
    v_dc := krm.t_round_amount(v_dc, d); v_de := krm.t_round_amount(v_de, d); v_dp := krm.t_round_amount(v_dp, d);
    v_rf := krm.t_round_amount(v_rf, d);
    v_base := krm.t_round_amount(v_base, d);
    v_imp := krm.t_round_amount(v_imp, d);
    v_total := krm.t_round_amount(v_base + v_imp + CASE WHEN upper(coalesce(iva_rgo, '')) = 'SI' THEN 0 ELSE v_rf END, d);
    IF coalesce(options, '') ILIKE '%EnMonedaBase%' THEN
      base_d := krm.t_currency_decimals(moneda_base);
      rate := CASE WHEN cambio = 0 THEN 1 ELSE cambio::numeric END;
      inverted := upper(coalesce(tipo_invertido, '')) = 'SI';
      v_dc := krm.t_round_amount(CASE WHEN inverted THEN v_dc / rate ELSE v_dc * rate END, base_d);
      v_de := krm.t_round_amount(CASE WHEN inverted THEN v_de / rate ELSE v_de * rate END, base_d);
      v_dp := krm.t_round_amount(CASE WHEN inverted THEN v_dp / rate ELSE v_dp * rate END, base_d);
      v_rf := krm.t_round_amount(CASE WHEN inverted THEN v_rf / rate ELSE v_rf * rate END, base_d);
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
  lines := ARRAY[krm.t_amount_line('ImporteDtoComercial', v_dc), krm.t_amount_line('ImporteDtoEspecial', v_de),
                 krm.t_amount_line('ImporteDtoPPago', v_dp), krm.t_amount_line('ImporteRgoFinanciacion', v_rf),
                 krm.t_amount_line('Subtotal', v_sub), krm.t_amount_line('BaseImponible', v_base),
                 krm.t_amount_line('Impuestos', v_imp)];
  IF offer THEN
    lines := lines || krm.t_amount_line(coalesce(total_name, 'TotalOferta'), v_total);
    FOR i IN 1 .. 3 LOOP lines := lines || krm.t_amount_line('BaseImponible' || i, b_iva[i]); END LOOP;
    FOR i IN 1 .. 3 LOOP lines := lines || krm.t_amount_line('PorcentajeIVA' || i, p_iva[i]); END LOOP;
    FOR i IN 1 .. 3 LOOP lines := lines || krm.t_amount_line('ImporteIVA' || i, i_iva[i]); END LOOP;
    FOR i IN 1 .. 3 LOOP lines := lines || krm.t_amount_line('PorcentajeRGO' || i, p_rgo[i]); END LOOP;
    FOR i IN 1 .. 3 LOOP lines := lines || krm.t_amount_line('ImporteRGO' || i, i_rgo[i]); END LOOP;
    lines := lines || krm.t_amount_line('TotalPesoNeto', v_peso);
  ELSE
    lines := lines || krm.t_amount_line('TotalPedido', v_total) || krm.t_amount_line('TotalPesoNeto', v_peso);
    FOR i IN 1 .. 10 LOOP
      lines := lines || krm.t_amount_line('BaseImponible' || i, b_iva[i]) || krm.t_amount_line('PorcentajeIVA' || i, p_iva[i])
               || krm.t_amount_line('ImporteIVA' || i, i_iva[i]) || krm.t_amount_line('PorcentajeRgo' || i, p_rgo[i])
               || krm.t_amount_line('ImporteRgo' || i, i_rgo[i]);
    END LOOP;
  END IF;
  RETURN array_to_string(lines, E'\r\n');
END $f$;

CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalespedido(o bigint, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_sales_totals('PEDIDO', 'LPEDIDO', 'NumeroRegistro', coalesce(o, 0), options, false, NULL) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalespedido(o double precision, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalespedido(coalesce(o, 0)::bigint, options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalespedido(o text, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalespedido(krm.t_integer_argument(o), options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesoferta(o bigint, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_sales_totals('OFERTA', 'LOFERTA', 'NumeroOferta', coalesce(o, 0), options, true, 'TotalOferta') $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesoferta(o double precision, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalesoferta(coalesce(o, 0)::bigint, options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesoferta(o text, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalesoferta(krm.t_integer_argument(o), options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesalbaran(o bigint, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.t_sales_totals('ALBARAN', 'LALBARAN', 'NumeroAlbaran', coalesce(o, 0), options, true, 'TotalAlbaran') $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesalbaran(o double precision, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalesalbaran(coalesce(o, 0)::bigint, options) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_calculatotalesalbaran(o text, options text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT krm.fnpralix_calculatotalesalbaran(krm.t_integer_argument(o), options) $f$;
)SQL");
}

} // namespace server::postgres::builtins
