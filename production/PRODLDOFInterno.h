#pragma once
// What the files of the documents listing share: a column of the current row of a data set
// as text, and as a number (0 when null or not one).
#include <QString>

class TDataSet;

namespace documentos_of {

QString Texto(TDataSet *Tabla, const char *Columna);
double Numero(TDataSet *Tabla, const char *Columna);

} // namespace documentos_of
