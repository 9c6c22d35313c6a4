// TMDOfProveedor: the module, its parameter table, its creation and destruction.
#include "supplier_offers/Opromodu.h"

#include "genew/datos/KRMTable.h"

TMDOfProveedor *MDOfProveedor = nullptr;

TMDOfProveedor::TMDOfProveedor(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDOfProveedor"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAOPRO"));
}

TMDOfProveedor::~TMDOfProveedor()
{
    if (MDOfProveedor == this) MDOfProveedor = nullptr;
}

void TMDOfProveedor::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
