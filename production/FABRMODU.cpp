// TMDFabricacion: the module, its parameter table, its creation and destruction.
#include "production/FABRMODU.h"

#include "genew/datos/KRMTable.h"

TMDFabricacion *MDFabricacion = nullptr;

TMDFabricacion::TMDFabricacion(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDFabricacion"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAFABR"));
}

TMDFabricacion::~TMDFabricacion()
{
    if (MDFabricacion == this) MDFabricacion = nullptr;
}

void TMDFabricacion::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
