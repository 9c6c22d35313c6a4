#pragma once
// The data modules an order made from an EDI message needs, each raising the kernel's
// not-available error when the program has not made it.
#include <QString>

class TMDPedidos;
class TMDAlmacen;

namespace edi_pedidos {

TMDPedidos &ModuloPedidos();
TMDAlmacen &ModuloAlmacen();
// The VAT mode of the order numbered NumeroRegistro, by its series.
QString ModalidadIVAPedido(int NumeroRegistro);

} // namespace edi_pedidos
