// TMDPresencia: an operator's day in hours. The day's punches paired into activity under the
// day's schedule, the day's incidence list, the incidence hours imputed as worked within each
// incidence's yearly maximum (accumulated in TemporalIncidencias), the supplementary time, and
// the overtime against the shift's hours.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"

#include <cmath>

namespace {

QString FiltroDia(TDateTime dia)
{
    const QString d = DateToStr(DateOf(dia));
    return ConstruirFiltroRango(QStringLiteral("Fecha"), d, d, QStringLiteral("ftDateTime"));
}

// The punches of the night that runs from the afternoon of `desde` to the morning after.
QString FiltroNoche(TDateTime desde)
{
    // The literal is noon on day 0, so Hora is compared as a time of day without a date of its
    // own.
    const QString mediodia = QStringLiteral("'") + generuti::FechaEnFormatoSQL(0, false) + QStringLiteral(" 12:00:00'");
    // Noon itself belongs to the night that starts, so consecutive nights share no punch. The
    // night of the 3rd runs from noon on the 3rd until just before noon on the 4th.
    return QStringLiteral("((") + FiltroDia(desde) + QStringLiteral(" AND Hora >= ") + mediodia + QStringLiteral(") OR (")
           + FiltroDia(desde + 1) + QStringLiteral(" AND Hora < ") + mediodia + QStringLiteral("))");
}

// A null hour reads as 0, the same as midnight.
double HorasDe(TField *f)
{
    return f && !f->IsNull() ? ConvertirHoraEnDecimal(f->AsDateTime()) : 0;
}

} // namespace

// Walks the day's punches twice, first for activity and then for incidences, and then adds imputed
// hours and supplementary time. The order of these sums fixes what each output contains, so moving
// a step changes presence, activity or overtime.
void TMDPresencia::CalculaHorasOperario(int CodigoOperario, TDateTime Fecha, double ToleranciaHorarioEntrada,
                                        double MultiploHorasExtra, double MultiploHorasActividad,
                                        double MultiploHorasIncidencia, double &HorasPresencia,
                                        double &HorasImputadas, double &HorasActividad, double &HorasTurno,
                                        double &HorasExtra, int &NumeroHorario, QString &CodigoGrupoAnalisis,
                                        bool &EsNocturno, bool &EsAusencia, bool &EsDiaConTiempoSuplementario,
                                        TStringList &ListaIncidencias)
{
    HorasPresencia = HorasImputadas = HorasActividad = HorasExtra = 0;
    HorasTurno = HorasPorTurno(CodigoOperario, Fecha);
    CodigoGrupoAnalisis.clear();
    EsDiaConTiempoSuplementario = false;
    EsAusencia = false;
    ListaIncidencias.Clear();

    bool simple = true, variable = false;
    double suplementario = 0, minimo = 0;
    TDateTime i1 = 0, f1 = 0, i2 = 0, f2 = 0, ip = 0, fp = 0;
    CalcularDatosHorario(CodigoOperario, Fecha, NumeroHorario, CodigoGrupoAnalisis, simple, EsNocturno, variable,
                         suplementario, minimo, i1, f1, i2, f2, ip, fp);
    if (NumeroHorario == 0) {
        // A day without a schedule is an absence: its punches are not read and its incidence list
        // stays empty.
        EsAusencia = true;
    } else {
        QString filtro;
        if (!EsNocturno) filtro = FiltroDia(Fecha);
        else if (Parametro(QStringLiteral("ImputarNocturnasDiaSalida")) == QLatin1String("SI"))
            filtro = FiltroNoche(DateOf(Fecha) - 1);
        else filtro = FiltroNoche(DateOf(Fecha));
        // Query is a shared member and stays open for both walks below, so whatever is called
        // inside them must not reopen or move it.
        Query->Close();
        Query->SetSQLText(QStringLiteral("SELECT CodigoOperario, Fecha, Hora, TipoMarcaje, CodigoIncidencia FROM MARCAJE ")
                          + QStringLiteral("WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                          + QStringLiteral(" AND ") + filtro + QStringLiteral(" ORDER BY Fecha, Hora"));
        TModuloDatos::EjecutarQuery(Query, QStringLiteral("Open"));

        // Entries and exits: each exit pairs with the latest entry before it.
        const double cuanto = ParametroReal(QStringLiteral("CuantificacionHoras"));
        const bool paradaEsPresencia = Parametro(QStringLiteral("TiempoParadaEsPresencia")) == QLatin1String("SI");
        const QString turno = EsNocturno ? QStringLiteral("Nocturno") : QString();
        bool hayEntrada = false;
        // e0 is the entry as punched and e the entry after tolerance and rounding; the first
        // measures whether a pair is long enough, the second is what is paid out in hours.
        double e0 = 0, e = 0;
        for (Query->First(); !Query->Eof(); Query->Next()) {
            const QString tipo = Query->FieldByName(QStringLiteral("TipoMarcaje"))->AsString();
            TField *hora = Query->FieldByName(QStringLiteral("Hora"));
            if (tipo == QLatin1String("Entrada")) {
                hayEntrada = true;
                e0 = HorasDe(hora);
                const TDateTime h = hora->IsNull() ? 0 : hora->AsDateTime();
                e = RedondearEntrada(AplicarToleranciaEntrada(NumeroHorario, h, ToleranciaHorarioEntrada));
            } else if (tipo == QLatin1String("Salida") && hayEntrada) {
                const double s0 = HorasDe(hora);
                const double s = RedondearSalida(s0);
                // The test uses the punched hours, so rounding cannot make a very short pair
                // count.
                if (std::fabs(s0 - e0) < cuanto) continue;
                // An exit before its entry is on the next day: from 22 to 6 is 6 + 24 - 22 = 8
                // hours.
                HorasActividad += e <= s ? s - e : s + 24 - e;
                // The stop's limits are day values, so the decimal hours are divided by 24 to
                // match them.
                if (!paradaEsPresencia) HorasActividad -= TiempoParada(ip, fp, turno, e / 24.0, s / 24.0);
            }
        }

        // The day's incidence list, one entry per code.
        QStringList codigos;
        for (Query->First(); !Query->Eof(); Query->Next()) {
            const QString tipo = Query->FieldByName(QStringLiteral("TipoMarcaje"))->AsString();
            const bool ausencia = tipo == QLatin1String("Incidencia");
            if (!ausencia && tipo != QLatin1String("Final Parada")) continue;
            const int codigo = Query->FieldByName(QStringLiteral("CodigoIncidencia"))->AsInteger();
            // CalculaHorasIncidencia is asked for the whole day of a code, so a second row of that
            // code would count its hours twice. The first row also fixes whether the entry is an
            // absence or a stop.
            if (codigos.contains(QString::number(codigo))) continue;
            codigos << QString::number(codigo);
            // The date comes from the punch, not from Fecha, because on a night shift the punch
            // may fall on the neighbouring day.
            const TDateTime dia = DateOf(Query->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
            const double horas = CalculaHorasIncidencia(CodigoOperario, dia, dia, codigo, MultiploHorasIncidencia);
            ListaIncidencias.Add(EntradaListaIncidencias(
                codigo, horas, ausencia ? QStringLiteral("Ausencia") : QStringLiteral("Parada")));
        }

        // The multiple is applied to the punched activity alone, before imputed and supplementary
        // hours join it.
        HorasActividad = AplicarMultiplo(HorasActividad, MultiploHorasActividad, 0);
        HorasImputadas = 0;
        const bool cuentaImputables = Parametro(QStringLiteral("ContarIncImputables")) == QLatin1String("SI");
        const bool cuentaNoImputables = Parametro(QStringLiteral("ContarIncNoImputables")) == QLatin1String("SI");
        for (int k = 0; k < ListaIncidencias.Count(); ++k) {
            int codigo = 0;
            QString descripcion, tipo;
            bool imputable = false;
            double h = 0, maximo = 0;
            DesencadenaListaIncidencias(ListaIncidencias[k], codigo, descripcion, imputable, tipo, h, maximo);
            // Without the operator's accumulator row nothing is imputed and no row changes.
            if (!TemporalIncidencias->Active()
                || !TemporalIncidencias->FindKey({Variant(CodigoOperario), Variant(codigo)}))
                continue;
            const double a = TemporalIncidencias->FieldByName(QStringLiteral("HorasAcumuladasAnt"))->AsFloat();
            TField *post = TemporalIncidencias->FieldByName(QStringLiteral("HorasAcumuladasPost"));
            const double p = post->AsFloat();
            // Absences count whatever the parameters say; stops count only when the parameter for
            // their kind, imputable or not, is SI.
            const bool cuenta = tipo == QLatin1String("Ausencia") || (cuentaImputables && imputable)
                                || (cuentaNoImputables && !imputable);
            // What is left of the maximum after both accumulators. With a maximum of 40, 30
            // before, 6 after and 8 new hours, 4 remain, so 4 are imputed.
            const double resto = maximo - a - p;
            if (cuenta && resto > 0) HorasImputadas += resto > h ? h : resto;
            TemporalIncidencias->Edit();
            // The full hours are accumulated, even when only part of them or none was imputed. In
            // that example the field goes from 6 to 14, and another run over the same day adds
            // them again.
            post->SetAsFloat(p + h);
            TemporalIncidencias->Post();
        }

        // Presence is taken here, before the imputed hours are added, so it holds punched time
        // only.
        HorasPresencia = HorasActividad;
        HorasActividad += HorasImputadas;
        // The minimum is tested with imputed hours included: 7 worked and 1 imputed reach a
        // minimum of 8.
        EsDiaConTiempoSuplementario = HorasActividad >= minimo && suplementario != 0;
        if (EsDiaConTiempoSuplementario) HorasActividad += suplementario;
    }
    HorasExtra = AplicarMultiplo(HorasActividad - HorasTurno, MultiploHorasExtra, 0);
    // With a variable schedule a shortfall within the tolerance is forgiven: 7.9 hours against a
    // shift of 8 become 8 with a tolerance of 0.25. Overtime is already calculated and does not
    // change.
    if (variable && HorasTurno > HorasActividad && HorasTurno <= HorasActividad + ToleranciaHorarioEntrada)
        HorasActividad = HorasTurno;
}
