// Small services of the kernel form: pages in web views, tree-view nodes by text, the redraw
// lock, a menu under a control, the dictation marking and parameter acronyms.
#include "tests/genew/GeneinicDefinicionesPrueba.h"

#include "genew/nucleo/GeneinicEstilos.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PopupMenu.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTextBrowser>
#include <QTreeWidget>

// A control whose class publishes a colour.
class ControlConColor : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int Color READ Color WRITE SetColor)
public:
    using QLineEdit::QLineEdit;
    // Color and SetColor back the published property, so code that holds just a QWidget pointer
    // can find the colour by name through the meta-object.
    int Color() const { return m_color; }
    void SetColor(int c) { m_color = c; }

private:
    int m_color = 0x00FFFFFF;
};

namespace {

// Gives the tests a tree widget, empty until Arbol fills it, next to the nucleo of the base
// fixture. Tests that need other nodes add their own, since the order of the nodes decides which
// one a search finds.
class ServiciosControles : public NucleoGeneinic
{
protected:
    // Tuerca, Tornillo (with the child M8), Destornillador, ñandu.
    void Arbol()
    {
        // Building an item with the tree as parent appends it and hands over its ownership. The
        // order matters: Tornillo must be at index 1, and before Destornillador.
        for (const char *texto : {"Tuerca", "Tornillo", "Destornillador", "ñandu"})
            new QTreeWidgetItem(&arbol, QStringList{QString::fromUtf8(texto)});
        new QTreeWidgetItem(arbol.topLevelItem(1), QStringList{QStringLiteral("M8")});
    }
    // The application exists before the tree widget is made.
    QApplication *aplicacion = AplicacionDePrueba();
    QTreeWidget arbol;
};

TEST_F(ServiciosControles, BuscarNodoPorIgualdadComienzoYContenido)
{
    Arbol();
    struct Caso
    {
        const char *texto;
        const char *esperado; // null: not found
    };
    // "ornill" occurs in both Tornillo and Destornillador, and the earlier node wins. "ÑANDU" is
    // not found because ñ and Ñ stay different when a to z alone are folded.
    const Caso casos[] = {
        {"torn", "Tornillo"},      // begins with
        {"ornill", "Tornillo"},    // the first that contains it, before Destornillador
        {"tornillo", "Tornillo"},  // equal, ignoring a to z case
        {"m8", "M8"},              // children are searched in order
        {"ÑANDU", nullptr},        // only a to z are upper-cased
        {"Clavo", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        // Without this the node found by the previous case would still be current, and a failed
        // search could not be told from a successful one.
        arbol.setCurrentItem(nullptr);
        const bool hallado = nucleo->BuscarNodoTreeView(&arbol, QString::fromUtf8(c.texto));
        EXPECT_EQ(hallado, c.esperado != nullptr);
        if (c.esperado) {
            ASSERT_NE(arbol.currentItem(), nullptr);
            EXPECT_EQ(arbol.currentItem()->text(0), QString::fromUtf8(c.esperado));
        } else {
            EXPECT_EQ(arbol.currentItem(), nullptr);
        }
    }
    // A hidden child is expanded into view.
    nucleo->BuscarNodoTreeView(&arbol, QStringLiteral("M8"));
    EXPECT_TRUE(arbol.topLevelItem(1)->isExpanded());
}

TEST_F(ServiciosControles, BuscarNodoPrefiereLaIgualdadAunqueVengaDespues)
{
    // The first node begins with the text searched for and the second equals it. A search that
    // took the first partial match on its way would stop at "Tornillos largos".
    for (const char *texto : {"Tornillos largos", "Tornillo"})
        new QTreeWidgetItem(&arbol, QStringList{QString::fromLatin1(texto)});
    ASSERT_TRUE(nucleo->BuscarNodoTreeView(&arbol, QStringLiteral("TORNILLO")));
    EXPECT_EQ(arbol.currentItem()->text(0), QStringLiteral("Tornillo"));
}

TEST_F(ServiciosControles, NodoExactoYCaminoDeUnNodo)
{
    EXPECT_EQ(nucleo->GetNodoTreeView(&arbol, QStringLiteral("Tornillo")), nullptr); // empty tree
    Arbol();
    // This search respects case, unlike BuscarNodoTreeView, which finds Tornillo from "tornillo".
    EXPECT_EQ(nucleo->GetNodoTreeView(&arbol, QStringLiteral("tornillo")), nullptr);
    EXPECT_EQ(nucleo->GetNodoTreeView(&arbol, QStringLiteral("Tornillo")), arbol.topLevelItem(1));
    QTreeWidgetItem *m8 = nucleo->GetNodoTreeView(&arbol, QStringLiteral("M8"));
    ASSERT_NE(m8, nullptr);
    EXPECT_EQ(nucleo->GetNodoTreeView(nullptr, QStringLiteral("M8")), nullptr);

    // A second branch whose leaf has the same text as the existing M8, to check both the path of a
    // deep node and which of two equal texts is returned.
    auto *materiales = new QTreeWidgetItem(&arbol, QStringList{QStringLiteral("Materiales")});
    auto *tornillos = new QTreeWidgetItem(materiales, QStringList{QStringLiteral("Tornillos")});
    auto *hoja = new QTreeWidgetItem(tornillos, QStringList{QStringLiteral("M8")});
    // The path goes from the root down to the node, joined by backslashes. A top-level node gives
    // its text alone.
    EXPECT_EQ(nucleo->DesarrolloCompletoNodo(hoja), QStringLiteral("Materiales\\Tornillos\\M8"));
    EXPECT_EQ(nucleo->DesarrolloCompletoNodo(materiales), QStringLiteral("Materiales"));
    // The first M8 in absolute order is still the one under Tornillo.
    EXPECT_EQ(nucleo->GetNodoTreeView(&arbol, QStringLiteral("M8")), m8);
}

TEST_F(ServiciosControles, MarcaDeDictadoSinPropiedadColorSoloCambiaLosElementosDeEstilo)
{
    QLineEdit control;
    const QPalette antes = control.palette();
    // The call that removes the mark passes no control, so the marked one has to be reachable
    // through this member.
    nucleo->DictadoControlObjetivo = &control;
    nucleo->MarcarControlDictado(&control, QStringLiteral("ON"));
    EXPECT_TRUE(nucleo->DictadoControlStyleElementsGuardado);
    EXPECT_FALSE(nucleo->DictadoControlColorGuardado);
    // While the mark is on, "client" is out of the style elements. With no Color property to
    // change, the palette must stay as it was.
    EXPECT_FALSE(ElementosEstilo(&control).contains(QStringLiteral("client")));
    EXPECT_EQ(control.palette(), antes);

    nucleo->MarcarControlDictado(nullptr, QStringLiteral("OFF"));
    EXPECT_EQ(ElementosEstilo(&control),
              (QStringList{QStringLiteral("font"), QStringLiteral("client"), QStringLiteral("border")}));
    // A dynamic property that was never set also converts to false, so this holds whether the
    // property is removed or set to false.
    EXPECT_FALSE(control.property("SinEstiloCliente").toBool());
    EXPECT_FALSE(nucleo->DictadoControlStyleElementsGuardado);
    // Removing the mark also forgets the target, so a later marking has to set it again.
    EXPECT_TRUE(nucleo->DictadoControlObjetivo.isNull());
}

TEST_F(ServiciosControles, MarcaDeDictadoConColorLoCambiaYLoRestablece)
{
    ControlConColor control;
    // The starting colour and the style elements both differ from the defaults, so putting back
    // defaults instead of the saved values would be noticed.
    control.SetColor(0x00C0C0C0);
    AsignarElementosEstilo(&control, {QStringLiteral("font"), QStringLiteral("border")});
    nucleo->DictadoControlObjetivo = &control;
    nucleo->MarcarControlDictado(&control, QStringLiteral("ON"));
    // Red is in the low byte: 255 + 235 * 256 + 235 * 65536 = 15461375.
    EXPECT_EQ(control.Color(), 15461375); // red 255, green 235, blue 235
    EXPECT_TRUE(nucleo->DictadoControlColorGuardado);

    // "FIN" takes the mark off just as "OFF" does.
    nucleo->MarcarControlDictado(nullptr, QStringLiteral("FIN"));
    EXPECT_EQ(control.Color(), 0x00C0C0C0);
    EXPECT_EQ(ElementosEstilo(&control), (QStringList{QStringLiteral("font"), QStringLiteral("border")}));

    // "ON" without a control saves nothing, and the next "OFF" restores nothing.
    nucleo->MarcarControlDictado(nullptr, QStringLiteral("ON"));
    EXPECT_FALSE(nucleo->DictadoControlColorGuardado);
    EXPECT_FALSE(nucleo->DictadoControlStyleElementsGuardado);
    // A colour different from the one saved earlier: if that old value were still kept, the next
    // "OFF" would bring back 0x00C0C0C0. The target is set again, so it is the lack of saved
    // values that leaves the control alone.
    control.SetColor(5);
    nucleo->DictadoControlObjetivo = &control;
    nucleo->MarcarControlDictado(nullptr, QStringLiteral("OFF"));
    EXPECT_EQ(control.Color(), 5);
}

TEST_F(ServiciosControles, AcronimoDeUnParametro)
{
    // The words before the last are cut to their initial and the last stays whole: Tiempo, Forzar,
    // Terminacion gives T + F + Terminacion. Words are told apart by spaces or by capitals, and a
    // single word is left as it is.
    const std::pair<const char *, const char *> casos[] = {
        {"Tiempo Forzar Terminacion", "TFTerminacion"},
        {"TiempoForzarTerminacion", "TFTerminacion"},
        {"Tiempo", "Tiempo"},
        {"", ""},
    };
    for (const auto &[parametro, acronimo] : casos)
        EXPECT_EQ(nucleo->GetAcronimoParametroCfg(QString::fromLatin1(parametro)), QString::fromLatin1(acronimo))
            << parametro;
}

TEST_F(ServiciosControles, MenuBajoElControlYBloqueoDelRedibujo)
{
    QWidget ventana;
    ventana.resize(300, 200);
    auto *boton = new QWidget(&ventana);
    boton->setGeometry(40, 30, 80, 25);
    ventana.show();
    TPopupMenu menu;
    nucleo->ShowPopUpMenu(&menu, boton, QStringLiteral("Cualquiera"));
    // The button is 25 high, so (0, 25) in its own coordinates is the point just under its lower
    // left corner. mapToGlobal adds the position of the button and of the window.
    EXPECT_EQ(menu.PopupPoint(), boton->mapToGlobal(QPoint(0, 25)));
    // Closes the popup so that it does not stay open over the rest of the test. Menu() may be
    // null.
    if (menu.Menu()) menu.Menu()->close();

    nucleo->LockControl(boton, true);
    EXPECT_FALSE(boton->updatesEnabled());
    nucleo->LockControl(boton, false);
    EXPECT_TRUE(boton->updatesEnabled());
    EXPECT_NO_THROW(nucleo->LockControl(nullptr, true));
}

// The page file needs the general database's register of temporary names.
class PaginasWeb : public BaseDatosDefiniciones
{
};

TEST_F(PaginasWeb, DosVistasCompartenElArchivoDeLaPagina)
{
    nucleo->EsperaPaginaEnBlanco = 0;
    CarpetaTemporal = dir.path() + u'/';
    QTextBrowser primera, segunda;
    nucleo->MostrarTextoEnWebBrowser(QStringLiteral("<p>Página uno</p>"), &primera);
    EXPECT_TRUE(primera.toPlainText().contains(QStringLiteral("Página uno")));
    nucleo->MostrarTextoEnWebBrowser(QStringLiteral("<p>Página dos</p>"), &segunda);
    // Both views end at the same address, so the second text has replaced the first in the file.
    // The first view had already loaded its own page by then.
    EXPECT_EQ(primera.source(), segunda.source());
    const QString archivo = segunda.source().toLocalFile();
    EXPECT_TRUE(archivo.startsWith(CarpetaTemporal));
    EXPECT_TRUE(archivo.endsWith(QStringLiteral(".html")));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds just the latest text, in UTF-8 and with a line break added at the end.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("<p>Página dos</p>\n"));
    f.close();

    // The same view shows a new text at the same address.
    nucleo->MostrarTextoEnWebBrowser(QStringLiteral("<p>Página tres</p>"), &primera);
    // primera is already at this address, so this checks that the new contents are loaded even
    // though the address does not change.
    EXPECT_TRUE(primera.toPlainText().contains(QStringLiteral("Página tres")));
    nucleo->NavegarAPaginaEnBlanco(&primera);
    EXPECT_TRUE(primera.toPlainText().trimmed().isEmpty());

    // No web view: nothing happens.
    EXPECT_NO_THROW(nucleo->MostrarTextoEnWebBrowser(QStringLiteral("x"), nullptr));
}

} // namespace

#include "GeneinicServiciosControlesTest.moc"
