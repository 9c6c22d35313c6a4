// TMDAlmacen: quantities and amounts of offer and request lines. A customer-offer line
// (LOFERTA) is accepted by the customer-order lines made from it (LPEDIDO.NumeroOferta,
// LineaOferta), a supplier-offer line (LOFERTAP) by the purchase-order lines made from it
// (LPEDIDOC); a request line (LSOLICTD) is offered by the supplier-offer lines that answer it
// (LOFERTAP.NumeroSolicitud, LineaSolicitud). Document numbers reach the statements as
// integers only.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

namespace {

// The sum of `Columna` of the rows of `Tabla` whose two key fields hold the document and line.
double SumaLinea(const char *Tabla, const char *Campos, int Documento, int Linea, const char *Columna = "Cantidad")
{
    // Document 0 stands for no document and gives 0 without a query; the line number is not
    // tested.
    if (Documento == 0 || !ModuloDatos) return 0;
    return ModuloDatos->SumaColumnaTablaSinTabla(QString::fromLatin1(Tabla), QString::fromLatin1(Campos),
                                                 QString::number(Documento) + u';' + QString::number(Linea),
                                                 QString::fromLatin1(Columna));
}

// The alias carries its own dot, so "LO." gives LO.NumeroOferta and an empty alias gives the bare
// name. In the joined statement the alias is required, because both tables have a NumeroOferta.
QString ClaveLinea(const char *Alias, int Documento, int Linea)
{
    const QString a = QString::fromLatin1(Alias);
    return QStringLiteral(" WHERE ") + a + QStringLiteral("NumeroOferta = ") + QString::number(Documento)
        + QStringLiteral(" AND       ") + a + QStringLiteral("Linea = ") + QString::number(Linea);
}

// The statement of the accepted amounts: price, discounts, currency and, for the base-currency
// variants, the rate of the offer line.
QString SentenciaImporte(const char *Lineas, const char *Cabeceras, bool ConCambio, int Documento, int Linea)
{
    // ImporteAceptadoLinea reads these columns by position: 0 price, 1 to 3 discounts, 4 currency,
    // 5 rate. The rate comes last so that leaving it out does not shift the others.
    return QStringLiteral("SELECT LO.Precio, LO.Dto1, LO.Dto2, LO.Dto3, O.CodigoMoneda")
        + (ConCambio ? QStringLiteral(", O.Cambio") : QString()) + QStringLiteral(" FROM ") + QString::fromLatin1(Lineas)
        + QStringLiteral(" LO JOIN ") + QString::fromLatin1(Cabeceras)
        + QStringLiteral(" O ON LO.NumeroOferta = O.NumeroOferta") + ClaveLinea("LO.", Documento, Linea);
}

QString SentenciaPendiente(const char *Lineas, int Documento, int Linea)
{
    // CantidadPteAceptarLinea reads the state at position 1 and the quantity at position 2, so
    // this order must be kept.
    return QStringLiteral("SELECT NumeroOferta, Estado, Cantidad FROM ") + QString::fromLatin1(Lineas)
        + ClaveLinea("", Documento, Linea);
}

} // namespace

// Offered quantity less accepted quantity, never below 0: 10 offered with 4 accepted leaves 6, and
// with 12 accepted leaves 0. A missing line or a failed query also gives 0, so the caller cannot
// tell these cases from a line with nothing pending.
double TMDAlmacen::CantidadPteAceptarLinea(const QString &Sentencia, double Aceptada)
{
    try {
        std::unique_ptr<TKRMQuery> q = Abrir(this, Sentencia);
        if (!q || q->Eof()) return 0;
        // A line in this state has nothing pending, even when the order lines add up to less than
        // its quantity.
        if (q->Fields().value(1)->AsString().trimmed() == QLatin1String("Aceptada")) return 0;
        const double pendiente = NumeroCampo(*q, 2) - Aceptada;
        return pendiente > 0 ? pendiente : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

// Values the accepted quantity at the offer line's price and applies the three discounts one after
// another, not as a sum. With two decimals, 3 units at 10.00 and discounts 10, 5 and 0 give 30.00,
// 27.00, 25.65 and 25.65. EnMonedaBase must match the ConCambio used to build the statement, since
// only then does column 5 exist.
double TMDAlmacen::ImporteAceptadoLinea(const QString &Sentencia, double Cantidad, bool EnMonedaBase)
{
    double valor = 0;
    try {
        std::unique_ptr<TKRMQuery> q = Abrir(this, Sentencia);
        if (!q || q->Eof() || !ModuloDatos) return 0;
        const double precio = NumeroCampo(*q, 0);
        const double dtos[3] = {NumeroCampo(*q, 1), NumeroCampo(*q, 2), NumeroCampo(*q, 3)};
        int moneda = static_cast<int>(NumeroCampo(*q, 4));
        // A line without a currency takes the decimals of currency 1.
        if (moneda == 0) moneda = 1;
        double cambio = EnMonedaBase ? NumeroCampo(*q, 5) : 1;
        // A rate of 0 counts as not filled in and is replaced by 1.
        if (cambio == 0) cambio = 1;
        const int decimales = ModuloDatos->DecimalesMoneda(moneda);
        valor = static_cast<long double>(Cantidad) * precio;
        // The conversion works on the unrounded product; rounding starts with the next step.
        if (EnMonedaBase) valor = ModuloDatos->ValorAlCambio(valor, cambio, QString());
        // Each step is rounded before the next discount, which can change the last decimal: 1.03
        // less 10 and again 10 per cent gives 0.93 and then 0.84, whereas rounding once at the end
        // would give 0.83.
        valor = RedondearDecimales(decimales, valor);
        for (const double dto : dtos)
            valor = RedondearDecimales(decimales, valor * (1 - static_cast<long double>(dto) / 100));
        return valor;
    } catch (const std::exception &) {
        // Holds the last step that was completed: 0 if the failure came before the product was
        // calculated, otherwise the amount reached so far.
        return valor;
    }
}

// Adds up the order lines made from this offer line without looking at their state.
double TMDAlmacen::CantidadAceptadaOferta(int NumeroOferta, int Linea)
{
    return SumaLinea("LPEDIDO", "NumeroOferta;LineaOferta", NumeroOferta, Linea);
}

double TMDAlmacen::CantidadPteAceptarOferta(int NumeroOferta, int Linea)
{
    if (NumeroOferta == 0) return 0;
    return CantidadPteAceptarLinea(SentenciaPendiente("LOFERTA", NumeroOferta, Linea),
                                   CantidadAceptadaOferta(NumeroOferta, Linea));
}

double TMDAlmacen::ImporteAceptadoOferta(int NumeroOferta, int Linea)
{
    if (NumeroOferta == 0) return 0;
    // The two true arguments go together: one adds the rate to the statement, the other makes the
    // calculation read it.
    return ImporteAceptadoLinea(SentenciaImporte("LOFERTA", "OFERTA", true, NumeroOferta, Linea),
                                CantidadAceptadaOferta(NumeroOferta, Linea), true);
}

double TMDAlmacen::ImporteAceptadoMOriginalOferta(int NumeroOferta, int Linea)
{
    if (NumeroOferta == 0) return 0;
    // Here both flags are false, so no rate is selected or read and the amount stays in the
    // offer's currency.
    return ImporteAceptadoLinea(SentenciaImporte("LOFERTA", "OFERTA", false, NumeroOferta, Linea),
                                CantidadAceptadaOferta(NumeroOferta, Linea), false);
}

double TMDAlmacen::CantidadAceptadaOfertaProveedor(int NumeroOferta, int Linea)
{
    return SumaLinea("LPEDIDOC", "NumeroOferta;LineaOferta", NumeroOferta, Linea);
}

double TMDAlmacen::CantidadPteAceptarOfertaProveedor(int NumeroOferta, int Linea)
{
    if (NumeroOferta == 0) return 0;
    return CantidadPteAceptarLinea(SentenciaPendiente("LOFERTAP", NumeroOferta, Linea),
                                   CantidadAceptadaOfertaProveedor(NumeroOferta, Linea));
}

double TMDAlmacen::ImporteAceptadoOfertaProveedor(int NumeroOferta, int Linea)
{
    if (NumeroOferta == 0) return 0;
    return ImporteAceptadoLinea(SentenciaImporte("LOFERTAP", "OFERTAP", true, NumeroOferta, Linea),
                                CantidadAceptadaOfertaProveedor(NumeroOferta, Linea), true);
}

double TMDAlmacen::ImporteAceptadoMOriginalOfertaProveedor(int NumeroOferta, int Linea)
{
    // Returns before the offer statement is built; the accepted sum has its own test for document
    // 0.
    if (NumeroOferta == 0) return 0;
    return ImporteAceptadoLinea(SentenciaImporte("LOFERTAP", "OFERTAP", false, NumeroOferta, Linea),
                                CantidadAceptadaOfertaProveedor(NumeroOferta, Linea), false);
}

double TMDAlmacen::CantidadOfertadaSolicitud(int NumeroSolicitud, int Linea)
{
    // Offers from several suppliers for the same request line add up: 5 in one and 7 in another
    // give 12.
    return SumaLinea("LOFERTAP", "NumeroSolicitud;LineaSolicitud", NumeroSolicitud, Linea);
}
