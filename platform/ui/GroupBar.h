#pragma once
// The group bar: a vertical, scrollable column of groups, each with a clickable caption that
// opens or closes it and a list of clickable items. An item shows an image of the bar's
// small-image list, indented by its level, and carries a tag and a click event.
//
// Visible and Enabled of bars, groups and items are the control's own settings: a closed
// group's items stay visible in that sense, they are only not on screen.
//
// The bar shows its groups as categories: each open group is exactly as tall as its caption and
// its items, the groups follow one another at the bar's group border, and the bar scrolls
// vertically when they are taller than it. Items whose caption does not fit the bar's width
// show it cut with an ellipsis and give the whole caption as their tooltip; disabled items are
// drawn greyed.
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;
class TImageList;
class TRzGroup;
class TRzGroupBar;

class TRzGroupItem : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
public:
    explicit TRzGroupItem(TRzGroup *Group);

    TRzGroup *Group() const { return m_group; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Caption);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int Index);
    int IndentLevel() const { return m_indentLevel; }
    void SetIndentLevel(int Level);
    // The caption's colour; invalid: the palette's text colour.
    QColor FontColor() const { return m_fontColor; }
    void SetFontColor(const QColor &Color);
    // Any object the item stands for (not owned).
    QObject *Tag() const { return m_tag; }
    void SetTag(QObject *Tag) { m_tag = Tag; }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Enabled) { setEnabled(Enabled); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool Visible);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Hint);
    // The caption as drawn (without accelerator marks), cut with an ellipsis when it does not
    // fit the item's width.
    QString TextoVisible() const;
    // The caption does not fit and is shown cut (a divider's dots are only shortened).
    bool TextoRecortado() const;

    // Runs OnClick as a click on the item does (nothing for a disabled item).
    void Click();
    std::function<void(QObject *Sender)> OnClick;

    // Pixels of indentation per level.
    static constexpr int kAnchoSangria = 16;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    // A row of middle dots standing for a menu separator.
    bool EsDivisor() const;
    // Where the caption starts: after the indentation and the image.
    int InicioTexto() const;
    // The tooltip: the hint, preceded by the whole caption when it is shown cut.
    void ActualizarToolTip();

    TRzGroup *m_group;
    QString m_caption;
    QString m_hint;
    int m_imageIndex = -1;
    int m_indentLevel = 0;
    QColor m_fontColor;
    QPointer<QObject> m_tag;
};

class TRzGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    // The group belongs to the bar from its creation; AddGroup places it among its groups.
    explicit TRzGroup(TRzGroupBar *Bar);

    TRzGroupBar *GroupBar() const { return m_bar; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Caption);
    bool Opened() const { return m_opened; }
    void SetOpened(bool Opened);
    void Open() { SetOpened(true); }
    void Close() { SetOpened(false); }
    // The height of an open group in the bar's outlook style; the category view shown here
    // sizes an open group to its items.
    int OpenedHeight() const { return m_openedHeight; }
    void SetOpenedHeight(int Height);
    int CaptionHeight() const { return m_captionHeight; }
    void SetCaptionHeight(int Height);
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int Height);
    // The items' font is the group's font; the caption has its own.
    QFont Font() const { return font(); }
    void SetFont(const QFont &Font) { setFont(Font); }
    QFont CaptionFont() const;
    void SetCaptionFont(const QFont &Font);
    // A line below the group.
    bool Divider() const { return m_divider; }
    void SetDivider(bool Divider);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool Enabled) { setEnabled(Enabled); }
    // Shown while the group is among its bar's groups.
    bool Visible() const { return m_visible; }
    void SetVisible(bool Visible);

    int Count() const { return int(m_items.size()); }
    TRzGroupItem *Items(int Index) const;
    // A new item at the end.
    TRzGroupItem *Add();
    // Frees every item.
    void Clear();

    // The caption button (clicking it opens or closes the group).
    QToolButton *CaptionButton() const { return m_captionButton; }
    // The area holding the items, hidden while the group is closed.
    QWidget *ItemsArea() const { return m_area; }

private:
    friend class TRzGroupItem;
    void AjustarAlturas();

    TRzGroupBar *m_bar;
    QString m_caption;
    bool m_opened = true;
    int m_openedHeight = 0;
    int m_captionHeight = 20;
    int m_itemHeight = 20;
    bool m_divider = false;
    bool m_visible = true;
    QToolButton *m_captionButton;
    QWidget *m_area;
    QVBoxLayout *m_areaLayout;
    QWidget *m_line;
    QList<TRzGroupItem *> m_items;
};

class TRzGroupBar : public QScrollArea
{
    Q_OBJECT
public:
    explicit TRzGroupBar(QWidget *parent = nullptr);

    // Space around and between the groups.
    int GroupBorder() const { return m_groupBorder; }
    void SetGroupBorder(int Border);
    // The images the items draw (not owned).
    TImageList *SmallImages() const { return m_smallImages; }
    void SetSmallImages(TImageList *Images);

    int GroupCount() const { return int(m_groups.size()); }
    TRzGroup *Groups(int Index) const;
    int IndexOf(const TRzGroup *Group) const { return int(m_groups.indexOf(Group)); }
    // Places the group (one of the bar's) at the end of its groups.
    void AddGroup(TRzGroup *Group);
    // Takes the group out of the groups; it stays owned by the bar, hidden, until the bar goes.
    void RemoveGroup(TRzGroup *Group);
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool Visible) { setHidden(!Visible); }

    // The widget holding the groups.
    QWidget *Contents() const { return m_contents; }

private:
    int m_groupBorder = 0;
    QPointer<TImageList> m_smallImages;
    QWidget *m_contents;
    QVBoxLayout *m_layout;
    QList<TRzGroup *> m_groups;
};
