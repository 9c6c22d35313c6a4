// TfRRHHCAOP: generating operators' calendar days from their contracts (HCONTRAT) and leaves
// (BAJA with the leave type of TSUBSDIO). A day gets a row only while the operator has a
// contract; a new row takes the default marks by weekday and month, replaced by the company
// calendar's; every generated day takes the chosen situation, or the type of a leave that covers
// it. Only the payroll and personnel programs write; each operator's days are one unit of work.
#include "personnel/RRHHCAOP.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "personnel/NomimoduSQL.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/StatusBar.h"

namespace {

// The condition that an end-date column is past the day or open (NULL, 0 or day zero).
QString AbiertaODespues(const QString &Campo, const QString &Dia)
{
    // The outer parentheses keep the ORs together when callers join this with AND; without them an
    // open end date would match rows of other operators. The comparison is inclusive, so a
    // contract ending on 15 March still covers 15 March. Day zero is tested twice because
    // TDateTime counts from 30/12/1899, while SQL Server reads a plain 0 as 01/01/1900.
    return QStringLiteral("(") + Campo + QStringLiteral(" >= ") + Dia + QStringLiteral(" OR ") + Campo
           + QStringLiteral(" = ") + nominas::LiteralFecha(EncodeDate(1899, 12, 30)) + QStringLiteral(" OR ") + Campo
           + QStringLiteral(" is Null OR ") + Campo + QStringLiteral(" = 0)");
}

QString Primera(const QString &Resultado)
{
    // A failed query and one without rows both come back as an empty string, so callers cannot
    // tell them apart. Of several rows only the first is kept.
    return Resultado.startsWith(QLatin1String("Error")) ? QString() : Resultado.section(QStringLiteral("\r\n"), 0, 0);
}

} // namespace

void TfRRHHCAOP::pbGenerar_CalendarioClick(QObject *)
{
    // Any answer that fails its validation ends the method before a row is written. The start date
    // is offered as the end date, so accepting it generates a single day.
    QString desdeOperario, hastaOperario;
    PreguntaSegunSilencio(QStringLiteral("Introduzca Desde Operario:"), desdeOperario);
    if (!ValidarEntero(desdeOperario, QStringLiteral("Desde Operario"))) return;
    PreguntaSegunSilencio(QStringLiteral("Introduzca Hasta Operario:"), hastaOperario);
    if (!ValidarEntero(hastaOperario, QStringLiteral("Hasta Operario"))) return;
    QString desdeFecha = DateToStr(Date());
    PreguntaSegunSilencio(QStringLiteral("Introduzca Desde Fecha: "), desdeFecha);
    if (!ValidarFecha(desdeFecha, QStringLiteral("Desde Fecha"))) return;
    QString hastaFecha = desdeFecha;
    PreguntaSegunSilencio(QStringLiteral("Introduzca Hasta Fecha: "), hastaFecha);
    if (!ValidarFecha(hastaFecha, QStringLiteral("Hasta Fecha"))) return;
    const QString operarios = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT CodigoOperario FROM PERSONAL WHERE ")
            + ConstruirFiltroRango(QStringLiteral("CodigoOperario"), desdeOperario, hastaOperario, QStringLiteral("ftInteger")),
        QStringLiteral("Database"), QString());
    // The result is text with one operator code per line, or a message starting with "Error",
    // which generates nothing. Each call handles its own unit of work, so a rejected row in one
    // operator's calendar does not stop the operators after it. An exception that leaves the call
    // does end the loop, and the refresh below is then skipped.
    if (!operarios.startsWith(QLatin1String("Error")))
        for (const QString &linea : operarios.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            GeneraCalendarioOperario(ConvertirTextoEnEntero(linea.trimmed()), desdeFecha, hastaFecha, EditSituacion->Text());
    TModuloDatos::RefrescarTabla(Calendario);
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
}

void TfRRHHCAOP::GeneraCalendarioOperario(int Operario, const QString &DesdeFecha, const QString &HastaFecha,
                                          const QString &Situacion)
{
    if (!m_nominas && !m_personal) return;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    CursorEspera espera;
    // The conversion to int drops any time of day, so the day matches whole-date keys and moves
    // from midnight to midnight.
    TDateTime dia = int(StrToDateTime(DesdeFecha));
    const TDateTime fin = StrToDateTime(HastaFecha);
    const QString operario = QString::number(Operario);
    const auto campo = [this](const char *nombre) { return Calendario->FieldByName(QString::fromLatin1(nombre)); };
    // The month's range of the grid would hide the generated days.
    Calendario->CancelRange();
    // A transaction is opened here only when none is running. Otherwise the caller owns it, and
    // this method may neither commit nor undo it; it reports failure through ErrorEnTransaccion.
    const bool propia = !TransaccionEnCurso && !fGENEINIC->Database->InTransaction();
    if (propia && !fGENEINIC->IniciarTransaccion()) return;
    bool correcto = true;
    try {
        // The test is at the bottom, so the start date is processed even when the end date is
        // earlier.
        do {
            const QString q = nominas::LiteralFecha(dia);
            const int contrato = ConvertirTextoEnEntero(Primera(TModuloDatos::EjecutarSentenciaSQL(
                QStringLiteral("SELECT TOP 1 NumeroContrato FROM HCONTRAT WHERE CodigoOperario = ") + operario
                    + QStringLiteral(" AND FechaInicioContrato <= ") + q + QStringLiteral(" AND ")
                    + AbiertaODespues(QStringLiteral("FechaFinalContrato"), q) + QStringLiteral(" ORDER BY NumeroContrato DESC"),
                QStringLiteral("Database"), QString())).trimmed());
            // A day without a contract is passed over entirely: no row is added, and a row already
            // there keeps its situation.
            if (contrato != 0) {
                if (!Calendario->FindKey({Variant(Operario), Variant::fromDateTime(dia)})) {
                    Calendario->Append();
                    campo("CodigoOperario")->SetAsInteger(Operario);
                    campo("Fecha")->SetAsDateTime(dia);
                    for (const char *c : {"EsDiaTrabajado", "EsDiaFestivo", "EsDiaVacaciones", "EsDiaPuente", "EsDiaPermiso"})
                        campo(c)->SetAsString(QStringLiteral("NO"));
                    // Saturday matches neither test below, so it starts with all five marks at
                    // "NO".
                    const int semana = DayOfWeek(dia); // Sunday 1 … Saturday 7
                    if (semana == 1) campo("EsDiaFestivo")->SetAsString(QStringLiteral("SI"));
                    if (semana >= 2 && semana <= 6) campo("EsDiaTrabajado")->SetAsString(QStringLiteral("SI"));
                    int a = 0, m = 0, d = 0;
                    DecodeDate(dia, a, m, d);
                    // August counts as holiday whatever the weekday. A Wednesday changes from
                    // worked to holiday, while a Sunday ends up both festive and holiday.
                    if (m == 8) {
                        campo("EsDiaVacaciones")->SetAsString(QStringLiteral("SI"));
                        campo("EsDiaTrabajado")->SetAsString(QStringLiteral("NO"));
                    }
                    // Any range left on the company table would hide days outside it from FindKey.
                    // A day found there overwrites four marks, including the August holiday;
                    // EsDiaPermiso is not copied and stays "NO". The key uses the form's
                    // CodigoCalendario, whichever operator is being generated.
                    if (CalendarioEmpresa->Active()) {
                        CalendarioEmpresa->CancelRange();
                        if (CalendarioEmpresa->FindKey({Variant(CodigoCalendario), Variant::fromDateTime(dia)}))
                            for (const char *c : {"EsDiaTrabajado", "EsDiaFestivo", "EsDiaVacaciones", "EsDiaPuente"})
                                campo(c)->SetAsString(CalendarioEmpresa->FieldByName(QString::fromLatin1(c))->AsString());
                    }
                    // Any standard exception from this Post is handled here. Cancel drops the
                    // pending row, and break leaves the day loop, not just this block, so with
                    // correcto false the operator's earlier days are undone too.
                    try {
                        Calendario->Post();
                    } catch (const std::exception &) {
                        Calendario->Cancel();
                        MensajeSegunSilencio(QStringLiteral("¡ Está intentando grabar un calendario que ya existe !"));
                        correcto = false;
                        break;
                    }
                }
                // The table stands on the day's row here, either found by FindKey or just posted.
                // For an existing row only the situation changes, so marks personalised by hand
                // survive a new generation.
                Calendario->Edit();
                QString situacion = Situacion;
                const QString baja = Primera(TModuloDatos::EjecutarSentenciaSQL(
                    QStringLiteral("SELECT DISTINCT T.TipoBaja, B.FechaInicio  FROM TSUBSDIO T JOIN BAJA B ON B.CodigoBaja = T.Codigo "
                                   "WHERE B.CodigoOperario = ")
                        + operario + QStringLiteral(" AND B.FechaInicio <= ") + q + QStringLiteral(" AND ")
                        + AbiertaODespues(QStringLiteral("B.FechaFinal"), q),
                    QStringLiteral("Database"), QString()));
                const QString tipo = ObtenerElemento(0, baja, QStringLiteral("|"));
                // A missing or unreadable start date becomes -1, which equals no ordinary calendar
                // day, so the first-day exception below does not apply.
                const TDateTime inicio = StrToDateTimeDef(ObtenerElemento(1, baja, QStringLiteral("|")), -1);
                // Only these three situations give way to a leave; any other chosen situation is
                // written as it is, even on days a leave covers.
                const bool sustituible = Situacion == QLatin1String("Alta") || Situacion == QLatin1String("Regulacion Empleo")
                                         || Situacion == QLatin1String("Regulacion Empleo Parcial");
                // The day a work accident starts keeps the chosen situation. With "Alta" and an
                // accident starting on 10 March, the 10th stays "Alta" and the 11th becomes
                // "Accidente Trabajo"; with "Regulacion Empleo Parcial" the 11th becomes
                // "Accidente Trabajo + REP".
                const bool primerDiaAccidente = tipo == QLatin1String("Accidente Trabajo") && inicio == dia;
                if (!tipo.isEmpty() && sustituible && !primerDiaAccidente)
                    situacion = tipo + (Situacion == QLatin1String("Regulacion Empleo Parcial") ? QStringLiteral(" + REP") : QString());
                campo("Situacion")->SetAsString(situacion);
                Calendario->Post();
            }
            fGENEINIC->MensajeStatusBar(StatusBar1,
                                        QStringLiteral("Generando Calendario Operario..") + operario + QStringLiteral(" Fecha..")
                                            + DateTimeToStr(dia),
                                        {}, QStringLiteral("SinTraducir"));
            // The loop does not return to the event loop between days, so the bar is painted at
            // once to show progress.
            StatusBar1->repaint();
            dia += 1;
        } while (dia <= fin);
    } catch (...) {
        // This also catches a failure of the second Post, which has no handler of its own. The
        // exception is thrown again after the transaction is settled, so the caller learns of it.
        if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        else ErrorEnTransaccion = true;
        throw;
    }
    // A rejected row reaches this point without an exception, so correcto decides between keeping
    // all of the operator's days and keeping none.
    if (propia) {
        if (correcto) fGENEINIC->FinalizarTransaccion();
        else fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!correcto) {
        ErrorEnTransaccion = true;
    }
}
