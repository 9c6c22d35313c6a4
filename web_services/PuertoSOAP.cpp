// The settings of a port's call.
#include "web_services/PuertoSOAP.h"

#include "genew/modulo/GeneinicExcepciones.h"

namespace servicios_web {

TOperacionSOAP Operacion(const QString &Factoria, bool UseWSDL, const QString &Addr, const QString &PorDefecto,
                         const TOperacionSOAP *Transporte)
{
    if (UseWSDL) throw ENoDisponible(Factoria + QStringLiteral(" (WSDL)"));
    TOperacionSOAP o;
    if (Transporte) o = *Transporte;
    o.Direccion = Addr.trimmed().isEmpty() ? PorDefecto : Addr.trimmed();
    return o;
}

} // namespace servicios_web
