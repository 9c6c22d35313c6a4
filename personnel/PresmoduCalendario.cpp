// TMDPresencia: working time of a span of days and times measured against a company calendar.
// Each day's part of the span is fitted to the bands of that day's schedule (the same day rules
// serve the operator's own schedules), the schedule's stop is deducted, and the days wholly
// inside the span count the shift's hours.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"

#include <cmath>

namespace {

double Fraccion(TDateTime t)
{
    const double f = t - std::floor(t);
    return std::round(f * 86400000.0) / 86400000.0;
}

} // namespace

double TMDPresencia::TiempoEnHorario(bool Nocturno, double hi, double hf, double I1, double F1, double I2, double F2)
{
    if (Nocturno) {
        if (F1 < hi && hi <= I1) {
            if (F1 < hf && hf <= I1) return hf - hi;
            if (hf > I1) return hf - I1;
            if (hf <= F1) return 1 - I1 + hf;
            if (F1 <= hf && hf < I1) return 1 - I1 + F1;
        }
        if (hi > I1) {
            if (hf > I1) return hf - hi;
            if (hf <= F1) return 1 - hi + hf;
            if (F1 <= hf && hf < I1) return 1 - hi + F1;
        }
        if (hi <= F1) {
            if (hf <= F1) return hf - hi;
            if (F1 <= hf && hf < I1) return F1 - hi;
        }
        return hf - hi;
    }
    if (hi <= I1) {
        if (hf <= I1) return hf - hi;
        if (hf <= F1) return hf - I1;
        if (hf <= I2) return F1 - I1;
        if (hf <= F2) return (F1 - I1) + (hf - I2);
        return (F1 - I1) + (F2 - I2);
    }
    if (hi <= F1) {
        if (hf <= F1) return hf - hi;
        if (hf <= I2) return F1 - hi;
        if (hf <= F2) return (F1 - hi) + (hf - I2);
        return (F1 - hi) + (F2 - I2);
    }
    if (hi <= I2) {
        if (hf <= I2) return hf - hi;
        if (hf <= F2) return hf - I2;
        return F2 - I2;
    }
    if (hi <= F2) return hf <= F2 ? hf - hi : F2 - hi;
    return hf - hi;
}

double TMDPresencia::TiempoDiaEnHorario(int NumeroHorario, double hi, double hf)
{
    if (!Horario->FindKey({Variant(NumeroHorario)})) return hf >= hi ? hf - hi : 1 - hi + hf;
    auto hora = [this](const char *campo) {
        TField *f = Horario->FieldByName(QString::fromLatin1(campo));
        return f->IsNull() ? 0.0 : Fraccion(f->AsDateTime());
    };
    const QString turno = Horario->FieldByName(QStringLiteral("TipoTurno"))->AsString();
    double r = Parametro(QStringLiteral("AjusteTiempoAHorario")) == QLatin1String("NO")
                   ? hf - hi
                   : TiempoEnHorario(turno == QLatin1String("Nocturno"), hi, hf, hora("HoraInicio1"), hora("HoraFinal1"),
                                     hora("HoraInicio2"), hora("HoraFinal2"));
    // The end of the day (1) is its last instant for the stop, not the midnight it began with.
    const double fin = hf >= 1 ? 1 - 1.0 / 86400000.0 : hf;
    r -= TiempoParada(hora("HoraInicioParada"), hora("HoraFinalParada"), turno, hi, fin) / 24;
    return r;
}

double TMDPresencia::TiempoDeTramo(TDateTime FechaInicio, TDateTime HoraInicio, TDateTime FechaFinal,
                                   TDateTime HoraFinal, const std::function<double(TDateTime)> &HorasDia,
                                   const std::function<int(TDateTime, TDateTime, TDateTime)> &HorarioDia)
{
    if (!AbrirEIniciarTabla(Horario)) return 0;
    const double primero = std::floor(FechaInicio), ultimo = std::floor(FechaFinal);
    if (primero > ultimo || (primero == ultimo && Fraccion(HoraInicio) > Fraccion(HoraFinal))) return 0;
    double r = 0;
    for (double d = primero; d <= ultimo; d += 1) {
        if (d != primero && d != ultimo) {
            r += HorasDia(d) / 24;
            continue;
        }
        const double hi = d == primero ? Fraccion(HoraInicio) : 0;
        const double hf = d == ultimo ? Fraccion(HoraFinal) : 1;
        r += TiempoDiaEnHorario(HorarioDia(d, hi, hf), hi, hf);
    }
    return RedondearDecimales(2, r * 24);
}

double TMDPresencia::CalculaTiempoCalendario(int CodigoCalendario, TDateTime FechaInicio, TDateTime HoraInicio,
                                             TDateTime FechaFinal, TDateTime HoraFinal)
{
    return TiempoDeTramo(
        FechaInicio, HoraInicio, FechaFinal, HoraFinal,
        [&](TDateTime d) { return HorasPorTurnoCalendario(CodigoCalendario, d); },
        [&](TDateTime d, TDateTime hi, TDateTime hf) { return CalculaNumeroHorarioCalendario(CodigoCalendario, d, hi, hf); });
}

double TMDPresencia::CalculaTiempoSegunCalendario(int CodigoOperario, TDateTime FechaInicio, TDateTime HoraInicio,
                                                  TDateTime FechaFinal, TDateTime HoraFinal)
{
    return TiempoDeTramo(
        FechaInicio, HoraInicio, FechaFinal, HoraFinal, [&](TDateTime d) { return HorasPorTurno(CodigoOperario, d); },
        [&](TDateTime d, TDateTime hi, TDateTime hf) { return CalculaNumeroHorario(CodigoOperario, d, hi, hf); });
}
