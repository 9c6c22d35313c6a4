// TMDCalidad: the module, its parameter table, its creation and destruction.
#include "production/CALIMODU.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "production/ProduccionSQL.h"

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

double TMDCalidad::ParametroNumerico(const char *Campo) const
{
    if (!Parametros || !Parametros->Active() || Parametros->IsEmpty()) return 0;
    const TField *f = Parametros->FindField(QString::fromLatin1(Campo));
    return f ? produccion::NumeroDe(f->Value()) : 0;
}
