#pragma once
// The small routines the document listings share to fill the print engine's tables: silent
// look-ups on the company database and writing values into the engine's tables.
#include "platform/rtl/Variant.h"

#include <QString>

#include <initializer_list>

class TDataSet;

namespace valoreslistado {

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
// A document line's description from the "+"-separated items of a configuration (empty:
// "Descripcion+DescripcionAmpliada"), one line per item, without the last line break:
// "Descripcion" the short description; "DescripcionAmpliada" the extended one, or, when that
// is empty, the short one unless the configuration names "Descripcion" too; "GamaControl"
// "Documentación Aplicable: " + the control range when there is one.
QString DescripcionLinea(const QString &Configuracion, const QString &Descripcion, const QString &DescripcionAmpliada,
                         const QString &GamaControl = QString());
} // namespace valoreslistado
