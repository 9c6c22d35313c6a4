#pragma once
// The measures of the programmable listing: the title width and margins of its page, the
// widths of its columns by weight, and how many fields go in each card column. Positions are
// report pixels.
#include <QList>
#include <QString>

namespace genelpro {

// The width of the title (and of every band) for the orientation and the paper ("A4" or
// any other, read as A3).
int AnchoTitulo(bool Apaisado, const QString &TamanioPagina);
// Left and right page margins in millimetres; MargenIzquierdo 0 means not set.
double MargenIzquierdo(bool Apaisado, int MargenIzquierdoImpresora);
double MargenDerecho(bool Apaisado);
// The widths of columns of the given weights sharing AnchoTotal, each truncated; weights
// that are all 0 (or not positive in total) share it equally.
QList<int> AnchosColumnas(const QList<double> &Pesos, int AnchoTotal);
// Fields per card column: K fields over N card columns, rounded, at least 1.
int CamposPorColumnaFicha(int K, int N);

} // namespace genelpro
