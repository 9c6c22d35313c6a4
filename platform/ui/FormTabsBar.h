#pragma once
// TFormTabsBar: a bar with one tab per MDI child of the main window's MDI area; a click on a
// tab brings its form forward. Placed at the top of the main window, across its width.
#include <QPointer>
#include <QTabBar>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

class TFormTabsBar : public QTabBar
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TFormTabsBar(QWidget *parent = nullptr);

    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    int Height() const { return height(); }
    void SetHeight(int Height);
    // The button that lists every form in a menu.
    bool ShowTabsMenuButton() const { return m_menuButton; }
    void SetShowTabsMenuButton(bool On) { m_menuButton = On; }
    // Each tab shows the form's system menu and a close button.
    bool ShowFormSystemMenu() const { return m_systemMenu; }
    void SetShowFormSystemMenu(bool On) { m_systemMenu = On; }
    bool ShowCloseButton() const { return tabsClosable(); }
    void SetShowCloseButton(bool On) { setTabsClosable(On); }
    // Hints for captions that do not fit.
    bool ShowHint() const { return m_hint; }
    void SetShowHint(bool On) { m_hint = On; }
    bool HideMinimizedForms() const { return m_hideMinimized; }
    void SetHideMinimizedForms(bool On);

    // Follows the MDI area: a tab per child window.
    void SetMDIArea(QMdiArea *Area);
    // Rebuilds the tabs from the MDI area's children.
    void Actualizar();

    // A form is about to get a tab: Accept false leaves it out.
    std::function<void(QObject *Sender, QWidget *Form, bool &Accept)> OnAcceptForm;
    // A tab was clicked with the mouse.
    std::function<void(QObject *Sender)> OnMouseActivate;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QList<QMdiSubWindow *> Ventanas() const;

    int m_tag = 0;
    bool m_menuButton = true;
    bool m_systemMenu = true;
    bool m_hint = true;
    bool m_hideMinimized = false;
    bool m_actualizando = false;
    QPointer<QMdiArea> m_area;
};
