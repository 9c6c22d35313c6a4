// TMDPresencia: the schedule of an operator's day (which schedule, its hours and its data), the
// entry tolerance, the stop time inside a presence interval, and the roundings of times and
// hour amounts. Times of punches and schedules are compared as times of day; hour amounts are
// decimal hours.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"

#include <cmath>

namespace {

const QString kDatabase = QStringLiteral("Database");

// The time of day of a value, as a fraction of a day rounded to the millisecond, so that times
// read back from the database compare equal to the same times written in code.
double Hora(TDateTime t)
{
    // Dropping the whole days leaves the clock time alone, so punches and schedule hours stored
    // under different dates can be compared. For 6:00 the fraction is 0.25, that is 21600000 of
    // the day's 86400000 milliseconds.
    const double f = t - std::floor(t);
    return std::round(f * 86400000.0) / 86400000.0;
}

double Decimal(TDateTime t)
{
    return ConvertirHoraEnDecimal(t);
}

// A statement's single value read as an integer: 0 when empty, failed or not a number.
int EnteroDeSentencia(const QString &sentencia)
{
    const QString r = TModuloDatos::EjecutarSentenciaADOSQL(sentencia, kDatabase, QString()).trimmed();
    // A failure text does not parse as a number, so it ends as 0 just like a missing row. Callers
    // read 0 as no schedule assigned.
    int n = 0;
    return TryStrToInt(r, n) ? n : 0;
}

// EjecutarSentenciaADOSQL hands back a failure as text in place of the row, so results are tested
// here before they are split into columns.
bool EsFallo(const QString &resultado)
{
    return resultado.startsWith(QLatin1String("Error. "));
}

// Callers cut the value to its day first, because the text is joined straight into a statement
// that compares it for equality with a Fecha column.
QString FechaSQL(TDateTime fecha)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString());
}

// A missing or null field reads as 0, the same value as midnight. The code below therefore takes 0
// as no time defined and cannot tell it from a real 00:00.
TDateTime CampoFecha(TKRMTable *t, const char *campo)
{
    TField *f = t->FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsDateTime() : 0;
}

QString CampoTexto(TKRMTable *t, const char *campo)
{
    TField *f = t->FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}

double CampoReal(TKRMTable *t, const char *campo)
{
    TField *f = t->FindField(QString::fromLatin1(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The overlap, in days, between the punch span [p, u] and a schedule band [s, e].
double Solape(double p, double u, double s, double e, bool nocturno)
{
    double o = 0;
    // For a daytime band the four tests are containment, late arrival, early departure and a span
    // inside the band; where two of them hold at a shared limit they give the same amount. Punches
    // 9:00 to 18:00 on a band 8:00 to 17:00 match the second test and give 8 hours, 0.333 of a
    // day. With no match the overlap stays 0.
    if (!nocturno) {
        if (p <= s && e <= u) o = e - s;
        if (s <= p && p < e && e <= u) o = e - p;
        if (p <= s && s < u && u <= e) o = u - s;
        if (s <= p && p < e && s < u && u <= e) o = u - p;
        return o;
    }
    // A night band ends at a smaller time than it starts, so 1 is added to carry it over midnight.
    // These tests are not exclusive and the last match wins, so their order matters. With a band
    // 22:00 to 6:00 and punches 1:00 to 5:00, an earlier test gives 7 hours and the later u - p
    // corrects it to 4.
    if (p <= s && e <= u) o = 1 - s + e;
    if (s <= p && e <= u) o = 1 - p + e;
    if (p <= e && e <= u) o = e - p;
    if (p <= s && s <= u) o = u - s;
    if (p <= s && u <= e) o = 1 - s + u;
    if (s <= p && s <= u) o = u - p;
    if (s <= p && u <= e) o = 1 - p + u;
    if (p <= e && u <= e) o = u - p;
    // Punches wholly inside the daytime gap, such as 9:00 to 17:00 against 22:00 to 6:00, have
    // matched the first test with 8 hours and must be reset to 0. The p <= u condition spares a
    // span that crosses midnight and covers the whole band.
    if (e <= p && u <= s && p <= u) o = 0;
    return o;
}

} // namespace

// Finds the schedule number assigned to the day, the operator's own calendar taking precedence
// over the company's, and lets HorarioSegunMarcajes choose within its group. Returns 0 when the
// schedule table cannot be opened.
int TMDPresencia::CalculaNumeroHorario(int CodigoOperario, TDateTime Fecha, TDateTime HoraPrimerMarcaje,
                                       TDateTime HoraUltimoMarcaje)
{
    if (!AbrirEIniciarTabla(Horario)) return 0;
    const double p = Hora(HoraPrimerMarcaje), u = Hora(HoraUltimoMarcaje);
    // A first punch later than the last means the shift crossed midnight. When night work is
    // charged to the exit day, the calendars are read for the following date: punches at 22:00 and
    // 6:00 on the 10th look up the 11th.
    if (p > u && Parametro(QStringLiteral("ImputarNocturnasDiaSalida")) == QLatin1String("SI")) Fecha = DateOf(Fecha) + 1;

    const QString codigo = QString::number(CodigoOperario);
    const QString fecha = FechaSQL(DateOf(Fecha));
    int numero = 0;
    const QString operario = TModuloDatos::EjecutarSentenciaADOSQL(
        QStringLiteral("SELECT Codigo, CodigoCalendario FROM OPERARIO WHERE Codigo = ") + codigo, kDatabase, QString());
    if (!operario.isEmpty() && !EsFallo(operario)) {
        numero = EnteroDeSentencia(QStringLiteral("SELECT NumeroHorario FROM CALENOPE WHERE CodigoOperario = ") + codigo
                                   + QStringLiteral(" AND ") + QStringLiteral("       Fecha = ") + fecha);
        int calendario = 0;
        // An operator without a company calendar has no company calendar day.
        if (numero == 0 && TryStrToInt(ObtenerElemento(1, operario, QStringLiteral("|")).trimmed(), calendario))
            numero = EnteroDeSentencia(QStringLiteral("SELECT NumeroHorario FROM CALENDAR WHERE Codigo = ")
                                       + QString::number(calendario) + QStringLiteral(" AND ")
                                       + QStringLiteral("       Fecha = ") + fecha);
    }
    return HorarioSegunMarcajes(numero, p, u);
}

// Expects Horario to be open already, as both callers ensure, and moves its current row:
// afterwards the table may stand on a group member other than the one returned. A number that has
// no schedule row is returned unchanged.
int TMDPresencia::HorarioSegunMarcajes(int numero, double p, double u)
{
    if (!Horario->FindKey({Variant(numero)})) return numero;

    const QStringList grupo = CampoTexto(Horario, "Agrupacion").split(u',');
    // With both times at 0 there are no punches to compare, so the first schedule of the group
    // stands for it. If the group is empty or does not begin with a number, the assigned schedule
    // is kept.
    if (p == 0 && u == 0) {
        int primero = 0;
        return TryStrToInt(grupo.value(0).trimmed(), primero) ? primero : numero;
    }
    if (CampoTexto(Horario, "TipoHorario") != QLatin1String("Automatico")) return numero;

    // The member of the group whose first band overlaps the punches most, under half a day.
    int elegido = 0;
    // Starting from 0 means a member must overlap the punches by some amount to be chosen; if none
    // does, the result is 0 and not the assigned number.
    double mejor = 0;
    for (const QString &entrada : grupo) {
        const QString texto = entrada.trimmed();
        // An empty entry ends the list, so members written after a doubled comma are not
        // considered.
        if (texto.isEmpty()) break;
        int miembro = 0;
        if (!TryStrToInt(texto, miembro))
            throw EConvertError(QStringLiteral("'") + texto + QStringLiteral("' no es un valor entero válido"));
        if (!Horario->FindKey({Variant(miembro)})) continue;
        const double o = Solape(p, u, Hora(CampoFecha(Horario, "HoraInicio1")), Hora(CampoFecha(Horario, "HoraFinal1")),
                                CampoTexto(Horario, "TipoTurno") == QLatin1String("Nocturno"));
        // The strict comparison keeps the earlier member on a tie, so the order of the group
        // matters. For punches 6:05 to 14:00, a band 6:00 to 14:00 overlaps 7 h 55 min (0.33) and
        // wins over a band 14:00 to 22:00, which overlaps nothing.
        if (o > mejor && o < 0.5) {
            mejor = o;
            elegido = miembro;
        }
    }
    return elegido;
}

// Reads the day's planned hours in one statement, joining both the operator's own calendar and the
// company's so that either may be absent. Returns 0 when there is no row, the statement fails or
// the hours are not a number.
double TMDPresencia::HorasPorTurno(int CodigoOperario, TDateTime Fecha)
{
    const QString fecha = FechaSQL(DateOf(Fecha));
    const QString fila = TModuloDatos::EjecutarSentenciaADOSQL(
        QStringLiteral("SELECT H1.Numero, H1.NumeroHoras, H2.NumeroHoras FROM OPERARIO O ")
            + QStringLiteral("  LEFT OUTER JOIN CALENOPE CO ON O.Codigo = CO.CodigoOPerario AND CO.Fecha = ") + fecha
            + QStringLiteral("  LEFT OUTER JOIN HORARIO H1 ON CO.NumeroHorario = H1.Numero ")
            + QStringLiteral("  LEFT OUTER JOIN CALENDAR C ON O.CodigoCalendario = C.Codigo AND C.Fecha = ") + fecha
            + QStringLiteral("  LEFT OUTER JOIN HORARIO H2 ON C.NumeroHorario = H2.Numero ")
            + QStringLiteral("  WHERE O.Codigo = ") + QString::number(CodigoOperario),
        kDatabase, QString());
    if (fila.isEmpty() || EsFallo(fila)) return 0;
    // The choice depends on the first schedule's number and not on its hours. An own schedule with
    // empty hours therefore gives 0 and does not fall back to the company's hours in column 2.
    const QString horas = ObtenerElemento(ObtenerElemento(0, fila, QStringLiteral("|")).trimmed().isEmpty() ? 2 : 1, fila,
                                          QStringLiteral("|"))
                              .trimmed();
    return StrToFloatDef(horas, 0);
}

// Takes the schedule from the day's punches, not from the calendars: the first entry, exit or
// incidence whose schedule exists supplies all the data. On success Horario is left on that
// schedule's row, which CalculaHorasIncidencia relies on to read TipoTurno.
void TMDPresencia::CalcularDatosHorario(int CodigoOperario, TDateTime Fecha, int &NumeroHorario,
                                        QString &CodigoGrupoAnalisis, bool &EsSimple, bool &EsNocturno,
                                        bool &EsVariable, double &TiempoSuplementario, double &MinReq,
                                        TDateTime &HoraInicio1, TDateTime &HoraFinal1, TDateTime &HoraInicio2,
                                        TDateTime &HoraFinal2, TDateTime &HoraInicioParada,
                                        TDateTime &HoraFinalParada)
{
    // These defaults stand when no punch yields a schedule. The four band times are not among
    // them, so the caller must initialise those itself.
    NumeroHorario = 0;
    CodigoGrupoAnalisis.clear();
    EsSimple = true;
    EsNocturno = false;
    EsVariable = false;
    TiempoSuplementario = 0;
    MinReq = 0;
    HoraInicioParada = 0;
    HoraFinalParada = 0;
    if (!AbrirEIniciarTabla(Horario)) return;

    const QString dia = DateToStr(DateOf(Fecha));
    TKRMQuery q(this);
    // The order decides which punch is the first of the day, with Numero settling punches at the
    // same time.
    q.SetSQLText(QStringLiteral("SELECT Numero, CodigoOperario, Fecha, Hora, TipoMarcaje, NumeroHorario, CodigoIncidencia ")
                 + QStringLiteral("FROM MARCAJE WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                 + QStringLiteral(" AND ") + ConstruirFiltroRango(QStringLiteral("Fecha"), dia, dia, QStringLiteral("ftDateTime"))
                 + QStringLiteral(" ORDER BY Fecha, Hora, Numero"));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return;
    for (q.First(); !q.Eof(); q.Next()) {
        const QString tipo = q.FieldByName(QStringLiteral("TipoMarcaje"))->AsString();
        if (tipo != QLatin1String("Entrada") && tipo != QLatin1String("Salida") && tipo != QLatin1String("Incidencia")) continue;
        NumeroHorario = q.FieldByName(QStringLiteral("NumeroHorario"))->AsInteger();
        if (!Horario->FindKey({Variant(NumeroHorario)})) continue;
        CodigoGrupoAnalisis = CampoTexto(Horario, "GrupoAnalisis");
        // A day whose first usable punch is an exit is also taken as nocturnal, since the matching
        // entry must belong to an earlier day.
        EsNocturno = CampoTexto(Horario, "TipoTurno") == QLatin1String("Nocturno") || tipo == QLatin1String("Salida");
        // A second band starting at 0 counts as not defined, which makes this a single-band
        // schedule.
        EsSimple = Hora(CampoFecha(Horario, "HoraInicio2")) == 0;
        TiempoSuplementario = CampoReal(Horario, "TiempoSuplementario");
        MinReq = CampoReal(Horario, "MinReqTiempoSuplementario");
        HoraInicio1 = CampoFecha(Horario, "HoraInicio1");
        HoraFinal1 = CampoFecha(Horario, "HoraFinal1");
        HoraInicio2 = CampoFecha(Horario, "HoraInicio2");
        HoraFinal2 = CampoFecha(Horario, "HoraFinal2");
        HoraInicioParada = CampoFecha(Horario, "HoraInicioParada");
        HoraFinalParada = CampoFecha(Horario, "HoraFinalParada");
        EsVariable = CampoTexto(Horario, "TipoHorario") == QLatin1String("Variable");
        return;
    }
}

// Rounds to a multiple of Paso, in the unit of Valor. With 8.1 and a step of 0.25 the quotient is
// 32.4, so "Arriba" gives 33 steps, 8.25, and other active modes give 32 steps, 8.0.
double TMDPresencia::RedondearSegunModo(const QString &Modo, double Valor, double Paso) const
{
    if (Paso == 0 || Modo.isEmpty() || Modo == QLatin1String("Ninguno")) return Valor;
    const double cociente = Valor / Paso;
    const double n = std::isfinite(cociente) ? std::trunc(cociente) : 0;
    // Without this exit a value already on a step would be pushed up a whole step by "Arriba".
    if (Valor == n * Paso) return Valor;
    return Modo == QLatin1String("Arriba") ? (n + 1) * Paso : n * Paso;
}

// Entries, exits and incidences each have their own rounding mode but share the step in
// CuantificacionHoras, so changing that parameter affects all three.
double TMDPresencia::RedondearEntrada(double Valor) const
{
    return RedondearSegunModo(Parametro(QStringLiteral("RedondeoEntradas")), Valor, ParametroReal(QStringLiteral("CuantificacionHoras")));
}

double TMDPresencia::RedondearSalida(double Valor) const
{
    return RedondearSegunModo(Parametro(QStringLiteral("RedondeoSalidas")), Valor, ParametroReal(QStringLiteral("CuantificacionHoras")));
}

double TMDPresencia::RedondearIncidencia(double Valor) const
{
    return RedondearSegunModo(Parametro(QStringLiteral("RedondeoIncidencias")), Valor,
                              ParametroReal(QStringLiteral("CuantificacionHoras")));
}

// Rounds non-negative hours to a multiple, moving towards Direccion: amounts below it go up and
// amounts above it go down. A Multiplo of 0 turns the rounding off.
double TMDPresencia::AplicarMultiplo(double Horas, double Multiplo, double Direccion) const
{
    if (Multiplo == 0) return Horas;
    const double d = Direccion / Multiplo;
    const double b = std::isfinite(d) ? std::trunc(double(RedondearEntero(d))) : 0;
    const double q = std::isfinite(Horas / Multiplo) ? Horas / Multiplo : 0;
    // Truncating the distance to b is what pulls the result towards it. With 7.6 hours, a multiple
    // of 0.25 and direction 24, b is 96 and q is 30.4; the difference -65.6 truncates to -65,
    // leaving 31 multiples, 7.75. With direction 0 the same hours give 7.5.
    if (Horas >= 0) return Multiplo * (b + std::trunc(q - b));
    // Negative hours ignore Direccion and grow away from zero: -7.6 becomes -30.899 before
    // rounding, so -31 multiples, -7.75. Using 0.499 and not 0.5 keeps exact multiples where they
    // are.
    return Multiplo * double(RedondearEntero(q - 0.499));
}

// Returns the entry in decimal hours, moved back to the start of its band when it is late by no
// more than the tolerance, also in decimal hours. Early entries, variable schedules and failed
// lookups keep the real time.
double TMDPresencia::AplicarToleranciaEntrada(int NumeroHorario, TDateTime HoraEntrada, double ToleranciaHorarioEntrada)
{
    const double entrada = Decimal(HoraEntrada);
    const QString fila = TModuloDatos::EjecutarSentenciaADOSQL(
        QStringLiteral("SELECT TipoHorario, HoraInicio1, HoraFinal1, HoraInicio2, HoraFinal2 FROM HORARIO WHERE Numero = ")
            + QString::number(NumeroHorario),
        kDatabase, QString());
    if (fila.isEmpty() || EsFallo(fila)) return entrada;
    if (ObtenerElemento(0, fila, QStringLiteral("|")) == QLatin1String("Variable")) return entrada;
    auto hora = [&](int i) { return Hora(ConvertirTextoEnRealSimple(ObtenerElemento(i, fila, QStringLiteral("|")).trimmed())); };
    const double i1 = hora(1), f1 = hora(2), i2 = hora(3), f2 = hora(4);
    if (i1 == 0 && f1 == 0 && i2 == 0 && f2 == 0) return entrada;
    const double e = Hora(HoraEntrada);
    // With a band from 8:00 and a tolerance of 0.25, an entry at 8:10 (8.167) counts as 8.0, while
    // 8:20 (8.333) stays as punched.
    if (i1 < e && e <= f1 && entrada <= Decimal(i1) + ToleranciaHorarioEntrada) return Decimal(i1);
    if (i2 < e && e <= f2 && entrada <= Decimal(i2) + ToleranciaHorarioEntrada) return Decimal(i2);
    return entrada;
}

// Returns the whole scheduled stop in decimal hours when it lies within the presence interval and
// 0 otherwise; a stop that is partly covered adds nothing.
double TMDPresencia::TiempoParada(TDateTime HoraInicioParada, TDateTime HoraFinalParada, const QString &TipoTurno,
                                  TDateTime HoraEntrada, TDateTime HoraSalida) const
{
    const double ip = Hora(HoraInicioParada), fp = Hora(HoraFinalParada);
    const double e = Hora(HoraEntrada), s = Hora(HoraSalida);
    if (ip == 0 && fp == 0) return 0;
    const double parada = Decimal(fp) - Decimal(ip);
    if (TipoTurno != QLatin1String("Nocturno") || e <= s) return ip >= e && fp <= s ? parada : 0;
    // Here the presence crosses midnight. With entry 22:00 and exit 6:00, a stop from 2:00 to 2:30
    // is in the morning part and ends before the exit, so 0.5 counts; one from 23:00 to 23:15
    // follows the entry and gives 0.25.
    if (ip <= fp) {
        // The stop falls in the morning part (before the entry's time) or in the evening part.
        const bool cuenta = ip < e && fp < e ? ip < s && fp < s : ip > e && fp > e;
        return cuenta ? parada : 0;
    }
    // A stop that crosses midnight.
    return ip >= e && fp <= s ? Decimal(fp) + 24 - Decimal(ip) : 0;
}

// The company-calendar counterpart of HorasPorTurno, with no operator involved. A calendar day
// without a schedule still returns a row, but with empty hours, which read as 0.
double TMDPresencia::HorasPorTurnoCalendario(int CodigoCalendario, TDateTime Fecha)
{
    const QString fila = TModuloDatos::EjecutarSentenciaADOSQL(
        QStringLiteral("SELECT H.NumeroHoras FROM CALENDAR C LEFT OUTER JOIN HORARIO H ON C.NumeroHorario = H.Numero ")
            + QStringLiteral("WHERE C.Codigo = ") + QString::number(CodigoCalendario) + QStringLiteral(" AND C.Fecha = ")
            + FechaSQL(DateOf(Fecha)),
        kDatabase, QString());
    if (fila.isEmpty() || EsFallo(fila)) return 0;
    return StrToFloatDef(ObtenerElemento(0, fila, QStringLiteral("|")).trimmed(), 0);
}

// Unlike CalculaNumeroHorario, this uses the date as given even when the punches cross midnight;
// the choice within the group is the same.
int TMDPresencia::CalculaNumeroHorarioCalendario(int CodigoCalendario, TDateTime Fecha, TDateTime HoraPrimerMarcaje,
                                                 TDateTime HoraUltimoMarcaje)
{
    if (!AbrirEIniciarTabla(Horario)) return 0;
    const int numero = EnteroDeSentencia(QStringLiteral("SELECT NumeroHorario FROM CALENDAR WHERE Codigo = ")
                                         + QString::number(CodigoCalendario) + QStringLiteral(" AND Fecha = ")
                                         + FechaSQL(DateOf(Fecha)));
    return HorarioSegunMarcajes(numero, Hora(HoraPrimerMarcaje), Hora(HoraUltimoMarcaje));
}
