// The group bar: groups placed and taken out, opening and closing, items and their clicks, the
// small-image list the items draw from, and how the groups lie in the bar: each as tall as its
// items, long captions cut with the whole text as tooltip, a scroll bar when they are taller
// than the bar.
#include "ControlesPrueba.h"

#include "platform/ui/GroupBar.h"
#include "platform/ui/ImageList.h"

#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

namespace {

class GroupBar : public PruebaUI
{
};

// Sends a press and a release straight to the control. sendEvent delivers at once, so the click
// has been handled when this returns and no processEvents is needed.
void Pulsar(QWidget *control, Qt::MouseButton boton = Qt::LeftButton)
{
    const QPointF punto(2, 2);
    // The press names its button twice: as the one that changed and as the one held down. The
    // release passes NoButton as the held state because the button is already up by then.
    QMouseEvent pulsado(QEvent::MouseButtonPress, punto, control->mapToGlobal(punto), boton, boton, Qt::NoModifier);
    QMouseEvent soltado(QEvent::MouseButtonRelease, punto, control->mapToGlobal(punto), boton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(control, &pulsado);
    QCoreApplication::sendEvent(control, &soltado);
}

} // namespace

TEST_F(GroupBar, GroupsTakenOutStayOwnedByTheBarAndHidden)
{
    // The bar lives on the stack and the groups on the heap as its descendants, so the bar frees
    // them when the test ends and nothing here deletes a group.
    TRzGroupBar barra;
    auto *a = new TRzGroup(&barra);
    auto *b = new TRzGroup(&barra);
    a->SetCaption(QStringLiteral("Ficheros"));
    b->SetCaption(QStringLiteral("Procesos"));
    EXPECT_EQ(barra.GroupCount(), 0); // made, not yet placed
    EXPECT_TRUE(a->isHidden());
    barra.AddGroup(a);
    barra.AddGroup(b);
    // Placing a group twice must neither duplicate nor move it: the count stays 2 and a keeps
    // position 0.
    barra.AddGroup(a); // already there
    ASSERT_EQ(barra.GroupCount(), 2);
    EXPECT_EQ(barra.Groups(0), a);
    EXPECT_EQ(barra.Groups(1), b);
    // One past the last group gives null instead of throwing.
    EXPECT_EQ(barra.Groups(2), nullptr);
    EXPECT_EQ(barra.IndexOf(b), 1);
    EXPECT_FALSE(a->isHidden());

    // Taking a group out only unlists and hides it. It must remain a descendant of the bar, or
    // nobody would free it, and GroupBar() must still name the bar so that it can be placed again.
    barra.RemoveGroup(a);
    ASSERT_EQ(barra.GroupCount(), 1);
    EXPECT_EQ(barra.Groups(0), b);
    EXPECT_TRUE(a->isHidden());
    EXPECT_TRUE(barra.isAncestorOf(a));
    EXPECT_EQ(a->GroupBar(), &barra);

    // The old position is not remembered: b moved up to 0 when a left, so a now lands at 1.
    barra.AddGroup(a); // placed again, at the end
    EXPECT_EQ(barra.IndexOf(a), 1);
}

TEST_F(GroupBar, AnInvisibleGroupStaysHiddenWhenPlaced)
{
    TRzGroupBar barra;
    auto *g = new TRzGroup(&barra);
    // Hidden before it is placed, so AddGroup, which otherwise shows a group, has a setting to
    // respect.
    g->SetVisible(false);
    barra.AddGroup(g);
    EXPECT_FALSE(g->Visible());
    EXPECT_TRUE(g->isHidden());
    g->SetVisible(true);
    EXPECT_FALSE(g->isHidden());
    // Visible() is the group's own setting while isHidden() is the state of the widget. They
    // disagree for a group that is out of the bar: wanted visible, yet not shown.
    barra.RemoveGroup(g);
    EXPECT_TRUE(g->Visible()); // its own setting is kept
    EXPECT_TRUE(g->isHidden());
}

TEST_F(GroupBar, TheCaptionOpensAndClosesTheGroup)
{
    TRzGroupBar barra;
    auto *g = new TRzGroup(&barra);
    barra.AddGroup(g);
    // Qt reads a single & in a button's text as the mark of a shortcut key. The button therefore
    // gets it doubled, which draws as one, while Caption() returns the text exactly as it was set.
    g->SetCaption(QStringLiteral("I+D & Calidad"));
    EXPECT_EQ(g->Caption(), QStringLiteral("I+D & Calidad"));
    EXPECT_EQ(g->CaptionButton()->text(), QStringLiteral("I+D && Calidad")); // no accelerator
    // The bar is never shown in this test, so isVisible() would be false whether the group is open
    // or closed. isHidden() tells the two apart because it looks at the widget's own flag.
    g->Close();
    EXPECT_FALSE(g->Opened());
    EXPECT_TRUE(g->ItemsArea()->isHidden());
    // The same button works both ways: closed by Close(), opened by the first click, closed again
    // by the second.
    g->CaptionButton()->click();
    EXPECT_TRUE(g->Opened());
    EXPECT_FALSE(g->ItemsArea()->isHidden());
    g->CaptionButton()->click();
    EXPECT_FALSE(g->Opened());
}

TEST_F(GroupBar, HeightsFontsAndDividerAreTheGroupsSettings)
{
    TRzGroupBar barra;
    barra.SetGroupBorder(8);
    EXPECT_EQ(barra.GroupBorder(), 8);
    auto *g = new TRzGroup(&barra);
    barra.AddGroup(g);
    // One item is made before the heights are set and one after, to prove that SetItemHeight
    // reaches the existing items and is also remembered for later ones.
    TRzGroupItem *primero = g->Add();
    g->SetCaptionHeight(15);
    g->SetItemHeight(18);
    g->SetOpenedHeight(67);
    TRzGroupItem *segundo = g->Add();
    EXPECT_EQ(g->CaptionButton()->height(), 15);
    EXPECT_EQ(primero->height(), 18); // items made before follow
    EXPECT_EQ(segundo->height(), 18);
    // The opened height is kept and returned, but it does not fix the height of an open group,
    // which follows its items.
    EXPECT_EQ(g->OpenedHeight(), 67);
    QFont titulo(QStringLiteral("Sans"), 11);
    titulo.setBold(true);
    g->SetCaptionFont(titulo);
    // pointSize() and bold() return what was asked for, so the check holds whatever font family
    // the machine really uses.
    EXPECT_EQ(g->CaptionFont().pointSize(), 11);
    EXPECT_TRUE(g->CaptionFont().bold());
    g->SetFont(QFont(QStringLiteral("Sans"), 9));
    EXPECT_EQ(primero->font().pointSize(), 9); // items take the group's font
    EXPECT_FALSE(g->Divider());
    g->SetDivider(true);
    EXPECT_TRUE(g->Divider());
}

TEST_F(GroupBar, ItemsKeepTheirSettingsAndRunTheirClick)
{
    TRzGroupBar barra;
    auto *g = new TRzGroup(&barra);
    barra.AddGroup(g);
    QObject etiqueta;
    TRzGroupItem *item = g->Add();
    item->SetCaption(QStringLiteral("&Introducción de Ofertas"));
    item->SetImageIndex(3);
    item->SetIndentLevel(2);
    item->SetHint(QStringLiteral("Ofertas de proveedores"));
    item->SetTag(&etiqueta);
    item->SetFontColor(Qt::blue);
    QList<QObject *> pulsados;
    item->OnClick = [&](QObject *Sender) { pulsados << Sender; };
    EXPECT_EQ(g->Count(), 1);
    EXPECT_EQ(g->Items(0), item);
    EXPECT_EQ(item->Group(), g);
    EXPECT_EQ(item->ImageIndex(), 3);
    EXPECT_EQ(item->IndentLevel(), 2);
    EXPECT_EQ(item->Hint(), QStringLiteral("Ofertas de proveedores"));
    EXPECT_EQ(item->Tag(), &etiqueta);
    EXPECT_EQ(item->FontColor(), QColor(Qt::blue));

    // Two routes lead to OnClick, the mouse and Click(). Each must run it once with the item as
    // Sender, and the right button adds nothing, hence exactly two entries.
    Pulsar(item);
    item->Click();
    Pulsar(item, Qt::RightButton); // only the left button clicks
    EXPECT_EQ(pulsados, (QList<QObject *>{item, item}));

    // Disabling has to stop both routes: the direct call as well as the mouse events. The count
    // therefore stays at 2.
    item->SetEnabled(false);
    item->Click();
    Pulsar(item);
    EXPECT_EQ(pulsados.size(), 2);

    item->SetVisible(false);
    EXPECT_FALSE(item->Visible());
    // Clear() also takes out items that are hidden and disabled, as this one is by now.
    g->Clear();
    EXPECT_EQ(g->Count(), 0);
}

TEST_F(GroupBar, ItemsPaintWithTheirIndentAndImage)
{
    // Declared before the bar so that it outlives it: the bar refers to this very list, it does
    // not copy it.
    TImageList imagenes;
    QPixmap rojo(16, 16);
    rojo.fill(Qt::red);
    imagenes.Add(rojo);
    TRzGroupBar barra;
    barra.SetSmallImages(&imagenes);
    EXPECT_EQ(barra.SmallImages(), &imagenes);
    auto *g = new TRzGroup(&barra);
    barra.AddGroup(g);
    TRzGroupItem *item = g->Add();
    item->SetCaption(QStringLiteral("Pedidos"));
    item->SetImageIndex(0);
    item->SetIndentLevel(1);
    item->resize(200, 20);
    const QImage imagen = item->grab().toImage();
    // The image begins after a margin of 4 pixels plus one indent. With a width of 16, x + 8 falls
    // in its middle and x - 2 just outside its left edge; row 10 is half of the item's 20 pixels.
    const int x = 4 + TRzGroupItem::kAnchoSangria; // the image starts after one level
    EXPECT_EQ(imagen.pixelColor(x + 8, 10), QColor(Qt::red));
    EXPECT_NE(imagen.pixelColor(x - 2, 10), QColor(Qt::red));
}

TEST_F(GroupBar, TheImageListScalesAndMasksItsImages)
{
    TImageList lista;
    EXPECT_EQ(lista.Width(), 16);
    EXPECT_EQ(lista.Height(), 16);
    // A 32×32 source with only its top left quarter green. Scaled to 16×16 the green covers 0 to 7
    // on both axes, so the checks at (2, 2) and (15, 15) stay well away from the blended edge at
    // 8.
    QImage origen(32, 32, QImage::Format_RGB32);
    origen.fill(Qt::magenta);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            origen.setPixelColor(x, y, Qt::green);
    const QPixmap imagen = QPixmap::fromImage(origen);
    EXPECT_EQ(lista.Add(imagen), 0);
    EXPECT_EQ(lista.AddMasked(imagen, Qt::magenta), 1);
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Image(0).size(), QSize(16, 16));
    const QImage plano = lista.Image(0).toImage();
    // Without a mask the magenta corner stays opaque, which shows that the transparency below
    // comes from AddMasked and not from the scaling.
    EXPECT_EQ(plano.pixelColor(15, 15).alpha(), 255);
    const QImage enmascarado = lista.Image(1).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(enmascarado.pixelColor(15, 15).alpha(), 0);   // the mask colour is transparent
    EXPECT_EQ(enmascarado.pixelColor(2, 2), QColor(Qt::green));
    // Valid indexes are 0 and 1 here. Either side of them gives a null pixmap, so an item without
    // an image needs no check of its own.
    EXPECT_TRUE(lista.Image(2).isNull());
    EXPECT_TRUE(lista.Image(-1).isNull());
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

TEST_F(GroupBar, OpenGroupsAreAsTallAsTheirItemsAndTheBarScrolls)
{
    TRzGroupBar barra;
    barra.SetGroupBorder(8);
    barra.resize(200, 300);
    QList<TRzGroup *> grupos;
    // With 15 pixels for the caption and for each item, the groups should be 45, 195 and 30 pixels
    // tall. The opened height of 67 is set on purpose to differ from all three: one group is
    // shorter than it, another far taller.
    for (int n : {2, 12, 1}) {
        auto *g = new TRzGroup(&barra);
        g->SetCaptionHeight(15);
        g->SetItemHeight(15);
        g->SetOpenedHeight(67);
        for (int i = 0; i < n; ++i)
            g->Add()->SetCaption(QStringLiteral("Opción ") + QString::number(i));
        barra.AddGroup(g);
        grupos << g;
    }
    barra.show();
    // Layout changes are posted events, so positions and heights mean nothing until they have been
    // processed.
    QCoreApplication::processEvents();
    // No gap after a short group, no item squeezed in a long one: each group is its caption
    // and its items, the groups one border apart.
    for (int i = 0; i < grupos.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grupos[i]->ItemsArea()->height(), 15 * grupos[i]->Count());
        EXPECT_EQ(grupos[i]->height(), 15 + 15 * grupos[i]->Count());
        for (int j = 0; j < grupos[i]->Count(); ++j)
            EXPECT_EQ(grupos[i]->Items(j)->height(), 15);
        if (i > 0) {
            // QRect's bottom() is the last row inside the rectangle, so the + 1 gives the first
            // free row. A group at y 8 with height 45 has bottom 52, and the next one starts at 52
            // + 1 + 8 = 61.
            EXPECT_EQ(grupos[i]->y(), grupos[i - 1]->geometry().bottom() + 1 + 8);
        }
    }
    // 3 captions, 15 items, 4 borders: 350 pixels in a bar of 300.
    QScrollBar *barraVertical = barra.verticalScrollBar();
    EXPECT_GT(barraVertical->maximum(), 0);
    TRzGroupItem *ultimo = grupos.last()->Items(0);
    // The last item starts below the visible part. Mapped to the viewport after scrolling, its top
    // and its bottom must both lie inside, so a half visible item fails.
    barra.ensureWidgetVisible(ultimo);
    const QPoint enVista = ultimo->mapTo(barra.viewport(), QPoint(0, 0));
    EXPECT_GE(enVista.y(), 0);
    EXPECT_LE(enVista.y() + ultimo->height(), barra.viewport()->height());
    // Closing the long group leaves nothing to scroll; a hidden item takes no room.
    grupos[1]->Close();
    grupos[0]->Items(0)->SetVisible(false);
    // The layouts settle over a few rounds of posted events.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(barraVertical->maximum(), 0);
    // Two items with one hidden leave the height of a single item.
    EXPECT_EQ(grupos[0]->ItemsArea()->height(), 15);
}

TEST_F(GroupBar, ALongCaptionIsCutWithTheWholeTextAsTooltip)
{
    TRzGroupBar barra;
    barra.resize(200, 300);
    auto *g = new TRzGroup(&barra);
    barra.AddGroup(g);
    TRzGroupItem *corto = g->Add();
    corto->SetCaption(QStringLiteral("&Globales"));
    TRzGroupItem *largo = g->Add();
    largo->SetCaption(QStringLiteral("&Introducción de Solicitudes de Oferta a Proveedores"));
    TRzGroupItem *conHint = g->Add();
    // Same caption as the cut item plus a hint, so the tooltip has to hold both: the whole caption
    // first, then the hint on its own line. The item is disabled too, and must still explain
    // itself.
    conHint->SetCaption(largo->Caption());
    conHint->SetHint(QStringLiteral("Función todavía no disponible"));
    conHint->SetEnabled(false);
    barra.show();
    QCoreApplication::processEvents();
    // The bar keeps its width: the long caption does not widen it.
    EXPECT_LE(largo->width(), barra.viewport()->width());

    EXPECT_FALSE(corto->TextoRecortado());
    // The shortcut mark is left out of the visible text, and a caption that fits needs no tooltip.
    EXPECT_EQ(corto->TextoVisible(), QStringLiteral("Globales"));
    EXPECT_TRUE(corto->toolTip().isEmpty());

    EXPECT_TRUE(largo->TextoRecortado());
    // U+2026 is the ellipsis that ends a cut caption.
    EXPECT_TRUE(largo->TextoVisible().endsWith(QChar(0x2026))) << largo->TextoVisible().toStdString();
    EXPECT_EQ(largo->toolTip(), QStringLiteral("Introducción de Solicitudes de Oferta a Proveedores"));
    EXPECT_EQ(conHint->toolTip(),
              QStringLiteral("Introducción de Solicitudes de Oferta a Proveedores\nFunción todavía no disponible"));
    EXPECT_EQ(conHint->Hint(), QStringLiteral("Función todavía no disponible"));

    // Wide enough, the whole caption shows and the tooltip is only the hint.
    barra.resize(600, 300);
    // The cut depends on the current width, so the visible text and the tooltip must be worked out
    // again after a resize, not just when the caption is set.
    QCoreApplication::processEvents();
    EXPECT_FALSE(largo->TextoRecortado());
    EXPECT_TRUE(largo->toolTip().isEmpty());
    EXPECT_EQ(conHint->toolTip(), QStringLiteral("Función todavía no disponible"));
}

TEST_F(GroupBar, DisabledItemsAreDrawnGreyed)
{
    TRzGroupBar barra;
    barra.resize(200, 100);
    auto *g = new TRzGroup(&barra);
    barra.AddGroup(g);
    TRzGroupItem *activo = g->Add();
    TRzGroupItem *inactivo = g->Add();
    // Full block characters give solid areas of text colour. Thin letters would be mostly smoothed
    // edges, and their darkest pixel would depend on the font.
    for (TRzGroupItem *i : {activo, inactivo})
        i->SetCaption(QStringLiteral("██████"));
    inactivo->SetEnabled(false);
    barra.show();
    QCoreApplication::processEvents();
    // The darkest pixel of each item's text.
    const auto masOscuro = [](QWidget *w) {
        const QImage imagen = w->grab().toImage();
        // Starts at the lightest grey, 255, and keeps the lowest value found, so a higher result
        // means paler text.
        int minimo = 255;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                minimo = qMin(minimo, qGray(imagen.pixel(x, y)));
        return minimo;
    };
    // The margin of 40 grey levels asks for a difference that can be seen, not one due to
    // rendering.
    EXPECT_GT(masOscuro(inactivo), masOscuro(activo) + 40);
}
