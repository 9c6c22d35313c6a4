/*
 * Gives access to the order, warehouse and invoicing modules through their global pointers,
 * throwing ENoDisponible when the needed pointer is null. Callers therefore receive a usable
 * reference or result and need no null test.
 */
#include "edi/ODETMODUModulosPedido.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "sales/Factmodu.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"

namespace edi_pedidos {

TMDPedidos &ModuloPedidos()
{
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos"));
    return *MDPedidos;
}

TMDAlmacen &ModuloAlmacen()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

QString ModalidadIVAPedido(int NumeroRegistro)
{
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalculaModalidadIVASerie"));
    return MDFacturacion->CalculaModalidadIVASerie(NumeroRegistro);
}

} // namespace edi_pedidos
