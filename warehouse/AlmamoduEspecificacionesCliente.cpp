// TMDAlmacen: the price agreement of an article for a customer, and its range conditions
// by date and quantity. Layers, each overriding the one before field by field: the article
// with the customer's tariff price and the priority discounts; the agreement of the
// customer's and the article's analysis groups (GACLIART); the customer-article
// agreement (CLIEARTI), whose net price wipes the discounts. The ranges add the dated
// tariff, the group ranges (GACLIARR) and the customer-article ranges (CLIEARTR).
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduEspecificacionesInterno.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// These columns are the ones the first layer can take from the customer's translation instead of
// the article.
bool EsDescripcion(const QString &n)
{
    return n == QLatin1String("Descripcion") || n == QLatin1String("DescripcionAmpliada");
}

// Only the three exact names pass, because the first layer turns the last character of the name
// into an array index.
bool EsDescuento(const QString &n)
{
    return n == QLatin1String("DtoLinea1") || n == QLatin1String("DtoLinea2") || n == QLatin1String("DtoLinea3");
}

// The analysis groups of the customer and of the article in their profiles' default
// categories.
struct Grupos {
    QString cliente;
    QString articulo;
};

Grupos GruposAnalisis(int cliente, const QString &articulo)
{
    // Without the data module both codes stay empty and the caller goes on.
    if (!ModuloDatos) return {};
    return {ModuloDatos->GrupoAnalisisDelDato(QStringLiteral("CLIENTE"),
                                              ModuloDatos->CategoriaGrupoPorDefecto(QStringLiteral("Cliente")),
                                              QString::number(cliente), QString()),
            ModuloDatos->GrupoAnalisisDelDato(QStringLiteral("ARTICULO"),
                                              ModuloDatos->CategoriaGrupoPorDefecto(QStringLiteral("Articulo")), articulo,
                                              QString())};
}

// A text column's non-empty text replaces the element (with a key, the keyed value).
void ReemplazarTexto(const TField *campo, const NombrePedido &n, Variant &elemento)
{
    // The test looks at the whole column, not at the keyed value, so any text in the column
    // replaces the element. An empty column keeps what the earlier layers left.
    if (!campo->AsString().isEmpty()) elemento = Variant(TextoConClave(campo, n.clave));
}

// A range row of the group or customer-article ranges over the five values.
void AplicarRango(const Fila &rango, QList<Variant> &r)
{
    // LeerFila gives null when no range matches, and the five values then stay as they are.
    if (!rango) return;
    const double precio = Numero(rango, "PrecioVenta");
    // A range price starts a new set of conditions, so the inherited discounts are cleared before
    // the range's own are written. From 100, 5, 0, 0, 3, a range with price 80 and DtoLinea2 10
    // gives 80, 0, 10, 0, 3. Clearing them later would erase the 10.
    if (precio != 0) {
        r[0] = Variant(precio);
        for (int i = 1; i <= 3; ++i) r[i] = Variant(0.0);
    }
    const char *descuentos[] = {"DtoLinea1", "DtoLinea2", "DtoLinea3"};
    for (int i = 0; i < 3; ++i) {
        const double d = Numero(rango, descuentos[i]);
        // A 0 in a range means not set, so a range without a price cannot bring an inherited
        // discount down to 0.
        if (d != 0) r[i + 1] = Variant(d);
    }
    const double comision = Numero(rango, "Comision");
    // The commission is independent of the price: a range price does not clear it.
    if (comision != 0) r[4] = Variant(comision);
}

// Both ends of the dates and of the quantities are included. When ranges overlap, the descending
// order puts the highest Linea first, and that is the row LeerFila leaves open.
QString CondicionesRango(TDateTime fecha, double cantidad)
{
    const QString f = LiteralFecha(fecha);
    const QString c = LiteralNumero(cantidad);
    return QStringLiteral("    AND DesdeFecha <= ") + f + QStringLiteral("    AND HastaFecha >= ") + f
        + QStringLiteral("    AND DesdeCantidad <= ") + c + QStringLiteral("    AND HastaCantidad >= ") + c
        + QStringLiteral("  ORDER BY Linea DESC");
}

} // namespace

// The result is an array with one element for each requested name, in the order of the request, so
// callers read it by position. It is Null when the article does not exist.
Variant TMDAlmacen::MirarEspecificacionCliente(int CodigoCliente, const QString &CodigoArticulo, const QString &Campos)
{
    if (MetodoExtImplementado(QStringLiteral("MirarEspecificacionCliente")))
        return Extension().MirarEspecificacionCliente(CodigoCliente, CodigoArticulo, Campos);
    const QString articulo = Literal(CodigoArticulo);
    const QString cliente = Literal(QString::number(CodigoCliente));
    const Fila art = LeerFila(this, QStringLiteral("SELECT * FROM ARTICULO WHERE Codigo = ") + articulo);
    // Only the article is required. An unknown customer still gets an answer, built on tariff 1
    // and the article's own texts and discounts.
    if (!art) return Variant::null();
    const Fila cli = LeerFila(this, QStringLiteral("SELECT * FROM CLIENTE WHERE Codigo = ") + cliente);
    const Fila traduccion =
        LeerFila(this, QStringLiteral("SELECT * FROM DESARTIC WHERE CodigoArticulo = ") + articulo
                           + QStringLiteral(" AND Idioma = ") + Literal(Texto(cli, "Idioma")));
    // The three discounts are taken as one set from the customer or from the article, never mixed.
    const Descuentos descuentos = DescuentosPorPrioridad(
        ParametroGeneral("PrioridadDtosLineaVenta") == QLatin1String("Cliente"), cli, art);

    const QList<NombrePedido> nombres = NombresPedidos(Campos);
    QList<Variant> r(nombres.size());
    // Set while the first loop runs and read by the group layer afterwards, so it does not matter
    // whether PrecioVenta comes before or after the discounts in the request.
    bool pidePrecio = false;
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        const NombrePedido &n = nombres[i];
        if (n.columna == QLatin1String("PrecioVenta")) {
            pidePrecio = true;
            const QString tarifa = cli ? Literal(Texto(cli, "Tarifa")) : QStringLiteral("1");
            const QString precio = PrimerValor(QStringLiteral("SELECT Precio FROM TARIFA WHERE CodigoArticulo = ") + articulo
                                               + QStringLiteral(" AND NumeroTarifa = ") + tarifa);
            // The price is kept as the text that was read, or "0" without a tariff row.
            // MirarEspecificacionRangoCliente converts it to a number later.
            r[i] = Variant(precio.isEmpty() ? QStringLiteral("0") : precio);
        } else if (n.columna == QLatin1String("Tarifa")) {
            r[i] = Variant(cli ? QString::number(ConvertirTextoEnEntero(Texto(cli, "Tarifa"))) : QStringLiteral("0"));
        } else if (EsDescuento(n.columna)) {
            // The last digit of the name selects the discount: "DtoLinea2" gives 2 and reads d[1].
            r[i] = Variant(Variant(descuentos.d[n.columna.right(1).toInt() - 1]).toString());
        } else if (EsDescripcion(n.columna)) {
            const QByteArray columna = n.columna.toLatin1();
            // The article's own text is used only when there is no customer or no translation row
            // in the customer's language.
            r[i] = Variant(cli && traduccion ? Texto(traduccion, columna.constData()) : Texto(art, columna.constData()));
        } else if (const TField *f = art->FindField(n.columna)) {
            // A name that is not a column of ARTICULO leaves its element as it was created.
            r[i] = Variant(TextoConClave(f, n.clave));
        }
    }

    // The analysis groups' agreement.
    try {
        // Each agreement layer has its own try block, so an error in this one still lets the
        // customer-article agreement apply.
        const Grupos grupos = GruposAnalisis(CodigoCliente, CodigoArticulo);
        const Fila grupo = LeerFila(this, QStringLiteral("SELECT * FROM GACLIART WHERE GrupoAnalisisCliente = ")
                                              + Literal(grupos.cliente) + QStringLiteral(" AND GrupoAnalisisArticulo = ")
                                              + Literal(grupos.articulo));
        if (grupo) {
            const bool precioGrupo = Numero(grupo, "PrecioVenta") != 0;
            for (qsizetype i = 0; i < nombres.size(); ++i) {
                const NombrePedido &n = nombres[i];
                // The EAN code always stays the article's own; the customer-article layer skips it
                // too.
                if (n.columna == QLatin1String("CodigoEAN")) continue;
                // FieldByName raises for a column that the table lacks, unlike FindField in the
                // first layer. That ends the layer at this name, so the order of the requested
                // names matters.
                const TField *f = grupo->FieldByName(n.columna);
                if (EsNumericoOFecha(f)) {
                    // When the price is requested and the group has one, the group's discounts
                    // come with it even if they are 0 or NULL: an article discount of 5 becomes 0
                    // beside a group price of 80. Otherwise only a value other than 0 overrides.
                    if ((n.columna.contains(QLatin1String("DtoLinea")) && pidePrecio && precioGrupo) || TieneValor(f))
                        r[i] = ValorNumerico(f);
                } else {
                    ReemplazarTexto(f, n, r[i]);
                }
            }
        }
    } catch (const std::exception &) {
        // The layer ends: later names keep the earlier layers' values.
    }

    // The customer-article agreement.
    try {
        const Fila espec = LeerFila(this, QStringLiteral("SELECT * FROM CLIEARTI   WHERE CodigoCliente = ") + cliente
                                              + QStringLiteral("    AND CodigoArticulo = ") + articulo);
        if (espec) {
            // One discount or price other than 0 is enough for the agreement to govern all three
            // discounts. Unlike the group layer, this does not depend on the price being
            // requested.
            const bool condiciones = Numero(espec, "DtoLinea1") != 0 || Numero(espec, "DtoLinea2") != 0
                || Numero(espec, "DtoLinea3") != 0 || Numero(espec, "PrecioVenta") != 0;
            const bool neto = Texto(espec, "EsPrecioNeto") == QLatin1String("SI");
            for (qsizetype i = 0; i < nombres.size(); ++i) {
                const NombrePedido &n = nombres[i];
                if (n.columna == QLatin1String("CodigoEAN")) continue;
                const TField *f = espec->FieldByName(n.columna);
                if (EsNumericoOFecha(f)) {
                    // With DtoLinea1 at 10 and the others at 0, the agreement gives 10, 0, 0
                    // whatever the earlier layers held. If the price is net it gives 0, 0, 0. An
                    // agreement without conditions leaves the earlier discounts in place.
                    if (n.columna.contains(QLatin1String("DtoLinea")) && condiciones)
                        r[i] = neto ? Variant(0.0) : ValorNumerico(f);
                    else if (TieneValor(f))
                        r[i] = ValorNumerico(f);
                } else {
                    ReemplazarTexto(f, n, r[i]);
                }
            }
        }
    } catch (const std::exception &) {
    }
    return Variant::fromArray(r);
}

// The result holds five numbers: price, three discounts and commission. It is Null when the
// article does not exist.
Variant TMDAlmacen::MirarEspecificacionRangoCliente(int CodigoCliente, const QString &CodigoArticulo, TDateTime Fecha,
                                                    double Cantidad, double Cambio)
{
    if (MetodoExtImplementado(QStringLiteral("MirarEspecificacionRangoCliente")))
        return Extension().MirarEspecificacionRangoCliente(CodigoCliente, CodigoArticulo, Fecha, Cantidad, Cambio);
    // The order of these names fixes the positions that AplicarRango and AplicarNumeroDescuentos
    // write to: 0 for the price, 1 to 3 for the discounts, 4 for the commission.
    const Variant base = MirarEspecificacionCliente(CodigoCliente, CodigoArticulo,
                                                    QStringLiteral("PrecioVenta;DtoLinea1;DtoLinea2;DtoLinea3;Comision"));
    if (base.isNull()) return Variant::null();
    QList<Variant> r;
    // The elements may be text or numbers, depending on the layer that filled them, so all five
    // are made numbers before any arithmetic.
    for (int i = 0; i < 5; ++i) r << Variant(ConvertirVariantEnReal(base[i]));
    const QString articulo = Literal(CodigoArticulo);
    const QString cliente = Literal(QString::number(CodigoCliente));
    // When tariffs are kept in their original currency, the price is returned without dividing it
    // by the rate.
    const bool monedaOriginal = ParametroGeneral("TarifaEnMonedaOriginal") == QLatin1String("SI");

    // A rate of 0 is the customer's currency's, else 1; a price is never divided by 0.
    if (Cambio == 0)
        Cambio = PrimerNumero(QStringLiteral("SELECT M.Cambio   FROM CLIENTE C   LEFT JOIN MONEDA M     ON C.CodigoMoneda = "
                                             "M.Codigo   WHERE C.Codigo = ")
                              + cliente);
    if (Cambio == 0) Cambio = 1;

    // A net price is final: the method returns before the dated tariff, the ranges and the limit
    // on the number of discounts. Only the currency conversion still applies.
    if (PrimerValor(QStringLiteral("SELECT EsPrecioNeto   FROM CLIEARTI   WHERE CodigoCliente = ") + cliente
                    + QStringLiteral("    AND CodigoArticulo = ") + articulo)
        == QLatin1String("SI")) {
        if (!monedaOriginal) r[0] = Variant(AlCambio(r[0].toDouble(), Cambio));
        return Variant::fromArray(r);
    }

    const QString fecha = LiteralFecha(Fecha);
    // Among the tariff rows valid on the date, the one with the lowest NumeroTarifa is taken.
    const double fechada = PrimerNumero(QStringLiteral("SELECT TOP 1 Precio   FROM TARIFA   WHERE CodigoArticulo = ") + articulo
                                        + QStringLiteral("    AND DesdeFecha <= ") + fecha
                                        + QStringLiteral("    AND HastaFecha >= ") + fecha
                                        + QStringLiteral("  ORDER BY NumeroTarifa"));
    // A dated price replaces the base price but keeps its discounts; 0 or no row changes nothing.
    if (fechada != 0) r[0] = Variant(fechada);

    // The group range goes first so that the customer-article range can override it. With prices
    // 90 and 85 the result is 85, and the discounts the group range set are cleared by the second
    // price.
    const Grupos grupos = GruposAnalisis(CodigoCliente, CodigoArticulo);
    AplicarRango(LeerFila(this, QStringLiteral("SELECT * FROM GACLIARR   WHERE GrupoAnalisisCliente = ") + Literal(grupos.cliente)
                                    + QStringLiteral("    AND GrupoAnalisisArticulo = ") + Literal(grupos.articulo)
                                    + CondicionesRango(Fecha, Cantidad)),
                 r);
    AplicarRango(LeerFila(this, QStringLiteral("SELECT * FROM CLIEARTR   WHERE CodigoCliente = ") + cliente
                                    + QStringLiteral("    AND CodigoArticulo = ") + articulo + CondicionesRango(Fecha, Cantidad)),
                 r);
    // This runs after every layer, so a discount beyond the company's number is removed wherever
    // it came from. The 1 is the position of the first discount.
    AplicarNumeroDescuentos("NumeroDtosLineaVenta", r, 1);
    // The conversion comes last so that it covers whichever price won: 120 at a rate of 1.2 gives
    // 100.
    if (!monedaOriginal) r[0] = Variant(AlCambio(r[0].toDouble(), Cambio));
    return Variant::fromArray(r);
}
