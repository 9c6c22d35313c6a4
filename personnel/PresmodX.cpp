// TMDPresenciaExt: the module, its creation and destruction, and its hooks.
#include "personnel/PresmodX.h"

QString presencia::MetodosExtImplementados;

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

void TMDPresenciaExt::TraspasarMarcajeAProduccion(int, int, const QString &) {}
