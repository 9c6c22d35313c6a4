// TfPEDIPEDI: the payment of an order through the virtual point of sale: the request, the
// indicator of its state and the query of the payment's state.
#include "sales/Pedipedi.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TfPEDIPEDI::pbDinero_SolicitarPagoTPVVirtualClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPEDIPEDI.pbDinero_SolicitarPagoTPVVirtualClick"));
}

void TfPEDIPEDI::ActualizarTPVVirtual()
{
}

void TfPEDIPEDI::ConsultarPagoTPVVirtual()
{
}
