/*
 * Prepares reports over in-memory rows and checks the resulting pages: where they break, what the
 * bands print and where the texts land. Tests add bands, fields and rows to the fixture first,
 * because Prepare lays out the pages from what is there when it runs. Results are then read back
 * from the report's printer as texts and rectangles, with pages numbered from 1. Positions are in
 * pixels at 96 per inch, with fractions dropped.
 */
#include "QRInformeFixture.h"

#include "platform/report/QRExpression.h"
#include "platform/report/QRGroup.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(QRGenerador, PagesBreakWhereTheNextBandDoesNotFitAndRepeatHeadersAndFooters)
{
    InformeDePrueba f;
    // A hundred rows at 49 per page fill two pages and leave rows 99 and 100 for a third, so both
    // a full and a nearly empty page are covered.
    for (int i = 1; i <= 100; ++i) f.Fila(QStringLiteral("C"), QStringLiteral("Fila %1").arg(i), i);
    f.informe->Prepare();
    TQRPrinter *p = f.informe->QRPrinter();
    // A4: 1122 px high; 10 mm margins (37.8 px), header 30, footer 25: the details run from
    // 67 to 1059, 49 rows of 20 per page.
    ASSERT_EQ(p->PageCount(), 3);
    EXPECT_EQ(p->Status(), TQRPrinterStatus::mpFinished);
    // 210 mm * 96 / 25.4 is 793.7 and 297 mm gives 1122.5; both are cut down, not rounded.
    EXPECT_EQ(p->PaperSizePixels(), QSize(793, 1122));
    for (int n = 1; n <= 3; ++n) {
        const QStringList t = f.Textos(n);
        EXPECT_EQ(t.first(), QStringLiteral("Listado de prueba"));
        EXPECT_EQ(t.last(), QStringLiteral("Página  %1").arg(n));
    }
    EXPECT_TRUE(f.Textos(1).contains(QStringLiteral("Fila 49")));
    EXPECT_TRUE(f.Textos(2).contains(QStringLiteral("Fila 50")));
    EXPECT_TRUE(f.Textos(3).contains(QStringLiteral("Fila 100")));
    // The page footer sits at the bottom margin, the first detail under the header.
    EXPECT_EQ(f.Lugar(1, QStringLiteral("Página  1")).top(), 1084 - 25 + 4);
    // The 10 mm margin of 37.8 px is cut to 37; the field adds its own 70 across, and the header's
    // 30 goes on top.
    EXPECT_EQ(f.Lugar(1, QStringLiteral("Fila 1")), QRect(37 + 70, 37 + 30, 200, 17));
    // Pages are whole-paper pictures.
    EXPECT_EQ(p->Page(1).boundingRect(), QRect(0, 0, 793, 1122));
    // Asking for a page past the last gives a null picture instead of an error.
    EXPECT_TRUE(p->Page(4).isNull());
}

TEST(QRGenerador, GroupsPrintHeadersAndFootersWithSumsResetAfterEachPrint)
{
    InformeDePrueba f;
    auto *grupo = new TQRGroup(&f.formulario);
    grupo->SetExpression(QStringLiteral("Categoria"));
    grupo->SetHeight(20);
    grupo->SetParent(f.informe);
    // The handler receives the text by reference, so what it assigns is what gets printed.
    f.Campo(grupo, QStringLiteral("Categoria"), 0, 100)->OnPrint = [](QObject *, QString &t) { t = "Grupo " + t; };
    auto *pieGrupo = f.Banda(TQRBandType::rbGroupFooter, 20);
    grupo->SetFooterBand(pieGrupo);
    // The footer reads the last record of its group.
    f.Campo(pieGrupo, QStringLiteral("Nombre"), 0, 100);
    // The last argument makes the sum start again after printing, so group B shows 5,00 and not
    // 1.239,50. The mask adds the thousands point and two decimals.
    f.Expresion(pieGrupo, QStringLiteral("Sum(Importe)"), 300, true)->SetMask(QStringLiteral("#,##0.00"));
    auto *resumen = f.Banda(TQRBandType::rbSummary, 20);
    // Without the reset the sum runs over the whole report: 1000 + 234.5 + 5 + 1 + 2 = 1242.5. It
    // has no mask, hence 1242,5 with no thousands point.
    f.Expresion(resumen, QStringLiteral("Sum(Importe)"), 300, false);
    // A disabled detail prints nothing, yet its records still feed the sums and drive the group
    // breaks.
    f.detalle->SetEnabled(false);   // only the totals
    f.Fila(QStringLiteral("A"), QStringLiteral("a1"), 1000);
    f.Fila(QStringLiteral("A"), QStringLiteral("a2"), 234.5);
    f.Fila(QStringLiteral("B"), QStringLiteral("b1"), 5);
    f.Fila(QStringLiteral("C"), QStringLiteral("c1"), 1);
    f.Fila(QStringLiteral("C"), QStringLiteral("c2"), 2);
    f.informe->Prepare();
    ASSERT_EQ(f.informe->QRPrinter()->PageCount(), 1);
    EXPECT_EQ(f.Textos(1), (QStringList{"Listado de prueba", "Grupo A", "a2", "1.234,50", "Grupo B", "b1",
                                        "5,00", "Grupo C", "c2", "3,00", "1242,5", "Página  1"}));
}

TEST(QRGenerador, ForcedPagesStretchedBandsAndChildBands)
{
    InformeDePrueba f;
    auto *grupo = new TQRGroup(&f.formulario);
    grupo->SetExpression(QStringLiteral("Categoria"));
    // The first group must not force a page as well, or the report would open with an almost empty
    // one and count three pages.
    grupo->SetForceNewPage(true);
    grupo->SetHeight(10);
    grupo->SetParent(f.informe);
    TQRDBText *nombre = f.Campo(f.detalle, QStringLiteral("Nombre"), 400, 60);
    nombre->SetWordWrap(true);
    // Stretching needs the wrap: in 60 px the long name breaks into several lines, and the field
    // grows downwards to hold them.
    nombre->SetAutoStretch(true);
    auto *hija = new TQRChildBand(&f.formulario);
    hija->SetParentBand(f.detalle);
    hija->SetHeight(12);
    hija->SetParent(f.informe);
    f.Etiqueta(hija, QStringLiteral("nota"), 0, 0, 50);
    f.Fila(QStringLiteral("A"), QStringLiteral("uno dos tres cuatro cinco seis siete ocho"), 1);
    f.Fila(QStringLiteral("A"), QStringLiteral("corto"), 2);
    f.Fila(QStringLiteral("B"), QStringLiteral("otro"), 3);
    f.informe->Prepare();
    // The second group starts a page of its own.
    ASSERT_EQ(f.informe->QRPrinter()->PageCount(), 2);
    EXPECT_TRUE(f.Textos(2).contains(QStringLiteral("otro")));
    // The wrapped name makes the first detail taller; its child band follows it.
    const QList<TQRTextoPagina> textos = f.informe->QRPrinter()->Textos(1);
    QList<QRect> notas, largos;
    for (const TQRTextoPagina &t : textos) {
        if (t.Texto == QStringLiteral("nota")) notas << t.Rect;
        if (t.Texto.startsWith(QStringLiteral("uno dos"))) largos << t.Rect;
    }
    ASSERT_EQ(notas.size(), 2);
    ASSERT_EQ(largos.size(), 2);   // the same text from the two fields of the band
    // The narrow field was added after the fixture's own, so its text comes last; the width check
    // below confirms the right one was taken.
    const QRect largo = largos.last();
    EXPECT_EQ(largo.width(), 60);
    EXPECT_GT(largo.height(), 3 * 17);
    // QRect's bottom() is the last row inside the rectangle, so one more is the first free row,
    // where the child band starts.
    EXPECT_EQ(notas.first().top(), largo.bottom() + 1);
    // From note to note lie the 12 px child band and the second detail at its normal 20: the
    // stretch of the first record does not carry over to the next.
    EXPECT_EQ(notas.last().top() - notas.first().top(), 12 + 20);
}

TEST(QRGenerador, EmptyDataCancellingAndRefusals)
{
    {
        InformeDePrueba f;
        f.informe->SetPrintIfEmpty(false);
        f.informe->Prepare();
        EXPECT_EQ(f.informe->QRPrinter()->PageCount(), 0);
        // The same report can be prepared again after a setting changes. With no rows it now
        // prints the header and footer alone.
        f.informe->SetPrintIfEmpty(true);
        f.informe->Prepare();
        EXPECT_EQ(f.Textos(1), (QStringList{"Listado de prueba", "Página  1"}));
    }
    {
        InformeDePrueba f;
        for (int i = 1; i <= 200; ++i) f.Fila(QStringLiteral("C"), QStringLiteral("Fila %1").arg(i), i);
        int leidos = 0;
        QList<int> progreso;
        QObject::connect(f.informe->QRPrinter(), &TQRPrinter::ProgressUpdate, [&](int v) { progreso << v; });
        // Answers no for 60 calls and yes on the 61st. With one call per record, rows 1 to 60 are
        // printed: 49 on the first page and 11 on the second.
        f.informe->Cancelled = [&] { return ++leidos > 60; };
        f.informe->Prepare();
        // Cancelling keeps the pages laid out so far, including the unfinished one.
        EXPECT_EQ(f.informe->QRPrinter()->PageCount(), 2);
        EXPECT_TRUE(f.Textos(2).contains(QStringLiteral("Fila 60")));
        EXPECT_FALSE(f.Textos(2).contains(QStringLiteral("Fila 61")));
        // Progress is a percentage of the records: 60 of 200 is 30, and it does not jump to 100 on
        // cancelling.
        EXPECT_EQ(progreso.last(), 30);
    }
    {
        InformeDePrueba f;
        f.Fila(QStringLiteral("C"), QStringLiteral("x"), 1);
        f.informe->BeforePrint = [](QObject *, bool &imprimir) { imprimir = false; };
        f.informe->Prepare();
        EXPECT_EQ(f.informe->QRPrinter()->PageCount(), 0);
        // The veto has to go first, or Prepare would stop before it reached the unknown field.
        f.informe->BeforePrint = nullptr;
        f.Expresion(f.detalle, QStringLiteral("Desconocido"), 0, false);
        EXPECT_THROW(f.informe->Prepare(), EQRExpresion);
        // Even when Prepare raises, the printer ends as finished and is not left in the middle of
        // a run.
        EXPECT_EQ(f.informe->QRPrinter()->Status(), TQRPrinterStatus::mpFinished);
    }
}

TEST(QRGenerador, PaperSizesFollowTheOrientation)
{
    TQuickRep r;
    // Orientation is set before the size, so the size must respect it: A3 is 297 by 420 mm and
    // lies on its side here. Turning it back to portrait swaps the sides without setting the size
    // again.
    r.SetOrientation(TPrinterOrientation::poLandscape);
    r.SetPaperSize(TQRPaperSize::A3);
    EXPECT_DOUBLE_EQ(r.Page().Width, 420);
    EXPECT_DOUBLE_EQ(r.Page().Length, 297);
    r.SetOrientation(TPrinterOrientation::poPortrait);
    EXPECT_DOUBLE_EQ(r.Page().Width, 297);
    r.SetPaperSize(TQRPaperSize::A4);
    EXPECT_DOUBLE_EQ(r.Page().Length, 297);
    EXPECT_EQ(r.Width(), 793);
    EXPECT_NEAR(QRMmAPixeles(25.4), 96.0, 1e-9);
}

} // namespace
