// TMDFacturacion: the Intrastat items of an invoice.
#include "sales/Factmodu.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TMDFacturacion::ActualizaDatosIntrastat(int)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.ActualizaDatosIntrastat"));
}
