// The services of the data module that this build does not offer yet. Each one raises
// ENoDisponible naming itself, so that no caller takes a missing service for a done one.
#include "genew/Geneinic.h"
#include "genew/Genemodu.h"

namespace {

[[noreturn]] void NoDisponible(const char *operacion)
{
    throw ENoDisponible(QString::fromLatin1(operacion));
}

} // namespace

