// TfFACTALBA: the life of a line once it is posted or deleted: its unit of work, the renewal of
// its stock movements, the state of the customer-order line it serves, the note's freight and
// the eco-fee lines, the work orders it delivers and the customer-article agreement written
// from it.
#include "sales/Factalba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "production/MDEstadoPedidos.h"
#include "sales/EspecificacionLineaVenta.h"
#include "sales/Pedimodu.h"
#include "sales/VentasImpuestoEcologico.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QStringList>

namespace {

// The fields whose change renews a line's stock movements.
const QString kCamposStock = QStringLiteral("CodigoAlmacenSalida;CodigoArticulo;Version;NumeroLote;Cantidad;Cantidad2;Ubicacion");

// Records a failure that was told to the user but not thrown. The flag makes CerrarUnidadLinea
// undo the unit and makes later posts refuse to join it. With no unit open there is nothing to
// undo, so the flag is left alone.
void MarcarUnidadFallida()
{
    if (TransaccionEnCurso) ErrorEnTransaccion = true;
}

// The exit and entry movements stored with a line (0 when none).
void MovimientosLinea(int Nota, int Linea, int &Salida, int &Entrada)
{
    // The reply is one row with its columns split by "|". A missing or non-numeric part becomes 0:
    // "5021|" gives exit 5021 and entry 0.
    const QStringList numeros = almacen::Ejecutar(QStringLiteral("SELECT NumeroMovimiento, NumeroMovimientoEntrada FROM LALBARAN "
                                                                 "WHERE NumeroAlbaran = ")
                                                      + QString::number(Nota) + QStringLiteral(" AND Linea = ") + QString::number(Linea),
                                                  QStringLiteral("Silenciosa"))
                                    .PrimeraFila()
                                    .split(u'|');
    Salida = numeros.value(0).trimmed().toInt();
    Entrada = numeros.value(1).trimmed().toInt();
}

} // namespace

// Compares the current values with the snapshot in DatosAnteriores2, for a list of fields
// separated by ";". Without the data module there is nothing to compare with and the answer is
// false.
bool TfFACTALBA::HaCambiadoLinea(const QString &Campos)
{
    return ModuloDatos && ModuloDatos->HaCambiadoValorCampo(Table2, Campos, DatosAnteriores2);
}

// Prepares a line's post: validates it, opens a unit of work if none is open, and removes stock
// movements that are about to be replaced. The unit stays open on a normal exit, and
// Table2AfterPost closes it.
void TfFACTALBA::Table2BeforePost()
{
    if (ModificandoDescripcionAmpliada) return;
    // Kept because the dataset has left insert or edit mode by the time Table2AfterPost runs, and
    // its steps depend on which of the two it was.
    EstadoAnterior2 = Table2->State();
    // Validation comes before the unit is opened, so a rejected line leaves nothing to close.
    if (!ValidacionDatosOK(nullptr)) Abort();
    m_unidadLinea = false;
    // Imports and the line changes made under HayQueModificarLinea neither open a unit here nor
    // stop at one that has failed.
    if (!EsImportacionPedidos && !HayQueModificarLinea) {
        // A unit of work that has already failed takes nothing more; an open one takes every
        // step of this post and is ended by whoever opened it.
        if (ErrorEnTransaccion) {
            MensajeSegunSilencio(TransaccionNoCompletada);
            Abort();
        }
        if (!TransaccionEnCurso) {
            if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
            // m_unidadLinea remembers that this post opened the unit. It stays false when the post
            // joins one already open, and then CerrarUnidadLinea leaves that unit to its owner.
            m_unidadLinea = fGENEINIC->IniciarTransaccion();
            if (!m_unidadLinea) {
                MensajeSegunSilencio(TransaccionNoCompletada);
                Abort();
            }
        }
    }
    try {
        // The line always takes the customer of its note, whatever it held before.
        Table2->FieldByName(QStringLiteral("CodigoCliente"))->SetAsInteger(EnteroCampo(Table1, QStringLiteral("CodigoCliente")));
        // Only an edited line is handled here, as an inserted one has no movements yet.
        // Table2AfterPost creates the new movements under the same conditions, plus insertion; the
        // two tests must change together, or a line could end with no movement or with two.
        if (EstadoAnterior2 == TDataSetState::dsEdit && (HayQueModificarLinea || EsDuplicacionAlbaran || HaCambiadoLinea(kCamposStock)))
            EliminarMovimientosLinea();
        if (fGENEINIC) fGENEINIC->DataSetBeforePostStandard(Table2);
    } catch (...) {
        // Undoes the unit without a message, because the exception that follows already reports
        // the problem.
        CerrarUnidadLinea(false);
        throw;
    }
}

// Removes the movements of the line as stored, so that Table2AfterPost can create them again from
// the new values. A failed removal does not stop the post: it is told and marks the unit, which is
// then undone as a whole at the end.
void TfFACTALBA::EliminarMovimientosLinea()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.EliminarMovimiento"));
    // The numbers stored with the line: the movement service writes them after the line's post.
    int salida = 0, entrada = 0;
    MovimientosLinea(NumeroAlbaran(), EnteroCampo(Table2, QStringLiteral("Linea")), salida, entrada);
    // The assembly movements are located through the exit movement's number, so they go before it.
    if (Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat() >= 0 && salida != 0) MDAlmacen->EliminarMovimientosMontaje(salida);
    if (salida != 0 && !MDAlmacen->EliminarMovimiento(salida)) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar el Movimiento Número: ") + QString::number(salida) + u'!');
        MarcarUnidadFallida();
    }
    if (entrada != 0 && !MDAlmacen->EliminarMovimiento(entrada)) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar el Movimiento de Entrada Número: ") + QString::number(entrada)
                             + u'!');
        MarcarUnidadFallida();
    }
    // The row is about to be posted, and without this it would save the numbers of movements that
    // have just been removed.
    Table2->FieldByName(QStringLiteral("NumeroMovimiento"))->SetAsInteger(0);
    Table2->FieldByName(QStringLiteral("NumeroMovimientoEntrada"))->SetAsInteger(0);
}

// Builds the request for the stock movement as "name=value" lines, for example "NumeroAlbaran=120"
// and "Linea=3". The entry warehouse, date, time, customer and note number come from the header.
// The exit warehouse, article, quantities, amount, lot, version and location come from the line.
QString TfFACTALBA::PeticionMovimiento() const
{
    const auto cabecera = [this](const char *c) { return TextoCampo(Table1, QString::fromLatin1(c)); };
    const auto linea = [this](const char *c) { return TextoCampo(Table2, QString::fromLatin1(c)); };
    return QStringList{QStringLiteral("CodigoAlmacenEntrada=") + cabecera("CodigoAlmacenEntrada"),
                       QStringLiteral("CodigoArticulo=") + linea("CodigoArticulo"),
                       QStringLiteral("Fecha=") + cabecera("Fecha"),
                       QStringLiteral("Hora=") + cabecera("Hora"),
                       QStringLiteral("CodigoCliente=") + cabecera("CodigoCliente"),
                       QStringLiteral("CodigoAlmacenSalida=") + linea("CodigoAlmacenSalida"),
                       QStringLiteral("Cantidad=") + linea("Cantidad"),
                       QStringLiteral("Cantidad2=") + linea("Cantidad2"),
                       QStringLiteral("Importe=") + linea("Importe"),
                       QStringLiteral("NumeroAlbaran=") + cabecera("NumeroAlbaran"),
                       QStringLiteral("Linea=") + linea("Linea"),
                       QStringLiteral("NumeroLote=") + linea("NumeroLote"),
                       QStringLiteral("Version=") + linea("Version"),
                       QStringLiteral("Ubicacion=") + linea("Ubicacion")}
        .join(kCRLF);
}

// Runs what depends on the stored line, then closes the unit and refreshes. Failures that are only
// marked let the remaining steps run and are settled at the close; an exception undoes the unit at
// once, if this post opened it.
void TfFACTALBA::Table2AfterPost()
{
    if (ModificandoDescripcionAmpliada) return;
    try {
        // Numbers from this limit on belong to the eco-fee lines. They serve no order, move no
        // stock and do not trigger their own calculation again, but their post still closes its
        // unit below.
        if (EnteroCampo(Table2, QStringLiteral("Linea")) < ventas::kPrimeraLineaImpuestoEcologico) {
            const bool insertada = EstadoAnterior2 == TDataSetState::dsInsert;
            // 1. The customer-order line served.
            const int pedido = EnteroCampo(Table2, QStringLiteral("NumeroRegistro"));
            const int lineaPedido = EnteroCampo(Table2, QStringLiteral("LineaRegistro"));
            // An edit that leaves both quantities as they were does not change what has been
            // served, so the order is not recomputed.
            if (pedido != 0 && !EsImportacionPedidos && (insertada || HaCambiadoLinea(QStringLiteral("Cantidad;Cantidad2")))) {
                if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.ActualizarSituacionPedido"));
                MDPedidos->ActualizarSituacionPedido(pedido, lineaPedido);
                // A state the server could not recompute is told; the post goes on.
                const QString error = MDEstadoPedidos ? MDEstadoPedidos->UltimoError : QString();
                // "Reintentar" is treated as a state and not as a message for the user, so it is
                // skipped.
                if (!error.isEmpty() && error != QLatin1String("Reintentar")) MensajeSegunSilencio(error);
            }
            // 2. The eco-fee lines.
            if (ventas::TieneImpuestoEcologico()) GenerarLineasImpuestoEcologico();
            // 3. Freight, packages and net weight.
            AsignarPortes(EsImportacionPedidos && EsNuevoAlbaran ? QStringLiteral("PortesSegunPedido") : QString());
            // 4. The stock movements.
            if (insertada || HayQueModificarLinea || EsDuplicacionAlbaran || HaCambiadoLinea(kCamposStock)) {
                if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.InsertarMovimientoAlbaran"));
                const QString respuesta = MDFacturacion->InsertarMovimientoAlbaran(PeticionMovimiento(), QString());
                // The service reports failure in its reply and not by throwing. The line is
                // already posted at this point, so marking the unit is what gets it undone.
                if (respuesta.startsWith(QLatin1String("Error:"))) {
                    MensajeSegunSilencio(respuesta);
                    MarcarUnidadFallida();
                }
            }
            // 5. The work orders the line delivers.
            const QString ampliada = TextoCampo(Table2, QStringLiteral("DescripcionAmpliada"));
            const int linea = EnteroCampo(Table2, QStringLiteral("Linea"));
            // When the description moves from one work order to another, the old link is removed
            // before the new one is added: from "OT:15" to "OT:18", the line leaves order 15 and
            // joins 18.
            if (EstadoAnterior2 == TDataSetState::dsEdit && ampliada != m_ampliadaAnterior && EsReferenciaOT(m_ampliadaAnterior))
                ActualizarAlbaranesOrdenTrabajo(m_ampliadaAnterior, NumeroAlbaran(), QStringLiteral("Eliminar"), linea);
            // A reference in the description wins and is sent even if it has not changed. Without
            // one, a line with a positive amount from a work-order import is linked to
            // NumeroOrdenSinValorar.
            if (EsReferenciaOT(ampliada))
                ActualizarAlbaranesOrdenTrabajo(ampliada, NumeroAlbaran(), QStringLiteral("Insertar"), linea);
            else if (EsImportacionOT && NumeroOrdenSinValorar > 0 && Table2->FieldByName(QStringLiteral("Importe"))->AsFloat() > 0)
                ActualizarAlbaranesOrdenTrabajo(QStringLiteral("OT:") + QString::number(NumeroOrdenSinValorar), NumeroAlbaran(),
                                                QStringLiteral("Insertar"), linea);
            // 6. The customer-article agreement written from the line.
            if (ParametroFacturacion("AgregarPrecioAEspec") == QLatin1String("SI")) {
                // The agreement reports failure through this variable, which then counts against
                // the whole unit.
                bool fallida = false;
                GenerarEspecificacionDesdeLinea(Table2, &fallida);
                if (fallida) MarcarUnidadFallida();
            }
            CamposModificados.clear();
        }
    } catch (...) {
        CerrarUnidadLinea(false);
        throw;
    }
    // The close comes before the refreshes so that the grid shows the final result, whether the
    // unit was kept or undone. The header is read again too, as the freight step works on the
    // note. Under HayQueModificarLinea both refreshes are left out.
    CerrarUnidadLinea(true);
    if (!HayQueModificarLinea) TModuloDatos::RefrescarTabla(Table1);
    if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table2);
    if (!HayQueModificarLinea) TModuloDatos::RefrescarTabla(Table2);
}

// Only "Insertar" adds the link; any other operation text removes it. A refusal is not shown here,
// it just marks the unit as failed.
void TfFACTALBA::ActualizarAlbaranesOrdenTrabajo(const QString &Referencia, int Albaran, const QString &Operacion, int Linea)
{
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.ActualizarAlbaranOrdenTrabajo"));
    int orden = 0;
    QString motivo;
    if (!MDFacturacion->ActualizarAlbaranOrdenTrabajo(Referencia, Albaran, Linea, Operacion == QLatin1String("Insertar"), orden, motivo))
        MarcarUnidadFallida();
}

// Ends the unit only if this line's post opened it. Avisar is false when an exception is on its
// way: the unit is then undone in silence. With Avisar true, a marked failure is told and undone,
// and otherwise the unit is confirmed.
void TfFACTALBA::CerrarUnidadLinea(bool Avisar)
{
    if (!m_unidadLinea || !fGENEINIC) return;
    // Cleared before anything else, so a second call for the same post does nothing.
    m_unidadLinea = false;
    if (ErrorEnTransaccion || !Avisar) {
        if (Avisar) MensajeSegunSilencio(TransaccionNoCompletada);
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        return;
    }
    fGENEINIC->FinalizarTransaccion();
    TransaccionEnCurso = false;
}

// An empty reply means success. Any other text is the reason for a refusal, which is told but does
// not mark the unit: a line is kept even if its freight could not be reassigned.
void TfFACTALBA::AsignarPortes(const QString &Opciones)
{
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.AsignarEmbalajeYTransporte"));
    const QString respuesta = MDFacturacion->AsignarEmbalajeYTransporte(NumeroAlbaran(), Opciones);
    if (!respuesta.isEmpty())
        MensajeSegunSilencio(QStringLiteral("¡El tipo de portes, el peso neto y el número de bultos no han sido reasignados!Motivo: ")
                             + respuesta);
}

// Describes the note to the calculation shared by sales documents: which table holds the lines,
// which field links them and which customer and currency apply. The values come from the header,
// so Table1 must be on the note that owns the line.
void TfFACTALBA::GenerarLineasImpuestoEcologico()
{
    ventas::DocumentoImpuestoEcologico documento;
    documento.TablaLineas = QStringLiteral("LALBARAN");
    documento.CampoNumero = QStringLiteral("NumeroAlbaran");
    documento.Numero = NumeroAlbaran();
    documento.CodigoCliente = TextoCampo(Table1, QStringLiteral("CodigoCliente"));
    documento.CodigoMoneda = EnteroCampo(Table1, QStringLiteral("CodigoMoneda"));
    documento.ConAlmacenSalida = true;
    ventas::CalculaLineasImpuestoEcologico(documento, ModalidadIVASerie);
}

void TfFACTALBA::Table2BeforeDelete()
{
    if (ModuloDatos) DatosAnteriores2 = ModuloDatos->GuardaValoresAnterioresRegistro(Table2);
    const int nota = NumeroAlbaran();
    const int linea = EnteroCampo(Table2, QStringLiteral("Linea"));
    // After the deletion the row can no longer be read, so its key is kept as "note;line", for
    // example "120;3". Table2AfterDelete takes the line number from its second part.
    ClaveAnterior2 = Variant(QString::number(nota) + u';' + QString::number(linea));
    const QString referencia = QString::number(nota) + u'/' + QString::number(linea);
    // This check comes before the order, the stock and the work order are touched, so a refused
    // deletion leaves them as they were.
    if (MDFacturacion && MDFacturacion->EsAlbaranFacturado(nota, linea)) {
        MensajeSegunSilencio(QStringLiteral("No se puede eliminar la línea del albarán: ") + referencia
                             + QStringLiteral(" por estar asociada a una factura"));
        Abort();
    }
    // The order line and the movements: their failures are told and the deletion goes on.
    const int pedido = EnteroCampo(Table2, QStringLiteral("NumeroRegistro"));
    if (pedido != 0 && MDPedidos) {
        // The order line goes back to pending first, so that the state of the whole order is
        // assigned with that change already made.
        if (!MDPedidos->AsignaEstadoPendienteLPedido(pedido, EnteroCampo(Table2, QStringLiteral("LineaRegistro"))))
            MensajeSegunSilencio(QStringLiteral("El estado de la línea de pedido asociada a la línea de albarán: ") + referencia
                                 + QStringLiteral(" no ha sido actualizado a pendiente."));
        if (!MDPedidos->AsignaEstadoPedido(pedido))
            MensajeSegunSilencio(QStringLiteral("El estado global del pedido asociado a la línea de albarán: ") + referencia
                                 + QStringLiteral(" no ha sido asignado."));
    }
    if (MDAlmacen) {
        int salida = 0, entrada = 0;
        // Read while the line still exists in LALBARAN, since its row is the source of both
        // numbers.
        MovimientosLinea(nota, linea, salida, entrada);
        if (salida != 0) MDAlmacen->EliminarMovimientosMontaje(salida);
        if (salida != 0 && !MDAlmacen->EliminarMovimiento(salida))
            MensajeSegunSilencio(QStringLiteral("El movimiento asociado a la línea de albarán: ") + referencia
                                 + QStringLiteral(" no ha sido eliminado."));
        if (entrada != 0 && !MDAlmacen->EliminarMovimiento(entrada))
            MensajeSegunSilencio(QStringLiteral("El movimiento de entrada asociado a la línea de albarán: ") + referencia
                                 + QStringLiteral(" no ha sido eliminado."));
    }
    // The work order the line delivered no longer lists it.
    const QString ampliada = TextoCampo(Table2, QStringLiteral("DescripcionAmpliada"));
    // Uses the description of the line being deleted, the last moment at which the reference can
    // be read from it.
    if (EsReferenciaOT(ampliada)) ActualizarAlbaranesOrdenTrabajo(ampliada, nota, QStringLiteral("Eliminar"), linea);
    if (fGENEINIC) fGENEINIC->DataSetBeforeDeleteStandard(Table2);
}

// Brings the rest of the note up to date once a line has gone: eco-fee lines first, then freight,
// then both tables on screen.
void TfFACTALBA::Table2AfterDelete()
{
    // When the whole note or several records are being deleted, recalculating after each line
    // would be wasted work on data that is still going away.
    if (m_eliminandoAlbaran || (ModuloDatos && ModuloDatos->EsEliminacionMultiple)) return;
    const int linea = ClaveAnterior2.toString().section(u';', 1, 1).toInt();
    // Deleting an eco-fee line does not start the calculation, which could otherwise create it
    // again at once.
    if (ventas::TieneImpuestoEcologico() && linea < ventas::kPrimeraLineaImpuestoEcologico) GenerarLineasImpuestoEcologico();
    AsignarPortes(QString());
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
}
