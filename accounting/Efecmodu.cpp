// TMDEfectos: the module, its parameter table, its creation and destruction.
#include "accounting/Efecmodu.h"

#include "genew/datos/KRMTable.h"

TMDEfectos *MDEfectos = nullptr;

TMDEfectos::TMDEfectos(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDEfectos"));
    Parametros = CrearTabla(QStringLiteral("Parametros"), QStringLiteral("PARAEFEC"));
}

TMDEfectos::~TMDEfectos()
{
    if (MDEfectos == this) MDEfectos = nullptr;
}

void TMDEfectos::ModuloDatosCreate(QObject *Sender)
{
    CrearModuloEstandar(Sender, Parametros);
}
