// The barcode component: each type encodes a valid text and refuses a wrong one with a
// reason; the drawing fills the rectangle asked for, or takes whole pixels per module when
// it sizes itself; it draws black bars on white at its place on a canvas.
#include "platform/report/PrintBarcode.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

struct Caso
{
    TTipoCodigoBarras tipo;
    const char *valido;
    const char *rechazado;
};

} // namespace

TEST(PrintBarcode, CadaTipoCodificaSuTextoYRechazaOtro)
{
    const Caso casos[] = {
        {TTipoCodigoBarras::EAN8, "1234567", "123"},
        {TTipoCodigoBarras::EAN13, "590123412345", "59012341234A"},
        {TTipoCodigoBarras::EAN13, "5901234123457", "5901234123458"},  // wrong check digit
        {TTipoCodigoBarras::EAN128, "[01]98898765432106", "12345"},
        {TTipoCodigoBarras::Code39, "ABC-123", "a\x01"},
        {TTipoCodigoBarras::Code128, "Peña 1", ""},
        {TTipoCodigoBarras::Interleaved2of5, "123456", "12A"},
    };
    for (const Caso &c : casos) {
        TPrintBarcode b;
        b.Tipo = c.tipo;
        b.Text = QString::fromUtf8(c.valido);
        EXPECT_FALSE(b.Modulos().isNull()) << c.valido << " " << b.Error().toStdString();
        EXPECT_TRUE(b.Error().isEmpty());
        b.Text = QString::fromUtf8(c.rechazado);
        EXPECT_TRUE(b.Modulos().isNull()) << c.rechazado;
        EXPECT_FALSE(b.Error().isEmpty()) << c.rechazado;
    }
}

TEST(PrintBarcode, TamanoDelDibujo)
{
    TPrintBarcode b;
    const int modulos = b.Modulos().width();
    ASSERT_GT(modulos, 90);
    b.Width = 333;
    b.Height = 40;
    EXPECT_EQ(b.Imagen().size(), QSize(333, 40));
    // Sizing itself: whole pixels per module within the width.
    b.AutoTamano = true;
    EXPECT_EQ(b.Imagen().size(), QSize(modulos * (333 / modulos), 40));
    // Without a size: the nominal module at the density, the height in inches.
    b.AutoTamano = false;
    b.Width = b.Height = 0;
    b.DensidadX = b.DensidadY = 300 / 25.4;
    b.AlturaPulgadas = 1;
    EXPECT_EQ(b.Imagen().size(), QSize(modulos * 4, 300));
    // A size no sheet holds is refused rather than allocated.
    b.Width = 1000000;
    b.Height = 1000000;
    EXPECT_TRUE(b.Imagen().isNull());
    EXPECT_FALSE(b.Error().isEmpty());
}

TEST(PrintBarcode, DibujaEnSuSitio)
{
    QImage lienzo(400, 100, QImage::Format_RGB32);
    lienzo.fill(Qt::white);
    TPrintBarcode b;
    b.Left = 50;
    b.Top = 20;
    b.Width = 300;
    b.Height = 60;
    {
        QPainter p(&lienzo);
        ASSERT_TRUE(b.Draw(p));
    }
    int negros = 0, fuera = 0;
    for (int y = 0; y < lienzo.height(); ++y)
        for (int x = 0; x < lienzo.width(); ++x) {
            if (lienzo.pixel(x, y) != qRgb(0, 0, 0)) continue;
            ++negros;
            if (x < 50 || x >= 350 || y < 20 || y >= 80) ++fuera;
        }
    EXPECT_GT(negros, 300 * 60 / 4);
    EXPECT_EQ(fuera, 0);
    b.Text = QStringLiteral("X");
    QPainter p(&lienzo);
    EXPECT_FALSE(b.Draw(p));
}
