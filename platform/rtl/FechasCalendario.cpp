// Calendar routines: the century of a two-digit year and the ISO 8601 week date.
#include "platform/rtl/FechasCalendario.h"

#include <QDate>

int CompletarAnio(int anio)
{
    if (anio >= 100)
        return anio;
    if (anio >= 50)
        return anio + 1900;
    return anio + 2000;
}

int UltimaSemanaISO(int anio)
{
    const int dia = QDate(anio, 1, 1).dayOfWeek();
    return (dia == 4 || (dia == 3 && QDate::isLeapYear(anio))) ? 53 : 52;
}

TDateTime FechaSemanaISO(int anio, int semana, int diaDeSemana)
{
    if (anio < 1 || anio > 9999 || diaDeSemana < 1 || diaDeSemana > 7 || semana < 1 || semana > UltimaSemanaISO(anio))
        return 0;
    // 4 January is always in week 1.
    const QDate cuatroEnero(anio, 1, 4);
    const QDate lunesSemana1 = cuatroEnero.addDays(1 - cuatroEnero.dayOfWeek());
    return QDateToDateTime(lunesSemana1.addDays(qint64(semana - 1) * 7 + (diaDeSemana - 1)));
}
