// TMDAlmacen: the conditions of an operation done outside by a supplier. The first layer is
// the operation itself, a manufacturing-order operation (OORDEN, or its alternative line in
// OORDALT) or a route operation (OPERCION, or OPERALT); the supplier's agreement on the
// route operation (PROVOPE) overrides it, and a date-and-quantity range of PROVOPER overrides
// the price and the times.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduEspecificacionesInterno.h"
#include "warehouse/AlmamoduSQL.h"

#include <QRegularExpression>
#include "platform/rtl/Crlf.h"

using namespace almacen;

namespace {


// How an operation is addressed: by order and sequence when the order is not 0, else by the
// route key; a line other than 0 selects that alternative line.
struct ClaveOperacion {
    // Both public methods fill this struct by position, so the order of the fields must stay:
    // article, route, operation, order, sequence, line.
    QString articulo, ruta;
    int operacion = 0, orden = 0, secuencia = 0, linea = 0;

    // This one test decides the table, the key and the price column together, so the three always
    // agree.
    bool DeOrden() const { return orden != 0; }

    QString Sentencia() const
    {
        if (DeOrden())
            return (linea != 0 ? QStringLiteral("SELECT * FROM OORDALT") : QStringLiteral("SELECT * FROM OORDEN"))
                + QStringLiteral(" WHERE NumeroOrden = ") + QString::number(orden) + QStringLiteral(" AND NumeroSecuencia = ")
                + QString::number(secuencia)
                + (linea != 0 ? QStringLiteral(" AND Linea = ") + QString::number(linea) : QString());
        // The article and the route are texts and go through Literal; the numbers are integers and
        // are appended as they are.
        return (linea != 0 ? QStringLiteral("SELECT * FROM OPERALT") : QStringLiteral("SELECT * FROM OPERCION"))
            + QStringLiteral(" WHERE CodigoArticulo = ") + Literal(articulo) + QStringLiteral(" AND CodigoRuta = ")
            + Literal(ruta) + QStringLiteral(" AND NumeroOperacion = ") + QString::number(operacion)
            + (linea != 0 ? QStringLiteral(" AND Linea = ") + QString::number(linea) : QString());
    }

    // The supplier's agreement and its ranges are always kept by the route key.
    QString CondicionProveedor(int proveedor) const
    {
        // Neither the order nor the alternative line takes part, so an operation and its
        // alternatives share one agreement. Callers must therefore pass the article, route and
        // operation even when they address the operation by order.
        return QStringLiteral(" WHERE CodigoProveedor = ") + QString::number(proveedor)
            + QStringLiteral(" AND CodigoArticulo = ") + Literal(articulo) + QStringLiteral(" AND CodigoRuta = ")
            + Literal(ruta) + QStringLiteral(" AND NumeroOperacion = ") + QString::number(operacion);
    }

    // The operation's own price column.
    const char *ColumnaPrecio() const { return DeOrden() ? "Tarifa" : "Precio"; }
};

// The requested names, with "TieneEspecificacion" last.
QStringList NombresOperacion(const QString &campos)
{
    // Runs of ";" are collapsed to one, so a request that ends in ";" does not leave an empty name
    // before the added one.
    QString nombres = campos + QStringLiteral(";TieneEspecificacion");
    while (nombres.contains(QLatin1String(";;"))) nombres.replace(QLatin1String(";;"), QLatin1String(";"));
    // A ":" has no meaning here, unlike in NombresPedidos: the whole trimmed part is the column
    // name.
    QStringList lista = nombres.split(u';');
    for (QString &n : lista) n = n.trimmed();
    return lista;
}

// The text of a column of the row; false when the row has no such column.
bool TextoColumna(const Fila &fila, const QString &nombre, QString &texto)
{
    // The caller can tell a missing column, which ends its loop, from an empty one, which only
    // leaves the element unchanged.
    const TField *f = fila->FindField(nombre);
    if (!f) return false;
    texto = f->IsNull() ? QString() : f->AsString();
    return true;
}

// Whether the text stands as a whole line of the other.
bool EsLineaDe(const QString &linea, const QString &texto)
{
    // Both line endings are accepted. The pair is tried first, so no carriage return stays at the
    // end of a line and spoils the comparison.
    return texto.split(QRegularExpression(QStringLiteral("\r\n|\n"))).contains(linea);
}

} // namespace

// The array has one element more than the names requested, because TieneEspecificacion is added at
// the end. Elements that no layer fills stay as they were created.
Variant TMDAlmacen::MirarEspecificacionOperacion(int CodigoProveedor, const QString &CodigoArticulo, const QString &CodigoRuta,
                                                 int NumeroOperacion, int NumeroOrden, int NumeroSecuencia,
                                                 const QString &Campos, int LineaOperacionAlt)
{
    const ClaveOperacion clave{CodigoArticulo, CodigoRuta, NumeroOperacion, NumeroOrden, NumeroSecuencia, LineaOperacionAlt};
    const QStringList nombres = NombresOperacion(Campos);
    QList<Variant> r(nombres.size());
    // Needed by the supplier layer, which reports an agreement only when the price is among the
    // requested names.
    const bool pidePrecio = nombres.contains(QStringLiteral("Precio"));

    // The operation itself. Its texts are kept for the supplier layer's extended description.
    QString componente, descripcionComponente, ampliadaOperacion, sufijo, articuloRuta;
    // An error here does not stop the supplier's agreement from being read below, and the elements
    // already filled are kept.
    try {
        const Fila operacion = LeerFila(this, clave.Sentencia());
        if (operacion) {
            if (clave.DeOrden()) {
                const Fila orden =
                    LeerFila(this, QStringLiteral("SELECT * FROM ORDEN WHERE Numero = ") + QString::number(NumeroOrden));
                // These texts are stored outside the loop because the supplier layer builds its
                // own description from them, whether or not this layer was asked for one.
                componente = Texto(operacion, "CodigoComponente");
                ampliadaOperacion = Texto(operacion, "DescripcionAmpliada");
                // If the component is not an article, the row is null and Texto gives empty
                // descriptions, so the text is still built.
                const Fila articulo = LeerFila(this, QStringLiteral("SELECT Descripcion, DescripcionAmpliada FROM ARTICULO "
                                                                    "WHERE Codigo = ")
                                                         + Literal(componente));
                descripcionComponente = Texto(articulo, "Descripcion");
                const QString version = Texto(orden, "Version");
                const QString lote = Texto(orden, "NumeroLote");
                // Version 2 and lot L7 give ", Ver: 2, Lote: L7", appended to the line that names
                // the article. Empty values and the lot "Auto" add nothing.
                if (!version.isEmpty()) sufijo += QStringLiteral(", Ver: ") + version;
                if (!lote.isEmpty() && lote != QLatin1String("Auto")) sufijo += QStringLiteral(", Lote: ") + lote;
                for (qsizetype i = 0; i < nombres.size(); ++i) {
                    const QString &n = nombres[i];
                    // The request says "Precio" for both kinds of operation, but an order
                    // operation keeps its price in the column Tarifa.
                    if (n == QLatin1String("Precio")) {
                        r[i] = Variant(Numero(operacion, "Tarifa"));
                    } else if (n == QLatin1String("DescripcionAmpliada")) {
                        // The description is built from three parts on separate lines: the
                        // component with its version and lot, the article's extended description,
                        // and the operation's own.
                        r[i] = Variant(QStringLiteral("Artículo: ") + componente + QStringLiteral(" - ") + descripcionComponente
                                       + sufijo + kCRLF + Texto(articulo, "DescripcionAmpliada") + kCRLF + ampliadaOperacion);
                    } else if (n == QLatin1String("TieneEspecificacion")) {
                        // "NO" is the starting value; only the supplier layer can change it to
                        // "SI".
                        r[i] = Variant(QStringLiteral("NO"));
                    } else {
                        QString texto;
                        // A name the table lacks ends the loop. The names after it,
                        // TieneEspecificacion included, are not filled by this layer.
                        if (!TextoColumna(operacion, n, texto)) break;
                        if (!texto.isEmpty()) r[i] = Variant(texto);
                    }
                }
            } else {
                // For a route operation the article comes from the row itself, and the supplier
                // layer uses it as the heading of the description.
                articuloRuta = Texto(operacion, "CodigoArticulo");
                ampliadaOperacion = Texto(operacion, "DescripcionAmpliada");
                for (qsizetype i = 0; i < nombres.size(); ++i) {
                    const QString &n = nombres[i];
                    if (n == QLatin1String("Precio")) {
                        r[i] = Variant(Numero(operacion, "Precio"));
                    } else if (n == QLatin1String("TieneEspecificacion")) {
                        r[i] = Variant(QStringLiteral("NO"));
                    } else {
                        QString texto;
                        // The same rule as for an order operation: an unknown column ends the
                        // loop, while an empty one is passed over.
                        if (!TextoColumna(operacion, n, texto)) break;
                        if (!texto.isEmpty()) r[i] = Variant(texto);
                    }
                }
            }
        }
    } catch (const std::exception &) {
        // What the step filled stays.
    }

    // The supplier's agreement on the route operation.
    try {
        // The key is the route's even when the operation was addressed by order, and the row is
        // looked for even if the first layer found nothing.
        const Fila espec = LeerFila(this, QStringLiteral("SELECT * FROM PROVOPE  ") + clave.CondicionProveedor(CodigoProveedor));
        if (espec) {
            for (qsizetype i = 0; i < nombres.size(); ++i) {
                const QString &n = nombres[i];
                if (n == QLatin1String("TieneEspecificacion")) {
                    // An agreement row alone is not enough for "SI": the price must have been
                    // requested and must not be empty in the row.
                    r[i] = Variant(pidePrecio && !Texto(espec, "Precio").isEmpty() ? QStringLiteral("SI") : QStringLiteral("NO"));
                    continue;
                }
                QString texto;
                if (!TextoColumna(espec, n, texto)) break;
                // An empty column of the agreement keeps the operation's value.
                if (texto.isEmpty()) continue;
                if (n != QLatin1String("DescripcionAmpliada")) {
                    // The value is stored as text, the price and the times included, so
                    // MirarEspecificacionRangoOperacion converts it before calculating.
                    r[i] = Variant(texto);
                } else if (clave.DeOrden()) {
                    QString ampliada = texto;
                    // A leading "+" adds to the operation's text, and any other text replaces it.
                    // With "Pulir" in the operation, "+Embalar" gives both on separate lines,
                    // while "Embalar" gives only itself.
                    if (texto.startsWith(u'+')) {
                        const QString anadido = texto.mid(1);
                        ampliada = EsLineaDe(anadido, sufijo) ? ampliadaOperacion : ampliadaOperacion + kCRLF + anadido;
                    }
                    r[i] = Variant(QStringLiteral("Artículo: ") + componente + QStringLiteral(" - ") + descripcionComponente
                                   + kCRLF + ampliada);
                } else {
                    r[i] = Variant(QStringLiteral("Artículo: ") + articuloRuta + QStringLiteral(" - ")
                                   + PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ")
                                                 + Literal(articuloRuta))
                                   + kCRLF + ampliadaOperacion);
                }
            }
        }
    } catch (const std::exception &) {
        // What the step filled stays.
    }
    return Variant::fromArray(r);
}

// The four results are the price, "SI" or "NO" for whether a range set that price, the preparation
// time and the execution time.
Variant TMDAlmacen::MirarEspecificacionRangoOperacion(int CodigoProveedor, const QString &CodigoArticulo,
                                                      const QString &CodigoRuta, int NumeroOperacion, int NumeroOrden,
                                                      int NumeroSecuencia, TDateTime Fecha, double Cantidad, double Cambio,
                                                      int LineaOpAlternativa)
{
    const ClaveOperacion clave{CodigoArticulo, CodigoRuta, NumeroOperacion, NumeroOrden, NumeroSecuencia, LineaOpAlternativa};
    // These defaults make sure the caller gets four usable elements even if every read fails or
    // finds nothing.
    QList<Variant> r{Variant(0.0), Variant(QStringLiteral("NO")), Variant(0.0), Variant(0.0)};
    try {
        if (const Fila operacion = LeerFila(this, clave.Sentencia())) {
            // ColumnaPrecio picks Tarifa or Precio by the same test that chose the table in
            // Sentencia.
            r[0] = Variant(Numero(operacion, clave.ColumnaPrecio()));
            r[2] = Variant(Numero(operacion, "TiempoPreparacionPrev"));
            r[3] = Variant(Numero(operacion, "TiempoEjecucionPrev"));
        }
    } catch (const std::exception &) {
    }

    // The order of the names fixes the positions read below: 0 for the price, 1 for preparation, 2
    // for execution.
    const Variant espec = MirarEspecificacionOperacion(CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion,
                                                       NumeroOrden, NumeroSecuencia,
                                                       QStringLiteral("Precio;TiempoPreparacionPrev;TiempoEjecucionPrev"),
                                                       LineaOpAlternativa);
    if (espec.isArray()) {
        // Only a Null price keeps the operation's own; a price of 0 written in the agreement does
        // replace it.
        if (!espec[0].isNull()) r[0] = Variant(ConvertirVariantEnReal(espec[0]));
        const double preparacion = ConvertirVariantEnReal(espec[1]);
        const double ejecucion = ConvertirVariantEnReal(espec[2]);
        // The two times move as a pair. If the operation has 10 and 5 and the agreement stores 0
        // and 7, the result is 0 and 7; if both are 0, the operation's 10 and 5 stay.
        if (preparacion != 0 || ejecucion != 0) {
            r[2] = Variant(preparacion);
            r[3] = Variant(ejecucion);
        }
    }

    // A rate given by the caller is used as it is; only 0 makes the method look up the one of the
    // supplier's currency.
    if (Cambio == 0)
        Cambio = PrimerNumero(QStringLiteral("SELECT M.Cambio FROM PROVEEDR P JOIN MONEDA M ON P.CodigoMoneda = M.Codigo "
                                             "WHERE P.Codigo = ")
                              + QString::number(CodigoProveedor));
    // A supplier without a currency, or a currency without a rate, works at 1, which leaves the
    // price unchanged in the division below.
    if (Cambio == 0) Cambio = 1;
    // The operation's own price is in the base currency; a supplier's is already in its own.
    if (PrimerValor(QStringLiteral("SELECT CodigoProveedor FROM PROVOPE ") + clave.CondicionProveedor(CodigoProveedor)).isEmpty())
        r[0] = Variant(AlCambio(ConvertirVariantEnReal(r[0]), Cambio));

    // The ranges come after the conversion because their price is taken without dividing it. An
    // operation price of 120 at a rate of 1.2 with no agreement becomes 100, and a range price of
    // 95 then replaces it as 95.
    try {
        const Fila rango = LeerFila(this, QStringLiteral("SELECT * FROM PROVOPER ") + clave.CondicionProveedor(CodigoProveedor)
                                              + QStringLiteral(" AND DesdeFecha <= ") + LiteralFecha(Fecha)
                                              + QStringLiteral(" AND HastaFecha >= ") + LiteralFecha(Fecha)
                                              + QStringLiteral(" AND DesdeCantidad <= ") + LiteralNumero(Cantidad)
                                              + QStringLiteral(" AND HastaCantidad >= ") + LiteralNumero(Cantidad)
                                              + QStringLiteral(" ORDER BY Linea DESC"));
        // Only the matching range with the highest Linea is looked at. If it has no price it is
        // ignored completely, its times included, and no lower line is tried.
        if (rango && Numero(rango, "Precio") != 0) {
            r[0] = Variant(Numero(rango, "Precio"));
            r[1] = Variant(QStringLiteral("SI"));
            const double preparacion = Numero(rango, "TiempoPreparacionPrev");
            const double ejecucion = Numero(rango, "TiempoEjecucionPrev");
            // As with the agreement, one time other than 0 brings both, and two zeros keep the
            // times found so far.
            if (preparacion != 0 || ejecucion != 0) {
                r[2] = Variant(preparacion);
                r[3] = Variant(ejecucion);
            }
        }
    } catch (const std::exception &) {
    }
    return Variant::fromArray(r);
}
