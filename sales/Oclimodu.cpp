// TMDOfertas: the module, its parameter table, its creation and destruction.
#include "sales/Oclimodu.h"

#include "genew/datos/KRMTable.h"

TMDOfertas *MDOfertas = nullptr;

TMDOfertas::TMDOfertas(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDOfertas"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAOCLI"));
}

TMDOfertas::~TMDOfertas()
{
    if (MDOfertas == this) MDOfertas = nullptr;
}

void TMDOfertas::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
