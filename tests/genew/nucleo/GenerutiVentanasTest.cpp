#include "tests/genew/GeneinicPrueba.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiVentanas.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

class GenerutiVentanasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!AplicacionDePrueba()) GTEST_SKIP() << "needs a widget application";
    }
    void TearDown() override { HooksGeneruti().formularioPrincipal = nullptr; }
};

TEST_F(GenerutiVentanasTest, DialogsCentreOverTheMainWindowOrElseOverTheScreen)
{
    QWidget dialogo;
    dialogo.resize(201, 101);

    CentrarSobrePrincipal(&dialogo); // no main window yet
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(dialogo.pos(), QPoint(pantalla.x() + (pantalla.width() - 201) / 2,
                                    pantalla.y() + (pantalla.height() - 101) / 2));

    QWidget principal;
    principal.setGeometry(100, 50, 800, 600);
    HooksGeneruti().formularioPrincipal = [&principal] { return &principal; };
    CentrarSobrePrincipal(&dialogo);
    EXPECT_EQ(dialogo.pos(), QPoint(100 + 599 / 2, 50 + 499 / 2));

    CentrarEnPantalla(&dialogo);
    EXPECT_EQ(dialogo.pos().x(), pantalla.x() + (pantalla.width() - 201) / 2);
}

} // namespace
