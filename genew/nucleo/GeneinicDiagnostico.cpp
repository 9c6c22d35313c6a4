// The installation diagnoses at start: each topic is checked by the diagnosis host of the
// general dialogs, which reports what it finds; the result is true when there is nothing to
// report.
#include "genew/nucleo/Geneinic.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/GeneinicDialogos.h"

bool TfGENEINIC::DiagnosticoInstalacionOK(const QString &Opciones)
{
    return geneinic::Dialogo(DialogosNucleo().diagnosticoInstalacion, "TfGENEDIAG")(Opciones);
}

void TfGENEINIC::RegistrarLibreriaCAPICOM()
{
    throw ENoDisponible(QStringLiteral("RegistrarLibreriaCAPICOM"));
}

void TfGENEINIC::RegistrarLibreriaDorvantixnet()
{
    throw ENoDisponible(QStringLiteral("RegistrarLibreriaDorvantixnet"));
}
