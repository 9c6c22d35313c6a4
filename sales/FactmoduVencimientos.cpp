// TMDFacturacion: the due dates of an invoice.
#include "sales/Factmodu.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TMDFacturacion::CalcularVencimientosFactura(int)
{
    throw ENoDisponible(QStringLiteral("TMDFacturacion.CalcularVencimientosFactura"));
}
