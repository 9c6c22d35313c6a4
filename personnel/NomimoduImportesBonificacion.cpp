// TMDNominas: the amounts by which a bonus kind at a percentage bonuses or reduces a payslip's
// contributions: on the common contingencies, both overtimes, the accident quotas (IT and IMS)
// and the DFP quota that the contract lets it reach, on the ordinary bases and, apart, on the
// sick-leave bases (heading 126); fixed amounts for training contracts.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "personnel/NomimoduSQL.h"
#include "platform/rtl/Variant.h"

using namespace nominas;

namespace {

// The start from which the apprentice bonus also covers unemployment.
const TDateTime kDesempleoAprendices = EncodeDate(2010, 6, 18);

} // namespace

// The amounts for the percentage as given: without rates for the month all four come back as 0,
// and training contracts go by their key and bonus kind.
void TMDNominas::CalculaBonificacion(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                                     const QString &TipoBonificacion, double PorcentajeBonificacion, bool NominaRegulacion,
                                     double &ImporteBonificacion, double &ImporteReduccion,
                                     double &ImporteBonificacion126, double &ImporteReduccion126)
{
    ImportesDeBonificacion(CodigoOperario, Ejercicio, Mes, TipoNomina, TipoBonificacion, PorcentajeBonificacion,
                           NominaRegulacion, false, ImporteBonificacion, ImporteReduccion, ImporteBonificacion126,
                           ImporteReduccion126);
}

// The ceiling differs from CalculaBonificacion in two ways: it goes on when the month has no
// rates, and a training contract gives its full fixed amount whatever the key or kind.
void TMDNominas::CalculaBonificacionMaxima(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                                           const QString &TipoBonificacion, double PorcentajeBonificacion,
                                           bool NominaRegulacion, double &ImporteBonificacion, double &ImporteReduccion,
                                           double &ImporteBonificacion126, double &ImporteReduccion126)
{
    ImportesDeBonificacion(CodigoOperario, Ejercicio, Mes, TipoNomina, TipoBonificacion, PorcentajeBonificacion,
                           NominaRegulacion, true, ImporteBonificacion, ImporteReduccion, ImporteBonificacion126,
                           ImporteReduccion126);
}

// Shared by the two methods above. It reads the payslip, the month's rates and the contract's
// flags, and then adds up four blocks: common contingencies, overtime, accident quotas and DFP.
// The bonus kind decides whether the amounts go to the bonus or the reduction, and the base
// decides between the ordinary and the 126 result.
void TMDNominas::ImportesDeBonificacion(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                                        const QString &TipoBonificacion, double PorcentajeBonificacion,
                                        bool NominaRegulacion, bool Maxima, double &ImporteBonificacion,
                                        double &ImporteReduccion, double &ImporteBonificacion126,
                                        double &ImporteReduccion126)
{
    // Set before the first return, so a payslip that is not found gives zeros and not whatever the
    // caller's variables held.
    ImporteBonificacion = 0;
    ImporteReduccion = 0;
    ImporteBonificacion126 = 0;
    ImporteReduccion126 = 0;
    if (!AbrirEIniciarTabla(Nomina)) return;
    BuscaBasesYTipos(Base, Ejercicio, Mes);
    if (!BuscarNomina(CodigoOperario, Ejercicio, Mes, TipoNomina)) return;
    // Without a BASE row the month has no rates to bonus (the warning has been given); the
    // ceiling goes on with rates of 0.
    if (!Maxima && TModuloDatos::EsTablaVacia(Base)) return;

    // The payslip as it is now: the DFP quotas below move the payslip table.
    const auto N = [this](const char *campo) { return NumeroCampo(Nomina, campo); };
    // These are copied while Nomina still stands on this payslip. Reading a field from the table
    // after the DFP calls could bring the value of another row.
    const int codigoContrato = EnteroCampo(Nomina, QStringLiteral("CodigoContrato"));
    const QString clave = TextoCampo(Nomina, QStringLiteral("ClaveColectivo"));
    const TDateTime inicioContrato = FechaCampo(Nomina, QStringLiteral("FechaInicioContrato"));
    const int ano = EnteroCampo(Nomina, QStringLiteral("Ano"));
    const int epigrafe = EnteroCampo(Nomina, QStringLiteral("CodigoEpigrafe"));
    const int epigrafeSecundario = EnteroCampo(Nomina, QStringLiteral("CodigoEpigrafeSecundario"));
    const QString ocupacionNomina = TextoCampo(Nomina, QStringLiteral("CodigoOcupacion"));
    const double baseTarifa = N("BaseTarifa"), baseBajaCC = N("BaseBajaCC"), baseRegulacionCC = N("BaseRegulacionCC");
    const double baseHEE = N("BaseHEE"), baseHENE = N("BaseHENE");
    const double baseATEP = N("BaseATEP"), baseBajaAT = N("BaseBajaAT"), baseRegulacionAT = N("BaseRegulacionAT");
    const double baseILTMaternidad = N("BaseILTMaternidad");
    // The payslip key in the form that CalculoCuotaDFP is given: operator 12 with type "1" is
    // "12;1".
    const QString claveNomina =
        TextoCampo(Nomina, QStringLiteral("CodigoOperario")) + u';' + TextoCampo(Nomina, QStringLiteral("TipoNomina"));

    const QString &T = TipoBonificacion;
    const double P = PorcentajeBonificacion;
    const bool reduccion = T == QLatin1String("Reduccion");
    const bool maternidad = T == QLatin1String("Boni.Maternidad");
    // Not to be confused with the parameter Maxima: this one says that the bonus kind is
    // "BonificacionMaxima", the parameter that the ceiling was asked for. Either can be true
    // without the other.
    const bool maxima = T == QLatin1String("BonificacionMaxima");
    // A kind that is neither a reduction nor one of these three adds nothing, and all four amounts
    // stay at 0.
    const bool bonificacion = T == QLatin1String("Bonificacion") || maternidad || maxima;
    const bool regulacion = NominaRegulacion;

    // The contract's flags.
    const bool hayContrato = AbrirEIniciarTabla(Contrato) && Contrato->FindKey({Variant(codigoContrato)});
    // The calculation goes on after the message. All flags are then off, so an ordinary kind comes
    // to 0, while maternity and "BonificacionMaxima" switch on their own below.
    if (!hayContrato)
        MensajeSegunSilencio(QStringLiteral("¡No existe el contrato ") + QString::number(codigoContrato)
                             + QStringLiteral(" para el Operario: ") + QString::number(CodigoOperario));
    const auto Si = [this, hayContrato](const char *campo) {
        return hayContrato && TextoCampo(Contrato, campo) == QLatin1String("SI");
    };
    bool fCC = Si("IntervieneCC"), fCP = Si("IntervieneCP"), fW = Si("CuotaObrera"), fE = Si("CuotaEmpresarial");
    // These two kinds do not depend on the contract's flags: they reach all the quotas, but only
    // the company's share, never the worker's.
    if (maternidad || maxima) {
        fCC = fCP = fE = true;
        fW = false;
    }
    const auto B = [this](const char *campo) { return NumeroCampo(Base, campo); };

    // These columns are added up as amounts and are not applied to any base. Company and worker
    // shares both count.
    const auto Aprendizaje = [&B] {
        return B("CCEmpresaAprendizaje") + B("ILTEmpresaAprendizaje") + B("IMSEmpresaAprendizaje")
               + B("FogasaEmpresaAprendizaje") + B("FPEmpresaAprendizaje") + B("CCOperarioAprendizaje")
               + B("ILTOperarioAprendizaje") + B("IMSOperarioAprendizaje") + B("FogasaOperarioAprendizaje")
               + B("FPOperarioAprendizaje");
    };
    const auto DesempleoAprendizaje = [&B] { return B("DesempEmpresaAprendizaje") + B("DesempOperarioAprendizaje"); };

    // Training contracts: fixed amounts; the ceiling is all of them, whatever the kind, the
    // percentage and the bases.
    if (hayContrato && TextoCampo(Contrato, QStringLiteral("TipoContrato")) == QLatin1String("Formacion")) {
        // The unemployment part joins the ceiling only for contracts that began on 18 June 2010 or
        // later; one that began the day before gets the ten amounts alone.
        if (Maxima) {
            ImporteBonificacion = Aprendizaje() + (inicioContrato >= kDesempleoAprendices ? DesempleoAprendizaje() : 0);
        } else if ((clave == QLatin1String("4204") || clave == QLatin1String("9928")) && T == QLatin1String("Bonificacion")) {
            // Key 9928 gets the whole sum and 4204 gets it less 9.26; both add unemployment by the
            // contract's start date. The reduction of key 4208 adds it without looking at that
            // date.
            ImporteBonificacion = Aprendizaje();
            if (clave != QLatin1String("9928")) ImporteBonificacion -= 9.26;
            if (inicioContrato >= kDesempleoAprendices) ImporteBonificacion += DesempleoAprendizaje();
        } else if (clave == QLatin1String("4208") && reduccion) {
            ImporteReduccion = Aprendizaje() + DesempleoAprendizaje();
        }
        // Training contracts end here whether or not a branch matched, so a key or kind not listed
        // gives 0, and the 126 amounts are 0 in every case.
        return;
    }

    // The percentage of a quota goes to the bonus or the reduction of its kind.
    const auto Cuota = [this](double base, double tipo) { return ImporteCuota(tipo, base); };
    // X is already a quota and not a base: a quota of 500 at 40 per cent adds 200. The blocks
    // below all add to the same totals.
    const auto Sumar = [&](double X) {
        if (reduccion) ImporteReduccion += Cuota(X, P);
        else if (bonificacion) ImporteBonificacion += Cuota(X, P);
    };
    // The same split for the quotas on sick-leave or maternity bases, which are reported apart and
    // must not go through Sumar.
    const auto Sumar126 = [&](double X) {
        if (reduccion) ImporteReduccion126 += Cuota(X, P);
        else if (bonificacion) ImporteBonificacion126 += Cuota(X, P);
    };

    // Common contingencies.
    if (fCC) {
        double equidadEmpresa = 0, equidadOperario = 0;
        // The intergenerational equity shares are part of the common contingency rates but are not
        // bonused, so they are taken off below.
        CuotaEquidadIntergeneracional(ano, equidadEmpresa, equidadOperario);
        // With both flags on, rates of 4.70 and 23.60 and equity shares of 0.10 and 0.50 give 4.60
        // + 23.10 = 27.70. A regulation payslip leaves out the worker's part.
        double r = (fW && !regulacion ? B("CCOperario") - equidadOperario : 0) + (fE ? B("CCEmpresa") - equidadEmpresa : 0);
        // Key 3141 at 100 per cent replaces the whole rate, so neither the quota flags nor the
        // equity share count in this case.
        if (!regulacion && clave == QLatin1String("3141") && P == 100) r = B("CCEmpresaExceptoIT");
        double Q = 0;
        double Q126 = 0;
        if (!regulacion) {
            // The sick-leave base is taken out here because it is priced apart in Q126: 2000 with
            // 300 of leave leaves 1700. A negative result counts as 0, and maternity has no
            // ordinary part.
            double base = baseTarifa - baseBajaCC + baseRegulacionCC;
            if (base < 0 || maternidad) base = 0;
            Q = Cuota(base, r);
            Q126 = Cuota(maternidad ? baseILTMaternidad : baseBajaCC, r);
        } else {
            // A regulation payslip is priced on its regulation base alone, and its 126 part stays
            // 0.
            Q = Cuota(baseRegulacionCC, r);
        }
        Sumar(Q);
        Sumar126(Q126);
    }

    // Structural and non-structural overtime; a regulation payslip has no overtime base.
    if (fCP && !regulacion) {
        // Both kinds of overtime follow the same steps with their own rates. A negative base
        // counts as 0, so it cannot lower the amounts gathered so far, and maternity adds nothing
        // for overtime.
        const auto HorasExtra = [&](double base, const char *operario, const char *empresa) {
            if (base == 0) return;
            const double tipo = (fW ? B(operario) : 0) + (fE ? B(empresa) : 0);
            if (base < 0 || maternidad) base = 0;
            Sumar(Cuota(base, tipo));
        };
        HorasExtra(baseHEE, "HEEOperario", "HEEEmpresa");
        HorasExtra(baseHENE, "HENEOperario", "HENEEmpresa");
    }

    // The accident quotas.
    if (fCP) {
        // Used only in the calls with heading 126, where years up to 2009 pass "c" in place of the
        // payslip's occupation. The ordinary call passes the payslip's own occupation in every
        // year.
        const QString ocupacion = ano <= 2009 ? QStringLiteral("c") : ocupacionNomina;
        double IT = 0;
        double IMS = 0;
        double A = 0;
        double A126 = 0;
        if (!regulacion) {
            CalculaCuotasITIMS(maternidad ? 0 : baseATEP - baseBajaAT + baseRegulacionAT, ano, epigrafe, epigrafeSecundario,
                               ocupacionNomina, IT, IMS);
            // The sum has to be taken before the next call, which writes its results into the same
            // IT and IMS.
            A = maternidad ? 0 : IT + IMS;
            const double bajas = maternidad ? baseILTMaternidad : baseBajaAT;
            // Without leave there is no second call and A126 keeps its 0; otherwise IT and IMS of
            // the ordinary base would be replaced for nothing.
            if (bajas != 0) {
                CalculaCuotasITIMS(bajas, ano, 126, 0, ocupacion, IT, IMS);
                A126 = IT + IMS;
            }
        } else {
            // The regulation base is priced at heading 126, yet its quota goes to the ordinary
            // result and not to the 126 one.
            CalculaCuotasITIMS(baseRegulacionAT, ano, 126, 0, ocupacion, IT, IMS);
            A = IT + IMS;
        }
        Sumar(A);
        Sumar126(A126);
    }

    // The DFP quota.
    if (fCP) {
        double DE = 0, DW = 0, DE126 = 0, DW126 = 0;
        if (!regulacion) {
            // The base is split as for the accident quotas: ordinary without leave, then leave
            // alone. The figures come from the copies made at the start, since these calls move
            // the payslip table.
            CalculoCuotaDFP(Ejercicio, Mes, claveNomina, T, P, baseATEP - baseBajaAT + baseRegulacionAT, DE, DW);
            CalculoCuotaDFP(Ejercicio, Mes, claveNomina, T, P, baseBajaAT, DE126, DW126);
        } else {
            CalculoCuotaDFP(Ejercicio, Mes, claveNomina, T, P, baseRegulacionAT, DE, DW);
        }
        // The company's and the worker's quotas arrive separately, so the flags are applied here:
        // 120 and 30 give 150 with both on and 120 with the company's alone. A regulation payslip
        // drops the worker's part.
        const double D = (fW && !regulacion ? DW : 0) + (fE ? DE : 0);
        const double D126 = (fW && !regulacion ? DW126 : 0) + (fE ? DE126 : 0);
        if (reduccion) {
            ImporteReduccion += Cuota(D, P);
            ImporteReduccion126 += Cuota(D126, P);
        } else if (maternidad) {
            // For maternity the ordinary amount ends at 0 and only the 126 one grows, which is why
            // this block does not go through Sumar.
            ImporteBonificacion = 0;
            ImporteBonificacion126 += Cuota(D126, P);
        } else if (bonificacion) {
            ImporteBonificacion += Cuota(D, P);
            ImporteBonificacion126 += Cuota(D126, P);
        }
    }
}
