/*
 * Runs OnPopup to its end before looking up and opening the platform menu, so the handler can
 * still prepare it.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/ui/MenuItem.h"

#include <QMenu>

TPopupMenu::TPopupMenu(QObject *Owner) : TMenu(Owner) {}

TPopupMenu::~TPopupMenu() = default;

QMenu *TPopupMenu::Menu() const
{
    return Items()->SubMenu();
}

void TPopupMenu::Popup(int X, int Y)
{
    if (OnPopup)
        OnPopup(this);
    m_punto = QPoint(X, Y);
    if (QMenu *menu = Menu())
        menu->popup(m_punto);
}
