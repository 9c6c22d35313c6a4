// The lines grid of a sales document's form: starting the first line of a header without lines
// and putting a line in edition.
#pragma once

class TDataSet;

namespace ventas {

// Starts the first line of a header that has none yet, while no line is being edited; a line the
// table cannot start is left unstarted.
void AbrirPrimeraLinea(TDataSet *cabecera, TDataSet *lineas);

// Puts the lines in edition unless they already are; false when the line cannot be edited.
bool EditarLinea(TDataSet *lineas);

} // namespace ventas
