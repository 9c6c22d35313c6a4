/*
 * Drives the option-picking dialog through nucleo->BuscarYSeleccionarOpcion and checks the string
 * it gives back. A test first hands Contestar a lambda, which acts as the user once the call puts
 * the dialog on screen, so Contestar has to come before the call under test. The options go in as
 * one CRLF-separated string, while the caption and the size come from the first argument. What
 * must be checked after the dialog closes is copied into locals of the test from inside the
 * lambda.
 */
#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Genebopc.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Keeps the display order, so comparing the result with a literal list checks the sorting as well
// as the filtering.
QStringList Lineas(const TListBox &lista)
{
    QStringList lineas;
    for (int i = 0; i < lista.count(); ++i)
        lineas << lista.item(i)->text();
    return lineas;
}

// sendEvent delivers synchronously: the event can live on the stack, and the dialog has already
// reacted when this returns.
void TeclaOpciones(QWidget *control, int tecla)
{
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(control, &pulsada);
}

// Deliberately unsorted and in mixed case; "PED" also sits inside "Expedientes", so a search that
// looked just at word starts would show up.
const QString kOpciones = "Pedidos de compra\r\nOfertas de proveedores\r\nConsulta de PEDIDOS\r\n"
                          "Expedientes\r\nIntroducción de Ofertas\r\nAlbaranes";

class BuscarYSeleccionarOpcionTest : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        // These globals carry the size from one call to the next, as the size test shows, so they
        // are zeroed for the default size to apply.
        GENEBOPCWidth = GENEBOPCHeight = 0;
    }
    void TearDown() override
    {
        GENEBOPCWidth = GENEBOPCHeight = 0;
        DialogosPrueba::TearDown();
    }
};

TEST_F(BuscarYSeleccionarOpcionTest, TheSearchKeepsTheLinesThatContainItCaseAndAccentsAside)
{
    const struct { QString buscado; QStringList quedan; } casos[] = {
        {"", {"Albaranes", "Consulta de PEDIDOS", "Expedientes", "Introducción de Ofertas",
              "Ofertas de proveedores", "Pedidos de compra"}},
        {"PED", {"Consulta de PEDIDOS", "Expedientes", "Pedidos de compra"}},
        {"introduccion", {"Introducción de Ofertas"}},
        {"OFERTAS", {"Introducción de Ofertas", "Ofertas de proveedores"}},
        {"zz", {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.buscado.toStdString());
        QStringList quedan;
        Contestar<TfGENEBOPC>([&](TfGENEBOPC &d) {
            d.EditBuscar->setText(caso.buscado);
            quedan = Lineas(*d.ListaOpciones);
            d.pbCancelar->Click();
        });
        EXPECT_EQ(nucleo->BuscarYSeleccionarOpcion("", kOpciones), "");
        EXPECT_EQ(quedan, caso.quedan);
    }
}

TEST_F(BuscarYSeleccionarOpcionTest, EnterInTheListReturnsTheChosenLine)
{
    Contestar<TfGENEBOPC>([](TfGENEBOPC &d) {
        EXPECT_EQ(d.Caption(), "Buscar opción");
        d.EditBuscar->setText("PED");
        // Row 2 of the filtered, sorted list: Consulta de PEDIDOS, Expedientes, Pedidos de compra.
        d.ListaOpciones->setCurrentRow(2);
        TeclaOpciones(d.ListaOpciones, Qt::Key_Return);
    });
    EXPECT_EQ(nucleo->BuscarYSeleccionarOpcion("Titulo=Buscar opción", kOpciones),
              "Pedidos de compra");
}

TEST_F(BuscarYSeleccionarOpcionTest, DownArrowGoesToTheListWhoseFirstLineIsThenSelected)
{
    Contestar<TfGENEBOPC>([](TfGENEBOPC &d) {
        d.EditBuscar->setText("ofertas");
        d.activateWindow();
        QApplication::processEvents(); // the activation arrives
        d.EditBuscar->setFocus();
        TeclaOpciones(d.EditBuscar, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), d.ListaOpciones);
        EXPECT_EQ(d.ListaOpciones->currentRow(), 0);
        TeclaOpciones(d.ListaOpciones, Qt::Key_Enter);
    });
    EXPECT_EQ(nucleo->BuscarYSeleccionarOpcion("", kOpciones), "Introducción de Ofertas");
}

TEST_F(BuscarYSeleccionarOpcionTest, ReleasingTheLeftButtonOverTheListAccepts)
{
    Contestar<TfGENEBOPC>([](TfGENEBOPC &d) {
        d.ListaOpciones->setCurrentRow(0);
        const QPointF punto(5, 5);
        QMouseEvent soltar(QEvent::MouseButtonRelease, punto, punto, Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        // Qt delivers a list's mouse events to its viewport, so the release is sent there and not
        // to the list itself.
        QApplication::sendEvent(d.ListaOpciones->viewport(), &soltar);
    });
    EXPECT_EQ(nucleo->BuscarYSeleccionarOpcion("", kOpciones), "Albaranes");
}

TEST_F(BuscarYSeleccionarOpcionTest, EnterInAnEmptyListAcceptsWithAnEmptyResult)
{
    bool aceptado = false;
    Contestar<TfGENEBOPC>([&](TfGENEBOPC &d) {
        d.EditBuscar->setText("no existe");
        TeclaOpciones(d.ListaOpciones, Qt::Key_Return);
        // An empty string is also what cancelling returns, so the modal result is what tells the
        // two apart.
        aceptado = d.ModalResult() == TModalResult::mrOk;
    });
    EXPECT_EQ(nucleo->BuscarYSeleccionarOpcion("", kOpciones), "");
    EXPECT_TRUE(aceptado);
}

TEST_F(BuscarYSeleccionarOpcionTest, CancelGivesNothingEvenWithALineSelected)
{
    Contestar<TfGENEBOPC>([](TfGENEBOPC &d) {
        d.ListaOpciones->setCurrentRow(1);
        TeclaOpciones(d.EditBuscar, Qt::Key_Escape);
        EXPECT_EQ(d.ModalResult(), TModalResult::mrCancel);
    });
    EXPECT_EQ(nucleo->BuscarYSeleccionarOpcion("", kOpciones), "");
}

TEST_F(BuscarYSeleccionarOpcionTest, SizeFromFormatoOrTheDefault)
{
    QSize tamano;
    Contestar<TfGENEBOPC>([&](TfGENEBOPC &d) {
        tamano = QSize(d.Width(), d.Height());
        d.pbCancelar->Click();
    });
    nucleo->BuscarYSeleccionarOpcion("", kOpciones);
    EXPECT_EQ(tamano, QSize(400, 600));
    nucleo->BuscarYSeleccionarOpcion("Formato=300,450", kOpciones);
    EXPECT_EQ(tamano, QSize(300, 450));
    // "alto" is no number, so the width stays at the 300 of the call before while 500 is taken as
    // the height. The three calls depend on their order.
    nucleo->BuscarYSeleccionarOpcion("Formato=alto,500", kOpciones);
    EXPECT_EQ(tamano, QSize(300, 500));
}

} // namespace
