// TMDCompras: the module, its parameter table, its creation and destruction.
#include "purchasing/CCommodu.h"

#include "genew/datos/KRMTable.h"

TMDCompras *MDCompras = nullptr;

TMDCompras::TMDCompras(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDCompras"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARACCOM"));
}

TMDCompras::~TMDCompras()
{
    if (MDCompras == this) MDCompras = nullptr;
}

void TMDCompras::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
