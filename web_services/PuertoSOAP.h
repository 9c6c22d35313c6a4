#pragma once
// What the port clients share: the call's settings from the address, the operation's names
// and the transport lent by the caller, and the services' published values kept as settings.
//
// A port client gives the calling code one interface per service port with one method per
// operation, one class per complex type whose optional elements are written only when set,
// and its factory Get + port name (no WSDL is read at run time: asking for it raises
// ENoDisponible).
#include "platform/net/ClienteSOAP.h"

namespace servicios_web {

// The operation at the address (empty: `PorDefecto`), with the transport's CA file, times
// and size limit when one is given. UseWSDL raises ENoDisponible naming the factory.
TOperacionSOAP Operacion(const QString &Factoria, bool UseWSDL, const QString &Addr, const QString &PorDefecto,
                         const TOperacionSOAP *Transporte);

// The same, for the service in the namespace, with its SOAP action (empty: none).
TOperacionSOAP Operacion(const QString &Factoria, bool UseWSDL, const QString &Addr, const QString &PorDefecto,
                         const TOperacionSOAP *Transporte, const QString &EspacioNombres, const QString &AccionSOAP);

// A service's published value (target namespace, default address) kept as a setting: the key
// of the section "ServiciosWeb" of the program's INI file; empty when it is not set.
QString AjusteServicio(const QString &Clave);

// Calls the port's operation by its name, its parameter's and its result's, with the value.
QString LlamarOperacion(TOperacionSOAP Puerto, const QString &Nombre, const QString &Parametro, const QString &Resultado,
                        const QString &Valor);

} // namespace servicios_web
