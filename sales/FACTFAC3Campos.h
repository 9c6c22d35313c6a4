#pragma once
// TfFACTFAC3: the fields of one data set that take a row of another whose columns are mostly
// the same, in the same places (a work table made from a company table's definition).

class TDataSet;
class TField;

namespace facturacion {

// The field of Destino named as Campo of another data set: the one in Campo's place when it
// has that name, else the one found by name; null when Destino has none.
TField *CampoHomonimo(const TDataSet *Destino, const TField *Campo);

} // namespace facturacion
