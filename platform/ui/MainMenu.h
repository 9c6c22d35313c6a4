#pragma once
// TMainMenu: the menu bar of a form, over the platform's menu bar.
#include "platform/ui/Menu.h"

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

protected:
    void ItemsChanged() override;

private:
    std::unique_ptr<QMenuBar> m_barra;
};
