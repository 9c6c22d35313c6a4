/*
 * Checks how sizes are magnified and how a form is placed for a given mode word. The tests set
 * kernel globals (the capability word "Coat", the base, system and application PPI, the interface
 * mode), call the kernel and compare the resulting bounds with figures worked out by hand.
 * Placement depends on a main window reached through a hook, so tests that need it build it first.
 * Several tests change one global at a time and call again on the same form, so their steps depend
 * on order.
 */
#include "tests/genew/GeneinicPrueba.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/Panel.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

namespace {

// Holds the main window for the tests that need one and supplies the two set-up steps they share:
// the magnification and the window hook.
class GeneinicEscaladoTest : public NucleoGeneinic
{
protected:
    void TearDown() override
    {
        // The hook's lambda captures this fixture, so it is removed before the fixture and its
        // window go away.
        HooksGeneruti().formularioPrincipal = nullptr;
        NucleoGeneinic::TearDown();
    }
    // Magnification needs the word "Coat" as well as the PPI figures. With the base at 96, an
    // argument of 120 means a factor of 1.25 and 144 means 1.5.
    void Magnificacion(int aplicacion)
    {
        CapacidadesAplicacion = QStringLiteral("Coat");
        PPIBase = 96;
        PPIAplicacion = aplicacion;
    }
    // The main window, 1200 x 800 of client area.
    TForm *Principal()
    {
        principal = std::make_unique<TForm>();
        principal->setObjectName(QStringLiteral("fOPROMENU"));
        principal->resize(1200, 800);
        // The kernel gets the window through this call and not as a parameter; the fixture keeps
        // ownership.
        HooksGeneruti().formularioPrincipal = [this] { return principal.get(); };
        return principal.get();
    }
    static QRect Limites(const TForm &f) { return {f.Left(), f.Top(), f.Width(), f.Height()}; }

    std::unique_ptr<TForm> principal;
};

TEST_F(GeneinicEscaladoTest, ScaleValueAndUnscaleValue)
{
    // With "AppliedDPI" and a system PPI other than 96, the value is brought back from the
    // system's PPI and the application's magnification is left out: 96 × 96 / 144 = 64, although
    // the application is at 120. Otherwise it is value × application / base: 22 × 144 / 96 = 33.
    struct Caso { const char *capacidades; int sistema, aplicacion, valor; const char *modo; int esperado; };
    const Caso casos[] = {
        {"", 96, 96, 16, "", 16},
        {"", 120, 120, 16, "", 16},            // no "Coat": unchanged
        {"", 120, 96, 96, "AppliedDPI", 77},   // 96 × 96 / 120
        {"Coat", 96, 120, 16, "", 20},
        {"Coat", 96, 120, 16, "AppliedDPI", 20}, // system at 96: the magnification applies
        {"Coat", 144, 120, 96, "AppliedDPI", 64},
        {"Coat", 96, 96, 16, "", 16},
        {"Coat", 96, 144, 22, "", 33},
        {"coat", 96, 120, 16, "", 16},        // the word is case-sensitive
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.capacidades).arg(c.sistema).arg(c.aplicacion).arg(c.modo).toStdString());
        CapacidadesAplicacion = QString::fromLatin1(c.capacidades);
        PPISistema = c.sistema;
        PPIBase = 96;
        PPIAplicacion = c.aplicacion;
        EXPECT_EQ(nucleo->ScaleValue(c.valor, QString::fromLatin1(c.modo)), c.esperado);
    }
    Magnificacion(120);
    EXPECT_EQ(nucleo->UnscaleValue(20), 16);
    // The round trip survives rounding: 609 × 1.25 = 761.25 gives 761, and 761 × 96 / 120 = 608.8
    // gives 609 again.
    EXPECT_EQ(nucleo->UnscaleValue(nucleo->ScaleValue(609)), 609);
    CapacidadesAplicacion.clear();
    EXPECT_EQ(nucleo->UnscaleValue(20), 20);
    // A zero base never divides.
    Magnificacion(120);
    PPIBase = 0;
    EXPECT_EQ(nucleo->ScaleValue(16), 16);
}

// A form shown offscreen at two magnifications has the computed sizes.
TEST_F(GeneinicEscaladoTest, EscalaFormularioScalesAShownFormAtTwoMagnifications)
{
    // The panel height of 62 at 120 follows from scaling edges, not the height: the top 10 becomes
    // 12.5, rounded to 13, the bottom 60 becomes 75, and 75 - 13 = 62. At 144 there is nothing to
    // round.
    struct Caso { int ppi; QSize forma; QRect panel; int altura; };
    const Caso casos[] = {
        {120, {500, 375}, {13, 13, 250, 62}, 20},
        {144, {600, 450}, {15, 15, 300, 75}, 24},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ppi);
        Magnificacion(c.ppi);
        TForm forma;
        forma.resize(400, 300);
        auto *panel = new TPanel(&forma);
        panel->setGeometry(10, 10, 200, 50);
        auto *combo = new TComboBox(panel);
        combo->setGeometry(5, 5, 100, 21);
        forma.Show();
        nucleo->EscalaFormulario(&forma, c.ppi, true);
        // Lets pending resize and layout events run before the sizes are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(forma.size(), c.forma);
        EXPECT_EQ(panel->geometry(), c.panel);
        EXPECT_EQ(combo->ItemHeight(), c.altura); // 16 scaled
    }
}

TEST_F(GeneinicEscaladoTest, EscalaFormularioLeavesReportFormsAndStandardRunsAlone)
{
    TForm forma;
    forma.resize(400, 300);
    // The application PPI alone does not scale: without "Coat" the form keeps its size even at
    // 120.
    CapacidadesAplicacion = QStringLiteral("ADO");
    PPIAplicacion = 120;
    nucleo->EscalaFormulario(&forma); // no "Coat"
    EXPECT_EQ(forma.size(), QSize(400, 300));
    Magnificacion(120);
    // A plain QObject is enough, so it is the child's name that exempts the form. Once it is
    // deleted the same form scales to 400 × 1.25 = 500 by 300 × 1.25 = 375, which shows that the
    // earlier calls left no mark on it.
    auto *informe = new QObject(&forma);
    informe->setObjectName(QStringLiteral("quickreport"));
    nucleo->EscalaFormulario(&forma);
    EXPECT_EQ(forma.size(), QSize(400, 300));
    delete informe;
    nucleo->EscalaFormulario(&forma);
    EXPECT_EQ(forma.size(), QSize(500, 375));
}

TEST_F(GeneinicEscaladoTest, StandardSizeCentresTheDesignedSizeOnTheMainWindow)
{
    Principal();
    TForm forma;
    nucleo->SetFormDimensionStd(&forma, QString());
    // The usable area is the 1200 x 800 client less 4 pixels each way. Centring gives a left of
    // (1196 - 969) / 2 = 113 and a top of (796 - 609) / 2 = 93, with integer division.
    EXPECT_EQ(Limites(forma), QRect((1196 - 969) / 2, (796 - 609) / 2, 969, 609));
    EXPECT_EQ(forma.Position(), TPosition::poMainFormCenter);

    ModalidadInterfazOperativa = QStringLiteral("Tabulada");
    // In the tabbed mode the standard height drops from 609 to 565, and "NoSizeable" pins the form
    // to that size through its constraints.
    nucleo->SetFormDimensionStd(&forma, QStringLiteral("NoSizeable"));
    EXPECT_EQ(Limites(forma), QRect(113, (796 - 565) / 2, 969, 565));
    EXPECT_EQ(forma.Constraints().MaxHeight, 565);
    EXPECT_EQ(forma.Constraints().MinWidth, 969);

    Magnificacion(120);
    ModalidadInterfazOperativa = QStringLiteral("Clasica");
    // The limits left by the previous call would hold the height at 565, so they are cleared
    // before the larger size is asked for.
    forma.SetConstraints(TSizeConstraints());
    nucleo->SetFormDimensionStd(&forma, QStringLiteral("AutoScaled"));
    // 969 × 1.25 = 1211.25 and 609 × 1.25 = 761.25, both rounded down.
    EXPECT_EQ(forma.Width(), 1211);
    EXPECT_EQ(forma.Height(), 761);
}

TEST_F(GeneinicEscaladoTest, FitFillsTheMainWindowByInterfaceMode)
{
    TForm *p = Principal();
    CapacidadesAplicacion.clear(); // the standard look
    TForm forma;
    forma.setObjectName(QStringLiteral("fOPROOFER"));
    forma.SetBounds(50, 60, 300, 200);

    ModalidadInterfazOperativa = QStringLiteral("Clasica"); // the main window has no menu
    nucleo->SetFormDimensionStd(&forma, QStringLiteral("Fit"));
    // The classic mode without a menu gives up 12 pixels of height: 796 - 12 = 784.
    EXPECT_EQ(Limites(forma), QRect(0, 0, 1196, 796 - 12));
    EXPECT_EQ(forma.Position(), TPosition::poDesigned);

    auto *menu = new TMainMenu(p);
    p->SetMenu(menu);
    ModalidadInterfazOperativa = QStringLiteral("Tabulada");
    nucleo->SetFormDimensionStd(&forma, QStringLiteral("Fit"));
    // The tabbed mode with a menu gives up 22: 796 - 22 = 774.
    EXPECT_EQ(Limites(forma), QRect(0, 0, 1196, 796 - 22));

    // FitHeight keeps the width.
    forma.SetBounds(50, 60, 300, 200);
    // The bounds were reset just above because the previous fit had widened the form. The position
    // still moves to 0, 0.
    nucleo->SetFormDimensionStd(&forma, QStringLiteral("FitHeight"));
    EXPECT_EQ(Limites(forma), QRect(0, 0, 300, 774));

    // Lateral: never wider than the client width minus twice the lateral panel.
    ModalidadInterfazOperativa = QStringLiteral("Lateral");
    AnchoPanelLateral = 200;
    nucleo->SetFormDimensionStd(&forma, QStringLiteral("Fit"));
    // 1200 - 2 × 200 = 800 is below the 1196 available, so it becomes the width. The height loses
    // nothing here, even with the menu in place.
    EXPECT_EQ(Limites(forma), QRect(0, 0, 800, 796));
}

TEST_F(GeneinicEscaladoTest, FitOfTheTopFormsTakesTheScreen)
{
    Principal();
    const QScreen *pantalla = QGuiApplication::primaryScreen();
    ASSERT_NE(pantalla, nullptr);
    const QRect trabajo = pantalla->availableGeometry();
    TForm previa;
    // The "_2" suffix does not stop the form from being treated as a top form.
    previa.setObjectName(QStringLiteral("fGENEPREV_2"));
    ModalidadInterfazOperativa = QStringLiteral("Lateral");
    CapacidadesAplicacion.clear();
    AnchoPanelLateral = 5000; // not narrowed: a top form
    nucleo->SetFormDimensionStd(&previa, QStringLiteral("Fit"));
    // The form overhangs the work area: it starts 8 pixels to the left and is 16 wider and 4
    // taller. The two steps below change the look and then the platform, and the last one fits the
    // work area exactly.
    EXPECT_EQ(Limites(previa), QRect(-8, 0, trabajo.width() + 16, trabajo.height() + 4));

    Magnificacion(96);
    AspectoAplicacion = QStringLiteral("Basic");
    nucleo->SetFormDimensionStd(&previa, QStringLiteral("Fit"));
    EXPECT_EQ(Limites(previa), QRect(-8, 0, trabajo.width() + 14, trabajo.height() + 4));

    PlataformaWindows = QStringLiteral("Windows XP");
    nucleo->SetFormDimensionStd(&previa, QStringLiteral("Fit"));
    EXPECT_EQ(Limites(previa), QRect(0, 0, trabajo.width(), trabajo.height()));
}

TEST_F(GeneinicEscaladoTest, FitWithAWindowSizeCentresTheMainWindowAndSkipsNoSizeable)
{
    TForm *p = Principal();
    const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
    Magnificacion(96);
    // The size is read from the "1024x768" part and the label before it is passed over.
    DimensionesVentanaPrincipal = QStringLiteral("XGA 1024x768");
    nucleo->SetFormDimensionStd(p, QStringLiteral("Fit,NoSizeable"));
    EXPECT_EQ(Limites(*p), QRect((pantalla.width() - 1024) / 2, (pantalla.height() - 768) / 2, 1024, 768));
    // "NoSizeable" sets no constraints when the window size comes from this setting, so the main
    // window can still be resized.
    EXPECT_EQ(p->Constraints(), TSizeConstraints());

    // A size that is not a number counts as 1280 x 720; a named form takes the main window's place.
    DimensionesVentanaPrincipal = QStringLiteral("Ventana AxB");
    TForm chat;
    chat.setObjectName(QStringLiteral("fGENECIAG"));
    nucleo->SetFormDimensionStd(&chat, QStringLiteral("Fit"));
    EXPECT_EQ(Limites(chat), QRect(p->Left(), p->Top(), 1280, 720));
}

TEST_F(GeneinicEscaladoTest, RightSideAndDesign)
{
    Principal();
    QMdiArea area;
    area.resize(1000, 700);
    TForm::SetMDIArea(&area);
    TForm forma;
    // Automatic sizing and a maximum width of 10 would both prevent the docked size, so the call
    // has to remove them first, as the checks below confirm.
    forma.SetAutoSize(true);
    TSizeConstraints c;
    c.MaxWidth = 10;
    forma.SetConstraints(c);
    nucleo->SetFormDimensionStd(&forma, QStringLiteral("RightSide"));
    TForm::SetMDIArea(nullptr);
    const QSize cliente = area.viewport()->size();
    // The form takes the right-hand quarter of the viewport at full height; a viewport 1000 wide
    // would give a left of 750 and a width of 250.
    EXPECT_EQ(Limites(forma), QRect(cliente.width() - cliente.width() / 4, 0, cliente.width() / 4,
                                    cliente.height()));
    EXPECT_FALSE(forma.AutoSize());
    EXPECT_EQ(forma.Constraints(), TSizeConstraints());

    // Design: only the menu's 20 pixels go.
    forma.SetBounds(7, 8, 300, 200);
    nucleo->SetFormDimensionStd(&forma, QStringLiteral("Design"));
    EXPECT_EQ(Limites(forma), QRect(7, 8, 300, 200));
    forma.SetMenu(new TMainMenu(&forma));
    // The menu's share comes off the height, 200 - 20 = 180, and the constraints then hold that
    // reduced height.
    nucleo->SetFormDimensionStd(&forma, QStringLiteral("Design,NoSizeable"));
    EXPECT_EQ(Limites(forma), QRect(7, 8, 300, 180));
    EXPECT_EQ(forma.Constraints().MaxHeight, 180);
}

} // namespace
