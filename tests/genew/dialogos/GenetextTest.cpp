/*
 * Drives the modal text editor through nucleo->EditarTexto, which returns the edited text on
 * accept and the text it was given on cancel. As with the option picker, Contestar registers what
 * the user does before each call. The window's geometry lives in the global FormatoVentanaTexto,
 * which the fixture resets around each test.
 */
#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Genetext.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

class EditarTextoTest : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        FormatoVentanaTexto = TFormatoVentanaTexto();
    }
    void TearDown() override
    {
        FormatoVentanaTexto = TFormatoVentanaTexto();
        DialogosPrueba::TearDown();
    }
};

TEST_F(EditarTextoTest, AcceptedGivesTheEditedTextAndCancelledTheTextItGot)
{
    const QString texto = "Primera línea\r\nSegunda";
    const struct { bool aceptar; QString resultado; } casos[] = {
        {true, "Primera línea\r\nSegunda\r\nTercera"},
        {false, texto},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.aceptar);
        QString mostrado;
        // The memo holds "\n" between lines while the caller's text has "\r\n"; the breaks are
        // converted both ways.
        Contestar<TfGENETEXT>([&](TfGENETEXT &d) {
            mostrado = d.Memo1->toPlainText();
            d.Memo1->appendPlainText("Tercera");
            (caso.aceptar ? d.pbAceptar : d.pbCancelar)->Click();
        });
        EXPECT_EQ(nucleo->EditarTexto("Titulo=Observaciones", texto), caso.resultado);
        EXPECT_EQ(mostrado, "Primera línea\nSegunda");
    }
}

TEST_F(EditarTextoTest, AnUntouchedTextComesBackAsItWas)
{
    Contestar<TfGENETEXT>([](TfGENETEXT &d) {
        EXPECT_EQ(d.Caption(), "Notas");
        d.pbAceptar->Click();
    });
    // The blank line and the final break must survive the trip through the memo.
    EXPECT_EQ(nucleo->EditarTexto("Titulo=Notas", "a\r\n\r\nb\r\n"), "a\r\n\r\nb\r\n");
}

TEST_F(EditarTextoTest, EscapeCancels)
{
    Contestar<TfGENETEXT>([](TfGENETEXT &d) {
        d.Memo1->setPlainText("cambiado");
        d.activateWindow();
        d.Memo1->setFocus();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d.Memo1, &escape);
        // If Escape did nothing, this accepts "cambiado", so the test fails on the text and
        // doesn't hang.
        if (d.ModalResult() == TModalResult::mrNone) d.pbAceptar->Click();
    });
    EXPECT_EQ(nucleo->EditarTexto("", "original"), "original");
}

TEST_F(EditarTextoTest, FormatoGivesTheGeometryForLaterCallsAndTheUsersChangesAreNotKept)
{
    QRect abierto;
    Contestar<TfGENETEXT>([&](TfGENETEXT &d) {
        abierto = QRect(d.Left(), d.Top(), d.Width(), d.Height());
        d.SetBounds(5, 6, 700, 500); // the user moves and sizes it
        d.pbCancelar->Click();
    });
    nucleo->EditarTexto("Formato=30,40,500,300", "x");
    EXPECT_EQ(abierto, QRect(30, 40, 500, 300));
    // Opens at Formato's values, not at the size the user set.
    nucleo->EditarTexto("", "x");
    EXPECT_EQ(abierto, QRect(30, 40, 500, 300));
    // "x" leaves the top at 40, and the absent fourth part leaves the height at 300.
    nucleo->EditarTexto("Formato=31,x,510", "x");
    EXPECT_EQ(abierto, QRect(31, 40, 510, 300));
}

} // namespace
