// TMDAlmacenExt: the module, its creation and destruction.
#include "warehouse/AlmamodX.h"

// Holds the module's global pointer, which the destructor clears only if it still points to the
// instance being destroyed, leaving another instance registered.
TMDAlmacenExt *MDAlmacenExt = nullptr;
QString MetodosExtImplementados;

TMDAlmacenExt::TMDAlmacenExt(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDAlmacenExt"));
}

TMDAlmacenExt::~TMDAlmacenExt()
{
    if (MDAlmacenExt == this) MDAlmacenExt = nullptr;
}

void TMDAlmacenExt::ModuloDatosCreate(QObject *)
{
    ConfigurarModulo();
}
