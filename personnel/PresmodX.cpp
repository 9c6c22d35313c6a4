// TMDPresenciaExt: the module, its creation and destruction.
#include "personnel/PresmodX.h"

TMDPresenciaExt *MDPresenciaExt = nullptr;

TMDPresenciaExt::TMDPresenciaExt(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDPresenciaExt"));
}

TMDPresenciaExt::~TMDPresenciaExt()
{
    if (MDPresenciaExt == this) MDPresenciaExt = nullptr;
}

void TMDPresenciaExt::ModuloDatosCreate(QObject *)
{
    ConfigurarModulo();
}
