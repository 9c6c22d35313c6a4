// Component structures drawn into outlines: the modes, the limits of a structure that holds
// itself, quantities per unit with types and operations, variable structures of an order
// line, the availability of materials, article trees with routes and versions, and the
// orders that hang from an order.
#include "AlmamoduPrueba.h"

#include "genew/nucleo/Geneinic.h"
#include "platform/ui/Outline.h"

#include <QTreeWidget>

namespace {

// Draws component structures and order trees into an outline or a tree widget and compares the
// items with lists of text. SetUp stores one small structure; tests add rows to it, draw, and read
// the result back through Items or Textos. Messages raised while drawing collect in dialogos and
// responder supplies the answers, so the tests of endless structures choose an answer before they
// draw. Several tests draw more than once into the same outline, and each drawing must replace the
// one before.
class Estructuras : public ModuloAlmacen
{
protected:
    // The quantities 2, 1, 3 and 5 and the operation numbers make each line recognisable in the
    // results, and the product 2 × 3 for C shows that quantities are multiplied down the levels.
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"COMPOPED", "RUTA"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                << tabla;
        // A needs 2 of the sub-assembly B (operation 10) and 1 of the part P (operation 30);
        // B needs 3 of C (operation 20); P has a structure of its own that parts are not broken
        // into.
        Componente("A", "", 1, "B", "RB", 2, "Conjunto", 10);
        Componente("A", "", 2, "P", "", 1, "Pieza", 30);
        Componente("B", "RB", 1, "C", "", 3, "Pieza", 20);
        // Seen only in the mode that also breaks parts down; in the others Q must not appear.
        Componente("P", "", 1, "Q", "", 5, "Pieza", 10);
    }

    // Levels are linked by article and route together: A's line names B with route RB, and B's own
    // line is stored under that same route.
    void Componente(const char *articulo, const char *ruta, int secuencia, const char *componente, const char *rutaComponente,
                    double cantidad, const char *tipo, int operacion)
    {
        // Each arg call fills the lowest markers still left, so the calls must stay in the order
        // of the columns.
        Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "CodigoRutaComponente, Cantidad, Tipo, NumeroOperacion) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                     .arg(Lit(articulo), Lit(ruta))
                     .arg(secuencia)
                     .arg(Lit(componente), Lit(rutaComponente))
                     .arg(cantidad)
                     .arg(Lit(tipo))
                     .arg(operacion));
    }

    // Makes an SQL text literal with inner quotes doubled, so A'1 becomes 'A''1'. An empty text
    // gives '' and not NULL, which is how the lines without a route are stored.
    static QString Lit(const char *texto)
    {
        return u'\'' + QString::fromUtf8(texto).replace(u'\'', QLatin1String("''")) + u'\'';
    }

    // Each item as its level, a blank and its text.
    static QStringList Items(const TOutline &o)
    {
        QStringList items;
        // Outline items are counted from 1. In "2 B;RB;1;2;Conjunto" the first 2 is the level,
        // followed by component, route, sequence, quantity and type.
        for (int i = 1; i <= o.ItemCount(); ++i)
            items << QString::number(o.Items(i)->Level()) + u' ' + o.Items(i)->Text;
        return items;
    }

    // Reads only the direct children and their first column; deeper nodes are left out.
    static QStringList Textos(const QTreeWidgetItem *nodo)
    {
        QStringList t;
        for (int i = 0; i < nodo->childCount(); ++i) t << nodo->child(i)->text(0);
        return t;
    }

    TOutline outline;
};

TEST_F(Estructuras, ModosDeDesglose)
{
    // B is a 'Conjunto' and is opened down to C; P is a 'Pieza' and stays closed although it has a
    // structure.
    Modulo().CreaOutlineArticulo(QStringLiteral("A"), QString(), QStringLiteral("Normal"), &outline);
    EXPECT_EQ(Items(outline), (QStringList{"1 A;", "2 B;RB;1;2;Conjunto", "3 C;;1;3;Pieza", "2 P;;2;1;Pieza"}));
    Modulo().CreaOutlineArticulo(QStringLiteral("A"), QString(), QStringLiteral("Completo"), &outline);
    EXPECT_EQ(Items(outline),
              (QStringList{"1 A;", "2 B;RB;1;2;Conjunto", "3 C;;1;3;Pieza", "2 P;;2;1;Pieza", "3 Q;;1;5;Pieza"}));
    // Only the direct components are drawn, so C disappears even though B is a sub-assembly.
    Modulo().CreaOutlineArticulo(QStringLiteral("A"), QString(), QStringLiteral("Nivel 1"), &outline);
    EXPECT_EQ(Items(outline), (QStringList{"1 A;", "2 B;RB;1;2;Conjunto", "2 P;;2;1;Pieza"}));
    // An empty article is the root alone.
    Modulo().CreaOutlineArticulo(QString(), QString(), QStringLiteral("Normal"), &outline);
    EXPECT_EQ(Items(outline), QStringList{"1 ;"});
}

TEST_F(Estructuras, UnaEstructuraQueSeContieneSePreguntaUnaVezYSeDetiene)
{
    // LAZO contains SUB and SUB contains LAZO, each as the only component. The outline is
    // therefore a single chain and its last item is also its deepest.
    Componente("LAZO", "", 1, "SUB", "", 1, "Conjunto", 10);
    Componente("SUB", "", 1, "LAZO", "", 1, "Conjunto", 10);
    // "No" to the question lets the drawing go on, so that the second limit, the stop past 100
    // levels, is reached too.
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    Modulo().CreaOutlineArticulo(QStringLiteral("LAZO"), QString(), QStringLiteral("Normal"), &outline);
    // One question for the whole drawing, although the chain goes on for many more levels after
    // it.
    EXPECT_EQ(dialogos.filter(QStringLiteral("podría tener un desarrollo infinito")).size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡El árbol de ésta referencia tiene un desarrollo excesivo!"));
    EXPECT_GT(outline.Items(outline.ItemCount())->Level(), 100);
    EXPECT_LE(outline.Items(outline.ItemCount())->Level(), 103);
    // Answering "SI" stops at the question.
    dialogos.clear();
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    Modulo().CreaOutlineArticulo(QStringLiteral("LAZO"), QString(), QStringLiteral("Normal"), &outline);
    EXPECT_EQ(dialogos.size(), 1);
    // Well short of 100, which shows that the answer ended the drawing and not the fixed limit.
    EXPECT_LT(outline.Items(outline.ItemCount())->Level(), 30);
    // A silent process takes the question's default "NO": only the stop at 100 levels applies.
    dialogos.clear();
    Silenciosa();
    Modulo().CreaOutlineArticulo(QStringLiteral("LAZO"), QString(), QStringLiteral("Normal"), &outline);
    EXPECT_EQ(dialogos.filter(QStringLiteral("podría tener un desarrollo infinito")).size(), 0);
    EXPECT_GT(outline.Items(outline.ItemCount())->Level(), 100);
    EXPECT_LE(outline.Items(outline.ItemCount())->Level(), 103);
}

TEST_F(Estructuras, UnaOrdenQueCuelgaDeSiMismaSeDetiene)
{
    // Order 1 hangs from order 2, which hangs from order 1.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, OrdenPrincipal) VALUES (1, 'A', 2), (2, 'A', 1)"));
    // Order 1 also lists A as a component of A. This gives the drawing by articles a loop of its
    // own, apart from the loop between the two orders.
    Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente) "
                            "VALUES (1, 'A', 1, 'A')"));
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    Modulo().CreaOutlineOF(1, &outline);
    EXPECT_EQ(dialogos.filter(QStringLiteral("El árbol de ésta Orden podría tener un desarrollo infinito")).size(), 1)
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡ El árbol de ésta Orden tiene un desarrollo excesivo !"));
    EXPECT_GT(outline.Items(outline.ItemCount())->Level(), 100);
    // Without this the count below would include the messages of the first drawing.
    dialogos.clear();
    Modulo().CreaOutlineArticuloOF(1, &outline);
    EXPECT_EQ(dialogos.filter(QStringLiteral("El árbol de ésta referencia podría tener un desarrollo infinito")).size(), 1)
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡ El árbol de ésta referencia tiene un desarrollo excesivo !"));
    EXPECT_GT(outline.Items(outline.ItemCount())->Level(), 100);
}

TEST_F(Estructuras, CantidadesPorUnidadConTipoYOperacion)
{
    QStringList datos;
    Modulo().ConstruyeEstructuraComponentes(QStringLiteral("A"), QString(), QString(), QStringLiteral("Normal"), false,
                                            &outline, datos);
    // One entry per outline item, in the same order: quantity for one unit of the root, type and
    // operation. The root has only its 1, and C has 6 because A takes 2 of B and each B takes 3 of
    // C.
    EXPECT_EQ(datos, (QStringList{"1", "2|Conjunto|10", "6|Pieza|20", "1|Pieza|30"}));
}

TEST_F(Estructuras, EstructuraVariableDeUnaLineaDePedido)
{
    // Structure of the replacement E, which the changed line must open in its turn: 4 of F for
    // each E.
    Componente("E", "RE", 1, "F", "", 4, "Pieza", 40);
    // Line 7/2 puts part D in place of C (its own quantity 5) and sub-assembly E in place of P
    // (no quantity: P's is kept).
    Ejecutar(QStringLiteral(
        "INSERT INTO COMPOPED (NumeroRegistro, LineaRegistro, Linea, CodigoArticulo, CodigoRuta, CodigoComponente, "
        "CodigoRutaComponente, NuevoComponente, CodigoRutaNuevoComponente, NuevoTipo, NuevaCantidad, NuevaOperacion) "
        "VALUES (7, 2, 1, 'B', 'RB', 'C', '', 'D', '', 'Pieza', 5, 21), (7, 2, 2, 'A', '', 'P', '', 'E', 'RE', 'Conjunto', NULL, 31)"));
    QStringList datos;
    Modulo().ConstruyeEstructuraComponentes(QStringLiteral("A"), QString(), QStringLiteral("7/2"), QStringLiteral("Normal"),
                                            true, &outline, datos);
    EXPECT_EQ(Items(outline), (QStringList{"1 A;", "2 B;RB;1;2;Conjunto", "3 D", "2 E;RE", "3 F;"}));
    // D takes its own quantity: 2 of B × 5 = 10, at the new operation 21. E keeps P's quantity of
    // 1, at operation 31, and F follows from it: 1 × 4 = 4.
    EXPECT_EQ(datos, (QStringList{"1", "2|Conjunto|10", "10|Pieza|21", "1|Conjunto|31", "4|Pieza|40"}));
    // Another line, or variable structures left out, change nothing.
    for (const auto &[pedido, incluir] : {std::pair{"7/3", true}, std::pair{"7/2", false}, std::pair{"x'/2", true}}) {
        // Three ways of having no substitution: a line without changes, the right line with the
        // flag off, and an order that is not a number. The list still holds the earlier result, so
        // it must be rebuilt and not added to.
        Modulo().ConstruyeEstructuraComponentes(QStringLiteral("A"), QString(), QString::fromLatin1(pedido),
                                                QStringLiteral("Normal"), incluir, &outline, datos);
        EXPECT_EQ(datos, (QStringList{"1", "2|Conjunto|10", "6|Pieza|20", "1|Pieza|30"})) << pedido;
    }
}

TEST_F(Estructuras, MaterialesDisponibles)
{
    Articulo(QStringLiteral("C"));
    Articulo(QStringLiteral("P"));
    // 50 in stock of C and of P, the two parts that the structure of A ends in.
    ASSERT_GT(Movimiento(QStringLiteral("C"), Dia(1), Hora(8), QStringLiteral("EI"), 50, 1, 50), 0) << error.toStdString();
    ASSERT_GT(Movimiento(QStringLiteral("P"), Dia(1), Hora(8), QStringLiteral("EI"), 50, 1, 50), 0) << error.toStdString();
    QString lista;
    // Ten of A need 60 of C, more than the 50 in stock, but only 10 of P. So only C is listed,
    // with its quantity for one unit, 6, and not the 60 or the 10 lacking.
    EXPECT_FALSE(Modulo().HayMaterialesDisponibles(QStringLiteral("A"), QString(), QString(), 10, lista));
    EXPECT_EQ(lista, QStringLiteral("6|Pieza|20\r\n"));
    EXPECT_TRUE(Modulo().HayMaterialesDisponibles(QStringLiteral("A"), QString(), QString(), 8, lista));
    // Eight need 48, which the stock covers. The list still held the line for C, so success must
    // empty it.
    EXPECT_EQ(lista, QString());
}

TEST_F(Estructuras, ArbolDeArticulosConRutasYVersiones)
{
    // Written out of order to show that the routes come out sorted, the empty one first.
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('A', 'R2'), ('A', ''), ('A', 'R1')"));
    Articulo(QStringLiteral("A"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Version = 'V2', OtrasVersiones = 'V1' WHERE Codigo = 'A'"));
    QTreeWidget arbol;
    Modulo().GetTreeViewArticulo(QStringLiteral("A\r\nB\r\n"), &arbol, QStringLiteral("ConRutas,ConVersiones"));
    // The line break after B does not make a third article.
    ASSERT_EQ(arbol.topLevelItemCount(), 2);
    const QStringList esperado{"Ruta: ", "Ruta: R1", "Ruta: R2", "Versión: V1", "Versión: V2"};
    EXPECT_EQ(Textos(arbol.topLevelItem(0)), esperado);
    EXPECT_TRUE(Modulo().FillTreeViewUd(QStringLiteral("A"), &arbol, QStringLiteral("ConRutas,ConVersiones")));
    // Filling the same tree again must leave the same five children, not ten.
    EXPECT_EQ(Textos(arbol.topLevelItem(0)), esperado);
    EXPECT_TRUE(TMDAlmacen::EsNodoArticuloConHijos(arbol.topLevelItem(0)));
    // B has no row in RUTA and no versions, so its node has no children.
    EXPECT_FALSE(TMDAlmacen::EsNodoArticuloConHijos(arbol.topLevelItem(1)));
    EXPECT_TRUE(TMDAlmacen::EsNodoRuta(arbol.topLevelItem(0)->child(0)));
    // Child 4 is the current version V2: three routes and the other version V1 come before it.
    EXPECT_TRUE(TMDAlmacen::EsNodoVersion(arbol.topLevelItem(0)->child(4)));
    EXPECT_TRUE(TMDAlmacen::EsNodoArticulo(arbol.topLevelItem(1)));
    EXPECT_FALSE(TMDAlmacen::EsNodoArticulo(nullptr));
}

TEST_F(Estructuras, DemasiadosArticulosNoSeMuestran)
{
    QStringList codigos;
    // The <= makes one code more than the maximum.
    for (int i = 0; i <= TMDAlmacen::kMaximoArticulosArbol; ++i) codigos << QString::number(i);
    QTreeWidget arbol;
    Modulo().GetTreeViewArticulo(codigos.join(QStringLiteral("\r\n")), &arbol, QString());
    // Over the limit nothing is drawn at all, rather than the first articles up to the maximum.
    EXPECT_EQ(arbol.topLevelItemCount(), 0);
    EXPECT_EQ(dialogos, QStringList{
        "A|El número de registros es excesivo. Filtre los datos con la preselección por favor."});
    // Exactly the maximum is still accepted.
    codigos.removeLast();
    Modulo().GetTreeViewArticulo(codigos.join(QStringLiteral("\r\n")), &arbol, QString());
    EXPECT_EQ(arbol.topLevelItemCount(), TMDAlmacen::kMaximoArticulosArbol);
}

TEST_F(Estructuras, OrdenesQueCuelganDeUnaOrden)
{
    // Orders 2 and 3 hang from 1, and 4 hangs from 2. The drawing goes down each branch before the
    // next, so 4 comes out between 2 and 3.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, OrdenPrincipal) VALUES (1, 'A', NULL), "
                            "(2, 'B', 1), (3, 'P', 1), (4, 'C', 2)"));
    // All the lines belong to order 1; the article tree is built by matching each line's
    // CodigoArticulo to the component above it, which puts C under B.
    Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente) "
                            "VALUES (1, 'A', 1, 'B'), (1, 'B', 1, 'C'), (1, 'A', 2, 'P')"));
    Modulo().CreaOutlineOF(1, &outline);
    EXPECT_EQ(Items(outline), (QStringList{"1 1", "2 2", "3 4", "2 3"}));
    Modulo().CreaOutlineOF(0, &outline);
    EXPECT_EQ(Items(outline), QStringList{"1 0"});
    Modulo().CreaOutlineArticuloOF(1, &outline);
    EXPECT_EQ(Items(outline), (QStringList{"1 A", "2 B", "3 C", "2 P"}));
    // There is no order 9, so not even a root is drawn, unlike CreaOutlineOF, which keeps its root
    // for order 0.
    Modulo().CreaOutlineArticuloOF(9, &outline);
    EXPECT_EQ(outline.ItemCount(), 0);
}

} // namespace
