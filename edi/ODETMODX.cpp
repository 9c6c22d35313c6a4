// TMDOdetteExt: the module, its creation and destruction.
#include "edi/ODETMODX.h"

TMDOdetteExt *MDOdetteExt = nullptr;

TMDOdetteExt::TMDOdetteExt(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDOdetteExt"));
}

TMDOdetteExt::~TMDOdetteExt()
{
    if (MDOdetteExt == this) MDOdetteExt = nullptr;
}

void TMDOdetteExt::ModuloDatosCreate(QObject *)
{
    ConfigurarModulo();
}
