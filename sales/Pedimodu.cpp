// TMDPedidos: the module, its parameter table, its creation and destruction.
#include "sales/Pedimodu.h"

#include "genew/datos/KRMTable.h"

TMDPedidos *MDPedidos = nullptr;

TMDPedidos::TMDPedidos(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDPedidos"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAPEDI"));
}

TMDPedidos::~TMDPedidos()
{
    if (MDPedidos == this) MDPedidos = nullptr;
}

void TMDPedidos::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
