// TMDPedidos: the module, its tables, its creation and destruction.
#include "sales/Pedimodu.h"

#include "genew/datos/KRMTable.h"

TMDPedidos *MDPedidos = nullptr;

TMDPedidos::TMDPedidos(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDPedidos"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAPEDI"));
    Pedido = CrearTabla(QStringLiteral("Pedido"), QStringLiteral("PEDIDO"));
    LPedido = CrearTabla(QStringLiteral("LPedido"), QStringLiteral("LPEDIDO"));
}

TMDPedidos::~TMDPedidos()
{
    // The global is cleared only while it still points here, so destroying an old instance after
    // its successor was assigned leaves the successor reachable.
    if (MDPedidos == this) MDPedidos = nullptr;
}

void TMDPedidos::ModuloDatosCreate(QObject *Sender)
{
    // Only Parametros is handed to the standard set-up; Pedido and LPedido are just created.
    CrearModuloEstandar(Sender, Parametros);
}
