#include "platform/ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace {

QPointer<QMdiArea> &AreaMDI()
{
    static QPointer<QMdiArea> area;
    return area;
}

// The character a key press types, as the platform's key-press event gives it.
QChar CaracterTecla(const QKeyEvent *e)
{
    const QString texto = e->text();
    return texto.size() == 1 ? texto.at(0) : QChar();
}

} // namespace

TForm::TForm(QObject *Owner, TFormStyle Style)
    : QWidget(nullptr), m_owner(Owner), m_style(Style)
{
    if (Style == TFormStyle::fsMDIChild && AreaMDI()) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        m_subWindow = AreaMDI()->addSubWindow(this);
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    } else if (Style == TFormStyle::fsStayOnTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    // Key preview sees the keys of every control of the form.
    qApp->installEventFilter(this);
}

TForm::~TForm()
{
    if (OnDestroy)
        OnDestroy(this);
    if (m_subWindow) {
        QMdiSubWindow *sub = m_subWindow;
        m_subWindow = nullptr;
        sub->setWidget(nullptr);
        sub->deleteLater();
    }
}

void TForm::SetCaption(const QString &Caption)
{
    setWindowTitle(Caption);
    if (m_subWindow)
        m_subWindow->setWindowTitle(Caption);
}

void TForm::SetBorderStyle(TFormBorderStyle Style)
{
    m_borderStyle = Style;
    if (Style == TFormBorderStyle::bsSizeable || Style == TFormBorderStyle::bsSizeToolWin)
        setMinimumSize(0, 0), setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm::SetModalResult(TModalResult Result)
{
    m_modalResult = Result;
    if (m_modal && Result != TModalResult::mrNone)
        Close();
}

void TForm::Create()
{
    Loaded();
    if (OnCreate)
        OnCreate(this);
}

void TForm::SetMDIArea(QMdiArea *Area) { AreaMDI() = Area; }

QMdiArea *TForm::MDIArea() { return AreaMDI(); }

void TForm::Show()
{
    if (m_subWindow) {
        m_subWindow->show();
        m_subWindow->raise();
        if (AreaMDI())
            AreaMDI()->setActiveSubWindow(m_subWindow);
    }
    show();
    raise();
    activateWindow();
}

TModalResult TForm::ShowModal()
{
    m_modalResult = TModalResult::mrNone;
    m_modal = true;
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop bucle;
    QPointer<TForm> yo(this);
    while (yo && isVisible() && m_modalResult == TModalResult::mrNone)
        bucle.processEvents(QEventLoop::WaitForMoreEvents);
    if (!yo)
        return TModalResult::mrCancel;
    m_modal = false;
    if (isVisible())
        hide();
    return m_modalResult == TModalResult::mrNone ? TModalResult::mrCancel : m_modalResult;
}

bool TForm::Close()
{
    if (m_closing)
        return false;
    m_closing = true;
    bool puede = true;
    if (OnCloseQuery)
        OnCloseQuery(this, puede);
    if (!puede) {
        m_closing = false;
        if (m_modal)
            m_modalResult = TModalResult::mrNone;
        return false;
    }
    TCloseAction accion = m_style == TFormStyle::fsMDIChild ? TCloseAction::caFree
                                                             : TCloseAction::caHide;
    if (OnClose)
        OnClose(this, accion);
    m_closing = false;
    switch (accion) {
    case TCloseAction::caNone:
        return false;
    case TCloseAction::caMinimize:
        if (m_subWindow)
            m_subWindow->showMinimized();
        else
            showMinimized();
        return true;
    case TCloseAction::caHide:
        if (m_modal && m_modalResult == TModalResult::mrNone)
            m_modalResult = TModalResult::mrCancel;
        if (m_subWindow)
            m_subWindow->hide();
        hide();
        return true;
    case TCloseAction::caFree:
        if (m_modal && m_modalResult == TModalResult::mrNone)
            m_modalResult = TModalResult::mrCancel;
        if (m_subWindow)
            m_subWindow->hide();
        hide();
        Release();
        return true;
    }
    return true;
}

void TForm::Release() { deleteLater(); }

bool TForm::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && OnActivate)
        OnActivate(this);
    else if (e->type() == QEvent::WindowDeactivate && OnDeactivate)
        OnDeactivate(this);
    return QWidget::event(e);
}

bool TForm::TratarTecla(QKeyEvent *e, bool Pulsada)
{
    int tecla = e->key();
    const int original = tecla;
    if (Pulsada) {
        if (OnKeyDown)
            OnKeyDown(this, tecla, e->modifiers());
        if (tecla == 0)
            return true;
        const QChar c = CaracterTecla(e);
        if (!c.isNull() && OnKeyPress) {
            QChar k = c;
            OnKeyPress(this, k);
            if (k.isNull())
                return true;
            if (k != c) {
                // The handler changed the typed character: the control receives the new one.
                QKeyEvent otro(QEvent::KeyPress, original, e->modifiers(), QString(k));
                QWidget *foco = QApplication::focusWidget();
                if (foco && foco != this) {
                    QApplication::sendEvent(foco, &otro);
                    return true;
                }
            }
        }
    } else if (OnKeyUp) {
        OnKeyUp(this, tecla, e->modifiers());
        if (tecla == 0)
            return true;
    }
    return false;
}

bool TForm::eventFilter(QObject *watched, QEvent *e)
{
    if (!m_keyPreview || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease))
        return QWidget::eventFilter(watched, e);
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w == this || !isAncestorOf(w) || w != QApplication::focusWidget())
        return QWidget::eventFilter(watched, e);
    return TratarTecla(static_cast<QKeyEvent *>(e), e->type() == QEvent::KeyPress);
}

void TForm::closeEvent(QCloseEvent *e)
{
    if (m_closing) {
        e->accept();
        return;
    }
    if (Close() && !isVisible())
        e->accept();
    else
        e->ignore();
}

// With key preview the filter already gave a control's key to the form; a key the control
// left unused comes back here and is not given twice.
bool TForm::TeclaYaVista() const
{
    QWidget *foco = QApplication::focusWidget();
    return m_keyPreview && foco && foco != this && isAncestorOf(foco);
}

void TForm::keyPressEvent(QKeyEvent *e)
{
    if (TeclaYaVista() || !TratarTecla(e, true))
        QWidget::keyPressEvent(e);
}

void TForm::keyReleaseEvent(QKeyEvent *e)
{
    if (TeclaYaVista() || !TratarTecla(e, false))
        QWidget::keyReleaseEvent(e);
}

void TForm::mouseMoveEvent(QMouseEvent *e)
{
    if (OnMouseMove)
        OnMouseMove(this, e->modifiers(), int(e->position().x()), int(e->position().y()));
    QWidget::mouseMoveEvent(e);
}

void TForm::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (OnResize)
        OnResize(this);
}

void TForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (OnShow)
        OnShow(this);
}
