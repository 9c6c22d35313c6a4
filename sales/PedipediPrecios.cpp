// TfPEDIPEDI: the pricing of a line, the lines of an article's optimal batches and the
// customer-article agreement taken from a line.
#include "sales/Pedipedi.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TfPEDIPEDI::CalculoLineaPedido()
{
}

void TfPEDIPEDI::GenerarLineaRangosLoteOptimo(const QString &, double)
{
    throw ENoDisponible(QStringLiteral("TfPEDIPEDI.GenerarLineaRangosLoteOptimo"));
}

bool TfPEDIPEDI::GenerarEspecificacionLinea()
{
    return true;
}
