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
