// The delivery-note entry form's lines grid as drawn: an invoiced line's text in red, an
// eco-fee line on money green, the quantities with their units; the "Stocks" page of the
// current line.
#include "FactalbaPrueba.h"
#include "TextosDibujados.h"

#include "genew/nucleo/GeneinicColorAdaptado.h"

#include <QImage>
#include <QTabWidget>

#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

namespace {

// Opens note 7 on lines written straight into LALBARAN and checks what the form shows: pixels of
// the grid, texts as painted, and the edits of the stock page. Rows go in before Abrir, so the
// form loads them as it opens. Celda turns a row and a field name into a rectangle in viewport
// coordinates; the same rectangle then serves a grabbed image, where Rojos counts reddish pixels,
// and a recording paint device, where texts are matched by position. The drawing tests size and
// show the grid before painting it, since those rectangles depend on its layout.
class RejillaAlbaran : public LineasAlbaran
{
protected:
    // The drawn cell of the line's row in the field's column.
    QRect Celda(int fila, const char *campo)
    {
        // The model is indexed by visible columns, so hidden ones are skipped without counting.
        // With warehouse, version, lot and location hidden, Descripcion is the sixth column of the
        // form but gets index 1, just after CodigoArticulo.
        int visible = 0;
        for (int i = 0; i < forma->DBGrid1->Columns().Count(); ++i) {
            const TColumn *c = forma->DBGrid1->Columns()[i];
            if (!c->Visible()) continue;
            if (c->FieldName() == QLatin1String(campo)) break;
            ++visible;
        }
        return forma->DBGrid1->visualRect(forma->DBGrid1->model()->index(fila, visible));
    }
    // Counts the pixels of the cell where red clearly dominates; an empty rectangle gives 0.
    int Rojos(const QImage &imagen, const QRect &celda)
    {
        int rojos = 0;
        // QRect's right() and bottom() are the last pixels inside the rectangle, hence the
        // inclusive bounds.
        for (int x = celda.left(); x <= celda.right(); ++x)
            for (int y = celda.top(); y <= celda.bottom(); ++y) {
                const QColor c = imagen.pixelColor(x, y);
                // The margin of 80 tells red text from grey or white: (255, 0, 0) passes, (255,
                // 255, 255) does not, and a softened edge such as (255, 150, 150) still counts
                // because 255 is above 230.
                if (c.red() > c.green() + 80 && c.red() > c.blue() + 80) ++rojos;
            }
        return rojos;
    }
};

} // namespace

TEST_F(RejillaAlbaran, FacturadasEnRojoYLasDeImpuestoEcologicoSobreVerde)
{
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Importe, NumeroFactura, "
                            "NumeroFacturaProvisional, CodigoCliente) VALUES (7, 1, 'A', 'Tornillo', 2.5, 100.5, 251.25, 31, 0, 5), "
                            "(7, 2, 'B', 'Tuerca', 1.5, 12.5, 18.75, 0, 0, 5), (7, 9000, 'ECO', '', 4, 0.25, 1, 0, 0, 5)"));
    Abrir();
    ASSERT_EQ(forma->Table2->RecordCount(), 3);
    forma->DBGrid1->resize(1200, 300);
    forma->DBGrid1->show();
    const QImage imagen = forma->DBGrid1->viewport()->grab().toImage();
    EXPECT_GT(Rojos(imagen, Celda(0, "Descripcion")), 0);
    EXPECT_EQ(Rojos(imagen, Celda(1, "Descripcion")), 0);
    const QRect eco = Celda(2, "Descripcion");
    // The expected colour goes through the same ColorAdaptado call, so the test does not depend on
    // how the tone is adapted.
    EXPECT_EQ(imagen.pixelColor(eco.center()).rgb(), ColorAdaptado(0xC0DCC0, true).rgb());
    EXPECT_NE(imagen.pixelColor(Celda(1, "Descripcion").center()).rgb(), ColorAdaptado(0xC0DCC0, true).rgb());
}

// The "Stocks" page follows the current line's article; with the zoom on it stays empty.
TEST_F(RejillaAlbaran, LaPaginaDeStocksSigueAlArticuloDeLaLinea)
{
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Precio, Importe, NumeroFactura, "
                            "NumeroFacturaProvisional, CodigoCliente) VALUES (7, 1, 'A', 2.5, 100.5, 251.25, 0, 0, 5), "
                            "(7, 2, '', 1.5, 12.5, 18.75, 0, 0, 5)"));
    Abrir();
    ASSERT_NE(forma->PageControlPie, nullptr);
    EXPECT_EQ(forma->PageControlPie->tabText(forma->PageControlPie->indexOf(forma->TabStocks)), QStringLiteral("Stocks"));
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    const QString disponible = MDAlmacen->TextoDisponible(QStringLiteral("A"), QStringLiteral("Venta"));
    // Without this, the comparison below could pass with two empty texts.
    EXPECT_FALSE(disponible.isEmpty());
    EXPECT_EQ(forma->EditDisponible->text(), disponible);
    EXPECT_EQ(forma->EditPteEnviar->text(), MDAlmacen->TextoPteEnviar(QStringLiteral("A")));
    EXPECT_EQ(forma->EditPteRecibir->text(), MDAlmacen->TextoPteRecibir(QStringLiteral("A")));
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(2)}));
    EXPECT_EQ(forma->EditDisponible->text(), QString());
    forma->pbGrid_Zoom->setChecked(true);
    ASSERT_TRUE(forma->Table2->FindKey({Variant(7), Variant(1)}));
    EXPECT_EQ(forma->EditDisponible->text(), QString());
    EXPECT_EQ(forma->EditPteEnviar->text(), QString());
    forma->pbGrid_Zoom->setChecked(false);

    // The page becoming the current one posts the line being edited.
    forma->Table2->Edit();
    forma->Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("Tornillo 'largo'"));
    // Called directly in place of a click on the tab; the apostrophes in the description must
    // reach the table unchanged.
    forma->PaginaPieCambiada();
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 1")), QStringLiteral("Tornillo 'largo'"));
    EXPECT_EQ(forma->EditDisponible->text(), disponible);
}

// The quantity is written with the article's sale unit and the second quantity, for an article
// sold in another unit, with the unit of measure; both right-aligned 2 pixels inside the cell
// and 2 pixels below its top.
TEST_F(RejillaAlbaran, LasCantidadesSeDibujanConSusUnidades)
{
    // The parameter is replaced and its open table refreshed before Abrir, so the form finds the
    // alternative sale unit already switched on.
    Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
    Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CantidadUdAltVenta) VALUES (1, 'SI')"));
    TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    // Article A is sold in CAJ but measured in UD, while B has only KG; that difference decides
    // whether the second quantity gets a unit.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadMedida = 'UD', UnidadAlternativaVenta = 'CAJ' WHERE Codigo = 'A'"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadMedida = 'KG' WHERE Codigo = 'B'"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, CodigoArticulo, Cantidad, Cantidad2, Precio, Importe, NumeroFactura, "
                            "NumeroFacturaProvisional, CodigoCliente) VALUES (7, 1, 'A', 2.5, 12.5, 100.5, 251.25, 0, 0, 5), "
                            "(7, 2, 'B', 1.5, 0.75, 12.5, 18.75, 0, 0, 5)"));
    Abrir();
    ASSERT_EQ(forma->Table2->RecordCount(), 2);
    forma->DBGrid1->resize(1400, 300);
    forma->DBGrid1->show();
    QWidget *vista = forma->DBGrid1->viewport();
    // Recording on a device of the viewport's size keeps the text rectangles in the same
    // coordinates as Celda.
    TextosDibujados dibujo(vista->size());
    vista->render(&dibujo);
    // The texts drawn inside the cell.
    const auto textos = [&](int fila, const char *campo) {
        // A text belongs to the cell that holds its centre, so one that slightly overruns a border
        // is still found.
        const QRect celda = Celda(fila, campo);
        std::vector<TextosDibujados::Texto> dentro;
        for (const TextosDibujados::Texto &t : dibujo.Textos())
            if (celda.contains(t.rect.center().toPoint())) dentro.push_back(t);
        return dentro;
    };
    struct Caso
    {
        int fila;
        const char *campo, *articulo, *unidades;
        double cantidad;
    };
    const Caso casos[] = {{0, "Cantidad", "A", "Venta", 2.5}, {0, "Cantidad2", "A", "Medida", 12.5}, {1, "Cantidad", "B", "Venta", 1.5}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.articulo);
        const QString esperado = MDAlmacen->TextoCantidad(QString::fromLatin1(c.articulo), c.cantidad, QString::fromLatin1(c.unidades));
        // Makes sure the expected text has a number and a unit with a space between, or a bare
        // number would satisfy the test.
        ASSERT_TRUE(esperado.trimmed().contains(u' ')) << esperado.toStdString();
        const QRect celda = Celda(c.fila, c.campo);
        bool visto = false;
        for (const TextosDibujados::Texto &t : textos(c.fila, c.campo)) {
            if (t.texto != esperado) continue;
            visto = true;
            // The right edge is x + width, not QRect's right(), which is one pixel less; the 1.5
            // tolerance absorbs fractional font metrics.
            EXPECT_NEAR(t.rect.right(), celda.x() + celda.width() - 2, 1.5);
            EXPECT_NEAR(t.rect.top(), celda.y() + 2, 1.5);
        }
        // The position checks run only on a matching text, so its absence has to fail here.
        EXPECT_TRUE(visto) << esperado.toStdString();
    }
    // An article without another sale unit keeps its second quantity as the field shows it.
    for (const TextosDibujados::Texto &t : textos(1, "Cantidad2")) EXPECT_FALSE(t.texto.contains(QLatin1String("KG")));
}
