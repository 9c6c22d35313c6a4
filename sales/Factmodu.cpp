// TMDFacturacion: the module, its parameter table, its creation and destruction.
#include "sales/Factmodu.h"

#include "genew/datos/KRMTable.h"

TMDFacturacion *MDFacturacion = nullptr;

TMDFacturacion::TMDFacturacion(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDFacturacion"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAFACT"));
}

TMDFacturacion::~TMDFacturacion()
{
    if (MDFacturacion == this) MDFacturacion = nullptr;
}

void TMDFacturacion::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
