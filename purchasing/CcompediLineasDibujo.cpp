// TfCCOMPEDI: how the lines are shown: the colour of a line by its state and what it still
// waits for, the quantities with their units and the pending quantity per line, each read
// once per line and kept while the line stays as it was.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicColorAdaptado.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBGridColumns.h"
#include "warehouse/Almamodu.h"

#include <QPainter>

namespace {

// The system's colours are blue-green-red numbers.
constexpr int clGreen = 0x008000, clRed = 0x0000FF, clGray = 0x808080, clBlue = 0xFF0000;

} // namespace

// Works out what a line still has to receive, the figure behind both its colour and its
// "Pdte.Recibir" cell. Only the states Previsto and Pendiente can have something pending; for
// others, for an empty table or without the warehouse module it is 0. Receipts are counted in
// purchase units, and an article with a second unit has the result converted to that one, so it
// compares with Cantidad2 and not with Cantidad.
double TfCCOMPEDI::PendienteRecibirLinea()
{
    if (!Table2->Active() || TModuloDatos::EsTablaVacia(Table2) || !MDAlmacen) return 0;
    const QString estado = Table2->FieldByName(QStringLiteral("Estado"))->AsString();
    if (estado != QLatin1String("Previsto") && estado != QLatin1String("Pendiente")) return 0;
    const double pendiente = MDAlmacen->CantidadPteRecibirPedido(Table2->FieldByName(QStringLiteral("NumeroPedido"))->AsInteger(),
                                                                 Table2->FieldByName(QStringLiteral("Linea"))->AsInteger());
    const QString articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    if (!MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Compra"))) return pendiente;
    return MDAlmacen->ConvertirCantidad(pendiente, articulo, QStringLiteral("CompraAMedida"));
}

// The state decides first, so the partly received colour can only reach a line in Pendiente. An
// invalid colour means the line has none of its own and is drawn in the standard way.
QColor TfCCOMPEDI::ColorLinea()
{
    const QString estado = Table2->FieldByName(QStringLiteral("Estado"))->AsString();
    if (estado == QLatin1String("Previsto")) return ColorAdaptado(clGreen);
    if (estado == QLatin1String("Terminado")) return ColorAdaptado(clRed);
    if (estado == QLatin1String("Anulado")) return ColorAdaptado(clGray);
    // Partly received: something still pending, and not the whole quantity.
    const double pendiente = RedondearDecimales(2, PendienteRecibirLinea());
    const QString articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
    const bool dosUnidades = MDAlmacen && MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Compra"));
    const double pedida =
        RedondearDecimales(2, Table2->FieldByName(dosUnidades ? QStringLiteral("Cantidad2") : QStringLiteral("Cantidad"))->AsFloat());
    // Both figures are in the same unit and rounded to two decimals, so tiny conversion
    // differences do not colour a line. With 10 ordered, 4 pending gives blue, while 10 (nothing
    // received) or 0 (all received) gives no colour.
    if (pendiente != 0 && pendiente != pedida) return ColorAdaptado(clBlue);
    return {};
}

// Runs for every cell painted, so the warehouse lookups are done once per key. Changing a field of
// the key leads to a new entry. A new receipt does not alter the key and shows only once
// DibujoLineas is emptied, as on refresh or reopening. The reference returned points into that
// container and must not be kept beyond the painting of the cell.
const TfCCOMPEDI::DibujoLinea &TfCCOMPEDI::DibujoLineaActual()
{
    QStringList clave;
    for (const char *campo : {"NumeroPedido", "Linea", "Estado", "CodigoArticulo", "Cantidad", "Cantidad2"})
        clave << Table2->FieldByName(QString::fromLatin1(campo))->AsString();
    const QString k = clave.join(u'|');
    const auto hallada = DibujoLineas.constFind(k);
    if (hallada != DibujoLineas.constEnd()) return *hallada;
    DibujoLinea d;
    d.color = ColorLinea();
    if (MDAlmacen) {
        const QString articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"))->AsString();
        const bool dosUnidades = MDAlmacen->TieneUnidadAlternativa(articulo, QStringLiteral("Compra"));
        d.cantidad = MDAlmacen->TextoCantidad(articulo, Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat(),
                                              dosUnidades ? QStringLiteral("Compra") : QStringLiteral("Medida"));
        // Left empty for an article with one unit; the cell drawing takes that as a sign to leave
        // Cantidad2 as it is.
        if (dosUnidades)
            d.cantidad2 = MDAlmacen->TextoCantidad(articulo, Table2->FieldByName(QStringLiteral("Cantidad2"))->AsFloat(),
                                                   QStringLiteral("Medida"));
        d.pendiente = FormatFloat(QStringLiteral("#,##0.##"), PendienteRecibirLinea());
    }
    return *DibujoLineas.insert(k, d);
}

// Paints in layers: the cell in the line's colour, then the application's standard drawing, and
// last the prepared text over the quantity columns.
void TfCCOMPEDI::DBGrid1DrawColumnCell(QObject *Sender, const QRect &Rect, int DataCol, TColumn *Column, int State)
{
    QPainter *lienzo = DBGrid1->Canvas();
    if (!lienzo || !Column || !Table2->Active()) return;
    const DibujoLinea &datos = DibujoLineaActual();
    if (datos.color.isValid()) {
        lienzo->setPen(datos.color);
        DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, TGridDrawState(State));
    }
    if (fGENEINIC) fGENEINIC->DBGridDrawColumnCellStandard(Sender, Rect, DataCol, Column, TGridDrawState(State));
    const auto alinearDerecha = [&](const QString &texto) {
        // The cell already holds the text of the earlier layers; without this fill the two texts
        // would overlap.
        lienzo->fillRect(Rect, lienzo->brush());
        lienzo->drawText(Rect.adjusted(0, 2, -2, 0), Qt::AlignRight | Qt::AlignTop, texto);
    };
    // Without the module the prepared texts are empty, and drawing them would blank the quantities
    // already painted.
    if (!MDAlmacen) return;
    const QString campo = Column->FieldName();
    if (campo == QLatin1String("Cantidad")) {
        alinearDerecha(datos.cantidad);
    } else if (campo == QLatin1String("Cantidad2")) {
        if (!datos.cantidad2.isEmpty()) alinearDerecha(datos.cantidad2);
    } else if (campo.isEmpty() && Column->Title().Caption() == QLatin1String("Pdte.Recibir")) {
        // This column has no field and is recognised by its title alone, so changing the caption
        // in the grid would leave it without its figure.
        alinearDerecha(datos.pendiente);
    }
}
