#include "DBPrueba.h"

#include "platform/ui/DBLookupComboBox.h"

using DBLookupComboBox = ControlesDatos;

TEST_F(DBLookupComboBox, ShowsTheListTextOfTheKeyAndChoosingWritesTheKey)
{
    // the list: the same articles; the bound field: a code held in Estado's neighbour Codigo of
    // a second data set
    TClientDataSet lineas;
    lineas.FieldDefs().Add(QStringLiteral("Articulo"), TFieldType::ftInteger);
    lineas.CreateDataSet();
    lineas.Append();
    lineas.FieldByName(QStringLiteral("Articulo"))->SetAsInteger(2);
    lineas.Post();
    TDataSource fuenteLineas;
    fuenteLineas.SetDataSet(&lineas);

    TDBLookupComboBox combo;
    combo.SetListSource(fuente.get());
    combo.SetKeyField(QStringLiteral("Codigo"));
    combo.SetListField(QStringLiteral("Nombre"));
    combo.SetDataSource(&fuenteLineas);
    combo.SetDataField(QStringLiteral("Articulo"));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.Text(), "Tuerca");
    EXPECT_EQ(ds->RecNo(), 1); // building the list leaves the list where it was

    combo.Elegir(0);
    EXPECT_EQ(lineas.State(), TDataSetState::dsEdit);
    EXPECT_EQ(lineas.FieldByName(QStringLiteral("Articulo"))->AsInteger(), 1);
    lineas.Post();
    lineas.FieldByName(QStringLiteral("Articulo"))->DataSet()->Edit();
    lineas.FieldByName(QStringLiteral("Articulo"))->SetAsInteger(9);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.Text(), "");
}
