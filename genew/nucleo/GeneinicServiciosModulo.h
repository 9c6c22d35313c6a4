#pragma once
// The kernel's side of the general data module's services (GenemoduServicios.h): reaching a
// service that must be there, and the kernel's own rule for time fields while the module does
// not offer it.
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

// EsCampoHora through the module, or its own rule while the module does not offer it.
bool EsCampoHora(const TField *campo);
} // namespace geneinic
