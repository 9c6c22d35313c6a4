// DataMatrix and QR pictures: QR at one pixel per module without a quiet zone (21 modules for
// a short text at level L, dark modules black), DataMatrix with the library's margin; an
// empty or oversized text gives no picture and a reason.
#include "platform/report/CodigosMatriz.h"

#include <gtest/gtest.h>

using namespace codigosmatriz;

TEST(CodigosMatriz, QRDeUnPixelPorModuloSinZonaDeSilencio)
{
    const QImage qr = ImagenQR("HOLA 123");
    ASSERT_EQ(qr.size(), QSize(21, 21));
    // The finder pattern starts at the very corner: dark, then its light ring.
    EXPECT_EQ(qr.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(qr.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(qr.pixel(20, 0), qRgb(0, 0, 0));
    // Level L holds 2953 bytes at most.
    QString error;
    EXPECT_TRUE(ImagenQR(QByteArray(3000, 'x'), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_TRUE(ImagenQR(QByteArray(), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

TEST(CodigosMatriz, DataMatrixConLasOpcionesDeLaBiblioteca)
{
    const QImage dm = ImagenDataMatrix("DM-42");
    ASSERT_FALSE(dm.isNull());
    EXPECT_EQ(dm.width(), dm.height());
    // The margin is light, the symbol's L-shaped finder dark.
    EXPECT_EQ(dm.pixel(0, 0), qRgb(255, 255, 255));
    bool hayOscuro = false;
    for (int y = 0; y < dm.height() && !hayOscuro; ++y)
        for (int x = 0; x < dm.width(); ++x)
            if (qGray(dm.pixel(x, y)) < 128) hayOscuro = true;
    EXPECT_TRUE(hayOscuro);
    QString error;
    EXPECT_TRUE(ImagenDataMatrix(QByteArray(), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_TRUE(ImagenDataMatrix(QByteArray(5000, 'x'), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}
