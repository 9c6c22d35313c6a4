// The drawing of a cell of the request and offer lines grids.
#include "supplier_offers/DibujoLineas.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "warehouse/Almamodu.h"

#include <QPainter>

namespace {

QColor ColorDelfos(int color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

void DibujarCeldaLinea(TKRMDBGrid *Grid, TDataSet *Lineas, QObject *Sender, const QRect &Rect, int DataCol,
                       TColumn *Column, int State, bool Destacada, const QString &TablaDocumentos,
                       const QString &ClaveDocumentos)
{
    QPainter *lienzo = Grid->Canvas();
    if (!lienzo || !Column) return;
    if (Destacada) {
        int rojo = 255;
        try {
            // A look that has no red of its own answers black: the line stays red then.
            if (fGENEINIC) rojo = fGENEINIC->GetBetterColor(rojo);
            if (rojo == 0) rojo = 255;
        } catch (const ENoDisponible &) {
            // without looks red stays red
        }
        lienzo->setPen(ColorDelfos(rojo));
    }
    const QString campo = Column->FieldName();
    const auto alinearDerecha = [&](const QString &texto) {
        lienzo->fillRect(Rect, lienzo->brush());
        lienzo->drawText(Rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, texto);
    };
    const QString articulo = Lineas->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    if (campo == QLatin1String("Cantidad") && MDAlmacen) {
        alinearDerecha(MDAlmacen->TextoCantidad(articulo, Lineas->FieldByName(campo)->AsFloat(), QStringLiteral("Compra")));
    } else if (campo == QLatin1String("Cantidad2") && MDAlmacen) {
        if (MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Compra")))
            alinearDerecha(MDAlmacen->TextoCantidad(articulo, Lineas->FieldByName(campo)->AsFloat(), QStringLiteral("Medida")));
    } else if (campo == QLatin1String("DescripcionAmpliada")) {
        lienzo->fillRect(Rect, lienzo->brush());
        lienzo->drawText(Rect, Qt::AlignCenter, QStringLiteral("..."));
    } else if (DataCol == 0) {
        lienzo->fillRect(Rect, lienzo->brush());
        if (fGENEINIC && TModuloDatos::TieneDocumentacionElectronica(TablaDocumentos, ClaveDocumentos))
            fGENEINIC->DrawBitmapInCanvas(lienzo, fGENEINIC->BMPDocElectronicaON, Rect, 0);
    } else if (Destacada) {
        Grid->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState(State));
    }
    if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(Sender, Rect, DataCol, Column, TGridDrawState(State));
}
