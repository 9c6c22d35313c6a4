#include "platform/ui/SpeedButton.h"

#include "platform/ui/PopupMenu.h"

#include <QContextMenuEvent>

TSpeedButton::TSpeedButton(QWidget *parent) : QToolButton(parent)
{
    connect(this, &QToolButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}

void TSpeedButton::SetTransparent(bool On)
{
    m_transparent = On;
    setAttribute(Qt::WA_TranslucentBackground, On);
    setAutoFillBackground(!On);
}

void TSpeedButton::SetGlyph(const QPixmap &Glyph)
{
    m_glyph = Glyph;
    setIcon(QIcon(Glyph));
    if (!Glyph.isNull())
        setIconSize(Glyph.size());
}

void TSpeedButton::SetLayout(TButtonLayout Layout)
{
    m_layout = Layout;
    setToolButtonStyle(Layout == TButtonLayout::blGlyphTop || Layout == TButtonLayout::blGlyphBottom
                           ? Qt::ToolButtonTextUnderIcon
                           : Qt::ToolButtonTextBesideIcon);
}

TPopupMenu *TSpeedButton::PopupMenu() const
{
    return static_cast<TPopupMenu *>(m_popupMenu.data());
}

void TSpeedButton::SetPopupMenu(TPopupMenu *Menu)
{
    m_popupMenu = Menu;
}

void TSpeedButton::Click()
{
    if (isEnabled() && OnClick)
        OnClick(this);
}

void TSpeedButton::contextMenuEvent(QContextMenuEvent *e)
{
    TPopupMenu *menu = PopupMenu();
    if (!menu) {
        QToolButton::contextMenuEvent(e);
        return;
    }
    menu->SetPopupComponent(this);
    menu->Popup(e->globalPos().x(), e->globalPos().y());
}
