// TMDProduccion: the default work report of an operation (a start, an end, or an end with the
// quantities and times still planned), written and posted in one unit of work; and operation
// times by the pace of work (the activity, 100 being the standard): a time at a given activity
// and the activity of a work centre, from its calendar, its own activity or a fixed figure.
#include "production/Prodmodu.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicUnidadTrabajo.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "production/ProduccionSQL.h"
#include "warehouse/AlmamoduSQL.h"

#include <algorithm>
#include <cmath>

namespace {

// How many times the default report is tried with a new number before it fails.
constexpr int kIntentosNumeroParte = 10;

} // namespace

// A faster pace shortens the time in proportion: with the standard at 100, a time of 2 at activity
// 125 gives 100 * 2 / 125 = 1.6. Activity 0 counts as no activity known and gives the time back
// unrounded; any other result has four decimals. While the parameters table is closed the standard
// stays 0, and so does the result.
double TMDProduccion::GetTiempoSegunActividad(double Tiempo, double Actividad)
{
    if (Actividad == 0) return Tiempo;
    double estandar = 0;
    if (Parametros && Parametros->Active()) estandar = Parametros->FieldByName(QStringLiteral("ActividadStandard"))->AsFloat();
    return RedondearDecimales(4, estandar * Tiempo / Actividad);
}

// CfgActividad names the source: "S/Calendario" the centre's calendar row of the date, "S/Centro"
// the centre's own record, any other text the figure itself, so "110" gives 110.
double TMDProduccion::GetActividadCentro(const QString &CodigoProceso, const QString &CfgActividad, TDateTime Fecha)
{
    double actividad = 0;
    if (CfgActividad == QLatin1String("S/Calendario")) {
        // The calendar has no fallback to the centre: without a date nothing is read, the activity
        // stays 0 and the last line turns it into 100.
        if (Fecha != 0)
            actividad = almacen::PrimerNumero(QStringLiteral("SELECT Actividad FROM CALENPRO   WHERE CodigoProceso = ")
                                              + almacen::Literal(CodigoProceso) + QStringLiteral("    AND Fecha = ")
                                              + almacen::LiteralFecha(Fecha));
    } else {
        if (CfgActividad == QLatin1String("S/Centro"))
            actividad = almacen::PrimerNumero(QStringLiteral("SELECT Actividad FROM PROCESO   WHERE Codigo = ")
                                              + almacen::Literal(CodigoProceso));
        // A fixed figure, and the fallback of a centre without activity (0 for "S/Centro").
        if (actividad == 0) actividad = ConvertirTextoEnReal(CfgActividad, QString());
    }
    // Zero never leaves here, because GetTiempoSegunActividad takes 0 as no activity at all.
    return actividad == 0 ? 100 : actividad;
}

// Answers true also when there is nothing to write (the operation is already started, or does not
// exist); false means that the unit of work was undone and the user told. Only the standard mode
// computes quantities and times; the other modes write them as 0.
bool TMDProduccion::GenerarPartePorDefecto(int CodigoOperario, int NumeroOrden, int NumeroSecuencia, TDateTime FechaInicio,
                                           TDateTime HoraInicio, TDateTime FechaFinal, TDateTime HoraFinal, const QString &Modo)
{
    // 1. Times of day, to the second.
    const auto segundos = [](TDateTime Hora) { return std::round(TimeOf(Hora) * 86400.0) / 86400.0; };
    // The starting time is part of the report's key: the INSERT and ActualizarParte must get the
    // same value, so it is rounded once, here. A fraction of 43200.4 seconds becomes 43200,
    // exactly 0.5 of a day.
    HoraInicio = segundos(HoraInicio);
    HoraFinal = segundos(HoraFinal);
    const bool iniciar = Modo == QLatin1String("Iniciar Operacion");
    const bool estandar = Modo == QLatin1String("Finalizar Operacion con Datos Standard");

    // 2. An operation already started needs no starting report.
    if (iniciar && GradoAvanceOperacion(NumeroOrden, NumeroSecuencia) != QLatin1String("0")) return true;
    double hecha = 0, preparacionHecha = 0;
    if (estandar) {
        // Date 0 sets no date limit. The elements come in the order of the names asked for, so 0
        // is the finished quantity and 1 the setup time; a shorter answer leaves both at 0, as if
        // nothing had been reported.
        const Variant situacion = SituacionOperacionVar(NumeroOrden, NumeroSecuencia,
                                                        QStringLiteral("CantidadTerminada;TiempoPreparacion"), 0);
        if (situacion.isArray() && situacion.count() >= 2) {
            hecha = produccion::NumeroDe(situacion[0]);
            preparacionHecha = produccion::NumeroDe(situacion[1]);
        }
    }

    // 3. The operation.
    const auto op = produccion::Consulta(QStringLiteral("SELECT Cantidad, UnidadTiempo, TiempoEjecucionPrev, TiempoPreparacionPrev, "
                                                        "TipoOperacion, CodigoProceso, CodigoComponente, NumeroOperacion, Tarifa "
                                                        "FROM OORDEN WHERE NumeroOrden = ")
                                         + QString::number(NumeroOrden) + QStringLiteral(" AND NumeroSecuencia = ")
                                         + QString::number(NumeroSecuencia));
    if (!op || op->Eof()) return true;
    const auto real = [&](const char *campo) { return produccion::NumeroDe(op->FieldByName(QString::fromLatin1(campo))->Value()); };
    const auto texto = [&](const char *campo) { return op->FieldByName(QString::fromLatin1(campo))->AsString(); };

    // 4. What is still to make by the plan.
    double terminada = 0, ejecucion = 0, preparacion = 0;
    if (estandar) {
        // Planned 100 with 30 reported leaves 70; with 120 reported it leaves 0, not a negative
        // quantity.
        terminada = std::max(0.0, real("Cantidad") - hecha);
        const double previsto = real("TiempoEjecucionPrev");
        // For "P/Hora" the planned figure is a rate and divides: 70 pieces at 35 take 2. For other
        // units it is a time per piece and multiplies: 70 pieces at 0.05 take 3.5. A rate of 0
        // gives no time instead of a division by zero.
        if (texto("UnidadTiempo") == QLatin1String("P/Hora"))
            ejecucion = previsto != 0 ? terminada / previsto : 0;
        else
            ejecucion = previsto * terminada;
        // Setup is all or nothing: once some setup time has been reported, none is added, even if
        // less than planned was used.
        if (real("TiempoPreparacionPrev") != 0 && preparacionHecha == 0) preparacion = real("TiempoPreparacionPrev");
    }
    // An external operation is reported under operator 0, which then serves for the rate lookup,
    // the row and the posting alike.
    const int operario = texto("TipoOperacion") == QLatin1String("Externa") ? 0 : CodigoOperario;
    QString tiempoOperario = QStringLiteral("NULL"), tarifaOperario = QStringLiteral("NULL");
    // Both texts go into the statement as they are, so NULL stays the keyword unless the parameter
    // is "SI". The operator's time is the execution time alone, without setup.
    if (ParametroProduccion("AsignarTiempoOperarioAuto") == QLatin1String("SI")) {
        tarifaOperario = almacen::LiteralNumero(
            produccion::NumeroDe(produccion::PrimerDato(QStringLiteral("SELECT TarifaHoraria FROM OPERARIO   WHERE Codigo = ")
                                                        + QString::number(operario))));
        tiempoOperario = almacen::LiteralNumero(ejecucion);
    }
    // Grade "1" is started and "3" finished; a mode with another text leaves the grade NULL.
    QString grado = QStringLiteral("NULL");
    if (iniciar)
        grado = almacen::Literal(QStringLiteral("1"));
    else if (estandar || Modo == QLatin1String("Finalizar Operacion"))
        grado = almacen::Literal(QStringLiteral("3"));

    // 5 to 7. The row and its posting, one unit of work.
    UnidadTrabajoServicio unidad;
    // Failures in here are thrown, so that the single handler below undoes the row and its posting
    // together.
    try {
        if (!AbrirParte()) throw EAbort(QStringLiteral("Error abriendo la tabla PARTE"));
        int numero = 0;
        almacen::Respuesta r;
        // The number is read again for each try, since another workstation may have taken it in
        // between: a highest number of 412 gives 413, and if that is taken meanwhile, the next try
        // gives 414. A failure of any kind uses up a try.
        for (int intento = 0; intento < kIntentosNumeroParte; ++intento) {
            numero = int(almacen::PrimerNumero(QStringLiteral("SELECT MAX(NumeroParte) FROM PARTE"))) + 1;
            r = almacen::Ejecutar(
                QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, FechaFinal, HoraFinal, NumeroParte, NumeroOrden, "
                               "NumeroSecuencia, CodigoProceso, CodigoComponente, NumeroOperacion, CantidadTerminada, "
                               "TiempoPreparacion, TiempoEjecucion, TarifaOperario, TiempoOperario, PiezasContables, Tarifa, "
                               "GradoAvance) VALUES (")
                    + QString::number(operario) + u',' + almacen::LiteralFecha(DateOf(FechaInicio)) + u','
                    + almacen::LiteralFecha(HoraInicio) + u',' + almacen::LiteralFecha(DateOf(FechaFinal)) + u','
                    + almacen::LiteralFecha(HoraFinal) + u',' + QString::number(numero) + u',' + QString::number(NumeroOrden) + u','
                    + QString::number(NumeroSecuencia) + u',' + almacen::Literal(texto("CodigoProceso")) + u','
                    + almacen::Literal(texto("CodigoComponente")) + u',' + QString::number(int(real("NumeroOperacion"))) + u','
                    + almacen::LiteralNumero(terminada) + u',' + almacen::LiteralNumero(preparacion) + u','
                    + almacen::LiteralNumero(ejecucion) + u',' + tarifaOperario + u',' + tiempoOperario + u','
                    + almacen::Literal(QStringLiteral("SI")) + u',' + almacen::LiteralNumero(real("Tarifa")) + u',' + grado + u')',
                QStringLiteral("Silenciosa"));
            if (!r.fallo) break;
        }
        // Holds the reply of the last try, so this is reached with a failure only after all ten.
        if (r.fallo) throw EAbort(r.texto.trimmed());
        // Posts the row by the key just written; numero is still the number of the try that
        // succeeded.
        if (!ActualizarParte(operario, DateOf(FechaInicio), HoraInicio, numero)) throw EAbort();
        // The error flag is tested first, so that the unit is not committed when the posting has
        // raised it.
        if (ErrorEnTransaccion || !unidad.Terminar(true)) throw EAbort();
    } catch (const std::exception &) {
        // Undone before the refresh, so that the table is read again without the discarded row.
        unidad.Deshacer();
        // An error while refreshing is swallowed, so that the message and the false answer still
        // follow.
        if (Parte && Parte->Active()) {
            try {
                TModuloDatos::RefrescarTabla(Parte);
            } catch (const std::exception &) {
            }
        }
        MensajeSegunSilencio(QStringLiteral("¡Generación incorrecta del parte de trabajo!"));
        return false;
    }
    return true;
}
