#pragma once
// TSpeedButton: a tool button with a glyph, flat or raised, that may carry a popup menu shown
// by a right click. The glyph may hold several pictures side by side, each as wide as the glyph
// is high (NumGlyphs): the first is the button's picture, the second its disabled picture; the
// button shows one of them, with its caption beside it.
#include "platform/ui/Anchors.h"

#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include <functional>

class TPopupMenu;

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(int Anchors READ AnchorsValue WRITE SetAnchorsValue)
public:
    explicit TSpeedButton(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &Caption) { setText(Caption); }
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &Hint) { setToolTip(Hint); }
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    TAnchors Anchors() const { return LeerAnclajes(this); }
    void SetAnchors(TAnchors Anchors) { AsignarAnclajes(this, Anchors); }

    bool Flat() const { return autoRaise(); }
    void SetFlat(bool Flat) { setAutoRaise(Flat); }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool On);
    QPixmap Glyph() const { return m_glyph; }
    void SetGlyph(const QPixmap &Glyph);
    int NumGlyphs() const { return m_numGlyphs; }
    void SetNumGlyphs(int N);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout Layout);
    TPopupMenu *PopupMenu() const;
    void SetPopupMenu(TPopupMenu *Menu);
    void SetBounds(int Left, int Top, int Width, int Height) { setGeometry(Left, Top, Width, Height); }

    // Runs OnClick as a click of the button does.
    void Click();
    std::function<void(QObject *Sender)> OnClick;

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    // The icon of the glyph's pictures: the first for the normal state, the second, when
    // there is one, for the disabled state.
    void ActualizarIcono();

    int AnchorsValue() const { return Anchors().toInt(); }
    void SetAnchorsValue(int v) { SetAnchors(TAnchors::fromInt(v)); }

    int m_tag = 0;
    int m_numGlyphs = 1;
    bool m_transparent = false;
    QPixmap m_glyph;
    TButtonLayout m_layout = TButtonLayout::blGlyphLeft;
    QPointer<QObject> m_popupMenu; // TPopupMenu
};
