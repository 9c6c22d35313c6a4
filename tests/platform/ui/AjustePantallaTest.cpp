// Windows fit the available screen area, frame included: where they already fit nothing moves;
// a window sticking out moves in, a larger one shrinks, and one off every screen opens on the
// primary screen; a module window fits its MDI area likewise. A new window nothing has placed
// opens centred: on the screen before the main window shows, then over the window it comes
// from or the main window.
#include "ControlesPrueba.h"

#include "platform/ui/AjustePantalla.h"
#include "platform/ui/Form.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

const QRect kPrincipal(0, 0, 1280, 994);  // 1280 x 1024 without a 30-pixel panel
const QRect kSegunda(1280, 0, 1024, 768);
const QMargins kMarco(4, 24, 4, 4);

TEST(GeometriaEnPantalla, FitsTheWindowAndItsFrameInsideAScreen)
{
    struct Caso
    {
        const char *nombre;
        QRect ventana;
        QRect esperada;
    };
    const Caso casos[] = {
        {"cabe", {100, 100, 800, 600}, {100, 100, 800, 600}},
        // A full-screen client with the frame around it: the bottom 20 pixels below the screen.
        {"pantalla completa", {0, 0, 1280, 994}, {4, 24, 1272, 966}},
        // Past the right edge: moved left, its close button in view.
        {"borde derecho", {700, 100, 969, 609}, {307, 100, 969, 609}},
        {"borde izquierdo", {-8, 0, 800, 600}, {4, 24, 800, 600}},
        // On the second screen it stays there, fitted to that screen.
        {"segunda pantalla", {1400, 100, 1000, 800}, {1300, 24, 1000, 740}},
        // A monitor that is gone: centred on the primary screen, size kept where it fits.
        {"fuera de toda pantalla", {3000, 2000, 400, 300}, {440, 357, 400, 300}},
        {"fuera y enorme", {-5000, -5000, 2000, 2000}, {4, 24, 1272, 966}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QRect r = GeometriaEnPantalla(c.ventana, kMarco, {kPrincipal, kSegunda}, kPrincipal);
        EXPECT_EQ(r, c.esperada);
        const QRect marco = r.marginsAdded(kMarco);
        EXPECT_TRUE(kPrincipal.contains(marco) || kSegunda.contains(marco));
    }
}

class AjustePantalla : public PruebaUI
{
};

TEST_F(AjustePantalla, AWindowShownOffTheScreenOpensOnIt)
{
    AjustarVentanasAlMostrarse();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget ventana;
    ventana.setGeometry(area.right() + 5000, area.bottom() + 5000, 300, 200);
    ventana.show();
    EXPECT_TRUE(area.contains(ventana.frameGeometry())) << ventana.frameGeometry().x();
    EXPECT_EQ(ventana.size(), QSize(300, 200));
    // A window too big for the screen shrinks to it.
    QWidget grande;
    grande.setGeometry(0, 0, area.width() + 400, area.height() + 400);
    grande.show();
    EXPECT_TRUE(area.contains(grande.frameGeometry()));
}

TEST(GeometriaCentrada, PutsTheFrameInTheMiddleOfTheReference)
{
    EXPECT_EQ(GeometriaCentrada(QSize(400, 300), kMarco, kPrincipal), QRect(440, 357, 400, 300));
    EXPECT_EQ(GeometriaCentrada(QSize(200, 100), QMargins(), QRect(100, 100, 400, 300)), QRect(200, 200, 200, 100));
}

TEST_F(AjustePantalla, NewWindowsOpenCentredUnlessTheirCodePlacedThem)
{
    AjustarVentanasAlMostrarse();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto centro = [](const QWidget &w) { return w.frameGeometry().center(); };
    // Within the few pixels of a frame the window system may add once the window is mapped.
    const auto cerca = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 8; };

    // Before a main window shows: on the screen.
    TForm pregunta;
    pregunta.resize(300, 120);
    pregunta.show();
    EXPECT_TRUE(cerca(centro(pregunta), area.center())) << centro(pregunta).x() << "," << centro(pregunta).y();
    pregunta.hide();

    // The main window, placed off-centre, holds the area of the module windows.
    TForm principal(nullptr, TFormStyle::fsMDIForm);
    auto *areaMDI = new QMdiArea(&principal);
    TForm::SetMDIArea(areaMDI);
    principal.setGeometry(area.left() + 20, area.top() + 40, 700, 500);
    principal.show();
    QCoreApplication::processEvents(); // on screen
    EXPECT_EQ(principal.geometry().topLeft(), QPoint(area.left() + 20, area.top() + 40));

    TForm dialogo;
    dialogo.resize(200, 100);
    dialogo.show();
    EXPECT_TRUE(cerca(centro(dialogo), centro(principal))) << centro(dialogo).x() << "," << centro(dialogo).y();
    // Shown again larger, it is centred again while nobody moved it.
    dialogo.hide();
    dialogo.resize(400, 300);
    dialogo.show();
    EXPECT_TRUE(cerca(centro(dialogo), centro(principal)));
    // Moved by the user (or its own code), it keeps its place.
    dialogo.hide();
    dialogo.move(area.left() + 5, area.top() + 30);
    const QPoint movida = dialogo.pos();
    dialogo.show();
    EXPECT_EQ(dialogo.pos(), movida);

    // A form that asks for the screen's centre gets it, main window or not.
    TForm enPantalla;
    enPantalla.SetPosition(TPosition::poScreenCenter);
    enPantalla.resize(200, 100);
    enPantalla.show();
    EXPECT_TRUE(cerca(centro(enPantalla), area.center()));
    TForm::SetMDIArea(nullptr);
}

TEST_F(AjustePantalla, AModuleWindowFitsItsArea)
{
    AjustarVentanasAlMostrarse();
    QWidget principal;
    principal.resize(500, 400);
    auto *area = new QMdiArea(&principal);
    area->setGeometry(0, 0, 500, 400);
    principal.show();
    QWidget *contenido = new QWidget;
    QMdiSubWindow *sub = area->addSubWindow(contenido);
    // Placed for a larger main window: its bottom below the area, then larger than the area.
    sub->setGeometry(50, 250, 300, 200);
    sub->show();
    const QRect zona = area->viewport()->rect();
    EXPECT_TRUE(zona.contains(sub->geometry())) << sub->geometry().y() << "+" << sub->height();
    EXPECT_EQ(sub->size(), QSize(300, 200));
    sub->hide();
    sub->setGeometry(10, 10, 800, 600);
    sub->show();
    EXPECT_TRUE(zona.contains(sub->geometry())) << sub->width() << "x" << sub->height();
}

// A module window its form's code did not size opens at its form's designed size, and never
// smaller than the controls placed on it need; where the area is smaller, the area scrolls.
TEST_F(AjustePantalla, AModuleWindowOpensAtItsFormsSizeAndNeverBelowItsControls)
{
    AjustarVentanasAlMostrarse();
    QWidget principal;
    principal.resize(1000, 800);
    auto *area = new QMdiArea(&principal);
    area->setGeometry(0, 0, 1000, 800);
    TForm::SetMDIArea(area);
    principal.show();

    TForm disenada(nullptr, TFormStyle::fsMDIChild);
    disenada.resize(420, 300);
    disenada.Show();
    EXPECT_EQ(disenada.size(), QSize(420, 300));

    TForm apretada(nullptr, TFormStyle::fsMDIChild);
    auto *boton = new QWidget(&apretada);
    boton->setGeometry(20, 500, 100, 30);
    apretada.SubWindow()->resize(200, 100);
    apretada.Show();
    EXPECT_GE(apretada.width(), 120);
    EXPECT_GE(apretada.height(), 530);

    TForm grande(nullptr, TFormStyle::fsMDIChild);
    auto *lejos = new QWidget(&grande);
    lejos->setGeometry(10, 900, 100, 30);
    grande.Show();
    QCoreApplication::processEvents();
    EXPECT_GE(grande.height(), 930);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    TForm::SetMDIArea(nullptr);
}

} // namespace
