// The unit of work of a service: the caller's, or one of its own.
#include "genew/nucleo/GeneinicUnidadTrabajo.h"

#include "genew/datos/KRMDatabase.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"

UnidadTrabajoServicio::UnidadTrabajoServicio()
{
    // A transaction the caller began on the connection itself is the caller's as well.
    m_propia = !TransaccionEnCurso && !ErrorEnTransaccion && fGENEINIC
               && !(fGENEINIC->Database && fGENEINIC->Database->InTransaction()) && fGENEINIC->IniciarTransaccion();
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

void UnidadTrabajoServicio::Deshacer()
{
    if (m_propia) {
        Terminar(false);
    } else if (TransaccionEnCurso) {
        ErrorEnTransaccion = true;
    }
}
