#pragma once
// The drawing of delivery-note lines in a grid, as the note entry and the lines query show
// them: an invoiced line's text in red, an eco-fee line (numbered from 9000) on money green,
// then the kernel's standard cell drawing, and the quantities written with their units (the
// sale unit for Cantidad; for Cantidad2, of an article sold in another unit, the unit of
// measure), right-aligned 2 pixels inside the cell and 2 pixels below its top.
class QObject;
class QRect;
class TColumn;
class TDataSet;
class TKRMDBGrid;

namespace ventas {

void DibujarCeldaLineaAlbaran(TKRMDBGrid *Grid, TDataSet *Lineas, bool Facturada, QObject *Sender, const QRect &Rect, int DataCol,
                              TColumn *Column, int State);

} // namespace ventas
