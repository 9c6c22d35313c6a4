#pragma once
// TMenu: what main menus and popup menus share: the root item whose items are the menu's top
// items, owner drawing, and the change notice.
#include <QObject>

#include <functional>

class TMenuItem;

class TMenu : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool OwnerDraw READ OwnerDraw WRITE SetOwnerDraw)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TMenu(QObject *Owner = nullptr);
    ~TMenu() override;

    // The root item: its items are the menu's top items.
    TMenuItem *Items() const { return m_items; }
    bool OwnerDraw() const { return m_ownerDraw; }
    void SetOwnerDraw(bool On) { m_ownerDraw = On; }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

    // Appends a top item owned by Owner, named Name (none when empty), with its caption ("-" is a
    // separator) and click handler (none when empty); returns it.
    TMenuItem *AddItem(QObject *Owner, const QString &Name, const QString &Caption,
                       std::function<void(QObject *Sender)> OnClick = {});

    // Called when an item of the menu says it changed.
    std::function<void(QObject *Sender, TMenuItem *Source, bool Rebuild)> OnChange;

protected:
    friend class TMenuItem;
    // The top items changed: the platform's menu is rebuilt.
    virtual void ItemsChanged() {}
    void Cambio(TMenuItem *Source, bool Rebuild);

private:
    TMenuItem *m_items;
    bool m_ownerDraw = false;
    int m_tag = 0;
};
