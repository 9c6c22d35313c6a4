// The general data module's services that the kernel's standard handlers reach by link.
#include "genew/nucleo/GeneinicServiciosModulo.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/Field.h"

namespace geneinic {

void ServicioNoDisponible(const char *servicio)
{
    throw ENoDisponible(QStringLiteral("TModuloDatos.") + QString::fromLatin1(servicio));
}

bool EsCampoHora(const TField *campo)
{
    if (!campo) return false;
    return Servicio(ServiciosModuloDatos().esCampoHora, "EsCampoHora")(campo);
}

} // namespace geneinic
