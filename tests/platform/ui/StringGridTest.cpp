// The string grid's cells: texts by column and row, and cells drawn by OnDrawCell.
#include "ControlesPrueba.h"

#include "platform/ui/StringGrid.h"

#include <QImage>
#include <QPainter>

namespace {

using StringGridTest = PruebaUI;

// Paints one cell through the grid's delegate onto a white picture of its size.
QImage PintarCelda(TStringGrid &g, int col, int row)
{
    QImage imagen(120, 20, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QStyleOptionViewItem opcion;
    opcion.rect = imagen.rect();
    opcion.widget = &g;
    opcion.state = QStyle::State_Enabled;
    opcion.font = g.font();
    opcion.palette = g.palette();
    QPainter p(&imagen);
    g.itemDelegate()->paint(&p, opcion, g.model()->index(row, col));
    return imagen;
}

bool TienePixelOscuro(const QImage &imagen, const QRect &zona)
{
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (qGray(imagen.pixel(x, y)) < 128) return true;
    return false;
}

TEST_F(StringGridTest, CellsOutsideTheGridAreEmptyAndIgnored)
{
    TStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetCells(1, 1, QStringLiteral("x"));
    g.SetCells(2, 0, QStringLiteral("fuera"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("x"));
    EXPECT_EQ(g.Cells(0, 0), QString());
    EXPECT_EQ(g.Cells(2, 0), QString());
}

TEST_F(StringGridTest, OnDrawCellDrawsWithTheCanvasInsteadOfTheText)
{
    TStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetCells(0, 0, QStringLiteral("WWWWWWWW"));
    // Without the event the platform draws the text.
    EXPECT_TRUE(TienePixelOscuro(PintarCelda(g, 0, 0), QRect(0, 0, 120, 20)));

    QList<QPoint> celdas;
    bool conCanvas = false;
    g.OnDrawCell = [&](QObject *s, int col, int row, const QRect &r, TGridDrawState) {
        EXPECT_EQ(s, &g);
        EXPECT_EQ(r, QRect(0, 0, 120, 20));
        celdas << QPoint(col, row);
        conCanvas = g.Canvas() != nullptr;
        // Only the right half is drawn by the event.
        g.Canvas()->fillRect(QRect(60, 0, 60, 20), Qt::black);
    };
    g.SetDefaultDrawing(false);
    const QImage imagen = PintarCelda(g, 0, 0);
    EXPECT_EQ(celdas, QList<QPoint>{QPoint(0, 0)});
    EXPECT_TRUE(conCanvas);
    EXPECT_EQ(g.Canvas(), nullptr);
    EXPECT_FALSE(TienePixelOscuro(imagen, QRect(0, 0, 58, 20)));
    EXPECT_TRUE(TienePixelOscuro(imagen, QRect(60, 0, 60, 20)));

    // With the default drawing the text is drawn first.
    g.SetDefaultDrawing(true);
    EXPECT_TRUE(TienePixelOscuro(PintarCelda(g, 0, 0), QRect(0, 0, 58, 20)));
    EXPECT_EQ(celdas.size(), 2);
}

} // namespace
