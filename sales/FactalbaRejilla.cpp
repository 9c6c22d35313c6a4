// TfFACTALBA: the drawing of the lines grid: invoiced lines in red, the eco-fee lines on money
// green, and the quantities with their units.
#include "sales/Factalba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicColorAdaptado.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "sales/VentasImpuestoEcologico.h"
#include "warehouse/Almamodu.h"

#include <QPainter>

namespace {

constexpr int kRojo = 0x0000FF;
constexpr int kVerdeDinero = 0xC0DCC0;

} // namespace

void TfFACTALBA::DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    if (!lienzo || !Column || !Table2->Active()) return;
    const bool facturada = EnteroCampo(Table2, QStringLiteral("NumeroFactura")) > 0
                           || EnteroCampo(Table2, QStringLiteral("NumeroFacturaProvisional")) > 0;
    const bool ecologica = EnteroCampo(Table2, QStringLiteral("Linea")) >= ventas::kPrimeraLineaImpuestoEcologico;
    if (facturada) lienzo->setPen(ColorAdaptado(kRojo, false));
    if (ecologica) lienzo->setBrush(ColorAdaptado(kVerdeDinero, true));
    // The grid has drawn the cell in the column's colours already: again only when they change.
    if (facturada || ecologica) DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState(State));
    if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(Sender, Rect, DataCol, Column, TGridDrawState(State));
    if (!MDAlmacen) return;
    // The quantities with their units, over what was drawn.
    const QString articulo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    QString texto;
    if (Column->FieldName() == QLatin1String("Cantidad"))
        texto = MDAlmacen->TextoCantidad(articulo, Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(), QStringLiteral("Venta"));
    else if (Column->FieldName() == QLatin1String("Cantidad2") && MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Venta")))
        texto = MDAlmacen->TextoCantidad(articulo, Table2->FieldByName(QStringLiteral("Cantidad2"))->AsFloat(), QStringLiteral("Medida"));
    else
        return;
    lienzo->fillRect(Rect.adjusted(1, 1, -1, -1), ecologica ? ColorAdaptado(kVerdeDinero, true) : DBGrid1->palette().base().color());
    lienzo->drawText(Rect.adjusted(2, 2, -2, -2), int(Qt::AlignRight | Qt::AlignTop), texto);
}
