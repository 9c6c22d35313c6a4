// TfALMAARTI: duplication of an article, deletion of the rows that hang on it and the
// quantities of the page "Stocks" in the stock unit and the two alternative units.
#include "warehouse/Almaarti.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TfALMAARTI::pbDuplicarClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("pbDuplicarClick"));
}

void TfALMAARTI::EliminarDatosAsociados()
{
    throw ENoDisponible(QStringLiteral("EliminarDatosAsociados"));
}

void TfALMAARTI::EliminarRegistroActual()
{
    throw ENoDisponible(QStringLiteral("EliminarRegistroActual"));
}

void TfALMAARTI::CalcularCantidadesStock() {}

void TfALMAARTI::CalcularStockUnidadesAlternativas(double) {}

void TfALMAARTI::pbVer_DesgloseClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("pbVer_DesgloseClick"));
}
