// The outline drawn as a tree: every item shown expanded under its parent, the selection by
// outline number, the popup menu on a right click and the mouse release.
#include "ControlesPrueba.h"

#include "platform/ui/MenuItem.h"
#include "platform/ui/Outline.h"
#include "platform/ui/OutlineView.h"
#include "platform/ui/PopupMenu.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QTreeWidgetItem>

using OutlineView = PruebaUI;

// The four Add calls number the items depth first: A is 1, A1 is 2, A1x is 3 and B is 4. The
// numbers used below depend on that order, so an item inserted earlier shifts them all.
TEST_F(OutlineView, DrawsTheOutlineExpandedAndSelectsByNumber)
{
    TOutlineView vista;
    TOutline &o = *vista.Outline();
    const int a = o.Add(0, QStringLiteral("A"));
    o.AddChild(o.AddChild(a, QStringLiteral("A1")), QStringLiteral("A1x"));
    o.Add(0, QStringLiteral("B"));
    vista.Refrescar();
    ASSERT_EQ(vista.topLevelItemCount(), 2);
    const QTreeWidgetItem *a1 = vista.topLevelItem(0)->child(0);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->child(0)->text(0), QStringLiteral("A1x"));
    EXPECT_TRUE(a1->isExpanded());
    EXPECT_EQ(vista.TextoMostrado(4), QStringLiteral("B"));
    EXPECT_EQ(vista.TextoMostrado(5), QString());
    EXPECT_EQ(vista.SelectedItem(), 0);
    vista.SetSelectedItem(3);
    EXPECT_EQ(vista.SelectedItem(), 3);
    // With four items, 9 names nothing, and the selection drops to 0 instead of staying on 3.
    vista.SetSelectedItem(9);
    EXPECT_EQ(vista.SelectedItem(), 0);

    // Drawn again, the changed texts show and nothing stays selected.
    vista.SetSelectedItem(2);
    o.Items(2)->Text = QStringLiteral("A1 nuevo");
    vista.Refrescar();
    EXPECT_EQ(vista.TextoMostrado(2), QStringLiteral("A1 nuevo"));
    EXPECT_EQ(vista.SelectedItem(), 0);
}

TEST_F(OutlineView, ARightClickRunsThePopupOfTheItemUnderTheMouse)
{
    TOutlineView vista;
    vista.Outline()->Add(0, QStringLiteral("A"));
    vista.Outline()->Add(0, QStringLiteral("B"));
    vista.Refrescar();
    vista.resize(200, 200);
    vista.show();
    TPopupMenu menu;
    int seleccionado = -1;
    // The selection is read inside OnPopup, so the case proves that the clicked row was already
    // selected when the event ran, not merely afterwards.
    menu.OnPopup = [&](QObject *) { seleccionado = vista.SelectedItem(); };
    vista.SetPopupMenu(&menu);
    const QRect fila = vista.visualItemRect(vista.topLevelItem(1));
    // The event takes the row's centre in viewport coordinates and again in screen coordinates.
    // Row 1 at top level is B, outline number 2.
    QContextMenuEvent e(QContextMenuEvent::Mouse, fila.center(), vista.viewport()->mapToGlobal(fila.center()));
    QCoreApplication::sendEvent(vista.viewport(), &e);
    EXPECT_EQ(seleccionado, 2);
    EXPECT_EQ(menu.PopupComponent(), &vista);
    // Menu() is tested for null first, and closing it keeps the popup from staying open past the
    // case.
    if (menu.Menu()) menu.Menu()->close();
}
