#pragma once
// The pieces of PDF text the print engine's writer puts in its files: reals with three
// decimals, colours, literal strings in the Windows code page, and the choice of one of its
// eight standard fonts. All of it printable ASCII, whatever the regional settings.
#include <QByteArray>
#include <QString>

namespace genelimppdf {

// Millimetres to PDF points (mm × 72 ÷ 25.4).
double MMAPuntos(double mm);

// Fixed notation, three decimals, "." and no thousands separator: 10.000, -3.250. A value that
// rounds to zero is written 0.000, without a sign.
QByteArray Real(double valor);

// A Windows colour value (system colours resolved) as "r g b", each component ÷ 255.
QByteArray Color(int color);

// The text in the Windows code page between "(" and ")": "(", ")" and "\" escaped with "\",
// bytes below 32 or above 126 as "\" and three octal digits. Characters the code page lacks
// become "?".
QByteArray Cadena(const QString &texto);

// Font style sets as the shared routines keep them: bit 0 bold, 1 italic, 2 underline,
// 3 strike-out.
inline constexpr int kNegrita = 1;
inline constexpr int kCursiva = 2;
inline constexpr int kSubrayado = 4;
inline constexpr int kTachado = 8;

// The key F1 … F8 of the standard font for a font name and style: Courier when the upper-cased
// name contains "COURIER", else Helvetica; bold, italic or both. Underline and strike-out
// have no font of their own.
int ClaveFuente(const QString &nombre, int estilo);
// The base font of a key 1 … 8 ("Helvetica", "Courier-BoldOblique" …).
QByteArray FuenteBase(int clave);

// A pen width in pixels of a page rendered at `dpi` as points: a width of 0 or less counts
// as 1 and a resolution of 0 or less as 150.
double AnchoPluma(int anchoPx, int dpi);

} // namespace genelimppdf
