// TMDAlmacen: the price agreement of an article for a supplier, and its range conditions
// by date and quantity. The first layer is the article (with the supplier's translation and
// the priority discounts) or, for a production reference, the manufacturing-order operation
// ("OF:") or the work order's commercial ("UC:") or external ("UE:") unit; the supplier-article
// agreement (PROVARTI) overrides it, and a range of PROVARTR overrides the price and the
// discounts.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduEspecificacionesInterno.h"
#include "warehouse/AlmamoduSQL.h"
#include "platform/rtl/Crlf.h"

using namespace almacen;

namespace {


// These four names take their value from a source that depends on the kind of code asked for, so
// they go through the guarded branch of MirarEspecificacionProveedor; other names are looked up on
// the article row.
bool EsNombreDePrecio(const QString &n)
{
    return n == QLatin1String("PrecioCompra") || n == QLatin1String("Descuento") || n == QLatin1String("Descripcion")
        || n == QLatin1String("DescripcionAmpliada");
}

// Whole numbers of a reference's parts; a part that is not one finds no row.
QString ParteEntera(const QString &parte, const QString &referencia)
{
    return QString::number(ConvertirTextoEnEntero(ObtenerParteReferencia(parte, referencia)));
}

} // namespace

// The result is an array with one element for each name in Campos, in the same order, so callers
// read it by position. It is null when the code is empty or when a plain article has no ARTICULO
// row; a reference without a row still gives an array.
Variant TMDAlmacen::MirarEspecificacionProveedor(int CodigoProveedor, const QString &CodigoArticulo,
                                                 const QString &Campos, double Cambio)
{
    // An extension that implements the method replaces the whole calculation, including the checks
    // below.
    if (MetodoExtImplementado(QStringLiteral("MirarEspecificacionProveedor")))
        return Extension().MirarEspecificacionProveedor(CodigoProveedor, CodigoArticulo, Campos, Cambio);
    if (CodigoArticulo.isEmpty()) return Variant::null();
    const QString articulo = Literal(CodigoArticulo);
    const QString proveedor = Literal(QString::number(CodigoProveedor));
    // A plain code must exist in ARTICULO. For a prefixed reference art stays null, which is why
    // later steps test it or reach the catch.
    const bool simple = EsArticuloSinPrefijo(CodigoArticulo);
    Fila art;
    if (simple) {
        art = LeerFila(this, QStringLiteral("SELECT * FROM ARTICULO WHERE Codigo = ") + articulo);
        if (!art) return Variant::null();
    }
    const Fila prov = LeerFila(this, QStringLiteral("SELECT * FROM PROVEEDR WHERE Codigo = ") + proveedor);
    // The language comes from the supplier row, so PROVEEDR has to be read before the translation.
    const Fila traduccion =
        LeerFila(this, QStringLiteral("SELECT * FROM DESARTIC WHERE CodigoArticulo = ") + articulo
                           + QStringLiteral(" AND Idioma = ") + Literal(Texto(prov, "Idioma")));
    const Fila espec = LeerFila(this, QStringLiteral("SELECT * FROM PROVARTI WHERE CodigoProveedor = ") + proveedor
                                          + QStringLiteral(" AND CodigoArticulo = ") + articulo);
    const bool esOF = EsReferenciaOF(CodigoArticulo);
    // The three kinds exclude each other, with OF tested first, so at most one table is read into
    // referencia; a plain article leaves it null.
    const bool esUC = !esOF && EsReferenciaUC(CodigoArticulo);
    const bool esUE = !esOF && !esUC && EsReferenciaUE(CodigoArticulo);
    Fila referencia;
    if (esOF)
        referencia = LeerFila(this, QStringLiteral("SELECT * FROM OORDEN WHERE NumeroOrden = ") + ParteEntera(QStringLiteral("OF"), CodigoArticulo)
                                        + QStringLiteral(" AND NumeroSecuencia = ") + ParteEntera(QStringLiteral("SEC"), CodigoArticulo));
    else if (esUC || esUE)
        referencia = LeerFila(this, QStringLiteral("SELECT * FROM ") + (esUC ? QStringLiteral("UDADCOM") : QStringLiteral("UDADEXT"))
                                        + QStringLiteral(" WHERE NumeroOrden = ") + ParteEntera(QStringLiteral("OT"), CodigoArticulo)
                                        + QStringLiteral(" AND Unidad = ")
                                        + Literal(ObtenerParteReferencia(esUC ? QStringLiteral("UC") : QStringLiteral("UE"),
                                                                         CodigoArticulo)));
    // A rate of 0 means that no conversion was asked for and becomes 1 before AlCambio gets it.
    if (Cambio == 0) Cambio = 1;
    const Descuentos descuentos = DescuentosPorPrioridad(
        ParametroGeneral("PrioridadDtosLineaCompra") == QLatin1String("Proveedor"), prov, art);

    const QList<NombrePedido> nombres = NombresPedidos(Campos);
    QList<Variant> r(nombres.size());
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        const QString &n = nombres[i].columna;
        const QByteArray columna = n.toLatin1();
        if (n == QLatin1String("DtoLinea1") || n == QLatin1String("DtoLinea2") || n == QLatin1String("DtoLinea3")) {
            // The last character of the name picks the discount: "DtoLinea2" gives 2, hence index
            // 1 of the array.
            r[i] = Variant(Variant(descuentos.d[n.right(1).toInt() - 1]).toString());
        } else if (EsNombreDePrecio(n)) {
            // An exception blanks the current element alone, so one column that cannot be read
            // does not lose the rest of the array.
            try {
                if (esOF) {
                    // An operation of another type, or one not found, leaves the element unset in
                    // this layer; a PROVARTI row can still fill it below.
                    if (referencia && Texto(referencia, "TipoOperacion") == QLatin1String("Externa")) {
                        if (n == QLatin1String("PrecioCompra")) {
                            r[i] = Variant(Variant(AlCambio(Numero(referencia, "Tarifa"), Cambio)).toString());
                        } else if (n == QLatin1String("DescripcionAmpliada")) {
                            // The extended description is headed by the component being worked on,
                            // as in "Artículo: X - its description", and the operation's own text
                            // follows on the next line.
                            const QString componente = Texto(referencia, "CodigoComponente");
                            r[i] = Variant(QStringLiteral("Artículo: ") + componente + QStringLiteral(" - ")
                                           + PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                                         + Literal(componente))
                                           + kCRLF + Texto(referencia, "DescripcionAmpliada"));
                        } else {
                            r[i] = Variant(referencia->FieldByName(n)->AsString());
                        }
                    }
                } else if (esUC || esUE) {
                    if (referencia) {
                        // The two unit tables name their price column differently, so the price
                        // cannot be read under the requested name as the descriptions are.
                        if (n == QLatin1String("PrecioCompra"))
                            r[i] = Variant(referencia->FieldByName(esUC ? QStringLiteral("Precio") : QStringLiteral("PrecioTrabajos"))
                                               ->AsString());
                        else
                            r[i] = Variant(referencia->FieldByName(n)->AsString());
                    }
                } else if (n == QLatin1String("PrecioCompra")) {
                    double precio = Numero(espec, "PrecioCompra");
                    // An agreed price is returned as stored. When it is 0 or there is no
                    // agreement, the last purchase price from this supplier is converted and, if
                    // the article is bought in an alternative unit, multiplied by its factor: 3
                    // after conversion with a factor of 12 gives 36. A factor of 0 is skipped, as
                    // it would wipe out the price.
                    if (precio == 0) {
                        precio = AlCambio(UltimoPrecioCompra(CodigoArticulo, 0, CodigoProveedor, QStringLiteral("PrecioBruto")),
                                          Cambio);
                        const double factor = Numero(art, "FactorConversionCompra");
                        if (TieneUnidadAlternativa(CodigoArticulo, QStringLiteral("Compra")) && factor != 0)
                            precio = RedondearDecimales(2, static_cast<long double>(precio) * factor);
                    }
                    r[i] = Variant(Variant(precio).toString());
                } else if (n != QLatin1String("Descuento")) {
                    // Reached by a reference of none of the three kinds, which has no article row;
                    // the catch below turns it into an empty text.
                    if (!art) throw std::runtime_error("sin artículo");
                    r[i] = Variant(prov && traduccion ? Texto(traduccion, columna.constData()) : Texto(art, columna.constData()));
                }
            } catch (const std::exception &) {
                r[i] = Variant(QString());
            }
        } else if (art) {
            // FindField returns null for a column that ARTICULO lacks, so an unknown name leaves
            // its element unset instead of raising an exception.
            if (const TField *f = art->FindField(n)) r[i] = Variant(f->AsString());
        }
    }

    if (espec) {
        // Once the agreement holds a price or any discount, its three discounts apply as a set,
        // zeros included. With article discounts 5 and 3 and an agreement of 10 and 0, the second
        // discount becomes 0 and not 3. An agreement with all four at zero leaves the discounts of
        // the first layer.
        const bool condiciones = Numero(espec, "DtoLinea1") != 0 || Numero(espec, "DtoLinea2") != 0
            || Numero(espec, "DtoLinea3") != 0 || Numero(espec, "PrecioCompra") != 0;
        for (qsizetype i = 0; i < nombres.size(); ++i) {
            const QString &n = nombres[i].columna;
            // The alternative purchase unit stays as the article gives it, whatever the agreement
            // row holds.
            if (n == QLatin1String("UnidadAlternativaCompra")) continue;
            // A name the agreement does not hold leaves the element as the article gave it.
            const TField *f = espec->FindField(n);
            if (!f) continue;
            if (EsNumericoOFecha(f)) {
                if ((n.contains(QLatin1String("DtoLinea")) && condiciones) || TieneValor(f)) r[i] = ValorNumerico(f);
            } else {
                const QString texto = f->AsString();
                // An empty text in the agreement does not erase the one found in the first layer.
                if (texto.isEmpty()) continue;
                // A leading "+" means add instead of replace: "A" from the first layer and "+B"
                // here give "A" and "B" on separate lines, while "B" alone would replace "A".
                if (n == QLatin1String("DescripcionAmpliada") && texto.startsWith(u'+'))
                    r[i] = Variant(r[i].toString() + kCRLF + texto.mid(1));
                else
                    r[i] = Variant(texto);
            }
        }
    }
    return Variant::fromArray(r);
}

// Returns price and three discounts, in that order, or null when MirarEspecificacionProveedor
// finds no article. Without a matching range the values of the agreement stand.
Variant TMDAlmacen::MirarEspecificacionRangoProveedor(int CodigoProveedor, const QString &CodigoArticulo, TDateTime Fecha,
                                                      double Cantidad, double Cambio)
{
    if (MetodoExtImplementado(QStringLiteral("MirarEspecificacionRangoProveedor")))
        return Extension().MirarEspecificacionRangoProveedor(CodigoProveedor, CodigoArticulo, Fecha, Cantidad, Cambio);
    // Ordered by line, so that walking backwards meets the highest matching line first.
    std::unique_ptr<TKRMQuery> rangos =
        Abrir(this, QStringLiteral("SELECT * FROM PROVARTR WHERE CodigoProveedor = ") + Literal(QString::number(CodigoProveedor))
                        + QStringLiteral(" AND CodigoArticulo = ") + Literal(CodigoArticulo) + QStringLiteral(" ORDER BY Linea"));
    // The order of these names fixes the positions used below: element 0 is the price and 1 to 3
    // are the discounts.
    const Variant base = MirarEspecificacionProveedor(CodigoProveedor, CodigoArticulo,
                                                      QStringLiteral("PrecioCompra;DtoLinea1;DtoLinea2;DtoLinea3"), Cambio);
    if (base.isNull()) return Variant::null();
    QList<Variant> r;
    for (int i = 0; i < 4; ++i) r << Variant(ConvertirVariantEnReal(base[i]));
    struct Rango {
        double desdeFecha, hastaFecha, desdeCantidad, hastaCantidad, precio, dto[3];
    };
    // The rows are copied to a list so that they can be walked from last to first.
    QList<Rango> filas;
    if (rangos) {
        const auto v = [&](const char *c) {
            const TField *f = rangos->FieldByName(QString::fromLatin1(c));
            // A null limit counts as 0 and not as unbounded, so a row without HastaCantidad
            // matches no positive quantity.
            return f->IsNull() ? 0.0 : f->AsFloat();
        };
        for (rangos->First(); !rangos->Eof(); rangos->Next())
            filas.append({v("DesdeFecha"), v("HastaFecha"), v("DesdeCantidad"), v("HastaCantidad"), v("PrecioCompra"),
                          {v("DtoLinea1"), v("DtoLinea2"), v("DtoLinea3")}});
    }
    for (auto it = filas.crbegin(); it != filas.crend(); ++it) {
        // Both ends of each range are included. With lines for 1 to 10 and 10 to 20, a quantity of
        // 10 fits both and the higher line wins.
        if (!(it->desdeFecha <= Fecha && Fecha <= it->hastaFecha && it->desdeCantidad <= Cantidad
              && Cantidad <= it->hastaCantidad))
            continue;
        // A zero in the range means no change. Over a base of 10 with discounts 5, 0 and 0, a
        // range with price 8 and no discounts gives 8, 5, 0 and 0.
        if (it->precio != 0) r[0] = Variant(it->precio);
        for (int i = 0; i < 3; ++i)
            if (it->dto[i] != 0) r[i + 1] = Variant(it->dto[i]);
        // One range applies at most; lower lines that also match are not combined with it.
        break;
    }
    // This runs last so that it sees the discounts left by both the agreement and the range; 1 is
    // the position of the first discount in r.
    AplicarNumeroDescuentos("NumeroDtosLineaCompra", r, 1);
    return Variant::fromArray(r);
}
