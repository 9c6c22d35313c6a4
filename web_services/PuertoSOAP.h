#pragma once
// What the generated port clients share: the call's settings from the address, the
// operation's names and the transport lent by the caller.
#include "platform/net/ClienteSOAP.h"

namespace servicios_web {

// The operation at the address (empty: `PorDefecto`), with the transport's CA file, times
// and size limit when one is given. UseWSDL raises ENoDisponible naming the factory.
TOperacionSOAP Operacion(const QString &Factoria, bool UseWSDL, const QString &Addr, const QString &PorDefecto,
                         const TOperacionSOAP *Transporte);

// The same, for the service in the namespace, with its SOAP action (empty: none).
TOperacionSOAP Operacion(const QString &Factoria, bool UseWSDL, const QString &Addr, const QString &PorDefecto,
                         const TOperacionSOAP *Transporte, const QString &EspacioNombres, const QString &AccionSOAP);

// Calls the port's operation by its name, its parameter's and its result's, with the value.
QString LlamarOperacion(TOperacionSOAP Puerto, const QString &Nombre, const QString &Parametro, const QString &Resultado,
                        const QString &Valor);

} // namespace servicios_web
