// The delivery-note entry form's lines grid as drawn: an invoiced line's text in red, an
// eco-fee line on money green; the "Stocks" page of the current line.
#include "FactalbaPrueba.h"

#include "genew/nucleo/GeneinicColorAdaptado.h"

#include <QImage>
#include <QTabWidget>

#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"

namespace {

class RejillaAlbaran : public LineasAlbaran
{
protected:
    // The drawn cell of the line's row in the field's column.
    QRect Celda(int fila, const char *campo)
    {
        int visible = 0;
        for (int i = 0; i < forma->DBGrid1->Columns().Count(); ++i) {
            const TColumn *c = forma->DBGrid1->Columns()[i];
            if (!c->Visible()) continue;
            if (c->FieldName() == QLatin1String(campo)) break;
            ++visible;
        }
        return forma->DBGrid1->visualRect(forma->DBGrid1->model()->index(fila, visible));
    }
    int Rojos(const QImage &imagen, const QRect &celda)
    {
        int rojos = 0;
        for (int x = celda.left(); x <= celda.right(); ++x)
            for (int y = celda.top(); y <= celda.bottom(); ++y) {
                const QColor c = imagen.pixelColor(x, y);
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
    forma->PaginaPieCambiada();
    EXPECT_EQ(forma->Table2->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 1")), QStringLiteral("Tornillo 'largo'"));
    EXPECT_EQ(forma->EditDisponible->text(), disponible);
}
