// TfRRHHCAOP: deleting the shown month or year of the operator's calendar (and, when confirmed,
// of its incidences) and the personalisation of one day. A cell without a day deletes nothing.
#include "personnel/RRHHCAOP.h"

#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/Edit.h"
#include "platform/ui/StringGrid.h"

namespace {

// False (and nothing more is done) unless the answer is "SI".
bool Confirmado(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta != QLatin1String("NO");
}

} // namespace

void TfRRHHCAOP::EjecutarEliminacion(const QString &Sentencia)
{
    // The wait object lives for this call only, so the hourglass is gone again before the callers
    // refresh the tables or ask their next question.
    CursorEspera espera;
    TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QString());
}

void TfRRHHCAOP::pbEliminarClick(QObject *)
{
    // The two questions are independent: the CALENOPE rows are already deleted when the second one
    // appears, so answering "NO" there keeps the incidences but does not bring the month back.
    if (!Confirmado(QStringLiteral("¿ Realmente desea eliminar el mes del calendario ?"))) return;
    // Both deletions share this condition, so they cover the same operator and period. For
    // operator 12 in March 2024 it reads CodigoOperario = 12, MONTH(Fecha) = 3, YEAR(Fecha) =
    // 2024.
    const QString condicion = QStringLiteral("   WHERE CodigoOperario = ") + EditOperario->text()
                              + QStringLiteral("    AND MONTH(Fecha) = ") + QString::number(MesCalendario)
                              + QStringLiteral("    AND YEAR(Fecha) = ") + EditEjercicio->text();
    EjecutarEliminacion(QStringLiteral("DELETE FROM CALENOPE") + condicion);
    // The rows went through a separate SQL statement, not through the table object, so the table
    // is refreshed before the grid is filled again.
    TModuloDatos::RefrescarTabla(Calendario);
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
    if (!Confirmado(QStringLiteral("¿ Realmente desea eliminar las incidencias del mes ?"))) return;
    EjecutarEliminacion(QStringLiteral("DELETE FROM INCCALOP") + condicion);
    TModuloDatos::RefrescarTabla(IncidenciasCalendario);
    FiltrarIncidenciasMes();
    repaint();
}

void TfRRHHCAOP::pbEliminarEjercicioClick(QObject *)
{
    if (!Confirmado(QStringLiteral("¿ Realmente desea eliminar el año del calendario ?"))) return;
    // With no month in the condition the whole year goes, although only the shown month is drawn
    // again below.
    const QString condicion = QStringLiteral("   WHERE CodigoOperario = ") + EditOperario->text()
                              + QStringLiteral("    AND YEAR(Fecha) = ") + EditEjercicio->text();
    EjecutarEliminacion(QStringLiteral("DELETE FROM CALENOPE") + condicion);
    TModuloDatos::RefrescarTabla(Calendario);
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
    if (!Confirmado(QStringLiteral("¿ Realmente desea eliminar las incidencias del año ?"))) return;
    EjecutarEliminacion(QStringLiteral("DELETE FROM INCCALOP") + condicion);
    TModuloDatos::RefrescarTabla(IncidenciasCalendario);
    FiltrarIncidenciasMes();
}

void TfRRHHCAOP::EliminardiaClick(QObject *)
{
    // A cell without a day has nothing to delete.
    const QString dia = SGrid->Cells(SGrid->currentColumn(), SGrid->currentRow());
    // Row 0 lies outside the day rows 1 to 6, and toInt gives 0 for an empty or non-numeric cell,
    // so both leave before the question is asked.
    if (SGrid->currentRow() < 1 || dia.toInt() <= 0) return;
    if (!Confirmado(QStringLiteral("¿Realmente desea despersonalizar el día seleccionado del calendario?"))) return;
    // Only the day's CALENOPE row is deleted. Its INCCALOP incidences stay, and unlike the month
    // and year deletions no second question offers to remove them.
    EjecutarEliminacion(QStringLiteral("DELETE FROM CALENOPE   WHERE CodigoOperario = ") + EditOperario->text()
                        + QStringLiteral("    AND DAY(Fecha) = ") + QString::number(dia.toInt())
                        + QStringLiteral("    AND MONTH(Fecha) = ") + QString::number(MesCalendario)
                        + QStringLiteral("    AND YEAR(Fecha) = ") + EditEjercicio->text());
    TModuloDatos::RefrescarTabla(Calendario);
    MostrarMesCalendario(EncodeDate(AnoCalendario, MesCalendario, 1));
}
