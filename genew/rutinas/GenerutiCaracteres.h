#pragma once
// Character classes and the words of joined identifier names (CodigoArticulo → Codigo
// Articulo, Cod.Articulo).
#include <QString>

// The class tests compare the whole text in code-unit order, so a longer text that sorts
// between the bounds passes too ("abc" is lower case). Accented Spanish, French and German
// letters count as letters.
bool EsMinuscula(const QString &texto);
bool EsMayuscula(const QString &texto);
bool EsDigito(const QString &texto);

// A blank before each new word: a capital or a run of capitals, or a run of digits
// (FechaEntrega → Fecha Entrega, NumeroOF → Numero OF, Campo12 → Campo 12). Characters before
// the first word are dropped when a later capital or digit opens a word.
QString SepararPalabras(const QString &nombre);

// Every word but the last shortened to its first `letras` characters and a "." (only when
// those characters pass EsMayuscula), then the last word whole: CodigoArticulo, 3 →
// Cod.Articulo. One word, or a name beginning with a digit, comes back unchanged.
QString AbreviarNombre(const QString &nombre, int letras);
