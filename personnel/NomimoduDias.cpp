// TMDNominas: day counting. The days of a kind in a work calendar, the days an operator's
// leaves cover, the days an operator accrues in a month under a contract, whether a date
// falls in a stretch of days of a leave, the seniority step of a month and the month code.
//
// Leave rows are read in ascending FechaInicio; dates are whole days.
#include "personnel/Nomimodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "personnel/NomimoduSQL.h"
#include "personnel/NomimoduVocabulario.h"
#include "platform/db/Field.h"

#include <cmath>

using namespace nominas;

namespace {

// Days from one date to another, both included, as the whole number of days.
int DiasEntre(TDateTime desde, TDateTime hasta)
{
    // The added 1 makes both ends count: the 10th to the 12th is 3 days, and a date to itself is
    // 1.
    return int(std::trunc(double(RedondearEntero(hasta - desde + 1))));
}

bool EnMes(TDateTime fecha, int ano, int mes)
{
    return YearOf(fecha) == ano && MonthOf(fecha) == mes;
}

} // namespace

// Consecutive months get consecutive codes: December 2023 is 23 × 12 + 12 = 288 and January 2024
// is 24 × 12 + 1 = 289. Only the last two digits of the year count, so the code starts over with
// each century and cannot be compared with the full-year month code of AgregaPorcentajesBaja.
int TMDNominas::CodificaMes(TDateTime Fecha)
{
    return (YearOf(Fecha) % 100) * 12 + MonthOf(Fecha);
}

// Turns the kind of day into a filter on CALENDAR and counts the rows of the span. Rows are
// counted, not dates, so even for Naturales a date missing from the calendar adds nothing. An
// unknown kind gives 0 without a query.
int TMDNominas::DiasCalendario(const QString &Tipo, int CodigoCalendario, TDateTime FechaInicio, TDateTime FechaFinal)
{
    QString condicion;
    if (Tipo == QLatin1String("Naturales"))
        ;
    else if (Tipo == QLatin1String("Trabajados"))
        condicion = QStringLiteral(" AND ") + FlagIgual(QStringLiteral("EsDiaTrabajado"), QStringLiteral("SI"));
    else if (Tipo == QLatin1String("Laborables"))
        condicion = QStringLiteral(" AND ") + FlagIgual(QStringLiteral("EsDiaFestivo"), QStringLiteral("NO"));
    else if (Tipo == QLatin1String("Festivos"))
        condicion = QStringLiteral(" AND ") + FlagIgual(QStringLiteral("EsDiaFestivo"), QStringLiteral("SI"));
    else if (Tipo == QLatin1String("Vacaciones"))
        condicion = QStringLiteral(" AND ") + FlagIgual(QStringLiteral("EsDiaVacaciones"), QStringLiteral("SI"));
    else
        return 0;
    // DiasDeBaja relies on this: an accident on the last day of the period moves the start past
    // the end and must count 0.
    if (DateOf(FechaInicio) > DateOf(FechaFinal)) return 0;
    return Entero(QStringLiteral("SELECT COUNT(*) FROM CALENDAR WHERE Codigo = ") + QString::number(CodigoCalendario)
                  + QStringLiteral(" AND ") + RangoFechas(QStringLiteral("Fecha"), FechaInicio, FechaFinal) + condicion);
}

// Cuts each leave of the operator to the period and adds its days of the requested kind, counted
// in the operator's calendar. The leaves are added one by one, so the result relies on their not
// overlapping. DiasADevengar subtracts it from the days of the month.
int TMDNominas::DiasDeBaja(const QString &Tipo, int CodigoOperario, TDateTime DesdeFecha, TDateTime HastaFecha,
                           TDateTime FechaInicioContrato)
{
    auto bajas = Consulta(this, QStringLiteral("SELECT B.*,(SELECT TOP 1 TipoBaja FROM TSUBSDIO WHERE Codigo = CodigoBaja) AS TipoBaja, "
                                               "P.CodigoCalendario FROM BAJA B   JOIN PERSONAL P ON B.CodigoOperario = P.CodigoOperario   "
                                               "WHERE P.CodigoOperario = ")
                                    + QString::number(CodigoOperario) + QStringLiteral(" ORDER BY B.FechaInicio"));
    if (!bajas) return 0;
    int dias = 0;
    for (bajas->First(); !bajas->Eof(); bajas->Next()) {
        const TDateTime inicioBaja = FechaCampo(bajas.get(), QStringLiteral("FechaInicio"));
        const TDateTime finalBaja = FechaCampo(bajas.get(), QStringLiteral("FechaFinal"));
        const QString tipoBaja = TextoCampo(bajas.get(), QStringLiteral("TipoBaja"));
        // A leave wholly outside the period covers none of it; an open leave (no end) runs on.
        if (inicioBaja > HastaFecha || (finalBaja != 0 && finalBaja < DesdeFecha)) continue;
        if (inicioBaja < FechaInicioContrato) continue; // a leave of an earlier contract
        // Partial maternity does not count as leave, so its days still accrue.
        if (tipoBaja == QLatin1String("Mat.Parcial")) continue;
        // The span starts as the whole period and is then trimmed at each end that the leave does
        // not reach.
        TDateTime inicio = DesdeFecha;
        TDateTime fin = HastaFecha;
        // A leave begun before the period keeps DesdeFecha, and the accident-day rule is not
        // applied because that day lies outside the period.
        if (inicioBaja >= DesdeFecha) {
            inicio = inicioBaja;
            // The day of a work accident is a working day, not a leave day, except for the
            // relapse that opens a fixed-discontinuous contract.
            if (tipoBaja == QLatin1String("Accidente Trabajo")) {
                // Three things must hold: the leave has an initial leave date, it starts on the
                // contract's first day, and the contract is fixed-discontinuous. The query comes
                // last, so it runs only when the first two are met.
                const bool recaidaAlInicioFijoDiscontinuo =
                    FechaCampo(bajas.get(), QStringLiteral("FechaBajaInicial")) != 0 && inicioBaja == FechaInicioContrato
                    && Valor(QStringLiteral("SELECT C.FijoDiscontinuo FROM HCONTRAT H JOIN CONTRATO C  ON H.CodigoContrato = C.Codigo   "
                                            "WHERE H.CodigoOperario = ")
                             + QString::number(CodigoOperario) + QStringLiteral(" AND ") + QStringLiteral("  H.FechaInicioContrato = ")
                             + LiteralFecha(FechaInicioContrato))
                           == QLatin1String("SI");
                // An accident leave from the 10th to the 12th thus counts the 11th and the 12th.
                if (!recaidaAlInicioFijoDiscontinuo) inicio = inicioBaja + 1;
            }
        }
        // An open leave, or one that ends after the period, keeps HastaFecha.
        if (finalBaja != 0 && finalBaja <= HastaFecha) fin = finalBaja;
        dias += DiasCalendario(Tipo, EnteroCampo(bajas.get(), QStringLiteral("CodigoCalendario")), DateOf(inicio), DateOf(fin));
    }
    return dias;
}

// Takes the month, trims it to the contract, counts the days of the span and subtracts the leaves
// within that same span. Kinds other than Naturales are counted in the calendar of the current
// Personal row, so Personal must already be on the operator.
int TMDNominas::DiasADevengar(const QString &Tipo, const QString &TipoCotizacion, int CodigoOperario, int NumeroContrato,
                              int AnoActual, int MesActual)
{
    TDateTime inicioMes = 0;
    // An impossible month ends here, before the length of the month is asked for.
    if (!TryEncodeDate(AnoActual, MesActual, 1, inicioMes)) return 0;
    const int diasMes = DaysInAMonth(AnoActual, MesActual);
    TDateTime inicio = inicioMes;
    TDateTime fin = inicioMes + diasMes - 1;

    TDateTime inicioContrato = 0;
    TDateTime finalContrato = 0;
    {
        // A contract whose kind CONTRATO lacks is still the operator's contract.
        auto contrato = Consulta(this, QStringLiteral("SELECT FechaInicioContrato, FechaFinalContrato, PorcentajeReduccionJornad, "
                                                      "FijoDiscontinuo FROM HCONTRAT  LEFT OUTER JOIN CONTRATO ON Codigo = CodigoContrato "
                                                      "WHERE CodigoOperario = ")
                                           + QString::number(CodigoOperario) + QStringLiteral(" AND NumeroContrato = ")
                                           + QString::number(NumeroContrato));
        if (!contrato || contrato->IsEmpty()) {
            MensajeInformacionSegunSilencio(QStringLiteral("¡ No existe Contrato para este Operario..") + QString::number(CodigoOperario)
                                            + u'!');
            return 0;
        }
        inicioContrato = FechaCampo(contrato.get(), QStringLiteral("FechaInicioContrato"));
        finalContrato = FechaCampo(contrato.get(), QStringLiteral("FechaFinalContrato"));
    }
    // A date of 0 stands for an empty field; an empty end date is a contract with no end.
    if (inicioContrato == 0) {
        MensajeInformacionSegunSilencio(QStringLiteral("¡ El dato de Fecha de Inicio del Contrato es un dato obligatorio !"));
        return 0;
    }
    // A contract not in force in the month accrues nothing in it.
    if (DateOf(inicioContrato) > fin || (finalContrato != 0 && DateOf(finalContrato) < inicioMes)) return 0;
    // Kept apart because the commercial count treats a contract that starts in the month
    // differently from one already running.
    const bool empiezaEnMes = EnMes(inicioContrato, AnoActual, MesActual);
    if (empiezaEnMes) inicio = DateOf(inicioContrato);
    if (finalContrato != 0 && EnMes(finalContrato, AnoActual, MesActual)) fin = DateOf(finalContrato);

    const bool naturales = Tipo == QLatin1String("Naturales");
    // This only matters for Naturales. In a 31-day month, a contract already running counts 31 - 1
    // = 30, one that starts on the 10th counts its 22 real days, and one that ends on the 20th
    // counts 20.
    const bool comercial = EsMesComercial(TipoCotizacion);
    const bool febrero = MesActual == 2;
    int dias = 0;
    if (!naturales) {
        dias = DiasCalendario(Tipo, EnteroCampo(Personal, QStringLiteral("CodigoCalendario")), inicio, fin);
    } else if (!comercial) {
        dias = DiasEntre(inicio, fin);
    } else {
        // The commercial month counts 30 days: a month worked to its end counts from the
        // start day to 30, unless the contract starts in it.
        if (DayOf(fin) == diasMes && !empiezaEnMes)
            dias = 31 - DayOf(inicio);
        else
            dias = DiasEntre(inicio, fin);
        // February under a contract that begins on the first day of a month counts 30, a
        // whole leap-year February too.
        if (febrero && DayOf(inicioContrato) == 1 && (dias == 28 || dias == diasMes)) dias = 30;
        // Only a contract that starts on the 1st of a 31-day month and lasts to its end gets here
        // with 31.
        if (dias == 31) dias = 30;
    }
    // Passing the contract's start leaves out leaves begun under an earlier contract, and passing
    // the trimmed span keeps days outside the contract from being subtracted.
    const int diasBaja = DiasDeBaja(Tipo, CodigoOperario, inicio, fin, inicioContrato);
    dias -= diasBaja;
    // A commercial February is 30 days but the leave counts real ones, so a full leave of 28 would
    // leave 30 - 28 = 2 days accrued.
    if (naturales && comercial && febrero && diasBaja == diasMes) dias = 0; // the whole February on leave
    // The opposite case is a 31-day month wholly on leave: 30 - 31 = -1, which becomes 0.
    if (naturales && dias < 0) dias = 0;
    return dias;
}

// Works out the completed years and walks the steps of the operator's seniority table. At most one
// of the two outputs is filled, according to whether the table holds percentages or amounts;
// without a table or a seniority date both stay at 0.
void TMDNominas::PorcentajeAntiguedad(int CodigoOperario, int AnoActual, int MesActual, double &PorcentajeAntiguedad,
                                      double &ImporteAntiguedad)
{
    PorcentajeAntiguedad = 0;
    ImporteAntiguedad = 0;
    auto tabla = Consulta(this, QStringLiteral("SELECT ANTIGUED.*, PERSONAL.FechaAntiguedad  FROM ANTIGUED JOIN PERSONAL ON "
                                               "ANTIGUED.Codigo = PERSONAL.CodigoTablaAntiguedad AND "
                                               "                               PERSONAL.CodigoOperario = ")
                                    + QString::number(CodigoOperario));
    if (!tabla || tabla->IsEmpty()) return;
    const TDateTime antiguedad = FechaCampo(tabla.get(), QStringLiteral("FechaAntiguedad"));
    if (antiguedad == 0) return;
    int anos = AnoActual - YearOf(antiguedad);
    const int mesAniversario = MonthOf(antiguedad);
    // The parameter decides when the anniversary counts. For a seniority date in May 2015 and a
    // payslip of May 2024, Mes siguiente gives 8 years and Mismo mes gives 9. Por semestres
    // ignores the payslip's month: dates up to June count from January, later ones from the next
    // year. Any other value leaves the plain difference of years.
    const QString forma = TextoCampo(Parametros, QStringLiteral("TipoAntiguedad"));
    if (forma == QLatin1String("Mes siguiente")) {
        if (mesAniversario >= MesActual) --anos;
    } else if (forma == QLatin1String("Mismo mes")) {
        if (mesAniversario > MesActual) --anos;
    } else if (forma == QLatin1String("Por semestres")) {
        if (mesAniversario > 6) --anos;
    }
    const bool esPorcentaje = TextoCampo(tabla.get(), QStringLiteral("EsPorcentaje")) != QLatin1String("NO");
    // The steps must be in ascending order, since the walk stops at the first one missing, empty
    // or not reached. With steps at 3, 6 and 9 years, 7 years takes the value of the second.
    for (int i = 1; i <= 25; ++i) {
        const QString numero = QString::number(i);
        const TField *desde = tabla->FindField(QStringLiteral("Anos") + numero);
        if (!desde || desde->IsNull() || anos < desde->AsFloat()) break;
        const double valor = NumeroCampo(tabla.get(), QStringLiteral("Porcentaje") + numero);
        // A step with value 0 keeps the value of the step before it.
        if (valor == 0) continue;
        (esPorcentaje ? PorcentajeAntiguedad : ImporteAntiguedad) = valor;
    }
}

// Adds up the days of the operator's leaves of one code in the year, from the first up to Fecha,
// and tells whether Fecha's position in that count lies between DesdeDias and HastaDias, both
// included.
bool TMDNominas::EsFechaPrimeraBaja(int CodigoOperario, int Ejercicio, TDateTime Fecha, int DesdeDias, int HastaDias,
                                    const QString &CodigoBaja)
{
    TDateTime primeroAno = 0;
    TDateTime ultimoAno = 0;
    if (!TryEncodeDate(Ejercicio, 1, 1, primeroAno) || !TryEncodeDate(Ejercicio, 12, 31, ultimoAno)) return false;
    // Leaves that begin after Fecha are left out and the rest come in date order, so the earlier
    // ones are already in the sum when the one holding Fecha is reached.
    auto bajas = Consulta(this, QStringLiteral("SELECT * FROM BAJA WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                                    + QStringLiteral(" AND ") + QStringLiteral("      FechaInicio >=  ") + LiteralFecha(primeroAno)
                                    + QStringLiteral(" AND ") + QStringLiteral("      FechaInicio <= ") + LiteralFecha(ultimoAno)
                                    + QStringLiteral(" AND ") + QStringLiteral("      CodigoBaja =  ") + Literal(CodigoBaja)
                                    + QStringLiteral(" AND ") + QStringLiteral("      FechaInicio <= ") + LiteralFecha(Fecha)
                                    + QStringLiteral(" ORDER BY FechaInicio"));
    if (!bajas) return false;
    int suma = 0;
    for (bajas->First(); !bajas->Eof(); bajas->Next()) {
        const TDateTime inicial = FechaCampo(bajas.get(), QStringLiteral("FechaBajaInicial"));
        if (inicial != 0 && inicial < primeroAno) continue; // a relapse of an earlier year's leave
        const TDateTime inicio = FechaCampo(bajas.get(), QStringLiteral("FechaInicio"));
        const TDateTime final = FechaCampo(bajas.get(), QStringLiteral("FechaFinal"));
        if (final != 0 && Fecha > inicio && Fecha > final) {
            // A leave finished before Fecha counts whole.
            suma += DiasEntre(inicio, final);
        } else if (inicio <= Fecha && (final == 0 || Fecha <= final)) {
            // The leave that holds Fecha counts only up to that date and settles the answer. After
            // a leave of 5 days, the third day of the next one is day 8, which is inside a stretch
            // from 4 to 15.
            suma += DiasEntre(inicio, Fecha);
            return DesdeDias <= suma && suma <= HastaDias;
        }
    }
    // Reached when Fecha falls in none of the leaves counted, however many days they add up to.
    return false;
}
