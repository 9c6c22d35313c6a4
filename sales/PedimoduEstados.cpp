// TMDPedidos: the states of customer orders and of their lines.
#include "sales/Pedimodu.h"
#include "sales/PedimoduSQL.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "production/MDEstadoPedidos.h"
#include "sales/Factmodu.h"
#include "warehouse/AlmamoduSQL.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"

#include <QCoreApplication>

namespace {

// The order-state service of the active company; made here when the area modules' creation
// has not made it yet, so that no state operation runs without it.
TMDEstadoPedidos &EstadoPedidos()
{
    // The application object is passed as parent. The pointer is the shared global, so later calls
    // find this same service.
    if (!MDEstadoPedidos) MDEstadoPedidos = new TMDEstadoPedidos(QCoreApplication::instance());
    return *MDEstadoPedidos;
}

// Prefers the parameters table already open in the billing module, refreshed first so that a
// recent change is seen. If the module, the table or the field is not there, the value is read
// from PARAFACT directly.
bool ServirPrevistoPorCantidad()
{
    if (MDFacturacion && MDFacturacion->Parametros && MDFacturacion->Parametros->Active()) {
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
        if (const TField *f = MDFacturacion->Parametros->FindField(QStringLiteral("ServirPrevistoPorCantidad")))
            return f->AsString().trimmed() == QLatin1String("SI");
    }
    return almacen::PrimerValor(QStringLiteral("SELECT ServirPrevistoPorCantidad FROM PARAFACT")).trimmed() == QLatin1String("SI");
}

} // namespace

bool TMDPedidos::AsignaEstadoPedido(int NumeroRegistro)
{
    return EstadoPedidos().FijarEstadoPedido(NumeroRegistro);
}

bool TMDPedidos::AsignaEstadoPendienteLPedido(int NumeroRegistro, int Linea)
{
    // Order 0 stands for a line that belongs to no order: nothing is updated and the answer is
    // success.
    if (NumeroRegistro == 0) return true;
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("UPDATE LPEDIDO SET Estado = 'Pendiente' WHERE NumeroRegistro = ")
                                                       + Entrecomillar(QString::number(NumeroRegistro))
                                                       + QStringLiteral(" AND       Linea = ")
                                                       + Entrecomillar(QString::number(Linea)),
                                                   QStringLiteral("Silenciosa"));
    // A successful update returns no text, so any text counts as a failure even when the fallo
    // flag is not set.
    if (r.fallo || !r.texto.isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡ El estado de la linea de pedido no ha sido asignado !"));
        return false;
    }
    return true;
}

// Works in two steps. The first call passes no permission; if the service answers "Reintentar",
// the line is finished and would have to be reopened, so the user is asked. Only then is the call
// repeated, naming the permitted change.
void TMDPedidos::ActualizarSituacionPedido(int NumeroRegistro, int Linea)
{
    TMDEstadoPedidos &estados = EstadoPedidos();
    estados.ActualizarEstadoLineaPedido(NumeroRegistro, Linea, QString());
    if (estados.UltimoError != QLatin1String("Reintentar")) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("Por la modificación de la cantidad del albarán la Línea %1 del Pedido %2 "
                                             "que estaba en Terminado pasa a Pendiente ¿Desea continuar?")
                                  .arg(Linea)
                                  .arg(NumeroRegistro),
                              QStringLiteral("NO"), respuesta);
    // Any answer other than exactly "SI" leaves the line finished.
    if (respuesta == QLatin1String("SI")) estados.ActualizarEstadoLineaPedido(NumeroRegistro, Linea, QStringLiteral("Terminado>Pendiente"));
}

// Updates the lines first and the orders afterwards, because an order's overall state depends on
// its lines. For (7,1), (7,2) and (9,1) it makes three line updates and then sets orders 7 and 9
// once each. It stops at the first failure with the reason in Motivo; updates already made are not
// undone here.
bool TMDPedidos::ActualizarEstadosLineasServidas(const QList<QPair<int, int>> &Lineas, QString &Motivo)
{
    Motivo.clear();
    TMDEstadoPedidos &estados = EstadoPedidos();
    QList<int> pedidos;
    for (const auto &[pedido, linea] : Lineas) {
        // Pairs without an order or line number are skipped, not treated as errors.
        if (pedido == 0 || linea == 0) continue;
        const bool hecho = estados.ActualizarEstadoLineaPedido(pedido, linea, QString());
        // "Reintentar" only asks whether a finished line is to be reopened: without a
        // question it stays finished.
        const QString error = estados.UltimoError == QLatin1String("Reintentar") ? QString() : estados.UltimoError;
        // The service may fail without giving a reason, and then this general one is used.
        // "Reintentar" does not end up here, because UltimoError is not empty in that case.
        if (!hecho && error.isEmpty() && estados.UltimoError.isEmpty()) {
            Motivo = QStringLiteral("¡ El estado de la linea de pedido no ha sido asignado !");
            return false;
        }
        if (!error.isEmpty()) {
            Motivo = error;
            return false;
        }
        // Keeps each order once, in order of first appearance.
        if (!pedidos.contains(pedido)) pedidos << pedido;
    }
    for (int pedido : pedidos) {
        if (!estados.FijarEstadoPedido(pedido)) {
            // The service's own reason is preferred; the general text is used only when it gives
            // none.
            Motivo = estados.UltimoError.isEmpty() ? QStringLiteral("¡ El estado global del pedido no ha sido asignado !") : estados.UltimoError;
            return false;
        }
    }
    return true;
}

QString TMDPedidos::EstadoGlobalPedido(int NumeroRegistro)
{
    QString texto;
    // The state text comes back through the last argument; texto stays empty if the service writes
    // nothing to it.
    EstadoPedidos().EstadoPedidoTexto(NumeroRegistro, ServirPrevistoPorCantidad(), texto);
    return texto;
}

// True when no line has a state other than 'Previsto'. An order without lines therefore also
// qualifies, as does order 0. The second argument is ignored.
bool TMDPedidos::EsPedidoPrevistoComputable(int NumeroRegistro, int)
{
    if (NumeroRegistro == 0) return true;
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("SELECT NumeroRegistro FROM LPEDIDO   WHERE NumeroRegistro = ")
                                                   + QString::number(NumeroRegistro)
                                                   + QStringLiteral("    AND Estado <> 'Previsto'"));
    // A failed query answers false, so an error is not taken for an order made up only of planned
    // lines. In SQL a null Estado does not satisfy <>, so such a line does not count against the
    // order.
    return !r.fallo && r.texto.isEmpty();
}
