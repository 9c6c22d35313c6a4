#pragma once
// The ticking of a whole document in the offer-line pickers: a double click on a header ticks
// it (or unticks it when it was ticked) together with every line of it in the picker's table.
#include <QString>
#include <QStringList>

#include <functional>

class QRect;
class TColumn;
class TDataSet;
class TKRMDBGrid;
class TKRMTable;

// The picker's table freed of its master and index and opened anew on its first row, for the
// caller to read every chosen line of every document in key order.
void ReabrirEnOrdenDeClave(TKRMTable *LTemporal);

// The tick of a line in the first column of a picker's grid: the cell is cleared and, when
// Marcada, shows the kernel's selection image.
void DibujarMarcaSeleccion(TKRMDBGrid *Grid, const QRect &Rect, TColumn *Column, bool Marcada);

// Number goes into Seleccionados when missing (and every unticked line of LTemporal is ticked)
// or out of it when present (and every ticked line is unticked), each through MarcarLinea on
// the current line; LTemporal ends on its first line.
void MarcarLineasDeCabecera(QStringList &Seleccionados, const QString &Numero, TDataSet *LTemporal,
                            const std::function<void(bool Marcar)> &MarcarLinea);
