#pragma once
// TMDEstadoPedidos: keeps the states of customer orders (PEDIDO) and their lines (LPEDIDO) in
// step with what delivery notes sent. It runs its statements on the active company's database,
// each through a query made for the call with its values as named parameters, and reports
// failures only through UltimoError, never with a message. How much a line was sent and what
// state a whole order has are answered by the server (fnPralix_CantidadEnviadaPedido,
// spPralix_SetEstadoPedido). The area modules' creation makes the one instance before any
// module can ask it for a state.
#include <QObject>
#include <QString>

class TMDEstadoPedidos : public QObject
{
    Q_OBJECT
public:
    explicit TMDEstadoPedidos(QObject *Owner = nullptr);
    ~TMDEstadoPedidos() override;

    // An empty text clears UltimoError; another is appended after a line break (or becomes
    // the whole value when it was empty).
    void AsignarUltimoError(const QString &Texto);

    // The quantity of the order line sent in delivery notes; 0 for order 0, no row or a
    // failure.
    double CantidadEnviadaPedidoLinea(int NumeroRegistro, int Linea);
    // Recomputes PEDIDO.Estado on the server; true when the procedure ran.
    bool FijarEstadoPedido(int NumeroRegistro);
    // PEDIDO.Estado of the order (empty for order 0 or a missing order); with
    // MarcarPrevistos, " (Previsto)" is appended when the order is not "Previsto" but one of
    // its lines is. Texto gets the same value.
    QString EstadoPedidoTexto(int NumeroRegistro, bool MarcarPrevistos, QString &Texto);
    // A line whose sent quantity changed: sent at least the ordered quantity turns a
    // "Pendiente" line into "Terminado"; sent less than ordered on a "Terminado" line answers
    // false with UltimoError "Reintentar" and changes nothing unless Opcion is
    // "Terminado>Pendiente", which reopens it. The order's state is recomputed after a change.
    // False for order or line 0; true, changing nothing, for every other case.
    bool ActualizarEstadoLineaPedido(int NumeroRegistro, int Linea, const QString &Opcion);

    QString UltimoError;
};

// The one instance, made with the area data modules of the active company.
extern TMDEstadoPedidos *MDEstadoPedidos;
