// The font, colour and printer set-up components answered without showing their dialogs.
#include "ControlesPrueba.h"

#include "platform/ui/ColorDialog.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/PrinterSetupDialog.h"

#include <gtest/gtest.h>

namespace {

// AlEjecutar is a static handler for the whole dialog class. Execute calls it with the component,
// so it can read the font set beforehand and put in its choice, and its result becomes the result
// of Execute.
TEST(DialogosEleccion, FuenteYColorElegidos)
{
    TFontDialog fuente;
    fuente.SetFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QString vista;
    TFontDialog::AlEjecutar() = [&](TFontDialog &d) {
        vista = d.Font().family();
        d.SetFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        return true;
    };
    EXPECT_TRUE(fuente.Execute());
    EXPECT_EQ(vista, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(fuente.Font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(fuente.Font().pointSize(), 14);
    // The handler captures the local vista by reference and would outlive it, so it is cleared
    // before the test ends.
    TFontDialog::AlEjecutar() = nullptr;

    TColorDialog color;
    EXPECT_EQ(color.Color(), QColor(Qt::black));
    TColorDialog::AlEjecutar() = [](TColorDialog &d) {
        d.SetColor(QColor(10, 20, 30));
        return true;
    };
    EXPECT_TRUE(color.Execute());
    EXPECT_EQ(color.Color(), QColor(10, 20, 30));
    // A handler returning false stands for a cancelled dialog.
    TColorDialog::AlEjecutar() = [](TColorDialog &) { return false; };
    EXPECT_FALSE(color.Execute());
    TColorDialog::AlEjecutar() = nullptr;
}

TEST(DialogosEleccion, ConfiguracionDeImpresoraDesatendida)
{
    int llamadas = 0;
    // The counter shows that Execute asked the handler exactly once, since a false result alone
    // would not prove that it was called.
    TPrinterSetupDialog::AlEjecutar() = [&](TPrinterSetupDialog &) {
        ++llamadas;
        return false;
    };
    TPrinterSetupDialog configuracion;
    EXPECT_FALSE(configuracion.Execute());
    EXPECT_EQ(llamadas, 1);
    TPrinterSetupDialog::AlEjecutar() = nullptr;
}

} // namespace
