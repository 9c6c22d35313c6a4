// The status bar's simple text and text panels, each panel a label of its own width.
#include "platform/ui/StatusBar.h"

#include <QEvent>
#include <QLayout>

QString TStatusPanel::Text() const
{
    return m_etiqueta->text();
}

void TStatusPanel::SetText(const QString &Text)
{
    m_etiqueta->setText(Text);
}

int TStatusPanel::Width() const
{
    return m_etiqueta->width();
}

void TStatusPanel::SetWidth(int Width)
{
    // A negative width counts as 0, so -5 gives a label 0 pixels wide. The width is fixed so that
    // the bar's layout neither stretches nor shrinks the panel.
    m_etiqueta->setFixedWidth(qMax(0, Width));
}

TStatusBar::TStatusBar(QWidget *parent)
    : QStatusBar(parent)
    , m_textoSimple(new QLabel(this))
{
    setSizeGripEnabled(false);
    addWidget(m_textoSimple, 1);
    m_textoSimple->hide();
    // A parent passed to the constructor is set while the base class is being built, before the
    // event override below can run, so the filter is installed here as well.
    if (parent) parent->installEventFilter(this);
}

namespace {

void AlinearAbajo(QWidget *Barra)
{
    QWidget *padre = Barra->parentWidget();
    // A bar with no parent, shown as a window, or held by its parent's layout is left alone: in
    // the last case the layout sets its geometry.
    if (!padre || Barra->isWindow() || (padre->layout() && padre->layout()->indexOf(Barra) >= 0)) return;
    // In a parent of 800 by 600, a bar 22 high gets the rectangle at (0, 578), 800 wide and 22
    // high.
    const QRect abajo(0, padre->height() - Barra->height(), padre->width(), Barra->height());
    if (Barra->geometry() != abajo) Barra->setGeometry(abajo);
}

} // namespace

bool TStatusBar::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == parentWidget() && (Event->type() == QEvent::Resize || Event->type() == QEvent::Show))
        AlinearAbajo(this);
    return QStatusBar::eventFilter(Watched, Event);
}

bool TStatusBar::event(QEvent *Event)
{
    // The filter comes off before the base class handles the event, while parentWidget() still
    // answers the old parent; ParentChange below then finds the new one.
    if (Event->type() == QEvent::ParentAboutToChange && parentWidget()) parentWidget()->removeEventFilter(this);
    const bool r = QStatusBar::event(Event);
    if (Event->type() == QEvent::ParentChange && parentWidget()) {
        parentWidget()->installEventFilter(this);
        AlinearAbajo(this);
    }
    return r;
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimplePanel(bool On)
{
    m_simple = On;
    m_textoSimple->setVisible(On);
    for (TStatusPanel &p : m_paneles) p.m_etiqueta->setVisible(!On);
}

QString TStatusBar::SimpleText() const
{
    return m_textoSimple->text();
}

void TStatusBar::SetSimpleText(const QString &Text)
{
    m_textoSimple->setText(Text);
}

TStatusPanel &TStatusBar::AddPanel()
{
    auto *etiqueta = new QLabel(this);
    etiqueta->setFrameShape(QFrame::Panel);
    etiqueta->setFrameShadow(QFrame::Sunken);
    addWidget(etiqueta);
    etiqueta->setVisible(!m_simple);
    m_paneles.append(TStatusPanel(etiqueta));
    // The reference points into the list, so a later AddPanel or ClearPanels can leave it
    // dangling. Fetch the panel again with Panel(Index) rather than keeping it.
    return m_paneles.last();
}

void TStatusBar::ClearPanels()
{
    for (TStatusPanel &p : m_paneles) {
        removeWidget(p.m_etiqueta);
        // removeWidget only takes the label out of the bar, and TStatusPanel holds a plain pointer
        // without a destructor, so the label is deleted here.
        delete p.m_etiqueta;
    }
    m_paneles.clear();
}
