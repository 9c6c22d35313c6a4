#pragma once
// What a new request or offer takes from the series it is numbered in (its payment form, its
// VAT mode) belongs to that document alone: to the header while it is being inserted, and,
// once saved, to the header saved under that number. `Documento` names the header the values
// were taken for: 0 while it is being inserted, its number once saved.
#include <QString>

class TDataSet;

// Whether values taken for `Documento` still belong to the header current in `Cabecera`
// (`CampoNumero` its number field). Any other header, or a header inserted after the document
// was saved, is another document.
bool ValoresSerieVigentes(TDataSet *Cabecera, const QString &CampoNumero, int Documento);
