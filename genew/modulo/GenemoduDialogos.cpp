// The one set of the module's dialog entry points.
#include "genew/modulo/GenemoduDialogos.h"

TDialogosModulo &DialogosModulo()
{
    static TDialogosModulo dialogos;
    return dialogos;
}
