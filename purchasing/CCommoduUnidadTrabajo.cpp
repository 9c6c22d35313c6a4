// The unit of work of a purchasing service: the caller's, or one of its own.
#include "purchasing/CCommoduUnidadTrabajo.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"

namespace compras {

UnidadTrabajoServicio::UnidadTrabajoServicio()
    : m_propia(!TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC && fGENEINIC->IniciarTransaccion())
{
}

UnidadTrabajoServicio::~UnidadTrabajoServicio()
{
    if (m_propia) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
}

bool UnidadTrabajoServicio::Terminar(bool Correcto)
{
    if (!m_propia) return Correcto;
    m_propia = false;
    if (Correcto && fGENEINIC->FinalizarTransaccion()) return true;
    fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
    return false;
}

} // namespace compras
