// TMDNominas: the BASE row valid for a month or a date, and the limits of the common-
// contingency base (Maximo, Minimo) and of the accident base (TopeMaximo, TopeMinimo) that the
// contribution bases of a payslip are clamped between.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "personnel/NomimoduSQL.h"
#include "platform/rtl/Variant.h"

using namespace nominas;

namespace {

// The group's limit of BASE (MaximoGC1 … MaximoGC11, MinimoGC1 …) in the contribution mode:
// groups 1 to 7 hold monthly amounts, 8 to 11 daily ones; any other group has none.
double LimiteGrupo(const TKRMTable *Base, const QString &Prefijo, int GrupoCotizacion, const QString &TipoCotizacion)
{
    if (GrupoCotizacion < 1 || GrupoCotizacion > 11) return 0;
    const double limite = NumeroCampo(Base, Prefijo + QString::number(GrupoCotizacion));
    const bool mensual = TipoCotizacion == QLatin1String("Mensual");
    if (GrupoCotizacion <= 7) return mensual ? limite : RedondearImporte(limite / 30);
    return mensual ? limite * 30 : limite;
}

// The operator's own limit, when set: neither empty nor 0.
bool LimitePropio(const TKRMTable *Personal, const QString &Campo, double &Limite)
{
    Limite = NumeroCampo(Personal, Campo);
    return Limite != 0;
}

// The share of a full working day the current contract keeps (100 for full time).
double JornadaContrato(const TKRMTable *HContrato)
{
    return 100 - NumeroCampo(HContrato, QStringLiteral("PorcentajeReduccionJornad"));
}

bool EsAutonomo(const QString &TipoCotizacion)
{
    return TipoCotizacion == QLatin1String("Autonomo");
}

} // namespace

void TMDNominas::PosicionarVigencia(TKRMTable *TablaBase, TDateTime Fecha)
{
    // From the latest row back to the first that is already valid; when every row is later,
    // the first row stays current.
    TablaBase->Last();
    while (!TablaBase->Bof() && FechaCampo(TablaBase, QStringLiteral("FechaVigencia")) > Fecha) TablaBase->Prior();
}

void TMDNominas::BuscaBasesYTipos(TKRMTable *TablaBase, int AnoActual, int MesActual)
{
    if (!TablaBase || !TablaBase->Active() || TModuloDatos::EsTablaVacia(TablaBase)) {
        MensajeSegunSilencio(QStringLiteral("¡No hay registros de bases definidos!"));
        return;
    }
    // A month that is not one has no valid row: the table stays where it is.
    TDateTime primerDia = 0;
    if (!TryEncodeDate(AnoActual, MesActual, 1, primerDia)) return;
    PosicionarVigencia(TablaBase, primerDia);
}

void TMDNominas::BuscaBasesYTipos2(int AnoActual, int MesActual)
{
    BuscaBasesYTipos(Base, AnoActual, MesActual);
}

double TMDNominas::Maximo(int GrupoCotizacion, const QString &TipoCotizacion)
{
    double resultado = LimiteGrupo(Base, QStringLiteral("MaximoGC"), GrupoCotizacion, TipoCotizacion);
    double propio = 0;
    if (LimitePropio(Personal, QStringLiteral("MaximoSS"), propio)) resultado = propio;
    return EsAutonomo(TipoCotizacion) ? 0 : resultado;
}

double TMDNominas::Minimo(int GrupoCotizacion, const QString &TipoCotizacion)
{
    double resultado = LimiteGrupo(Base, QStringLiteral("MinimoGC"), GrupoCotizacion, TipoCotizacion);
    double propio = 0;
    if (LimitePropio(Personal, QStringLiteral("MinimoSS"), propio)) {
        resultado = TipoCotizacion == QLatin1String("Diaria") ? propio / 30 : propio;
    } else {
        const double jornada = JornadaContrato(HContrato);
        if (jornada < 100) resultado = RedondearImporte(resultado * jornada / 100);
    }
    return EsAutonomo(TipoCotizacion) ? 0 : resultado;
}

double TMDNominas::TopeMaximo(int CodigoOperario, const QString &TipoCotizacion, TDateTime Fecha)
{
    if (!Base->IsEmpty()) PosicionarVigencia(Base, Fecha);
    if (!Personal->FindKey({Variant(CodigoOperario)})) return 0;
    const QString tipoOperario = TextoCampo(Personal, QStringLiteral("TipoOperario"));
    double resultado = 0;
    if (tipoOperario == QLatin1String("Mayor 18"))
        resultado = NumeroCampo(Base, QStringLiteral("MaximoTrabajadoresMas18"));
    else if (tipoOperario == QLatin1String("Menor 18"))
        resultado = NumeroCampo(Base, QStringLiteral("MaximoTrabajadoresMenos18"));
    double propio = 0;
    if (LimitePropio(Personal, QStringLiteral("MaximoATEP"), propio)) resultado = propio;
    return EsAutonomo(TipoCotizacion) ? 0 : resultado;
}

double TMDNominas::TopeMinimo(int CodigoOperario, const QString &TipoCotizacion, TDateTime Fecha)
{
    if (!Base->IsEmpty()) PosicionarVigencia(Base, Fecha);
    if (!Personal->FindKey({Variant(CodigoOperario)})) return 0;
    const QString tipoOperario = TextoCampo(Personal, QStringLiteral("TipoOperario"));
    double resultado = 0;
    if (tipoOperario == QLatin1String("Mayor 18"))
        resultado = NumeroCampo(Base, QStringLiteral("MinimoTrabajadoresMas18"));
    else if (tipoOperario == QLatin1String("Menor 18"))
        resultado = RedondearImporte(NumeroCampo(Base, QStringLiteral("MinimoTrabajadoresMenos18")));
    double propio = 0;
    if (LimitePropio(Personal, QStringLiteral("MinimoATEP"), propio)) return EsAutonomo(TipoCotizacion) ? 0 : propio;
    if (EsAutonomo(TipoCotizacion)) return 0;
    const double jornada = JornadaContrato(HContrato);
    if (jornada < 100) resultado = RedondeoNomina(resultado * jornada / 100);
    return resultado;
}
