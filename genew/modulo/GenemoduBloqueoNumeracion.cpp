#include "genew/modulo/GenemoduBloqueoNumeracion.h"

#include "genew/modulo/GenemoduHooks.h"

namespace genemodu {

QString BloqueoNumeracion()
{
    const auto &h = HooksGenemodu();
    return h.transaccionEnCurso && h.transaccionEnCurso() ? QStringLiteral(" WITH(UPDLOCK, HOLDLOCK)") : QString();
}

} // namespace genemodu
