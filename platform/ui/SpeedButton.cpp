/*
 * Adds a glyph strip, a click handler and a context menu to a tool button. Changes to the glyph or
 * its number of pictures meet in ActualizarIcono, which cuts the icon again from the stored strip,
 * so they can be set in either order.
 */
#include "platform/ui/SpeedButton.h"

#include "platform/ui/PopupMenu.h"

#include <QContextMenuEvent>

TSpeedButton::TSpeedButton(QWidget *parent) : QToolButton(parent)
{
    // The glyph on the left of the caption, as the default layout says.
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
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
    ActualizarIcono();
}

void TSpeedButton::SetNumGlyphs(int N)
{
    // Kept from 1 to 4: 0 becomes 1 and 7 becomes 4.
    m_numGlyphs = qBound(1, N, 4);
    ActualizarIcono();
}

void TSpeedButton::ActualizarIcono()
{
    if (m_glyph.isNull()) {
        setIcon(QIcon());
        return;
    }
    const int cuadros = qMax(1, m_numGlyphs);
    // Pictures sit side by side at equal width: a 64 by 16 strip with 4 of them gives 16 by 16
    // each. The first serves as the normal icon and the second as the disabled one.
    const int ancho = m_glyph.width() / cuadros;
    QIcon icono;
    icono.addPixmap(m_glyph.copy(0, 0, ancho, m_glyph.height()), QIcon::Normal);
    if (cuadros >= 2)
        icono.addPixmap(m_glyph.copy(ancho, 0, ancho, m_glyph.height()), QIcon::Disabled);
    setIcon(icono);
    setIconSize(QSize(ancho, m_glyph.height()));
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
    // The cast relies on SetPopupMenu accepting nothing but a TPopupMenu.
    return static_cast<TPopupMenu *>(m_popupMenu.data());
}

void TSpeedButton::SetPopupMenu(TPopupMenu *Menu)
{
    m_popupMenu = Menu;
}

void TSpeedButton::Click()
{
    // Calls the handler directly, without emitting clicked; a disabled button does nothing.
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
    // Set before Popup, because OnPopup runs inside it and may ask which control the menu is for.
    menu->SetPopupComponent(this);
    menu->Popup(e->globalPos().x(), e->globalPos().y());
}
