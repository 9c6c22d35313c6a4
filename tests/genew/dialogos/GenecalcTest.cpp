/*
 * Drives the calculator form as its users would and reads back what it shows. Functions go in by
 * name through EjecutarFuncion, as keys through FormKeyPress, or as a mouse release on a button;
 * the results are read from Display, from the pending FuncionActual and DisplayCaptionAnt, and
 * from Resultado once the form closes. A new form serves each test, with Spanish number formats in
 * force, so decimals are expected with a comma.
 */
#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Genecalc.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <QApplication>
#include <QMouseEvent>

#include <memory>

namespace {

class CalculadoraTest : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        // A skipped base leaves calculadora null; TearDown's reset copes with that.
        if (IsSkipped()) return;
        calculadora = std::make_unique<TfGENECALC>();
    }
    void TearDown() override
    {
        // The form goes before the base takes down what it was built on.
        calculadora.reset();
        DialogosPrueba::TearDown();
    }
    // Adds to the state left by earlier calls; a caller that wants a fresh start runs PonerACero
    // first.
    QString Pulsar(const QStringList &funciones)
    {
        for (const QString &f : funciones)
            calculadora->EjecutarFuncion(f);
        return calculadora->Display->text();
    }

    // Declared before the form, so it is in force when the form is built and outlives it.
    ScopedFormatSettings ajustes{SpanishFormatSettings()};
    std::unique_ptr<TfGENECALC> calculadora;
};

TEST_F(CalculadoraTest, OperationsChainAndShowAtMostTwoDecimals)
{
    // The second PuntoDecimal in "2,5" is ignored, so 2,5 x 4 gives 10; 1 / 3 is cut to 0,33.
    const struct { const char *nombre; QStringList funciones; QString display; } casos[] = {
        {"2 + 3 + 4 =", {"2", "Sumar", "3", "Sumar", "4", "Igual"}, "9"},
        {"1 / 3 =", {"1", "Dividir", "3", "Igual"}, "0,33"},
        {"12 - 20 =", {"1", "2", "Restar", "2", "0", "Igual"}, "-8"},
        {"2,5 x 4 =", {"2", "PuntoDecimal", "5", "PuntoDecimal", "Multiplicar", "4", "Igual"},
         "10"},
        {"a digit after = starts anew", {"2", "Multiplicar", "3", "Igual", "4"}, "4"},
        {"an operation after = goes on from the result",
         {"2", "Multiplicar", "3", "Igual", "Sumar", "1", "Igual"}, "7"},
        {"= with nothing pending", {"0", "5", "Igual", "Igual"}, "5"},
        {"7 / 0 =", {"7", "Dividir", "0", "Igual"}, "Error"},
        {"a digit after Error", {"7", "Dividir", "0", "Igual", "5"}, "5"},
        {"an operation twice", {"5", "Sumar", "Sumar"}, "Error"},
        {"C", {"4", "Sumar", "PonerACero"}, "0"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // One form runs all the cases, some of which end in Error or with an operation pending.
        calculadora->EjecutarFuncion("PonerACero");
        EXPECT_EQ(Pulsar(caso.funciones), caso.display);
    }
}

TEST_F(CalculadoraTest, ErrorAndPonerACeroLeaveNothingPending)
{
    Pulsar({"7", "Dividir", "0", "Igual"});
    EXPECT_EQ(calculadora->FuncionActual, "");
    EXPECT_EQ(calculadora->DisplayCaptionAnt, "");
    Pulsar({"PonerACero", "3", "Sumar", "4"});
    // Sumar moved the 3 aside as the left operand; typing 4 leaves both in place.
    EXPECT_EQ(calculadora->FuncionActual, "Sumar");
    EXPECT_EQ(calculadora->DisplayCaptionAnt, "3");
    Pulsar({"PonerACero"});
    EXPECT_EQ(calculadora->FuncionActual, "");
    EXPECT_EQ(calculadora->DisplayCaptionAnt, "");
}

TEST_F(CalculadoraTest, KeysPressTheButtons)
{
    QString display;
    for (const QChar c : QStringLiteral("12+3*2=")) {
        QChar k = c;
        calculadora->FormKeyPress(calculadora.get(), k);
        // The key is passed by reference and comes back null when the calculator has used it.
        EXPECT_TRUE(k.isNull()) << c.toLatin1();
    }
    // Operations run left to right without precedence: (12 + 3) * 2 = 30, not 18.
    EXPECT_EQ(calculadora->Display->text(), "30");
    // Deleting the last digit leaves 0, deleting from Error clears it, and a second decimal mark
    // adds nothing.
    const struct { QChar tecla; QString antes; QString despues; } casos[] = {
        {u'\b', "30", "3"}, {u'\b', "3", "0"}, {u'\b', "Error", "0"}, {u'c', "42", "0"},
        {u'.', "4", "4,"}, {u',', "4,", "4,"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.antes.toStdString());
        calculadora->Display->setText(caso.antes);
        QChar k = caso.tecla;
        calculadora->FormKeyPress(calculadora.get(), k);
        EXPECT_EQ(calculadora->Display->text(), caso.despues);
    }
    QChar letra = u'q';
    calculadora->FormKeyPress(calculadora.get(), letra);
    EXPECT_EQ(letra, QChar(u'q')); // not the calculator's
}

TEST_F(CalculadoraTest, AClickOnAButtonRunsItsFunction)
{
    TPanel *siete = calculadora->Boton("7");
    ASSERT_NE(siete, nullptr);
    EXPECT_EQ(siete->Caption(), "7");
    EXPECT_EQ(siete->Tag(), 1);
    calculadora->show();
    const QPointF punto(3, 3);
    // Only the release is sent, with no press before it: the release alone runs the function.
    QMouseEvent soltar(QEvent::MouseButtonRelease, punto, siete->mapToGlobal(punto),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(siete, &soltar);
    EXPECT_EQ(calculadora->Display->text(), "7");
    EXPECT_EQ(siete->BevelOuter(), TBevelCut::bvRaised);
    calculadora->hide();
}

TEST_F(CalculadoraTest, ClosingKeepsTheDisplaysNumberAndTheStateForTheNextUse)
{
    // Error is no number, so it gives 0 as the result while the display keeps its text.
    const struct { QString display; double resultado; } casos[] = {
        {"12,5", 12.5}, {"Error", 0}, {"-3", -3},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.display.toStdString());
        // Prepared before ShowModal, which hands control back only when the form has closed.
        Contestar<TfGENECALC>([&](TfGENECALC &c) {
            c.Display->setText(caso.display);
            c.EjecutarFuncion("Apagar");
        });
        calculadora->ShowModal();
        EXPECT_DOUBLE_EQ(calculadora->Resultado, caso.resultado);
        EXPECT_FALSE(calculadora->isVisible());
        EXPECT_EQ(calculadora->Display->text(), caso.display);
    }
}

TEST_F(CalculadoraTest, EscapeTurnsItOff)
{
    Contestar<TfGENECALC>([](TfGENECALC &c) {
        c.Display->setText("8");
        // Escape closes with the displayed number as the result, as Apagar does.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QApplication::sendEvent(&c, &escape);
    });
    calculadora->ShowModal();
    EXPECT_DOUBLE_EQ(calculadora->Resultado, 8);
}

} // namespace
