// TMDNominas: the payslip rounding and the look-ups the calculation shares: the kind of a
// contract, whether an operator was employed in some months, the start of a leave that
// concerns a month and the prorated extra pay over a span of months.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "personnel/NomimoduSQL.h"
#include "platform/rtl/Variant.h"

#include <cmath>

using namespace nominas;

double TMDNominas::RedondeoNomina(double Valor) const
{
    // The payroll month of the parameters decides, not the month of the payslip: two
    // decimals once the euro changeover lies strictly before its first day. Without a valid
    // payroll month, or without a changeover date, amounts go to whole units.
    int decimales = 0;
    const TDateTime cambio = FechaCampo(Parametros, QStringLiteral("FechaCambioEuro"));
    TDateTime primerDia = 0;
    if (cambio != 0
        && TryEncodeDate(EnteroCampo(Parametros, QStringLiteral("AnoNomina")),
                         EnteroCampo(Parametros, QStringLiteral("MesNomina")), 1, primerDia)
        && cambio < primerDia)
        decimales = 2;
    return RedondearDecimales(decimales, Valor);
}

double TMDNominas::RedondeoUnidadDeEuro(double Valor)
{
    const double entero = std::trunc(Valor);
    return Valor - entero > 0.5 ? entero + 1 : entero;
}

QString TMDNominas::TipoContrato(int CodigoContrato)
{
    if (!AbrirEIniciarTabla(Contrato)) return QString();
    if (Contrato->FindKey({Variant(CodigoContrato)})) return TextoCampo(Contrato, QStringLiteral("TipoContrato"));
    MensajeSegunSilencio(QStringLiteral("¡No existe el contrato ") + QString::number(CodigoContrato)
                         + QStringLiteral(" para el Operario: ") + TextoCampo(Nomina, QStringLiteral("CodigoOperario")));
    return QStringLiteral("Indefinido");
}

bool TMDNominas::EstaDeAltaEnPeriodo(int CodigoOperario, int EjercicioInforme, int DesdeMesInforme,
                                     int HastaMesInforme)
{
    return HayFila(QStringLiteral("SELECT CodigoOperario FROM NOMINA WHERE   CodigoOperario = ")
                   + QString::number(CodigoOperario) + QStringLiteral("  AND Ano = ") + QString::number(EjercicioInforme)
                   + QStringLiteral("  AND Mes >= ") + QString::number(DesdeMesInforme) + QStringLiteral(" AND Mes <= ")
                   + QString::number(HastaMesInforme) + QStringLiteral("  AND SUBSTRING(TipoNomina, 1, 9) <> ")
                   + Literal(QStringLiteral("Finiquito")));
}

TDateTime TMDNominas::FechaInicioBaja(int CodigoOperario, int ElEjercicio, int ElMes, const QString &CodigoBaja)
{
    TDateTime diaUno = 0;
    if (!TryEncodeDate(ElEjercicio, ElMes, 1, diaUno)) return 0;
    if (!AbrirEIniciarTabla(Baja)) return 0;
    Baja->SetRange({TVarRec(CodigoOperario)}, {TVarRec(CodigoOperario)});
    if (Baja->IsEmpty()) return 0;
    // Latest start first, until a leave of the code concerns the month.
    for (Baja->Last(); !Baja->Bof(); Baja->Prior()) {
        if (TextoCampo(Baja, QStringLiteral("CodigoBaja")) != CodigoBaja) continue;
        const TDateTime inicio = FechaCampo(Baja, QStringLiteral("FechaInicio"));
        if (YearOf(inicio) == ElEjercicio && MonthOf(inicio) == ElMes) return inicio;
        if (inicio <= diaUno) {
            const TDateTime final = FechaCampo(Baja, QStringLiteral("FechaFinal"));
            if (final == 0 || final >= diaUno) return inicio;
        }
    }
    return 0;
}

double TMDNominas::CalculoProrrateada(int CodigoOperario, int DesdeMes, int DesdeAno, int HastaMes, int HastaAno,
                                      TDateTime FechaInicioContrato)
{
    Nomina->Close();
    Nomina->SetIndexName(QStringLiteral("Clave1"));
    Nomina->CancelRange();
    Nomina->SetRange({TVarRec(CodigoOperario), TVarRec(DesdeAno), TVarRec(DesdeMes)},
                     {TVarRec(CodigoOperario), TVarRec(HastaAno), TVarRec(HastaMes)});
    Nomina->Open();
    double suma = 0;
    for (Nomina->First(); !Nomina->Eof(); Nomina->Next()) {
        const TDateTime inicioContrato = FechaCampo(Nomina, QStringLiteral("FechaInicioContrato"));
        // A contract settled in another period counts no more (year and month each compared
        // on their own, as the settlement look-up always has).
        const Respuesta finiquito = Leer(
            QStringLiteral("SELECT CodigoOperario FROM NOMINA WHERE ")
            + RangoFechas(QStringLiteral("FechaInicioContrato"), inicioContrato, inicioContrato)
            + QStringLiteral("  AND TipoNomina LIKE ") + Literal(QStringLiteral("Finiquito%"))
            + QStringLiteral("  AND Ano <> ") + QString::number(EnteroCampo(Nomina, QStringLiteral("Ano")))
            + QStringLiteral("  AND Mes <> ") + QString::number(EnteroCampo(Nomina, QStringLiteral("Mes")))
            + QStringLiteral("  AND CodigoOperario = ") + QString::number(CodigoOperario));
        // A failed look-up cannot tell: the payslip is left out, as for a settled contract.
        if (finiquito.fallo || finiquito.HayFilas()) continue;
        if (FechaInicioContrato != 0 && FechaInicioContrato != inicioContrato) continue;
        suma += NumeroCampo(Nomina, QStringLiteral("ProrrataPE"));
    }
    Nomina->CancelRange();
    return suma;
}
