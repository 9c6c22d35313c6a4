// TfPEDIPEDI: the commands on the whole order: duplication, the state and the delivery date of
// all lines, promotions.
#include "sales/Pedipedi.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TfPEDIPEDI::pbDuplicarClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPEDIPEDI.pbDuplicarClick"));
}

void TfPEDIPEDI::CambiarelEstadoaTodaslasLneasnoTerminadas1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPEDIPEDI.CambiarelEstadoaTodaslasLneasnoTerminadas1Click"));
}

void TfPEDIPEDI::CambiarlaFechadeEntregaaTodaslasLneas1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPEDIPEDI.CambiarlaFechadeEntregaaTodaslasLneas1Click"));
}

void TfPEDIPEDI::pbAplicar_PromocionesClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfPEDIPEDI.pbAplicar_PromocionesClick"));
}
