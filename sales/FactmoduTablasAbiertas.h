#pragma once
// Tables of the invoicing module kept open from one invoice to the next. Opening a table again
// reads its index list and a window of rows; a table kept open instead shows what other
// connections wrote since through the one row it is asked for, read again by key.
#include <QList>

class TKRMTable;
class Variant;

namespace facturacion {

// Opens and initialises a table (TModuloDatosBase::AbrirEIniciarTabla) unless it already is
// as that leaves it; false when it cannot be opened.
bool AbrirTablaSiHaceFalta(TKRMTable *Tabla);
// FindKey on the row as it is on the server now: a row found in the rows the table had read is
// read again; one gone since makes the table read its rows again and search once more.
bool BuscarRegistroActual(TKRMTable *Tabla, const QList<Variant> &Claves);

} // namespace facturacion
