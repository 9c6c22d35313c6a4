// The operations of the kernel that this build does not offer yet. Each one raises
// ENoDisponible naming itself, so that no caller takes a missing service for a done one.
#include "genew/nucleo/Geneinic.h"

namespace {

[[noreturn]] void NoDisponible(const char *operacion)
{
    throw ENoDisponible(QString::fromLatin1(operacion));
}

} // namespace

void TfGENEINIC::TratamientoDocumentacionElectronica(const QString &, const QString &)
{
    NoDisponible("TratamientoDocumentacionElectronica");
}

