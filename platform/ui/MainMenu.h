#pragma once
// TMainMenu: the menu bar of a form, over the platform's menu bar. Another menu (the menu of
// the active MDI child) may be merged into it: the bar then shows the merged menu's top items in
// place of its own items of the same group index, and the groups in the order of their index.
#include "platform/ui/Menu.h"

#include <QList>
#include <QPointer>

#include <memory>

class QMenuBar;

class TMainMenu : public TMenu
{
    Q_OBJECT
public:
    explicit TMainMenu(QObject *Owner = nullptr);
    ~TMainMenu() override;

    // The platform's menu bar showing the top items (the form places it).
    QMenuBar *MenuBar() const { return m_barra.get(); }

    // Merges `Menu` into this one, replacing the menu merged before; none unmerges it.
    void Merge(TMainMenu *Menu);
    void Unmerge(TMainMenu *Menu);
    TMainMenu *Merged() const;
    // The top items the bar shows, in order: the own ones not replaced and the merged ones.
    QList<TMenuItem *> ItemsEnBarra() const;

protected:
    void ItemsChanged() override;

private:
    std::unique_ptr<QMenuBar> m_barra;
    QPointer<TMainMenu> m_merged;
    QPointer<TMainMenu> m_mezclaEn; // the menu this one is merged into
};
