#pragma once
// Names of field types, colours, font styles and stock movements, in both directions, as
// table-definition scripts, stored formats and listings write them.
//
// Colours are 32-bit integers with red in the low byte, then green, then blue; negative values
// are system colours (0x80000000 plus the system colour's index), resolved through the
// application palette. Font style sets are bytes: bit 0 bold, 1 italic, 2 underline,
// 3 strikeout; a single style is its ordinal 0 … 3.
#include <QObject>
#include <QString>

#include "platform/db/DbTypes.h"

// Ordinal of "no style" given by ObtenerEstiloFuente for an unknown name.
inline constexpr int kSinEstiloFuente = 255;

TFieldType ObtenerTipoCampo(const QString &nombre);
QString ObtenerNombreTipoCampo(TFieldType tipo);

QString ObtenerNombreColorVCL(int color);          // "clRed" …; empty when not in the table
QString ObtenerNombreColor(int color);             // "Rojo" …; else the value in decimal
int ObtenerColorPorNombre(const QString &nombre);  // any accepted name; else 0 (black)
int ObtenerColor(const QString &texto);            // a name, else the text as an integer
// "$00BBGGRR" or a colour name. Throws EConvertError for a "$" text shorter than nine
// characters or with a pair that is not hexadecimal.
int ConvertirTextoEnColor(const QString &texto);
QString ConvertirColorEnHexadecimal(int color);    // "RRGGBB", upper case

QString ObtenerNombreEstiloFuente(int estilos);    // "fsBold" … for exactly one style
int ObtenerEstiloFuente(const QString &nombre);    // 0 … 3, or kSinEstiloFuente

QString ObtenerNombreTipoMovimiento(const QString &codigo);

namespace generuti {
// The red, green and blue of a colour, system colours resolved (red in the low byte).
int ResolverColor(int color);
// A text read as Delphi reads an integer: blanks before, a sign, decimal digits or "$" / "0x"
// followed by hexadecimal digits (which may fill all 32 bits); anything else gives `defecto`.
int LeerEntero(const QString &texto, int defecto);
} // namespace generuti
