// TMDCalidad: the module, its parameter table, its creation and destruction.
#include "production/CALIMODU.h"

#include "genew/datos/KRMTable.h"

TMDCalidad *MDCalidad = nullptr;

TMDCalidad::TMDCalidad(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDCalidad"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARACALI"));
}

TMDCalidad::~TMDCalidad()
{
    if (MDCalidad == this) MDCalidad = nullptr;
}

void TMDCalidad::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
