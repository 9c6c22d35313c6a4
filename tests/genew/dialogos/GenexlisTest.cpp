#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Genexlis.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpeedButton.h"

namespace {

QStringList LineasLista(const TListBox &lista)
{
    QStringList lineas;
    for (int i = 0; i < lista.count(); ++i)
        lineas << lista.item(i)->text();
    return lineas;
}

void Seleccionar(TListBox &lista, const QStringList &textos)
{
    lista.clearSelection();
    for (int i = 0; i < lista.count(); ++i)
        lista.item(i)->setSelected(textos.contains(lista.item(i)->text()));
}

class IntercambiarListasTest : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        GENEXLISWidth = GENEXLISHeight = 0;
    }
    void TearDown() override
    {
        GENEXLISWidth = GENEXLISHeight = 0;
        HooksGeneruti().formularioPrincipal = nullptr;
        DialogosPrueba::TearDown();
    }
};

TEST_F(IntercambiarListasTest, ListsShowSortedAndComeBackWithALineBreakAfterEachLine)
{
    QString a = "pera\r\nManzana\r\nuva";
    QString b = "kiwi\r\n";
    QStringList vistaA, vistaB;
    Contestar<TfGENEXLIS>([&](TfGENEXLIS &d) {
        vistaA = LineasLista(*d.ListaA);
        vistaB = LineasLista(*d.ListaB);
        d.pbAceptar->Click();
    });
    EXPECT_EQ(nucleo->IntercambiarListas("", a, b), "");
    EXPECT_EQ(vistaA, QStringList({"Manzana", "pera", "uva"}));
    EXPECT_EQ(vistaB, QStringList({"kiwi"}));
    EXPECT_EQ(a, "Manzana\r\npera\r\nuva\r\n");
    EXPECT_EQ(b, "kiwi\r\n");
}

TEST_F(IntercambiarListasTest, MovingTheSelectionDoesNotDoubleALineTheOtherListHolds)
{
    QString a = "Uno\r\nDos\r\nTres";
    QString b = "dos";
    Contestar<TfGENEXLIS>([&](TfGENEXLIS &d) {
        Seleccionar(*d.ListaA, {"Dos", "Tres"});
        d.pb_AListaB->Click();
        EXPECT_EQ(LineasLista(*d.ListaA), QStringList({"Uno"}));
        // The first line added ("Tres", row 1) is past the end: the row before it is selected.
        EXPECT_TRUE(d.ListaA->item(0)->isSelected());
        d.pbAceptar->Click();
    });
    nucleo->IntercambiarListas("", a, b);
    EXPECT_EQ(a, "Uno\r\n");
    EXPECT_EQ(b, "dos\r\nTres\r\n");
}

TEST_F(IntercambiarListasTest, TheRowOfTheFirstLineAddedIsSelectedAfterwards)
{
    QString a = "a\r\nb\r\nc\r\nd";
    QString b;
    Contestar<TfGENEXLIS>([&](TfGENEXLIS &d) {
        Seleccionar(*d.ListaA, {"b"});
        d.pb_AListaB->Click();
        EXPECT_EQ(LineasLista(*d.ListaA), QStringList({"a", "c", "d"}));
        EXPECT_EQ(d.ListaA->selectedItems().size(), 1);
        EXPECT_TRUE(d.ListaA->item(1)->isSelected());
        d.pbAceptar->Click();
    });
    nucleo->IntercambiarListas("", a, b);
    EXPECT_EQ(b, "b\r\n");
}

TEST_F(IntercambiarListasTest, MovingAllGoesBothWaysAndMayDoubleLines)
{
    const struct { const char *nombre; bool haciaB; QString a; QString b; } casos[] = {
        {">>", true, "", "Dos\r\nDos\r\nTres\r\nUno\r\n"},
        {"<<", false, "Dos\r\nDos\r\nTres\r\nUno\r\n", ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QString a = "Uno\r\nDos";
        QString b = "Dos\r\nTres";
        Contestar<TfGENEXLIS>([&](TfGENEXLIS &d) {
            (caso.haciaB ? d.pb_AListaBTodo : d.pb_AListaATodo)->Click();
            TListBox *destino = caso.haciaB ? d.ListaB : d.ListaA;
            EXPECT_TRUE(destino->item(0)->isSelected());
            d.pbAceptar->Click();
        });
        nucleo->IntercambiarListas("", a, b);
        EXPECT_EQ(a, caso.a);
        EXPECT_EQ(b, caso.b);
    }
}

TEST_F(IntercambiarListasTest, MovingBackToListA)
{
    QString a = "Uno";
    QString b = "Dos\r\nTres";
    Contestar<TfGENEXLIS>([&](TfGENEXLIS &d) {
        Seleccionar(*d.ListaB, {"Tres"});
        d.pb_AListaA->Click();
        d.pbAceptar->Click();
    });
    nucleo->IntercambiarListas("", a, b);
    EXPECT_EQ(a, "Tres\r\nUno\r\n");
    EXPECT_EQ(b, "Dos\r\n");
}

TEST_F(IntercambiarListasTest, CancelledLeavesBothListsUnchanged)
{
    QString a = "Uno\r\nDos";
    QString b = "Tres";
    Contestar<TfGENEXLIS>([](TfGENEXLIS &d) {
        d.pb_AListaBTodo->Click();
        d.pbCancelar->Click();
    });
    nucleo->IntercambiarListas("", a, b);
    EXPECT_EQ(a, "Uno\r\nDos");
    EXPECT_EQ(b, "Tres");
}

TEST_F(IntercambiarListasTest, TitlesNameTheListsAndTheirButtons)
{
    QString a, b;
    Contestar<TfGENEXLIS>([](TfGENEXLIS &d) {
        EXPECT_EQ(d.Caption(), "Favoritos");
        EXPECT_EQ(d.TituloListaA->text(), "Programas");
        EXPECT_EQ(d.TituloListaB->text(), "Mis favoritos");
        EXPECT_EQ(d.pb_AListaB->Hint(),
                  "Pasar los elementos seleccionados en la lista Programas a la lista Mis favoritos");
        EXPECT_EQ(d.pb_AListaATodo->Hint(),
                  "Pasar todos los elementos de la lista Mis favoritos a la lista Programas");
        d.pbCancelar->Click();
    });
    nucleo->IntercambiarListas("Titulo=Favoritos\r\nTituloListaA=Programas\r\n"
                               "TituloListaB=Mis favoritos",
                               a, b);
    Contestar<TfGENEXLIS>([](TfGENEXLIS &d) {
        EXPECT_EQ(d.TituloListaA->text(), "Lista A");
        EXPECT_EQ(d.TituloListaB->text(), "Lista B");
        d.pbCancelar->Click();
    });
    nucleo->IntercambiarListas("", a, b);
}

TEST_F(IntercambiarListasTest, SizeFromFormatoOrTheDefaultAndNeverTallerThanTheMainWindow)
{
    QSize tamano;
    Contestar<TfGENEXLIS>([&](TfGENEXLIS &d) {
        tamano = QSize(d.Width(), d.Height());
        d.pbCancelar->Click();
    });
    QString a, b;
    nucleo->IntercambiarListas("", a, b);
    EXPECT_EQ(tamano, QSize(525, 600));
    nucleo->IntercambiarListas("Formato=450,380", a, b);
    EXPECT_EQ(tamano, QSize(450, 380));
    nucleo->IntercambiarListas("", a, b); // remembered
    EXPECT_EQ(tamano, QSize(450, 380));

    QWidget principal;
    principal.resize(800, 300);
    HooksGeneruti().formularioPrincipal = [&principal] { return &principal; };
    nucleo->IntercambiarListas("", a, b);
    EXPECT_EQ(tamano, QSize(450, 280));
}

TEST_F(IntercambiarListasTest, InTheLateralInterfaceTheDialogMovesRightOnceWhenActivated)
{
    const struct { QString modalidad; int desplazamiento; } casos[] = {
        {"Lateral", 100},
        {"Tabulada", 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.modalidad.toStdString());
        ModalidadInterfazOperativa = caso.modalidad;
        EXPECT_EQ(nucleo->DesplazamientoMenuLateral(), caso.desplazamiento);
        int antes = 0, despues = 0, otraVez = 0;
        Contestar<TfGENEXLIS>([&](TfGENEXLIS &d) {
            antes = d.Left();
            d.FormActivate(&d);
            despues = d.Left();
            d.FormActivate(&d);
            otraVez = d.Left();
            d.pbCancelar->Click();
        });
        QString a, b;
        nucleo->IntercambiarListas("", a, b);
        EXPECT_EQ(despues - antes, caso.desplazamiento);
        EXPECT_EQ(otraVez, despues);
    }
}

} // namespace
