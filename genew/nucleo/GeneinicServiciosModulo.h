#pragma once
// The kernel's side of the general data module's services (GenemoduServicios.h): reaching a
// service that must be there.
#include "genew/modulo/GenemoduServicios.h"

namespace geneinic {
// The member, or ENoDisponible naming "TModuloDatos." + the service when it is unset.
template <class F>
const F &Servicio(const F &miembro, const char *servicio);
[[noreturn]] void ServicioNoDisponible(const char *servicio);

template <class F>
const F &Servicio(const F &miembro, const char *servicio)
{
    if (!miembro) ServicioNoDisponible(servicio);
    return miembro;
}

// EsCampoHora through the module (false for no field; ENoDisponible while the module does not
// offer it).
bool EsCampoHora(const TField *campo);
} // namespace geneinic
