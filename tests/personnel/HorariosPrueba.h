/*
 * Builds on the parent company and adds what a day needs. SetUp opens one table object for each
 * table the cases write and inserts the two operators with SQL. The helpers then add rows through
 * those open objects by append, field assignments and post, so a case describes a day in a few
 * calls: schedules, the calendar days that name them by number, and punches. The alias at the end
 * is what suites use to run the same cases per engine.
 */
#pragma once
// An attendance company with operators, calendars, schedules and punches for the tests of an
// operator's day: one operator with the company calendar 1 (its name with a quote) and one
// without a calendar. HorariosMotores runs the same on the embedded engine and on a PostgreSQL
// site (under scripts/pg_cluster; without a cluster those runs skip themselves).
#include "PresenciaPrueba.h"
#include "../genew/EnCadaMotorPrueba.h"

#include "platform/rtl/DateTime.h"

// A time of day as a fraction of a day, with no date in it: H(8) is 8/24 and H(13, 30) is 0.5625.
// Added to a whole date it gives that moment of that day.
inline TDateTime H(int h, int m = 0)
{
    return EncodeTime(h, m, 0, 0);
}

class Horarios : public EmpresaPresencia
{
protected:
    void SetUp() override
    {
        EmpresaPresencia::SetUp();
        // A skip or fatal failure in the parent's SetUp returns from that function alone, so it
        // has to be looked at again here before a table is opened.
        if (IsSkipped() || HasFatalFailure()) return;
        operario = Tabla("OPERARIO");
        calendario = Tabla("CALENDAR");
        calenope = Tabla("CALENOPE");
        horario = Tabla("HORARIO");
        marcaje = Tabla("MARCAJE");
        // The doubled quote is SQL's escape: the stored name is Ana O'Neill.
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre, CodigoCalendario) VALUES (1, 'Ana O''Neill', 1)"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (2, 'Sin calendario')"));
    }
    // The second span, the grouping, the hours and the stop may be left out; they are still
    // assigned, as 0 or an empty text. A start of 0 is therefore the same value as midnight, H(0).
    void Horario(int numero, const char *tipo, const char *turno, TDateTime i1, TDateTime f1, TDateTime i2 = 0,
                 TDateTime f2 = 0, const char *agrupacion = "", double horas = 0, TDateTime ip = 0, TDateTime fp = 0)
    {
        horario->Append();
        horario->FieldByName(QStringLiteral("Numero"))->SetAsInteger(numero);
        horario->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Turno 'de' prueba"));
        horario->FieldByName(QStringLiteral("TipoHorario"))->SetAsString(QString::fromLatin1(tipo));
        horario->FieldByName(QStringLiteral("TipoTurno"))->SetAsString(QString::fromLatin1(turno));
        horario->FieldByName(QStringLiteral("HoraInicio1"))->SetAsDateTime(i1);
        horario->FieldByName(QStringLiteral("HoraFinal1"))->SetAsDateTime(f1);
        horario->FieldByName(QStringLiteral("HoraInicio2"))->SetAsDateTime(i2);
        horario->FieldByName(QStringLiteral("HoraFinal2"))->SetAsDateTime(f2);
        horario->FieldByName(QStringLiteral("Agrupacion"))->SetAsString(QString::fromLatin1(agrupacion));
        horario->FieldByName(QStringLiteral("NumeroHoras"))->SetAsFloat(horas);
        horario->FieldByName(QStringLiteral("HoraInicioParada"))->SetAsDateTime(ip);
        horario->FieldByName(QStringLiteral("HoraFinalParada"))->SetAsDateTime(fp);
        horario->FieldByName(QStringLiteral("TiempoSuplementario"))->SetAsFloat(0.25);
        horario->FieldByName(QStringLiteral("MinReqTiempoSuplementario"))->SetAsFloat(6.5);
        // The text carries the number, G-1 for schedule 1, so a result can be traced to the
        // schedule it came from.
        horario->FieldByName(QStringLiteral("GrupoAnalisis"))->SetAsString(QStringLiteral("G-%1").arg(numero));
        horario->Post();
    }
    // The caller gives both the table and the name of its key column, so tables of the same shape
    // with different keys share this helper.
    void Dia(TKRMTable *t, const char *clave, int codigo, TDateTime fecha, int numeroHorario)
    {
        t->Append();
        t->FieldByName(QString::fromLatin1(clave))->SetAsInteger(codigo);
        t->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(fecha);
        t->FieldByName(QStringLiteral("NumeroHorario"))->SetAsInteger(numeroHorario);
        t->Post();
    }
    // The punch belongs to operator 1, and its date and hour go to separate columns.
    void Marcaje(int numero, TDateTime fecha, TDateTime hora, const char *tipo, int numeroHorario, int incidencia = 0)
    {
        marcaje->Append();
        marcaje->FieldByName(QStringLiteral("Numero"))->SetAsInteger(numero);
        marcaje->FieldByName(QStringLiteral("CodigoOperario"))->SetAsInteger(1);
        marcaje->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(fecha);
        marcaje->FieldByName(QStringLiteral("Hora"))->SetAsDateTime(hora);
        marcaje->FieldByName(QStringLiteral("TipoMarcaje"))->SetAsString(QString::fromLatin1(tipo));
        marcaje->FieldByName(QStringLiteral("NumeroHorario"))->SetAsInteger(numeroHorario);
        marcaje->FieldByName(QStringLiteral("CodigoIncidencia"))->SetAsInteger(incidencia);
        marcaje->Post();
    }
    // Null until SetUp opens them, and released with the fixture object, after TearDown.
    std::unique_ptr<TKRMTable> operario, calendario, calenope, horario, marcaje;
};

using HorariosMotores = EnCadaMotorConDatos<Horarios>;
