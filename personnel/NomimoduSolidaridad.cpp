// TMDNominas: the additional solidarity contribution, charged on the part of a payslip's
// contribution base above the maximum base, cut into three tranches: up to 10 % above the
// maximum, up to 50 % above it, and the rest. The worker's three amounts are stored in the
// payslip; the company's total is only returned.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMTable.h"
#include "personnel/NomimoduSQL.h"

#include <algorithm>
#include <array>

using namespace nominas;

namespace {

// Whether the payslip's contract is exempt (apprenticeship or training); an empty answer is
// not exempt.
bool ContratoExento(const TKRMTable *Nomina, int CodigoOperario, int AnoActual, int MesActual)
{
    const QString tipo = Valor(
        QStringLiteral("SELECT TipoContrato FROM NOMINA  JOIN CONTRATO on CodigoContrato = Codigo WHERE  CodigoOperario = ")
        + QString::number(CodigoOperario) + QStringLiteral(" AND  Ano = ") + QString::number(AnoActual)
        + QStringLiteral(" AND  Mes = ") + QString::number(MesActual) + QStringLiteral(" AND  TipoNomina = ")
        + Literal(TextoCampo(Nomina, "TipoNomina")));
    return tipo == QLatin1String("Aprendizaje") || tipo == QLatin1String("Formacion");
}

} // namespace

std::array<double, 3> TMDNominas::TramosSolidaridad(double S, double T, const std::array<double, 3> &Tipos) const
{
    std::array<double, 3> importes{0, 0, 0};
    const double L1 = T + RedondeoNomina(T * 10 / 100);
    const double L2 = T + RedondeoNomina(T * 50 / 100);
    if (S > T) importes[0] = RedondeoNomina((std::min(S, L1) - T) * Tipos[0] / 100);
    if (S > L1) importes[1] = S <= L2 ? RedondeoNomina((S - L1) * Tipos[1] / 100) : RedondeoNomina(Tipos[1] * (L2 - L1) / 100);
    if (S > L2) importes[2] = RedondeoNomina((S - L2) * Tipos[2] / 100);
    return importes;
}

void TMDNominas::CotizacionAdicionalSolidaridad(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (!LocalizarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    if (ContratoExento(Nomina, CodigoOperario, AnoActual, MesActual)) return;
    Nomina->Edit();
    BuscaBasesYTipos(Base, AnoActual, MesActual);
    const double S = NumeroCampo(Nomina, "BaseTotalCotizacion") + NumeroCampo(Nomina, "BaseBajaCC");
    const double T = NumeroCampo(Nomina, "BaseTarifa");
    // A tranche that does not apply is written as 0, so that no amount of an earlier run, when
    // the base still exceeded the maximum, stays as a deduction.
    const auto importes =
        TramosSolidaridad(S, T, {NumeroCampo(Base, "CotAdicSolidaridadTraTr1"), NumeroCampo(Base, "CotAdicSolidaridadTraTr2"),
                                 NumeroCampo(Base, "CotAdicSolidaridadTraTr3")});
    PonerNumero(Nomina, "ImporteExcesPrimerTramo", importes[0]);
    PonerNumero(Nomina, "ImporteExcesSegundoTramo", importes[1]);
    PonerNumero(Nomina, "ImporteExcesTercerTramo", importes[2]);
    Nomina->Post();
}

double TMDNominas::CotizacionAdicionalSolidaridadEmpresa(int CodigoOperario, int AnoActual, int MesActual,
                                                         const QString &TipoNomina)
{
    if (!LocalizarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return 0;
    if (ContratoExento(Nomina, CodigoOperario, AnoActual, MesActual)) return 0;
    BuscaBasesYTipos(Base, AnoActual, MesActual);
    const double S = NumeroCampo(Nomina, "BaseTotalCotizacion") + NumeroCampo(Nomina, "BaseBajaCC");
    const double T = NumeroCampo(Nomina, "BaseTarifa");
    if (S <= T) return 0;
    if (TextoCampo(Nomina, "TipoCotizacion") == QLatin1String("Autonomo")) return 0;
    const auto importes =
        TramosSolidaridad(S, T, {NumeroCampo(Base, "CotAdicSolidaridadEmpTr1"), NumeroCampo(Base, "CotAdicSolidaridadEmpTr2"),
                                 NumeroCampo(Base, "CotAdicSolidaridadEmpTr3")});
    return importes[0] + importes[1] + importes[2];
}
