#include "platform/ui/Form.h"

#include "platform/ui/AjustePantalla.h"
#include "platform/ui/Anchors.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MulDiv.h"
#include "platform/ui/SalidaFoco.h"

#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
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

// Controls whose own controls are placed by the form's designer (not by the control itself).
bool EsContenedor(const QWidget *w)
{
    const QMetaObject *m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject
           || w->inherits("TPanel") || qobject_cast<const QGroupBox *>(w);
}

QFont FuenteEscalada(QFont f, int M, int D)
{
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * M / D);
    else if (f.pixelSize() > 0)
        f.setPixelSize(MulDiv(f.pixelSize(), M, D));
    return f;
}

TSizeConstraints RestriccionesEscaladas(TSizeConstraints c, int M, int D)
{
    c.MaxHeight = MulDiv(c.MaxHeight, M, D);
    c.MaxWidth = MulDiv(c.MaxWidth, M, D);
    c.MinHeight = MulDiv(c.MinHeight, M, D);
    c.MinWidth = MulDiv(c.MinWidth, M, D);
    return c;
}

// The fixed sizes a form file gives a control in a layout (a panel's height, a column's
// width) scale with the controls inside it, so that they keep fitting.
void EscalarLimitesDiseno(QWidget *w, int M, int D)
{
    const QSize minimo = w->minimumSize();
    if (!minimo.isNull()) w->setMinimumSize(MulDiv(minimo.width(), M, D), MulDiv(minimo.height(), M, D));
    const QSize maximo = w->maximumSize();
    const auto escalar = [M, D](int v) { return v >= QWIDGETSIZE_MAX ? v : MulDiv(v, M, D); };
    const QSize nuevo(escalar(maximo.width()), escalar(maximo.height()));
    if (nuevo != maximo) w->setMaximumSize(nuevo);
}

// Scales the bounds of the controls placed in the container without a layout, and the
// contents of the containers among them; a control's right and bottom edges scale as its left
// and top do, so that adjoining controls stay adjoining.
void EscalarControles(QWidget *contenedor, int M, int D)
{
    const bool libre = !contenedor->layout();
    for (QObject *o : contenedor->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || qobject_cast<QMenuBar *>(w))
            continue;
        if (w->testAttribute(Qt::WA_SetFont))
            w->setFont(FuenteEscalada(w->font(), M, D));
        if (LeerRestricciones(w) != TSizeConstraints())
            AsignarRestricciones(w, RestriccionesEscaladas(LeerRestricciones(w), M, D));
        else
            EscalarLimitesDiseno(w, M, D);
        if (libre) {
            const QRect r = w->geometry();
            const int x = MulDiv(r.x(), M, D), y = MulDiv(r.y(), M, D);
            w->setGeometry(x, y, MulDiv(r.x() + r.width(), M, D) - x,
                           MulDiv(r.y() + r.height(), M, D) - y);
            const TAnchors anclajes = LeerAnclajes(w);
            if (anclajes.toInt() != kAnclajesPorDefecto)
                AsignarAnclajes(w, anclajes); // distances to the edges, scaled
        }
        if (auto *pestanas = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < pestanas->count(); ++i)
                EscalarControles(pestanas->widget(i), M, D);
        } else if (auto *pila = qobject_cast<QStackedWidget *>(w)) {
            for (int i = 0; i < pila->count(); ++i)
                EscalarControles(pila->widget(i), M, D);
        } else if (EsContenedor(w)) {
            EscalarControles(w, M, D);
        }
    }
}

} // namespace

TForm::TForm(QObject *Owner, TFormStyle Style)
    : QWidget(nullptr), m_owner(Owner), m_style(Style)
{
    if (Style == TFormStyle::fsMDIChild && AreaMDI()) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        m_subWindow = AreaMDI()->addSubWindow(this);
        m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        MarcarTamanoInicialAreaMDI(m_subWindow);
    } else if (Style == TFormStyle::fsStayOnTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    }
    // Key preview sees the keys of every control of the form.
    qApp->installEventFilter(this);
    AjustarVentanasAlMostrarse();
}

TForm::~TForm()
{
    if (OnDestroy)
        OnDestroy(this);
    if (m_subWindow) {
        QMdiSubWindow *sub = m_subWindow;
        m_subWindow = nullptr;
        // The controls go while the form is still inside its module window, so that the focus
        // leaves them there: detached first, the window would keep a destroyed control as focus.
        qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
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

void TForm::FijarTamanoDelDiseno()
{
    if (m_subWindow) {
        m_subWindow->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                    | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        // The window's size hint holds the form's designed size while it is fixed; the form is
        // released afterwards for the scaling, which fixes it again at its scaled size.
        const QSize diseno = size();
        setFixedSize(diseno);
        m_subWindow->resize(m_subWindow->sizeHint());
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(diseno);
    }
    SetBorderStyle(TFormBorderStyle::bsSingle);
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

void TForm::SetMDIArea(QMdiArea *Area)
{
    AreaMDI() = Area;
    // A module window that cannot be made as small as the area scrolls into view.
    if (Area) {
        Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        Area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

QMdiArea *TForm::MDIArea() { return AreaMDI(); }

void TForm::Show()
{
    if (m_subWindow) {
        TomarTamanoDelFormulario(m_subWindow);
        m_subWindow->show();
        m_subWindow->raise();
        if (AreaMDI())
            AreaMDI()->setActiveSubWindow(m_subWindow);
    }
    show();
    raise();
    activateWindow();
}

std::function<void(TForm &)> &TForm::AlMostrarModal()
{
    static std::function<void(TForm &)> gancho;
    return gancho;
}

TModalResult TForm::ShowModal()
{
    m_modalResult = TModalResult::mrNone;
    m_modal = true;
    setWindowModality(Qt::ApplicationModal);
    Show();
    QPointer<TForm> yo(this);
    if (AlMostrarModal() && yo && isVisible())
        AlMostrarModal()(*this);
    QEventLoop bucle;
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
    // Its controls keep their place as the form's focus while it goes: no exit of a control.
    setProperty(kFormularioCerrandose, true);
    const struct TFinCierre
    {
        TForm *f;
        ~TFinCierre() { f->setProperty(kFormularioCerrandose, QVariant()); }
    } finCierre{this};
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
    // Wherever the show handler or a remembered place put it, the window fits the screen.
    if (isWindow())
        AjustarAPantalla(this);
}

int TForm::Left() const
{
    return m_subWindow ? m_subWindow->x() : x();
}

int TForm::Top() const
{
    return m_subWindow ? m_subWindow->y() : y();
}

int TForm::Width() const
{
    return m_subWindow ? m_subWindow->width() : width();
}

int TForm::Height() const
{
    return m_subWindow ? m_subWindow->height() : height();
}

void TForm::SetBounds(int Left, int Top, int Width, int Height)
{
    if (m_subWindow) {
        m_subWindow->setGeometry(Left, Top, Width, Height);
        return;
    }
    move(Left, Top);
    resize(Width, Height);
}

void TForm::SetConstraints(const TSizeConstraints &Constraints)
{
    if (!m_subWindow) {
        AsignarRestricciones(this, Constraints);
        return;
    }
    // An MDI child's limits are those of its window, as its bounds are.
    AsignarRestricciones(m_subWindow, Constraints);
}

TSizeConstraints TForm::Constraints() const
{
    return LeerRestricciones(m_subWindow ? static_cast<const QWidget *>(m_subWindow) : this);
}

TMainMenu *TForm::Menu() const
{
    return static_cast<TMainMenu *>(m_menu.data());
}

TMenuItem *TForm::WindowMenu() const
{
    return static_cast<TMenuItem *>(m_windowMenu.data());
}

void TForm::SetWindowMenu(TMenuItem *Item)
{
    m_windowMenu = Item;
}

void TForm::SetMenu(TMainMenu *Menu)
{
    if (TMainMenu *anterior = this->Menu())
        if (anterior->MenuBar() && anterior->MenuBar()->parent() == this)
            anterior->MenuBar()->setParent(nullptr);
    m_menu = Menu;
    if (!Menu || !Menu->MenuBar())
        return;
    // An MDI child shows its menu merged into the main window's, never a bar of its own.
    if (m_style == TFormStyle::fsMDIChild) {
        Menu->MenuBar()->hide();
        return;
    }
    if (layout()) {
        layout()->setMenuBar(Menu->MenuBar());
    } else {
        Menu->MenuBar()->setParent(this);
        Menu->MenuBar()->setGeometry(0, 0, width(), Menu->MenuBar()->sizeHint().height());
        Menu->MenuBar()->show();
    }
}

QWidget *TForm::ActiveControl() const
{
    QWidget *foco = QApplication::focusWidget();
    if (foco && foco != this && isAncestorOf(foco))
        return foco;
    return m_activeControl;
}

void TForm::SetActiveControl(QWidget *Control)
{
    m_activeControl = Control;
    if (Control && isVisible())
        Control->setFocus();
}

void TForm::ScaleBy(int M, int D)
{
    if (M == D || M <= 0 || D <= 0)
        return;
    const TPausaAnclajes pausa;
    setFont(FuenteEscalada(font(), M, D));
    const TSizeConstraints propias = Constraints();
    if (propias != TSizeConstraints())
        SetConstraints(RestriccionesEscaladas(propias, M, D));
    const QSize cliente(MulDiv(width(), M, D), MulDiv(height(), M, D));
    if (m_subWindow)
        m_subWindow->resize(m_subWindow->size() + (cliente - size()));
    else
        resize(cliente);
    EscalarControles(this, M, D);
}
