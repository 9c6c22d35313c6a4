// TMDProduccion: the module, its parameter table, its creation and destruction.
#include "production/Prodmodu.h"

#include "genew/datos/KRMTable.h"

TMDProduccion *MDProduccion = nullptr;

TMDProduccion::TMDProduccion(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDProduccion"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAPROD"));
    Inspeccion = CrearTabla(QStringLiteral("Inspeccion"), QStringLiteral("INSPECC"));
    LInspeccion = CrearTabla(QStringLiteral("LInspeccion"), QStringLiteral("LINSPECC"));
}

TMDProduccion::~TMDProduccion()
{
    if (MDProduccion == this) MDProduccion = nullptr;
}

void TMDProduccion::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
