#pragma once
// The small routines the purchase-order document's header and line rows share: silent
// look-ups on the company database and writing values into the engine's tables.
#include "platform/rtl/Variant.h"

#include <QString>

class TDataSet;

namespace ccomldoc {

// The result text of a silent statement on the company database; empty when it fails.
QString Consultar(const QString &Sentencia);
// Writes the value into the column; a value the column does not take leaves it as it was.
void Escribir(TDataSet *Tabla, const QString &Columna, const Variant &Valor);
// Writes a look-up's text; an empty text (nothing found) leaves the column null.
void EscribirTexto(TDataSet *Tabla, const QString &Columna, const QString &Valor);
// Copies the named columns of one data set into the other.
void Copiar(TDataSet *Destino, TDataSet *Origen, std::initializer_list<const char *> Columnas);
// The integer a text holds, or the default when it holds none.
int EnteroODefecto(const QString &Texto, int Defecto);
} // namespace ccomldoc
