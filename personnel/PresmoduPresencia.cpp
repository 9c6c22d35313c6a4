// TMDPresencia: hours of presence between two instants from an operator's entry and exit
// punches, entries fitted to the schedule and the schedule's stop deducted; and the per-operator,
// per-incidence accumulators that the day calculation updates while a statistical listing runs.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"

#include <QCoreApplication>

#include <cmath>
#include <exception>
#include <vector>

namespace presencia_marcajes {

// One item of the walk: a punch, or the start (HI) or the end (HF) of the span.
struct Elemento
{
    // The walk branches on this kind. Inicio and Final items enter the list without a date, time
    // or schedule and receive all three before the day loop starts.
    enum Clase { Marcaje, Inicio, Final } clase = Marcaje;
    TDateTime fecha = 0, hora = 0;
    bool entrada = false;
    // Zero means no schedule, and the look-up then leaves the current one in force.
    int horario = 0;
};

// The schedule in force during the walk. It outlives the punch that set it, so a punch whose own
// schedule is zero or not found is still judged by the last one found.
struct HorarioActual
{
    bool hay = false;
    int numero = 0;
    bool variable = false, nocturno = false;
    // Times of day as fractions of a day, so they compare directly with Elemento::hora.
    TDateTime inicio1 = 0, final1 = 0, inicio2 = 0, inicioParada = 0, finalParada = 0;
    QString tipoTurno;
};

// The time of day without its date: 45000.75 becomes 0.75, which is 18:00. Without this, a field
// carrying a date would never compare properly with the schedule's hours.
TDateTime Hora(TField *f)
{
    const TDateTime t = f->AsDateTime();
    return t - std::floor(t);
}

} // namespace presencia_marcajes

// Builds a list of punches closed at both ends, then walks it day by day, pairing each entry with
// the following exit. The result is in decimal hours; zero is also what a table that cannot be
// opened gives.
double TMDPresencia::CalculaTiempoSegunMarcajes(int CodigoOperario, TDateTime FechaInicio, TDateTime HoraInicio,
                                                TDateTime FechaFinal, TDateTime HoraFinal)
{
    using namespace presencia_marcajes;
    if (!AbrirEIniciarTabla(Marcaje) || !AbrirEIniciarTabla(Horario)) return 0;
    // Whole dates are needed because the day loop adds 1 to FI and compares item dates with it for
    // equality.
    const TDateTime FI = std::floor(FechaInicio), FF = std::floor(FechaFinal);
    const TDateTime HI = HoraInicio - std::floor(HoraInicio), HF = HoraFinal - std::floor(HoraFinal);
    const double hi = ConvertirHoraEnDecimal(HI), hf = ConvertirHoraEnDecimal(HF);

    std::vector<Elemento> lista;
    {
        TKRMQuery q(this);
        // Numero breaks ties, so punches of the same minute keep a fixed order and pair the same
        // way on each call.
        q.SetSQLText(QStringLiteral("SELECT Numero, CodigoOperario, Fecha, Hora, TipoMarcaje, CodigoIncidencia, NumeroHorario "
                                    "FROM MARCAJE WHERE  CodigoOperario = ")
                     + QString::number(CodigoOperario) + QStringLiteral(" AND ")
                     + ConstruirFiltroRango(QStringLiteral("Fecha"), DateToStr(FI), DateToStr(FF), QStringLiteral("ftDateTime"))
                     + QStringLiteral(" ORDER BY Fecha, Hora, Numero"));
        if (TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) {
            for (q.First(); !q.Eof(); q.Next()) {
                Elemento e;
                e.fecha = std::floor(q.FieldByName(QStringLiteral("Fecha"))->AsDateTime());
                e.hora = Hora(q.FieldByName(QStringLiteral("Hora")));
                const double h = ConvertirHoraEnDecimal(e.hora);
                const QString tipo = q.FieldByName(QStringLiteral("TipoMarcaje"))->AsString();
                // The query filters by date alone, so the hours of the two end days are cut here.
                // With a span from 08:00, a 07:55 punch on the first day is dropped, while the
                // same hour on a later day stays.
                if ((e.fecha == FI && h < hi) || (e.fecha == FF && h > hf)) continue;
                if (tipo != QLatin1String("Entrada") && tipo != QLatin1String("Salida")) continue;
                e.entrada = tipo == QLatin1String("Entrada");
                e.horario = q.FieldByName(QStringLiteral("NumeroHorario"))->AsInteger();
                lista.push_back(e);
            }
        }
    }
    Elemento inicio, final;
    inicio.clase = Elemento::Inicio;
    final.clase = Elemento::Final;
    // With no punches in the list, the operator counts as present from HI to HF.
    if (lista.empty()) {
        lista = {inicio, final};
    } else {
        // A leading exit means the operator was already inside when the span began, and a trailing
        // entry that they were still inside when it ended. For a span of 08:00 to 18:00 with a
        // single exit at 12:00, the list becomes 08:00 entry, 12:00 exit.
        if (!lista.front().entrada) lista.insert(lista.begin(), inicio);
        if (lista.back().entrada) lista.push_back(final);
    }

    const double tolerancia = ParametroReal(QStringLiteral("ToleranciaHorarioEntrada"));
    HorarioActual actual;
    // Loads a schedule into actual and tells whether it did. On zero or an unknown number it
    // returns false before touching actual, so the previous values remain whole.
    auto buscarHorario = [&](int numero) {
        if (numero == 0 || !Horario->FindKey({Variant(numero)})) return false;
        auto f = [this](const char *n) { return Horario->FieldByName(QString::fromLatin1(n)); };
        actual.hay = true;
        actual.numero = numero;
        actual.variable = f("TipoHorario")->AsString() == QLatin1String("Variable");
        actual.tipoTurno = f("TipoTurno")->AsString();
        actual.nocturno = actual.tipoTurno == QLatin1String("Nocturno");
        actual.inicio1 = Hora(f("HoraInicio1"));
        actual.final1 = Hora(f("HoraFinal1"));
        actual.inicio2 = Hora(f("HoraInicio2"));
        actual.inicioParada = Hora(f("HoraInicioParada"));
        actual.finalParada = Hora(f("HoraFinalParada"));
        return true;
    };

    // All in decimal hours: total is the banked time, p the time of the stretch being added up and
    // e the open entry, where zero stands for none.
    double total = 0, p = 0, e = 0;
    bool n = false, c = false, extendido = false;
    TDateTime L = FF;
    // The end items take their schedule from the calendar look-up, since no punch supplies one.
    // The list is already in order, because they were placed at its front and back.
    for (Elemento &it : lista) {
        if (it.clase == Elemento::Inicio) {
            it.fecha = FI;
            it.hora = HI;
            it.entrada = true;
            it.horario = CalculaNumeroHorario(CodigoOperario, FI, HI, HI);
        } else if (it.clase == Elemento::Final) {
            it.fecha = FF;
            it.hora = HF;
            it.entrada = false;
            it.horario = CalculaNumeroHorario(CodigoOperario, FF, HF, HF);
        }
    }
    for (TDateTime d = FI; d <= L; d += 1) {
        for (const Elemento &it : lista) {
            if (it.fecha != d) continue;
            const double T = ConvertirHoraEnDecimal(it.hora);
            // After a night-shift day, the first punch past noon belongs to a new shift: the hours
            // carried over are banked and an entry left open is dropped.
            if (c && T > 12) {
                total += p;
                p = 0;
                e = 0;
                c = false;
            }
            // The night flag changes only when a schedule is found. It needs both a "Nocturno"
            // shift and a punch after noon, so a 06:00 exit clears it.
            if (buscarHorario(it.horario)) n = actual.nocturno && T > 12;
            if (it.entrada) {
                TDateTime entrada = it.hora;
                // A fixed schedule does not pay early arrival: with a 08:00 start, a 07:50 entry
                // counts from 08:00. An entry between the two halves moves to the start of the
                // second. "Variable" schedules keep the punched time.
                if (actual.hay && !actual.variable) {
                    if (entrada < actual.inicio1) entrada = actual.inicio1;
                    else if (entrada > actual.final1 && entrada < actual.inicio2) entrada = actual.inicio2;
                }
                e = AplicarToleranciaEntrada(actual.numero, entrada, tolerancia);
            } else if (e != 0) {
                TDateTime x = it.hora;
                if (actual.hay && x < actual.inicio1) x = actual.inicio1;
                const double w = ConvertirHoraEnDecimal(x);
                // An exit value below the entry belongs to the next day: with e at 22 and w at 6
                // the stretch is 24 - 22 + 6 = 8 hours.
                p += e <= w ? w - e : 24 - e + w;
                // The stop is worked out for each entry and exit pair, not once a day. The hours
                // are divided by 24 because the stop's own limits are fractions of a day.
                if (actual.hay) p -= TiempoParada(actual.inicioParada, actual.finalParada, actual.tipoTurno, e / 24.0, w / 24.0);
                e = 0;
            }
        }
        total += p;
        c = n;
        if (!n) p = 0;
        if (d == L && e != 0 && !extendido) {
            L += 1;
            extendido = true;
        }
    }
    // Rounded once at the end, so rounding differences do not add up across pairs.
    return RedondearDecimales(2, total);
}

// Fills the temporary table with one row for each operator in the range and each incidence: 3
// operators and 4 incidences make 12 rows, each needing its own hours calculation.
void TMDPresencia::InicializarCalculoEstadistico(int DesdeCodigoOperario, int HastaCodigoOperario,
                                                 TDateTime FechaInicial, double MultiploIncidencias)
{
    // A table left from an earlier run is closed and deleted before a new one is created.
    if (CalculoInicializado) FinalizarCalculoEstadistico();
    int anio = 0, mes = 0, dia = 0;
    DecodeDate(FechaInicial, anio, mes, dia);
    const TDateTime inicioAnio = EncodeDate(anio, 1, 1);
    CrearTablaTemporalIncidencias();

    // Codes are copied out first so both queries are gone before the long calculation below
    // starts.
    std::vector<int> operarios;
    std::vector<std::pair<int, bool>> incidencias;
    {
        TKRMQuery q(this);
        q.SetSQLText(QStringLiteral("SELECT Codigo FROM OPERARIO WHERE ")
                     + ConstruirFiltroRango(QStringLiteral("Codigo"), QString::number(DesdeCodigoOperario),
                                            QString::number(HastaCodigoOperario), QStringLiteral("ftInteger")));
        if (TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")))
            for (q.First(); !q.Eof(); q.Next()) operarios.push_back(q.FieldByName(QStringLiteral("Codigo"))->AsInteger());
        TKRMQuery i(this);
        i.SetSQLText(QStringLiteral("SELECT Codigo, Imputable FROM INCIDENC"));
        if (TModuloDatos::EjecutarQuery(&i, QStringLiteral("Open")))
            for (i.First(); !i.Eof(); i.Next())
                incidencias.emplace_back(i.FieldByName(QStringLiteral("Codigo"))->AsInteger(),
                                         i.FieldByName(QStringLiteral("Imputable"))->AsString() == QLatin1String("SI"));
    }
    auto f = [this](const char *n) { return TemporalIncidencias->FieldByName(QString::fromLatin1(n)); };
    for (int operario : operarios) {
        for (const auto &[codigo, imputable] : incidencias) {
            // Hours from 1 January of the starting year to the day before FechaInicial. For 15
            // March, that is 1 January to 14 March, so the first listed day is not counted here.
            const double anteriores =
                CalculaHorasIncidencia(operario, inicioAnio, FechaInicial - 1, codigo, MultiploIncidencias);
            TemporalIncidencias->Append();
            f("CodigoOperario")->SetAsInteger(operario);
            f("CodigoIncidencia")->SetAsInteger(codigo);
            f("Imputable")->SetAsString(imputable ? QStringLiteral("SI") : QStringLiteral("NO"));
            f("HorasAcumuladasAnt")->SetAsFloat(anteriores);
            f("HorasAcumuladasPost")->SetAsFloat(0);
            TemporalIncidencias->Post();
            // Keeps the interface alive during the long loop. Event handlers may therefore run
            // between two rows, before CalculoInicializado is set.
            QCoreApplication::processEvents();
        }
    }
    // Set last, so an exception in the loop leaves the flag as it was.
    CalculoInicializado = true;
}

void TMDPresencia::FinalizarCalculoEstadistico()
{
    // Closing and deleting are guarded apart, so a failed close does not prevent the attempt to
    // delete, and the flag is cleared either way.
    try {
        TemporalIncidencias->Close();
    } catch (const std::exception &) {
    }
    try {
        TemporalIncidencias->DeleteTable();
    } catch (const std::exception &) {
    }
    CalculoInicializado = false;
}
