/*
 * Reads the global fGENEINIC and ModuloDatos pointers afresh at each call, so callers receive a
 * usable reference or an exception, never a null to test.
 */
#include "genew/nucleo/GeneinicRequeridos.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"

#include <QString>

TfGENEINIC &NucleoRequerido(const char *Servicio)
{
    if (!fGENEINIC) throw ENoDisponible(QString::fromLatin1(Servicio));
    return *fGENEINIC;
}

TModuloDatos &ModuloDatosRequerido(const char *Servicio)
{
    if (!ModuloDatos) throw ENoDisponible(QString::fromLatin1(Servicio));
    return *ModuloDatos;
}
