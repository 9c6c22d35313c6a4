// The tree of work orders and templates, the list of an order's descendants and the template
// copied from an order's tree in one unit of work.
#include "FabricacionPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "platform/ui/Outline.h"

namespace {

// Gives the tree tests a small family of orders and a way to read an outline as plain text. The
// tree functions themselves belong to the module returned by F(); the tests compare only what
// these leave in the outline, in the tables and in the dialogs.
class Arbol : public Fabricacion
{
protected:
    // Order 100 with children 101 and 102, and 103 under 101.
    void Familia()
    {
        // Only the root names its description. The other three keep the fixture's default, which
        // the template test reads back as "Orden".
        Orden(100, 0, QStringLiteral("Obra"));
        Orden(101, 100);
        Orden(102, 100);
        Orden(103, 101);
    }
    // Flattens an outline to one string per node, in display order, so that a whole tree compares
    // with a list. The depth becomes leading dots: a root at level 1 has none, and 103 at level 3
    // gives "..103".
    static QStringList Captions(TOutline &a)
    {
        QStringList c;
        // Outline items count from 1, so the loop runs up to ItemCount() inclusive.
        for (int i = 1; i <= a.ItemCount(); ++i) c << QString(a.Items(i)->Level() - 1, u'.') + a.Items(i)->Text;
        return c;
    }
};

TEST_F(Arbol, LasHijasDeUnaOrden)
{
    Orden(100);
    Orden(101, 100);
    Orden(102, 100);
    // The list starts with the order itself and ends every number with a bar, so a leaf such as
    // 101 still gives "101|". Order 0 gives an empty text.
    EXPECT_EQ(F().GetOTHijas(100), QStringLiteral("100|101|102|"));
    EXPECT_EQ(F().GetOTHijas(101), QStringLiteral("101|"));
    EXPECT_EQ(F().GetOTHijas(0), QString());
}

TEST_F(Arbol, LasUnidadesVanPrimeroYSeSustituyen)
{
    Familia();
    // Unit 20 is written before unit 10, so the order 10, 20 expected below comes from the tree's
    // own sorting and not from the insertion.
    UnidadINT(100, QStringLiteral("20"), QStringLiteral("Interna"));
    UnidadINT(100, QStringLiteral("10"), QStringLiteral("Control"));
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Descripcion) VALUES (100, '5', 'TORN', "
                            "'Tornillo')"));
    TOutline a;
    // The option words choose which kinds of unit are loaded; the external ones are not asked for
    // here.
    F().GetTreeViewOT(QStringLiteral("100"), &a, QStringLiteral("ConUdInternas,ConUdComerciales"));
    // The units of 100 come before its child orders, commercial ones first. UnidadINT is given no
    // operation code, so the middle part of an internal caption is empty and leaves two spaces
    // between the dots.
    const QStringList esperado{QStringLiteral("100"),          QStringLiteral(".Ud.Com: 5 · TORN · Tornillo"),
                               QStringLiteral(".Ud.Int: 10 ·  · Interna"), QStringLiteral(".Ud.Int: 20 ·  · Interna"),
                               QStringLiteral(".101"),         QStringLiteral("..103"),
                               QStringLiteral(".102")};
    EXPECT_EQ(Captions(a), esperado);
    // Item 1 is order 100, item 2 its commercial unit and item 5 order 101, which has no units of
    // its own.
    EXPECT_TRUE(TMDFabricacion::EsNodoOTConUnidades(a.Items(1)));
    EXPECT_FALSE(TMDFabricacion::EsNodoOTConUnidades(a.Items(5)));
    EXPECT_TRUE(TMDFabricacion::EsNodoDeUnidadesOT(a.Items(2)));
    // Refreshing replaces the unit nodes and keeps the child orders.
    EXPECT_TRUE(F().FillTreeViewUd(QStringLiteral("100"), &a, QStringLiteral("ConUdInternas,ConUdComerciales")));
    EXPECT_EQ(Captions(a), esperado);
    // Without an order number there is nothing to fill, and the call answers false.
    EXPECT_FALSE(F().FillTreeViewUd(QString(), &a, QStringLiteral("ConUdInternas")));
}

TEST_F(Arbol, UnBucleDeOrdenesPreguntaUnaVezYSeDetiene)
{
    // Order 7 is its own parent, so following the children never ends by itself.
    Orden(7, 7);
    int preguntas = 0;
    responder = [&](TfGENEMENS &) {
        ++preguntas;
        return int(TfGENEMENS::mrNo);
    };
    TOutline a;
    F().GetTreeViewOT(QStringLiteral("7"), &a, QString());
    // Answering "No" lets the load go on past the warning. It is not asked again; a second message
    // about the excessive size ends the load, by then with more than 100 nodes.
    EXPECT_EQ(dialogos.filter(QStringLiteral("desarrollo infinito")).size(), 1);
    EXPECT_EQ(dialogos.filter(QStringLiteral("¡ El árbol de ésta Orden o Plantilla tiene un desarrollo excesivo !")).size(), 1);
    EXPECT_GT(a.ItemCount(), 100);
    // "SI" stops at the question.
    dialogos.clear();
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    TOutline b;
    F().GetTreeViewOT(QStringLiteral("7"), &b, QString());
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_LT(b.ItemCount(), 100);
}

TEST_F(Arbol, UnArbolDePlantillasCompararElPadreComoTexto)
{
    // Template codes are texts and may hold an apostrophe, doubled here only for the SQL literal:
    // the code is P'1, and H hangs from it.
    Ejecutar(QStringLiteral("INSERT INTO ORDENFP (CodigoPlantilla, PlantillaPrincipal) VALUES ('P''1', ''), ('H', 'P''1')"));
    Ejecutar(QStringLiteral("INSERT INTO UDADEXTP (CodigoPlantilla, Unidad, CodigoOperacion, Descripcion) VALUES ('H', '1', 'PINT', "
                            "'Pintar')"));
    TOutline a;
    F().GetTreeViewOT(QStringLiteral("P'1"), &a, QStringLiteral("EsPlantilla,ConUdExternas"));
    // The unit belongs to H, one level below the root, so its caption carries two dots.
    EXPECT_EQ(Captions(a), (QStringList{QStringLiteral("P'1"), QStringLiteral(".H"), QStringLiteral("..Ud.Ext: 1 · PINT · Pintar")}));
}

TEST_F(Arbol, LaPlantillaCopiaElArbolDeLaOrden)
{
    Familia();
    UnidadINT(101, QStringLiteral("10"), QStringLiteral("Interna"), 2.5, 30.5);
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad, Importe) VALUES (103, '1', 'TORN', "
                            "12.5, 100.5)"));
    // Plays the user who types the new template's code: the text goes back in MensajeRespuesta and
    // the button as the return value.
    responder = [](TfGENEMENS &) {
        MensajeRespuesta = QStringLiteral("P");
        return int(TfGENEMENS::mrOk);
    };
    EXPECT_EQ(F().CrearPlantillaDesdeOT(100), QString());
    // The root takes the typed code and the descendants a running number in depth-first order: 101
    // is P-1, its child 103 is P-2 and 102 is P-3. The parent column follows the new codes, so P-2
    // hangs from P-1.
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoPlantilla, PlantillaPrincipal, Descripcion FROM ORDENFP ORDER BY CodigoPlantilla")),
              (QStringList{QStringLiteral("P||Obra"), QStringLiteral("P-1|P|Orden"), QStringLiteral("P-2|P-1|Orden"),
                           QStringLiteral("P-3|P|Orden")}));
    // Consulta writes decimals with a comma, so the time 2.5 and the rate 30.5 read "2,5|30,5".
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoPlantilla, Unidad, Tiempo, Tarifa FROM UDADINTP")),
              QStringList{QStringLiteral("P-1|10|2,5|30,5")});
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoPlantilla, Cantidad, Importe FROM UDADCOMP")),
              QStringList{QStringLiteral("P-2|12,5|100,5")});
}

TEST_F(Arbol, UnaPlantillaFallidaNoDejaNada)
{
    Familia();
    // The code of the second node is taken: the whole copy goes back.
    Ejecutar(QStringLiteral("INSERT INTO ORDENFP (CodigoPlantilla, Descripcion) VALUES ('Q''-1', 'Otra')"));
    responder = [](TfGENEMENS &) {
        MensajeRespuesta = QStringLiteral("Q'");
        return int(TfGENEMENS::mrOk);
    };
    // A failure comes back as the returned text and not as an exception. Q' itself is free and
    // only Q'-1 clashes, so the row of Q' must be undone with the rest.
    const QString error = F().CrearPlantillaDesdeOT(100);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error ejecutando Query ORDENF"))) << error.toStdString();
    EXPECT_EQ(Consulta(QStringLiteral("SELECT CodigoPlantilla FROM ORDENFP")), QStringList{QStringLiteral("Q'-1")});
    // An empty code does nothing.
    responder = [](TfGENEMENS &) {
        MensajeRespuesta.clear();
        return int(TfGENEMENS::mrOk);
    };
    // An empty result also means success, so the count below is what shows that no template was
    // written.
    EXPECT_EQ(F().CrearPlantillaDesdeOT(100), QString());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ORDENFP")), QStringLiteral("1"));
}

} // namespace
