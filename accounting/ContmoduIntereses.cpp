// TMDContabilidad: interest on invoices paid over more than a year. An effect due at least 366
// days after its invoice date hides interest, recognised year by year: at the legal rate of
// INTERES ("Implicito") or, when the invoice charged a financing surcharge ("Explicito"), at
// the rate that surcharge implies. The interest of each such effect is split into one portion
// per fiscal year; the last portion closes at the effect's final amount, so the portions add
// up exactly. Intermediate values that are not finite count 0, and the walk over fiscal years
// is bounded.
#include "accounting/Contmodu.h"

#include "accounting/ContabilidadSQL.h"
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"

#include <algorithm>
#include <cmath>
#include <memory>

using contabilidad::Literal;
using contabilidad::RealCampo;

namespace {

// The same invoice is looked up in both tables by Ejercicio, but its number is NumeroDocumento in
// facturas and NumeroEfecto in efectos.
struct RegistrosIntereses
{
    QString facturas, efectos;
};

// The comparison is exact, so any text other than "Emitida", an empty one included, selects the
// purchase tables.
RegistrosIntereses InteresesRegistros(const QString &TipoDocumento)
{
    if (TipoDocumento == QLatin1String("Emitida")) return {QStringLiteral("EMITIDA"), QStringLiteral("COBRO")};
    return {QStringLiteral("RECIBIDA"), QStringLiteral("PAGO")};
}

double InteresesRedondeo(double Valor)
{
    return RedondearDecimales(DecimalesMonedaBase, SustituirValorNoFinito(Valor, 0));
}

// Null means the statement could not be opened. An opened query without rows is still returned, so
// callers test IsEmpty themselves where it matters.
std::unique_ptr<TKRMQuery> InteresesAbrir(const QString &Sentencia)
{
    auto q = std::make_unique<TKRMQuery>(nullptr);
    q->SetSQLText(Sentencia);
    if (!TModuloDatos::EjecutarQuery(q.get(), QStringLiteral("Open"))) return nullptr;
    return q;
}

} // namespace

// Tells whether any effect falls due late enough: for an invoice of 1 January 2023 the first such
// due date is 2 January 2024. A failed query answers false.
bool TMDContabilidad::HayContabilizacionIntereses(int Ejercicio, int NumeroFactura, const QString &TipoDocumento)
{
    const auto q = InteresesAbrir(QStringLiteral("SELECT NumeroEfecto FROM ") + InteresesRegistros(TipoDocumento).efectos
                                  + QStringLiteral("  WHERE Ejercicio = ") + QString::number(Ejercicio)
                                  + QStringLiteral("    AND NumeroEfecto = ") + QString::number(NumeroFactura)
                                  + QStringLiteral("    AND FechaVencimiento > (FechaFactura + 365)"));
    return q && !q->IsEmpty();
}

// Yearly rate as a fraction, (final / initial) ^ (365 / days) - 1, with both end dates counted as
// days. From 1000 to 1210 in 730 days the exponent is 0.5 and the result 0.1. Zero days turn the
// exponent into 0, and the rate into 0 as well.
double TMDContabilidad::GetTIR(double ImporteFinal, double ImporteInicial, TDateTime FechaReferencia, TDateTime FechaVencimiento)
{
    const double ratio = SustituirValorNoFinito(ImporteFinal / ImporteInicial, 0);
    const double dias = std::trunc(double(FechaVencimiento) - double(FechaReferencia) + 1);
    const double exponente = SustituirValorNoFinito(1 / (dias / 365), 0);
    return RedondearDecimales(4, SustituirValorNoFinito(std::pow(ratio, exponente), 0) - 1);
}

// The row in force is the latest one that starts on or before the date. The value is a percentage,
// which the caller divides by 100.
double TMDContabilidad::GetInteresTabla(TDateTime FechaReferencia)
{
    return contabilidad::Numero(QStringLiteral("SELECT TOP 1 PorcentajeInteres FROM INTERES   WHERE FechaInicioVigencia <= ")
                                + Literal(Variant::fromDateTime(FechaReferencia))
                                + QStringLiteral("  ORDER BY FechaInicioVigencia DESC"));
}

// Returns the total interest and fills ListaIntereses with one "end date|interest|effect order"
// line per effect and fiscal year. The list is cleared before anything can fail, so an early
// return leaves it empty with a total of 0.
double TMDContabilidad::CalculaInteresesFactura(int Ejercicio, int NumeroDocumento, const QString &TipoDocumento,
                                                QString &ListaIntereses)
{
    ListaIntereses.clear();
    double total = 0;
    const RegistrosIntereses registros = InteresesRegistros(TipoDocumento);
    const QString clave = QStringLiteral("  WHERE Ejercicio = ") + QString::number(Ejercicio);
    const auto factura = InteresesAbrir(QStringLiteral("SELECT * FROM ") + registros.facturas + clave
                                        + QStringLiteral("    AND NumeroDocumento = ") + QString::number(NumeroDocumento));
    if (!factura || factura->IsEmpty()) return 0;

    // Adds the fields Prefijo1 to Prefijo3; one that the table lacks is passed over.
    const auto suma = [&factura](const char *Prefijo) {
        double s = 0;
        for (int i = 1; i <= 3; ++i)
            if (const TField *f = factura->FindField(QString::fromLatin1(Prefijo) + QString::number(i))) s += f->AsFloat();
        return s;
    };
    const TField *campoFinanciacion = factura->FindField(QStringLiteral("ImporteRgoFinanciacion"));
    const double financiacion = campoFinanciacion ? campoFinanciacion->AsFloat() : 0;
    const bool explicito = !EsCero(financiacion);
    double tipoImpuestos = 0, tipoFinanciacion = 0;
    if (explicito) {
        // The taxable bases include the surcharge, so it is taken out to get the net base. Bases
        // of 1100 with a surcharge of 100 and VAT of 231 give 1000, a tax rate of 0.231 and a
        // financing rate of 0.1.
        const double baseNeta = suma("BaseImponible") - financiacion;
        tipoImpuestos = SustituirValorNoFinito(suma("ImporteIVA") / baseNeta, 0);
        tipoFinanciacion = SustituirValorNoFinito(financiacion / baseNeta, 0);
        if (EsCero(tipoImpuestos + tipoFinanciacion)) return 0;
    }

    const auto efectos = InteresesAbrir(QStringLiteral("SELECT * FROM ") + registros.efectos + clave
                                        + QStringLiteral("    AND NumeroEfecto = ") + QString::number(NumeroDocumento)
                                        + QStringLiteral("    AND FechaVencimiento >= (FechaFactura + 1 + 365)")
                                        + QStringLiteral("  ORDER BY NumeroOrden"));
    if (!efectos) return 0;
    for (efectos->First(); !efectos->Eof(); efectos->Next()) {
        // Times of day are dropped so that the day counts below are whole numbers.
        const double FF = std::trunc(double(efectos->FieldByName(QStringLiteral("FechaFactura"))->AsDateTime()));
        const double FV = std::trunc(double(efectos->FieldByName(QStringLiteral("FechaVencimiento"))->AsDateTime()));
        const double A = RealCampo(efectos.get(), "Importe");
        const int orden = efectos->FieldByName(QStringLiteral("NumeroOrden"))->AsInteger();
        // Counts from the day after the invoice to the due date, both included, which are the days
        // the portions below share out.
        double diasRestantes = std::trunc(FV - FF);
        double tipo = 0, inicial = 0, final = 0;
        if (!explicito) {
            tipo = GetInteresTabla(TDateTime(FF)) / 100;
            // Discounts the amount to its present value: 10816 at 4% with an exponent of 2 gives
            // 10000, so 816 is interest.
            inicial = InteresesRedondeo(A / std::pow(1 + tipo, (FV - FF + 1) / 365));
            final = A;
        } else {
            // Takes VAT and surcharge out of the effect, then puts back only the surcharge, as VAT
            // bears no interest. With the rates 0.231 and 0.1, an effect of 1331 starts at 1000
            // and ends at 1100.
            inicial = InteresesRedondeo(A / (1 + tipoImpuestos + tipoFinanciacion));
            final = InteresesRedondeo((1 + tipoFinanciacion) * inicial);
            // GetTIR counts both ends, so starting at FF + 1 makes its days equal diasRestantes.
            tipo = GetTIR(final, inicial, TDateTime(FF + 1), TDateTime(FV));
        }
        double importeInicio = inicial;
        int n = efectos->FieldByName(QStringLiteral("Ejercicio"))->AsInteger();
        for (int vuelta = 0; diasRestantes > 0 && vuelta < kMaximoEjerciciosInteres; ++vuelta, ++n) {
            // Clips the fiscal year to the life of the effect. With calendar years, an invoice of
            // 30 September 2022 due on 31 December 2023 yields 92 days and then 365, which use up
            // the 457 days.
            const double inicio = std::max(double(GetFechaInicioEjercicio(n)), FF + 1);
            const double fin = std::min(double(GetFechaFinEjercicio(n)), FV);
            const double dias = std::trunc(fin - inicio + 1);
            diasRestantes -= dias;
            // No days left marks the last portion. Taking final there, not the formula, lets that
            // portion absorb the rounding of the rate and of the earlier amounts.
            const double importeFin = diasRestantes > 0
                                          ? InteresesRedondeo(importeInicio * std::pow(1 + tipo, (fin - inicio + 1) / 365))
                                          : final;
            const double interes = RedondearDecimales(DecimalesMonedaBase, importeFin - importeInicio);
            ListaIntereses += DateToStr(TDateTime(fin)) + u'|' + FloatToStr(interes) + u'|' + QString::number(orden)
                              + QStringLiteral("\r\n");
            total += interes;
            // Each year starts from the previous closing amount, so interest compounds and the
            // differences add up to final - inicial.
            importeInicio = importeFin;
        }
    }
    return RedondearDecimales(DecimalesMonedaBase, total);
}
