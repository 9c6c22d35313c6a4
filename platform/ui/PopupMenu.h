#pragma once
// TPopupMenu: a context menu, shown at a screen point.
#include "platform/ui/Menu.h"

#include <QPoint>
#include <QPointer>

class QMenu;

class TPopupMenu : public TMenu
{
    Q_OBJECT
public:
    explicit TPopupMenu(QObject *Owner = nullptr);
    ~TPopupMenu() override;

    // Runs OnPopup and shows the menu with its top left corner at the screen point; returns
    // at once.
    void Popup(int X, int Y);
    // Where the menu was last shown.
    QPoint PopupPoint() const { return m_punto; }
    // The control the menu was last shown for.
    QObject *PopupComponent() const { return m_componente; }
    void SetPopupComponent(QObject *Component) { m_componente = Component; }
    // The platform menu shown (none before the first Popup).
    QMenu *Menu() const;

    std::function<void(QObject *Sender)> OnPopup;

private:
    QPoint m_punto;
    QPointer<QObject> m_componente;
};
