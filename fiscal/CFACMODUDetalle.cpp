// The detail lines of a stored invoice for the tax documents: goods lines from the delivery
// notes (or the works invoice), the invoice-level surcharge, discounts and charges shared over
// the VAT groups or at the freight rate, and the rounding line.
#include "fiscal/CFACMODU.h"

#include "fiscal/CFACMODX.h"

#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <QRegularExpression>

#include <memory>
#include <stdexcept>

namespace {

// Turns one stored invoice into a list of detail lines that all pass through the same
// exchange-rate converter. The entry method opens the header, the VAT groups and the goods rows,
// then appends goods, surcharge, discounts and charges to one shared list. The rounding line has
// to come last, because it is measured against the sum of the lines before it. The groups query
// stays open for the whole run and is walked again for each amount shared out, so each walk starts
// by rewinding it.
const QString Metodo = QStringLiteral("GetLineasDetalleParaTicketBAI");

// The VAT groups in the order of their rates, the same on every engine.
const QString PorGrupos = QStringLiteral("  GROUP BY PorcentajeIVA, PorcentajeRgo  ORDER BY PorcentajeIVA, PorcentajeRgo");

// A missing column and a NULL both read as 0. The same code can therefore read header and line
// tables with different columns, and an amount that a table lacks counts as no amount.
double Numero(const TKRMQuery &q, const QString &Campo)
{
    const TField *f = q.FindField(Campo);
    return !f || f->IsNull() ? 0 : f->AsFloat();
}

// Same rule as Numero: a missing column or a NULL gives an empty text instead of an error.
QString Texto(const TKRMQuery &q, const QString &Campo)
{
    const TField *f = q.FindField(Campo);
    return !f || f->IsNull() ? QString() : f->AsString();
}

// A percentage as the descriptions show it: its shortest form, with a decimal point ("21",
// "5.2"), whatever the user's locale.
QString Porcentaje(const TKRMQuery &q, const QString &Campo)
{
    // Fifteen significant digits hide the binary noise of a double, so 5.2 prints as "5.2" and 21
    // as "21" without trailing zeros.
    return QString::number(Numero(q, Campo), 'g', 15);
}

// A table name taken from the options: a plain (optionally qualified) identifier, or empty.
QString NombreTabla(const QString &Opciones, const QString &Marca)
{
    // The name is concatenated into SQL text, where it cannot be quoted as a value, so its
    // characters are restricted here. "#tmp1" and "dbo.Lineas" pass; a name with a space, a
    // bracket or a leading digit throws.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_#][A-Za-z0-9_#.]*$"));
    const QString nombre = ExtraerEntre(Opciones, Marca, QStringLiteral(",")).trimmed();
    // An empty name is a normal result: the caller reads it as no temporary table given and falls
    // back to the fixed tables.
    if (nombre.isEmpty()) return nombre;
    if (!identificador.match(nombre).hasMatch())
        throw std::runtime_error((QStringLiteral("Nombre de tabla no válido: ") + nombre).toStdString());
    return nombre;
}

// Null means the statement could not be opened. A statement that opens without rows still returns
// a query, so callers that need a row must test for emptiness themselves.
std::unique_ptr<TKRMQuery> Abrir(const QString &Sentencia)
{
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return nullptr;
    return q;
}

// The number only decides the form; the two texts are what is printed. "Portes" with 21 and no
// surcharge gives "Portes al 21% de IVA", and with 5.2 it gives "Portes al (21+5.2)% de IVA".
QString Descripcion(const QString &Base, const QString &Iva, const QString &Rgo, double PorcentajeRgo)
{
    if (PorcentajeRgo != 0) return Base + QStringLiteral(" al (") + Iva + u'+' + Rgo + QStringLiteral(")% de IVA");
    return Base + QStringLiteral(" al ") + Iva + QStringLiteral("% de IVA");
}

// Ties the data module to the invoice's exchange rate so that no amount is converted at another
// one. The methods differ only in the rounding option they pass on. It holds a reference, so it
// must not outlive the module.
struct Conversor
{
    TModuloDatos &modulo;
    double cambio;
    double ocho(double v) const { return modulo.ValorAlCambio(v, cambio, QStringLiteral("DecimalesMoneda=8")); }
    double sinRedondeo(double v) const { return modulo.ValorAlCambio(v, cambio, QStringLiteral("SinRedondeo")); }
    double redondeado(double v) const { return modulo.ValorAlCambio(v, cambio, QString()); }
};

// Shares X over the VAT groups in proportion to their bases: one line per group. Groups whose
// bases add up to 0 share nothing.
void RepartirImportePorTiposIVA(TListaLineasDetalleTicketBAI &Lineas, TKRMQuery &Grupos, double B, double X,
                                const QString &Base, bool IVAIncluido, const Conversor &c)
{
    // Protects the division G / B below, which would otherwise give infinity or NaN.
    if (B == 0) return;
    // The query has already been walked to its end to add up B, and perhaps by an earlier amount,
    // so it must be rewound.
    for (Grupos.First(); !Grupos.Eof(); Grupos.Next()) {
        const double iva = Numero(Grupos, QStringLiteral("PorcentajeIVA"));
        const double rgo = Numero(Grupos, QStringLiteral("PorcentajeRgo"));
        const double F = 1 + (iva + rgo) / 100;
        double G = Numero(Grupos, QStringLiteral("BaseImponible"));
        // Only G is made net here; B stays as stored, VAT included. G / B * X is then the net
        // share of a gross X. With one group of 121 at 21% and X = -12.10, G becomes 100, the net
        // price -10 and the total -12.10.
        if (IVAIncluido) G /= F;
        TLineaDetalleTicketBAI l;
        l.Descripcion = Descripcion(Base, Porcentaje(Grupos, QStringLiteral("PorcentajeIVA")),
                                    Porcentaje(Grupos, QStringLiteral("PorcentajeRgo")), rgo);
        l.Cantidad = 1;
        l.PrecioSinIVA = c.sinRedondeo(G / B * X);
        // Worked out from the unrounded share, not from the price already stored in the line, so
        // the rounding happens once, on the final amount.
        l.ImporteTotalConIVA = c.redondeado(F * (G / B * X));
        Lineas.append(l);
    }
}

// One charge line at the invoice's freight VAT and surcharge rates.
void AnadirLineaConIVAPortes(TListaLineasDetalleTicketBAI &Lineas, TKRMQuery &Factura, double X, const QString &Base,
                             const Conversor &c)
{
    // X is taken as net whatever the VAT mode of the series: 10 at 21% with no surcharge gives a
    // price of 10 and a total of 12.10.
    const double iva = Numero(Factura, QStringLiteral("PorcentajeIVAPortes"));
    const double rgo = Numero(Factura, QStringLiteral("PorcentajeRgoPortes"));
    TLineaDetalleTicketBAI l;
    l.Descripcion = Descripcion(Base, Porcentaje(Factura, QStringLiteral("PorcentajeIVAPortes")),
                                Porcentaje(Factura, QStringLiteral("PorcentajeRgoPortes")), rgo);
    l.Cantidad = 1;
    l.PrecioSinIVA = c.sinRedondeo(X);
    l.ImporteTotalConIVA = c.redondeado((1 + (iva + rgo) / 100) * X);
    Lineas.append(l);
}

} // namespace

TListaLineasDetalleTicketBAI TMDCFactura::GetLineasDetalleParaTicketBAI(int NumeroFactura, const QString &Opciones)
{
    // An extension that implements the method replaces it completely. It receives the invoice
    // number but not Opciones.
    if (MetodoExtImplementado(Metodo)) return ExtensionCFactura().GetLineasDetalleParaTicketBAI(NumeroFactura);
    // Both modules are dereferenced further down, so their absence is reported before any query is
    // run.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ValorAlCambio"));
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.TieneUnidadAlternativa"));
    TListaLineasDetalleTicketBAI lineas;
    const QString n = QString::number(NumeroFactura);
    const bool provisional = Opciones.contains(QLatin1String("Provisional"));
    // The table names count only together with "Provisional"; without that word they are ignored
    // and the final invoice is read.
    const QString tablaTemporal = provisional ? NombreTabla(Opciones, QStringLiteral("TablaTemporal=")) : QString();
    const QString tablaLTemporal = provisional ? NombreTabla(Opciones, QStringLiteral("TablaLTemporal=")) : QString();

    // The header.
    const QString cabecera = !tablaTemporal.isEmpty() ? tablaTemporal
                             : provisional            ? QStringLiteral("FACTURA2")
                                                      : QStringLiteral("FACTURA");
    auto factura = Abrir(QStringLiteral("SELECT * FROM ") + cabecera + QStringLiteral(" WHERE NumeroFactura = ") + n);
    // A failed statement and an unknown invoice both give an empty list, not an exception.
    if (!factura || factura->IsEmpty()) return lineas;

    // The VAT groups and the goods lines.
    QString sqlGrupos, sqlLineas;
    // Tested first, so in this program the goods come from the works tables even when a
    // provisional invoice or temporary table was asked for. The rows are found by
    // NumeroFacturaReal.
    if (EsProgramaEnEjecucion(QStringLiteral("GANDRIS.EXE"))) {
        sqlGrupos = QStringLiteral("SELECT PorcentajeIVA, PorcentajeRgo, SUM(Importe) AS BaseImponible   FROM LFACTROB   JOIN FACTROB "
                                   "    ON LFACTROB.NumeroFactura = FACTROB.NumeroFactura   WHERE FACTROB.NumeroFacturaReal = ")
                    + n + PorGrupos;
        // The added empty CodigoArticulo stands in for an article code, since these rows go
        // through the same goods loop as delivery-note lines.
        sqlLineas = QStringLiteral("SELECT LFACTROB.*, '' AS CodigoArticulo   FROM LFACTROB   JOIN FACTROB "
                                   "    ON LFACTROB.NumeroFactura = FACTROB.NumeroFactura   WHERE FACTROB.NumeroFacturaReal = ")
                    + n;
    } else if (!tablaLTemporal.isEmpty()) {
        // The temporary table is keyed by NumeroFactura, while the provisional lines in LALBARAN
        // below are keyed by NumeroFacturaProvisional.
        sqlGrupos = QStringLiteral("SELECT PorcentajeIVA, PorcentajeRgo, SUM(Importe) AS BaseImponible   FROM ") + tablaLTemporal
                    + QStringLiteral("  WHERE NumeroFactura = ") + n + PorGrupos;
        sqlLineas = QStringLiteral("SELECT LALBARAN.*   FROM ") + tablaLTemporal + QStringLiteral(" AS LALBARAN   WHERE LALBARAN.NumeroFactura = ") + n;
    } else if (provisional) {
        sqlGrupos = QStringLiteral("SELECT PorcentajeIVA, PorcentajeRgo, SUM(Importe) AS BaseImponible   FROM LALBARAN   WHERE NumeroFacturaProvisional = ")
                    + n + PorGrupos;
        sqlLineas = QStringLiteral("SELECT LALBARAN.*   FROM LALBARAN   WHERE NumeroFacturaProvisional = ") + n;
    } else {
        sqlGrupos = QStringLiteral("SELECT PorcentajeIVA, PorcentajeRgo, SUM(Importe) AS BaseImponible   FROM LALBARAN   WHERE NumeroFactura = ")
                    + n + PorGrupos;
        sqlLineas = QStringLiteral("SELECT LALBARAN.*   FROM LALBARAN   WHERE LALBARAN.NumeroFactura = ") + n;
    }
    auto grupos = Abrir(sqlGrupos);
    auto filas = Abrir(sqlLineas);
    // Only a failed statement stops here. An invoice without goods lines goes on and can still get
    // its charges.
    if (!grupos || !filas) return lineas;

    // The VAT mode of the invoice's series.
    const bool ivaIncluido =
        TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT ModalidadIVA FROM SERIE   WHERE Codigo = dbo.fnPralix_GetSerie(") + n
                                               + QStringLiteral(", 'Facturas')"),
                                           QStringLiteral("Database"), QString())
            .trimmed()
        == QLatin1String("IVA Incluido");

    const Conversor c{*ModuloDatos, Numero(*factura, QStringLiteral("Cambio"))};

    // The goods lines.
    for (filas->First(); !filas->Eof(); filas->Next()) {
        // VAT and surcharge are added before use as one factor: 21 and 5.2 give 1.262.
        const double F = 1 + (Numero(*filas, QStringLiteral("PorcentajeIVA")) + Numero(*filas, QStringLiteral("PorcentajeRgo"))) / 100;
        const QString articulo = Texto(*filas, QStringLiteral("CodigoArticulo")).trimmed();
        TLineaDetalleTicketBAI l;
        l.Descripcion = Texto(*filas, QStringLiteral("Descripcion"));
        l.Cantidad = Numero(*filas, QStringLiteral("Cantidad"));
        // Cantidad2 replaces the quantity only when the article has an alternative sales unit and
        // no price lists in that unit. The choice also affects the discount below, which
        // multiplies this quantity by the price.
        if (MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Venta"))
            && !MDAlmacen->TieneTarifasEnUnidadAlternativa(articulo, QStringLiteral("Venta")))
            l.Cantidad = Numero(*filas, QStringLiteral("Cantidad2"));
        const double precio = Numero(*filas, QStringLiteral("Precio"));
        const double importe = Numero(*filas, QStringLiteral("Importe"));
        double neto;
        if (ivaIncluido) {
            // Stored prices and amounts contain VAT here, so the net values are divided out. At
            // 21% and an exchange that changes nothing, a price of 12.10, quantity 2 and amount
            // 21.78 give a net price of 10, a net amount of 18 and a total of 21.78.
            l.PrecioSinIVA = c.ocho(precio / F);
            neto = c.ocho(importe / F);
            l.ImporteTotalConIVA = c.ocho(importe);
        } else {
            // Stored values are net here and only the total needs the factor: price 10 and amount
            // 18 at 21% give the same total of 21.78.
            l.PrecioSinIVA = c.ocho(precio);
            neto = c.ocho(importe);
            l.ImporteTotalConIVA = c.ocho(importe * F);
        }
        // The discount is what separates quantity times price from the net amount, so it covers
        // whatever lowered the stored amount. In the example above, 2 * 10 - 18 = 2.
        l.ImporteDescuentoSinIVA = l.Cantidad * l.PrecioSinIVA - neto;
        lineas.append(l);
    }

    // The total base of the groups, as stored.
    double B = 0;
    // With VAT included this sum is gross, and RepartirImportePorTiposIVA relies on that.
    for (grupos->First(); !grupos->Eof(); grupos->Next()) B += Numero(*grupos, QStringLiteral("BaseImponible"));

    // The financing surcharge.
    const double financiacion = Numero(*factura, QStringLiteral("ImporteRgoFinanciacion"));
    if (financiacion != 0) {
        const QString base = QStringLiteral("Recargo por Financiación");
        // Any value other than "SI" leaves the surcharge outside VAT: one line whose net price and
        // total come from the same amount.
        if (ModuloDatos->ValorParamGenerales(QStringLiteral("IVARgoFinanciacionVenta")).trimmed() == QLatin1String("SI")) {
            RepartirImportePorTiposIVA(lineas, *grupos, B, financiacion, base, ivaIncluido, c);
        } else {
            TLineaDetalleTicketBAI l;
            l.Descripcion = base;
            l.Cantidad = 1;
            l.PrecioSinIVA = c.sinRedondeo(financiacion);
            l.ImporteTotalConIVA = c.redondeado(financiacion);
            lineas.append(l);
        }
    }

    // The discounts, over the VAT groups.
    const std::pair<const char *, const char *> descuentos[] = {{"ImporteDtoPPago", "Descuento por Pronto Pago"},
                                                                {"ImporteDtoComercial", "Descuento Comercial"},
                                                                {"ImporteDtoEspecial", "Descuento Especial"}};
    for (const auto &[campo, texto] : descuentos) {
        const double importe = Numero(*factura, QString::fromLatin1(campo));
        // The header's discount is negated, so a positive one becomes lines of quantity 1 with a
        // negative price.
        if (importe != 0) RepartirImportePorTiposIVA(lineas, *grupos, B, -importe, QString::fromUtf8(texto), ivaIncluido, c);
    }

    // The charges, at the freight rates.
    const std::pair<const char *, const char *> cargos[] = {
        {"ImportePortes", "Portes"}, {"ImporteEmbalaje", "Embalajes"}, {"Seguros", "Seguros"}, {"Fletes", "Fletes"}};
    for (const auto &[campo, texto] : cargos) {
        const double importe = Numero(*factura, QString::fromLatin1(campo));
        if (importe != 0) AnadirLineaConIVAPortes(lineas, *factura, importe, QString::fromUtf8(texto), c);
    }

    // The rounding line, when the lines fall short of the total.
    double S = 0;
    // Must follow the last of the lines above; a line appended later would be missing from the sum
    // and be counted again as rounding.
    for (const TLineaDetalleTicketBAI &l : lineas) S += l.ImporteTotalConIVA;
    const double total = Numero(*factura, QStringLiteral("TotalFactura"));
    // Rounding to 8 decimals removes floating-point residue, so a true difference of 0.01 is not
    // lost as 0.00999999. When the lines exceed the total, D is negative and no line is added.
    const double D = RedondearDecimales(8, c.ocho(total) - S);
    if (D >= 0.01) {
        // The test uses the total at 8 decimals, the line the rounded total: with a total of
        // 121.00 and lines adding up to 120.974, D is 0.026 and A is 0.03.
        const double A = RedondearDecimales(2, c.redondeado(total) - S);
        TLineaDetalleTicketBAI l;
        l.Descripcion = QStringLiteral("Ajuste por redondeo");
        l.Cantidad = 1;
        l.ImporteTotalConIVA = A;
        // A already contains VAT, so the net price is divided out at the rate with index 1 and
        // left unrounded.
        l.PrecioSinIVA = A / (1 + ModuloDatos->PorcentajeIVA[1] / 100);
        lineas.append(l);
    }
    return lineas;
}
