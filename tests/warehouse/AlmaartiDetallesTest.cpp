// The article master's detail tables: tariff numbers and defaults, equivalent and eco-tax
// articles, analysis groups, descriptions by language and warehouses.
#include "ArticulosPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MenuItem.h"

#include <QTabWidget>

namespace {

// Most tests here follow one path: the rows are put in with SQL, En() opens the form on an
// article, and a row appended to a detail table must arrive with the key of that article already
// filled in.
class DetallesArticulos : public Articulos
{
protected:
    // The form on the article.
    TfALMAARTI &En(const char *codigo)
    {
        // The rows a test needs have to be inserted before this call, so that the form finds them
        // when it opens. A failed search is only noted, since ASSERT cannot be used in a function
        // that returns a reference.
        TfALMAARTI &f = Abrir();
        EXPECT_TRUE(f.Table1->FindKey({Variant(QString::fromLatin1(codigo))}));
        return f;
    }
};

} // namespace

TEST_F(DetallesArticulos, NumeroYValoresDeUnaTarifaNueva)
{
    // The next number is one more than the highest in use, and gaps are not filled: 1 and 3 give
    // 4, not 2. Without tariffs it starts at 1.
    const struct
    {
        QList<int> existentes;
        int siguiente;
    } casos[] = {{{}, 1}, {{1}, 2}, {{1, 3}, 4}};
    for (const auto &c : casos) {
        // Each turn posts a tariff of its own, which would raise the next number in the following
        // turn if it stayed.
        Ejecutar(QStringLiteral("DELETE FROM TARIFA"));
        for (int n : c.existentes)
            Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('TORNILLO-M8', %1, 1)").arg(n));
        // Another article's tariffs do not count.
        Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('TUERCA-M8', 9, 1)"));
        TfALMAARTI &f = En("TORNILLO-M8");
        f.PageControl1->setCurrentWidget(f.TabPrecios);
        f.Tarifa->Append();
        SCOPED_TRACE(c.siguiente);
        EXPECT_EQ(f.Tarifa->FieldByName(QStringLiteral("NumeroTarifa"))->AsInteger(), c.siguiente);
        EXPECT_EQ(Texto(f.Tarifa, "CodigoArticulo"), QStringLiteral("TORNILLO-M8"));
        EXPECT_EQ(f.Tarifa->FieldByName(QStringLiteral("RedondeoA"))->AsFloat(), 0);
        EXPECT_EQ(Texto(f.Tarifa, "AplicarIVA"), QStringLiteral("NO"));
        EXPECT_EQ(Texto(f.Tarifa, "RecalculoTarifaAuto"), QStringLiteral("NO"));
        EXPECT_EQ(f.Tarifa->FieldByName(QStringLiteral("DesdeFecha"))->AsFloat(), 0);
        EXPECT_EQ(f.Tarifa->FieldByName(QStringLiteral("HastaFecha"))->AsFloat(), 0);
        Poner(f.Tarifa, "Precio", QStringLiteral("2,5"));
        f.Tarifa->Post();
        Ejecutar(QStringLiteral("DELETE FROM TARIFA WHERE CodigoArticulo = 'TUERCA-M8'"));
        // The existing tariffs and the one just posted: three rows in the last case.
        EXPECT_EQ(Contar(QStringLiteral("TARIFA WHERE CodigoArticulo = 'TORNILLO-M8'")), c.existentes.size() + 1);
    }
}

TEST_F(DetallesArticulos, LosPreciosMuestranLasTresPrimerasTarifas)
{
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('TORNILLO-M8', 1, 0.12)"));
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('TORNILLO-M8', 3, 0.1)"));
    TfALMAARTI &f = En("TORNILLO-M8");
    f.PageControl1->setCurrentWidget(f.TabPrecios);
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Tarifa1"))->AsFloat(), 0.12);
    // The tariffs are placed by their number and not by their position. With only 1 and 3 stored,
    // the second column is null, not zero, and 0.1 stays in the third.
    EXPECT_TRUE(f.Table1->FieldByName(QStringLiteral("Tarifa2"))->IsNull());
    EXPECT_DOUBLE_EQ(f.Table1->FieldByName(QStringLiteral("Tarifa3"))->AsFloat(), 0.1);
    EXPECT_EQ(f.Tarifa->RecordCount(), 2);
}

TEST_F(DetallesArticulos, ArticulosEquivalentes)
{
    Ejecutar(QStringLiteral("INSERT INTO EQVARTIC (CodigoArticulo, OrdenPreferencia, CodigoArticuloEq) "
                            "VALUES ('TORNILLO-M8', 4, 'TUERCA-M8')"));
    TfALMAARTI &f = En("TORNILLO-M8");
    f.PageControl1->setCurrentWidget(f.TabPlanificacion);
    ASSERT_EQ(f.EqArticulo->RecordCount(), 1);
    EXPECT_EQ(Texto(f.EqArticulo, "DescripcionArticuloEq"), QStringLiteral("Tuerca M8"));
    f.EqArticulo->Append();
    EXPECT_EQ(Texto(f.EqArticulo, "CodigoArticulo"), QStringLiteral("TORNILLO-M8"));
    // The order follows the highest one in use, so after the 4 stored above comes 5.
    EXPECT_EQ(f.EqArticulo->FieldByName(QStringLiteral("OrdenPreferencia"))->AsInteger(), 5);
    // A missing equivalent is refused.
    Poner(f.EqArticulo, "CodigoArticuloEq", QStringLiteral("NO'EXISTE"));
    // The refusal gives its message and then raises EAbort. The new row stays open with its
    // values, so the code can be corrected and posted again below without another Append.
    EXPECT_THROW(f.EqArticulo->Post(), EAbort);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe el artículo equivalente!")});
    EXPECT_EQ(Contar(QStringLiteral("EQVARTIC")), 1);
    Poner(f.EqArticulo, "CodigoArticuloEq", QStringLiteral("ARANDELA-8"));
    f.EqArticulo->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoArticuloEq FROM EQVARTIC WHERE OrdenPreferencia = 5")), QStringLiteral("ARANDELA-8"));
    // Picked from the article search by double-click.
    modales->buscar = QStringLiteral("TUERCA");
    f.EqArticulo->Append();
    // The double-click writes the article found into the row being added, so a row has to be
    // appended first.
    f.DBGridEqArticuloDblClick(f.DBGridEqArticulo);
    EXPECT_EQ(Texto(f.EqArticulo, "CodigoArticuloEq"), QStringLiteral("TUERCA-M8"));
    f.EqArticulo->Cancel();
}

TEST_F(DetallesArticulos, ArticulosDeImpuestoEcologico)
{
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('ARANDELA-8', 1, 0.05)"));
    TfALMAARTI &f = En("TORNILLO-M8");
    f.PageControl1->setCurrentWidget(f.TabComercial);
    f.EcoArticulo->Append();
    EXPECT_EQ(Texto(f.EcoArticulo, "CodigoArticulo"), QStringLiteral("TORNILLO-M8"));
    Poner(f.EcoArticulo, "CodigoArticuloEco", QStringLiteral("NINGUNO"));
    EXPECT_THROW(f.EcoArticulo->Post(), EAbort);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe el artículo ecológico!")});
    Poner(f.EcoArticulo, "CodigoArticuloEco", QStringLiteral("ARANDELA-8"));
    Poner(f.EcoArticulo, "Factor", QStringLiteral("2"));
    f.EcoArticulo->Post();
    EXPECT_EQ(Texto(f.EcoArticulo, "DescripcionArticuloEco"), QStringLiteral("Arandela 8"));
    // The price shown is that of the eco-tax article's tariff 1, and the factor of 2 does not
    // multiply it.
    EXPECT_DOUBLE_EQ(f.EcoArticulo->FieldByName(QStringLiteral("PrecioArticuloEco"))->AsFloat(), 0.05);
    EXPECT_EQ(Contar(QStringLiteral("ECOARTIC WHERE CodigoArticulo = 'TORNILLO-M8'")), 1);
    // Another article shows its own.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("TUERCA-M8"))}));
    EXPECT_EQ(f.EcoArticulo->RecordCount(), 0);
}

TEST_F(DetallesArticulos, GruposDeAnalisisDelArticulo)
{
    Ejecutar(QStringLiteral("INSERT INTO GRANALIS (Codigo, CategoriaGrupo, Descripcion) VALUES ('INOX', 'Material', 'Acero inoxidable')"));
    // A group assigned to another article, so the empty table expected below proves the filter by
    // key.
    Ejecutar(QStringLiteral("INSERT INTO GRANTAB (NombreTabla, ClaveTabla, GrupoAnalisis) VALUES ('ARTICULO', 'TUERCA-M8', 'INOX')"));
    TfALMAARTI &f = En("TORNILLO-M8");
    EXPECT_EQ(f.GATablas->RecordCount(), 0);
    f.GATablas->Append();
    EXPECT_EQ(Texto(f.GATablas, "NombreTabla"), QStringLiteral("ARTICULO"));
    EXPECT_EQ(Texto(f.GATablas, "ClaveTabla"), QStringLiteral("TORNILLO-M8"));
    Poner(f.GATablas, "GrupoAnalisis", QStringLiteral("INOX"));
    f.GATablas->Post();
    EXPECT_EQ(Texto(f.GATablas, "CategoriaGA"), QStringLiteral("Material"));
    EXPECT_EQ(Texto(f.GATablas, "DescripcionGA"), QStringLiteral("Acero inoxidable"));
    // The row was posted through the detail table, so the article is read again before its own
    // group column is checked.
    f.Table1->Refresh();
    EXPECT_EQ(Texto(f.Table1, "GrupoAnalisis1"), QStringLiteral("INOX"));
    // The multiple selection switches the grid and its two commands.
    f.SeleccionMultipleGA1Click(f.SeleccionMultipleGA1);
    EXPECT_EQ(f.SeleccionMultipleGA1->Caption(), QStringLiteral("Selección Múltiple de GA (Activada)"));
    EXPECT_TRUE(f.CopiarGAsaotrosArticulos1->Enabled());
    EXPECT_TRUE(f.DBGridGA->ReadOnly());
    f.SeleccionMultipleGA1Click(f.SeleccionMultipleGA1);
    EXPECT_EQ(f.SeleccionMultipleGA1->Caption(), QStringLiteral("&Selección Múltiple de GA (Desactivada)"));
    EXPECT_FALSE(f.EliminarGAsenArticulos1->Enabled());
}

TEST_F(DetallesArticulos, DescripcionesPorIdiomaYAlmacenes)
{
    // The UPDATE below would change nothing without a row in the table, so one is added if it is
    // empty.
    if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
    // The languages are kept in one field, one to a line, and each line becomes an entry of the
    // pick list.
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET Idiomas = 'Inglés' + CHAR(13) + CHAR(10) + 'Francés'"));
    // This table is already open, so it must read the change before the form is opened and fills
    // its pick lists.
    ModuloDatos->ParamGenerales->Refresh();
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    TfALMAARTI &f = En("TORNILLO-M8");
    EXPECT_EQ(f.DBGridDescArticulo->Columns()[0]->PickList(), (QStringList{QStringLiteral("Inglés"), QStringLiteral("Francés")}));
    EXPECT_EQ(f.DBGridAlmacenes->Columns()[0]->PickList(), (QStringList{QStringLiteral("AL1"), QStringLiteral("AL2")}));
    f.PageControl1->setCurrentWidget(f.TabIdiomas);
    f.DescArticulo->Append();
    EXPECT_EQ(Texto(f.DescArticulo, "CodigoArticulo"), QStringLiteral("TORNILLO-M8"));
    Poner(f.DescArticulo, "Idioma", QStringLiteral("Inglés"));
    Poner(f.DescArticulo, "Descripcion", QStringLiteral("Bolt M8 x 40"));
    f.DescArticulo->Post();
    // The "..." column edits the extended description in the memo viewer.
    modales->memo = QStringLiteral("Hexagon head bolt");
    // The columns count from zero, so 2 is the third one, which holds the extended description.
    f.DBGridDescArticulo->SetSelectedIndex(2);
    f.EditarDescripcionAmpliada(f.DBGridDescArticulo);
    EXPECT_EQ(modales->memos, QStringList{QStringLiteral("Idioma Inglés - Artículo TORNILLO-M8 - Descripción Ampliada")});
    // The text from the viewer only reaches the row being edited, and it needs this second Post to
    // be stored.
    f.DescArticulo->Post();
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM DESARTIC WHERE CodigoArticulo = 'TORNILLO-M8'")),
              QStringLiteral("Hexagon head bolt"));

    f.PageControl1->setCurrentWidget(f.TabAlmacenes);
    f.Almacen->Append();
    EXPECT_EQ(Texto(f.Almacen, "CodigoArticulo"), QStringLiteral("TORNILLO-M8"));
    // AL2 is one of the two warehouses offered in the pick list checked above.
    Poner(f.Almacen, "CodigoAlmacen", QStringLiteral("AL2"));
    Poner(f.Almacen, "StockMinimo", QStringLiteral("10"));
    f.Almacen->Post();
    EXPECT_EQ(Contar(QStringLiteral("ALMACEN WHERE CodigoArticulo = 'TORNILLO-M8' AND CodigoAlmacen = 'AL2'")), 1);
}

TEST_F(DetallesArticulos, LaPaginaComercialNombraCuentasYHabituales)
{
    Ejecutar(QStringLiteral("INSERT INTO CUENTA (Codigo, Titulo) VALUES ('70000000', 'Ventas de mercaderías')"));
    // The doubled apostrophe is SQL quoting, and the name stored is Ferretería O'Neill.
    Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (3, 'Ferretería O''Neill')"));
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería Norte')"));
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET CuentaVentas = '70000000', CodigoCliente = 3, CodigoProveedor = 7 "
                            "WHERE Codigo = 'TORNILLO-M8'"));
    TfALMAARTI &f = En("TORNILLO-M8");
    // Only on their page.
    EXPECT_TRUE(Texto(f.Table1, "TituloCuentaVentas").isEmpty());
    // The names are looked up only while this page is shown, which is why the same field was empty
    // one step earlier.
    f.PageControl1->setCurrentWidget(f.TabComercial);
    EXPECT_EQ(Texto(f.Table1, "TituloCuentaVentas"), QStringLiteral("Ventas de mercaderías"));
    // The article has no purchases account, so its title stays empty without any error.
    EXPECT_TRUE(Texto(f.Table1, "TituloCuentaCompras").isEmpty());
    EXPECT_EQ(Texto(f.Table1, "NombreClienteHabitual"), QStringLiteral("Ferretería O'Neill"));
    EXPECT_EQ(Texto(f.Table1, "NombreProveedorHabitual"), QStringLiteral("Tornillería Norte"));
    EXPECT_EQ(f.EditNombreProveedorHabitual->text(), QStringLiteral("Tornillería Norte"));
    EXPECT_TRUE(f.EditNombreProveedorHabitual->isReadOnly());
}
