// TMDPresencia: an operator's undefined readings paired by position into entry and exit punches
// with their schedule, the schedule of a pair computed again, a punch or a pair of punches
// turned into a work-order report, and the small terminal tests.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cmath>
#include <exception>
#include <vector>

namespace emparejamiento {

// Drops the date and rounds to the whole second, since subtracting the day leaves tiny fractions
// that would make equal hours differ.
TDateTime HoraDelDia(TDateTime t)
{
    return std::round((t - std::floor(t)) * 86400.0) / 86400.0;
}

QString Fecha(TDateTime t)
{
    return ConvertirVariantEnTexto(Variant::fromDateTime(std::floor(t)), QString());
}

struct LecturaPendiente
{
    int numero = 0;
    TDateTime fecha = 0;
    TDateTime hora = 0;
};

// A parameter of the transfer read as a number; the default when missing or not a number.
double ValorParametro(const QString &nombre, const QString &parametros, double defecto)
{
    const QString texto = ObtenerValorParametro(nombre, parametros).trimmed();
    double valor = defecto;
    if (texto.isEmpty() || !LeerTextoComoReal(texto, valor)) return defecto;
    return valor;
}

} // namespace emparejamiento

using emparejamiento::HoraDelDia;
using emparejamiento::LecturaPendiente;
using emparejamiento::ValorParametro;

// Takes the pending readings in time order and makes the first an entry, the second an exit and so
// on. Each punch is posted first and receives its schedule once its pair is complete, because the
// schedule depends on both hours.
void TMDPresencia::TraspasaLecturasOperario(int CodigoOperario, TDateTime DesdeFecha, TDateTime HastaFecha)
{
    if (!AbrirEIniciarTabla(Marcaje)) return;
    // Checked before anything is written, since every new punch takes its number from this
    // counter.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ContadorLinea"));
    // Shared by the SELECT and the closing UPDATE, so that both work on the same operator, type
    // and dates.
    const QString condicion = QStringLiteral("WHERE CodigoOperario = ") + QString::number(CodigoOperario)
                              + QStringLiteral(" AND TipoMarcaje = 'Indefinido' AND Fecha >= ") + emparejamiento::Fecha(DesdeFecha)
                              + QStringLiteral(" AND Fecha <= ") + emparejamiento::Fecha(HastaFecha);
    TKRMQuery q(this);
    q.SetSQLText(QStringLiteral("SELECT Numero, Fecha, Hora FROM LECTURA ") + condicion
                 + QStringLiteral(" AND MarcajeTraspasado = 'NO' ORDER BY CodigoOperario, Fecha, Hora, Numero"));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return;
    // The readings are copied so that the query can be closed before the punches are written, and
    // so that their count is known for the pairing.
    std::vector<LecturaPendiente> lecturas;
    for (q.First(); !q.Eof(); q.Next())
        lecturas.push_back({q.FieldByName(QStringLiteral("Numero"))->AsInteger(),
                            std::floor(q.FieldByName(QStringLiteral("Fecha"))->AsDateTime()),
                            HoraDelDia(q.FieldByName(QStringLiteral("Hora"))->AsDateTime())});
    q.Close();

    // An odd last reading is an entry whose exit has not been read yet.
    const bool impar = lecturas.size() % 2 == 1;
    // With an even count the held number is 0, meaning that no reading is held back.
    const int retenida = impar ? lecturas.back().numero : 0;
    // Five readings give two pairs, and the fifth stays pending.
    const size_t pares = impar ? lecturas.size() - 1 : lecturas.size();

    // A number of 0 stands for a punch that could not be posted. A failure here is cancelled so
    // that the table is not left in edit state, and the punch simply stays without this schedule.
    auto escribirHorario = [this](int numero, int horario) {
        try {
            if (numero == 0 || !Marcaje->FindKey({Variant(numero)})) return;
            Marcaje->Edit();
            Marcaje->FieldByName(QStringLiteral("NumeroHorario"))->SetAsInteger(horario);
            Marcaje->Post();
        } catch (const std::exception &) {
            if (Marcaje->Active()) Marcaje->Cancel();
        }
    };
    int entrada = 0;
    TDateTime fechaEntrada = 0, horaEntrada = 0;
    for (size_t k = 0; k < pares; ++k) {
        const LecturaPendiente &l = lecturas[k];
        // The type depends on the position alone, so a punch that fails to post does not turn the
        // following entries into exits.
        const bool esEntrada = k % 2 == 0;
        int numero = 0;
        try {
            // A new punch goes where its key puts it: no need to move to the last one first.
            Marcaje->Insert();
            numero = ModuloDatos->ContadorLinea(QStringLiteral("MARCAJE"), 1);
            Marcaje->FieldByName(QStringLiteral("Numero"))->SetAsInteger(numero);
            Marcaje->FieldByName(QStringLiteral("CodigoOperario"))->SetAsInteger(CodigoOperario);
            Marcaje->FieldByName(QStringLiteral("Fecha"))->SetAsDateTime(l.fecha);
            Marcaje->FieldByName(QStringLiteral("Hora"))->SetAsDateTime(l.hora);
            Marcaje->FieldByName(QStringLiteral("TipoMarcaje"))
                ->SetAsString(esEntrada ? QStringLiteral("Entrada") : QStringLiteral("Salida"));
            Marcaje->FieldByName(QStringLiteral("NumeroLectura"))->SetAsInteger(l.numero);
            Marcaje->Post();
        } catch (const std::exception &) {
            if (Marcaje->Active()) Marcaje->Cancel();
            // The 0 tells the code below that there is no punch to give a schedule to, even if a
            // number had already been taken.
            numero = 0;
        }
        if (esEntrada) {
            entrada = numero;
            // Date and hour are kept even when the entry failed to post, so its exit can still get
            // a schedule.
            fechaEntrada = l.fecha;
            horaEntrada = l.hora;
            continue;
        }
        if (numero != 0) {
            // The schedule follows the entry's date, so an exit after midnight belongs to the day
            // on which the pair began.
            const int horario = CalculaNumeroHorario(CodigoOperario, fechaEntrada, horaEntrada, l.hora);
            escribirHorario(entrada, horario);
            escribirHorario(numero, horario);
        }
        entrada = 0;
        fechaEntrada = horaEntrada = 0;
    }

    // The held reading keeps its NO, so a later run over its date can pair it with the exit.
    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LECTURA SET MarcajeTraspasado = 'SI' ") + condicion
                                           + QStringLiteral(" AND Numero <> ") + QString::number(retenida),
                                       QStringLiteral("Database"), QString());
}

// Goes back from the given punch to the nearest entry, works out the schedule of that pair again
// and writes it on both punches.
void TMDPresencia::ReasignarHorarios(int NumeroMarcaje)
{
    if (!AbrirEIniciarTabla(Marcaje) || !Marcaje->FindKey({Variant(NumeroMarcaje)})) return;
    const int operario = Marcaje->FieldByName(QStringLiteral("CodigoOperario"))->AsInteger();
    const TDateTime fecha = std::floor(Marcaje->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
    // The hour is read now because the writes below move Marcaje to other rows.
    const TDateTime hora = HoraDelDia(Marcaje->FieldByName(QStringLiteral("Hora"))->AsDateTime());

    // The operator's punches of the horizon, in the order of Clave2, up to this one.
    TKRMQuery q(this);
    q.SetSQLText(QStringLiteral("SELECT Numero, Fecha, Hora, TipoMarcaje FROM MARCAJE WHERE CodigoOperario = ")
                 + QString::number(operario) + QStringLiteral(" AND Fecha >= ")
                 + emparejamiento::Fecha(fecha - (ParametroReal(QStringLiteral("DiasHorizonte")) + 1)) + QStringLiteral(" AND Fecha <= ")
                 + emparejamiento::Fecha(fecha) + QStringLiteral(" ORDER BY CodigoOperario, Fecha, Hora, Numero"));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open"))) return;
    struct Fila
    {
        int numero;
        TDateTime fecha, hora;
        bool entrada;
    };
    std::vector<Fila> filas;
    // Stays at -1 when the punch is not among the rows, and the method then changes nothing.
    int posicion = -1;
    for (q.First(); !q.Eof(); q.Next()) {
        const int numero = q.FieldByName(QStringLiteral("Numero"))->AsInteger();
        filas.push_back({numero, std::floor(q.FieldByName(QStringLiteral("Fecha"))->AsDateTime()),
                         HoraDelDia(q.FieldByName(QStringLiteral("Hora"))->AsDateTime()),
                         q.FieldByName(QStringLiteral("TipoMarcaje"))->AsString() == QLatin1String("Entrada")});
        if (numero == NumeroMarcaje) posicion = int(filas.size()) - 1;
    }
    q.Close();
    while (posicion >= 0 && !filas[size_t(posicion)].entrada) --posicion;
    // No entry within the horizon means there is no pair to calculate from.
    if (posicion < 0) return;
    // If the given punch is itself an entry, it is found at once; the schedule then comes from its
    // own hour twice, and both writes go to the same row.
    const Fila &entrada = filas[size_t(posicion)];
    const int horario = CalculaNumeroHorario(operario, entrada.fecha, entrada.hora, hora);
    // Each write has its own try, so a failure with the entry reports its message and the exit is
    // still attempted.
    auto escribir = [&](int numero, const QString &aviso) {
        try {
            // Thrown only to send a missing punch through the same cancel and message as a failed
            // write.
            if (!Marcaje->FindKey({Variant(numero)})) throw std::runtime_error("punch missing");
            Marcaje->Edit();
            Marcaje->FieldByName(QStringLiteral("NumeroHorario"))->SetAsInteger(horario);
            Marcaje->Post();
        } catch (const std::exception &) {
            if (Marcaje->Active()) Marcaje->Cancel();
            MensajeSegunSilencio(aviso);
        }
    };
    escribir(entrada.numero, QStringLiteral("¡No ha sido posible asignar el horario al marcaje de Entrada!"));
    escribir(NumeroMarcaje, QStringLiteral("¡No ha sido posible asignar el horario al marcaje de Salida!"));
}

// Builds one report from a start and a final punch, or from the final one alone when the start
// number is 0. The punches are marked or deleted only after the report is posted, so a failed
// report leaves them available for another attempt.
void TMDPresencia::TraspasarMarcajeAFabricacion(int NumeroMarcajeInicio, int NumeroMarcajeFinal,
                                                const QString &Parametros)
{
    for (TKRMTable *t : {Marcaje, Partef, UInterna, Proceso})
        if (!AbrirEIniciarTabla(t)) return;
    const bool finalSolo = NumeroMarcajeInicio == 0 && NumeroMarcajeFinal != 0;
    TDateTime fechaInicio = 0, horaInicio = 0;
    if (!finalSolo) {
        if (!Marcaje->FindKey({Variant(NumeroMarcajeInicio)})) return;
        // Copied at once, because finding the final punch moves the same table away from this row.
        fechaInicio = std::floor(Marcaje->FieldByName(QStringLiteral("Fecha"))->AsDateTime());
        horaInicio = HoraDelDia(Marcaje->FieldByName(QStringLiteral("Hora"))->AsDateTime());
    }
    if (!Marcaje->FindKey({Variant(NumeroMarcajeFinal)})) return;
    // Reads the row Marcaje stands on, which is the final punch until the report is posted. Moving
    // Marcaje in between would mix data of two punches.
    auto marcaje = [this](const char *nombre) { return Marcaje->FieldByName(QString::fromLatin1(nombre)); };
    const int operario = marcaje("CodigoOperario")->AsInteger();
    TKRMQuery operarioQ(this);
    if (!PrimeraFila(operarioQ, QStringLiteral("SELECT TarifaHoraria FROM OPERARIO WHERE Codigo = ") + QString::number(operario)))
        return;
    const double tarifaHoraria = operarioQ.FieldByName(QStringLiteral("TarifaHoraria"))->AsFloat();
    const double factor = ValorParametro(QStringLiteral("FactorTiempo"), Parametros, 1);
    const TDateTime fechaFinal = std::floor(marcaje("Fecha")->AsDateTime());
    const TDateTime horaFinal = HoraDelDia(marcaje("Hora")->AsDateTime());
    // A lone punch has no start to measure from, so its time comes from the transfer's parameter
    // and is 0 when that is missing.
    double tiempo = finalSolo ? ValorParametro(QStringLiteral("Tiempo"), Parametros, 0)
                              : CalculaTiempoSegunCalendario(operario, fechaInicio, horaInicio, fechaFinal, horaFinal);
    // The factor is applied before rounding: 1.234 hours with a factor of 2 become 2.47.
    tiempo = RedondearDecimales(2, tiempo * factor);
    const int orden = marcaje("NumeroOrden")->AsInteger();
    const QString unidadInterna = marcaje("UnidadInterna")->AsString();
    const bool hayUnidad = UInterna->FindKey({Variant(orden), Variant(unidadInterna)});

    auto parte = [this](const char *nombre) { return Partef->FieldByName(QString::fromLatin1(nombre)); };
    // Cancels the pending report before showing the reason, so that Partef is not left with a
    // half-filled row.
    auto noRegistrado = [this](const QString &motivo) {
        if (Partef->Active()) Partef->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡Parte no registrado!. Motivo: ") + motivo);
    };
    try {
        Partef->Append();
        parte("CodigoOperario")->SetAsInteger(operario);
        if (hayUnidad) parte("CodigoOperacion")->SetAsString(UInterna->FieldByName(QStringLiteral("CodigoOperacion"))->AsString());
        QString proceso = marcaje("CodigoProceso")->AsString();
        // The process of the punch wins; the one of the internal unit only fills a gap.
        if (proceso.isEmpty() && hayUnidad) proceso = UInterna->FieldByName(QStringLiteral("CodigoProceso"))->AsString();
        parte("CodigoProceso")->SetAsString(proceso);
        double tarifa = 0;
        // With an internal unit the rate is the unit's alone, or 0 if the unit is not found.
        // Without one, the process rate and the operator's hourly rate are added: 12 and 10 give
        // 22, so 1.5 hours amount to 33.
        if (!unidadInterna.isEmpty()) {
            if (hayUnidad) tarifa = UInterna->FieldByName(QStringLiteral("Tarifa"))->AsFloat();
        } else {
            if (!proceso.isEmpty() && Proceso->FindKey({Variant(proceso)}))
                tarifa = Proceso->FieldByName(QStringLiteral("TarifaCTS"))->AsFloat();
            tarifa += tarifaHoraria;
        }
        parte("Tarifa")->SetAsFloat(tarifa);
        parte("GradoAvance")->SetAsString(marcaje("GradoAvance")->AsString());
        // A lone final punch serves as both start and end of the report.
        parte("Fecha")->SetAsDateTime(finalSolo ? fechaFinal : fechaInicio);
        parte("Hora")->SetAsDateTime(finalSolo ? horaFinal : horaInicio);
        parte("FechaFinal")->SetAsDateTime(fechaFinal);
        parte("HoraFinal")->SetAsDateTime(horaFinal);
        if (orden != 0) parte("NumeroOrden")->SetAsInteger(orden);
        parte("Unidad")->SetAsString(unidadInterna);
        parte("CantidadRealizada")->SetAsFloat(marcaje("PiezasBuenas")->AsFloat());
        parte("CantidadDefectuosas")->SetAsFloat(marcaje("PiezasDefectuosas")->AsFloat());
        parte("CodigoIncidencia")->SetValue(marcaje("CodigoIncidencia")->Value());
        parte("Tiempo")->SetAsFloat(tiempo);
        // Uses the time already rounded to two decimals, so the amount agrees with the Tiempo
        // stored beside it.
        parte("Importe")->SetAsFloat(RedondearImporte(tiempo * tarifa));
    } catch (const std::exception &e) {
        noRegistrado(QString::fromUtf8(e.what()));
        return;
    }
    // A report that collides is moved k seconds later after its k-th failure.
    for (int fallo = 1;; ++fallo) {
        try {
            Partef->Post();
            break;
        } catch (const std::exception &e) {
            // Any failure to post counts as a try, not just a collision, and the last one is
            // reported as the reason.
            if (fallo >= kIntentosParte) {
                noRegistrado(QString::fromUtf8(e.what()));
                return;
            }
            TField *hora = parte("Hora");
            // The shifts add up: 08:00:00 is tried again at 08:00:01, 08:00:03 and 08:00:06. Only
            // the start hour moves; the final hour, time and amount stay as calculated.
            hora->SetAsDateTime(hora->AsDateTime() + fallo / 86400.0);
        }
    }
    // A lone punch is removed once its report exists, while a pair is kept and marked as
    // transferred. If the deletion fails, the report remains and only a message is given.
    if (finalSolo) {
        try {
            if (!Marcaje->FindKey({Variant(NumeroMarcajeFinal)})) throw std::runtime_error("punch missing");
            Marcaje->Delete();
        } catch (const std::exception &) {
            MensajeSegunSilencio(QStringLiteral("¡Diario de marcajes no eliminado!"));
        }
    } else {
        MarcarTraspasado(NumeroMarcajeFinal);
        MarcarTraspasado(NumeroMarcajeInicio);
    }
}

bool TMDPresencia::OperarioPresente(int, TDateTime, TDateTime) const
{
    return true;
}

// Compares whole entries once the spaces are gone: "3, 12" contains 3 and 12 but not 1. An empty
// parameter matches no terminal.
bool TMDPresencia::EsTerminalInactivo(int NumeroTerminal) const
{
    QString lista = Parametro(QStringLiteral("TerminalesInactivos"));
    lista.remove(u' ');
    return lista.split(u',').contains(QString::number(NumeroTerminal));
}
