// TfALMAARTI: the pages of lots, versions, locations and warehouse by lot, and the two
// buttons that record a stock movement of the article.
#include "warehouse/Almaarti.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TfALMAARTI::ActualizarTituloLotes() {}

void TfALMAARTI::CargarLotes() {}

void TfALMAARTI::CargarVersiones() {}

void TfALMAARTI::CargarUbicaciones() {}

void TfALMAARTI::CargarAlmacenLote() {}

void TfALMAARTI::AlmacenCalcFields() {}

void TfALMAARTI::MovLoteQueryCalcFields() {}

void TfALMAARTI::QryUbicacionCalcFields() {}

void TfALMAARTI::pbGenerarMovimientoClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("pbGenerarMovimientoClick"));
}

void TfALMAARTI::VerLotesconStockNegativo1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("VerLotesconStockNegativo1Click"));
}

void TfALMAARTI::IntroducirlaUbicacion1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("IntroducirlaUbicacion1Click"));
}

void TfALMAARTI::VerDetalledeLotesenelAlmacen1Click(QObject *)
{
    throw ENoDisponible(QStringLiteral("VerDetalledeLotesenelAlmacen1Click"));
}
