// TMDNominas: the amounts of three contribution incentives that the payslip keeps in its own
// columns: the employer's bonus for workers over 60, the reduction of the employer's
// common-contingency quota except temporary incapacity, and the employer's additional quota of
// very short contracts. The variants ending in 126 compute on another base and only return.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMTable.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/rtl/Variant.h"

using namespace nominas;

bool TMDNominas::EditarNominaBonificada(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (!LocalizarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return false;
    BuscaBasesYTipos(Base, EnteroCampo(Nomina, QStringLiteral("Ano")), EnteroCampo(Nomina, QStringLiteral("Mes")));
    Nomina->Edit();
    return true;
}

double TMDNominas::ImporteBonificacion60(double BaseCalculo) const
{
    const double porcentaje = NumeroCampo(Nomina, "PorcentajeBonificacion60");
    if (porcentaje == 0) return 0;
    return RedondeoNomina(porcentaje * RedondeoNomina(BaseCalculo * NumeroCampo(Base, "CCEmpresaExceptoIT") / 100) / 100);
}

double TMDNominas::ImporteReduccionCCExceptoIT(double BaseCalculo) const
{
    const double porcentaje = NumeroCampo(Nomina, "PorReduccionCCExceptoIT");
    if (porcentaje == 0) return 0;
    // A full reduction covers the employer's and the worker's parts.
    const double tipo = NumeroCampo(Base, porcentaje == 100 ? "CCTotalExceptoIT" : "CCEmpresaExceptoIT");
    return RedondeoNomina(porcentaje * RedondeoNomina(BaseCalculo * tipo / 100) / 100);
}

void TMDNominas::BonificacionMayores60(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (!EditarNominaBonificada(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    PonerNumero(Nomina, "ImporteBonificacion60", ImporteBonificacion60(NumeroCampo(Nomina, "BaseTarifaOperario")));
    Nomina->Post();
}

double TMDNominas::BonificacionMayores60126(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina,
                                            double BaseCalculo)
{
    if (!EditarNominaBonificada(CodigoOperario, AnoActual, MesActual, TipoNomina)) return 0;
    return ImporteBonificacion60(BaseCalculo);
}

void TMDNominas::PorReduccionCCExceptoIT(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (!EditarNominaBonificada(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    PonerNumero(Nomina, "ImporReduccionCCExceptoIT", ImporteReduccionCCExceptoIT(NumeroCampo(Nomina, "BaseTarifaOperario")));
    Nomina->Post();
}

double TMDNominas::PorReduccionCCExceptoIT126(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (!EditarNominaBonificada(CodigoOperario, AnoActual, MesActual, TipoNomina)) return 0;
    return ImporteReduccionCCExceptoIT(NumeroCampo(Nomina, "BaseBajaCC"));
}

void TMDNominas::IncrementoContratoInferior7Dias(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (!EditarNominaBonificada(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    // The payslip's own contract, whatever record HContrato was left on; none counts as a
    // contract without an end and without an increment.
    const bool hayContrato = HContrato->FindKey({Variant(CodigoOperario), Variant(EnteroCampo(Nomina, QStringLiteral("NumeroContrato")))});
    const double incrementoContrato = hayContrato ? NumeroCampo(HContrato, "IncContratoInferior7Dias") : 0;
    const TDateTime finContrato = hayContrato ? FechaCampo(HContrato, QStringLiteral("FechaFinalContrato")) : 0;

    const double I = NumeroCampo(Nomina, "IncContratoInferior7Dias");
    double A = 0;
    if (I == 30) {
        // The quota is charged in the payslip of the month in which the contract ends.
        if (finContrato != 0 && MonthOf(finContrato) == MesActual && YearOf(finContrato) == AnoActual
            && incrementoContrato == 30) {
            PonerNumero(Nomina, "IncContratoInferior7Dias", 0);
            A = RedondeoNomina(NumeroCampo(Base, "MinimoGC8") * 23.6 * 3 / 100);
        }
    } else if (I != 0) {
        if (EnteroCampo(Nomina, QStringLiteral("Ano")) < 2025) {
            A = RedondeoNomina(I * RedondeoNomina(NumeroCampo(Nomina, "BaseTarifaOperario") * 23.6 / 100) / 100);
        } else {
            PonerNumero(Nomina, "IncContratoInferior7Dias", 0);
            if (!EsFiniquito(TipoNomina) && TipoNomina != QLatin1String("Atrasos"))
                A = incrementoContrato;
        }
    }
    PonerNumero(Nomina, "ImporteIncInferior7Dias", A);
    Nomina->Post();
}
