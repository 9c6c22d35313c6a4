// TMDNominas: the rebates of a rebate line's percentage priced on the contribution tranches
// of its payslip, and the intergenerational equity share by year.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "personnel/NomimoduSQL.h"
#include "platform/rtl/DateTime.h"

using namespace nominas;

namespace {

// The tranches on which the worker's share is never rebated.
bool TramoSinParteOperario(const QString &Tramo)
{
    return Tramo == QLatin1String("Maternidad") || Tramo == QLatin1String("Mat.Parcial")
        || Tramo == QLatin1String("Regulacion Empleo");
}

} // namespace

// The order is part of the contract: CalculaBonificacion2 pairs each position with one of its
// output parameters. The texts are also compared with the Tipo column of LTRAMOS, so they must
// match the stored values exactly.
const QStringList &TMDNominas::TramosBonificados()
{
    static const QStringList tramos{QStringLiteral("Alta"),       QStringLiteral("Enfermedad"),  QStringLiteral("Accidente Trabajo"),
                                    QStringLiteral("Maternidad"), QStringLiteral("Mat.Parcial"), QStringLiteral("Regulacion Empleo")};
    return tramos;
}

void TMDNominas::CuotaEquidadIntergeneracional(int Ano, double &Empresa, double &Operario)
{
    struct Cuota
    {
        int ano;
        double empresa, operario;
    };
    // From the year given on, until the next row.
    static const Cuota cuotas[] = {{2026, 0.75, 0.15}, {2025, 0.67, 0.13}, {2024, 0.58, 0.12}, {2023, 0.5, 0.1}};
    Empresa = Operario = 0;
    for (const Cuota &c : cuotas) {
        if (Ano >= c.ano) {
            Empresa = c.empresa;
            Operario = c.operario;
            return;
        }
    }
}

// Rebates the six tranches one by one through BonificacionTramo. The results are set to 0 before
// any check, so a null table or a payslip that does not exist gives six zeros and not the caller's
// earlier values.
void TMDNominas::CalculaBonificacion2(TKRMTable *Tabla, const QString &TipoBonificacion, double PorcentajeBonificacion,
                                      double &BonificacionAlta, double &BonificacionEnfermedad, double &BonificacionAccidente,
                                      double &BonificacionMaternidad, double &BonificacionMaternidadParcial,
                                      double &BonificacionRegulacion)
{
    // Same order and same length as TramosBonificados: the loop below writes through the pointer
    // at the position of the tranche, so a seventh tranche there needs a seventh pointer here.
    double *resultados[] = {&BonificacionAlta,       &BonificacionEnfermedad,        &BonificacionAccidente,
                            &BonificacionMaternidad, &BonificacionMaternidadParcial, &BonificacionRegulacion};
    for (double *r : resultados) *r = 0;
    if (!Tabla) return;
    if (!HayFila(QStringLiteral("SELECT CodigoOperario FROM NOMINA  WHERE CodigoOperario = ")
                 + QString::number(EnteroCampo(Tabla, QStringLiteral("CodigoOperario"))) + QStringLiteral("  AND Ano = ")
                 + QString::number(EnteroCampo(Tabla, QStringLiteral("Ano"))) + QStringLiteral("  AND Mes = ")
                 + QString::number(EnteroCampo(Tabla, QStringLiteral("Mes"))) + QStringLiteral("  AND TipoNomina = ")
                 + Literal(TextoCampo(Tabla, QStringLiteral("TipoNomina")))))
        return;
    const QStringList &tramos = TramosBonificados();
    for (int i = 0; i < tramos.size(); ++i) *resultados[i] = BonificacionTramo(Tabla, TipoBonificacion, tramos[i], PorcentajeBonificacion);
}

// Adds up to four parts, each the percentage P of a quota: the employer's and the worker's common
// contingencies, IT plus IMS, and the employer's and the worker's DFP. Tabla supplies the payslip
// key, the period and the two flags that choose the parts; Nomina is moved to that payslip. An
// invalid month or a missing payslip gives 0.
double TMDNominas::BonificacionTramo(TKRMTable *Tabla, const QString &TipoBonificacion, const QString &Tramo,
                                     double PorcentajeBonificacion)
{
    if (!Tabla) return 0;
    const double P = PorcentajeBonificacion;
    const int operario = EnteroCampo(Tabla, QStringLiteral("CodigoOperario"));
    const int ano = EnteroCampo(Tabla, QStringLiteral("Ano"));
    const int mes = EnteroCampo(Tabla, QStringLiteral("Mes"));
    const QString tipoNomina = TextoCampo(Tabla, QStringLiteral("TipoNomina"));
    const QString cc = TextoCampo(Tabla, QStringLiteral("IntervieneCC"));
    const QString cp = TextoCampo(Tabla, QStringLiteral("IntervieneCP"));
    // EncodeDate below needs a real year and month; month 0 or 13 would not make a date.
    if (ano < 1 || mes < 1 || mes > 12) return 0;
    if (!BuscarNomina(operario, ano, mes, tipoNomina)) return 0;
    // What the payslip gives, read before the DFP quota may reopen Nomina.
    const int anoNomina = EnteroCampo(Nomina, QStringLiteral("Ano"));
    const int mesNomina = EnteroCampo(Nomina, QStringLiteral("Mes"));
    const int epigrafe = EnteroCampo(Nomina, QStringLiteral("CodigoEpigrafe"));
    const int epigrafeSecundario = EnteroCampo(Nomina, QStringLiteral("CodigoEpigrafeSecundario"));
    const QString ocupacion = TextoCampo(Nomina, QStringLiteral("CodigoOcupacion"));
    // Operator and payslip type joined by a semicolon, such as "15;Extra"; year and month go to
    // CalculoCuotaDFP as separate arguments.
    const QString claveNomina = TextoCampo(Nomina, QStringLiteral("CodigoOperario")) + u';' + TextoCampo(Nomina, QStringLiteral("TipoNomina"));

    // The tranches of the kind within the line's period; an open line runs to the month's end.
    const TDateTime inicio = FechaCampo(Tabla, QStringLiteral("FechaInicio"));
    TDateTime fin = FechaCampo(Tabla, QStringLiteral("FechaFin"));
    if (fin == 0) fin = ObtenerFinDeMes(EncodeDate(ano, mes, 1));
    // A tranche counts only when it lies wholly within the period, and nothing is prorated: for a
    // line starting on the 15th, a tranche from the 10th to the 20th is left out altogether. A sum
    // over no rows is null and is read as 0.
    auto bases = Consulta(this, QStringLiteral("SELECT SUM(ImporteBaseCC) AS BaseCC, SUM(ImporteBaseAT) AS BaseAT FROM LTRAMOS   WHERE "
                                               "CodigoOperario = ")
                                    + QString::number(operario) + QStringLiteral(" AND   Ano = ") + QString::number(ano)
                                    + QStringLiteral(" AND   Mes = ") + QString::number(mes) + QStringLiteral(" AND   TipoNomina = ")
                                    + Literal(tipoNomina) + QStringLiteral(" AND   FechaInicio >= ") + LiteralFecha(inicio)
                                    + QStringLiteral(" AND   FechaFin <= ") + LiteralFecha(fin) + QStringLiteral(" AND   Tipo = ")
                                    + Literal(Tramo));
    const double baseCC = bases ? NumeroCampo(bases.get(), QStringLiteral("BaseCC")) : 0;
    const double baseAT = bases ? NumeroCampo(bases.get(), QStringLiteral("BaseAT")) : 0;

    double resultado = 0;
    // Common contingencies.
    if (cc == QLatin1String("SI") || cc == QLatin1String("SI Empresa") || cc == QLatin1String("Excepto IT")
        || TipoBonificacion == QLatin1String("BonificacionMaxima")) {
        double equidadEmpresa = 0, equidadOperario = 0;
        CuotaEquidadIntergeneracional(anoNomina, equidadEmpresa, equidadOperario);
        // The equity share is taken off the general rate so that it is not rebated: in 2024 a
        // CCEmpresa of 24.18 counts as 23.60. The rate of "Excepto IT" is used as it stands.
        const double tipoEmpresa = cc == QLatin1String("Excepto IT") ? NumeroCampo(Base, QStringLiteral("CCEmpresaExceptoIT"))
                                                                      : NumeroCampo(Base, QStringLiteral("CCEmpresa")) - equidadEmpresa;
        // The inner call prices the rate on the base, the outer one takes P per cent of that
        // quota.
        resultado = ImporteCuota(P, ImporteCuota(tipoEmpresa, baseCC));
        const double tipoOperario = NumeroCampo(Base, QStringLiteral("CCOperario")) - equidadOperario;
        // "SI Empresa" limits the rebate to the employer. With "SI", an Alta tranche gets both
        // shares and a Maternidad tranche only the employer's.
        if (!TramoSinParteOperario(Tramo) && cc != QLatin1String("SI Empresa"))
            resultado += ImporteCuota(P, ImporteCuota(tipoOperario, baseCC));
    }
    // Professional contingencies, unemployment, wage guarantee and training.
    if ((cp == QLatin1String("SI") || cp == QLatin1String("SE")) && baseAT != 0) {
        double it = 0, ims = 0;
        // Only active days are priced under the payslip's own headings. The other tranches use
        // heading 126 without a secondary one, and up to 2009 also the fixed occupation "c" in
        // place of the payslip's code.
        if (Tramo == QLatin1String("Alta"))
            CalculaCuotasITIMS(baseAT, anoNomina, epigrafe, epigrafeSecundario, ocupacion, it, ims);
        else
            CalculaCuotasITIMS(baseAT, anoNomina, 126, 0, anoNomina > 2009 ? ocupacion : QStringLiteral("c"), it, ims);
        resultado += ImporteCuota(P, it + ims);
        double dfpEmpresa = 0, dfpOperario = 0;
        // Nomina may stand elsewhere after this call, so nothing below reads it.
        CalculoCuotaDFP(anoNomina, mesNomina, claveNomina, TipoBonificacion, P, baseAT, dfpEmpresa, dfpOperario);
        resultado += ImporteCuota(P, dfpEmpresa);
        // "SE" does for this block what "SI Empresa" does for the common contingencies: the
        // worker's share stays out.
        if (!TramoSinParteOperario(Tramo) && cp != QLatin1String("SE")) resultado += ImporteCuota(P, dfpOperario);
    }
    return resultado;
}
