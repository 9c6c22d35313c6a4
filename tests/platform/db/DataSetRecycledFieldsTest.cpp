#include "DbTestData.h"

#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"

#include <QPointer>

#include <memory>

#include <gtest/gtest.h>

namespace {

// A data set of ARTICULO-like rows named `nombre` under `dueno`, recycling its fields when
// `reciclar`; `tamanoNombre` is the size of its Nombre column.
TClientDataSet *Articulos(QObject &dueno, const QString &nombre, bool reciclar, int tamanoNombre = 20)
{
    auto *ds = new TClientDataSet(&dueno);
    ds->setObjectName(nombre);
    ds->SetRecycleFields(reciclar);
    DefineArticulos(*ds);
    ds->FieldDefs()[1].Size = tamanoNombre;
    ds->CreateDataSet();
    return ds;
}

QList<TField *> Campos(const TDataSet &ds)
{
    return ds.Fields();
}

} // namespace

// A freed data set that recycles its fields hands them to the next one of its name opening the
// same columns: the same objects, its children under its name, reading its own rows, with the
// properties and events the last owner gave them back to those of fields just made.
TEST(DataSetRecycledFields, TheNextDataSetOfTheNameTakesTheFieldsAsMade)
{
    QList<TField *> dejados;
    {
        QObject primero;
        TClientDataSet *ds = Articulos(primero, QStringLiteral("Articulo"), true);
        AddArticulo(*ds, 1, QStringLiteral("Tornillo"), 12.5);
        dejados = Campos(*ds);
        TField *nombre = ds->FieldByName(QStringLiteral("Nombre"));
        nombre->SetDisplayLabel(QStringLiteral("Descripción"));
        nombre->SetTag(7);
        nombre->SetVisible(false);
        nombre->SetDisplayWidth(40);
        nombre->SetAlignment(TAlignment::taCenter);
        nombre->SetEditMask(QStringLiteral(">L"));
        nombre->OnChange = [](TField *) { FAIL() << "the last owner's event"; };
        nombre->OnGetText = [](TField *, QString &texto, bool) { texto = QStringLiteral("viejo"); };
        ds->FieldByName(QStringLiteral("Codigo"))->SetReadOnly(true);
    }

    QObject segundo;
    TClientDataSet *ds = Articulos(segundo, QStringLiteral("Articulo"), true);
    EXPECT_EQ(Campos(*ds), dejados);
    AddArticulo(*ds, 2, QStringLiteral("Tuerca"), -181.5);
    ds->First();
    TField *nombre = ds->FieldByName(QStringLiteral("Nombre"));
    EXPECT_EQ(nombre->parent(), ds);
    EXPECT_EQ(nombre->DataSet(), ds);
    EXPECT_EQ(segundo.findChild<TField *>(QStringLiteral("ArticuloNombre")), nombre);
    EXPECT_EQ(nombre->AsString(), QStringLiteral("Tuerca"));
    EXPECT_EQ(nombre->DisplayText(), QStringLiteral("Tuerca"));
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Importe"))->AsFloat(), -181.5);
    EXPECT_EQ(nombre->DisplayLabel(), QStringLiteral("Nombre"));
    EXPECT_EQ(nombre->Tag(), 0);
    EXPECT_TRUE(nombre->Visible());
    EXPECT_EQ(nombre->DisplayWidth(), 20);
    EXPECT_EQ(nombre->Alignment(), TAlignment::taLeftJustify);
    EXPECT_TRUE(nombre->EditMask().isEmpty());
    EXPECT_FALSE(nombre->OnChange);
    EXPECT_FALSE(nombre->OnGetText);
    EXPECT_EQ(nombre->FieldNo(), 2);
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("Codigo"))->ReadOnly());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("Codigo"))->Required());
    ds->Edit();
    nombre->SetAsString(QStringLiteral("Arandela"));
    ds->Post();
    EXPECT_EQ(Column(*ds, QStringLiteral("Nombre")), QStringList{QStringLiteral("Arandela")});
}

// Fields wait only for a data set that recycles too, of the same name and with the same
// columns: any other makes its own, and the waiting ones stay for the one that fits.
TEST(DataSetRecycledFields, OtherNamesColumnsOrDataSetsNotRecyclingMakeTheirOwn)
{
    QList<TField *> dejados;
    {
        QObject primero;
        dejados = Campos(*Articulos(primero, QStringLiteral("Articulo"), true));
    }
    struct Caso
    {
        const char *nombre;
        bool reciclar;
        int tamanoNombre;
    };
    for (const Caso &c : {Caso{"Cliente", true, 20}, Caso{"Articulo", false, 20}, Caso{"Articulo", true, 30}}) {
        SCOPED_TRACE(std::string(c.nombre) + (c.reciclar ? " reciclando" : "") + ' ' + std::to_string(c.tamanoNombre));
        QObject otro;
        TClientDataSet *ds = Articulos(otro, QString::fromLatin1(c.nombre), c.reciclar, c.tamanoNombre);
        ASSERT_EQ(ds->FieldCount(), 4);
        for (TField *f : Campos(*ds)) EXPECT_FALSE(dejados.contains(f));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("Nombre"))->Size(), c.tamanoNombre);
        // This one leaves nothing behind: the next case finds only the first data set's fields.
        ds->SetRecycleFields(false);
    }
    QObject ultimo;
    EXPECT_EQ(Campos(*Articulos(ultimo, QStringLiteral("Articulo"), true)), dejados);
}

// A data set that does not recycle frees its fields with it, and the fields waiting for a name
// are a few sets at most: freeing data set after data set keeps the memory flat.
TEST(DataSetRecycledFields, FieldsNotRecycledOrBeyondAFewSetsAreFreed)
{
    QPointer<TField> propio;
    {
        QObject dueno;
        propio = Articulos(dueno, QStringLiteral("Articulo"), false)->FieldByName(QStringLiteral("Codigo"));
    }
    EXPECT_TRUE(propio.isNull());

    QList<QPointer<TField>> primeros;
    std::vector<std::unique_ptr<QObject>> duenos;
    for (int i = 0; i < 6; ++i) {
        duenos.push_back(std::make_unique<QObject>());
        primeros << QPointer<TField>(Articulos(*duenos.back(), QStringLiteral("Recibo"), true)->Fields().first());
    }
    duenos.clear();
    int vivos = 0;
    for (const QPointer<TField> &f : primeros) vivos += f.isNull() ? 0 : 1;
    EXPECT_GE(vivos, 1);
    EXPECT_LE(vivos, 2);
    // The latest freed wait; the earliest went.
    EXPECT_TRUE(primeros.first().isNull());
    EXPECT_FALSE(primeros.last().isNull());
}
