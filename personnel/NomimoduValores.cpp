// TMDNominas: the computed values of a payslip. The context every call builds (the month's
// BASE row, the contract kind, the full reduction, the bonus group key, the exoneration
// factors and the rates derived from them), the employer's charges and quotas by contribution
// kind, the worker's deduction before reductions, the solidarity amounts and the contribution
// days, and the final rounding to the base currency. The bonus and reduction values are in
// NomimoduValoresBonificaciones.cpp.
#include "personnel/NomimoduValores.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

using namespace nominas;

namespace nominas {

// An empty Tasa means that there is no rate: table missing, closed or without rows, column
// unknown, or value null. A stored 0 is returned as a rate of 0, so the two cases stay distinct,
// unlike with NumeroCampo.
Tasa LeerTasa(const TDataSet *base, const QString &campo)
{
    if (!base || !base->Active() || base->IsEmpty()) return {};
    const TField *f = base->FindField(campo);
    if (!f || f->IsNull()) return {};
    return f->AsFloat();
}

} // namespace nominas

namespace {

// The pesetas in a euro: amounts of payslips before the changeover are turned into euros.
constexpr double kPesetasPorEuro = 166.386;


// A percentage of the payslip's bonus lines, read as a whole number: 0 when there is no line,
// several lines answer or the percentage has a fraction.
int PorcentajeEntero(const QString &sentencia)
{
    return ConvertirTextoEnEntero(ValorUnico(sentencia));
}

// The exoneration factor of the payslip's "Exoneracion de Cuotas" line of a group key.
double FactorExoneracion(const QString &lineas, const QString &clave)
{
    // A line of 75 per cent gives 0.25, the part still to be paid, and one of 100 gives 0. Without
    // a line P is 0 and the factor 1, which leaves the amount whole.
    const int P = PorcentajeEntero(QStringLiteral("SELECT Porcentaje FROM LBONIFIC WHERE ") + lineas
                                   + QStringLiteral(" AND Tipo = ") + Literal(QStringLiteral("Exoneracion de Cuotas"))
                                   + QStringLiteral(" AND ClaveColectivo = ") + Literal(clave)
                                   + QStringLiteral(" ORDER BY Linea ASC"));
    return (100.0 - P) / 100;
}

// The employer's intergenerational equity rate of a year.
double TipoIntergeneracionalEmpresa(int ano)
{
    // Must agree with the employer's column of CuotaEquidadIntergeneracional in
    // NomimoduTramos.cpp; the last rate holds for 2026 and every later year.
    if (ano < 2023) return 0;
    if (ano == 2023) return 0.5;
    if (ano == 2024) return 0.58;
    if (ano == 2025) return 0.67;
    return 0.75;
}

// The group keys for which CargoATEPEmpresa and CuotaDFP add the apprentices' unemployment
// amounts.
bool EsClaveAprendizDesempleo(const QString &G)
{
    return G == QLatin1String("4204") || G == QLatin1String("4208");
}

} // namespace

// Nomina must already stand on the payslip. The fields build on each other: the contract kind
// gives the suffix of the unemployment rates, these go into E and O, and the exoneration factor FR
// goes into RA.
void TMDNominas::ConstruirContextoValores(const QString &TipoNomina, ContextoValores &c)
{
    c.tipoNomina = TipoNomina;
    c.operario = EnteroCampo(Nomina, QStringLiteral("CodigoOperario"));
    c.ano = EnteroCampo(Nomina, QStringLiteral("Ano"));
    c.mes = EnteroCampo(Nomina, QStringLiteral("Mes"));
    c.extra = TipoNomina == QLatin1String("Extra");
    // A bare condition without WHERE, which the bonus line queries here and in ValorCargo complete
    // with their own filters and order.
    c.lineasBonificacion = QStringLiteral("CodigoOperario = ") + QString::number(c.operario) + QStringLiteral(" AND Ano = ")
                           + QString::number(c.ano) + QStringLiteral(" AND Mes = ") + QString::number(c.mes)
                           + QStringLiteral(" AND TipoNomina = ") + Literal(TipoNomina);
    const int numeroContrato = EnteroCampo(Nomina, QStringLiteral("NumeroContrato"));
    const int codigoContrato = EnteroCampo(Nomina, QStringLiteral("CodigoContrato"));
    // These three are copied before the lookups below, so that BA and RA come from this payslip
    // even if a lookup moves Nomina.
    const double baseTarifa = NumeroCampo(Nomina, "BaseTarifa");
    const double baseATEP = NumeroCampo(Nomina, "BaseATEP");
    const double baseRegulacionAT = NumeroCampo(Nomina, "BaseRegulacionAT");

    // Has to come before the first LeerTasa, since the rates are read from the row on which Base
    // then stands.
    BuscaBasesYTipos(Base, c.ano, c.mes);
    c.reduccionTotal = ValorUnico(QStringLiteral("SELECT PorReduccionCCExceptoIT  FROM HCONTRAT WHERE CodigoOperario = ")
                                  + QString::number(c.operario) + QStringLiteral(" AND NumeroContrato = ")
                                  + QString::number(numeroContrato))
                       == QLatin1String("100");
    c.K = TipoContrato(codigoContrato);
    // An open table that stands on another contract counts as no contract.
    c.contratoExiste = Contrato->Active() && !Contrato->IsEmpty()
                       && EnteroCampo(Contrato, QStringLiteral("Codigo")) == codigoContrato;
    c.aprendiz = EsAprendizaje(c.K);
    const QString sufijo = SufijoDesempleo(c.K);
    // The suffix picks the column of the contract kind. If BASE has no such column, LeerTasa gives
    // an empty rate and not an error.
    c.DE = LeerTasa(Base, QStringLiteral("DesempleoEmpresa") + sufijo);
    c.DO = LeerTasa(Base, QStringLiteral("DesempleoOperario") + sufijo);
    // TOP 1 keeps the answer to one row, since ValorUnico gives no value when several lines
    // answer. With several bonus lines the lowest Linea decides the key.
    c.G = ValorUnico(QStringLiteral("SELECT TOP 1 ClaveColectivo FROM LBONIFIC WHERE ") + c.lineasBonificacion
                     + QStringLiteral(" ORDER BY Linea ASC"));
    // FR goes with the bases of employment regulation, FA with the other bases to which an
    // exoneration applies.
    c.FR = FactorExoneracion(c.lineasBonificacion, QStringLiteral("RE"));
    c.FA = FactorExoneracion(c.lineasBonificacion, QStringLiteral("Alta"));
    c.M = TipoIntergeneracionalEmpresa(c.ano);
    c.BA = TextoCampo(Parametros, QStringLiteral("RegimenSS")) == QLatin1String("0163") ? baseTarifa : baseATEP;
    // The factor is applied here once: a regulation base of 1000 with FR 0.25 gives 250, and the
    // IT and IMS quotas on RA must not be reduced by FR again.
    c.RA = RedondeoNomina(baseRegulacionAT * c.FR);
    // The three rates are added before they meet a base, so the quota is rounded once and not
    // three times: 0.20 + 5.50 + 0.60 is charged as 6.30.
    c.E = LeerTasa(Base, "FogasaEmpresa") + c.DE + LeerTasa(Base, "FPEmpresa");
    c.O = LeerTasa(Base, "FogasaOperario") + c.DO + LeerTasa(Base, "FPOperario");
}

// Finds the payslip, builds the context and offers the name first to ValorCargo and, only if that
// does not know it, to ValorBonificacion. The amount is then turned into euros where needed and
// rounded. A payslip that is not found gives 0.
double TMDNominas::ValoresCalculados(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                                     const QString &NombreCampo)
{
    if (!BuscarNomina(CodigoOperario, Ejercicio, Mes, TipoNomina)) return 0;
    ContextoValores c;
    ConstruirContextoValores(TipoNomina, c);

    // Without a BASE row the month has no rates: no amount (the warning has been given).
    double V = 0;
    if (!TModuloDatos::EsTablaVacia(Base) && !ValorCargo(NombreCampo, c, V)) ValorBonificacion(NombreCampo, c, V);
    // Whatever moved the payslip table, the payslip's own columns are read again.
    if (EnteroCampo(Nomina, QStringLiteral("CodigoOperario")) != c.operario || EnteroCampo(Nomina, QStringLiteral("Ano")) != c.ano
        || EnteroCampo(Nomina, QStringLiteral("Mes")) != c.mes || TextoCampo(Nomina, QStringLiteral("TipoNomina")) != TipoNomina)
        BuscarNomina(c.operario, c.ano, c.mes, TipoNomina);

    // A payslip that predates the euro gives its amounts in euros.
    const TDateTime cambio = FechaCampo(Parametros, QStringLiteral("FechaCambioEuro"));
    TDateTime primerDia = 0;
    // The first day of the month decides: with a changeover on 1 January 2002, the payslip of
    // December 2001 is converted and that of January 2002 is not. TryEncodeDate must come before
    // the comparison, as it fills primerDia; an invalid month means no conversion.
    const bool pesetas = cambio != 0 && TryEncodeDate(c.ano, c.mes, 1, primerDia) && cambio > primerDia;
    // The division comes before the rounding, so only the final euro amount is rounded: 166386
    // pesetas give 1000.
    double resultado = RedondearImporte(pesetas ? V / kPesetasPorEuro : V);
    // V is still 0 for this name. Days must not go through the conversion, which would turn 30
    // days into 0.18.
    if (NombreCampo == QLatin1String("DiasCotizacion"))
        resultado += NumeroCampo(Nomina, "DiasDeAlta") + NumeroCampo(Nomina, "DiasILTEnfermedad")
                     + NumeroCampo(Nomina, "DiasILTAccidente") + NumeroCampo(Nomina, "DiasILTMaternidad")
                     + NumeroCampo(Nomina, "DiasNoRetribuidos");
    return resultado;
}

// The return value says whether the name belongs here, not whether there is an amount: true with V
// untouched means that the value is 0 and ends the search. V must come in as 0, because several
// branches add to it or leave it alone.
bool TMDNominas::ValorCargo(const QString &Nombre, const ContextoValores &c, double &V)
{
    const auto R = [this](double v) { return RedondeoNomina(v); };
    // A payslip column (0 when null), a rate of the BASE row, an apprentice amount (0 when null).
    const auto N = [this](const char *campo) { return NumeroCampo(Nomina, campo); };
    const auto T = [this](const char *campo) { return LeerTasa(Base, campo); };
    const auto A = [this](const char *campo) { return NumeroCampo(Base, campo); };
    const bool parcialReducido = c.K == QLatin1String("Parcial Reducido");

    if (Nombre == QLatin1String("CuotaCCOperarioForm")) {
        if (c.AprendizNoExtra()) {
            V = A("CCOperarioAprendizaje");
            const int P = PorcentajeEntero(QStringLiteral("SELECT Porcentaje FROM LBONIFIC WHERE ") + c.lineasBonificacion
                                           + QStringLiteral(" ORDER BY Linea ASC"));
            // Holds only when the payslip has a single bonus line and its percentage is 100; with
            // two lines PorcentajeEntero reads 0 and the full amount stays.
            if (P == 100) V -= 1.26;
        }
        return true;
    }
    if (Nombre == QLatin1String("CargoCCEmpresa")) {
        if (c.aprendiz) {
            // Apprentices pay a fixed amount and not a rate on a base, so the extra payslip gives
            // 0; otherwise the amount would be charged on both payslips.
            if (!c.extra) V = A("CCEmpresaAprendizaje");
        } else if (parcialReducido) {
            SumarGuardado(V, [&] { return R(N("BaseTarifa") * De(T("CCParcialesEmpresa")) / 100); });
        } else {
            // Under the full reduction only the part of the rate that the reduction does not cover
            // is charged: 23.6 with 20 excepting IT leaves 3.6.
            const Tasa tipo = c.reduccionTotal ? T("CCEmpresa") - T("CCEmpresaExceptoIT") : T("CCEmpresa");
            // Each base is rounded on its own, with its own exoneration factor. A BaseTarifa of
            // 1000 at 23.6 with FA 0.25 gives 59. The rate is taken inside the function passed to
            // SumarGuardado, not before the call.
            SumarGuardado(V, [&] { return R(N("BaseTarifa") * De(tipo) / 100 * c.FA); });
            SumarGuardado(V, [&] { return R(N("BaseRegulacionCC") * De(tipo) / 100 * c.FR); });
            // Already an amount, so neither rate nor factor applies to it.
            V += N("ImporteIncInferior7Dias");
        }
        return true;
    }
    if (Nombre == QLatin1String("DedCCTrabSinReducciones")) {
        if (c.aprendiz) {
            if (!c.extra) V = A("CCOperarioAprendizaje");
        } else if (c.reduccionTotal) {
            // The full reduction is the one case priced again from the worker's rate; for the
            // remaining contracts the deduction stored in the payslip is the answer.
            SumarGuardado(V, [&] { return R(N("BaseTarifa") * De(T("CCOperario")) / 100 * c.FA); });
        } else {
            V = N("DeduccionCC");
        }
        return true;
    }
    if (Nombre == QLatin1String("CargoHEEEmpresa")) {
        SumarGuardado(V, [&] { return R(N("BaseHEE") * De(T("HEEEmpresa")) / 100 * c.FA); });
        return true;
    }
    if (Nombre == QLatin1String("CargoHENEEmpresa")) {
        SumarGuardado(V, [&] { return R(N("BaseHENE") * De(T("HENEEmpresa")) / 100 * c.FA); });
        return true;
    }
    if (Nombre == QLatin1String("CargoPSVEmpresa")) {
        // The employer is charged only if the payslip carries the worker's deduction; the
        // solidarity charge below follows the same rule. Neither uses an exoneration factor.
        if (N("DeduccionPSV") != 0) SumarGuardado(V, [&] { return R(N("BasePSV") * De(T("PSVEmpresa")) / 100); });
        return true;
    }
    if (Nombre == QLatin1String("CargoSolidaridadEmpresa")) {
        if (N("DeduccionSolidaridad") != 0)
            SumarGuardado(V, [&] { return R(N("BaseTarifa") * De(T("CuotaSolidaridadEmpresa")) / 100); });
        return true;
    }
    if (Nombre == QLatin1String("CargoATEPEmpresa")) {
        if (c.aprendiz) {
            if (!c.extra) {
                // Key 9928 leaves out wage guarantee and training. The unemployment amount depends
                // on other keys, and as G holds a single key the two conditions never meet.
                if (c.G != QLatin1String("9928")) V = A("FogasaEmpresaAprendizaje") + A("FPEmpresaAprendizaje");
                if (EsClaveAprendizDesempleo(c.G)) V += A("DesempEmpresaAprendizaje");
            }
        } else if (parcialReducido) {
            SumarGuardado(V, [&] { return R(De(T("FogasaParcialesEmpresa")) / 100 * c.BA); });
        } else {
            SumarGuardado(V, [&] { return R(De(c.E) / 100 * c.BA * c.FA); });
            SumarGuardado(V, [&] { return R(De(c.E) / 100 * N("BaseRegulacionAT") * c.FR); });
        }
        // Stands after all three branches, so the full reduction also cancels the charge of
        // apprentices and reduced part-time contracts.
        if (c.reduccionTotal) V = 0;
        return true;
    }
    if (Nombre == QLatin1String("CuotaDFP")) {
        // With a reduction amount in the payslip the quota is 0; returning true keeps the name
        // from going on to ValorBonificacion.
        if (N("ImporReduccionCCExceptoIT") != 0) return true;
        if (c.aprendiz) {
            if (!c.extra && c.G != QLatin1String("9928")) {
                V = A("FogasaEmpresaAprendizaje") + A("FPEmpresaAprendizaje") + A("FogasaOperarioAprendizaje")
                    + A("FPOperarioAprendizaje");
                if (EsClaveAprendizDesempleo(c.G)) V += A("DesempEmpresaAprendizaje") + A("DesempOperarioAprendizaje");
            }
        } else if (parcialReducido) {
            SumarGuardado(V, [&] {
                return R((De(T("FogasaParcialesEmpresa")) + De(T("FogasaParcialesOperario"))) / 100 * c.BA);
            });
        } else {
            // The base is split in two: on BaseATEPOperario both employer and worker contribute,
            // on the rest up to BA only the employer. With BA 1200, worker's base 1000, E 6.3, O
            // 1.7 and factors of 1, the parts are 63, 17 and 12.6, in all 92.6.
            const double operario = N("BaseATEPOperario");
            SumarGuardado(V, [&] { return R(operario * De(c.E) / 100); });
            // Must run before the worker's share is added, so that the factor reaches only the
            // employer's part. If the two bases differ, FA applies only to the excess priced
            // further down.
            if (c.BA == operario) V = R(V * c.FA);
            if (TextoCampo(Nomina, QStringLiteral("CotExclusivamenteEmpresa")) != QLatin1String("SI"))
                SumarGuardado(V, [&] { return R(operario * De(c.O) / 100); });
            SumarGuardado(V, [&] { return R((c.BA - operario) * De(c.E) / 100 * c.FA); });
            SumarGuardado(V, [&] { return R(N("BaseRegulacionAT") * De(c.E) / 100 * c.FR); });
            if (c.reduccionTotal) V = 0;
        }
        return true;
    }
    const bool cuotaIT = Nombre == QLatin1String("CuotaIT");
    // CalculaCuotasITIMS gives both quotas at once, so the two names share all the steps and
    // differ only in the figure they take.
    if (cuotaIT || Nombre == QLatin1String("CuotaIMS")) {
        if (c.AprendizNoExtra()) {
            V = A(cuotaIT ? "ILTEmpresaAprendizaje" : "IMSEmpresaAprendizaje");
            return true;
        }
        // The leave bases are taken out of BaseATEP and charged separately: with 2000 and leave of
        // 500, the payslip's own heading bears 1500, and the 500 plus RA go under heading 126.
        const double bajas =
            N("BaseILTEnfermedad") + N("BaseILTAccidente") + N("BaseILTMaternidad") + N("BaseILTMaternidadParcial");
        const QString ocupacion = TextoCampo(Nomina, QStringLiteral("CodigoOcupacion"));
        double IT = 0;
        double IMS = 0;
        CalculaCuotasITIMS(N("BaseATEP") - bajas, c.ano, EnteroCampo(Nomina, QStringLiteral("CodigoEpigrafe")),
                           EnteroCampo(Nomina, QStringLiteral("CodigoEpigrafeSecundario")), ocupacion, IT, IMS);
        // V takes the first result before the second call overwrites IT and IMS. FA applies only
        // to this active part.
        V = R((cuotaIT ? IT : IMS) * c.FA);
        // The days on leave and of employment regulation contribute under heading 126.
        if (N("DiasILTEnfermedad") != 0 || N("DiasILTMaternidad") != 0 || N("DiasILTMaternidadParcial") != 0
            || N("DiasILTAccidente") != 0 || N("BaseRegulacionAT") != 0) {
            CalculaCuotasITIMS(bajas + c.RA, c.ano, 126, 0, ocupacion, IT, IMS);
            V += cuotaIT ? IT : IMS;
        }
        return true;
    }
    if (Nombre == QLatin1String("CargoAdicionalSolidaridadEmp")) {
        // Worked out anew on each request, as the company's total is not stored. The call looks
        // the payslip up itself and may move Nomina, which ValoresCalculados puts right
        // afterwards.
        V = CotizacionAdicionalSolidaridadEmpresa(c.operario, c.ano, c.mes, c.tipoNomina);
        return true;
    }
    if (Nombre == QLatin1String("CuotaAdicionalSolidaridadTra")) {
        // Only adds what CotizacionAdicionalSolidaridad has stored in the payslip, so that method
        // has to run first for the figures to be current.
        V = N("ImporteExcesPrimerTramo") + N("ImporteExcesSegundoTramo") + N("ImporteExcesTercerTramo");
        return true;
    }
    // The days are added after the rounding.
    return Nombre == QLatin1String("DiasCotizacion");
}
