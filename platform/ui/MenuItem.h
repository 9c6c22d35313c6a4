#pragma once
// TMenuItem: one entry of a main menu or a popup menu. Its owner (the Qt parent) is the form or
// component that owns it, as for every component; its place in the menu is its Parent item and
// its position there, kept apart from the owner. A caption "-" makes a separator. The item is
// shown through a platform action, and an item with items of its own through a platform menu.
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPainter;
class TMenu;

// Where an item starts a new column of its menu: not at all, plainly, or after a bar.
enum class TMenuBreak { mbNone, mbBreak, mbBarBreak };

class TMenuItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(QKeySequence ShortCut READ ShortCut WRITE SetShortCut)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
public:
    explicit TMenuItem(QObject *Owner = nullptr);
    ~TMenuItem() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Caption);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Hint);
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool Visible);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool Enabled);
    bool Checked() const { return m_checked; }
    void SetChecked(bool Checked);
    QKeySequence ShortCut() const { return m_shortCut; }
    void SetShortCut(const QKeySequence &ShortCut);
    // The group of a top item, for merging menus: the merged menu's items replace the items of
    // their group, and the groups follow one another by their index.
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int Index);
    // The column break before the item (long menus are split into columns).
    TMenuBreak Break() const { return m_break; }
    void SetBreak(TMenuBreak Break) { m_break = Break; }
    // The item's picture, shown as the icon of its action.
    QPixmap Bitmap() const { return m_bitmap; }
    void SetBitmap(const QPixmap &Bitmap);
    // A separator line (caption "-").
    bool IsLine() const { return m_caption == QLatin1String("-"); }

    // The items hanging from this one, in order.
    int Count() const { return int(m_items.size()); }
    TMenuItem *Items(int Index) const;
    int IndexOf(const TMenuItem *Item) const;
    // Position in its parent item, -1 without one.
    int MenuIndex() const;
    void Add(TMenuItem *Item);
    // Inserts at Index (clamped to 0..Count); an item hanging elsewhere is moved here.
    void Insert(int Index, TMenuItem *Item);
    // Takes the item out without freeing it.
    void Remove(TMenuItem *Item);
    // Frees the item at Index / every item.
    void Delete(int Index);
    void Clear();
    TMenuItem *Parent() const { return m_parent; }
    // The main menu or popup menu the item belongs to, through its parents.
    TMenu *GetParentMenu() const;

    // Runs OnClick (nothing for a disabled item).
    void Click();
    // Tells the menu that this item changed; the platform menu is rebuilt.
    void MenuChanged(bool Rebuild);
    // Times MenuChanged ran on this item.
    int MenuChangedCount() const { return m_menuChanged; }

    std::function<void(QObject *Sender)> OnClick;
    // Owner drawing, used when the menu is owner-drawn.
    std::function<void(QObject *Sender, QPainter *Canvas, const QRect &Rect, bool Selected)>
        OnDrawItem;
    std::function<void(QObject *Sender, QPainter *Canvas, int &Width, int &Height)> OnMeasureItem;

    QAction *Action() const { return m_action.get(); }
    // The platform menu of the items (none while the item has none).
    QMenu *SubMenu() const { return m_subMenu.get(); }

private:
    friend class TMenu;
    void Reconstruir();
    void AplicarTexto();

    QString m_caption;
    QString m_hint;
    int m_tag = 0;
    int m_groupIndex = 0;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_checked = false;
    int m_menuChanged = 0;
    TMenuBreak m_break = TMenuBreak::mbNone;
    QPixmap m_bitmap;
    QKeySequence m_shortCut;
    QPointer<TMenuItem> m_parent;
    QPointer<TMenu> m_menu; // set on a menu's root item
    QList<QPointer<TMenuItem>> m_items;
    std::unique_ptr<QAction> m_action;
    std::unique_ptr<QMenu> m_subMenu;
};
