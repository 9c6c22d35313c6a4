// TfFACTLFAC: the detailed print lines of the current invoice.
#include "sales/Factlfac.h"

#include "genew/modulo/GeneinicExcepciones.h"

#include <QString>

void TfFACTLFAC::CrearLineasImpresionFactura()
{
    throw ENoDisponible(QStringLiteral("TfFACTLFAC.CrearLineasImpresionFactura"));
}
