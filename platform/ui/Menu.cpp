/*
 * Keeps a root item that stands for the menu itself, hangs new top items under it and passes the
 * items' change notices on to OnChange.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/MenuItem.h"

TMenu::TMenu(QObject *Owner) : QObject(Owner), m_items(new TMenuItem(this))
{
    m_items->m_menu = this;
}

TMenu::~TMenu()
{
    // The root item goes first, while the menu is still whole.
    m_items->m_menu = nullptr;
    delete m_items;
}

void TMenu::Cambio(TMenuItem *Source, bool Rebuild)
{
    if (OnChange)
        OnChange(this, Source, Rebuild);
}

TMenuItem *TMenu::AddItem(QObject *Owner, const QString &Name, const QString &Caption,
                          std::function<void(QObject *Sender)> OnClick)
{
    auto *item = new TMenuItem(Owner);
    if (!Name.isEmpty())
        item->setObjectName(Name);
    item->SetCaption(Caption);
    if (OnClick)
        item->OnClick = std::move(OnClick);
    // Hanging comes last: Add ends in ItemsChanged, which should find the name, caption and
    // handler in place.
    m_items->Add(item);
    return item;
}
