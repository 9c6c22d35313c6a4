// TfFACTALBA: the drawing of the lines grid: invoiced lines (or provisionally invoiced ones) in
// red, the eco-fee lines on money green, and the quantities with their units.
#include "sales/Factalba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "sales/DibujoLineasAlbaran.h"

void TfFACTALBA::DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    if (!Table2->Active()) return;
    const bool facturada = EnteroCampo(Table2, QStringLiteral("NumeroFactura")) > 0
                           || EnteroCampo(Table2, QStringLiteral("NumeroFacturaProvisional")) > 0;
    ventas::DibujarCeldaLineaAlbaran(DBGrid1, Table2, facturada, Sender, Rect, DataCol, Column, State);
}
