// TMDAlmacen: received and pending quantities of purchase-order lines.
#include "warehouse/Almamodu.h"

#include "warehouse/AlmamodX.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

double TMDAlmacen::CantidadRecibidaPedido(int NumeroPedido, int Linea)
{
    // An extension that implements this name answers alone: its figure is returned untouched and
    // the database function is not called.
    if (MetodoExtImplementado(QStringLiteral("CantidadRecibidaPedido")))
        return Extension().CantidadRecibidaPedido(NumeroPedido, Linea);
    return FuncionLinea(QStringLiteral("dbo.fnPralix_CantidadRecibidaPedido"), NumeroPedido, Linea);
}

double TMDAlmacen::CantidadPteRecibirPedido(int NumeroPedido, int Linea)
{
    // Asks the database function directly; no extension is consulted for this figure.
    return FuncionLinea(QStringLiteral("dbo.fnPralix_CantidadPteRecibirPedido"), NumeroPedido, Linea);
}
