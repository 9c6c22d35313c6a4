#include "DBPrueba.h"

#include "platform/ui/DBLookupComboBox.h"

#include <QStandardItemModel>

#include <functional>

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

// Shown again for the same key, the box shows the first item of that key in its list as it
// is now: after the list data set changed, items put in, taken out or given other keys, or
// another model given.
TEST_F(DBLookupComboBox, TheSameKeyShownAgainFollowsTheListAsItIsNow)
{
    TClientDataSet lineas;
    lineas.FieldDefs().Add(QStringLiteral("Articulo"), TFieldType::ftInteger);
    lineas.CreateDataSet();
    lineas.AppendRecord({Variant(2)});
    TDataSource fuenteLineas;
    fuenteLineas.SetDataSet(&lineas);
    TDBLookupComboBox combo;
    combo.SetListSource(fuente.get());
    combo.SetKeyField(QStringLiteral("Codigo"));
    combo.SetListField(QStringLiteral("Nombre"));
    combo.SetDataSource(&fuenteLineas);
    combo.SetDataField(QStringLiteral("Articulo"));
    QStandardItemModel otro;
    const struct
    {
        const char *cambio;
        std::function<void()> hacer;
        int indice;
        const char *texto;
    } pasos[] = {
        {"nothing", [] {}, 1, "Tuerca"},
        {"an item of the same key before it", [&] { combo.insertItem(0, QStringLiteral("Perno"), QStringLiteral("2")); }, 0, "Perno"},
        {"that item taken out", [&] { combo.removeItem(0); }, 1, "Tuerca"},
        {"the first item given the key", [&] { combo.setItemData(0, QStringLiteral("2")); }, 0, "Tornillo"},
        {"the list read again", [&] { ds->Refresh(); }, 1, "Tuerca"},
        {"the list's row of the key given another",
         [&] {
             ds->Last();
             ds->Edit();
             Campo("Codigo")->SetAsInteger(3);
             ds->Post();
         },
         -1, ""},
        {"another model",
         [&] {
             otro.appendRow(new QStandardItem(QStringLiteral("Clavo")));
             auto *item = new QStandardItem(QStringLiteral("Arandela"));
             item->setData(QStringLiteral("2"), Qt::UserRole);
             otro.appendRow(item);
             combo.setModel(&otro);
         },
         1, "Arandela"},
        {"its item's key changed", [&] { otro.item(1)->setData(QStringLiteral("7"), Qt::UserRole); }, -1, ""},
        {"and back", [&] { otro.item(1)->setData(QStringLiteral("2"), Qt::UserRole); }, 1, "Arandela"},
    };
    for (const auto &p : pasos) {
        p.hacer();
        combo.SetReadOnly(false); // shows the field again
        EXPECT_EQ(combo.currentIndex(), p.indice) << p.cambio;
        EXPECT_EQ(combo.Text(), QString::fromUtf8(p.texto)) << p.cambio;
        EXPECT_EQ(combo.currentIndex(), combo.findData(QStringLiteral("2"))) << p.cambio;
    }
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

