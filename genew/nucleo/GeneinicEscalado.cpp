// Scaling of forms and pixel values to the magnification of the run, and the standard sizes
// and positions of forms.
#include "genew/nucleo/Geneinic.h"

#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/AjustePantalla.h"
#include "platform/ui/Form.h"
#include "platform/ui/MulDiv.h"

#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListView>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QTableView>

namespace {

bool ConCoat()
{
    return CapacidadesAplicacion.contains(QLatin1String("Coat"));
}

// The standard look: no styled looks, or the look "Windows" or "Basic".
bool AspectoEstandar()
{
    return !ConCoat() || AspectoAplicacion == QLatin1String("Windows")
           || AspectoAplicacion == QLatin1String("Basic");
}

// Value × Numerator / Denominator rounded; the value itself for a zero denominator.
int Escalar(int Value, int Numerator, int Denominator)
{
    return Denominator == 0 ? Value : MulDiv(Value, Numerator, Denominator);
}

bool EsRejilla(const QObject *o)
{
    return o->inherits("TDBGrid") && qobject_cast<const QTableView *>(o);
}

// A title or grid font in one of the old system faces takes the application's face.
QFont FuenteDeAplicacion(QFont f)
{
    if (f.family() == QLatin1String("MS Sans Serif")) {
        f.setFamily(FuenteAplicacion.family());
        if (FuenteAplicacion.pointSizeF() > 0)
            f.setPointSizeF(FuenteAplicacion.pointSizeF());
    } else if (f.family() == QLatin1String("MS Reference Sans Serif")) {
        f.setFamily(FuenteAplicacion.family());
    }
    return f;
}

bool EsListaConAltura(const QObject *o)
{
    return (qobject_cast<const QComboBox *>(o) || qobject_cast<const QListView *>(o))
           && o->metaObject()->indexOfProperty("ItemHeight") >= 0;
}

// Bounds of a form, whatever kind of window it is.
struct TLimites
{
    int Left = 0, Top = 0, Width = 0, Height = 0;
};

TLimites LeerLimites(QWidget *w)
{
    if (auto *f = qobject_cast<TForm *>(w))
        return {f->Left(), f->Top(), f->Width(), f->Height()};
    return {w->x(), w->y(), w->width(), w->height()};
}

void AsignarLimites(QWidget *w, const TLimites &l)
{
    if (auto *f = qobject_cast<TForm *>(w)) {
        f->SetBounds(l.Left, l.Top, l.Width, l.Height);
        return;
    }
    w->move(l.Left, l.Top);
    w->resize(l.Width, l.Height);
}

bool TieneMenuPrincipal(const QWidget *w)
{
    if (!w)
        return false;
    if (auto *f = qobject_cast<const TForm *>(w))
        return f->Menu() != nullptr;
    if (auto *v = qobject_cast<const QMainWindow *>(w))
        return v->menuWidget() != nullptr;
    return false;
}

QScreen *PantallaDe(const QWidget *w)
{
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

// The client area of the main window (the screen's work area when there is none).
QSize ClientePrincipal(const QWidget *principal)
{
    if (principal)
        return principal->contentsRect().size();
    const QScreen *p = PantallaDe(nullptr);
    return p ? p->availableGeometry().size() : QSize(1280, 720);
}

void FijarTamano(QWidget *w, int ancho, int alto)
{
    TSizeConstraints c;
    c.MaxHeight = c.MinHeight = alto;
    c.MaxWidth = c.MinWidth = ancho;
    if (auto *f = qobject_cast<TForm *>(w))
        f->SetConstraints(c);
    else
        AsignarRestricciones(w, c);
}

} // namespace

int TfGENEINIC::ScaleValue(int Value, const QString &Mode)
{
    if (Mode.contains(QLatin1String("AppliedDPI")) && PPISistema != PPIDiseno)
        return Escalar(Value, PPIDiseno, PPISistema);
    if (ConCoat() && PPIAplicacion != PPIBase)
        return Escalar(Value, PPIAplicacion, PPIBase);
    return Value;
}

int TfGENEINIC::UnscaleValue(int Value)
{
    if (ConCoat() && PPIAplicacion != PPIBase)
        return Escalar(Value, PPIBase, PPIAplicacion);
    return Value;
}

void TfGENEINIC::EscalaFormulario(QObject *AForm, int, bool)
{
    if (!AForm || !ConCoat())
        return;
    if (BuscarComponente(AForm, QStringLiteral("QuickReport"), false))
        return;
    const QObjectList componentes = ComponentesPropios(AForm);
    for (QObject *c : componentes) {
        if (!EsRejilla(c))
            continue;
        auto *rejilla = static_cast<QTableView *>(c);
        rejilla->horizontalHeader()->setFont(FuenteDeAplicacion(rejilla->horizontalHeader()->font()));
        rejilla->setFont(FuenteDeAplicacion(rejilla->font()));
    }
    if (auto *forma = qobject_cast<TForm *>(AForm)) {
        forma->setUpdatesEnabled(false);
        forma->ScaleBy(PPIAplicacion, PPIBase);
        forma->setUpdatesEnabled(true);
    }
    for (QObject *c : componentes) {
        if (EsRejilla(c)) {
            auto *rejilla = static_cast<QTableView *>(c);
            QFont titulo = rejilla->horizontalHeader()->font();
            const QFont fuente = rejilla->font();
            if (fuente.pointSizeF() > 0)
                titulo.setPointSizeF(fuente.pointSizeF());
            else if (fuente.pixelSize() > 0)
                titulo.setPixelSize(fuente.pixelSize());
            rejilla->horizontalHeader()->setFont(titulo);
        } else if (EsListaConAltura(c)) {
            c->setProperty("ItemHeight", ScaleValue(c->property("ItemHeight").toInt()));
        }
    }
}

void TfGENEINIC::SetFormDimensionStd(QWidget *Form, const QString &Opciones)
{
    if (!Form)
        return;
    auto *forma = qobject_cast<TForm *>(Form);
    QWidget *principal = generuti::FormularioPrincipal();
    const bool esPrincipal = Form == principal;
    const QSize cliente = ClientePrincipal(principal);
    const auto contiene = [&Opciones](const char *palabra) {
        return Opciones.contains(QLatin1String(palabra));
    };
    const bool tabulada = ModalidadInterfazOperativa == QLatin1String("Tabulada")
                          || ModalidadInterfazOperativa == QLatin1String("Auto");
    TLimites l = LeerLimites(Form);

    if (contiene("Design")) {
        if (TieneMenuPrincipal(Form))
            l.Height -= 20;
        AsignarLimites(Form, l);
    } else if (contiene("RightSide")) {
        if (forma)
            forma->SetAutoSize(false);
        if (forma)
            forma->SetConstraints(TSizeConstraints());
        else
            AsignarRestricciones(Form, TSizeConstraints());
        QSize area = cliente;
        if (QMdiArea *mdi = TForm::MDIArea())
            area = mdi->viewport()->size();
        const int w = area.width(), h = area.height();
        AsignarLimites(Form, {w - w / 4, 0, w / 4, h});
    } else if (contiene("Fit")) {
        const QString base = Form->objectName().section(u'_', 0, 0);
        const bool nombrado =
            !base.isEmpty()
            && QStringLiteral("fGENEPREV,fGENELIMP,fGENEVGPH,fGENECIAG").contains(base);
        const bool superior = esPrincipal || nombrado;
        const QScreen *pantalla = PantallaDe(principal ? principal : Form);
        const QRect trabajo = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1280, 720);
        const QRect completa = pantalla ? pantalla->geometry() : trabajo;
        if (superior && ConCoat() && !DimensionesVentanaPrincipal.isEmpty()
            && DimensionesVentanaPrincipal != QLatin1String("FullScreen")) {
            // "<name> <width>x<height>"
            const QString tamano = DimensionesVentanaPrincipal.section(u' ', -1);
            bool ok = false;
            int w = tamano.section(u'x', 0, 0).toInt(&ok);
            if (!ok)
                w = 1280;
            int h = tamano.section(u'x', 1, 1).toInt(&ok);
            if (!ok)
                h = 720;
            l.Width = w;
            l.Height = h;
            if (!esPrincipal && principal) {
                const TLimites p = LeerLimites(principal);
                l.Left = p.Left;
                l.Top = p.Top;
            } else {
                l.Left = (completa.width() - w) / 2;
                l.Top = (completa.height() - h) / 2;
            }
            AsignarLimites(Form, l);
            return;
        }
        int izquierda = 0, ancho, alto;
        if (superior) {
            ancho = trabajo.width();
            alto = trabajo.height();
            if (PlataformaWindows != QLatin1String("Windows XP")) {
                if (!ConCoat()) {
                    izquierda = -8;
                    ancho += 16;
                    alto += 4;
                } else if (AspectoEstandar()) {
                    izquierda = -8;
                    ancho += 14;
                    alto += 4;
                } else if (trabajo.height() == completa.height()) {
                    alto -= 1;
                }
            }
        } else {
            ancho = cliente.width();
            alto = cliente.height();
            if (AspectoEstandar()) {
                ancho -= 4;
                alto -= 4;
            }
            if (tabulada) {
                alto -= ScaleValue(22);
                if (!TieneMenuPrincipal(principal))
                    alto -= ScaleValue(12);
            } else if (ModalidadInterfazOperativa == QLatin1String("Clasica")
                       && !TieneMenuPrincipal(principal)) {
                alto -= ScaleValue(12);
            }
        }
        if (!esPrincipal && forma)
            forma->SetPosition(TPosition::poDesigned);
        l.Left = izquierda;
        l.Top = 0;
        if (!contiene("FitHeight"))
            l.Width = ancho;
        const int maximo = cliente.width() - 2 * AnchoPanelLateral;
        if (!superior && l.Width > maximo)
            l.Width = maximo;
        l.Height = alto;
        AsignarLimites(Form, l);
    } else {
        if (forma)
            forma->SetPosition(TPosition::poMainFormCenter);
        const bool escalado = contiene("AutoScaled");
        l.Height = escalado ? ScaleValue(609) : 609;
        l.Width = escalado ? ScaleValue(969) : 969;
        if (tabulada)
            l.Height -= ScaleValue(44);
        l.Left = (cliente.width() - 4 - l.Width) / 2;
        l.Top = (cliente.height() - 4 - l.Height) / 2;
        AsignarLimites(Form, l);
    }
    if (contiene("NoSizeable")) {
        const TLimites final = LeerLimites(Form);
        FijarTamano(Form, final.Width, final.Height);
    }
    // The bounds above allow for the frames of another window system: a window on screen
    // keeps inside the screen's available area.
    if (Form->isWindow() && Form->isVisible())
        AjustarAPantalla(Form);
}
