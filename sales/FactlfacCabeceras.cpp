// TfFACTLFAC: the header rows of the invoice listing.
#include "sales/Factlfac.h"

#include "genew/modulo/GeneinicExcepciones.h"

#include <QString>

void TfFACTLFAC::CrearTablasImpresionFacturas()
{
    throw ENoDisponible(QStringLiteral("TfFACTLFAC.CrearTablasImpresionFacturas"));
}
