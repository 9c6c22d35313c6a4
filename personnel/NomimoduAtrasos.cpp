// TMDNominas: contribution bases filled outside the full calculation: the normalised accident
// base of an ordinary payslip (the accident base before overtime, limited, rounded and capped)
// and the bases of an arrears payslip, plain sums of its stored amounts with no limits.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

using namespace nominas;

// Works on the Nomina row that LocalizarNomina finds and changes nothing when there is none. Three
// fields are stored: BaseATEP and BaseATEPOperario keep their unrounded amounts, and only
// BaseATNormalizada goes through the rounding and the later caps.
void TMDNominas::CalcularBaseATNormalizada(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (!LocalizarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    const double F = FactorJornada();
    Nomina->Edit();
    BuscaBasesYTipos(Base, AnoActual, MesActual);
    // Days in service plus the three kinds of leave days; used only at the end, to choose between
    // a whole and a prorated minimum.
    const double D = NumeroCampo(Nomina, "DiasDeAlta") + NumeroCampo(Nomina, "DiasILTEnfermedad") + NumeroCampo(Nomina, "DiasILTAccidente")
        + NumeroCampo(Nomina, "DiasILTMaternidad");
    CalcularBaseTotalCotizacion();

    const QString tipo = TextoCampo(Nomina, QStringLiteral("TipoCotizacion"));
    TDateTime primerDia = 0;
    TryEncodeDate(AnoActual, MesActual, 1, primerDia);
    const double tope = TopeMaximo(CodigoOperario, tipo, primerDia);
    const double suelo = TopeMinimo(CodigoOperario, tipo, primerDia);
    bool limitada = false;
    SeleccionBaseNormalizada(true, true, tope, suelo, limitada);

    double atep = 0;
    // With no days in service atep starts at 0, so the base comes only from BaseBajaAT and P2
    // below.
    if (NumeroCampo(Nomina, "DiasDeAlta") == 0)
        BaseNormalizada = 0;
    else
        atep = BaseATEPNormalizada(limitada);
    const double P2 = BaseNoRetribuidosAT(suelo);
    atep += NumeroCampo(Nomina, "BaseBajaAT");
    if (TextoCampo(Nomina, QStringLiteral("ClaveColectivo")) != QLatin1String("4230")) atep += P2;
    const double topeProrrateado = Prorrateado(tope);
    // The cap comes before the operator's share is taken, so the maternity bases and P2 are
    // subtracted from the capped amount, not from the full sum.
    if (atep >= topeProrrateado) atep = topeProrrateado;
    const double atepOperario = atep - NumeroCampo(Nomina, "BaseILTMaternidad") - NumeroCampo(Nomina, "BaseILTMaternidadParcial") - P2;

    double normalizada = atep;
    // A payslip with no days in service counts as limited, which keeps its base from being
    // rounded. A base equal to either limit is not rounded either.
    if (NumeroCampo(Nomina, "DiasDeAlta") == 0) limitada = true;
    if (TextoCampo(Parametros, QStringLiteral("DesactivaRedondeoBases")) != QLatin1String("SI") && !limitada
        && atep != tope && atep != suelo)
        normalizada = RedondearDecimales(0, atep);

    const QString contrato = TipoContrato(EnteroCampo(Nomina, QStringLiteral("CodigoContrato")));
    const double regulacion = NumeroCampo(Nomina, "BaseRegulacionAT");
    // A FijoDiscontinuo contract with a regulation base is capped at the maximum times F alone:
    // 3000 with F 0.5 gives 1500. Otherwise the regulation base uses up part of the maximum: with
    // 3000, a regulation of 200 and a base of 2900, the base drops to 2800.
    if (TextoCampo(Contrato, QStringLiteral("FijoDiscontinuo")) == QLatin1String("SI") && regulacion != 0) {
        if (normalizada > tope * F) normalizada = tope * F;
    } else if (tope < regulacion + normalizada) {
        normalizada = tope - regulacion;
    }
    // These two contracts discard the amount worked out so far and take the minimum, prorated when
    // D is under 30. BaseATEP and BaseATEPOperario are not affected.
    if (contrato == QLatin1String("Aprendizaje") || contrato == QLatin1String("Formacion"))
        normalizada = D < 30 ? Prorrateado(suelo) : suelo;

    PonerNumero(Nomina, "BaseATEP", atep);
    PonerNumero(Nomina, "BaseATEPOperario", atepOperario);
    PonerNumero(Nomina, "BaseATNormalizada", normalizada);
    Nomina->Post();
}

// Reads and writes the payslip through its own query, not through Nomina. No field written here is
// also an input, so a second run on unchanged amounts gives the same bases.
void TMDNominas::CalcularBasesAtrasos(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    auto nomina = Consulta(
        this, QStringLiteral("SELECT * FROM NOMINA WHERE CodigoOperario = ")
                  + ConvertirVariantEnTexto(Variant(CodigoOperario), QString()) + QStringLiteral(" AND Ano = ")
                  + ConvertirVariantEnTexto(Variant(AnoActual), QString()) + QStringLiteral(" AND Mes = ")
                  + ConvertirVariantEnTexto(Variant(MesActual), QString()) + QStringLiteral(" AND TipoNomina = ")
                  + Literal(TipoNomina) + QStringLiteral(" ORDER BY CodigoOperario, Ano, Mes, TipoNomina"));
    if (!nomina) return;
    if (nomina->IsEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No se puede encontrar la nómina!"));
        return;
    }
    nomina->Edit();
    BuscaBasesYTipos(Base, AnoActual, MesActual);
    // Empty amounts count as 0.
    const TDataSet *n = nomina.get();
    const double total = NumeroCampo(n, "RemuneracionTotal") + NumeroCampo(n, "ProrrataPE");
    const double ilt = NumeroCampo(n, "BaseILTEnfermedad") + NumeroCampo(n, "BaseILTAccidente");
    const double horasExtra = NumeroCampo(n, "BaseHEE") + NumeroCampo(n, "BaseHENE");
    // Maternity enters this sum but not the operator's bases, and overtime enters only the two
    // ATEP bases. With total 1000, ilt 200, maternity 100 and overtime 50: BaseATNormalizada and
    // BaseTarifa 1300, BaseATEP 1350, BaseTarifaOperario 1200, BaseATEPOperario 1250.
    const double normalizada = total + ilt + NumeroCampo(n, "BaseILTMaternidad");
    PonerNumero(nomina.get(), "BaseTotalCotizacion", total);
    PonerNumero(nomina.get(), "BaseATNormalizada", normalizada);
    PonerNumero(nomina.get(), "BaseTarifa", normalizada);
    PonerNumero(nomina.get(), "BaseATEP", normalizada + horasExtra);
    PonerNumero(nomina.get(), "BaseTarifaOperario", total + ilt);
    PonerNumero(nomina.get(), "BaseATEPOperario", total + horasExtra + ilt);
    nomina->Post();
}

void TMDNominas::CalcularBasesAtrasosAbreviado(int CodigoOperario, int AnoActual, int MesActual,
                                               const QString &TipoNomina)
{
    // No shorter calculation exists for this entry point; both give the same bases.
    CalcularBasesAtrasos(CodigoOperario, AnoActual, MesActual, TipoNomina);
}
