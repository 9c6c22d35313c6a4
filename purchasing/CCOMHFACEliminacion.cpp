// TfCCOMHFAC: the deletion of an invoice. An invoice with a managed due date stays; otherwise
// the receipts' accounting entries are rewritten, the receipt lines lose the invoice, and the
// book row, the due dates and the Intrastat items of those lines go, all in one unit of work:
// the caller's when one is open, else one of the deletion's own that ends with the row itself.
// The Intrastat items are gathered before the lines lose the invoice.
#include "purchasing/CCOMHFAC.h"

#include "accounting/Contmodu.h"
#include "purchasing/CCommodu.h"
#include "warehouse/AlmamoduSQL.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <memory>

namespace {

const QString kTransaccionIncompleta = QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

} // namespace

// Deleting the row sets off Table1BeforeDelete, which does the related work first. If Delete
// throws with m_unidadPropia still set, those steps had succeeded and the row itself failed, so
// the unit is undone here. After a failure within the steps the flag is already clear and nothing
// is undone twice.
void TfCCOMHFAC::EliminarRegistroActual()
{
    // A booked invoice is not barred, but the user is warned that its accounting entry will have
    // to be adjusted by hand.
    if (Table1->FieldByName(QStringLiteral("Contabilizada"))->AsString().trimmed() == QLatin1String("SI")) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¡ ATENCION !. La Factura está contabilizada.  Si contesta \"SI\" deberá ajustar el "
                                                 "asiento correspondiente. ¿Desea Continuar?."),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta == QLatin1String("NO")) return;
    }
    try {
        Table1->Delete();
    } catch (...) {
        // The row could not go: nothing of the deletion stays.
        if (m_unidadPropia && fGENEINIC) {
            // Cleared before the rollback, so an exception from that call does not leave the form
            // believing it still owns an open unit.
            m_unidadPropia = false;
            fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        }
        // Passed on so that the caller learns that the invoice was not deleted.
        throw;
    }
}

// Works in three stages: checks that change nothing, the choice of the unit of work, and the
// changes. Any failure ends in Abort, whose exception keeps the row from being deleted. Both
// modules are demanded at the start so that a missing one cannot interrupt work half done.
void TfCCOMHFAC::Table1BeforeDelete()
{
    if (!MDContabilidad) throw ENoDisponible(QStringLiteral("TMDContabilidad.EliminarPartidasIntrastat"));
    if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.ModificarAsientoRegistroEntrada"));
    const QString factura = NombreFactura();
    const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    const QString numero = Table1->FieldByName(QStringLiteral("NumeroFactura"))->AsString();
    const int ejercicio = Table1->FieldByName(QStringLiteral("Ejercicio"))->AsInteger();
    const int documento = Table1->FieldByName(QStringLiteral("NumeroDocumento"))->AsInteger();
    const int empresa = Table1->FieldByName(QStringLiteral("EmpresaContable"))->AsInteger();
    // Used for the book row and the due dates, which belong to the accounting company. The receipt
    // lines are updated in "Database" instead.
    const QString baseDatos = BaseDatosEmpresaContable();
    // Covers PAGO and COBRO alike; each statement adds its own NumeroOrden range.
    const QString condicionPagos = QStringLiteral(" WHERE Ejercicio = ") + QString::number(ejercicio) + QStringLiteral(" AND NumeroEfecto = ")
                                   + QString::number(documento);

    // 1. Managed due dates keep the invoice.
    const QString gestionados =
        TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT COUNT(*) FROM PAGO") + condicionPagos
                + QStringLiteral(" AND NumeroOrden <= 99 AND ISNULL(Situacion, '') NOT IN ('Pendiente Aceptar', 'Iniciativa Propia', "
                                 "'Iniciativa Proveedor')"),
            baseDatos, QStringLiteral("Silenciosa"))
            .section(QStringLiteral("\r\n"), 0, 0)
            .trimmed()
        + u'|'
        + TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT COUNT(*) FROM COBRO") + condicionPagos
                                                 + QStringLiteral(" AND NumeroOrden >= 100 AND ISNULL(Situacion, '') NOT IN "
                                                                  "('Pendiente Aceptar', 'Remesable', 'No Remesable')"),
                                             baseDatos, QStringLiteral("Silenciosa"))
              .section(QStringLiteral("\r\n"), 0, 0)
              .trimmed();
    // Both tables are counted whatever m_cobros says. One managed payment and no collection gives
    // "1|0" and stops the deletion. So does a failed count, as its error text cannot match "0|0".
    // A null situation also counts as managed: ISNULL turns it into '', which is in neither list,
    // whereas a bare null would drop out of NOT IN.
    if (gestionados != QLatin1String("0|0")) {
        MensajeSegunSilencio(QStringLiteral("¡No se puede eliminar la factura ") + factura
                             + QStringLiteral(" porque hay efectos ya gestionados."));
        Abort();
    }

    // 2 and 3. The caller's unit of work, or one of the deletion's own.
    if (ErrorEnTransaccion) Abort();
    // A caller's unit already marked with an error is refused just above, since its work is to be
    // undone anyway. The flag is set once the new unit has really started, so that just a unit
    // opened here is ever ended here.
    if (!TransaccionEnCurso) {
        if (!fGENEINIC || !fGENEINIC->IniciarTransaccion()) Abort();
        m_unidadPropia = true;
    }
    CursorEspera espera;
    // Guards the steps that follow: after the first failure the rest are skipped, and the user
    // gets the message of that step alone.
    bool correcto = true;
    const auto fallo = [&](const QString &aviso) {
        MensajeSegunSilencio(aviso);
        correcto = false;
    };
    try {
        // The receipt lines of the invoice, before they lose it.
        QList<int> registros;
        QStringList partidas;
        const std::unique_ptr<TKRMQuery> lineas = almacen::Abrir(
            nullptr, QStringLiteral("SELECT NumeroRegistro, Linea FROM LENTRADA WHERE CodigoProveedor = ") + QString::number(proveedor)
                         + QStringLiteral(" AND NumeroFactura = ") + almacen::Literal(numero)
                         + QStringLiteral(" ORDER BY NumeroRegistro, Linea"));
        // A null query is treated as an invoice without receipt lines.
        for (; lineas && !lineas->Eof(); lineas->Next()) {
            const int registro = lineas->FieldByName(QStringLiteral("NumeroRegistro"))->AsInteger();
            if (!registros.contains(registro)) registros << registro;
            partidas << QString::number(registro) + u'/' + lineas->FieldByName(QStringLiteral("Linea"))->AsString();
        }
        // 4.
        TModuloDatos::RefrescarTabla(MDContabilidad->Parametros);
        // The entry is rewritten once per receipt, however many of its lines the invoice carries,
        // and just when receipts are booked automatically.
        if (TextoCampoSiExiste(MDContabilidad->Parametros, QStringLiteral("ContabilAutoRecepciones")).trimmed() == QLatin1String("SI"))
            for (int registro : registros)
                if (correcto && !MDCompras->ModificarAsientoRegistroEntrada(registro, 0, 0))
                    fallo(QStringLiteral("No ha sido posible modificar el asiento del registro de entrada de la factura: ") + factura);
        // 5.
        bool fallida = false;
        QString respuesta;
        if (correcto) {
            // The supplier is part of the condition because two suppliers may use the same invoice
            // number.
            respuesta = TModuloDatos::EjecutarSentenciaSQL(
                QStringLiteral("UPDATE LENTRADA SET NumeroFactura = '' WHERE CodigoProveedor = ") + QString::number(proveedor)
                    + QStringLiteral(" AND NumeroFactura = ") + almacen::Literal(numero),
                QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
            // Failure is told by the flag; the returned text serves as the reason in the message.
            if (fallida)
                fallo(QStringLiteral("Las líneas del documento de entrada de la factura: ") + factura
                      + QStringLiteral(" no han sido actualizadas. Motivo: ") + respuesta);
        }
        // 6.
        if (correcto) {
            // The book row is found by year and document number, not by the supplier's invoice
            // number.
            respuesta = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM RECIBIDA WHERE Ejercicio = ")
                                                               + QString::number(ejercicio) + QStringLiteral(" AND NumeroDocumento = ")
                                                               + QString::number(documento),
                                                           baseDatos, QStringLiteral("Silenciosa"), fallida);
            if (fallida)
                fallo(QStringLiteral("El documento de contabilidad de la factura: ") + factura
                      + QStringLiteral(" no ha sido eliminado. Motivo: ") + respuesta);
        }
        // 7.
        if (correcto) {
            // The bills reached here have passed the count of step 1, so none of them was managed
            // at that moment.
            TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("DELETE FROM ") + (m_cobros ? QStringLiteral("COBRO") : QStringLiteral("PAGO"))
                                                   + condicionPagos
                                                   + (m_cobros ? QStringLiteral(" AND NumeroOrden >= 100") : QStringLiteral(" AND NumeroOrden <= 99")),
                                               baseDatos, QStringLiteral("Silenciosa"), fallida);
            if (fallida) fallo(QStringLiteral("Los efectos asociados a la factura: ") + factura + QStringLiteral(" no pueden eliminarse."));
        }
        // 8. The Intrastat items of the invoice's receipt lines.
        for (const QString &partida : partidas)
            if (correcto && !MDContabilidad->EliminarPartidasIntrastat(QStringLiteral("Importacion"), partida, empresa))
                fallo(QStringLiteral("¡Se ha producido un error eliminando las partidas de Intrastat asociadas a la factura: ") + factura
                      + QStringLiteral("!"));
        // 9.
        if (correcto && fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table1);
    } catch (const EAbort &) {
        // An abort is a silent stop, so no message is added, but it counts as a failure and leads
        // to the undoing below.
        correcto = false;
    } catch (const std::exception &e) {
        // The exception is not let through here: it is reported and turned into a failure, so that
        // step 10 still runs.
        const QString motivo = ExceptionMessage(e);
        MensajeSegunSilencio(QStringLiteral("¡Se ha producido un error eliminando el registro: ") + factura + QStringLiteral("!")
                             + (motivo.isEmpty() ? QString() : QStringLiteral(" Motivo: ") + motivo));
        correcto = false;
    }
    // 10. A failure undoes every step: the own unit at once, the caller's when it ends.
    if (!correcto) {
        // The flag is cleared before Abort because that exception reaches the handler in
        // EliminarRegistroActual, which would otherwise end the unit a second time.
        if (m_unidadPropia) {
            m_unidadPropia = false;
            MensajeSegunSilencio(kTransaccionIncompleta);
            if (fGENEINIC) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        } else {
            // Another owner's unit must not be ended from here. The mark tells that owner to undo
            // it, and makes further deletions within the same unit stop at the start.
            ErrorEnTransaccion = true;
        }
        // Done after the rollback of an own unit, so the grid shows the lines with their invoice
        // again.
        RefrescarEntradas();
        // Has to come last: it leaves by exception, and it is what holds back the deletion of the
        // row.
        Abort();
    }
}
