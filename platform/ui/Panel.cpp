/*
 * Shows a caption inside a frame worked out from three stored values: outer bevel, inner bevel and
 * border style. Their setters store the value and call AplicarMarco, which derives the frame
 * afresh from all three, so the order of the calls doesn't matter.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/ExtensionControles.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent) : QFrame(parent)
{
    AplicarMarco();
}

void TPanel::SetCaption(const QString &Caption)
{
    m_caption = Caption;
    update();
}

void TPanel::SetBevelOuter(TBevelCut Bevel)
{
    m_bevelOuter = Bevel;
    AplicarMarco();
}

void TPanel::SetBevelInner(TBevelCut Bevel)
{
    m_bevelInner = Bevel;
    AplicarMarco();
}

void TPanel::SetBorderStyle(TBorderStyle Style)
{
    m_borderStyle = Style;
    AplicarMarco();
}

// The frame shows the outer bevel (the inner one when there is no outer one); the border is a
// plain line around it.
void TPanel::AplicarMarco()
{
    // Only bvNone lets the inner bevel through. With bvSpace outside and bvRaised inside, bisel is
    // bvSpace, so the border style decides the frame.
    const TBevelCut bisel = m_bevelOuter != TBevelCut::bvNone ? m_bevelOuter : m_bevelInner;
    if (bisel == TBevelCut::bvRaised || bisel == TBevelCut::bvLowered) {
        setFrameShape(QFrame::Panel);
        setFrameShadow(bisel == TBevelCut::bvRaised ? QFrame::Raised : QFrame::Sunken);
    } else if (m_borderStyle == TBorderStyle::bsSingle) {
        setFrameShape(QFrame::Box);
        setFrameShadow(QFrame::Plain);
    } else {
        setFrameShape(QFrame::NoFrame);
    }
}

void TPanel::paintEvent(QPaintEvent *e)
{
    QFrame::paintEvent(e);
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter, m_caption);
}

QSize TPanel::minimumSizeHint() const
{
    // A layout already knows its minimum; ExtensionControles is needed just for hand-placed
    // controls.
    if (layout()) return QFrame::minimumSizeHint();
    return ExtensionControles(this).expandedTo(QFrame::minimumSizeHint());
}
