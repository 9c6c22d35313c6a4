#include "platform/ui/MainMenu.h"

#include "platform/ui/MenuItem.h"

#include <QAction>
#include <QMenuBar>

TMainMenu::TMainMenu(QObject *Owner) : TMenu(Owner), m_barra(std::make_unique<QMenuBar>())
{
}

TMainMenu::~TMainMenu()
{
    // The bar may have been placed on a form that goes after the menu.
    if (m_barra && m_barra->parent())
        m_barra.release()->deleteLater();
}

void TMainMenu::ItemsChanged()
{
    if (!m_barra)
        return;
    m_barra->clear();
    for (int i = 0; i < Items()->Count(); ++i)
        if (TMenuItem *item = Items()->Items(i))
            m_barra->addAction(item->Action());
}
