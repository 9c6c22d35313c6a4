// TMDNominas: the contribution bases of a payslip. The remuneration is brought within the
// limits of the contribution group (or normalised to a multiple), the bases of leave and of
// unpaid but contributing days are added, the absolute tops prorated by the contribution days
// and the regulation-of-employment base cap them, apprentice and training contracts take fixed
// bases, and a base no limit decided is rounded to whole units.
//
// Quantities used throughout: D, the contribution days (DiasDeAlta and the leave days); N, the
// payable days (DiasDeAlta less the unpaid ones); F, the share of the working day; the day
// value of an amount, RedondearImporte(amount / 30).
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"

using namespace nominas;

namespace {

double ValorDia(double Importe)
{
    return RedondearImporte(Importe / 30);
}

bool EsDiaria(const TKRMTable *Nomina)
{
    return TextoCampo(Nomina, QStringLiteral("TipoCotizacion")) == QLatin1String("Diaria");
}

double DiasCotizacion(const TKRMTable *Nomina)
{
    return NumeroCampo(Nomina, "DiasDeAlta") + NumeroCampo(Nomina, "DiasILTEnfermedad") + NumeroCampo(Nomina, "DiasILTAccidente")
        + NumeroCampo(Nomina, "DiasILTMaternidad");
}

double DiasPagados(const TKRMTable *Nomina)
{
    return NumeroCampo(Nomina, "DiasDeAlta") - NumeroCampo(Nomina, "DiasNoRetribuidos");
}

// Whether the regulation base caps the sum of both bases at the top (rather than each base at
// the top times the working-time share).
bool TopeConRegulacion(const TKRMTable *HContrato, const TKRMTable *Contrato, double Regulacion)
{
    return (NumeroCampo(HContrato, "PorcentajeReduccionJornad") == 0
            && TextoCampo(Contrato, QStringLiteral("FijoDiscontinuo")) != QLatin1String("SI"))
        || Regulacion == 0;
}

} // namespace

// ---- Shared by the base calculations ---------------------------------------------------------

bool TMDNominas::BuscarNomina(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (!AbrirEIniciarTabla(Nomina)) return false;
    Nomina->Refresh();
    const QList<Variant> clave{Variant(CodigoOperario), Variant(AnoActual), Variant(MesActual), Variant(TipoNomina)};
    const QString campos = ModuloDatos ? ModuloDatos->NombreCamposIndice(Nomina, QString())
                                       : QStringLiteral("CodigoOperario;Ano;Mes;TipoNomina");
    return Nomina->Locate(campos, Variant::fromArray(clave));
}

bool TMDNominas::LocalizarNomina(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    if (BuscarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return true;
    MensajeSegunSilencio(QStringLiteral("¡No se puede encontrar la nómina!"));
    return false;
}

double TMDNominas::FactorJornada() const
{
    if (TextoCampo(Parametros, QStringLiteral("DesactivaRedConceptos")) == QLatin1String("SI")) return 1;
    return (100 - NumeroCampo(HContrato, "PorcentajeReduccionJornad")) / 100;
}

void TMDNominas::CalcularBaseTotalCotizacion()
{
    double total = NumeroCampo(Nomina, "RemuneracionTotal") + NumeroCampo(Nomina, "ProrrataPE");
    const double retribucion = NumeroCampo(Nomina, "DiasRetribucion");
    if (retribucion != 0 && NumeroCampo(Nomina, "DiasDeAlta") - retribucion == 1 && NumeroCampo(Nomina, "DiasNoRetribuidos") != 1)
        total += RedondeoNomina((NumeroCampo(Nomina, "RemuneracionTotal") - NumeroCampo(Nomina, "DeduccionPSV")) / retribucion);
    PonerNumero(Nomina, "BaseTotalCotizacion", total);
}

double TMDNominas::Prorrateado(double Importe) const
{
    return RedondearImporte(Importe / 30 * DiasCotizacion(Nomina));
}

double TMDNominas::SeleccionBaseNormalizada(bool Profesional, bool SoloLimites, double Superior, double Inferior,
                                            bool &Limitada)
{
    const double alta = NumeroCampo(Nomina, "DiasDeAlta");
    const double N = DiasPagados(Nomina);
    const bool diaria = EsDiaria(Nomina);
    const QString tipo = TextoCampo(Nomina, QStringLiteral("TipoCotizacion"));
    double B = NumeroCampo(Nomina, "BaseTotalCotizacion");
    if (alta == 0) return BaseNormalizada = 0;
    if (diaria) B = (DiasCotizacion(Nomina) == 0 || N == 0) ? 0 : B / N;
    if (B == 0) return BaseNormalizada = 0;

    const auto limitada = [&](double valor) {
        Limitada = true;
        return BaseNormalizada = valor;
    };
    const auto multiplo = [&](const char *parametro) {
        if (NumeroCampo(Parametros, parametro) == 0) return BaseNormalizada = B;
        Limitada = true;
        Normalizacion(B, tipo, BaseNormalizada);
        return BaseNormalizada;
    };

    if (diaria) {
        const double U = Profesional ? ValorDia(Superior) : Superior;
        const double L = Profesional ? ValorDia(Inferior) : Inferior;
        if (U <= B) return limitada(U);
        if (L >= B) return limitada(L);
        return multiplo("MultiploDiarios");
    }

    const double t = ValorDia(Superior);
    const double m = ValorDia(Inferior);
    const double horas = NumeroCampo(Nomina, "HorasMes");
    const bool sinReducciones =
        ObtenerValorParametro(QStringLiteral("Reducciones"), TextoCampo(Personal, QStringLiteral("Instrucciones")))
        == QLatin1String("NO");

    if ((alta == 30 || alta == 31) && NumeroCampo(Nomina, "DiasNoRetribuidos") == 0) {
        if (Profesional) {
            if (Superior <= B) return limitada(Superior);
            const double minimo = RedondearImporte(alta * Inferior / 30);
            if (minimo >= B) return limitada(minimo);
            return multiplo("MultiploMensualistas");
        }
        if (horas == 0 && Superior <= B) return limitada(Superior);
        if (horas == 0 && !sinReducciones && B >= alta * t) return limitada(alta * t);
        if (B <= alta * m) return limitada(alta * m);
        return multiplo("MultiploMensualistas");
    }

    // Part of a month: the daily base against the day values of the limits.
    const double M = N == 0 ? 0 : SustituirValorNoFinito(B / N, 0);
    if ((SoloLimites || horas != 0 || sinReducciones) && t <= M) return limitada(N * t);
    if (!SoloLimites && horas == 0 && !sinReducciones && M >= t * FactorJornada())
        return limitada(N * t * FactorJornada());
    if (m >= M) return limitada(N * m);
    return multiplo("MultiploMensualistas");
}

double TMDNominas::BaseNoRetribuidosAT(double Suelo) const
{
    const double dias = NumeroCampo(Nomina, "DiasNoRetribuidos");
    if (TextoCampo(Nomina, QStringLiteral("TipoCotizacion")) == QLatin1String("Mensual")) return dias * ValorDia(Suelo);
    const int mes = EnteroCampo(Nomina, QStringLiteral("Mes"));
    const bool mes31 = mes == 1 || mes == 3 || mes == 5 || mes == 7 || mes == 8 || mes == 10 || mes == 12;
    const bool mes30 = mes == 4 || mes == 6 || mes == 9 || mes == 11;
    if ((mes31 && dias == 31) || (mes30 && dias == 30)) return Suelo;
    return dias * RedondearImporte(Suelo / 31);
}

double TMDNominas::BaseATEPNormalizada(bool Limitada) const
{
    if (!EsDiaria(Nomina)) return BaseNormalizada;
    if (EnteroCampo(Nomina, QStringLiteral("Mes")) == 2 && NumeroCampo(Nomina, "DiasDeAlta") >= 28 && Limitada)
        return 30 * BaseNormalizada;
    return DiasPagados(Nomina) * BaseNormalizada;
}

void TMDNominas::Normalizacion(double BaseNormalizacion, const QString &TipoCotizacion, double &Resultado)
{
    const double multiplo = TipoCotizacion == QLatin1String("Diaria") ? NumeroCampo(Parametros, "MultiploDiarios")
                                                                      : NumeroCampo(Parametros, "MultiploMensualistas");
    if (multiplo == 0) {
        Resultado = BaseNormalizacion;
        return;
    }
    Resultado = multiplo * static_cast<double>(RedondearEntero((BaseNormalizacion - 1) / multiplo));
}

// ---- The contribution bases ------------------------------------------------------------------

void TMDNominas::CalcularBasesCotizacion(int CodigoOperario, int AnoActual, int MesActual, const QString &TipoNomina)
{
    Personal->FindKey({Variant(CodigoOperario)});
    if (!LocalizarNomina(CodigoOperario, AnoActual, MesActual, TipoNomina)) return;
    Nomina->Edit();
    BuscaBasesYTipos(Base, AnoActual, MesActual);
    const double D = DiasCotizacion(Nomina);
    const double N = DiasPagados(Nomina);
    const double F = FactorJornada();
    const double alta = NumeroCampo(Nomina, "DiasDeAlta");
    const bool diaria = EsDiaria(Nomina);
    CalcularBaseTotalCotizacion();

    const QString tipo = TextoCampo(Nomina, QStringLiteral("TipoCotizacion"));
    const int grupo = EnteroCampo(Nomina, QStringLiteral("GrupoCotizacion"));
    const double maximo = Maximo(grupo, tipo);
    const double minimo = Minimo(grupo, tipo);
    TDateTime primerDia = 0;
    TryEncodeDate(AnoActual, MesActual, 1, primerDia);
    const double tope = TopeMaximo(CodigoOperario, tipo, primerDia);
    const double suelo = TopeMinimo(CodigoOperario, tipo, primerDia);
    const double topeProrrateado = Prorrateado(tope);
    bool limitadaCC = false;
    bool limitadaAT = false;

    // Common contingencies.
    SeleccionBaseNormalizada(false, false, maximo, minimo, limitadaCC);
    const double P = RedondeoNomina(NumeroCampo(Nomina, "DiasNoRetribuidos") * (diaria ? minimo : ValorDia(minimo)) * F);
    const double bajaCC = NumeroCampo(Nomina, "BaseBajaCC");
    const double maternidad = NumeroCampo(Nomina, "BaseILTMaternidad");
    const double maternidadParcial = NumeroCampo(Nomina, "BaseILTMaternidadParcial");
    double tarifa = 0;
    double tarifaOperario = 0;
    if (!diaria) {
        tarifa = bajaCC + BaseNormalizada + P;
        tarifaOperario = BaseNormalizada + P;
        if (tarifa >= maximo) tarifa = maximo, limitadaCC = true;
        if (tarifaOperario >= maximo) tarifaOperario = maximo, limitadaCC = true;
    } else {
        tarifa = N * BaseNormalizada;
        if (tarifa >= topeProrrateado) tarifa = topeProrrateado, limitadaCC = true;
        tarifa = bajaCC + tarifa + P;
        tarifaOperario = tarifa - P - maternidad - maternidadParcial;
    }
    if (tarifaOperario < 0) tarifaOperario = 0;
    // The employee's base so far decides whether the prorated top caps the whole base.
    if (tarifaOperario >= topeProrrateado) tarifa = topeProrrateado, limitadaCC = true;
    tarifaOperario = tarifa - P - maternidadParcial
        - (maternidad == NumeroCampo(Nomina, "BaseBajaAT") ? bajaCC : maternidad);
    if (tarifaOperario < 0) tarifaOperario = 0;
    if (tarifaOperario >= tope) tarifaOperario = tope, limitadaCC = true;

    const bool aprendiz = EsAprendizaje(TipoContrato(EnteroCampo(Nomina, QStringLiteral("CodigoContrato"))));
    const double baseAprendiz = D < 30 ? Prorrateado(suelo) : suelo;
    if (aprendiz) {
        tarifa = tarifaOperario = baseAprendiz;
        limitadaCC = true;
    }
    const double regulacion = NumeroCampo(Nomina, "BaseRegulacionAT");
    const bool conRegulacion = TopeConRegulacion(HContrato, Contrato, regulacion);
    const auto topeRegulacion = [&](double &base, double limite) {
        if (conRegulacion) {
            if (tope < regulacion + base) base = tope - regulacion;
        } else if (base > limite) {
            base = limite;
        }
    };
    topeRegulacion(tarifa, tope);
    topeRegulacion(tarifaOperario, tope);

    // Accident and occupational disease.
    SeleccionBaseNormalizada(true, false, tope, suelo, limitadaAT);
    double atep = 0;
    if (alta == 0)
        BaseNormalizada = 0;
    else
        atep = BaseATEPNormalizada(limitadaAT);
    const double P2 = BaseNoRetribuidosAT(suelo);
    const bool sinP2 = TextoCampo(Nomina, QStringLiteral("ClaveColectivo")) == QLatin1String("4230");
    atep += NumeroCampo(Nomina, "BaseBajaAT") + NumeroCampo(Nomina, "BaseHEE") + NumeroCampo(Nomina, "BaseHENE") + (sinP2 ? 0 : P2);
    if (atep >= topeProrrateado) atep = topeProrrateado, limitadaAT = true;
    double atepOperario = atep - maternidad - maternidadParcial - (sinP2 ? 0 : P2);

    // Whole units for the bases no limit decided.
    if (alta == 0) limitadaCC = limitadaAT = true;
    if (TextoCampo(Parametros, QStringLiteral("DesactivaRedondeoBases")) != QLatin1String("SI")) {
        const auto redondear = [](double &base, bool enLimite) {
            if (!enLimite) base = RedondearDecimales(0, base);
        };
        if (!limitadaCC) {
            const auto enLimite = [&](double base) {
                if (diaria) return base == alta * minimo || base == alta * maximo;
                return EsCero(base - maximo) || EsCero(base - minimo);
            };
            redondear(tarifa, enLimite(tarifa));
            redondear(tarifaOperario, enLimite(tarifaOperario));
        }
        if (!limitadaAT) {
            const auto enTope = [&](double base) { return EsCero(base - tope) || EsCero(base - suelo); };
            redondear(atep, enTope(atep));
            redondear(atepOperario, enTope(atepOperario));
        }
    }
    topeRegulacion(atep, tope * F);
    topeRegulacion(atepOperario, tope * F);
    if (aprendiz) atep = atepOperario = baseAprendiz;

    PonerNumero(Nomina, "BaseTarifa", tarifa);
    PonerNumero(Nomina, "BaseTarifaOperario", tarifaOperario);
    PonerNumero(Nomina, "BaseATEP", atep);
    PonerNumero(Nomina, "BaseATEPOperario", atepOperario);
    Nomina->Post();
}
