#include "platform/ui/MainMenu.h"

#include "platform/ui/MenuItem.h"

#include <QAction>
#include <QMenuBar>
#include <QSet>

TMainMenu::TMainMenu(QObject *Owner) : TMenu(Owner), m_barra(std::make_unique<QMenuBar>())
{
}

TMainMenu::~TMainMenu()
{
    // The bar may have been placed on a form that goes after the menu.
    if (m_barra && m_barra->parent())
        m_barra.release()->deleteLater();
}

void TMainMenu::Merge(TMainMenu *Menu)
{
    if (Menu == this)
        Menu = nullptr;
    if (m_merged == Menu)
        return;
    if (m_merged) {
        disconnect(m_merged, nullptr, this, nullptr);
        m_merged->m_mezclaEn = nullptr;
    }
    m_merged = Menu;
    if (Menu) {
        // Changes of the merged menu's items show at once; a merged menu that goes leaves the
        // bar with the own items.
        Menu->m_mezclaEn = this;
        connect(Menu, &QObject::destroyed, this, [this] { ItemsChanged(); });
    }
    ItemsChanged();
}

void TMainMenu::Unmerge(TMainMenu *Menu)
{
    if (Menu && m_merged == Menu)
        Merge(nullptr);
}

TMainMenu *TMainMenu::Merged() const
{
    return m_merged.data();
}

QList<TMenuItem *> TMainMenu::ItemsEnBarra() const
{
    QList<TMenuItem *> mezclados;
    QSet<int> grupos;
    if (m_merged) {
        for (int i = 0; i < m_merged->Items()->Count(); ++i)
            if (TMenuItem *item = m_merged->Items()->Items(i)) {
                mezclados << item;
                grupos.insert(item->GroupIndex());
            }
    }
    QList<TMenuItem *> items;
    for (int i = 0; i < Items()->Count(); ++i)
        if (TMenuItem *item = Items()->Items(i); item && !grupos.contains(item->GroupIndex()))
            items << item;
    // Each merged item goes after every item of a lower or equal group index.
    for (TMenuItem *item : std::as_const(mezclados)) {
        int posicion = 0;
        while (posicion < items.size() && items.at(posicion)->GroupIndex() <= item->GroupIndex())
            ++posicion;
        items.insert(posicion, item);
    }
    return items;
}

void TMainMenu::ItemsChanged()
{
    if (m_mezclaEn)
        m_mezclaEn->ItemsChanged();
    if (!m_barra)
        return;
    m_barra->clear();
    for (TMenuItem *item : ItemsEnBarra())
        m_barra->addAction(item->Action());
}
