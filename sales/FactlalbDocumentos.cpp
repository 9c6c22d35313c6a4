// TfFACTLALB: the document row of each delivery note in the engine's Temporal.
#include "sales/Factlalb.h"

#include "genew/modulo/GeneinicExcepciones.h"

#include <QString>

void TfFACTLALB::GenerarCabeceraAlbaran()
{
    throw ENoDisponible(QStringLiteral("TfFACTLALB.GenerarCabeceraAlbaran"));
}

QString TfFACTLALB::ScriptTemporal()
{
    throw ENoDisponible(QStringLiteral("TfFACTLALB.ScriptTemporal"));
}
