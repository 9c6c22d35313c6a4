#pragma once
// The memo columns of the quality forms' lines grids: the extended description shows " ..."
// whatever it holds, any other memo its text on one line; the ellipsis of a memo column opens
// the memo viewer on the line's field and stores what the user leaves in it.
#include <QString>

class QRect;
class TColumn;
class TDataSet;
class TDBGrid;
class TField;

namespace calidad {

// The text a memo column shows for the field: " ..." for `DescripcionAmpliada`, else the
// field's text with each line break as a space; empty for a field that is not a memo.
QString TextoCeldaMemo(const TField *Campo);
// Draws a memo cell over the grid's own drawing: " ..." at the cell's left 2 pixels below its
// top, other memos indented 4 pixels; other columns are left as drawn.
void DibujarCeldaMemo(TDBGrid *Grid, const QRect &Rect, TColumn *Column);
// Opens the memo viewer on the line's field, titled "Linea " + the line number + Sufijo, and
// stores the text it closes with. The line must be in edit.
void EditarMemoLinea(TDataSet *Lineas, const QString &Campo, const QString &Sufijo);

} // namespace calidad
