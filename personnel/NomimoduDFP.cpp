// TMDNominas: the DFP quota (unemployment, wage guarantee fund and vocational training, which
// share the accident base) of a payslip on a given base, which the bonus calculations reach,
// and the days and amounts of a payslip's subsidy lines.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

using namespace nominas;

// The payslip to compute is chosen by year, month and the two items packed in CodigoContrato. Base
// supplies the rates, Contrato the contract kind and Parametros the regime, while Nomina is
// narrowed to the payslip and put back at the end. Both early returns come before Nomina is
// touched, and they leave the two quotas at 0.
void TMDNominas::CalculoCuotaDFP(int Ejercicio, int Mes, const QString &CodigoContrato, const QString & /*TipoBonificacion*/,
                                 double /*PorcentajeBonificacion*/, double BaseATEP, double &CuotaDFPEmpresa,
                                 double &CuotaDFPOperario)
{
    CuotaDFPEmpresa = 0;
    CuotaDFPOperario = 0;
    // A zero base ends here, so it does not raise the zero-quota message further down.
    if (BaseATEP == 0) return;
    BuscaBasesYTipos(Base, Ejercicio, Mes);
    if (!AbrirEIniciarTabla(Contrato)) return;

    // CodigoContrato carries two items joined by ";": "125;Normal" gives operator 125 and payslip
    // type Normal. Text that is not a number gives operator 0.
    const int operario = ObtenerElemento(0, CodigoContrato, QStringLiteral(";")).toInt();
    const QString tipoNomina = ObtenerElemento(1, CodigoContrato, QStringLiteral(";"));
    Nomina->Close();
    Nomina->SetIndexFieldNames(QStringLiteral("Ano;Mes;CodigoOperario;TipoNomina"));
    // The values follow the order of the index fields set just above, and both ends are equal, so
    // the range holds that one payslip key only.
    Nomina->SetRange({TVarRec(Ejercicio), TVarRec(Mes), TVarRec(operario), TVarRec(tipoNomina)},
                     {TVarRec(Ejercicio), TVarRec(Mes), TVarRec(operario), TVarRec(tipoNomina)});
    Nomina->Open();
    const auto R = [this](double v) { return RedondeoNomina(v); };
    const auto B = [this](const char *campo) { return NumeroCampo(Base, campo); };
    // The quotas are assigned on each pass, not added up, so a row skipped by a continue
    // contributes nothing.
    for (Nomina->First(); !Nomina->Eof(); Nomina->Next()) {
        // A full reduction leaves no DFP quota to bonus.
        if (NumeroCampo(Nomina, "ImporReduccionCCExceptoIT") != 0 && NumeroCampo(Nomina, "PorReduccionCCExceptoIT") == 100)
            continue;
        const QString operarioNomina = TextoCampo(Nomina, QStringLiteral("CodigoOperario"));
        const int codigoContrato = EnteroCampo(Nomina, QStringLiteral("CodigoContrato"));
        if (!Contrato->FindKey({Variant(codigoContrato)})) {
            MensajeSegunSilencio(QStringLiteral("¡No existe el contrato ") + QString::number(codigoContrato)
                                 + QStringLiteral(" para el Operario: ") + operarioNomina);
            continue;
        }
        const QString K = TextoCampo(Contrato, QStringLiteral("TipoContrato"));
        double e = 0;
        double w = 0;
        const QString sufijo = SufijoDesempleo(K);
        // A kind with no suffix that is not Indefinido keeps both unemployment rates at 0.
        if (!sufijo.isEmpty() || K == QLatin1String("Indefinido")) {
            e = NumeroCampo(Base, QStringLiteral("DesempleoEmpresa") + sufijo);
            w = NumeroCampo(Base, QStringLiteral("DesempleoOperario") + sufijo);
        }
        // This kind replaces the unemployment rate with the wage guarantee one. Under regime 0163
        // neither branch runs for the other kinds, and e and w stay at unemployment alone.
        if (K == QLatin1String("Parcial Reducido")) {
            e = B("FogasaParcialesEmpresa");
            w = B("FogasaParcialesOperario");
        } else if (TextoCampo(Parametros, QStringLiteral("RegimenSS")) != QLatin1String("0163")) {
            e = B("FogasaEmpresa") + e + B("FPEmpresa");
            w = B("FogasaOperario") + w + B("FPOperario");
        }
        // The rates are summed first and rounded once. For example, 0.2 + 5.5 + 0.6 gives 6.3, and
        // on a base of 1500 the quota is 94.50.
        CuotaDFPEmpresa = R(BaseATEP * e / 100);
        CuotaDFPOperario = R(BaseATEP * w / 100);
        // For apprenticeship kinds the Base fields are amounts, not rates: they replace the result
        // above without being multiplied by BaseATEP. The two group codes add unemployment.
        if (EsAprendizaje(K)) {
            CuotaDFPEmpresa = B("FogasaEmpresaAprendizaje") + B("FPEmpresaAprendizaje");
            CuotaDFPOperario = B("FogasaOperarioAprendizaje") + B("FPOperarioAprendizaje");
            const QString clave = TextoCampo(Nomina, QStringLiteral("ClaveColectivo"));
            if (clave == QLatin1String("4204") || clave == QLatin1String("4208")) {
                CuotaDFPEmpresa += B("DesempEmpresaAprendizaje");
                CuotaDFPOperario += B("DesempOperarioAprendizaje");
            }
        }
        if (CuotaDFPEmpresa == 0)
            MensajeSegunSilencio(QStringLiteral("La Cuota DFP de la empresa o del operario es 0. ")
                                 + (e == 0 ? QStringLiteral("El porcentaje de DFP de Empresa es 0. ") : QString())
                                 + QStringLiteral("Para el Operario: ") + operarioNomina);
    }
    // Back to the payslip key's order, every payslip reachable again.
    Nomina->CancelRange();
    // The field list is emptied before the named index is chosen. No return lies between the range
    // and this point, so every pass that narrowed Nomina also restores it.
    Nomina->SetIndexFieldNames(QString());
    Nomina->SetIndexName(QStringLiteral("Clave1"));
}

// One grouped query gives a row per concept found: 101 fills the sickness pair, 102 the accident
// pair and 103 the maternity pair. The outputs are not reset here, so a concept without lines
// leaves the caller's values as they were.
void TMDNominas::CalculaSubsidios(int CodigoOperario, int Ejercicio, int Mes, const QString &TipoNomina,
                                  double &DiasSubsidioEnfermedad, double &DiasSubsidioAccidente,
                                  double &DiasSubsidioMaternidad, double &SubsidioEnfermedad, double &SubsidioAccidente,
                                  double &SubsidioMaternidad)
{
    auto lineas = Consulta(this, QStringLiteral("SELECT NumeroConcepto, SUM(Cantidad), Sum(Importe) FROM LNOMINA     WHERE CodigoOperario = ")
                                     + QString::number(CodigoOperario) + QStringLiteral("    AND Ano = ") + QString::number(Ejercicio)
                                     + QStringLiteral("    AND Mes = ") + QString::number(Mes) + QStringLiteral("    AND TipoNomina = ")
                                     + Literal(TipoNomina) + QStringLiteral("    AND NumeroConcepto IN (101,102,103) GROUP BY NumeroConcepto"));
    if (!lineas) return;
    for (lineas->First(); !lineas->Eof(); lineas->Next()) {
        // The sums have no alias, so the columns are read by position: concept, days, amount.
        const QList<TField *> &campos = lineas->Fields();
        if (campos.size() < 3) return;
        const QString concepto = campos[0]->AsString();
        // SUM over lines whose values are all NULL is itself NULL, which counts as 0.
        const double dias = campos[1]->IsNull() ? 0 : campos[1]->AsFloat();
        const double importe = campos[2]->IsNull() ? 0 : campos[2]->AsFloat();
        if (concepto == QLatin1String("101")) {
            DiasSubsidioEnfermedad = dias;
            SubsidioEnfermedad = importe;
        } else if (concepto == QLatin1String("102")) {
            DiasSubsidioAccidente = dias;
            SubsidioAccidente = importe;
        } else if (concepto == QLatin1String("103")) {
            DiasSubsidioMaternidad = dias;
            SubsidioMaternidad = importe;
        }
    }
}
