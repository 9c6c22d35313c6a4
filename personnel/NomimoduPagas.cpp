// TMDNominas: the extra pays. What one extra pay is worth after the lines of a payslip (by the
// concept's kind and origin, plus seniority), the yearly total of the operator's extra pays and
// the share of each that the payslip's days accrue, and one automatic pay valued from the
// concepts of the category and of the operator.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

#include <algorithm>

using namespace nominas;

namespace {

// Sizes the array of manual pays and bounds the numbered columns PagaManual,
// ProrrataPagaAutomatica and ProrrataPagaManual, so raising it needs those columns to exist in the
// tables as well.
constexpr int kMaximoPagas = 5;

bool EsTipoDia(const QString &tipo)
{
    // Kinds whose amount is already per unit, so it is multiplied by DiasPE with no divisor. Hours
    // and variable concepts are handled the same way as days.
    static const QStringList dias{QStringLiteral("Día Natural"), QStringLiteral("Día Laboral"),
                                  QStringLiteral("Día Trabajado"), QStringLiteral("Día Festivo"),
                                  QStringLiteral("Día Vacaciones"), QStringLiteral("Horas"),
                                  QStringLiteral("Variable")};
    return dias.contains(tipo);
}

// The parameter that divides a month kind's amount into days; empty for any other kind.
QString DivisorMes(const QString &tipo)
{
    // "Mes Festivo" has no divisor here, so callers that want to treat it as a month kind have to
    // test for it themselves.
    if (tipo == QLatin1String("Mes Natural")) return QStringLiteral("DiasNaturalesPE");
    if (tipo == QLatin1String("Mes Laboral")) return QStringLiteral("DiasLaborablesPE");
    if (tipo == QLatin1String("Mes Trabajado")) return QStringLiteral("DiasTrabajadosPE");
    if (tipo == QLatin1String("Mes Vacaciones")) return QStringLiteral("DiasVacacionesPE");
    return QString();
}

// Only the exact upper-case text is a yes; an empty field or "si" counts as no.
bool Si(const QString &valor)
{
    return valor == QLatin1String("SI");
}

} // namespace

// Adds the worth of one extra pay to BasePE and leaves Nomina in edit state for the caller to
// post. The lines are found by the arguments, but the contract and the category come from the
// current record of Nomina, so that table must already stand on the same payslip.
void TMDNominas::CalcularBasePagas(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                   double PorcAntiguedad, double ImpAntiguedad)
{
    // Two zeros mean that the caller has no seniority figures, and they are looked up here; one
    // value other than 0 is enough to keep both as given.
    if (PorcAntiguedad == 0 && ImpAntiguedad == 0)
        PorcentajeAntiguedad(CodigoOperario, AnoActual, MesActual, PorcAntiguedad, ImpAntiguedad);
    if (!HContrato->FindKey({Variant(EnteroCampo(Nomina, QStringLiteral("CodigoOperario"))),
                             Variant(EnteroCampo(Nomina, QStringLiteral("NumeroContrato")))}))
        MensajeSegunSilencio(QStringLiteral("No existe el contrato"));
    // The factor multiplies amounts taken from the concept tables. Prices and amounts read from
    // the payslip line are used without it.
    const double F = FactorJornada();
    const bool atrasos = TipoNomina == QLatin1String("Atrasos") || TipoNomina == QLatin1String("Auxiliar");
    const double diasNaturales = NumeroCampo(Parametros, "DiasNaturalesPE");
    // Declared outside the loop on purpose: a line that sets no seniority base of its own uses the
    // one left by an earlier line.
    double s = 0;
    double suma = 0;

    // In line order, so that the seniority base carried from line to line is the same anywhere.
    auto lineas = Consulta(
        this, QStringLiteral("SELECT * FROM LNOMINA WHERE CodigoOperario = ")
                  + ConvertirVariantEnTexto(Variant(CodigoOperario), QString()) + QStringLiteral(" AND ")
                  + ConstruirFiltroRango(QStringLiteral("Ano"), QString::number(AnoActual), QString::number(AnoActual),
                                         QStringLiteral("ftInteger"))
                  + QStringLiteral(" AND ")
                  + ConstruirFiltroRango(QStringLiteral("Mes"), QString::number(MesActual), QString::number(MesActual),
                                         QStringLiteral("ftInteger"))
                  + QStringLiteral(" AND ")
                  + ConstruirFiltroRango(QStringLiteral("TipoNomina"), TipoNomina, TipoNomina, QStringLiteral("ftString"))
                  + QStringLiteral(" ORDER BY Linea"));
    for (TKRMQuery *l = lineas.get(); l && !l->Eof(); l->Next()) {
        const double diasPE = NumeroCampo(l, "DiasPE");
        // A line with no extra-pay days is skipped whole, so it adds no seniority either and
        // leaves the carried base as it was.
        if (diasPE == 0) continue;
        const QString origen = TextoCampo(l, "OrigenConcepto");
        const QString tipo = TextoCampo(l, "TipoConcepto");
        const int concepto = EnteroCampo(l, QStringLiteral("NumeroConcepto"));
        const int linea = EnteroCampo(l, QStringLiteral("Linea"));
        const double precio = NumeroCampo(l, "Precio");
        const double importe = NumeroCampo(l, "Importe");
        const double cantidad = NumeroCampo(l, "Cantidad");
        const QString divisorCampo = DivisorMes(tipo);
        const double divisor = divisorCampo.isEmpty() ? 0 : NumeroCampo(Parametros, divisorCampo);

        if (origen == QLatin1String("C") || origen == QLatin1String("O")) {
            const bool categoria = origen == QLatin1String("C");
            TKRMTable *tabla = categoria ? Conccate : Concoper;
            // CalcularPagaAutomatica sets ranges on these same tables, and a range still in force
            // would hide concepts from the FindKey below.
            tabla->CancelRange();
            const int clave = categoria ? EnteroCampo(Nomina, QStringLiteral("CodigoCategoria"))
                                        : EnteroCampo(l, QStringLiteral("CodigoOperario"));
            // A concept that is no longer defined gives its line no value of its own.
            const bool hay = tabla->FindKey({Variant(clave), Variant(concepto)});
            // The fields are read only after a successful search, since otherwise the cursor may
            // stand on some other concept.
            const double importeConcepto = hay ? NumeroCampo(tabla, "Importe") : 0;
            const double baseAntiguedad = hay ? NumeroCampo(tabla, "BaseAntiguedad") : 0;
            const bool antiguedad = hay && Si(TextoCampo(tabla, "IntervieneAntiguedad"));
            if (EsTipoDia(tipo)) {
                suma += precio * diasPE;
                // The concept's own seniority base, when it has one, replaces the price and is
                // scaled by the factor. With 30 days, a price of 12 gives 360; a base of 20 with a
                // factor of 0.5 gives 300.
                if (antiguedad && importe != 0)
                    s = baseAntiguedad == 0 ? precio * diasPE : baseAntiguedad * diasPE * F;
            } else if (!divisorCampo.isEmpty()) {
                if (divisor != 0 && cantidad != 0) {
                    // Ordinary payslips value a category concept from its definition: 900 / 30 *
                    // 30 * 0.5 = 450. Arrears, auxiliary payslips and operator concepts start from
                    // what the line paid: 600 for a quantity of 20, over 30 days, gives 900.
                    if (categoria && !atrasos)
                        suma += importeConcepto / divisor * diasPE * F;
                    else
                        suma += importe / cantidad * diasPE;
                    const bool natural = tipo == QLatin1String("Mes Natural");
                    // A category concept sets the base except on "Mes Natural" lines numbered 500
                    // or more. An operator concept sets it for "Mes Natural" in any case, and for
                    // the other month kinds when the line has an amount.
                    const bool ponerS = categoria ? (!natural || linea < 500) : (natural || importe != 0);
                    if (antiguedad && ponerS) {
                        if (baseAntiguedad != 0)
                            s = baseAntiguedad / divisor * diasPE * F;
                        else if (importe != 0)
                            s = importeConcepto / divisor * diasPE * F;
                    }
                }
            } else if (tipo == QLatin1String("Fijo")) {
                // A fixed concept counts once at its full amount; DiasPE has done its work by not
                // being 0 and does not multiply it.
                suma += importeConcepto * F;
                if (antiguedad && importe != 0) s = baseAntiguedad == 0 ? importeConcepto * F : baseAntiguedad * F;
            }
        } else if (origen == QLatin1String("A")) {
            // The branch is empty so that a seniority line's own amount stays out of the sum; what
            // seniority is worth comes from the step at the end of the loop.
            if (TextoCampo(l, "Descripcion").contains(QStringLiteral("Antigüedad")) && Si(TextoCampo(l, "IntervieneAntiguedad"))) {
            } else if (EsTipoDia(tipo)) {
                suma += precio * diasPE;
            } else if (!divisorCampo.isEmpty() || tipo == QLatin1String("Mes Festivo")) {
                suma += importe;
            } else if (concepto != 100) {
                suma += importe;
            }
        } else if (origen == QLatin1String("X")) {
            if (concepto == 100 && Si(TextoCampo(l, "IntervieneAntiguedad"))) {
            } else if (precio != 0) {
                // The assignment runs first, so the line's value becomes the seniority base and is
                // then added to the sum. The next two branches do the same.
                suma += s = precio * diasPE;
            } else if (cantidad != 0) {
                // Without a price the unit value is worked out from the line: 100 for a quantity
                // of 4, over 30 days, gives 750.
                suma += s = RedondeoNomina(importe / cantidad * diasPE);
            } else if (concepto != 100) {
                suma += s = importe;
            }
        }

        // Seniority: every line that takes part in it, except those numbered 701 to 798.
        if (Si(TextoCampo(l, "IntervieneAntiguedad")) && (linea < 701 || linea > 798)) {
            // A percentage applies to the current base, so 5 on 900 adds 45. With no percentage,
            // the daily amount is multiplied by the natural days, or by 30 when that parameter is
            // 0.
            if (PorcAntiguedad == 0)
                suma += ImpAntiguedad * (diasNaturales != 0 ? diasNaturales : 30);
            else
                suma += s * PorcAntiguedad / 100;
        }
    }
    // CalculoProrrata arrives with the record already in edit state, and that pending edit has to
    // be kept.
    if (Nomina->State() == TDataSetState::dsBrowse) Nomina->Edit();
    PonerNumero(Nomina, QStringLiteral("BasePE"), NumeroCampo(Nomina, "BasePE") + suma);
}

// Takes BasePE as the worth of one pay and replaces it with the yearly total of them all. A second
// run on the same payslip would therefore multiply a total, which is why CalculoProrrata rebuilds
// BasePE before calling it.
void TMDNominas::CalcularProrrataPagaExtra(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                           double PorcentajeAtrasos)
{
    if (!LocalizarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    auto operario = Consulta(this, QStringLiteral("SELECT * FROM PERSONAL WHERE CodigoOperario = ")
                                       + QString::number(CodigoOperario));
    Nomina->Edit();
    int n = EnteroCampo(operario.get(), QStringLiteral("PagasAutomaticas"));
    if (n > kMaximoPagas) {
        MensajeSegunSilencio(QStringLiteral("Se consideran %1 pagas automáticas.").arg(kMaximoPagas));
        n = kMaximoPagas;
    }
    // A negative count becomes 0. The automatic total is then 0 as well, and the division by n
    // further down is never reached.
    n = std::max(n, 0);
    const double base = NumeroCampo(Nomina, "BasePE");
    const double W = 100 * FactorJornada();
    double manuales[kMaximoPagas];
    double M = 0;
    for (int k = 0; k < kMaximoPagas; ++k) {
        manuales[k] = NumeroCampo(operario.get(), QStringLiteral("PagaManual") + QString::number(k + 1));
        // Arrears raise each manual pay by their percentage: 600 with 3 counts as 618.
        M += manuales[k] + RedondeoNomina(manuales[k] * PorcentajeAtrasos / 100);
    }
    if (W < 100) M = RedondeoNomina(W * M / 100);
    const double A = n * base;
    // With 2 automatic pays of 1500 and manual pays of 600, BasePE goes from 1500 to 3600.
    PonerNumero(Nomina, QStringLiteral("BasePE"), A + M);

    const double P = NumeroCampo(Nomina, "DiasDeAlta") - NumeroCampo(Nomina, "DiasNoRetribuidos");
    // Both conditions are needed to spread the year over 365 days; otherwise the year counts as 12
    // months of 30 days.
    const bool ano365 = TextoCampo(operario.get(), "TipoCotizacion") == QLatin1String("Diaria")
        && TextoCampo(Parametros, "ProrrataOperarios360") == QLatin1String("NO");
    // Starts from the stored value, so the field must be cleared beforehand, as CalculoPieNomina
    // does.
    double prorrata = NumeroCampo(Nomina, "ProrrataPE");
    for (int j = 1; j <= kMaximoPagas; ++j) {
        // Columns past the operator's pays hold nothing.
        double automatica = 0;
        // The yearly total is prorated first and then shared among the pays. For a total of 3000,
        // 2 pays and 30 days: 3000 / 12 = 250 for the month, 125 for each. On the 365-day basis,
        // 3650 gives 10 a day, 300 for 30 days, 150 for each.
        if (j <= n)
            automatica = ano365 ? RedondeoNomina(P * RedondeoNomina(A / 365) / n)
                                : RedondeoNomina(RedondeoNomina(A / 12) / 30 * P / n);
        PonerNumero(Nomina, QStringLiteral("ProrrataPagaAutomatica") + QString::number(j), automatica);
        prorrata += automatica;
    }
    for (int k = 0; k < kMaximoPagas; ++k) {
        double manual = ano365 ? P * RedondeoNomina(manuales[k] / 365)
                               : RedondeoNomina(RedondeoNomina(manuales[k] / 12) / 30 * P);
        // The working-day percentage comes after the days, and the arrears are taken on the
        // reduced amount: 1200 a year is 100 for 30 days, 50 at half time, and 3 percent of
        // arrears adds 1.5.
        manual = RedondeoNomina(W * manual / 100);
        const double atrasos = RedondeoNomina(PorcentajeAtrasos * manual / 100);
        prorrata += manual + atrasos;
        PonerNumero(Nomina, QStringLiteral("ProrrataPagaManual") + QString::number(k + 1), manual + atrasos);
    }
    PonerNumero(Nomina, QStringLiteral("ProrrataPE"), prorrata);
    Nomina->Post();
}

// Values one pay from the concept definitions instead of from payslip lines, and returns it
// without writing to the payslip. A result of 0 can also mean that one of the concept tables could
// not be opened.
double TMDNominas::CalcularPagaAutomatica(int CodigoOperario, int AnoActual, int MesActual, double PorcAntiguedad,
                                          double ImpAntiguedad)
{
    if (!AbrirEIniciarTabla(Conccate) || !AbrirEIniciarTabla(Concoper)) return 0;
    const int categoria =
        Entero(QStringLiteral("SELECT CodigoCategoria FROM PERSONAL WHERE CodigoOperario = ") + QString::number(CodigoOperario));
    if (PorcAntiguedad == 0 && ImpAntiguedad == 0)
        PorcentajeAntiguedad(CodigoOperario, AnoActual, MesActual, PorcAntiguedad, ImpAntiguedad);
    double S = 0;
    double SA = 0;
    const auto sumar = [&](TKRMTable *tabla, int clave) {
        // The range covers the first key field alone, so it takes in all the concepts of that
        // category or operator.
        tabla->SetRange({TVarRec(clave)}, {TVarRec(clave)});
        for (tabla->First(); !tabla->Eof(); tabla->Next()) {
            double base = 0;
            double antiguedad = 0;
            CalcularBasePagasConcepto(TextoCampo(tabla, "TipoConcepto"), NumeroCampo(tabla, "Importe"), NumeroCampo(tabla, "DiasPE"),
                                      TextoCampo(tabla, "IntervieneAntiguedad"), NumeroCampo(tabla, "BaseAntiguedad"), base,
                                      antiguedad);
            S += base;
            SA += antiguedad;
        }
        // Removes the range so that later searches by key see the whole table again.
        tabla->CancelRange();
    };
    sumar(Conccate, categoria);
    sumar(Concoper, CodigoOperario);
    // Without a percentage the seniority is the daily amount over the month's days, added once,
    // and the accumulated seniority base is not used. With one, 5 percent on a base of 900 plus
    // concepts worth 1200 gives 1245.
    if (PorcAntiguedad == 0) {
        const double dias = NumeroCampo(Parametros, "DiasNaturalesPE");
        return ImpAntiguedad * (dias != 0 ? dias : 30) + S;
    }
    return PorcAntiguedad * SA / 100 + S;
}

void TMDNominas::CalcularBasePagasConcepto(const QString &TipoConcepto, double Importe, double DiasPE,
                                           const QString &IntervieneAntiguedad, double BaseAntiguedad,
                                           double &BasePEConcepto, double &BasePEAntiguedadConcepto)
{
    // Cleared first, so a kind that matches none of the branches, "Mes Festivo" among them, gives
    // 0 in both results.
    BasePEConcepto = 0;
    BasePEAntiguedadConcepto = 0;
    const bool antiguedad = Si(IntervieneAntiguedad);
    // A concept without a seniority base of its own accrues seniority on its full amount.
    const double baseAntiguedad = BaseAntiguedad != 0 ? BaseAntiguedad : Importe;
    const QString divisorCampo = DivisorMes(TipoConcepto);
    if (EsTipoDia(TipoConcepto)) {
        BasePEConcepto = Importe * DiasPE;
        if (antiguedad) BasePEAntiguedadConcepto = baseAntiguedad * DiasPE;
    } else if (!divisorCampo.isEmpty()) {
        // An amount of 900 with a divisor of 30 and 15 days gives 450.
        const double divisor = NumeroCampo(Parametros, divisorCampo);
        // A divisor of 0 gives no base.
        BasePEConcepto = divisor == 0 ? 0 : DiasPE * SustituirValorNoFinito(Importe / divisor, 0);
        if (antiguedad) BasePEAntiguedadConcepto = divisor == 0 ? 0 : SustituirValorNoFinito(baseAntiguedad / divisor, 0) * DiasPE;
    } else if (TipoConcepto == QLatin1String("Fijo") && DiasPE != 0) {
        BasePEConcepto = Importe;
        if (antiguedad) BasePEAntiguedadConcepto = baseAntiguedad;
    }
}
