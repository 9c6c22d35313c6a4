#include "QRInformeFixture.h"

#include "platform/report/QRPreview.h"

#include <gtest/gtest.h>

namespace {

TEST(QRPreview, ShowsGeneratedPagesAtTheZoomAndKeepsToThem)
{
    InformeDePrueba f;
    for (int i = 1; i <= 100; ++i) f.Fila(QStringLiteral("C"), QStringLiteral("Fila %1").arg(i), i);
    TQRPreview vista;
    vista.resize(420, 600);
    vista.show();
    QList<int> disponibles;
    QObject::connect(&vista, &TQRPreview::PageAvailable, [&](int n) { disponibles << n; });
    vista.SetQRPrinter(f.informe->QRPrinter());
    f.informe->Prepare();
    EXPECT_EQ(disponibles, (QList<int>{1, 2, 3}));

    struct Caso { int pedida, mostrada; };
    for (const Caso c : {Caso{0, 1}, Caso{2, 2}, Caso{9, 3}, Caso{-4, 1}}) {
        vista.SetPageNumber(c.pedida);
        EXPECT_EQ(vista.PageNumber(), c.mostrada) << c.pedida;
    }
    vista.SetZoom(50);
    EXPECT_EQ(vista.PaginaMostrada().size(), QSize(396, 561));
    vista.ZoomToWidth();
    EXPECT_LT(vista.Zoom(), 55);
    EXPECT_GT(vista.Zoom(), 40);
    vista.ZoomToFit();
    EXPECT_LE(vista.PaginaMostrada().height(), vista.viewport()->height());

    // The page is drawn: dark text pixels on white.
    vista.SetZoom(100);
    const QImage imagen = vista.PaginaMostrada();
    int oscuros = 0;
    for (int y = 60; y < 200; ++y)
        for (int x = 30; x < 400; ++x) oscuros += qGray(imagen.pixel(x, y)) < 128;
    EXPECT_GT(oscuros, 100);
}

} // namespace
