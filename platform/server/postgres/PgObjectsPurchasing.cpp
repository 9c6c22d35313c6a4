// The purchasing objects on PostgreSQL, each the SQL twin of its C++ body (PurchasingObjects):
// the received and pending quantities of a purchase-order line and what the pending part is
// worth, and the same for a customer-order line's deliveries. The tables are read in the
// schema of the calling statement's database (search_path); a missing order line, or order
// 0, answers 0. Every amount is rounded half away from zero to its currency's decimals at
// each step, as the data module rounds a line's amount.
//
// Each function takes its numbers as bigint; the double precision form (the translation
// passes decimals as floats) rounds half to even as the layer's integers do, and the text
// form reads a number out of the text (NULL, '' and what is no number count 0), also beside
// a number.
#include "platform/server/postgres/PgBuiltins.h"

namespace server::postgres::builtins {

namespace {

// The other forms of a function of two numbers (and `rest`, the arguments after them): double
// precision, text, and text mixed with a number (a quoted number beside a column).
QString lineForms(const char *name, const char *rest = "", const char *restNames = "")
{
    // Builds one overload. `a` and `b` are the declared types of the two numbers, `readA` and
    // `readB` the SQL expressions that turn o and l into bigint. Those expressions name the
    // parameters, so they must agree with the names in the declaration below.
    const auto form = [&](const char *a, const char *b, const char *readA, const char *readB) {
        // The body calls the same function name, yet does not call itself: both arguments are
        // bigint by then, so PostgreSQL picks the bigint form, which holds the real work. CREATE
        // OR REPLACE cannot rename a parameter or change the return type of a function that
        // exists, so altering o, l or the result here would fail on a database that already has
        // these forms unless they are dropped first.
        return QStringLiteral("CREATE OR REPLACE FUNCTION krm.%1(o %2, l %3%4) RETURNS double precision\n"
                              "LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.%1(%5, %6%7) $f$;\n")
            .arg(QLatin1String(name), QLatin1String(a), QLatin1String(b), QLatin1String(rest), QLatin1String(readA),
                 QLatin1String(readB), QLatin1String(restNames));
    };
    // The cast rounds to the nearest integer, with halves going to the even one: 2.5 becomes 2 and
    // 3.5 becomes 4. NULL is turned into 0 before the cast.
    const char *number = "coalesce(o, 0)::bigint", *numberL = "coalesce(l, 0)::bigint";
    // A text is cut, not rounded, when it is no plain integer: '2.7' reads as 2, while the number
    // 2.7 reads as 3 in the form above.
    const char *text = "krm.t_integer_argument(o)", *textL = "krm.t_integer_argument(l)";
    // All four pairings are needed because PostgreSQL converts neither double precision to bigint
    // nor text to a number by itself when choosing a function. An integer does widen to double
    // precision, so an integer column beside a text argument finds one of the mixed forms.
    return form("double precision", "double precision", number, numberL) + form("text", "text", text, textL)
        + form("text", "double precision", text, numberL) + form("double precision", "text", number, textL);
}

} // namespace

// Returns the script as text and runs nothing. Order matters in it: PostgreSQL normally checks the
// body of an SQL-language function when it is created, so t_integer_argument and the bigint forms
// have to stand before the overloads that call them. The plpgsql bodies look up the functions they
// call only when they run. Every statement is a CREATE OR REPLACE or a DROP IF EXISTS, so the
// script can be run again over its own result.
QString purchasingObjects()
{
    // Rounding at each step of t_line_amount changes results: 1 at 1.14 with discounts 10, 10 and
    // 0 and two decimals goes 1.14, 1.03, 0.93, where a single rounding at the end would give
    // 0.92. In t_in_base_currency, 100 at rate 1.25 is 125, or 80 when inverted; a rate of 0 or
    // NULL becomes 1, which also avoids a division by zero. PARAGENE is read through EXECUTE after
    // to_regclass, so a schema without that table still works, multiplying by the rate and using
    // the decimals of currency 0.
    QString sql = QStringLiteral(R"SQL(
-- A number argument given as text: NULL or blank is 0, an integer is read as one, another
-- number is cut to its integer part, and a text that is no number counts 0.
CREATE OR REPLACE FUNCTION krm.t_integer_argument(x text) RETURNS bigint
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $f$
DECLARE
  t text COLLATE "C" := btrim(x COLLATE "C");
BEGIN
  IF t IS NULL OR t = '' THEN RETURN 0; END IF;
  IF t ~ '^[+-]?[0-9]{1,18}$' THEN RETURN t::bigint; END IF;
  RETURN trunc(t::double precision)::bigint;
EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range THEN
  RETURN 0;
END $f$;

-- What a purchase-order line received: its LENTRADA rows.
CREATE OR REPLACE FUNCTION krm.fnpralix_cantidadrecibidapedido(o bigint, l bigint) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT coalesce((SELECT sum(e."Cantidad")::double precision FROM "LENTRADA" e
                 WHERE e."NumeroPedido" = coalesce(o, 0) AND e."LineaPedido" = coalesce(l, 0)), 0) $f$;

-- What it still has to receive: nothing for a finished or cancelled line, else the ordered
-- quantity less the line's own receipts; never below 0. (An older form took a third argument.)
DROP FUNCTION IF EXISTS krm.t_order_line_pending(bigint, bigint, boolean);
CREATE OR REPLACE FUNCTION krm.t_order_line_pending(o bigint, l bigint) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT coalesce((
  SELECT CASE WHEN upper(btrim(lp."Estado")) IN ('TERMINADO', 'ANULADO') THEN 0
    ELSE greatest(0, coalesce(lp."Cantidad", 0)::double precision - coalesce(
      (SELECT sum(e."Cantidad") FROM "LENTRADA" e WHERE e."NumeroPedido" = lp."NumeroPedido" AND e."LineaPedido" = lp."Linea"),
      0)::double precision) END
  FROM "LPEDIDOC" lp JOIN "PEDIDOC" p ON lp."NumeroPedido" = p."NumeroPedido"
  WHERE lp."NumeroPedido" = coalesce(o, 0) AND lp."Linea" = coalesce(l, 0)), 0) $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_cantidadpterecibirpedido(o bigint, l bigint) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$ SELECT krm.t_order_line_pending(o, l) $f$;

-- `quantity` at `price` less three discounts in cascade, each step rounded to the decimals
-- of `currency`.
CREATE OR REPLACE FUNCTION krm.t_line_amount(quantity double precision, price double precision, d1 double precision,
                                             d2 double precision, d3 double precision, currency bigint)
RETURNS double precision LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  d int := krm.t_currency_decimals(currency);
  amount float8 := krm.t_round_amount(quantity * coalesce(price, 0), d);
BEGIN
  amount := krm.t_round_amount(amount * (1 - coalesce(d1, 0) / 100), d);
  amount := krm.t_round_amount(amount * (1 - coalesce(d2, 0) / 100), d);
  RETURN krm.t_round_amount(amount * (1 - coalesce(d3, 0) / 100), d);
END $f$;

-- An amount in the base currency at `rate` as ValorAlCambio converts it: 0 counts as 1,
-- divided when PARAGENE.TipoCambioInvertido is "SI", rounded to the base currency's decimals.
CREATE OR REPLACE FUNCTION krm.t_in_base_currency(amount double precision, rate double precision) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  inverted text;
  base_currency bigint := 0;
  r float8 := CASE WHEN coalesce(rate, 0) = 0 THEN 1 ELSE rate END;
BEGIN
  IF to_regclass('"PARAGENE"') IS NOT NULL THEN
    EXECUTE 'SELECT btrim("TipoCambioInvertido"), coalesce("CodigoMonedaBase", 0)::bigint FROM "PARAGENE" LIMIT 1'
      INTO inverted, base_currency;
  END IF;
  RETURN krm.t_round_amount(CASE WHEN upper(coalesce(inverted, '')) = 'SI' THEN amount / r ELSE amount * r END,
                            krm.t_currency_decimals(coalesce(base_currency, 0)));
END $f$;

-- What a purchase-order line still has to receive is worth, counting only its own receipts
-- in every state: at its price and discounts in the order's currency, then in the base one.
CREATE OR REPLACE FUNCTION krm.fnpralix_importepterecibirpedido(o bigint, l bigint) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  pending float8 := krm.t_order_line_pending(o, l);
  line record;
BEGIN
  IF pending = 0 THEN RETURN 0; END IF;
  SELECT lp."Precio"::float8 AS price, lp."Dto1"::float8 AS d1, lp."Dto2"::float8 AS d2, lp."Dto3"::float8 AS d3,
         p."Cambio"::float8 AS rate, coalesce(p."CodigoMoneda", 0)::bigint AS currency
    INTO line
    FROM "LPEDIDOC" lp JOIN "PEDIDOC" p ON lp."NumeroPedido" = p."NumeroPedido"
    WHERE lp."NumeroPedido" = o AND lp."Linea" = l;
  RETURN krm.t_in_base_currency(krm.t_line_amount(pending, line.price, line.d1, line.d2, line.d3, line.currency),
                                line.rate);
END $f$;

-- A customer-order line (LPEDIDO): what its delivery notes (LALBARAN) brought, and what it
-- still has to deliver (nothing when finished or cancelled, never below 0); record 0 has
-- neither.
CREATE OR REPLACE FUNCTION krm.fnpralix_cantidadenviadapedido(r bigint, l bigint) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN coalesce(r, 0) = 0 THEN 0 ELSE coalesce((
  SELECT sum(a."Cantidad")::double precision FROM "LALBARAN" a
  WHERE a."NumeroRegistro" = r AND a."LineaRegistro" = coalesce(l, 0)), 0) END $f$;
CREATE OR REPLACE FUNCTION krm.fnpralix_cantidadpteenviarpedido(r bigint, l bigint) RETURNS double precision
LANGUAGE sql STABLE PARALLEL SAFE AS $f$
SELECT CASE WHEN coalesce(r, 0) = 0 THEN 0 ELSE coalesce((
  SELECT CASE WHEN upper(btrim(lp."Estado")) IN ('TERMINADO', 'ANULADO') THEN 0
    ELSE greatest(0, coalesce(lp."Cantidad", 0)::double precision - krm.fnpralix_cantidadenviadapedido(r, l)) END
  FROM "LPEDIDO" lp WHERE lp."NumeroRegistro" = r AND lp."Linea" = coalesce(l, 0)), 0) END $f$;

-- What a customer-order line still has to deliver is worth: in the order's currency for
-- `kind` "MonedaOriginal", in the base currency at PEDIDO.Cambio for any other kind.
CREATE OR REPLACE FUNCTION krm.fnpralix_importepteenviarpedido(r bigint, l bigint, kind text) RETURNS double precision
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $f$
DECLARE
  pending float8 := krm.fnpralix_cantidadpteenviarpedido(r, l);
  line record;
  amount float8;
BEGIN
  IF pending = 0 THEN RETURN 0; END IF;
  SELECT lp."Precio"::float8 AS price, lp."Dto1"::float8 AS d1, lp."Dto2"::float8 AS d2, lp."Dto3"::float8 AS d3,
         p."Cambio"::float8 AS rate, coalesce(p."CodigoMoneda", 0)::bigint AS currency
    INTO line
    FROM "LPEDIDO" lp JOIN "PEDIDO" p ON lp."NumeroRegistro" = p."NumeroRegistro"
    WHERE lp."NumeroRegistro" = r AND lp."Linea" = l;
  IF NOT FOUND THEN RETURN 0; END IF;
  amount := krm.t_line_amount(pending, line.price, line.d1, line.d2, line.d3, line.currency);
  IF upper(btrim(coalesce(kind, '') COLLATE "C")) = 'MONEDAORIGINAL' THEN RETURN amount; END IF;
  RETURN krm.t_in_base_currency(amount, line.rate);
END $f$;
)SQL");
    // These names must match bigint functions created in the script above. A new function of two
    // numbers has to be listed here as well, or calls with decimals or text arguments will find no
    // form that takes them. The overloads call the second parameter l and the first o even where
    // the bigint form says r, which is harmless because arguments are passed by position.
    for (const char *name : {"fnpralix_cantidadrecibidapedido", "fnpralix_cantidadpterecibirpedido",
                             "fnpralix_importepterecibirpedido", "fnpralix_cantidadenviadapedido",
                             "fnpralix_cantidadpteenviarpedido"})
        sql += lineForms(name);
    // The extra pieces start with a comma because they are appended straight after the second
    // argument: the declaration becomes (o text, l text, kind text) and the call ends in ", kind".
    // The value passes through unchanged, and the bigint form alone decides what it means.
    sql += lineForms("fnpralix_importepteenviarpedido", ", kind text", ", kind");
    return sql;
}

} // namespace server::postgres::builtins
