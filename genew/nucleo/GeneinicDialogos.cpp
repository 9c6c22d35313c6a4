// The kernel's dialog entry points, set by the general dialogs at start.
#include "genew/nucleo/GeneinicDialogos.h"

#include "genew/modulo/GeneinicExcepciones.h"

TDialogosNucleo &DialogosNucleo()
{
    static TDialogosNucleo dialogos;
    return dialogos;
}

namespace geneinic {

void DialogoNoDisponible(const char *dialogo)
{
    throw ENoDisponible(QString::fromLatin1(dialogo));
}

} // namespace geneinic
