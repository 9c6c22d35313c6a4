/*
 * Exercises menu items alone, inside a main menu and inside a popup menu. Items form a tree
 * through Add and Insert, and the tests compare that tree with the Qt actions and menus that
 * mirror it, since both must change together. Being owned by an object and being placed under a
 * parent item are separate things, so items can move between parents or outlive them. Clicks and
 * changes are observed through the OnClick, OnChange and OnPopup handlers.
 */
#include "ControlesPrueba.h"

#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

namespace {

class MenuItemTest : public PruebaUI
{
protected:
    // The owner is only the object passed to the constructor; the item has no place in a menu
    // until Add or Insert gives it one.
    TMenuItem *Item(const QString &caption, QObject *owner)
    {
        auto *i = new TMenuItem(owner);
        i->SetCaption(caption);
        return i;
    }
    // Reads the Qt menu, not the item tree, so it shows what the user would see. Separators come
    // out as "-".
    QStringList Textos(QMenu *menu)
    {
        QStringList t;
        for (QAction *a : menu->actions())
            t << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }
    // The widget application exists before the first widget member is made.
    bool aplicacion = AplicacionUI() != nullptr;
    QWidget forma;
};

TEST_F(MenuItemTest, InsertMovesAndRemoveKeepsThePlatformMenuInOrder)
{
    TMenuItem *ficha = Item(QStringLiteral("Ficha"), &forma);
    TMenuItem *a = Item(QStringLiteral("Agregar"), &forma);
    TMenuItem *b = Item(QStringLiteral("Eliminar"), &forma);
    TMenuItem *sep = Item(QStringLiteral("-"), &forma);
    ficha->Add(a);
    ficha->Add(b);
    // Inserting at 0 pushes the others down: the separator is 0, a is 1 and b is 2.
    ficha->Insert(0, sep);
    ASSERT_EQ(ficha->Count(), 3);
    EXPECT_EQ(ficha->IndexOf(sep), 0);
    EXPECT_EQ(b->MenuIndex(), 2);
    EXPECT_TRUE(sep->IsLine());
    EXPECT_EQ(Textos(ficha->SubMenu()), (QStringList{"-", "Agregar", "Eliminar"}));

    // An item inserted elsewhere leaves its former parent.
    TMenuItem *otro = Item(QStringLiteral("Otro"), &forma);
    // No removal is called first: Insert itself must take the item out of its old parent, or it
    // would appear in two menus.
    otro->Insert(0, a);
    EXPECT_EQ(ficha->Count(), 2);
    EXPECT_EQ(a->Parent(), otro);
    EXPECT_EQ(Textos(ficha->SubMenu()), (QStringList{"-", "Eliminar"}));

    // Out-of-range positions are clamped.
    TMenuItem *z = Item(QStringLiteral("Z"), &forma);
    // The menu holds two items, so position 99 becomes 2, the end.
    ficha->Insert(99, z);
    EXPECT_EQ(ficha->IndexOf(z), 2);
}

TEST_F(MenuItemTest, FreeingAnItemTakesItOutOfItsParent)
{
    TMenuItem *ficha = Item(QStringLiteral("Ficha"), &forma);
    TMenuItem *a = Item(QStringLiteral("A"), &forma);
    ficha->Add(a);
    ficha->Add(Item(QStringLiteral("B"), &forma));
    delete a;
    ASSERT_EQ(ficha->Count(), 1);
    EXPECT_EQ(ficha->Items(0)->Caption(), QStringLiteral("B"));
    ficha->Clear();
    EXPECT_EQ(ficha->Count(), 0);
    // An item without children must drop its submenu, as it would otherwise still open an empty
    // one.
    EXPECT_EQ(ficha->SubMenu(), nullptr);
    // Freeing the parent first leaves its former items whole.
    TMenuItem *c = Item(QStringLiteral("C"), &forma);
    ficha->Add(c);
    delete ficha;
    EXPECT_EQ(c->Parent(), nullptr);
}

TEST_F(MenuItemTest, ClickRunsOnClickWithTheItemOnlyWhenEnabled)
{
    TMenuItem *a = Item(QStringLiteral("A"), &forma);
    QObject *visto = nullptr;
    int veces = 0;
    a->OnClick = [&](QObject *s) { visto = s, ++veces; };
    // Goes through the Qt action as a real menu choice does, while Click() below calls the item
    // directly. The disabled item ignores it, so the count stays at 1.
    a->Action()->trigger();
    EXPECT_EQ(visto, a);
    a->SetEnabled(false);
    a->Click();
    EXPECT_EQ(veces, 1);
    a->SetVisible(false);
    EXPECT_FALSE(a->Action()->isVisible());
}

TEST_F(MenuItemTest, ShortCutAndPropertiesByName)
{
    TMenuItem *a = Item(QStringLiteral("Campos"), &forma);
    // The first + joins the modifier and the second is the key itself.
    a->SetShortCut(QKeySequence(QStringLiteral("Ctrl++")));
    EXPECT_EQ(a->Action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // setProperty on an undeclared name would just store a loose value and leave Caption() alone,
    // so these checks prove that both names are real properties with working setters.
    a->setProperty("Caption", QStringLiteral("Fields"));
    a->setProperty("Tag", 100);
    EXPECT_EQ(a->Caption(), QStringLiteral("Fields"));
    EXPECT_EQ(a->Action()->text(), QStringLiteral("Fields"));
    EXPECT_EQ(a->Tag(), 100);
}

TEST_F(MenuItemTest, MainMenuBarFollowsTheTopItemsAndReportsChanges)
{
    auto *menu = new TMainMenu(&forma);
    TMenuItem *archivo = Item(QStringLiteral("&Archivo"), &forma);
    TMenuItem *ayuda = Item(QStringLiteral("Ay&uda"), &forma);
    menu->Items()->Add(archivo);
    menu->Items()->Add(ayuda);
    ASSERT_EQ(menu->MenuBar()->actions().size(), 2);
    EXPECT_EQ(menu->MenuBar()->actions().at(1)->text(), QStringLiteral("Ay&uda"));
    EXPECT_EQ(archivo->GetParentMenu(), menu);

    int cambios = 0;
    // Connected after the items are added, so only the explicit MenuChanged call is counted.
    menu->OnChange = [&](QObject *, TMenuItem *fuente, bool rebuild) {
        EXPECT_EQ(fuente, ayuda);
        EXPECT_TRUE(rebuild);
        ++cambios;
    };
    ayuda->MenuChanged(true);
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(ayuda->MenuChangedCount(), 1);
    delete menu; // the items outlive their menu
    // The items belong to the form, so deleting the menu must clear their parent instead of
    // leaving it dangling.
    EXPECT_EQ(archivo->Parent(), nullptr);
}

TEST_F(MenuItemTest, PopupRunsOnPopupAndShowsAtThePoint)
{
    auto *popup = new TPopupMenu(&forma);
    popup->Items()->Add(Item(QStringLiteral("Uno"), popup));
    int avisos = 0;
    popup->OnPopup = [&](QObject *s) {
        EXPECT_EQ(s, popup);
        ++avisos;
    };
    // Popup returns with the menu still open, which is why the test can inspect it and has to hide
    // it at the end.
    popup->Popup(30, 40);
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(popup->PopupPoint(), QPoint(30, 40));
    ASSERT_NE(popup->Menu(), nullptr);
    EXPECT_TRUE(popup->Menu()->isVisible());
    popup->Menu()->hide();
}

} // namespace
