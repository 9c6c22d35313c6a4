// TMDFacturacion: the due dates of an invoice.
#include "sales/Factmodu.h"
#include "sales/FactmodX.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TMDFacturacion::CalcularVencimientosFactura(int NumeroFactura)
{
    if (MetodoExtImplementado(QStringLiteral("CalcularVencimientosFactura"))) {
        Extension().CalcularVencimientosFactura(NumeroFactura);
        return;
    }
    throw ENoDisponible(QStringLiteral("TMDFacturacion.CalcularVencimientosFactura"));
}
