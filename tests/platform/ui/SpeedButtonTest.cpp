// The speed button's glyph: a strip of two pictures shows one at a time (the second when the
// button is disabled), the caption beside it; hand-placed buttons are widened to show both
// whole, their row and panel with them.
#include "ControlesPrueba.h"

#include "platform/ui/AjusteBotones.h"
#include "platform/ui/SpeedButton.h"

#include <QIcon>
#include <QHBoxLayout>
#include <QPainter>

namespace {

class SpeedButton : public PruebaUI
{
protected:
    // Two 16 x 16 pictures side by side: green, then grey.
    static QPixmap Tira()
    {
        QPixmap tira(32, 16);
        QPainter p(&tira);
        p.fillRect(0, 0, 16, 16, Qt::green);
        p.fillRect(16, 0, 16, 16, Qt::gray);
        return tira;
    }
    static QColor Color(const QIcon &icono, QIcon::Mode modo)
    {
        return icono.pixmap(QSize(16, 16), 1.0, modo).toImage().pixelColor(8, 8);
    }
};

TEST_F(SpeedButton, AStripOfTwoGlyphsShowsOnePictureAndTheCaption)
{
    TSpeedButton boton;
    boton.SetCaption(QStringLiteral("&Cancelar"));
    // The strip and then its count, or the count and then the strip.
    for (bool cuentaPrimero : {false, true}) {
        SCOPED_TRACE(cuentaPrimero);
        boton.SetNumGlyphs(cuentaPrimero ? 2 : 1);
        boton.SetGlyph(Tira());
        boton.SetNumGlyphs(2);
        EXPECT_EQ(boton.NumGlyphs(), 2);
        EXPECT_EQ(boton.Glyph().size(), QSize(32, 16)); // the strip is kept as given
        EXPECT_EQ(boton.iconSize(), QSize(16, 16));
        EXPECT_EQ(boton.icon().availableSizes(), QList<QSize>{QSize(16, 16)});
        EXPECT_EQ(Color(boton.icon(), QIcon::Normal), QColor(Qt::green));
        EXPECT_EQ(Color(boton.icon(), QIcon::Disabled), QColor(Qt::gray));
        EXPECT_EQ(boton.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_GE(boton.sizeHint().width(), 16 + boton.fontMetrics().horizontalAdvance(QStringLiteral("Cancelar")));
    }
    // A single picture, and no picture at all.
    QPixmap uno(16, 16);
    uno.fill(Qt::red);
    boton.SetNumGlyphs(1);
    boton.SetGlyph(uno);
    EXPECT_EQ(Color(boton.icon(), QIcon::Normal), QColor(Qt::red));
    EXPECT_EQ(boton.iconSize(), QSize(16, 16));
    boton.SetGlyph(QPixmap());
    EXPECT_TRUE(boton.icon().isNull());
}

TEST_F(SpeedButton, HandPlacedButtonsWidenToTheirCaptionInTheirPanel)
{
    // The list dialogs' button panel: two buttons of 98 in a panel of 204, centred in a row.
    QWidget dialogo;
    auto *fila = new QHBoxLayout(&dialogo);
    fila->addStretch();
    auto *panel = new QWidget;
    panel->setFixedSize(204, 33);
    fila->addWidget(panel);
    fila->addStretch();
    auto *aceptar = new TSpeedButton(panel);
    auto *cancelar = new TSpeedButton(panel);
    aceptar->setGeometry(2, 2, 98, 29);
    cancelar->setGeometry(104, 2, 98, 29);
    aceptar->SetCaption(QStringLiteral("&Aceptar"));
    cancelar->SetCaption(QStringLiteral("&Cancelar"));
    // The magnified font and an icon each.
    QFont grande = panel->font();
    grande.setPointSize(18);
    grande.setBold(true);
    for (TSpeedButton *b : {aceptar, cancelar}) {
        b->setFont(grande);
        b->SetGlyph(Tira());
    }
    ASSERT_LT(cancelar->width(), cancelar->sizeHint().width());
    AjustarBotonesAlTexto(&dialogo);
    for (TSpeedButton *b : {aceptar, cancelar}) {
        SCOPED_TRACE(b->text().toStdString());
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_TRUE(panel->rect().contains(b->geometry()));
    }
    // The row keeps its order and spacing, the panel its margins.
    EXPECT_EQ(cancelar->x(), aceptar->geometry().right() + 1 + 4);
    EXPECT_EQ(panel->width(), cancelar->geometry().right() + 1 + 2);
    EXPECT_EQ(panel->minimumWidth(), panel->maximumWidth());
    // Buttons that already fit, and a square button of fixed size, do not move.
    const QRect antes = aceptar->geometry();
    AjustarBotonesAlTexto(&dialogo);
    EXPECT_EQ(aceptar->geometry(), antes);
    QWidget barra;
    auto *cuadrado = new TSpeedButton(&barra);
    cuadrado->SetCaption(QStringLiteral("Favoritos"));
    cuadrado->setFixedSize(22, 22);
    AjustarBotonesAlTexto(&barra);
    EXPECT_EQ(cuadrado->size(), QSize(22, 22));
}

} // namespace
