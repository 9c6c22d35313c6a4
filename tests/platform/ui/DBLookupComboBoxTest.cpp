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

TEST_F(DBLookupComboBox, AFreeBoxShowsItsKeyValueAndChoosingSetsIt)
{
    TDBLookupComboBox combo;
    combo.SetListSource(fuente.get());
    combo.SetKeyField(QStringLiteral("Codigo"));
    combo.SetListField(QStringLiteral("Nombre"));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.SetKeyValue(2);
    EXPECT_EQ(combo.Text(), "Tuerca");
    int clics = 0;
    combo.OnClick = [&](QObject *) { ++clics; };
    combo.Elegir(0);
    EXPECT_EQ(clics, 1);
    EXPECT_EQ(combo.KeyValue().toString(), "1");
    // The list rebuilt (the list data set moved) keeps the key shown.
    ds->Next();
    EXPECT_EQ(combo.KeyValue().toString(), "1");
    combo.SetKeyValue(QVariant());
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse); // a free box writes into no data set
}

TEST_F(DBLookupComboBox, AFreeBoxTakesItsItemByTheListTextWrittenAsProperty)
{
    TDBLookupComboBox combo;
    combo.SetListSource(fuente.get());
    combo.SetKeyField(QStringLiteral("Codigo"));
    combo.SetListField(QStringLiteral("Nombre"));
    int clics = 0;
    combo.OnClick = [&](QObject *) { ++clics; };
    // Other windows fill the box by its property, as a user would see it.
    EXPECT_TRUE(combo.setProperty("Text", QStringLiteral("Tuerca")));
    EXPECT_EQ(combo.KeyValue().toString(), "2");
    // A text of no item, or an empty one, shows none.
    for (const QString &texto : {QStringLiteral("Arandela"), QString()}) {
        combo.SetKeyValue(1);
        combo.SetText(texto);
        EXPECT_EQ(combo.currentIndex(), -1) << texto.toStdString();
        EXPECT_FALSE(combo.KeyValue().isValid());
    }
    EXPECT_EQ(clics, 0); // setting is no click
}

