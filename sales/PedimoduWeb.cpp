// TMDPedidos: web orders, their state, their answers and their transfer into a customer
// order.
#include "sales/Pedimodu.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TMDPedidos::CalculaTotalesPedidoWeb(int, bool, QList<double> &)
{
    throw ENoDisponible(QStringLiteral("TMDPedidos.CalculaTotalesPedidoWeb"));
}

QString TMDPedidos::EstadoGlobalPedidoWeb(int)
{
    throw ENoDisponible(QStringLiteral("TMDPedidos.EstadoGlobalPedidoWeb"));
}

bool TMDPedidos::ExistePedidoClienteDelPedidoWeb(int)
{
    throw ENoDisponible(QStringLiteral("TMDPedidos.ExistePedidoClienteDelPedidoWeb"));
}

bool TMDPedidos::TraspasarPedidoWeb(int, int)
{
    throw ENoDisponible(QStringLiteral("TMDPedidos.TraspasarPedidoWeb"));
}

bool TMDPedidos::ModificarEstadoPedidoWeb(int, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDPedidos.ModificarEstadoPedidoWeb"));
}
