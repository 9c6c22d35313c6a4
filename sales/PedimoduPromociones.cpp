// TMDPedidos: promotions of customer orders.
#include "sales/Pedimodu.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TMDPedidos::GetPromocionesLineales(int, const QString &, TDateTime, TClientDataSet *)
{
    throw ENoDisponible(QStringLiteral("TMDPedidos.GetPromocionesLineales"));
}

QString TMDPedidos::GetPromocionesGlobales(int, TDateTime)
{
    throw ENoDisponible(QStringLiteral("TMDPedidos.GetPromocionesGlobales"));
}

void TMDPedidos::AplicarPromocionesPedido(int)
{
    throw ENoDisponible(QStringLiteral("TMDPedidos.AplicarPromocionesPedido"));
}

bool TMDPedidos::PasaFiltroPromocion(const QString &, bool, const QString &)
{
    throw ENoDisponible(QStringLiteral("TMDPedidos.PasaFiltroPromocion"));
}
