// TMDPresencia: the module, its parameter table and public state, its creation and
// destruction.
#include "personnel/Presmodu.h"

#include "genew/datos/KRMTable.h"

TMDPresencia *MDPresencia = nullptr;

TMDPresencia::TMDPresencia(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDPresencia"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAPRES"));
}

TMDPresencia::~TMDPresencia()
{
    MDPresenciaDestroy(this);
    if (MDPresencia == this) MDPresencia = nullptr;
}

void TMDPresencia::ModuloDatosCreate(QObject *Sender)
{
    ControlComunicacionesConfigurado = false;
    CrearModuloEstandar(Sender, Parametros);
    CalculoInicializado = false;
}

void TMDPresencia::MDPresenciaDestroy(QObject *)
{
    // The port is opened only by the terminal protocol; with it closed there is nothing more
    // to release.
    ControlComunicacionesConfigurado = false;
}
