// The drawing of delivery-note lines in a grid.
#include "sales/DibujoLineasAlbaran.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicColorAdaptado.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "sales/VentasImpuestoEcologico.h"
#include "warehouse/Almamodu.h"

#include <QPainter>

namespace {

// Paints one grid cell of a delivery-note line in steps that build on each other: colours on the
// painter, the default and standard cell drawing, then the quantity text over the result. Later
// steps cover earlier ones, so their order matters. Colours are written with red in the lowest
// byte, so 0x0000FF is red.
constexpr int kRojo = 0x0000FF;
constexpr int kVerdeDinero = 0xC0DCC0;

} // namespace

namespace ventas {

void DibujarCeldaLineaAlbaran(TKRMDBGrid *Grid, TDataSet *Lineas, bool Facturada, QObject *Sender, const QRect &Rect, int DataCol,
                              TColumn *Column, int State)
{
    QPainter *lienzo = Grid ? Grid->Canvas() : nullptr;
    // Without an open, non-empty set of lines there is no current row to read, so the cell is left
    // as the grid drew it.
    if (!lienzo || !Column || !Lineas || !Lineas->Active() || Lineas->IsEmpty()) return;
    const bool ecologica = EnteroCampo(Lineas, QStringLiteral("Linea")) >= kPrimeraLineaImpuestoEcologico;
    // Pen and brush must be on the painter before DefaultDrawColumnCell below, which redraws the
    // cell with them.
    if (Facturada) lienzo->setPen(ColorAdaptado(kRojo, false));
    if (ecologica) lienzo->setBrush(ColorAdaptado(kVerdeDinero, true));
    // The grid has drawn the cell in the column's colours already: again only when they change.
    if (Facturada || ecologica) Grid->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState(State));
    if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(Sender, Rect, DataCol, Column, TGridDrawState(State));
    // Units come from the warehouse module; without it the plain number already drawn stays.
    if (!MDAlmacen) return;
    // The quantities with their units, over what was drawn.
    const QString articulo = TextoCampo(Lineas, QStringLiteral("CodigoArticulo"));
    // Columns other than the two quantities leave below without further drawing, as does Cantidad2
    // of an article with no alternative unit.
    QString texto;
    if (Column->FieldName() == QLatin1String("Cantidad"))
        texto = MDAlmacen->TextoCantidad(articulo, Lineas->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), QStringLiteral("Venta"));
    else if (Column->FieldName() == QLatin1String("Cantidad2") && MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Venta")))
        texto = MDAlmacen->TextoCantidad(articulo, Lineas->FieldByName(QStringLiteral("Cantidad2"))->AsFloat(), QStringLiteral("Medida"));
    else
        return;
    // Covers the number drawn earlier, which would show through the new text. The fill stops 1
    // pixel short of each edge: a 70 by 20 cell is filled over 68 by 18.
    lienzo->fillRect(Rect.adjusted(1, 1, -1, -1), ecologica ? ColorAdaptado(kVerdeDinero, true) : Grid->palette().base().color());
    lienzo->drawText(Rect.adjusted(2, 2, -2, -2), int(Qt::AlignRight | Qt::AlignTop), texto);
}

} // namespace ventas
