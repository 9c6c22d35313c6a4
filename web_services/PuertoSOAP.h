#pragma once
// What the generated port clients share: the call's settings from the address, the
// operation's names and the transport lent by the caller.
#include "platform/net/ClienteSOAP.h"

namespace servicios_web {

// The operation at the address (empty: `PorDefecto`), with the transport's CA file, times
// and size limit when one is given. UseWSDL raises ENoDisponible naming the factory.
TOperacionSOAP Operacion(const QString &Factoria, bool UseWSDL, const QString &Addr, const QString &PorDefecto,
                         const TOperacionSOAP *Transporte);

} // namespace servicios_web
