// TMDOdetteExt: the module, its creation and destruction, and the list of implemented hooks.
#include "edi/ODETMODX.h"

TMDOdetteExt *MDOdetteExt = nullptr;

namespace {
// Clears the list when the unit is finalised, whatever filled it.
struct LimpiezaLista
{
    ~LimpiezaLista() { TMDOdetteExt::MetodosImplementados.clear(); }
};
} // namespace

QString TMDOdetteExt::MetodosImplementados;
static LimpiezaLista limpiezaLista;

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
