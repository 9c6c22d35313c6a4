// The progress window: its size for the text, its place on the main window, and Escape.
#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Geneprog.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiHooks.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <memory>

namespace {

class GeneprogTest : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        if (IsSkipped()) return;
        principal = std::make_unique<QWidget>();
        // Left 100, top 50, 1000 wide and 700 high: the expected positions below are worked out
        // from these.
        principal->setGeometry(100, 50, 1000, 700);
        HooksGeneruti().formularioPrincipal = [this] { return principal.get(); };
        ventana = std::make_unique<TfGENEPROG>();
    }
    void TearDown() override
    {
        ventana.reset();
        HooksGeneruti().formularioPrincipal = nullptr;
        principal.reset();
        DialogosPrueba::TearDown();
        ListadoCancelado = false;
    }

    void Mostrar(const QString &texto)
    {
        ventana->EditProgreso->setText(texto);
        // The change handler is called by hand after the text is set, because it does the resizing
        // and placing.
        ventana->EditProgresoChange();
    }

    std::unique_ptr<QWidget> principal;
    std::unique_ptr<TfGENEPROG> ventana;
};

TEST_F(GeneprogTest, TheWindowFitsItsTextAndSitsAboveTheMainWindowsBottom)
{
    Mostrar(QStringLiteral("Ordenando..."));
    EXPECT_EQ(ventana->width(), 330);
    EXPECT_EQ(ventana->height(), 78);
    EXPECT_EQ(ventana->PanelProgreso->width(), 310);
    // The main window ends at 750; less the height of 78 and a gap of 150, the top is 472. Centred
    // across, the left edge is 100 + 335 = 435.
    EXPECT_EQ(ventana->y(), 50 + 700 - 78 - 150);
    EXPECT_EQ(ventana->x(), 100 + (1000 - 330) / 2);

    Mostrar(QString(120, u'W'));
    const int texto = ventana->EditProgreso->width();
    // Makes sure the long text really exceeds the minimum width of 330; otherwise the sums below
    // would test nothing.
    ASSERT_GT(texto + 40, 330);
    EXPECT_EQ(ventana->width(), texto + 40);
    EXPECT_EQ(ventana->PanelProgreso->width(), texto + 20);
    EXPECT_EQ(ventana->x(), 100 + (1000 - (texto + 40)) / 2);
    EXPECT_FALSE(ventana->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(ventana->Timer->interval(), 1000);
}

TEST_F(GeneprogTest, EscapeCancelsTheListingOnlyWhenTheUserSaysSo)
{
    struct Caso { int respuesta; bool cancelado; };
    const Caso casos[] = {{TfGENEMENS::mrYes, false}, {TfGENEMENS::mrNo, true}};
    for (const Caso &c : casos) {
        // The flag starts opposite to the expected value, so each answer has to write it.
        ListadoCancelado = !c.cancelado;
        responder = [&c](TfGENEMENS &) { return c.respuesta; };
        dialogos.clear();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent returns after the window has handled the key, so the question and flag can be
        // checked at once.
        QApplication::sendEvent(ventana.get(), &escape);
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|El listado será cancelado a continuación. ¿Desea continuar con el listado?")});
        EXPECT_EQ(ListadoCancelado, c.cancelado);
        // The kernel's standard keys never see the Escape the window answered.
        int tecla = Qt::Key_Escape;
        ventana->OnKeyDown(ventana.get(), tecla, Qt::NoModifier);
        EXPECT_EQ(tecla, 0);
    }
    // Any other key asks nothing.
    dialogos.clear();
    QKeyEvent otra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(ventana.get(), &otra);
    EXPECT_TRUE(dialogos.isEmpty());
}

} // namespace
