/*
 * Keeps a tree of menu entries in step with the platform's actions and menus. The caption, hint,
 * picture and state setters store a value and copy it to the item's action, while Insert and
 * Remove end in Reconstruir, which refills the item's platform menu and, on a menu's root item,
 * tells the menu. A triggered action comes back through Click to OnClick. Links between items are
 * weak pointers and own nothing.
 */
#include "platform/ui/MenuItem.h"

#include "platform/ui/Menu.h"

#include <QAction>
#include <QIcon>
#include <QMenu>

TMenuItem::TMenuItem(QObject *Owner) : QObject(Owner), m_action(std::make_unique<QAction>())
{
    QObject::connect(m_action.get(), &QAction::triggered, this, [this] { Click(); });
}

TMenuItem::~TMenuItem()
{
    // Weak pointers to this item still work at this point, so the parent finds it in its list and
    // refills its platform menu while the action still exists.
    if (m_parent)
        m_parent->Remove(this);
    for (const QPointer<TMenuItem> &item : std::as_const(m_items))
        if (item)
            item->m_parent = nullptr;
    m_items.clear();
}

void TMenuItem::AplicarTexto()
{
    m_action->setSeparator(IsLine());
    m_action->setText(m_caption);
}

void TMenuItem::SetCaption(const QString &Caption)
{
    m_caption = Caption;
    AplicarTexto();
}

void TMenuItem::SetHint(const QString &Hint)
{
    m_hint = Hint;
    m_action->setStatusTip(Hint);
}

void TMenuItem::SetBitmap(const QPixmap &Bitmap)
{
    m_bitmap = Bitmap;
    m_action->setIcon(Bitmap.isNull() ? QIcon() : QIcon(Bitmap));
}

void TMenuItem::SetGroupIndex(int Index)
{
    m_groupIndex = Index;
    if (m_parent && m_parent->m_menu)
        m_parent->m_menu->ItemsChanged();
}

void TMenuItem::SetVisible(bool Visible)
{
    m_visible = Visible;
    m_action->setVisible(Visible);
}

void TMenuItem::SetEnabled(bool Enabled)
{
    m_enabled = Enabled;
    m_action->setEnabled(Enabled);
}

void TMenuItem::SetChecked(bool Checked)
{
    m_checked = Checked;
    // Checking makes the action checkable and unchecking leaves it so; SetChecked(false) on an
    // action that was not checkable keeps it a plain entry.
    m_action->setCheckable(Checked || m_action->isCheckable());
    m_action->setChecked(Checked);
}

void TMenuItem::SetShortCut(const QKeySequence &ShortCut)
{
    m_shortCut = ShortCut;
    m_action->setShortcut(ShortCut);
}

TMenuItem *TMenuItem::Items(int Index) const
{
    return Index >= 0 && Index < m_items.size() ? m_items.at(Index).data() : nullptr;
}

int TMenuItem::IndexOf(const TMenuItem *Item) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i) == Item)
            return i;
    return -1;
}

int TMenuItem::MenuIndex() const
{
    return m_parent ? m_parent->IndexOf(this) : -1;
}

void TMenuItem::Add(TMenuItem *Item)
{
    Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem *Item)
{
    if (!Item || Item == this)
        return;
    // Leaving the old place first also covers a move within this item: with A, B, C, Insert(3, A)
    // leaves B, C, the index is clamped from 3 to 2, and the order becomes B, C, A.
    if (Item->m_parent)
        Item->m_parent->Remove(Item);
    m_items.insert(qBound(0, Index, Count()), Item);
    Item->m_parent = this;
    Reconstruir();
}

void TMenuItem::Remove(TMenuItem *Item)
{
    const int i = IndexOf(Item);
    if (i < 0)
        return;
    m_items.removeAt(i);
    if (Item)
        Item->m_parent = nullptr;
    Reconstruir();
}

void TMenuItem::Delete(int Index)
{
    if (TMenuItem *item = Items(Index))
        delete item;
}

void TMenuItem::Clear()
{
    // Deleting an item shortens the list through its destructor's call to Remove. An entry whose
    // item is already gone has to be dropped here, or the loop would not end.
    while (Count() > 0) {
        TMenuItem *item = Items(Count() - 1);
        if (item)
            delete item;
        else
            m_items.removeLast();
    }
}

TMenu *TMenuItem::GetParentMenu() const
{
    const TMenuItem *item = this;
    while (item->m_parent)
        item = item->m_parent;
    return item->m_menu;
}

void TMenuItem::Click()
{
    if (m_enabled && OnClick)
        OnClick(this);
}

void TMenuItem::MenuChanged(bool Rebuild)
{
    ++m_menuChanged;
    Reconstruir();
    if (TMenu *menu = GetParentMenu())
        menu->Cambio(this, Rebuild);
}

// The platform menu follows the items: it exists while there are items and lists their actions
// in order.
void TMenuItem::Reconstruir()
{
    m_items.removeAll(QPointer<TMenuItem>());
    if (m_items.isEmpty()) {
        if (m_subMenu) {
            // The action lets go of the menu before the menu is freed.
            m_action->setMenu(static_cast<QMenu *>(nullptr));
            m_subMenu.reset();
        }
    } else {
        if (!m_subMenu) {
            m_subMenu = std::make_unique<QMenu>();
            m_action->setMenu(m_subMenu.get());
        }
        // The actions belong to their items, not to this menu, so clear only takes them off the
        // list.
        m_subMenu->clear();
        for (const QPointer<TMenuItem> &item : std::as_const(m_items))
            m_subMenu->addAction(item->Action());
    }
    if (m_menu)
        m_menu->ItemsChanged();
}
