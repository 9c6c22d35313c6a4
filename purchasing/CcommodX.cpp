// TMDComprasExt: the module, its empty hooks, its creation and destruction.
#include "purchasing/CcommodX.h"

// Null until the code that creates the module assigns it; the constructor does not set it.
TMDComprasExt *MDComprasExt = nullptr;

const QString TMDComprasExt::MetodosImplementados;

TMDComprasExt::TMDComprasExt(QObject *Owner) : TModuloDatosBase(Owner)
{
    setObjectName(QStringLiteral("MDComprasExt"));
}

TMDComprasExt::~TMDComprasExt()
{
    // Only the instance held in the global clears it, so destroying another one leaves the pointer
    // in place.
    if (MDComprasExt == this) MDComprasExt = nullptr;
}

void TMDComprasExt::ModuloDatosCreate(QObject *)
{
    ConfigurarModulo();
}

bool TMDComprasExt::MetodoExtImplementado(const QString &Nombre)
{
    // The colons force a whole-name match: in ":AB:" the name "A" is sought as ":A:" and not
    // found. An empty name is refused first.
    return !Nombre.isEmpty() && MetodosImplementados.contains(u':' + Nombre + u':');
}

void TMDComprasExt::GeneraPedidoCompras(const QString &, int &NumeroPedido, int &Linea)
{
    NumeroPedido = 0;
    Linea = 0;
}

void TMDComprasExt::CalcularVencimientosFactura(int, int, int) {}

bool TMDComprasExt::EnviarPedidoPorEMail(int, const QString &)
{
    return false;
}

bool TMDComprasExt::AsignaEstadoSolicitudMaterial(int)
{
    return true;
}

QString TMDComprasExt::PostprocesarEntrada(int, const QString &)
{
    return QString();
}
