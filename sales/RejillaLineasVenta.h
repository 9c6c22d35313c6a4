// The lines grid of a sales document's form: starting the first line of a header without lines,
// putting a line in edition and the titles of the amounts in the document's currency.
#pragma once

class QString;
class TDataSet;
class TKRMDBGrid;

namespace ventas {

// Starts the first line of a header that has none yet, while no line is being edited; a line the
// table cannot start is left unstarted.
void AbrirPrimeraLinea(TDataSet *cabecera, TDataSet *lineas);

// Puts the lines in edition unless they already are; false when the line cannot be edited.
bool EditarLinea(TDataSet *lineas);

// The Precio and Importe columns titled in the currency: the translated "Precio ($Moneda)" and
// "Importe ($Moneda)" with the abbreviation, or the translated "Precio" and "Importe" without
// one.
void TitulosMonedaRejilla(TKRMDBGrid *rejilla, const QString &abreviatura);

} // namespace ventas
