// TfCCOMRECE: deleting a line. Lines with filled-in inspection reports or an invoice stay;
// otherwise the purchase-order line goes back to "Pendiente", the line's stock movements, its
// production reports and inspection reports go, and afterwards the eco-tax lines and the
// accounting entry follow; a movement that cannot be removed keeps the line. The deletion and
// what it undoes are one unit of work: the line's own, or the one the caller (the deletion of
// the whole receipt) holds.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "production/Prodmodu.h"
#include "purchasing/CCommodu.h"

void TfCCOMRECE::Table2BeforeDelete()
{
    UltimaLineaAgregada = 0;
    // 1.
    DatosAnteriores2 = ModuloDatos ? ModuloDatos->GuardaValoresAnterioresRegistro(Table2) : Variant::null();
    ClaveAnterior2 = ModuloDatos ? ModuloDatos->GetPosicion(Table2) : Variant::null();
    const QString documento = recepcion::DocumentoLinea(Table2);
    const QString nombre = QStringLiteral("La línea de registro: ") + documento;

    // 2 and 3. Filled-in inspections and invoices keep the line.
    const QString generar = recepcion::ParametroCalidad("GenerarInfInspRecepcion");
    if ((generar == QLatin1String("SI") || generar == QLatin1String("OP")) && recepcion::TieneInspeccionesTerminadas(documento)) {
        MensajeSegunSilencio(nombre + QStringLiteral(" no puede eliminarse por tener Inspecciones asociadas que están Cumplimentadas."));
        Abort();
    }
    const QString factura = TextoCampo(Table2, QStringLiteral("NumeroFactura"));
    if (!factura.trimmed().isEmpty()) {
        MensajeSegunSilencio(nombre + QStringLiteral(" no puede eliminarse por estar asociada a la factura N. ") + factura);
        Abort();
    }

    // The unit of work of the deletion.
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    if (ErrorEnTransaccion) {
        MensajeSegunSilencio(recepcion::kTransaccionIncompleta);
        Abort();
    }
    m_unidadPropiaLinea = !TransaccionEnCurso && fGENEINIC->IniciarTransaccion();
    if (!m_unidadPropiaLinea && !TransaccionEnCurso) {
        MensajeSegunSilencio(recepcion::kTransaccionIncompleta);
        Abort();
    }

    try {
        // 4. The purchase-order line answered goes back to pending.
        const int pedido = EnteroCampo(Table2, QStringLiteral("NumeroPedido"));
        const int lineaPedido = EnteroCampo(Table2, QStringLiteral("LineaPedido"));
        if (pedido != 0 && lineaPedido != 0) {
            if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.AsignaEstadoPendienteLPedido"));
            if (!MDCompras->AsignaEstadoPendienteLPedido(pedido, lineaPedido))
                MensajeSegunSilencio(QStringLiteral("El estado de la línea de pedido asociada al registro: ") + documento
                                     + QStringLiteral(" no ha sido actualizado a pendiente."));
            if (!MDCompras->AsignaEstadoPedido(pedido))
                MensajeSegunSilencio(QStringLiteral("El estado global del pedido asociado al registro: ") + documento
                                     + QStringLiteral(" no ha sido asignado."));
        }
        // 5. The stock movements. A movement that cannot be removed keeps its line: the ledger
        // never holds a movement whose line is gone.
        if (!EliminarMovimientoLinea() || !EliminarMovimientosConsignacion()) {
            MensajeErrorSegunSilencio(QStringLiteral("Los movimientos asociados al registro de entrada: ") + documento
                                      + QStringLiteral(" no han sido eliminados."));
            Abort();
        }
        // 6. The production reports; ones that cannot be undone keep the line.
        try {
            DesenlazarProduccionLinea();
        } catch (const ENoDisponible &e) {
            MensajeSegunSilencio(e.Message());
            Abort();
        }
        // 7. The inspection reports, when the line has any.
        if (!recepcion::Filas(QStringLiteral("SELECT NumeroInforme FROM INSPECC WHERE NumeroDocumento = ") + Entrecomillar(documento)
                              + QStringLiteral(" OR NumeroDocumento LIKE ") + Entrecomillar(documento + QStringLiteral("/%")))
                 .isEmpty()) {
            if (!MDProduccion) throw ENoDisponible(QStringLiteral("TMDProduccion.EliminarInformeInspeccion"));
            if (!MDProduccion->EliminarInformeInspeccion(documento)) DatabaseError(QStringLiteral("INSPECC"));
        }
        // 8.
        fGENEINIC->DataSetBeforeDeleteStandard(Table2);
    } catch (...) {
        // Refused or failed: nothing of what was undone for it stays undone.
        recepcion::MarcarUnidadFallida();
        recepcion::TerminarUnidadLinea(m_unidadPropiaLinea);
        throw;
    }
    if (m_unidadPropiaLinea)
        Table2->OnDeleteEnded = [this](bool eliminada) {
            // A deletion refused after this point takes back what was undone for it.
            if (!eliminada) {
                recepcion::MarcarUnidadFallida();
                recepcion::TerminarUnidadLinea(m_unidadPropiaLinea);
            }
        };
}

void TfCCOMRECE::Table2AfterDelete()
{
    const int registro = EnteroCampo(Table1, QStringLiteral("NumeroRegistro"));
    bool ok = false;
    const int linea =
        ModuloDatos ? ModuloDatos->ValorAnteriorCampo(QStringLiteral("Linea"), DatosAnteriores2).trimmed().toInt(&ok) : 0;
    // The deletion of the whole receipt deletes its lines one by one: the header, its totals and
    // its accounting entry are its own business then.
    const bool enBloque = Table1->Eliminando() || Table2->ControlsDisabled();
    // 1. The eco-tax lines follow the ordinary ones, within the deletion's unit of work.
    if (!(ModuloDatos && ModuloDatos->EsEliminacionMultiple) && !enBloque) {
        if (recepcion::ParametroCompras("TieneImpuestoEcologico") == QLatin1String("SI") && ok && linea < recepcion::kPrimeraLineaEco
            && !RegenerarLineasImpuestoEcologico())
            recepcion::MarcarUnidadFallida();
        RefrescarTotalesRegistro();
    }
    if (!recepcion::TerminarUnidadLinea(m_unidadPropiaLinea) && !TransaccionEnCurso) TModuloDatos::RefrescarTabla(Table2);

    // 2. The accounting entry, in a unit of work of its own: the deletion stands whatever it does.
    if (!enBloque && recepcion::ParametroContabilidad("ContabilAutoRecepciones") == QLatin1String("SI")) {
        if (!MDCompras) throw ENoDisponible(QStringLiteral("TMDCompras.ModificarAsientoRegistroEntrada"));
        bool propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion();
        if (MDCompras->ModificarAsientoRegistroEntrada(registro, 0, 0)) {
            recepcion::TerminarUnidadLinea(propia);
        } else {
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible modificar el asiento del registro de entrada: ") + QString::number(registro)
                                 + u'!');
            if (propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
            else recepcion::MarcarUnidadFallida();
        }
    }

    // 3. The line nearest to the one deleted: the lines table moves there itself once the
    // deletion is done, within the receipt.
}
