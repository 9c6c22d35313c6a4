// TMDPresencia: attendance incidences. The hours of one incidence code over a range of days
// (stops between "Inicio Parada" and "Final Parada" punches, and absences from an "Incidencia"
// punch to the next entry or the end of the schedule's band), the split of a day's
// incidence-list entry, and the temporary table of yearly incidence hours.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

#include <cmath>
#include <vector>

namespace {

// One punch as read for the calculation; a null time reads as midnight.
struct Punch
{
    // Held as a whole day number, so that days can be compared for equality and the next day is
    // simply one more.
    double fecha = 0;
    double hora = 0; // decimal hours
    QString tipo;
    int incidencia = 0;
};

// The time of day of a value in decimal hours, to the millisecond.
double HorasDe(TDateTime t)
{
    return std::round((t - std::floor(t)) * 86400000.0) / 3600000.0;
}

// Absent and null times give 0, so such a punch is handled as if made at 0:00.
double HorasDecimales(TField *f)
{
    return f && !f->IsNull() ? HorasDe(f->AsDateTime()) : 0;
}

double Dia(TField *f)
{
    return f && !f->IsNull() ? std::floor(f->AsDateTime()) : 0;
}

// Copies the punches into memory in time order, which the pairing of stops and absences depends
// on. The query is only borrowed: it is closed and reloaded on each call, so
// CalculaHorasIncidencia can use the same one twice.
std::vector<Punch> CargarMarcajes(TKRMQuery *q, int operario, TDateTime desde, TDateTime hasta, bool soloPresencia)
{
    QString sql = QStringLiteral("SELECT Numero, CodigoOperario, Fecha, Hora, TipoMarcaje, CodigoIncidencia FROM MARCAJE ")
                  + QStringLiteral("WHERE CodigoOperario = ") + QString::number(operario) + QStringLiteral(" AND ")
                  + ConstruirFiltroRango(QStringLiteral("Fecha"), DateToStr(DateOf(desde)), DateToStr(DateOf(hasta)),
                                         QStringLiteral("ftDateTime"));
    // Leaving out the stop punches makes the element after an incidence the next entry, exit or
    // incidence, and not a break in between.
    if (soloPresencia) sql += QStringLiteral(" AND TipoMarcaje IN ('Entrada', 'Salida', 'Incidencia')");
    q->Close();
    q->SetSQLText(sql + QStringLiteral(" ORDER BY Fecha, Hora, Numero"));
    TModuloDatos::EjecutarQuery(q, QStringLiteral("Open"));
    std::vector<Punch> r;
    for (q->First(); !q->Eof(); q->Next()) {
        Punch p;
        p.fecha = Dia(q->FieldByName(QStringLiteral("Fecha")));
        p.hora = HorasDecimales(q->FieldByName(QStringLiteral("Hora")));
        p.tipo = q->FieldByName(QStringLiteral("TipoMarcaje"))->AsString();
        p.incidencia = q->FieldByName(QStringLiteral("CodigoIncidencia"))->AsInteger();
        r.push_back(p);
    }
    return r;
}

} // namespace

// Splits an entry of the form code;hours;type, as written by EntradaListaIncidencias, and
// completes it from INCIDENC. For "12;8;Ausencia" the code is 12 and the hours 8.
void TMDPresencia::DesencadenaListaIncidencias(const QString &TextoIncidencia, int &CodigoIncidencia,
                                               QString &Descripcion, bool &Imputable, QString &TipoIncidencia,
                                               double &Horas, double &HorasMaximo)
{
    CodigoIncidencia = 0;
    Descripcion = QStringLiteral("Incidencia NO Definida");
    Imputable = true;
    TipoIncidencia = QStringLiteral("Ausencia");
    Horas = 0;
    HorasMaximo = 0;
    const QString sep = QStringLiteral(";");
    int codigo = 0;
    // Without a numeric code nothing else in the entry is read, and all the outputs keep the
    // defaults set above.
    if (!TryStrToInt(ObtenerElemento(0, TextoIncidencia, sep).trimmed(), codigo)) return;
    CodigoIncidencia = codigo;
    Horas = ConvertirTextoEnReal(ObtenerElemento(1, TextoIncidencia, sep).trimmed(), QString());
    TipoIncidencia = ObtenerElemento(2, TextoIncidencia, sep);
    const QString fila = TModuloDatos::EjecutarSentenciaADOSQL(
        QStringLiteral("SELECT Imputable, HorasMaximoAno, Descripcion FROM INCIDENC WHERE Codigo = ")
            + QString::number(codigo),
        QStringLiteral("Database"), QString());
    // If the lookup fails, the code, hours and type from the text remain, together with the
    // default description, the Imputable flag at true and a yearly maximum of 0.
    if (fila.startsWith(QLatin1String("Error. "))) return;
    const QString barra = QStringLiteral("|");
    Imputable = ObtenerElemento(0, fila, barra) == QLatin1String("SI");
    HorasMaximo = ConvertirTextoEnReal(ObtenerElemento(1, fila, barra).trimmed(), QString());
    Descripcion = ObtenerElemento(2, fila, barra);
}

QString TMDPresencia::EntradaListaIncidencias(int CodigoIncidencia, double Horas, const QString &TipoIncidencia)
{
    // The regional decimal separator, up to five decimals, so that the list reads back exactly.
    return QString::number(CodigoIncidencia) + u';' + FormatFloat(QStringLiteral("#,##0.#####"), Horas) + u';'
           + TipoIncidencia;
}

// Adds up two separate kinds of time for the code, in decimal hours: paired stop punches first,
// then absences measured against the day's schedule. MultiploIncidencias rounds the absences
// alone.
double TMDPresencia::CalculaHorasIncidencia(int CodigoOperario, TDateTime DesdeFecha, TDateTime HastaFecha,
                                            int CodigoIncidencia, double MultiploIncidencias)
{
    double total = 0;

    // Stops: each "Inicio Parada" closed by the next "Final Parada" of the code, across midnight too.
    double s = -1, e = -1;
    for (const Punch &p : CargarMarcajes(DiarioIncidencias, CodigoOperario, DesdeFecha, HastaFecha, false)) {
        if (p.incidencia != CodigoIncidencia) continue;
        // A repeated start replaces the one still open, and an end without a start is ignored. The
        // -1 marker is needed because 0 is a valid time, midnight.
        if (p.tipo == QLatin1String("Inicio Parada")) s = p.hora;
        else if (p.tipo == QLatin1String("Final Parada") && s >= 0) e = p.hora;
        if (s >= 0 && e >= 0) {
            // An end earlier than its start belongs to the next day: from 23.5 to 0.5 the stop is
            // 0.5 + 24 - 23.5, one hour.
            total += e >= s ? e - s : e + 24 - s;
            s = e = -1;
        }
    }

    // Absences: from each "Incidencia" punch of the code to the next entry or the band's end.
    const std::vector<Punch> lista = CargarMarcajes(DiarioIncidencias, CodigoOperario, DesdeFecha, HastaFecha, true);
    const bool paradaEsPresencia = Parametro(QStringLiteral("TiempoParadaEsPresencia")) == QLatin1String("SI");
    auto esIncidencia = [&](const Punch &p) {
        return p.tipo == QLatin1String("Incidencia") && p.incidencia == CodigoIncidencia;
    };
    size_t i = 0;
    while (i < lista.size() && !esIncidencia(lista[i])) ++i;
    while (i < lista.size()) {
        const Punch &inc = lista[i];
        const double d = inc.fecha;
        const double ini = RedondearIncidencia(inc.hora);
        int numero = 0;
        QString grupo;
        bool simple = true, nocturno = false, variable = false;
        double suplementario = 0, minimo = 0;
        TDateTime i1 = 0, f1t = 0, i2t = 0, f2t = 0, ip = 0, fp = 0;
        // Besides filling the variables, this call leaves Horario on the day's schedule, from
        // which the shift type is read further down. The band times were set to 0 beforehand
        // because the call does not reset them when it finds no schedule.
        CalcularDatosHorario(CodigoOperario, d, numero, grupo, simple, nocturno, variable, suplementario, minimo, i1,
                             f1t, i2t, f2t, ip, fp);
        const double F1 = HorasDe(f1t), I2 = HorasDe(i2t), F2 = HorasDe(f2t);

        const bool hay = i + 1 < lista.size();
        const Punch *sig = hay ? &lista[i + 1] : nullptr;
        const bool entrada = sig && sig->tipo == QLatin1String("Entrada");
        const double n = entrada ? RedondearEntrada(sig->hora) : 0;
        double horas = 0, fin = -1;
        // Adds one stretch of absence and remembers the latest end, whatever the order of the
        // calls. Direction 24 makes stretches shorter than a day round up to the multiple. While
        // fin stays at -1 nothing has been added and no stop is deducted.
        auto suma = [&](double x, double finTramo) {
            horas += AplicarMultiplo(x, MultiploIncidencias, 24);
            fin = std::max(fin, finTramo);
        };
        // An absence is measured when the next punch is an entry or there is none. If an exit or
        // another incidence follows, this punch contributes no hours.
        if (!hay || entrada) {
            const bool mismoDia = entrada && sig->fecha == d;
            // Single daytime band: an incidence at 10:00 with an entry at 12:30 gives 2.5 hours;
            // without a return that day and with the band ending at 14:00 it gives 4.
            if (!nocturno && simple) {
                if (mismoDia) suma(n - ini, n);
                else if (F1 >= ini) suma(F1 - ini, F1);
            } else if (!nocturno && ini < I2) {
                // Incidence before the second band and no return that day: the rest of the first
                // band and all of the second count, but not the gap between them. With bands 8 to
                // 13 and 15 to 18, an incidence at 11 gives 2 + 3 hours.
                if (!mismoDia) {
                    suma(F1 - ini, F1);
                    suma(F2 - I2, F2);
                } else if (n <= F1) suma(n - ini, n);
                else if (n < I2) suma(F1 - ini, F1);
                else {
                    // The return falls after the second band has started. In the same example an
                    // entry at 16 gives 1 hour of the second band plus 2 of the first.
                    suma(n - I2, n);
                    suma(F1 - ini, F1);
                }
            } else if (!nocturno) {
                if (mismoDia) suma(n - ini, n);
                else suma(F2 - ini, F2);
            } else if (ini >= 12) {
                // Night shift with the incidence in its evening half. Ends on the following
                // morning carry 24 more so that the subtraction stays positive: from 23 to a band
                // end at 6 there are 30 - 23 = 7 hours.
                if (!hay) suma(F1 + 24 - ini, F1 + 24);
                else if (sig->fecha == d + 1 && n < 12) suma(n + 24 - ini, n + 24);
                else if (mismoDia) suma(n - ini, n);
                else suma(F1 + 24 - ini, F1 + 24);
            } else {
                // Night shift with the incidence already past midnight, so the band ends on the
                // same date and nothing is added: from 2 to 6 there are 4 hours.
                if (!hay) suma(F1 - ini, F1);
                else if (mismoDia && n < 12) suma(n - ini, n);
                else if (F1 > ini) suma(F1 - ini, F1);
            }
        }
        // The schedule's stop inside the span is not absence unless stops count as presence.
        if (fin >= 0 && !paradaEsPresencia) {
            // TiempoParada compares times of day, so an end carried past midnight is brought back
            // below 24; 30 becomes 6.
            const double hasta = fin >= 24 ? fin - 24 : fin;
            // Hours are divided by 24 to pass them as fractions of a day. For an absence from 23
            // to 6 with a stop from 2:00 to 2:30 in a "Nocturno" schedule, 7 hours become 6.5.
            horas -= TiempoParada(ip, fp, Horario->Active() ? Horario->FieldByName(QStringLiteral("TipoTurno"))->AsString() : QString(), ini / 24.0, hasta / 24.0);
        }
        total += horas;
        if (!hay) break;

        // The next incidence of the code strictly after the punch that followed this one.
        const Punch &actual = lista[i + 1];
        // The search starts beyond the punch that closed this absence, and requires a later time,
        // so an incidence recorded at that same moment does not open another one.
        size_t j = i + 2;
        while (j < lista.size()
               && !(esIncidencia(lista[j])
                    && (lista[j].fecha > actual.fecha || (lista[j].fecha == actual.fecha && lista[j].hora > actual.hora))))
            ++j;
        i = j;
    }
    return total;
}

void TMDPresencia::CrearTablaTemporalIncidencias()
{
    // The primary index over operator and incidence code allows one row per pair, and its two
    // fields are the ones marked with an asterisk.
    const QString definicion = QStringLiteral("Tabla Temporal 1\r\n"
                                              "/C/1/CodigoOperario/ftInteger/0/*\r\n"
                                              "/C/2/CodigoIncidencia/ftSmallint/0/*\r\n"
                                              "/C/3/Imputable/ftString/2/\r\n"
                                              "/C/4/HorasAcumuladasAnt/ftFloat/0/\r\n"
                                              "/C/5/HorasAcumuladasPost/ftFloat/0/\r\n"
                                              "/I/1/<Primary>/CodigoOperario;CodigoIncidencia");
    // The table is created through the fGENEINIC form, so that must exist before this method is
    // called; otherwise the exception is raised and no table is created.
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC"));
    fGENEINIC->CreacionTablaOK(TemporalIncidencias, definicion, -1);
}
