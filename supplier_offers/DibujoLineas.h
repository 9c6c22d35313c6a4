#pragma once
// The drawing of a cell of the lines grid that the request and offer entry forms share: a
// line set apart in red, the quantities with their units, the extended-description mark and
// the documents picture in the first column.
#include <QRect>
#include <QString>

class QObject;
class TColumn;
class TDataSet;
class TKRMDBGrid;

// Draws the cell of Column for the grid's current row of Lineas. Destacada: the line is drawn
// in red (the look's better red). ClaveDocumentos: the line's key for its electronic documents
// in TablaDocumentos, shown in the first column.
void DibujarCeldaLinea(TKRMDBGrid *Grid, TDataSet *Lineas, QObject *Sender, const QRect &Rect, int DataCol,
                       TColumn *Column, int State, bool Destacada, const QString &TablaDocumentos,
                       const QString &ClaveDocumentos);
