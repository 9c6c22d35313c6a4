// TfCCOMPEDI: deleting a line. The line's inspection reports, the work part of its
// subcontracted operation, the state of the supplier-offer line and of the material-request
// line it came from are changed before the line goes, all in one unit of work with the
// deletion: a refused deletion leaves them as they were.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "production/Prodmodu.h"
#include "purchasing/CCommodu.h"
#include "offers/Opromodu.h"

// Deletes the current order line as one unit of work. EliminarLinea asks the user, opens a
// transaction unless one is already in course, and calls Table2->Delete(). That call fires
// Table2BeforeDelete, which changes the linked records while the row can still be read, and
// Table2AfterDelete, which updates the order's state and puts the grid back in place. An exception
// raised in the first handler stops the deletion and comes back here, where the transaction is
// undone or marked as failed. The three share ClaveAnterior2, ErrorEnTransaccion and
// EstaEliminandoCabecera.
void TfCCOMPEDI::EliminarLinea()
{
    if (EnEdicion(Table2) || !Table2->Active() || TModuloDatos::EsTablaVacia(Table2)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    const bool yaFallida = ErrorEnTransaccion;
    // True only when this call opened the transaction, and only then does it close it below. With
    // an outer one in course IniciarTransaccion is not called, and the deletion joins the outer
    // work.
    const bool propia = !yaFallida && !TransaccionEnCurso && fGENEINIC->IniciarTransaccion();
    bool eliminada = false, rechazada = false;
    if (!yaFallida && (propia || TransaccionEnCurso)) {
        try {
            Table2->Delete();
            // Delete can come back without throwing and still have left the error flag raised;
            // that counts as a failure.
            eliminada = !ErrorEnTransaccion;
        } catch (const EAbort &) {
            // A quiet refusal, such as a NO to the question in Table2BeforeDelete: the user
            // already knows, so no failure message follows.
            rechazada = true;
        } catch (const std::exception &) {
        }
    }
    if (propia) {
        // A commit that returns false turns the deletion into a failure, so the rollback on the
        // next line runs too.
        if (eliminada) eliminada = fGENEINIC->FinalizarTransaccion();
        if (!eliminada) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    } else if (!eliminada && TransaccionEnCurso) {
        // Work begun elsewhere is not rolled back from here. The flag marks it as failed, and a
        // later EliminarLinea reads it as yaFallida and does not try to delete.
        ErrorEnTransaccion = true;
    }
    if (!eliminada) {
        if (!rechazada) MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
        // What the unit of work took back is read again.
        TModuloDatos::RefrescarTabla(Table2);
        RefrescarCabecera();
    }
}

void TfCCOMPEDI::Table2BeforeDelete()
{
    // Taken while the row still exists; Table2AfterDelete uses it to find the place again.
    ClaveAnterior2 = ModuloDatos ? ModuloDatos->GetPosicion(Table2) : Variant::null();
    // A multiple deletion asks nothing per line; neither does the deletion of the whole order,
    // which the user confirmed with all its lines.
    const bool multiple = ModuloDatos && ModuloDatos->EsEliminacionMultiple;
    if (!multiple && !EstaEliminandoCabecera && Table2->FieldByName(QStringLiteral("Estado"))->AsString() == QLatin1String("Terminado")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("La línea de pedido ha sido recepcionada. ¿Desea continuar en cualquier caso?"),
                                  QStringLiteral("NO"), respuesta);
        // Comes before the first change to a linked record.
        if (respuesta != QLatin1String("SI")) Abort();
    }
    const int pedido = EnteroCampo(Table2, "NumeroPedido");
    const int linea = EnteroCampo(Table2, "Linea");
    if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion"));
    if (!MDProduccion->EliminarInformeInspeccion(QStringLiteral("PP:") + QString::number(pedido) + u'/' + QString::number(linea)))
        DatabaseError(QStringLiteral("INSPECC"));
    const QString articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    if (EsReferenciaOF(articulo)) EliminarParteSubcontratacion(articulo);

    const int oferta = EnteroCampo(Table2, "NumeroOferta");
    const int lineaOferta = EnteroCampo(Table2, "LineaOferta");
    // Both numbers are needed to name an offer line; a zero in either skips the step.
    if (oferta != 0 && lineaOferta != 0) {
        if (!MDOfProveedor) throw ENoDisponible(QStringLiteral("TMDOfProveedor"));
        if (!MDOfProveedor->AsignaEstadoOfertadaLOferta(oferta, lineaOferta))
            MensajeSegunSilencio(QStringLiteral("¡El estado de la linea de oferta Nº ") + QString::number(oferta)
                                 + QStringLiteral(" no ha sido actualizado a ofertada!"));
        if (!MDOfProveedor->AsignaEstadoOferta(oferta))
            MensajeSegunSilencio(QStringLiteral("¡El estado global de la oferta Nº ") + QString::number(oferta)
                                 + QStringLiteral(" no ha sido asignado!"));
    }

    const QString solicitud = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT NumeroSolicitud, Linea FROM LSOLIMAT  WHERE NumeroPedido=") + QString::number(pedido)
            + QStringLiteral("        AND LineaPedido=") + QString::number(linea),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    const QString fila = solicitud.startsWith(QLatin1String("Error")) ? QString() : solicitud.section(QStringLiteral("\r\n"), 0, 0);
    if (!fila.isEmpty()) {
        if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras"));
        const int numero = fila.section(u'|', 0, 0).toInt();
        if (!MDCompras->AsignaEstadoCursadaLSolicitud(numero, fila.section(u'|', 1, 1).toInt()))
            MensajeSegunSilencio(QStringLiteral("¡El estado de la linea de solicitud Nº ") + fila
                                 + QStringLiteral(" no ha sido actualizado a cursada!"));
        if (!MDCompras->AsignaEstadoSolicitudMaterial(numero))
            MensajeSegunSilencio(QStringLiteral("¡El estado global de la solicitud Nº ") + QString::number(numero)
                                 + QStringLiteral(" no ha sido asignado!"));
    }
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table2);
}

void TfCCOMPEDI::Table2AfterDelete()
{
    DibujoLineas.clear();
    // In these cases the state, the refresh and the repositioning are not repeated for each line.
    if (MotivoGrabacion == QLatin1String("ModificacionCabecera") || EstaEliminandoCabecera
        || (ModuloDatos && ModuloDatos->EsEliminacionMultiple))
        return;
    if (MDCompras) MDCompras->AsignaEstadoPedido(EnteroCampo(Table1, "NumeroPedido"));
    RefrescarCabecera();
    // When the saved position can no longer be reached, the cursor goes to the last line.
    if (ModuloDatos && !ClaveAnterior2.isNull() && !ModuloDatos->GotoPosicion(Table2, ClaveAnterior2)) Table2->Last();
}
