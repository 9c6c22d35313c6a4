// TMDPrimas: the module, its parameter table, its creation and destruction.
#include "personnel/PRIMMODU.h"

#include "genew/datos/KRMTable.h"

TMDPrimas *MDPrimas = nullptr;

TMDPrimas::TMDPrimas(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDPrimas"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAPRIM"));
}

TMDPrimas::~TMDPrimas()
{
    if (MDPrimas == this) MDPrimas = nullptr;
}

void TMDPrimas::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
