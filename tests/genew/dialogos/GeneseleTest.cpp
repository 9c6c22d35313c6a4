/*
 * Drives the modal option picker through nucleo->SeleccionOpciones, which takes a parameter text
 * and the lines to offer and returns the chosen lines. Each test first registers an answer with
 * Contestar, then makes the call; the answer runs while the form is up, reads or changes it, and
 * closes it with a button or a double click. What the answer sees goes into local variables that
 * are checked after the call returns. Four globals carry the window's place and size between
 * calls, so the fixture clears them around each test.
 */
#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Genesele.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MainMenu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QMenuBar>

namespace {

// The texts as the user sees them, after the marks have been taken off.
QStringList LineasSeleccion(const TListBox &lista)
{
    QStringList lineas;
    for (int i = 0; i < lista.count(); ++i)
        lineas << lista.item(i)->text();
    return lineas;
}

// Row numbers in ascending order, whatever the order in which they were selected.
QList<int> Seleccionadas(const TListBox &lista)
{
    QList<int> filas;
    for (int i = 0; i < lista.count(); ++i)
        if (lista.item(i)->isSelected())
            filas << i;
    return filas;
}

class SeleccionOpcionesTest : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        // Zero means that nothing is remembered. Without this, the last size of one test would be
        // the opening size in the next.
        GENESELELeft = GENESELETop = GENESELEWidth = GENESELEHeight = 0;
    }
    void TearDown() override
    {
        GENESELELeft = GENESELETop = GENESELEWidth = GENESELEHeight = 0;
        DialogosPrueba::TearDown();
    }
};

// One opening accepted without touching the list, so resultado depends on the marks alone.
struct CasoMarcas
{
    const char *nombre;
    QString parametros;
    QString datos;
    QStringList mostradas;
    QString resultado; // accepted at once
};

// An asterisk at either end selects the line and one asterisk is removed: "*Uno*" shows as "Uno*".
// A single selection holds one line, so with A and C marked the later one, C, stays. "multiple" in
// lower case isn't the word for multiple mode, and so gives B alone.
TEST_F(SeleccionOpcionesTest, MarkedLinesStartSelectedWithoutTheirFirstAsteriskAndAreReturned)
{
    const CasoMarcas casos[] = {
        {"second of three, multiple", "Modo=Multiple", "Uno\r\n*Dos\r\nTres",
         {"Uno", "Dos", "Tres"}, "Dos"},
        {"asterisk at each end", "Modo=Multiple", "*Uno*\r\nDos", {"Uno*", "Dos"}, "Uno*"},
        {"several marked, multiple", "Modo=Multiple", "*A\r\nB\r\n*C\r\n", {"A", "B", "C"},
         "A\r\nC"},
        {"several marked, single: the last", "Modo=Unica", "*A\r\nB\r\n*C", {"A", "B", "C"}, "C"},
        {"nothing marked gives nothing", "Modo=Multiple", "A\r\nB", {"A", "B"}, ""},
        {"mode words are case-sensitive", "Modo=multiple", "*A\r\n*B", {"A", "B"}, "B"},
    };
    for (const CasoMarcas &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QStringList mostradas;
        // mostradas is filled while the form exists and compared afterwards, as the form can't be
        // read once the call has returned.
        Contestar<TfGENESELE>([&](TfGENESELE &d) {
            mostradas = LineasSeleccion(*d.ListBox1);
            d.pbAceptar->Click();
        });
        EXPECT_EQ(nucleo->SeleccionOpciones(caso.parametros, caso.datos), caso.resultado);
        EXPECT_EQ(mostradas, caso.mostradas);
    }
}

TEST_F(SeleccionOpcionesTest, CancelGivesCancelarOnlyWhenTheOptionsAskForIt)
{
    // The option is found among others separated by commas, and its case matters: written in lower
    // case, a cancel gives an empty text.
    const struct { QString parametros; QString resultado; } casos[] = {
        {"Opciones=AccionCancelarON", "Cancelar"},
        {"Opciones=MenuOFF,AccionCancelarON", "Cancelar"},
        {"Opciones=accioncancelaron", ""},
        {"", ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.parametros.toStdString());
        Contestar<TfGENESELE>([](TfGENESELE &d) { d.pbCancelar->Click(); });
        // Uno starts selected, so an empty result shows that a cancel doesn't hand back the
        // initial selection.
        EXPECT_EQ(nucleo->SeleccionOpciones(caso.parametros, "*Uno\r\nDos"), caso.resultado);
    }
}

TEST_F(SeleccionOpcionesTest, TheUsersChoiceComesBackInListOrderWithoutAFinalLineBreak)
{
    Contestar<TfGENESELE>([](TfGENESELE &d) {
        EXPECT_EQ(d.ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Row 2 is selected before row 0, yet the result has Uno first: lines are collected by
        // position and not by the order of the clicks.
        d.ListBox1->item(2)->setSelected(true);
        d.ListBox1->item(0)->setSelected(true);
        d.pbAceptar->Click();
    });
    EXPECT_EQ(nucleo->SeleccionOpciones("Modo=Multiple", "Uno\r\nDos\r\nTres"),
              "Uno\r\nTres");
}

TEST_F(SeleccionOpcionesTest, ADoubleClickAccepts)
{
    Contestar<TfGENESELE>([](TfGENESELE &d) {
        // Without a Modo parameter the list takes one line.
        EXPECT_EQ(d.ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
        d.ListBox1->setCurrentRow(1);
        // The signal is sent directly in place of a mouse event. No button is clicked, so the
        // double click has to close the form by itself and return row 1.
        emit d.ListBox1->itemDoubleClicked(d.ListBox1->item(1));
    });
    EXPECT_EQ(nucleo->SeleccionOpciones("", "Uno\r\nDos\r\nTres"), "Dos");
}

TEST_F(SeleccionOpcionesTest, OrdenadaSortsTheLinesIgnoringCase)
{
    QStringList mostradas;
    Contestar<TfGENESELE>([&](TfGENESELE &d) {
        mostradas = LineasSeleccion(*d.ListBox1);
        d.pbAceptar->Click();
    });
    // Manzana carries its mark at the end; it must stay selected after the sort has moved it. A
    // sort that minded case would put the capital M ahead of banana.
    EXPECT_EQ(nucleo->SeleccionOpciones("Opciones=Ordenada\r\nModo=Multiple",
                                        "pera\r\nManzana*\r\nuva\r\nbanana"),
              "Manzana");
    EXPECT_EQ(mostradas, QStringList({"banana", "Manzana", "pera", "uva"}));
}

TEST_F(SeleccionOpcionesTest, CaptionDescriptionMenuAndFontFollowTheParameters)
{
    // A copy of what the form shows. Visibility has to be read while it is open, since a closed
    // form reports its children as not visible.
    struct Vista { QString titulo; QString descripcion; bool descripcionVisible; bool menu; bool negrita; };
    // The first case gives the defaults, with menu and bold list; the second turns both off and,
    // having no Descripcion, hides that label.
    const struct { QString parametros; Vista vista; } casos[] = {
        {"Titulo=Elija\r\nDescripcion=Una o varias", {"Elija", "Una o varias", true, true, true}},
        {"Titulo=Elija\r\nOpciones=MenuOFF\r\nFont=Normal", {"Elija", "", false, false, false}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.parametros.toStdString());
        Vista vista;
        Contestar<TfGENESELE>([&](TfGENESELE &d) {
            vista.titulo = d.Caption();
            vista.descripcion = d.Descripcion->text();
            vista.descripcionVisible = d.Descripcion->isVisible();
            vista.menu = d.MainMenu1->MenuBar()->isVisible();
            vista.negrita = d.ListBox1->font().bold();
            d.pbAceptar->Click();
        });
        nucleo->SeleccionOpciones(caso.parametros, "Uno");
        EXPECT_EQ(vista.titulo, caso.vista.titulo);
        EXPECT_EQ(vista.descripcion, caso.vista.descripcion);
        EXPECT_EQ(vista.descripcionVisible, caso.vista.descripcionVisible);
        EXPECT_EQ(vista.menu, caso.vista.menu);
        EXPECT_EQ(vista.negrita, caso.vista.negrita);
    }
}

TEST_F(SeleccionOpcionesTest, TheMenuSelectsAllNoneInvertsAndRestoresTheInitialSelection)
{
    // Twelve lines: 2 and 11 start selected; the quoted index '11' must not bring back 1.
    QStringList lineas;
    // The asterisk goes in front of L2 and L11 and comes off on loading, so the result below has
    // the plain names.
    for (int i = 0; i < 12; ++i)
        lineas << (i == 2 || i == 11 ? "*L" : "L") + QString::number(i);
    Contestar<TfGENESELE>([](TfGENESELE &d) {
        // Each row number is kept between quotes. Searching for '1' with its quotes finds nothing
        // in this text, while a bare 1 would be found inside 11.
        EXPECT_EQ(d.SeleccionInicial, "'2''11'");
        d.SeleccionarTodo->Click();
        EXPECT_EQ(Seleccionadas(*d.ListBox1).size(), 12);
        d.DeseleccionarTodo->Click();
        EXPECT_TRUE(Seleccionadas(*d.ListBox1).isEmpty());
        d.ListBox1->item(1)->setSelected(true);
        // Row 1 alone was selected, so inverting selects the other 11 of the 12.
        d.Invertirleleccion->Click();
        EXPECT_EQ(Seleccionadas(*d.ListBox1).size(), 11);
        EXPECT_FALSE(d.ListBox1->item(1)->isSelected());
        d.RestaurarSeleccionInicial->Click();
        EXPECT_EQ(Seleccionadas(*d.ListBox1), QList<int>({2, 11}));
        d.pbAceptar->Click();
    });
    EXPECT_EQ(nucleo->SeleccionOpciones("Modo=Multiple", lineas.join("\r\n")), "L2\r\nL11");
}

TEST_F(SeleccionOpcionesTest, ThePickerReopensWhereTheUserLeftItUnlessFormatoSaysOtherwise)
{
    QRect abierta;
    // Registers an answer that notes the opening geometry, then moves the form when w is above 0.
    // The four numbers are captured by value because the answer runs after medir has returned;
    // abierta outlives it and is taken by reference.
    const auto medir = [&](int l, int t, int w, int h) {
        Contestar<TfGENESELE>([&, l, t, w, h](TfGENESELE &d) {
            abierta = QRect(d.Left(), d.Top(), d.Width(), d.Height());
            if (w > 0) d.SetBounds(l, t, w, h); // the user moves and sizes it
            d.pbCancelar->Click();
        });
    };
    medir(70, 80, 320, 270);
    nucleo->SeleccionOpciones("Formato=40,50,300,260", "Uno");
    EXPECT_EQ(abierta, QRect(40, 50, 300, 260));
    // The place the user left is stored even though the form was cancelled.
    EXPECT_EQ(GENESELELeft, 70);
    EXPECT_EQ(GENESELEWidth, 320);

    // Zero width means measuring without moving. The same answer serves the two calls that follow.
    medir(0, 0, 0, 0);
    nucleo->SeleccionOpciones("Titulo=Sin formato", "Uno");
    EXPECT_EQ(abierta, QRect(70, 80, 320, 270));

    // A part that is not a number leaves its value.
    nucleo->SeleccionOpciones("Formato=10,20,ancho,200", "Uno");
    // "ancho" isn't a number, so the width stays at the remembered 320 while the other three parts
    // are taken.
    EXPECT_EQ(abierta, QRect(10, 20, 320, 200));
}

} // namespace
