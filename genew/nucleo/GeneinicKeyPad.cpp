// The on-screen numeric keypad beside a form: ActivarKeyPad remembers the form and the options
// and starts the keypad timer; when it fires, the keypad (the form class "TfGENEKPAD") is
// created and placed by "Posicion=Derecha", "Arriba" or "Abajo" (else centred on the screen),
// unless the user's switch ModoTecladoNumerico is "NO". A form inside the main window cannot be
// placed on the screen, so its keypad is centred. DesactivarKeyPad frees the keypad shown.
#include "genew/nucleo/Geneinic.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

// The keypad's parent form and options, remembered by ActivarKeyPad.
QPointer<QWidget> g_formKeyPad;
QString g_opcionesKeyPad;

// The gap between the form and its keypad.
constexpr int kSeparacion = 4;

QRect Pantalla(const std::function<QRect()> &Area)
{
    if (Area) return Area();
    if (QScreen *pantalla = QGuiApplication::primaryScreen()) return pantalla->geometry();
    return QRect(0, 0, 1024, 768);
}

} // namespace

void TfGENEINIC::ActivarKeyPad(QWidget *ParentForm, const QString &Opciones)
{
    g_formKeyPad = ParentForm;
    g_opcionesKeyPad = Opciones;
    TimerKeyPad->start();
}

void TfGENEINIC::TimerKeyPadTimer()
{
    TimerKeyPad->stop();
    if (ModoTecladoNumerico == QLatin1String("NO")) return;
    QWidget *forma = g_formKeyPad;
    if (!forma) return;
    QWidget *teclado = CrearFormularioPorClase(QStringLiteral("TfGENEKPAD"), QCoreApplication::instance());
    if (!teclado) throw ENoDisponible(QStringLiteral("TfGENEKPAD"));

    QMetaObject::invokeMethod(teclado, "SetParentForm", Q_ARG(QWidget *, forma));
    // Shown first: a window is fitted to the screen as it shows, and its place here is final.
    if (auto *t = qobject_cast<TForm *>(teclado))
        t->Show();
    else
        teclado->show();

    const QRect pantalla = Pantalla(AreaPantallaKeyPad);
    const int anchoTeclado = teclado->width();
    const int altoTeclado = teclado->height();
    // A form inside the main window has its place in the main window, not on the screen.
    const bool suelto = forma->isWindow() && !forma->parentWidget();
    const QString opciones = g_opcionesKeyPad;
    if (suelto && opciones.contains(QLatin1String("Posicion=Derecha"))) {
        forma->move(pantalla.left() + (pantalla.width() - forma->width() - anchoTeclado - kSeparacion) / 2, forma->y());
        teclado->move(forma->x() + forma->width() + kSeparacion, forma->y() - (altoTeclado - forma->height()) / 2);
    } else if (suelto && opciones.contains(QLatin1String("Posicion=Arriba"))) {
        forma->move(forma->x(), pantalla.top() + (pantalla.height() - forma->height() - altoTeclado - kSeparacion) / 2
                                    + altoTeclado);
        teclado->move(forma->x() + (forma->width() - anchoTeclado) / 2, forma->y() - altoTeclado - kSeparacion);
    } else if (suelto && opciones.contains(QLatin1String("Posicion=Abajo"))) {
        forma->move(forma->x(), pantalla.top() + (pantalla.height() - forma->height() - altoTeclado - kSeparacion) / 2);
        teclado->move(forma->x() + (forma->width() - anchoTeclado) / 2, forma->y() + forma->height() + kSeparacion);
    } else {
        teclado->move(pantalla.left() + (pantalla.width() - anchoTeclado) / 2,
                      pantalla.top() + (pantalla.height() - altoTeclado) / 2);
    }
    forma->activateWindow();
}

void TfGENEINIC::DesactivarKeyPad()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) return;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("TfGENEKPAD") && w->isVisible()) {
            delete w;
            return;
        }
}
