// TfCCOMPEDI: deleting an order: its lines one by one through their own rules, its associated
// records and its header in one unit of work, or within the one its caller opened.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

namespace {

const QString kTransaccionIncompletaEliminacion = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

} // namespace

void TfCCOMPEDI::EliminarDocumento()
{
    const bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
    bool eliminado = false;
    try {
        Table1->Delete();
        eliminado = true;
    } catch (const EAbort &) {
    } catch (const std::exception &) {
        if (!propia) ErrorEnTransaccion = TransaccionEnCurso;
        MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error eliminando el registro !"));
    }
    if (propia) {
        if (eliminado && !ErrorEnTransaccion) {
            if (!fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        } else {
            if (eliminado) MensajeSegunSilencio(kTransaccionIncompletaEliminacion);
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        }
    }
    if (!eliminado || !TransaccionEnCurso) TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}

void TfCCOMPEDI::Table1BeforeDelete()
{
    if (!(ModuloDatos && ModuloDatos->EsEliminacionMultiple) && Table1->FieldByName(QStringLiteral("Estado"))->AsString() == QLatin1String("Terminado")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("El pedido está recepcionado. ¿Desea continuar en cualquier caso?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) Abort();
    }
    // The lines, the records they changed and the header go in one unit of work: the one the
    // caller opened, or this deletion's own, which ends with the header's delete. A unit of work
    // that has already failed deletes nothing more.
    bool propia = false;
    if (!IniciarUnidadEliminacion(propia)) {
        if (!ErrorEnTransaccion) MensajeSegunSilencio(kTransaccionIncompletaEliminacion);
        Abort();
    }
    const QString numero = QString::number(Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger());
    QString motivo;
    EstaEliminandoCabecera = true;
    {
        // The hourglass while the lines go.
        CursorEspera espera;
        try {
            EliminarFilas(Table2);
            EliminarAsociadosCabecera();
            if (ErrorEnTransaccion) DatabaseError(QString());
            fGENEINIC->DataSetBeforeDeleteStandard(Table1);
        } catch (const EAbort &) {
            motivo = QStringLiteral("-");
        } catch (const std::exception &e) {
            motivo = ExceptionMessage(e);
            QString texto = QStringLiteral("¡Se ha producido un error eliminando el registro: ") + numero + QStringLiteral("!");
            if (!motivo.isEmpty()) texto += QStringLiteral(" Motivo: ") + motivo;
            MensajeSegunSilencio(texto);
            if (motivo.isEmpty()) motivo = QStringLiteral("-");
        }
    }
    EstaEliminandoCabecera = false;
    if (!motivo.isEmpty()) {
        if (propia) MensajeSegunSilencio(kTransaccionIncompletaEliminacion);
        DeshacerUnidadEliminacion(propia);
        Abort();
    }
    CerrarUnidadConEliminacion(propia);
}

void TfCCOMPEDI::EliminarAsociadosCabecera()
{
    if (ModuloDatos && !ModuloDatos->EliminarRegistrosAsociados(Table1) && TransaccionEnCurso) ErrorEnTransaccion = true;
}
