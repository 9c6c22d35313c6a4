/*
 * Drives the list, label, button, panel and check box controls directly, without showing a window,
 * and checks the state each call leaves behind. Owner drawing is tested by calling the view's item
 * delegate with a painter on a pixmap, so a handler runs, or stays silent, at a known moment.
 * Several properties are set by name through setProperty and then read back through the control's
 * getters or Qt's own, which ties the named property to the behaviour behind it.
 */
#include "ControlesPrueba.h"

#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>

namespace {

using ControlesListaTest = PruebaUI;

TEST_F(ControlesListaTest, OwnerDrawComboBoxDrawsThroughOnDrawItemWithItsCanvas)
{
    TComboBox combo;
    combo.SetItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
    EXPECT_TRUE(combo.isEditable()); // drop-down: the user may type
    QList<int> dibujados;
    bool conCanvas = false;
    combo.OnDrawItem = [&](QObject *c, int i, const QRect &r, TOwnerDrawState) {
        EXPECT_EQ(c, &combo);
        EXPECT_EQ(r.height(), 15);
        // Canvas() is sampled inside the handler because it is set only while an item is being
        // painted; after the paint call the test expects null again.
        conCanvas = combo.Canvas() != nullptr;
        dibujados << i;
    };
    combo.SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    combo.setProperty("ItemHeight", 15);
    // Leaving the drop-down style also takes away the edit field, so the combo box no longer
    // accepts typed text.
    EXPECT_FALSE(combo.isEditable());
    EXPECT_EQ(combo.ItemHeight(), 15);

    QAbstractItemView *vista = combo.view();
    QStyleOptionViewItem opcion;
    opcion.rect = QRect(0, 0, 100, 15);
    QPixmap lienzo(100, 15);
    QPainter p(&lienzo);
    // Painting row 1 alone must call the handler once with index 1, so dibujados ends as {1}.
    vista->itemDelegate()->paint(&p, opcion, combo.model()->index(1, 0));
    EXPECT_EQ(dibujados, QList<int>{1});
    EXPECT_TRUE(conCanvas);
    EXPECT_EQ(combo.Canvas(), nullptr);
    EXPECT_EQ(vista->itemDelegate()->sizeHint(opcion, combo.model()->index(0, 0)).height(), 15);

    // The drop-down styles draw as the platform does.
    combo.SetStyle(TComboBoxStyle::csDropDownList);
    // The handler is still assigned here, so the count staying at 1 shows that the style decides
    // who draws.
    vista->itemDelegate()->paint(&p, opcion, combo.model()->index(0, 0));
    EXPECT_EQ(dibujados.size(), 1);
}

TEST_F(ControlesListaTest, ListBoxDrawsItsOwnItemsOnlyInAnOwnerDrawStyle)
{
    TListBox lista;
    lista.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    int dibujos = 0;
    lista.OnDrawItem = [&](QObject *, int, const QRect &, TOwnerDrawState) { ++dibujos; };
    QStyleOptionViewItem opcion;
    opcion.rect = QRect(0, 0, 50, 13);
    QPixmap lienzo(50, 13);
    QPainter p(&lienzo);
    // With the default style the assigned handler is not called; the same paint call after the
    // style change raises the count from 0 to 1.
    lista.itemDelegate()->paint(&p, opcion, lista.model()->index(0, 0));
    EXPECT_EQ(dibujos, 0);
    lista.SetStyle(TListBoxStyle::lbOwnerDrawFixed);
    lista.itemDelegate()->paint(&p, opcion, lista.model()->index(0, 0));
    EXPECT_EQ(dibujos, 1);
    EXPECT_EQ(lista.Items(), (QStringList{"a", "b"}));
}

TEST_F(ControlesListaTest, LabelAutoSizeFollowsTextAndFont)
{
    TLabel etiqueta;
    etiqueta.resize(5, 5);
    etiqueta.SetCaption(QStringLiteral("Un texto bastante largo"));
    EXPECT_EQ(etiqueta.size(), QSize(5, 5));
    // Turning AutoSize on resizes the label at once; until then the caption leaves it at 5 by 5.
    etiqueta.setProperty("AutoSize", true);
    const int ancho = etiqueta.width();
    EXPECT_GT(ancho, 5);
    QFont f = etiqueta.font();
    f.setPointSize(f.pointSize() * 2);
    // A font change alone must measure the text again, with no new caption.
    etiqueta.setFont(f);
    EXPECT_GT(etiqueta.width(), ancho);
}

TEST_F(ControlesListaTest, SpeedButtonClickAndGlyph)
{
    TSpeedButton boton;
    int clics = 0;
    boton.OnClick = [&](QObject *s) {
        EXPECT_EQ(s, &boton);
        ++clics;
    };
    boton.click();
    // Qt's click() and the control's own Click() both reach OnClick, once each, hence 2.
    boton.Click();
    EXPECT_EQ(clics, 2);
    QPixmap glifo(16, 8);
    glifo.fill(Qt::red);
    boton.SetGlyph(glifo);
    boton.SetFlat(true);
    // The icon takes the glyph's own size, 16 by 8, instead of the style's default.
    EXPECT_EQ(boton.iconSize(), QSize(16, 8));
    EXPECT_TRUE(boton.autoRaise());
    boton.setProperty("Hint", QStringLiteral("Pulse"));
    EXPECT_EQ(boton.toolTip(), QStringLiteral("Pulse"));
}

TEST_F(ControlesListaTest, PanelBevelsAndCheckBoxByName)
{
    TPanel panel;
    EXPECT_EQ(panel.frameShape(), QFrame::Panel);
    panel.SetBevelOuter(TBevelCut::bvNone);
    EXPECT_EQ(panel.frameShape(), QFrame::NoFrame);
    // The single border gives a box frame even though the outer bevel has just been removed.
    panel.SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_EQ(panel.frameShape(), QFrame::Box);

    TCheckBox check;
    int clics = 0;
    check.OnClick = [&](QObject *) { ++clics; };
    // Setting Checked from code fires OnClick just as a user's click does.
    check.setProperty("Checked", true);
    EXPECT_TRUE(check.Checked());
    EXPECT_EQ(clics, 1);
}

} // namespace
