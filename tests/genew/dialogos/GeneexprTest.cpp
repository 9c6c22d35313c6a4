// The expression builder: insertion at the caret, the undo that repeats, the check with the
// variables counted 1, 2 … (the heading is no variable) and the calling protocol.
#include "tests/genew/DialogosPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/dialogos/Geneexpr.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SpeedButton.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

namespace {

// Drives the expression dialog through its own buttons and compares the memo text, the caret and
// the form's public fields after the clicks. Abrir builds and shows a form with this five-entry
// list, the tests then place the caret and click, and TearDown deletes the form. The last test
// instead calls GenerarExpresion and works on the form handed to its Contestar callback. Messages
// are read back from dialogos, inherited from the base fixture.
const QStringList kVariablesOferta = {QStringLiteral("VARIABLE"), QStringLiteral("Subtotal"),
                                      QStringLiteral("BaseImponible"), QStringLiteral("Impuestos"),
                                      QStringLiteral("TotalOferta")};

class GeneradorExpresiones : public DialogosPrueba
{
protected:
    // The form goes before the base teardown. A test that never called Abrir leaves forma null,
    // and deleting null does nothing.
    void TearDown() override
    {
        delete forma.data();
        DialogosPrueba::TearDown();
    }
    // Call it once per test, since forma holds a single form. The variables are assigned before
    // Show, and setPlainText comes last, which leaves the caret at 0 and the memo's undo history
    // empty.
    TfGENEEXPR &Abrir(const QString &texto = QString())
    {
        forma = new TfGENEEXPR();
        forma->ListaVariables = kVariablesOferta;
        forma->Show();
        forma->MemoExpresion->setPlainText(texto);
        return *forma;
    }
    // textCursor returns a copy, so the caret does not move until setTextCursor puts it back.
    static void Caret(TfGENEEXPR &f, int posicion)
    {
        QTextCursor c = f.MemoExpresion->textCursor();
        c.setPosition(posicion);
        f.MemoExpresion->setTextCursor(c);
    }
    static int Caret(TfGENEEXPR &f) { return f.MemoExpresion->textCursor().position(); }
    static QString Texto(TfGENEEXPR &f) { return f.MemoExpresion->toPlainText(); }

    QPointer<TfGENEEXPR> forma;
};

TEST_F(GeneradorExpresiones, LasVariablesLlenanLaListaEnSuOrden)
{
    TfGENEEXPR &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Generador de Expresiones"));
    // The heading VARIABLE takes entry 0, hence five entries for four real variables.
    ASSERT_EQ(f.ComboVariables->count(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.ComboVariables->itemText(i), kVariablesOferta.at(i));
    EXPECT_TRUE(f.Expresion.isEmpty());
    EXPECT_TRUE(f.UltimoTextoInsertado.isEmpty());
    const QImage imagen = CapturarWidget(f, QStringLiteral("fGENEEXPR"));
    EXPECT_FALSE(imagen.isNull());
}

TEST_F(GeneradorExpresiones, InsertarEnElCaretYDeshacerDosVeces)
{
    TfGENEEXPR &f = Abrir(QStringLiteral("Subtotal2"));
    // "Subtotal" has 8 letters, so the caret stands just before the "2".
    Caret(f, 8);
    f.pb_Sumar->Click();
    EXPECT_EQ(Texto(f), QStringLiteral("Subtotal+2"));
    EXPECT_EQ(Caret(f), 9);
    // Posicion keeps the start of the insertion while the caret moves past it, here 8 against 9.
    EXPECT_EQ(f.Posicion, 8);
    EXPECT_EQ(f.UltimoTextoInsertado, QStringLiteral("+"));
    // A variable goes in as the box's entry.
    f.ComboVariables->setCurrentIndex(3);
    // Index 3 is "Impuestos", 9 letters inserted at 9, so the caret ends at 18.
    f.pb_Agregar->Click();
    EXPECT_EQ(Texto(f), QStringLiteral("Subtotal+Impuestos2"));
    EXPECT_EQ(Caret(f), 18);
    // Two undos: the insertion, then as many characters again at the same place.
    f.pbDeshacer->Click();
    EXPECT_EQ(Texto(f), QStringLiteral("Subtotal+2"));
    EXPECT_EQ(Caret(f), 9);
    // The text inserted last had 9 characters, but just "2" is left after position 9, so the
    // removal stops at the end of the text and the "+" stays.
    f.pbDeshacer->Click();
    EXPECT_EQ(Texto(f), QStringLiteral("Subtotal+"));
    EXPECT_EQ(Caret(f), 9);
}

TEST_F(GeneradorExpresiones, UnaTeclaOlvidaLaInsercionYDeshacerEsElDelTexto)
{
    TfGENEEXPR &f = Abrir(QStringLiteral("1"));
    Caret(f, 1);
    f.pb_Multiplicar->Click();
    ASSERT_EQ(f.UltimoTextoInsertado, QStringLiteral("*"));
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
    // sendEvent delivers the key synchronously, so its effect can be checked on the next line.
    QCoreApplication::sendEvent(f.MemoExpresion, &tecla);
    EXPECT_TRUE(f.UltimoTextoInsertado.isEmpty());
    EXPECT_EQ(Texto(f), QStringLiteral("1*3"));
    // With UltimoTextoInsertado empty, the "*" put in by the button survives this undo.
    f.pbDeshacer->Click();
    EXPECT_EQ(Texto(f), QStringLiteral("1*")); // the box's own undo of the typed key
    f.pbLimpiar->Click();
    EXPECT_TRUE(Texto(f).isEmpty());
}

TEST_F(GeneradorExpresiones, ValidarCuentaLasVariablesYRechazaLaCabecera)
{
    TfGENEEXPR &f = Abrir();
    const struct
    {
        const char *texto;
        const char *dialogo;
        const char *expresion;
    } casos[] = {
        {"Subtotal*2", "I|No hay errores", "Subtotal*2"},
        {"(TotalOferta-Impuestos)/\nBaseImponible", "I|No hay errores", "(TotalOferta-Impuestos)/BaseImponible"},
        {"VARIABLE*2", "A|¡La expresión contiene errores!", ""},
        {"subtotal*2", "A|¡La expresión contiene errores!", ""}, // names are case-sensitive
        {"Subtotal*", "A|¡La expresión contiene errores!", ""},
        {"(Subtotal", "A|¡La expresión contiene errores!", ""},
    };
    for (const auto &c : casos) {
        // Emptied for each case, so the comparison below also proves that exactly one message
        // appeared.
        dialogos.clear();
        // A leftover value shows that a failed check clears Expresion; starting from empty, the
        // refused cases would prove nothing.
        f.Expresion = QStringLiteral("anterior");
        f.MemoExpresion->setPlainText(QString::fromUtf8(c.texto));
        f.pbValidar->Click();
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.dialogo)}) << c.texto;
        EXPECT_EQ(f.Expresion, QString::fromUtf8(c.expresion)) << c.texto;
    }
}

TEST_F(GeneradorExpresiones, AceptarDevuelveLaExpresionSinComprobarla)
{
    int vistos = 0;
    Contestar<TfGENEEXPR>([&vistos](TfGENEEXPR &f) {
        // Without this count the test could pass with the callback, and the expectations in it,
        // never run.
        ++vistos;
        EXPECT_EQ(f.ComboVariables->count(), 5);
        f.MemoExpresion->setPlainText(QStringLiteral("VARIABLE*\n2"));
        f.pbAceptar->Click();
    });
    // The heading, which pbValidar refuses, comes back untouched here; the line break alone is
    // removed.
    EXPECT_EQ(GenerarExpresion(kVariablesOferta), QStringLiteral("VARIABLE*2"));
    EXPECT_EQ(vistos, 1);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(fGENEEXPR, nullptr);
    // Cancelled: nothing comes back.
    Contestar<TfGENEEXPR>([](TfGENEEXPR &f) {
        f.MemoExpresion->setPlainText(QStringLiteral("Subtotal"));
        f.pbCancelar->Click();
    });
    // QString equality treats null and empty alike, so this accepts either.
    EXPECT_EQ(GenerarExpresion(kVariablesOferta), QString());
}

} // namespace
