// TMDOfertas: a customer's last visit and the date of the next one.
#include "sales/Oclimodu.h"
#include "sales/PedimoduSQL.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/DateTime.h"
#include "warehouse/AlmamoduSQL.h"

// Works out visit dates as day numbers, where 0 stands for no date. The next visit starts from the
// last one, or from today when there is none, adds the customer's frequency in days and moves
// forward to a permitted weekday. A stored next date that has not passed takes precedence over
// that calculation.
TDateTime TMDOfertas::FechaUltimaVisita(int CodigoCliente)
{
    if (CodigoCliente == 0) return 0;
    return ConvertirTextoEnRealSimple(
        TModuloDatos::EjecutarSentenciaADOSQL(QStringLiteral("SELECT MAX(Fecha) FROM VISITA   WHERE CodigoCliente = ")
                                                  + QString::number(CodigoCliente),
                                              QStringLiteral("Database"), QString())
            .section(QStringLiteral("\r\n"), 0, 0)
            .trimmed());
}

TDateTime TMDOfertas::FechaProximaVisita(int CodigoCliente)
{
    if (CodigoCliente == 0
        || almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM CLIENTE WHERE Codigo = ") + QString::number(CodigoCliente)).isEmpty())
        return 0;
    const QString codigo = QString::number(CodigoCliente);
    TDateTime base = FechaUltimaVisita(CodigoCliente);
    if (base == 0) base = Date();
    const TDateTime guardada = almacen::PrimeraFecha(QStringLiteral("SELECT FechaProximaVisita FROM CLIENTE WHERE Codigo = ") + codigo);
    const int frecuencia = pedidos::Entero(almacen::PrimerValor(QStringLiteral("SELECT FrecuenciaVisita FROM CLIENTE WHERE Codigo = ") + codigo));
    QString dias = almacen::PrimerValor(QStringLiteral("SELECT DiasVisita FROM CLIENTE WHERE Codigo = ") + codigo);
    // A stored date equal to today still counts; only an earlier one is recalculated.
    if (guardada != 0 && Date() <= guardada) return guardada;

    const TDateTime candidata = DateOf(base) + frecuencia;
    // Monday 1 … Sunday 7.
    const int w = (DayOfWeek(candidata) + 5) % 7 + 1;
    const char *letras = "LMXJVSD";
    // Day letters become numbers that compare with w: "L,X,V" turns into "1,3,5".
    for (int i = 0; i < 7; ++i) dias.replace(QChar::fromLatin1(letras[i]), QString::number(i + 1));
    const QStringList lista = dias.split(u',');
    int primero = 0;
    for (int i = 0; i < lista.size(); ++i) {
        bool ok = false;
        const int dia = lista[i].trimmed().toInt(&ok);
        if (!ok) break;
        if (i == 0) primero = dia;
        // The first listed day not before the candidate's wins: with "1,3,5" and a Thursday (4), 5
        // adds one day.
        if (dia >= w) return candidata + (dia - w);
    }
    // No day is left this week, so the first listed day of the next one is taken: Saturday (6) and
    // 1 give 1 - 6 + 7 = 2 days, a Monday.
    return candidata + (primero - w + 7);
}
