// The component explosion tree: growth, quantities and texts, operations, the explosion by
// component type, the runaway structure, copying, pasting and deleting lines, the popup items
// and the windows that follow the node clicked.
#include "ArbolesComponentesPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Outline.h"
#include "platform/ui/OutlineView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PrintDialog.h"
#include "production/Prodmodu.h"
#include "warehouse/PRODOEXP.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QRadioButton>

// Drives the component explosion window against component lines, routes and articles held in the
// database, and compares the tree as shown, the stored lines, the clipboard and the dialogs
// raised. Abrir makes a new window and hands it to Elegir, which picks the article as an outside
// caller would; Arbol and Seleccionar then read and move in the outline of the current `forma`.
// Tests that write master rows do so before the article is picked, because the tree is built at
// that moment. Dialog answers are queued in `respuestas` before the action that asks for them.
class ArbolExplosion : public ArbolesComponentes
{
protected:
    // The window goes first, while everything the base fixture set up is still there. Deleting is
    // harmless when no window was opened, since the pointer is then null.
    void TearDown() override
    {
        delete forma.data();
        ArbolesComponentes::TearDown();
    }

    // The window as the article master opens it: the article set, the route emptied and the
    // article-click handler run by name.
    TfPRODOEXP &Abrir(const QString &articulo, const QString &ruta = QString())
    {
        // A test may open several windows in turn; the previous one dies here, so a reference kept
        // from an earlier Abrir must not be used afterwards.
        delete forma.data();
        forma = new TfPRODOEXP(QCoreApplication::instance());
        Elegir(articulo, ruta);
        // Whatever was raised while opening is dropped. A test that wants to see the messages of
        // the first build has to open another article and then call Elegir itself.
        dialogos.clear();
        return *forma;
    }

    // Picks the article in the window already open, reaching the boxes and the handler by name, so
    // those names and the "Text" property are part of what is checked. It returns void because
    // ASSERT_TRUE can only be used in such a function.
    void Elegir(const QString &articulo, const QString &ruta = QString())
    {
        EXPECT_TRUE(forma->findChild<QObject *>(QStringLiteral("EditCodigoArticulo"))->setProperty("Text", articulo));
        EXPECT_TRUE(forma->findChild<QObject *>(QStringLiteral("EditCodigoRuta"))->setProperty("Text", QString()));
        ASSERT_TRUE(QMetaObject::invokeMethod(forma, "EditCodigoArticuloClick", Q_ARG(QObject *, forma)));
        // An empty `ruta` leaves the route that the article click proposed; it does not force the
        // standard route. Any other route needs a second step, with its own click handler, after
        // the article is in place.
        if (!ruta.isEmpty()) {
            forma->EditCodigoRuta->SetText(ruta);
            forma->EditCodigoRutaClick(forma->EditCodigoRuta);
        }
    }

    // The shown tree, two blanks of indent per level below the root.
    QStringList Arbol() const
    {
        QStringList lineas;
        const TOutline &o = *forma->Outline1->Outline();
        // Outline items count from 1, so the last index is ItemCount itself. The root has level 1
        // and gets no indent; a node of level 3 gets 2 * (3 - 1) = 4 blanks.
        for (int i = 1; i <= o.ItemCount(); ++i)
            lineas << QString(2 * (o.Items(i)->Level() - 1), u' ') + forma->Outline1->TextoMostrado(i);
        return lineas;
    }

    // Selects the first node whose shown text begins with the text.
    void Seleccionar(const QString &inicio)
    {
        // The search goes in tree order and the text has no indent, so "TORNILLO" in MESA finds
        // the screw under PATA before one under TABLERO. Without a match the test is marked as
        // failed and the selection stays as it was.
        for (int i = 1; i <= forma->Outline1->Outline()->ItemCount(); ++i)
            if (forma->Outline1->TextoMostrado(i).startsWith(inicio)) {
                forma->Outline1->SetSelectedItem(i);
                return;
            }
        ADD_FAILURE() << "no node " << inicio.toStdString();
    }

    // Every component line of the company in a fixed order, so that two snapshots can be compared
    // to prove that nothing was written anywhere.
    QStringList TodasLasLineas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                                      "CodigoRutaComponente, Cantidad FROM COMPONEN "
                                                      "ORDER BY CodigoArticulo, CodigoRuta, NumeroSecuencia"));
    }

    // Becomes null by itself when the window is destroyed, which is what lets Abrir and TearDown
    // delete it without asking.
    QPointer<TfPRODOEXP> forma;
};

// A shown line is the code, a blank, the route, the quantity right-aligned in eight places, the
// unit and a blank. With an empty route "MESA " is followed by seven blanks and "1UD "; the 0,5 of
// the varnish takes three of the eight places, leaving five blanks.
TEST_F(ArbolExplosion, QuantitiesMultiplyDownTheTreeWithTheUnitOfEachArticle)
{
    TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Arbol de Componentes por Explosión"));
    EXPECT_EQ(f.CodigoArticulo(), QStringLiteral("MESA"));
    EXPECT_EQ(f.EditDescripcionArticulo->Text(), QStringLiteral("Mesa de comedor"));
    // 2 screws per leg, 3 legs per desk: 6 screws per desk; half a kilo of varnish per top.
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral("MESA        1UD "), QStringLiteral("  PATA        3UD "),
                                    QStringLiteral("    TORNILLO        6UD "), QStringLiteral("    TACO        3UD "),
                                    QStringLiteral("  TABLERO        1UD "), QStringLiteral("    BARNIZ      0,5KG ")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ArbolExplosion, DisplayOptionsAddVersionAndDescriptionOrLeaveTheCodesAlone)
{
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Version) VALUES ('PATA', '', 'V2')"));
    TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
    // Ticking the box is enough: the next reading of the tree already has the new texts, with no
    // rebuild asked for by the test.
    f.VerDescripcion->SetChecked(true);
    f.VerVersionDeRuta->SetChecked(true);
    // The route's version, else the article's.
    EXPECT_EQ(Arbol().mid(0, 3), QStringList({QStringLiteral("MESA        1UD   Ver:A  (Mesa de comedor)"),
                                              QStringLiteral("  PATA        3UD   Ver:V2  (Pata torneada)"),
                                              QStringLiteral("    TORNILLO        6UD   Ver:A  (Tornillo 4x30)")}));
    // With the three options off, only the code, its blank and the empty route are left, hence the
    // trailing blank in "MESA ".
    f.VerCantidad->SetChecked(false);
    f.VerDescripcion->SetChecked(false);
    f.VerVersionDeRuta->SetChecked(false);
    EXPECT_EQ(Arbol().mid(0, 2), QStringList({QStringLiteral("MESA "), QStringLiteral("  PATA ")}));
}

TEST_F(ArbolExplosion, OperationsComeFirstAndOnlyUnderArticlesWithComponents)
{
    // An outside operation whose process code is no supplier number names no supplier.
    Operacion(QStringLiteral("MESA"), QString(), 30, QStringLiteral("Externa"), QStringLiteral("0 OR 1=1"), QStringLiteral("Lijar"));
    TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
    // Operations are off when the window opens, which is why the other trees of MESA show none.
    // Once on, they precede the component nodes of their article, in order of number.
    f.VerOperaciones->SetChecked(true);
    // The screw has an operation but no components: it shows none.
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral("MESA        1UD "), QStringLiteral("  op:  10  (Montar)  (Montaje)"),
                                    QStringLiteral("  op:  20  (Pintar)  (Pinturas Levante)"), QStringLiteral("  op:  30  (Lijar)  ()"),
                                    QStringLiteral("  PATA        3UD "), QStringLiteral("    TORNILLO        6UD "),
                                    QStringLiteral("    TACO        3UD "), QStringLiteral("  TABLERO        1UD "),
                                    QStringLiteral("    BARNIZ      0,5KG ")}));
    // The window as a user sees it, to the file KRM_CAPTURA_EXPLOSION names.
    if (const QString captura = qEnvironmentVariable("KRM_CAPTURA_EXPLOSION"); !captura.isEmpty()) {
        f.VerDescripcion->SetChecked(true);
        f.resize(640, 420);
        f.show();
        Seleccionar(QStringLiteral("TORNILLO"));
        // Lets the pending layout and paint events run, so the picture shows the window with its
        // new size and selection.
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.grab().save(captura));
    }
}

TEST_F(ArbolExplosion, ByComponentTypeOnlyAssembliesAreExploded)
{
    TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
    // A real click on the radio button, so the change of mode and the rebuild go through the
    // window's own signal handling.
    f.PiezaConjunto->click();
    // The top is a piece: its varnish line is not shown although it has one.
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral("MESA        1UD "), QStringLiteral("  PATA        3UD "),
                                    QStringLiteral("    TORNILLO        6UD "), QStringLiteral("    TACO        3UD "),
                                    QStringLiteral("  TABLERO        1UD ")}));
    // The root is exploded whatever it is.
    Abrir(QStringLiteral("TABLERO")).PiezaConjunto->click();
    // Arbol reads `forma`, which is now the second window; `f` still names the first one, already
    // deleted by Abrir.
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral("TABLERO        1UD "), QStringLiteral("  BARNIZ      0,5KG ")}));
}

TEST_F(ArbolExplosion, AStructureThatContainsItselfAsksPast100NodesAndStopsPast10000)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('BUCLE', 'Bucle', 'UD')"));
    // Two lines that lead back to their own article double the nodes at each level: complete
    // levels total 1, 3, 7 and so on, passing 100 at 127 and 10000 at 16383.
    Linea("BUCLE", "", 10, "BUCLE", "", 1, "Conjunto");
    Linea("BUCLE", "", 20, "BUCLE", "", 1, "Conjunto");
    const QString pregunta = QStringLiteral(
        "C|El árbol de ésta referencia podría tener un desarrollo infinito. ¿Desea abortar la construcción del mismo?");
    const QString excesivo = QStringLiteral("A|¡ El árbol de ésta referencia tiene un desarrollo excesivo !");

    // Going on: asked once, stopped past 10000 nodes; so large a tree keeps its built texts.
    respuestas = {QStringLiteral("NO")};
    // Opened on a harmless article first, because Abrir clears the dialogs; the question and the
    // warning about BUCLE come from the Elegir that follows and are kept.
    TfPRODOEXP &f = Abrir(QStringLiteral("PATA"));
    Elegir(QStringLiteral("BUCLE"));
    EXPECT_EQ(dialogos, QStringList({pregunta, excesivo}));
    const int nodos = f.Outline1->Outline()->ItemCount();
    EXPECT_GT(nodos, 10000);
    // The stop is not expected at an exact node: the tree may overshoot the limit, but has to stay
    // below 20002 nodes.
    EXPECT_LT(nodos, 2 * 10000 + 2);
    // The built text is code, route and sequence separated by semicolons. The root has no sequence
    // and the route is empty, so its first line reads "BUCLE;;10"; the quantities would only
    // appear in the display form.
    EXPECT_EQ(f.Outline1->TextoMostrado(1), QStringLiteral("BUCLE;"));
    EXPECT_EQ(f.Outline1->TextoMostrado(2), QStringLiteral("BUCLE;;10"));

    // Stopping at the question: the part built so far, with its quantities.
    dialogos.clear();
    respuestas = {QStringLiteral("SI")};
    // Builds the same article again without picking it, so the question is asked afresh and takes
    // the new answer.
    f.ConstruirArbol();
    EXPECT_EQ(dialogos, QStringList({pregunta}));
    EXPECT_GT(f.Outline1->Outline()->ItemCount(), 100);
    EXPECT_LE(f.Outline1->Outline()->ItemCount(), 1000);
    EXPECT_EQ(f.Outline1->TextoMostrado(2), QStringLiteral("BUCLE        1UD "));
}

TEST_F(ArbolExplosion, PasteNumbersAfterTheLastSequenceAndCopiesTheLine)
{
    // The last sequence of TABLERO is 10. An interval of 0 falls back to steps of 5 and gives 15;
    // an interval of 10 gives 20.
    struct Caso
    {
        int intervalo;
        int secuencia;
    };
    for (const Caso c : {Caso{0, 15}, Caso{10, 20}}) {
        SCOPED_TRACE(c.intervalo);
        // Removes the line pasted in the previous round; otherwise the second case would number
        // after 15 instead of after 10.
        Ejecutar(QStringLiteral("DELETE FROM COMPONEN WHERE CodigoArticulo = 'TABLERO' AND CodigoComponente = 'TORNILLO'"));
        Ejecutar(QStringLiteral("UPDATE PARAPROD SET IntervaloSecuencia = %1").arg(c.intervalo));
        // Gives the source line an operation number other than 0, so that the 3 in the seventh
        // field of the pasted line proves it was copied and not filled in by default.
        Ejecutar(QStringLiteral("UPDATE COMPONEN SET NumeroOperacion = 3 WHERE CodigoArticulo = 'PATA' AND CodigoComponente = 'TORNILLO'"));
        TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
        Seleccionar(QStringLiteral("TORNILLO"));
        f.Copiar1Click(f.Copiar1);
        // The clipboard carries the key of the line, not its data: parent article, parent route,
        // component and component route. Quantity, type and operation therefore have to be read
        // from the stored line when pasting.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("DatosRuta=PATA||TORNILLO|"));
        Seleccionar(QStringLiteral("TABLERO"));
        f.Pegar1Click(f.Pegar1);
        EXPECT_EQ(Lineas(QStringLiteral("TABLERO"), QString()),
                  QStringList({QStringLiteral("10|BARNIZ||0,5|Pieza|SI|0|NO"),
                               QStringLiteral("%1|TORNILLO||2|Pieza|SI|3|NO").arg(c.secuencia)}));
        // The tree is built again with the target selected.
        EXPECT_EQ(f.Clave(f.Outline1->SelectedItem()).Articulo, QStringLiteral("TABLERO"));
        // The pasted screw counts 2 for the single top (1 x 2), while the original under the three
        // legs still counts 6.
        EXPECT_TRUE(Arbol().contains(QStringLiteral("    TORNILLO        2UD ")));
    }
}

TEST_F(ArbolExplosion, PastingACopiedRootInsertsAnAssemblyOfOne)
{
    TfPRODOEXP &f = Abrir(QStringLiteral("BARNIZ"));
    // The root hangs from no line, so the two parent fields of the copied text stay empty and
    // there is no quantity or type to take over.
    f.Outline1->SetSelectedItem(1);
    f.Copiar1Click(f.Copiar1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("DatosRuta=||BARNIZ|"));
    // Another article in the same window; the clipboard keeps the root copied before.
    Elegir(QStringLiteral("MESA"));
    Seleccionar(QStringLiteral("TACO"));
    f.Pegar1Click(f.Pegar1);
    // TACO had no lines, so numbering starts from 0 and the first sequence is 5. With no source
    // line the quantity is 1 and the type "Conjunto".
    EXPECT_EQ(Lineas(QStringLiteral("TACO"), QString()), QStringList({QStringLiteral("5|BARNIZ||1|Conjunto|NO|0|NO")}));
}

TEST_F(ArbolExplosion, PastingSomethingElseWritesNothing)
{
    TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
    const QStringList antes = TodasLasLineas();
    // In turn: text without the prefix, a well-formed key whose component is not in the structure,
    // a key cut short, and an empty clipboard.
    for (const QString &texto : {QStringLiteral("TORNILLO"), QStringLiteral("DatosRuta=PATA||NOEXISTE|"),
                                 QStringLiteral("DatosRuta=PATA"), QString()}) {
        SCOPED_TRACE(texto.toStdString());
        QGuiApplication::clipboard()->setText(texto);
        Seleccionar(QStringLiteral("TABLERO"));
        f.Pegar1Click(f.Pegar1);
        EXPECT_EQ(TodasLasLineas(), antes);
    }
    // A paste that is not understood is also silent: no message is raised in any of the four
    // cases.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ArbolExplosion, DeletingAComponentRemovesAllItsLinesUnderTheParentRouteAfterConfirmation)
{
    // PATA now holds the screw at sequences 10 and 30 with the plug at 20 between them, and
    // TABLERO holds it as well. This tells a deletion by component under one parent route from one
    // by single line or by component everywhere.
    Linea("PATA", "", 30, "TORNILLO", "", 4, "Pieza");
    Linea("TABLERO", "", 20, "TORNILLO", "", 8, "Pieza");
    TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
    const QString pregunta = QStringLiteral("C|El nodo actual será eliminado. ¿Está seguro de que desea continuar?");

    respuestas = {QStringLiteral("NO")};
    Seleccionar(QStringLiteral("TORNILLO"));
    f.Eliminar1Click(f.Eliminar1);
    EXPECT_EQ(dialogos, QStringList({pregunta}));
    // Refusing leaves the three lines of PATA untouched.
    EXPECT_EQ(Lineas(QStringLiteral("PATA"), QString()).size(), 3);

    respuestas = {QStringLiteral("SI")};
    Seleccionar(QStringLiteral("TORNILLO"));
    f.Eliminar1Click(f.Eliminar1);
    // Both screw lines go, although only one node was selected.
    EXPECT_EQ(Lineas(QStringLiteral("PATA"), QString()), QStringList({QStringLiteral("20|TACO||1|Pieza|SI|0|NO")}));
    // The same component under another parent stays.
    EXPECT_EQ(Lineas(QStringLiteral("TABLERO"), QString()).size(), 2);
    // The deleted node can no longer be the selected one; the selection passes to its parent.
    EXPECT_EQ(f.Clave(f.Outline1->SelectedItem()).Articulo, QStringLiteral("PATA"));
}

TEST_F(ArbolExplosion, CodesWithQuotesAndBlanksAndAnEmptyRouteKeepTheirLines)
{
    // Quotes are doubled here because the text is SQL; the codes given to Linea and Abrir below
    // are the plain ones.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('O''NEIL', 'Silla', 'UD')"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida) VALUES ('PIE\"ZA', 'Pieza', 'UD')"));
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('O''NEIL', 'R''1')"));
    Linea(QStringLiteral("O'NEIL"), QStringLiteral("R'1"), 10, QStringLiteral("PIE\"ZA"), QStringLiteral("X'Y"), 2, QStringLiteral("Pieza"));
    Linea(QStringLiteral("O'NEIL"), QStringLiteral("R'1"), 20, QStringLiteral("TACO"), QString(), 1, QStringLiteral("Pieza"));
    TfPRODOEXP &f = Abrir(QStringLiteral("O'NEIL"), QStringLiteral("R'1"));
    EXPECT_EQ(Arbol(), QStringList({QStringLiteral("O'NEIL R'1       1UD "), QStringLiteral("  PIE\"ZA X'Y       2UD "),
                                    QStringLiteral("  TACO        1UD ")}));

    // The copy and the paste keep every character; the plug's empty route is its route.
    Seleccionar(QStringLiteral("PIE\"ZA"));
    f.Copiar1Click(f.Copiar1);
    // Only the bar separates the fields, so single and double quotes travel in the text as they
    // are.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("DatosRuta=O'NEIL|R'1|PIE\"ZA|X'Y"));
    Seleccionar(QStringLiteral("TACO"));
    f.Pegar1Click(f.Pegar1);
    EXPECT_EQ(Lineas(QStringLiteral("TACO"), QString()), QStringList({QStringLiteral("5|PIE\"ZA|X'Y|2|Pieza|SI|0|NO")}));

    respuestas = {QStringLiteral("SI")};
    Seleccionar(QStringLiteral("TACO"));
    f.Eliminar1Click(f.Eliminar1);
    EXPECT_EQ(Lineas(QStringLiteral("O'NEIL"), QStringLiteral("R'1")), QStringList({QStringLiteral("10|PIE\"ZA|X'Y|2|Pieza|SI|0|NO")}));
}

TEST_F(ArbolExplosion, LineItemsAreDisabledOnOperationsAndWithoutSelection)
{
    TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
    f.VerOperaciones->SetChecked(true);
    // The enabled states are refreshed by the popup handler, so it must run before they are read;
    // after a mere change of selection they would still describe the previous node.
    const auto activos = [&f] {
        f.PopupMenu1Popup(f.PopupMenu1);
        return QList<bool>{f.Copiar1->Enabled(), f.Pegar1->Enabled(), f.Eliminar1->Enabled()};
    };
    // A newly opened tree has no node selected.
    EXPECT_EQ(activos(), QList<bool>({false, false, false}));
    Seleccionar(QStringLiteral("op:  10"));
    EXPECT_EQ(activos(), QList<bool>({false, false, false}));
    Seleccionar(QStringLiteral("PATA"));
    EXPECT_EQ(activos(), QList<bool>({true, true, true}));
    // A disabled item does nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("sin copiar"));
    Seleccionar(QStringLiteral("op:  20"));
    f.PopupMenu1Popup(f.PopupMenu1);
    // Click on the menu item respects its enabled state, unlike the direct calls to Copiar1Click
    // in other tests. Had it run, the marker text on the clipboard would have been replaced.
    f.Copiar1->Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("sin copiar"));
}

TEST_F(ArbolExplosion, OptionsPanelAndSmallLetterToggle)
{
    TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
    // Needed for the visibility checks: a child of a window that was never shown reports itself as
    // not visible.
    f.show();
    ASSERT_TRUE(f.MostrarPaneldeOpciones1->Checked());
    f.MostrarPaneldeOpciones1->Click();
    EXPECT_FALSE(f.MostrarPaneldeOpciones1->Checked());
    EXPECT_FALSE(f.PanelOpciones->isVisible());
    f.MostrarPaneldeOpciones1->Click();
    EXPECT_TRUE(f.PanelOpciones->isVisible());

    f.LetraPequena1->Click();
    const int pequena = f.Outline1->font().pointSize();
    f.LetraPequena1->Click();
    EXPECT_FALSE(f.LetraPequena1->Checked());
    // Switching the small letter off again gives back two points, whatever size the platform's
    // font has.
    EXPECT_EQ(f.Outline1->font().pointSize(), pequena + 2);

    // "&Imprimir" lists the tree through the data module, which first asks for the printer.
    int dialogosImpresora = 0;
    // Stands in for the printer dialog and declines it, so nothing is printed and the count shows
    // that the question came up.
    TPrintDialog::AlEjecutar() = [&](TPrintDialog &) {
        ++dialogosImpresora;
        return false;
    };
    f.Imprimir1->Click();
    // The hook is global and refers to a local counter, so it is removed before the test ends.
    TPrintDialog::AlEjecutar() = nullptr;
    EXPECT_EQ(dialogosImpresora, 1);
}

TEST_F(ArbolExplosion, TheOpenArticleWindowFollowsTheNodeClicked)
{
    // A window named as the article master, with its article table.
    auto *ventana = new TForm(QCoreApplication::instance());
    // The explosion window finds the article master and its table by these object names; with
    // others the click would have nothing to move.
    ventana->setObjectName(QStringLiteral("fALMAARTI"));
    auto *tabla = new TKRMTable(ventana);
    tabla->setObjectName(QStringLiteral("Table1"));
    tabla->SetTableName(QStringLiteral("ARTICULO"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(tabla));
    tabla->First();
    TfPRODOEXP &f = Abrir(QStringLiteral("MESA"));
    f.VerOperaciones->SetChecked(true);
    // Shown texts carry no indent, so the blanks are trimmed before the search and the text looked
    // for is "TACO".
    Seleccionar(QStringLiteral("    TACO").trimmed());
    f.Outline1MouseUp(f.Outline1);
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("TACO"));
    // An operation moves nothing.
    Seleccionar(QStringLiteral("op:  10"));
    f.Outline1MouseUp(f.Outline1);
    EXPECT_EQ(tabla->FieldByName(QStringLiteral("Codigo"))->AsString(), QStringLiteral("TACO"));
    // The table belongs to this window and goes with it, and no later test can find a window by
    // that name.
    delete ventana;
}

// Picking an article proposes its default route through the production data module: the
// standard route when it has one, else its first route; with the module missing, the route
// selector keeps what it had.
TEST_F(ArbolExplosion, PickingAnArticleProposesItsDefaultRoute)
{
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion) VALUES ('PATA', 'R2', 'Torneado')"));
    // Four screws on route R2 against two on the empty route: the quantity in the tree tells which
    // route was exploded.
    Linea("PATA", "R2", 10, "TORNILLO", "", 4, "Pieza");
    // Runs on each way out of the test, a failed assertion included, and clears the global
    // pointer, so that the tests after this one again work without the production module.
    struct SinModulo {
        ~SinModulo()
        {
            delete MDProduccion;
            MDProduccion = nullptr;
        }
    } limpiar;
    // Drops a module that may already be there before a new one takes over the global pointer;
    // deleting null does nothing.
    delete MDProduccion;
    MDProduccion = new TMDProduccion(QCoreApplication::instance());
    MDProduccion->ModuloDatosCreate(MDProduccion);

    TfPRODOEXP &f = Abrir(QStringLiteral("PATA"));
    EXPECT_EQ(f.CodigoRuta(), QStringLiteral("R2"));
    EXPECT_EQ(Arbol().mid(0, 2), QStringList({QStringLiteral("PATA R2       1UD "), QStringLiteral("  TORNILLO        4UD ")}));

    // An article with a standard route keeps the standard one.
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Descripcion) VALUES ('MESA', '', 'Estándar')"));
    // The route goes from R2 back to empty in the same window, which shows that the empty one was
    // set for MESA and is not just the initial state.
    Elegir(QStringLiteral("MESA"));
    EXPECT_EQ(f.CodigoRuta(), QString());
    EXPECT_EQ(Arbol().value(1), QStringLiteral("  PATA        3UD "));
}
