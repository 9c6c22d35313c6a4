#include "platform/ui/AjustePantalla.h"

#include "platform/ui/ExtensionControles.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

int Solape(const QRect &a, const QRect &b)
{
    const QRect comun = a.intersected(b);
    return comun.isEmpty() ? 0 : comun.width() * comun.height();
}

bool SinPantallaReal()
{
    const QString plataforma = QGuiApplication::platformName();
    return plataforma == QLatin1String("offscreen") || plataforma == QLatin1String("minimal");
}

// The frame the window system puts around the window.
QMargins MarcoDe(const QWidget *w)
{
    const QRect g = w->geometry();
    const QRect f = w->frameGeometry();
    const QMargins conocido(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    if (!conocido.isNull() || SinPantallaReal() || w->windowFlags().testFlag(Qt::FramelessWindowHint))
        return conocido;
    // Not mapped yet: a title bar and thin borders.
    const int borde = 4;
    const int titulo = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w);
    return {borde, titulo + borde, borde, borde};
}

bool SeAjusta(const QWidget *w)
{
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType tipo = w->windowType();
    if (tipo == Qt::Popup || tipo == Qt::ToolTip || tipo == Qt::SplashScreen || tipo == Qt::Desktop
        || tipo == Qt::SubWindow)
        return false;
    return !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// The place a window was last centred at by ColocarVentanaNueva: while it stays there, the
// window is centred again at its next show (its size may have changed).
const char *const kCentradaEn = "KRMCentradaEn";

// A window to centre others on: on screen already (a window still running its first show,
// as the main window does while it logs the user in, is not), and not minimised.
bool EnPantalla(const QWidget *w)
{
    return w && w->isVisible() && !w->isMinimized() && w->windowHandle() && w->windowHandle()->isExposed();
}

// The application's main window (the one holding the MDI area) when it is on screen.
QWidget *VentanaPrincipalVisible(const QWidget *excepto)
{
    QMdiArea *area = TForm::MDIArea();
    QWidget *principal = area ? area->window() : nullptr;
    return principal && principal != excepto && EnPantalla(principal) ? principal : nullptr;
}

// A window is never smaller than its contents need; one of fixed size grows to them, as they
// grew after it was fixed (the look's fonts and captions).
void CrecerHastaContenido(QWidget *Ventana)
{
    const QSize minimo = NecesarioContenido(Ventana);
    if (Ventana->width() >= minimo.width() && Ventana->height() >= minimo.height()) return;
    if (Ventana->maximumWidth() < minimo.width()) Ventana->setMaximumWidth(minimo.width());
    if (Ventana->maximumHeight() < minimo.height()) Ventana->setMaximumHeight(minimo.height());
    Ventana->resize(Ventana->size().expandedTo(minimo));
}

class TAjusteAlMostrarse : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
                AjustarAlAreaMDI(sub);
                QTimer::singleShot(0, sub, [v = QPointer<QMdiSubWindow>(sub)] { AjustarAlAreaMDI(v); });
            } else if (SeAjusta(w)) {
                CrecerHastaContenido(w);
                ColocarVentanaNueva(w);
                AjustarAPantalla(w);
                // The show handlers may place the window again, and the window system reports
                // the real frame once the window is mapped.
                QTimer::singleShot(0, w, [v = QPointer<QWidget>(w)] { AjustarAPantalla(v); });
            }
        }
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

QRect GeometriaEnPantalla(const QRect &Ventana, const QMargins &Marco, const QList<QRect> &Areas,
                          const QRect &Principal)
{
    const QRect marco = Ventana.marginsAdded(Marco);
    QRect area;
    for (const QRect &a : Areas)
        if (a.contains(marco.center())) {
            area = a;
            break;
        }
    if (area.isEmpty()) {
        int mejor = 0;
        for (const QRect &a : Areas)
            if (const int s = Solape(marco, a); s > mejor) {
                mejor = s;
                area = a;
            }
    }
    const bool fuera = area.isEmpty();
    if (fuera) area = Principal;
    if (area.isEmpty() || (!fuera && area.contains(marco))) return Ventana;

    const int ancho = qMin(marco.width(), area.width());
    const int alto = qMin(marco.height(), area.height());
    int x = area.left() + (area.width() - ancho) / 2;
    int y = area.top() + (area.height() - alto) / 2;
    if (!fuera) {
        x = qBound(area.left(), marco.left(), area.left() + area.width() - ancho);
        y = qBound(area.top(), marco.top(), area.top() + area.height() - alto);
    }
    return QRect(x, y, ancho, alto).marginsRemoved(Marco);
}

void AjustarAPantalla(QWidget *Ventana)
{
    if (!SeAjusta(Ventana)) return;
    QList<QRect> areas;
    for (const QScreen *s : QGuiApplication::screens()) areas << s->availableGeometry();
    const QScreen *primaria = QGuiApplication::primaryScreen();
    if (!primaria) return;
    const QRect actual = Ventana->geometry();
    const QRect nueva = GeometriaEnPantalla(actual, MarcoDe(Ventana), areas, primaria->availableGeometry());
    if (nueva == actual) return;
    // A window that cannot be made smaller keeps its smallest size, placed as well as it can.
    const QSize minimo = Ventana->minimumSize();
    Ventana->setGeometry(QRect(nueva.topLeft(), nueva.size().expandedTo(minimo)));
}

QRect GeometriaCentrada(const QSize &Ventana, const QMargins &Marco, const QRect &Referencia)
{
    const QSize marco = Ventana.grownBy(Marco);
    const QPoint esquina(Referencia.left() + (Referencia.width() - marco.width()) / 2,
                         Referencia.top() + (Referencia.height() - marco.height()) / 2);
    return QRect(esquina + QPoint(Marco.left(), Marco.top()), Ventana);
}

void ColocarVentanaNueva(QWidget *Ventana)
{
    if (!SeAjusta(Ventana) || Ventana->windowType() == Qt::Tool) return;
    // The main window keeps its own place.
    QMdiArea *area = TForm::MDIArea();
    if (area && area->window() == Ventana) return;
    const QVariant centrada = Ventana->property(kCentradaEn);
    const bool yaCentrada = centrada.isValid() && centrada.toPoint() == Ventana->pos();
    if (Ventana->testAttribute(Qt::WA_Moved) && !yaCentrada) return;

    QRect referencia;
    const auto *form = qobject_cast<const TForm *>(Ventana);
    const TPosition posicion = form ? form->Position() : TPosition::poDesigned;
    const bool enPantalla = posicion == TPosition::poScreenCenter || posicion == TPosition::poDesktopCenter;
    if (!enPantalla) {
        // Over the window it was opened from, else over the main window.
        const QWidget *padre = Ventana->parentWidget() ? Ventana->parentWidget()->window() : nullptr;
        if (EnPantalla(padre)) referencia = padre->frameGeometry();
        else if (const QWidget *principal = VentanaPrincipalVisible(Ventana)) referencia = principal->frameGeometry();
    }
    if (referencia.isEmpty()) {
        const QScreen *pantalla = QGuiApplication::primaryScreen();
        if (!pantalla) return;
        referencia = pantalla->availableGeometry();
    }
    const QRect nueva = GeometriaCentrada(Ventana->size(), MarcoDe(Ventana), referencia);
    Ventana->move(nueva.topLeft());
    // The native window exists already when it shows: its position is made explicit too, so
    // that the window manager takes it instead of choosing one.
    if (QWindow *nativa = Ventana->windowHandle()) nativa->setPosition(nueva.topLeft());
    Ventana->setProperty(kCentradaEn, Ventana->pos());
}

namespace {

const char *const kTamanoInicial = "KRMTamanoInicial";

// The module window's size for its contents: the form's own size the first time it shows when
// nothing sized the window yet, and never below what the contents need (a window of fixed size
// grows to them, as a top-level window does).
void AjustarAlContenido(QMdiSubWindow *Ventana)
{
    QWidget *contenido = Ventana->widget();
    if (!contenido) return;
    TomarTamanoDelFormulario(Ventana);
    const QSize minimo = Ventana->minimumSizeHint().expandedTo(NecesarioContenido(contenido).grownBy(Ventana->contentsMargins()));
    if (Ventana->width() < minimo.width() || Ventana->height() < minimo.height()) {
        if (Ventana->maximumWidth() < minimo.width()) Ventana->setMaximumWidth(minimo.width());
        if (Ventana->maximumHeight() < minimo.height()) Ventana->setMaximumHeight(minimo.height());
        Ventana->resize(Ventana->size().expandedTo(minimo));
    }
}

} // namespace

QSize NecesarioContenido(const QWidget *Contenido)
{
    if (Contenido->layout()) return Contenido->minimumSizeHint().expandedTo(QSize(0, 0));
    return ExtensionControles(Contenido);
}

QSize NecesarioVentana(const QWidget *Contenido)
{
    const QSize contenido = NecesarioContenido(Contenido);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(Contenido->parentWidget()))
        return contenido.grownBy(sub->contentsMargins()).expandedTo(sub->minimumSizeHint());
    return contenido;
}

void TomarTamanoDelFormulario(QMdiSubWindow *Ventana)
{
    QWidget *contenido = Ventana ? Ventana->widget() : nullptr;
    const QVariant inicial = Ventana ? Ventana->property(kTamanoInicial) : QVariant();
    if (!contenido || !inicial.isValid()) return;
    Ventana->setProperty(kTamanoInicial, QVariant());
    if (inicial.toSize() != Ventana->size()) return;
    const QSize forma = contenido->size().expandedTo(NecesarioContenido(contenido));
    Ventana->resize(forma.grownBy(Ventana->contentsMargins()));
}

void MarcarTamanoInicialAreaMDI(QMdiSubWindow *Ventana)
{
    if (Ventana) Ventana->setProperty(kTamanoInicial, Ventana->size());
}

void AjustarAlAreaMDI(QMdiSubWindow *Ventana)
{
    QMdiArea *area = Ventana ? Ventana->mdiArea() : nullptr;
    if (!area || Ventana->isMaximized() || Ventana->isMinimized() || Ventana->isShaded()) return;
    AjustarAlContenido(Ventana);
    const QRect zona = area->viewport()->rect();
    if (zona.isEmpty()) return;
    const QRect actual = Ventana->geometry();
    const QRect nueva = GeometriaEnPantalla(actual, QMargins(), {zona}, zona);
    if (nueva == actual) return;
    // Never smaller than its contents can be laid out in, or its hand-placed controls need.
    QSize minimo = Ventana->minimumSize().expandedTo(Ventana->minimumSizeHint());
    if (Ventana->widget()) minimo = minimo.expandedTo(NecesarioVentana(Ventana->widget()));
    Ventana->setGeometry(QRect(nueva.topLeft(), nueva.size().expandedTo(minimo)));
}

void AjustarVentanasAlMostrarse()
{
    static QPointer<QObject> filtro;
    if (filtro || !QCoreApplication::instance()) return;
    filtro = new TAjusteAlMostrarse(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filtro);
}
