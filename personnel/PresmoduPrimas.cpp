// TMDPresencia: the bonus record of a stop clocked by a start and an end punch. The record
// carries the span, the stop's kind by whether its incidence is chargeable, the bonus activity
// of that kind and the time by the operator's calendar; the punches are marked transferred
// whatever happened to the record.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/Variant.h"

#include <cmath>
#include <exception>

// True only when the query opens and has a row. The query stays open on that row, so the caller
// reads its fields directly and must keep the object alive meanwhile.
bool TMDPresencia::PrimeraFila(TKRMQuery &q, const QString &sql)
{
    q.SetSQLText(sql);
    return TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")) && !q.Eof();
}

bool TMDPresencia::MarcarTraspasado(int Numero)
{
    try {
        // Thrown so that a missing punch follows the same path as a failed post: cancel, message
        // and false.
        if (!Marcaje->FindKey({Variant(Numero)})) throw std::runtime_error("punch missing");
        Marcaje->Edit();
        Marcaje->FieldByName(QStringLiteral("TraspasadoProduccion"))->SetAsString(QStringLiteral("SI"));
        Marcaje->Post();
        return true;
    } catch (const std::exception &) {
        // Leaves the shared table out of edit mode for whoever uses it next.
        if (Marcaje->Active()) Marcaje->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡Diario de marcajes no actualizado!"));
        return false;
    }
}

// A missing punch or a table that cannot be opened ends the call before anything is written or
// marked.
void TMDPresencia::TraspasarMarcajeAPrimas(int NumeroMarcajeInicio, int NumeroMarcajeFinal)
{
    if (!AbrirEIniciarTabla(Marcaje) || !AbrirEIniciarTabla(Bono)) return;
    if (!Marcaje->FindKey({Variant(NumeroMarcajeInicio)})) return;
    // Both values are copied now because the next FindKey moves the same table to the end punch.
    const TDateTime fechaInicio = Marcaje->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const TDateTime horaInicio = Marcaje->FieldByName(QStringLiteral("Hora"))->AsDateTime();
    if (!Marcaje->FindKey({Variant(NumeroMarcajeFinal)})) return;
    // Operator and incidence are taken from the end punch; the start punch supplies only its date
    // and time.
    const int operario = Marcaje->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger();
    const TDateTime fechaFinal = Marcaje->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const TDateTime horaFinal = Marcaje->FieldByName(QStringLiteral("Hora"))->AsDateTime();
    const int incidencia = Marcaje->FieldByName(QStringLiteral("CodigoIncidencia"))->AsInteger();

    try {
        TKRMQuery parametros(this);
        // Without the parameter row the bonus is still recorded, but its Actividad is not set.
        const bool hayParametros = TMDPresencia::PrimeraFila(
            parametros, QStringLiteral("SELECT ActANoControl, ActParadaImputable, ActParadaNoImputable FROM PARAPRIM "
                                       "WHERE IdRegistro = 1"));
        Bono->Append();
        Bono->FieldByName(QStringLiteral("NumeroBono"))->SetAsInteger(ModuloDatos->ContadorLinea(QStringLiteral("BONO"), 1));
        Bono->FieldByName(QStringLiteral("CodigoOperario"))->SetAsInteger(operario);
        // Date and time go to separate fields, so each value is reduced to its own part: 45000.25
        // gives 45000 and 0.25.
        Bono->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(std::floor(fechaInicio));
        Bono->FieldByName(QStringLiteral("Hora"))->SetAsDateTime(horaInicio - std::floor(horaInicio));
        Bono->FieldByName(QStringLiteral("FechaFinal"))->SetAsDateTime(std::floor(fechaFinal));
        Bono->FieldByName(QStringLiteral("HoraFinal"))->SetAsDateTime(horaFinal - std::floor(horaFinal));
        TKRMQuery incidenc(this);
        // An incidence that is not found counts as chargeable. Non-chargeable needs an existing
        // row whose Imputable is something other than "SI".
        const bool noImputable =
            TMDPresencia::PrimeraFila(incidenc, QStringLiteral("SELECT Codigo, Imputable FROM INCIDENC WHERE Codigo = ")
                                      + QString::number(incidencia))
            && incidenc.FieldByName(QStringLiteral("Imputable"))->AsString() != QLatin1String("SI");
        Bono->FieldByName(QStringLiteral("TipoTrabajo"))
            ->SetAsString(noImputable ? QStringLiteral("Parada No Imputable") : QStringLiteral("Parada Imputable"));
        if (hayParametros)
            Bono->FieldByName(QStringLiteral("Actividad"))
                ->SetAsFloat(parametros.FieldByName(noImputable ? QStringLiteral("ActParadaNoImputable")
                                                                : QStringLiteral("ActParadaImputable"))
                                 ->AsFloat());
        // The calendar calculation receives the punch values as read, and its result is rounded to
        // two decimals before it is stored.
        Bono->FieldByName(QStringLiteral("Tiempo"))
            ->SetAsFloat(RedondearDecimales(
                2, CalculaTiempoSegunCalendario(operario, fechaInicio, horaInicio, fechaFinal, horaFinal)));
        Bono->Post();
    } catch (const std::exception &) {
        // Drops the half-filled record. The exception goes no further, so the marking below still
        // runs.
        if (Bono->Active()) Bono->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible grabar el bono!"));
    }
    // Each call handles its own failure, so the start punch is tried even if the end punch could
    // not be marked.
    MarcarTraspasado(NumeroMarcajeFinal);
    MarcarTraspasado(NumeroMarcajeInicio);
}
