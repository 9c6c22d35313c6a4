#include "platform/ui/FormTabsBar.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

TFormTabsBar::TFormTabsBar(QWidget *parent) : QTabBar(parent)
{
    setDocumentMode(true);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
    connect(this, &QTabBar::currentChanged, this, [this](int i) {
        if (m_actualizando || !m_area || i < 0)
            return;
        const QList<QMdiSubWindow *> v = Ventanas();
        if (i < v.size()) {
            if (v.at(i)->isMinimized())
                v.at(i)->showNormal();
            m_area->setActiveSubWindow(v.at(i));
        }
    });
    connect(this, &QTabBar::tabCloseRequested, this, [this](int i) {
        const QList<QMdiSubWindow *> v = Ventanas();
        if (i >= 0 && i < v.size() && v.at(i)->widget())
            v.at(i)->widget()->close();
    });
    if (parent)
        setGeometry(0, 0, parent->width(), height());
}

void TFormTabsBar::SetHeight(int Height)
{
    setFixedHeight(Height);
}

void TFormTabsBar::SetHideMinimizedForms(bool On)
{
    m_hideMinimized = On;
    Actualizar();
}

void TFormTabsBar::SetMDIArea(QMdiArea *Area)
{
    if (m_area)
        disconnect(m_area, nullptr, this, nullptr);
    m_area = Area;
    if (Area)
        connect(Area, &QMdiArea::subWindowActivated, this, [this] { Actualizar(); });
    Actualizar();
}

QList<QMdiSubWindow *> TFormTabsBar::Ventanas() const
{
    QList<QMdiSubWindow *> lista;
    if (!m_area)
        return lista;
    for (QMdiSubWindow *v : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (!v->widget() || !v->isVisible() && !v->isMinimized())
            continue;
        if (m_hideMinimized && v->isMinimized())
            continue;
        bool acepta = true;
        if (OnAcceptForm)
            OnAcceptForm(const_cast<TFormTabsBar *>(this), v->widget(), acepta);
        if (acepta)
            lista << v;
    }
    return lista;
}

void TFormTabsBar::Actualizar()
{
    m_actualizando = true;
    while (count() > 0)
        removeTab(0);
    const QList<QMdiSubWindow *> v = Ventanas();
    for (QMdiSubWindow *ventana : v) {
        const int i = addTab(ventana->windowTitle());
        if (m_hint)
            setTabToolTip(i, ventana->windowTitle());
        ventana->removeEventFilter(this);
        ventana->installEventFilter(this);
    }
    if (m_area)
        setCurrentIndex(int(v.indexOf(m_area->activeSubWindow())));
    m_actualizando = false;
}

void TFormTabsBar::mousePressEvent(QMouseEvent *e)
{
    QTabBar::mousePressEvent(e);
    if (OnMouseActivate)
        OnMouseActivate(this);
}

bool TFormTabsBar::eventFilter(QObject *, QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowTitleChange:
    case QEvent::WindowStateChange:
    case QEvent::Hide:
    case QEvent::Show:
        Actualizar();
        break;
    default:
        break;
    }
    return false;
}
