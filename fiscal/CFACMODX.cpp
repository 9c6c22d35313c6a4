// The extension module of the fiscal invoice module: no operation implemented.
#include "fiscal/CFACMODX.h"

QString fiscal::MetodosExtImplementados;
TMDCFacturaExt *MDCFacturaExt = nullptr;

QString TMDCFacturaExt::GetSentenciaSQLContable_CSG_240(int, int)
{
    return QString();
}

QString TMDCFacturaExt::GetSentenciaSQLContable_SSG_240(int, int)
{
    return QString();
}

TListaLineasDetalleTicketBAI TMDCFacturaExt::GetLineasDetalleParaTicketBAI(int)
{
    return {};
}

TMDCFacturaExt &ExtensionCFactura()
{
    static TMDCFacturaExt propia;
    return MDCFacturaExt ? *MDCFacturaExt : propia;
}
