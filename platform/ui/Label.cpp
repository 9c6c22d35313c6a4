#include "platform/ui/Label.h"

#include <QEvent>

TLabel::TLabel(QWidget *parent) : QLabel(parent) {}

void TLabel::SetCaption(const QString &Caption)
{
    setText(Caption);
    Ajustar();
}

void TLabel::SetAutoSize(bool On)
{
    m_autoSize = On;
    Ajustar();
}

void TLabel::Ajustar()
{
    if (!m_autoSize) return;
    // A text that wraps keeps its width and takes the height of its lines.
    const int alto = wordWrap() && width() > 0 ? heightForWidth(width()) : -1;
    if (alto > 0) resize(width(), alto);
    else resize(sizeHint());
}

void TLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        Ajustar();
}
