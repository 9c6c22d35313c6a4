// TMDAlmacen: the module, its parameter table, its creation and destruction.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMTable.h"

TMDAlmacen *MDAlmacen = nullptr;

TMDAlmacen::TMDAlmacen(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDAlmacen"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAALMA"));
}

TMDAlmacen::~TMDAlmacen()
{
    if (MDAlmacen == this) MDAlmacen = nullptr;
}

void TMDAlmacen::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
