// TfCCOMPEDI: deleting an order: its lines, its associated records and its header in one unit
// of work, or within the one its caller opened.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QApplication>

namespace {

const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

bool EnEdicion(const TDataSet *d)
{
    return d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert;
}

} // namespace

void TfCCOMPEDI::Eliminar1Click(QObject *)
{
    if (EnEdicion(Table1) || EnEdicion(Table2) || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de querer eliminar el registro y todas sus líneas?"), QStringLiteral("NO"),
                              respuesta);
    if (respuesta != QLatin1String("SI")) return;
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
    EstaEliminandoCabecera = false;
    if (propia) {
        if (eliminado && !ErrorEnTransaccion) {
            if (!fGENEINIC->FinalizarTransaccion()) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        } else {
            if (eliminado) MensajeSegunSilencio(kTransaccionIncompleta);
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
    EstaEliminandoCabecera = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString numero = QString::number(Table1->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger());
    QString motivo;
    try {
        // The lines go in the unit of work the header's deletion runs in, whoever opened it.
        const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("DELETE FROM LPEDIDOC WHERE NumeroPedido = ") + numero, QStringLiteral("Database"),
            QStringLiteral("Silenciosa"));
        if (resultado.startsWith(QLatin1String("Error"))) DatabaseError(resultado);
        EliminarAsociadosCabecera();
        if (ErrorEnTransaccion) DatabaseError(QString());
        if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
    } catch (const EAbort &) {
        motivo = QStringLiteral("-");
    } catch (const std::exception &e) {
        motivo = ExceptionMessage(e);
        QString texto = QStringLiteral("¡Se ha producido un error eliminando el registro: ") + numero + QStringLiteral("!");
        if (!motivo.isEmpty()) texto += QStringLiteral(" Motivo: ") + motivo;
        MensajeSegunSilencio(texto);
        if (motivo.isEmpty()) motivo = QStringLiteral("-");
    }
    QApplication::restoreOverrideCursor();
    if (!motivo.isEmpty()) {
        if (TransaccionEnCurso) ErrorEnTransaccion = true;
        Abort();
    }
}

void TfCCOMPEDI::EliminarAsociadosCabecera()
{
    if (ModuloDatos && !ModuloDatos->EliminarRegistrosAsociados(Table1) && TransaccionEnCurso) ErrorEnTransaccion = true;
}
