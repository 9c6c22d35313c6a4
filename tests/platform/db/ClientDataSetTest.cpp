/*
 * Exercises a client data set end to end: rows are built in memory or loaded through a provider,
 * then indexed, ranged, filtered, edited and totalled, and what stays visible is compared with an
 * answer worked out separately. The 10,000-row fixture draws its rows from a pure function, so
 * expectations come from calling that function again and not from reading the data set back. The
 * remaining tests build small tables of their own. Index, range and filter together decide which
 * rows are visible and in what order, so each test's sequence of switching them on and off
 * matters. In the provider tests, source, provider and client share one owner, and the client
 * names its provider by object name.
 */
#include "DbTestData.h"

#include "platform/db/DataSetProvider.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldDefs.h"

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Serves both as the generated input and as the copy of a row read back. Members are filled by
// position, so their order must match the braces in MakeRow and Visible.
struct Row
{
    int codigo;
    int grupo;
    double importe;
    QString nombre;
};

// Depends on i alone, so a test can rebuild a row instead of remembering it. For i = 42 it gives
// group 2, amount 332578 % 1000 = 578 and name "N00042". Since 7919 shares no factor with 1000,
// each run of 1000 rows takes every amount from 0 to 999 once; over 10,000 rows each amount occurs
// ten times, always in the same group, which guarantees ties on Grupo;Importe. The zero padding
// makes text order agree with numeric order.
Row MakeRow(int i)
{
    return {i, i % 10, double((i * 7919) % 1000), QStringLiteral("N%1").arg(i, 5, 10, QLatin1Char('0'))};
}

class ClientDataSet10000 : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so every one starts with a fresh set of rows and no
    // index, range or filter. The field definitions come before CreateDataSet, and their order is
    // the order in which AppendRecord takes its values.
    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Grupo"), TFieldType::ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        ds.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 10);
        ds.CreateDataSet();
        // Held off during the bulk load and paired with EnableControls after the loop.
        ds.DisableControls();
        for (int i = 1; i <= kRows; ++i) {
            const Row r = MakeRow(i);
            ds.AppendRecord({Variant(r.codigo), Variant(r.grupo), Variant(r.importe), Variant(r.nombre)});
        }
        ds.EnableControls();
    }

    // Reads every visible row in order as (grupo, importe, codigo).
    QList<Row> Visible()
    {
        QList<Row> out;
        TField *c = ds.FieldByName(QStringLiteral("Codigo"));
        TField *g = ds.FieldByName(QStringLiteral("Grupo"));
        TField *imp = ds.FieldByName(QStringLiteral("Importe"));
        ds.First();
        while (!ds.Eof()) {
            out.append({c->AsInteger(), g->AsInteger(), imp->AsFloat(), QString()});
            ds.Next();
        }
        return out;
    }

    // Besides the number of rows, this is the highest code and belongs to the row with the last
    // name, "N10000"; the FindNearest test relies on that.
    static constexpr int kRows = 10000;
    TClientDataSet ds;
};

TEST_F(ClientDataSet10000, SortedByTwoFieldsDescendingRangedAndFiltered)
{
    ASSERT_EQ(ds.RecordCount(), kRows);
    // With no separate list of descending fields, ixDescending turns both keys around, which the
    // pairwise check below confirms: groups fall, and within a group amounts do not rise.
    ds.AddIndex(QStringLiteral("GrupoImporteDesc"), QStringLiteral("Grupo;Importe"), TIndexOption::ixDescending);
    ds.SetIndexName(QStringLiteral("GrupoImporteDesc"));
    EXPECT_EQ(ds.IndexFieldCount(), 2);

    const QList<Row> all = Visible();
    ASSERT_EQ(all.size(), kRows);
    // Starts at 1 because each row is compared with the one before it. Equal amounts are allowed,
    // as every group and amount pair occurs ten times.
    for (int i = 1; i < all.size(); ++i) {
        const Row &a = all[i - 1], &b = all[i];
        ASSERT_TRUE(a.grupo > b.grupo || (a.grupo == b.grupo && a.importe >= b.importe)) << "row " << i;
    }
    EXPECT_EQ(all.first().grupo, 9);
    EXPECT_EQ(all.last().grupo, 0);

    // a range on the descending key goes from the higher bound down to the lower one
    ds.SetRange({Variant(7)}, {Variant(3)});
    int expected = 0;
    // Each comparison adds 0 or 1. Groups 3 to 7 hold 1000 rows each, so the count is 5000.
    for (int i = 1; i <= kRows; ++i) expected += MakeRow(i).grupo >= 3 && MakeRow(i).grupo <= 7;
    EXPECT_EQ(ds.RecordCount(), expected);
    // Read without moving the cursor first: setting the range must leave it on the first row in
    // range, which in descending order belongs to group 7.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Grupo"))->AsInteger(), 7);

    // The filter works on top of the range, so a row has to satisfy both. Groups 3 to 7 have
    // amounts ending in 7, 6, 5, 4 and 3, ten of them below 100 per group and each occurring ten
    // times: 500 rows that add up to 25000.
    ds.SetFilter(QStringLiteral("Importe < 100"));
    ds.SetFiltered(true);
    int expectedFiltered = 0;
    double expectedSum = 0;
    for (int i = 1; i <= kRows; ++i) {
        const Row r = MakeRow(i);
        if (r.grupo >= 3 && r.grupo <= 7 && r.importe < 100) {
            ++expectedFiltered;
            expectedSum += r.importe;
        }
    }
    const QList<Row> filtered = Visible();
    EXPECT_EQ(filtered.size(), expectedFiltered);
    for (const Row &r : filtered) ASSERT_TRUE(r.importe < 100 && r.grupo >= 3 && r.grupo <= 7);
    TAggregate *total = ds.Aggregates().Add(QStringLiteral("SUM(Importe)"), QStringLiteral("Total"));
    TAggregate *count = ds.Aggregates().Add(QStringLiteral("COUNT(*)"));
    TAggregate *maximum = ds.Aggregates().Add(QStringLiteral("MAX(Importe)"));
    EXPECT_TRUE(total->Value().isNull()); // aggregates are off until switched on
    ds.SetAggregatesActive(true);
    // Covers only the rows that pass both range and filter. The amounts are whole numbers, so the
    // sum is exact in a double whatever the order in which the rows are added.
    EXPECT_DOUBLE_EQ(total->Value().toDouble(), expectedSum);
    EXPECT_EQ(count->Value().toInt(), expectedFiltered);
    EXPECT_LT(maximum->Value().toDouble(), 100);

    // two-field range: group 5, amounts from 500 down to 100
    ds.SetFiltered(false);
    // Bounds are given in index order, so the higher amount comes first here too. Group 5 has
    // amounts ending in 5, so 105, 115 and so on up to 495 match: 40 amounts, ten rows each, 400
    // rows.
    ds.SetRange({Variant(5), Variant(500)}, {Variant(5), Variant(100)});
    int expectedTwo = 0;
    for (int i = 1; i <= kRows; ++i) {
        const Row r = MakeRow(i);
        expectedTwo += r.grupo == 5 && r.importe >= 100 && r.importe <= 500;
    }
    EXPECT_EQ(ds.RecordCount(), expectedTwo);

    ds.CancelRange();
    // The full count returns only because the filter was already off; CancelRange lifts just the
    // range.
    EXPECT_EQ(ds.RecordCount(), kRows);
}

TEST_F(ClientDataSet10000, IndexFieldNamesFindKeyAndFindNearest)
{
    ds.SetIndexFieldNames(QStringLiteral("Nombre"));
    // FindKey takes a value for the current index, here the name, and moves to the row on an exact
    // match. A name that is absent gives false.
    EXPECT_TRUE(ds.FindKey({Variant("N05000")}));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 5000);
    EXPECT_FALSE(ds.FindKey({Variant("N99999")}));
    ds.FindNearest({Variant("N0500")}); // between N04999 and N05000
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 5000);
    // Sorts after every name. With no row at or beyond the key, the cursor is expected on the last
    // row and not at the end of the data set.
    ds.FindNearest({Variant("Z")});
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), kRows);
    // switching the order keeps the current record
    ds.FindKey({Variant("N00042")});
    ds.SetIndexFieldNames(QStringLiteral("Importe;Codigo"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 42);
}

// A new order shows the rows the filter let through, without asking the filter again, in the
// order a whole rebuild gives them: rows the index ranks alike keep the records' order, and a
// range, which belongs to the index, chooses its rows again.
TEST_F(ClientDataSet10000, ANewOrderKeepsTheFilteredRowsWithoutFilteringAgain)
{
    // Counts the handler's calls, which is how the test tells a reorder from a new filtering pass.
    // The handler keeps groups 0, 3, 6 and 9, so 4000 rows pass.
    int preguntas = 0;
    ds.SetOnFilterRecord([&](TDataSet *d, bool &accept) {
        ++preguntas;
        accept = d->FieldByName(QStringLiteral("Grupo"))->AsInteger() % 3 == 0;
    });
    ds.SetFiltered(true);
    // Switching the filter on asks exactly once per row; this is the baseline the later counts are
    // held against.
    ASSERT_EQ(preguntas, kRows);
    ds.AddIndex(QStringLiteral("PorGrupo"), QStringLiteral("Grupo"));
    ds.SetIndexName(QStringLiteral("PorGrupo"));
    EXPECT_EQ(preguntas, kRows);
    const QList<Row> ordenadas = Visible();
    ds.SetIndexName(QString());
    EXPECT_EQ(preguntas, kRows);
    QList<Row> esperadas;
    // Builds the stable order by hand: groups upwards, and within a group the codes as they were
    // added. An unstable sort on Grupo would fail the comparison by code.
    for (int g : {0, 3, 6, 9})
        for (int i = 1; i <= kRows; ++i)
            if (MakeRow(i).grupo == g) esperadas.append(MakeRow(i));
    ASSERT_EQ(ordenadas.size(), esperadas.size());
    for (int i = 0; i < ordenadas.size(); ++i) ASSERT_EQ(ordenadas[i].codigo, esperadas[i].codigo) << "row " << i;
    // Without an order the rows are the records' own order again.
    const QList<Row> sinOrden = Visible();
    ASSERT_EQ(sinOrden.size(), esperadas.size());
    // Ascending codes are the order of insertion, so this shows that clearing the index name
    // undoes the sort instead of leaving the rows grouped.
    for (int i = 1; i < sinOrden.size(); ++i) ASSERT_LT(sinOrden[i - 1].codigo, sinOrden[i].codigo);
    // With a range the new order asks again.
    ds.SetIndexName(QStringLiteral("PorGrupo"));
    // Set after choosing the index, because its bounds are values of that index's key.
    ds.SetRange({Variant(3)}, {Variant(6)});
    const int antes = preguntas;
    ds.AddIndex(QStringLiteral("GrupoImporte"), QStringLiteral("Grupo;Importe"));
    ds.SetIndexName(QStringLiteral("GrupoImporte"));
    // Only requires that the handler was asked again; how many times is left open.
    EXPECT_GT(preguntas, antes);
}

TEST(ClientDataSetIndexes, MixedDirectionsAndCase)
{
    TClientDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Grupo"), TFieldType::ftInteger);
    ds.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 10);
    ds.CreateDataSet();
    ds.AppendRecord({Variant(1), Variant("beta")});
    ds.AppendRecord({Variant(2), Variant("Alfa")});
    ds.AppendRecord({Variant(1), Variant("Alfa")});
    ds.AppendRecord({Variant(2), Variant("alfa")});
    // The fourth argument names the fields that run downwards, so Grupo descends while Nombre
    // still ascends, without ixDescending applying to the whole index.
    ds.AddIndex(QStringLiteral("Mixto"), QStringLiteral("Grupo;Nombre"), {}, QStringLiteral("Grupo"));
    ds.SetIndexName(QStringLiteral("Mixto"));
    QStringList rows;
    ds.First();
    while (!ds.Eof()) {
        rows << ds.FieldByName(QStringLiteral("Grupo"))->AsString() + ds.FieldByName(QStringLiteral("Nombre"))->AsString();
        ds.Next();
    }
    // groups downwards, names upwards in dictionary order (lower case before upper case)
    EXPECT_EQ(rows, (QStringList{"2alfa", "2Alfa", "1Alfa", "1beta"}));
    EXPECT_THROW(ds.SetIndexName(QStringLiteral("NoExiste")), EDatabaseError);
    // Added while "Mixto" stays the current index, and over rows that already repeat "Alfa" when
    // case is ignored. The definition is accepted; the uniqueness check is exercised at the next
    // Post.
    ds.AddIndex(QStringLiteral("Unico"), QStringLiteral("Nombre"), TIndexOption::ixUnique | TIndexOption::ixCaseInsensitive);
    ds.Append();
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("BETA"));
    // "BETA" equals the stored "beta" once case is ignored, so Post refuses it even though the
    // unique index is not the one ordering the rows.
    EXPECT_THROW(ds.Post(), EDatabaseError);
    // Discards the refused row, so no pending insert is left when the index is deleted.
    ds.Cancel();
    ds.DeleteIndex(QStringLiteral("Mixto"));
    // Deleting the current index also clears the chosen name.
    EXPECT_EQ(ds.IndexName(), QString());
}

TEST(ClientDataSetIndexes, PostedRowsTakeTheirPlaceInTheOrder)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.SetIndexFieldNames(QStringLiteral("Nombre"));
    ds.Append();
    ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(5);
    ds.FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Broca"));
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 2); // the cursor follows the posted row
    EXPECT_EQ(Column(ds, QStringLiteral("Nombre")),
              (QStringList{"Arandela", "Broca", "Clavo", "Tornillo", "Tuerca"}));
}

TEST(ClientDataSetLoading, FromAProviderOrADataSet)
{
    // Declared before the objects it owns so that it is destroyed after them. A QObject deletes
    // the children it still has, which must not happen to objects on the stack.
    QObject form;
    TClientDataSet source(&form);
    OpenArticulos(source);
    source.SetFilter(QStringLiteral("Codigo > 1"));
    source.SetFiltered(true);
    TDataSetProvider provider(&form);
    provider.setObjectName(QStringLiteral("DataSetProvider1"));
    provider.SetDataSet(&source);
    TClientDataSet client(&form);
    client.SetProviderName(QStringLiteral("DataSetProvider1"));
    client.Open();
    EXPECT_EQ(client.RecordCount(), 3); // the rows the source shows
    client.Close();
    client.SetProviderName(QStringLiteral("Otro"));
    // A wrong provider name is accepted when set and only fails on Open, when the provider is
    // needed.
    EXPECT_THROW(client.Open(), EDatabaseError);
    // Has neither owner nor provider: LoadFromDataSet copies straight from the source, again only
    // the rows its filter shows and in its order.
    TClientDataSet copy;
    copy.LoadFromDataSet(&source);
    EXPECT_EQ(Column(copy, QStringLiteral("Nombre")), (QStringList{"Tuerca", "Arandela", "Clavo"}));
    copy.EmptyDataSet();
    EXPECT_TRUE(copy.IsEmpty());
}

// A source with persistent fields hands over its calculated fields with the values it
// computes, also where the statement brought a column of the same name, and only the rows its
// own filter handler passes.
TEST(ClientDataSetLoading, CalculatedFieldsAndTheSourcesFilterHandler)
{
    QObject form;
    TClientDataSet source(&form);
    source.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
    source.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
    source.FieldDefs().Add(QStringLiteral("Calculado"), TFieldType::ftString, 20); // a column of the statement
    // Creates the persistent fields by hand. "Calculado" matches a defined column yet is marked as
    // calculated, while "Doble" has no column behind it. The kind is set before the field is
    // attached to the data set.
    for (const auto &[nombre, tipo, calculado] : {std::tuple{"Codigo", TFieldType::ftInteger, false},
                                                  std::tuple{"Nombre", TFieldType::ftString, false},
                                                  std::tuple{"Calculado", TFieldType::ftString, true},
                                                  std::tuple{"Doble", TFieldType::ftInteger, true}}) {
        TField *f = CreateFieldOfType(tipo, &source);
        f->SetFieldName(QString::fromLatin1(nombre));
        if (calculado) f->SetFieldKind(TFieldKind::fkCalculated);
        f->SetDataSet(&source);
    }
    source.OnCalcFields = [](TDataSet *ds) {
        ds->FieldByName(QStringLiteral("Calculado"))->SetAsString(ds->FieldByName(QStringLiteral("Nombre"))->AsString().toUpper());
        ds->FieldByName(QStringLiteral("Doble"))->SetAsInteger(2 * ds->FieldByName(QStringLiteral("Codigo"))->AsInteger());
    };
    source.CreateDataSet();
    for (const auto &[codigo, nombre] : {std::pair{1, "tornillo"}, std::pair{2, "tuerca"}, std::pair{3, "arandela"}}) {
        source.Append();
        source.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(codigo);
        source.FieldByName(QStringLiteral("Nombre"))->SetAsString(QString::fromLatin1(nombre));
        source.Post();
    }
    // Filters on a calculated value, so the calculation must have run before the row is judged.
    // The stored names are lower case: "tornillo" passes only as "TORNILLO", and "ARANDELA" is
    // turned away.
    source.SetOnFilterRecord([](TDataSet *ds, bool &accept) {
        accept = ds->FieldByName(QStringLiteral("Calculado"))->AsString().startsWith(u'T');
    });
    source.SetFiltered(true);
    TDataSetProvider provider(&form);
    provider.setObjectName(QStringLiteral("DataSetProvider1"));
    provider.SetDataSet(&source);
    TClientDataSet client(&form);
    client.SetProviderName(QStringLiteral("DataSetProvider1"));
    client.Open();
    EXPECT_EQ(Column(client, QStringLiteral("Calculado")), (QStringList{"TORNILLO", "TUERCA"}));
    EXPECT_EQ(Column(client, QStringLiteral("Doble")), (QStringList{"2", "4"}));
    // On the client the value is ordinary data delivered by the provider, not something to
    // calculate again.
    EXPECT_EQ(client.FieldByName(QStringLiteral("Doble"))->FieldKind(), TFieldKind::fkData);
}

// A change of index orders the rows visible, all or those a filter passes, and keeps the
// current row current wherever it lands.
TEST(ClientDataSetIndexes, AnotherIndexKeepsTheVisibleRowsAndTheCurrentOne)
{
    struct Caso
    {
        const char *filtro;
        const char *porImporte; // the codes ordered by amount
        const char *porNombre;  // and by name
    };
    // Row 4 costs 40.75, so "Importe < 20" drops it from both expected lists and leaves the others
    // in the same relative order.
    for (const Caso &c : {Caso{"", "2,5,3,1,4", "3,4,5,1,2"}, Caso{"Importe < 20", "2,5,3,1", "3,5,1,2"}}) {
        SCOPED_TRACE(c.filtro);
        TClientDataSet ds;
        DefineArticulos(ds);
        ds.CreateDataSet();
        AddArticulo(ds, 1, QStringLiteral("Tornillo"), 12.5);
        AddArticulo(ds, 2, QStringLiteral("Tuerca"), -181.50);
        AddArticulo(ds, 3, QStringLiteral("Arandela"), 2.5);
        AddArticulo(ds, 4, QStringLiteral("Broca"), 40.75);
        AddArticulo(ds, 5, QStringLiteral("Clavo"), 2.25);
        ds.SetFilter(QString::fromLatin1(c.filtro));
        ds.SetFiltered(true);
        ASSERT_TRUE(ds.Locate(QStringLiteral("Codigo"), Variant(1)));
        ds.SetIndexFieldNames(QStringLiteral("Importe"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 1);
        EXPECT_EQ(Column(ds, QStringLiteral("Codigo")).join(u','), QString::fromLatin1(c.porImporte));
        ASSERT_TRUE(ds.Locate(QStringLiteral("Codigo"), Variant(5)));
        ds.SetIndexFieldNames(QStringLiteral("Nombre"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Codigo"))->AsInteger(), 5);
        // By name, "Clavo" follows "Arandela" and "Broca", which makes it third. With "Broca"
        // filtered out it is second.
        EXPECT_EQ(ds.RecNo(), c.filtro[0] ? 2 : 3);
        EXPECT_EQ(Column(ds, QStringLiteral("Codigo")).join(u','), QString::fromLatin1(c.porNombre));
    }
}

// The change log counts each row once, against its values as the provider gave them or as
// they were when the log was last merged: a row edited back to them is no change, a row added
// and deleted again leaves no trace, and a row added before a merge is one of those rows after.
TEST(ClientDataSetChanges, EachRowCountsAgainstItsValuesAsTheyCame)
{
    // The ASSERT inside leaves only this lambda, not the test, so a failed Locate is reported and
    // the case carries on. The amounts used are exact in binary, so an edit back to 12.5 restores
    // precisely the original value.
    const auto editar = [](TClientDataSet &c, int codigo, double importe) {
        ASSERT_TRUE(c.Locate(QStringLiteral("Codigo"), Variant(codigo)));
        c.Edit();
        c.FieldByName(QStringLiteral("Importe"))->SetAsFloat(importe);
        c.Post();
    };
    const auto borrar = [](TClientDataSet &c, int codigo) {
        ASSERT_TRUE(c.Locate(QStringLiteral("Codigo"), Variant(codigo)));
        c.Delete();
    };
    const auto anadir = [](TClientDataSet &c, int codigo, double importe) {
        c.AppendRecord({Variant(codigo), Variant(QStringLiteral("Nuevo")), Variant(importe)});
    };
    // One scenario: the changes to make on a freshly opened client and the change count they
    // should leave. The functions capture the helper lambdas by reference, so they must not
    // outlive this test body.
    struct Caso
    {
        const char *nombre;
        std::function<void(TClientDataSet &)> cambios;
        int esperados;
    };
    // The count is a net difference per row, not a number of operations. Editing row 1 from 12.5
    // to 7.25 and back gives 0, while deleting it and adding code 1 again gives 2, one deletion
    // and one insertion. Merging moves the baseline: after 7.25 is merged, going back to 12.5
    // counts as 1, and deleting a merged addition counts as 1 where deleting an unmerged one
    // counts as 0.
    const QList<Caso> casos = {
        {"nothing", [](TClientDataSet &) {}, 0},
        {"edited once", [&](TClientDataSet &c) { editar(c, 1, 7.25); }, 1},
        {"edited twice", [&](TClientDataSet &c) { editar(c, 1, 7.25); editar(c, 1, 8.75); }, 1},
        {"edited and back", [&](TClientDataSet &c) { editar(c, 1, 7.25); editar(c, 1, 12.5); }, 0},
        {"edited, then deleted", [&](TClientDataSet &c) { editar(c, 2, 7.25); borrar(c, 2); }, 1},
        {"two rows edited, one deleted",
         [&](TClientDataSet &c) { editar(c, 2, 7.25); editar(c, 3, -0.5); borrar(c, 1); }, 3},
        {"added, then deleted", [&](TClientDataSet &c) { anadir(c, 9, 3.75); borrar(c, 9); }, 0},
        {"deleted, then added", [&](TClientDataSet &c) { borrar(c, 1); anadir(c, 1, 12.5); }, 2},
        {"edited, merged", [&](TClientDataSet &c) { editar(c, 1, 7.25); c.MergeChangeLog(); }, 0},
        {"edited, merged, edited back",
         [&](TClientDataSet &c) { editar(c, 1, 7.25); c.MergeChangeLog(); editar(c, 1, 12.5); }, 1},
        {"added, merged, edited back",
         [&](TClientDataSet &c) { anadir(c, 9, 3.75); c.MergeChangeLog(); editar(c, 9, 4.5); editar(c, 9, 3.75); }, 0},
        {"added, merged, deleted", [&](TClientDataSet &c) { anadir(c, 9, 3.75); c.MergeChangeLog(); borrar(c, 9); }, 1},
        {"added, merged, added", [&](TClientDataSet &c) { anadir(c, 9, 3.75); c.MergeChangeLog(); anadir(c, 8, -2.5); }, 1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QObject form;
        TClientDataSet source(&form);
        DefineArticulos(source);
        source.CreateDataSet();
        AddArticulo(source, 1, QStringLiteral("Tornillo"), 12.5);
        AddArticulo(source, 2, QStringLiteral("Tuerca"), -181.50);
        AddArticulo(source, 3, QStringLiteral("Arandela"), 2.5);
        TDataSetProvider provider(&form);
        provider.setObjectName(QStringLiteral("DataSetProvider1"));
        provider.SetDataSet(&source);
        TClientDataSet client(&form);
        client.SetProviderName(QStringLiteral("DataSetProvider1"));
        client.Open();
        caso.cambios(client);
        EXPECT_EQ(client.ChangeCount(), caso.esperados);
        // Closed and opened again, the rows are the provider's as they are now: no changes.
        client.Close();
        client.Open();
        EXPECT_EQ(client.ChangeCount(), 0);
    }
}

// Indexes sort up or down; their definitions and the chosen index outlive Close and Open,
// whether they were added before the data set opened or while it was open, so a form that
// closes, clears the index name and deletes the index it added finds it still there.
// Keys of numbers, dates and nulls, ascending and descending, with ties: the rows come in the
// order CompareValues gives them, ties in the order they were added; a text among them sorts
// the same way.
TEST(ClientDataSetIndexes, NumericKeysWithNullsAndTiesKeepTheValuesOrder)
{
    const Variant nulo = Variant::null();
    // Each row holds code, amount and date. Amounts repeat in pairs, including the nulls, and
    // dates repeat across different amounts, so both the second key and the order of insertion get
    // to decide places.
    const QList<QList<Variant>> filas = {
        {Variant(1), Variant(12.5), Variant::fromDateTime(46000.5)},
        {Variant(2), nulo, Variant::fromDateTime(46000.25)},
        {Variant(3), Variant(-181.5), nulo},
        {Variant(4), Variant(2.5), Variant::fromDateTime(46000.25)},
        {Variant(5), Variant(12.5), Variant::fromDateTime(45999)},
        {Variant(6), nulo, nulo},
        {Variant(7), Variant(-181.5), Variant::fromDateTime(46000.5)},
        {Variant(8), Variant(2.5), Variant::fromDateTime(46000.25)},
        {Variant(9), Variant(0), Variant::fromDateTime(46000.5)},
    };
    struct Caso
    {
        const char *campos, *descendentes;
        QList<int> esperados;
    };
    // Nulls rank lowest: first going up, last going down. Ties stay in insertion order even when
    // descending, so 12.5 gives 1, 5 in both directions. With Importe up and Fecha down, rows 3
    // and 7 share -181.5; row 7 has a date and row 3 a null, hence 7, 3. The dates 46000.25 of
    // rows 4 and 8 tie as well, so they keep their order.
    const QList<Caso> casos = {
        {"Importe", "", {2, 6, 3, 7, 9, 4, 8, 1, 5}},
        {"Importe", "Importe", {1, 5, 4, 8, 9, 3, 7, 2, 6}},
        {"Importe;Fecha", "Fecha", {2, 6, 7, 3, 9, 4, 8, 1, 5}},
        {"Fecha;Importe", "Importe", {3, 6, 5, 4, 8, 2, 1, 9, 7}},
        {"Fecha;Codigo", "Fecha;Codigo", {9, 7, 1, 8, 4, 2, 5, 6, 3}},
        {"Nombre;Importe", "", {2, 6, 3, 7, 9, 4, 8, 1, 5}},
    };
    for (const Caso &caso : casos) {
        TClientDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        ds.FieldDefs().Add(QStringLiteral("Fecha"), TFieldType::ftDateTime);
        ds.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 10);
        ds.CreateDataSet();
        // Every row gets the same text, so in the "Nombre;Importe" case the amount alone decides
        // and the result must equal that of the plain "Importe" case.
        for (const QList<Variant> &f : filas) ds.AppendRecord(f + QList<Variant>{Variant(QStringLiteral("Pieza"))});
        ds.AddIndex(QStringLiteral("Orden"), QString::fromLatin1(caso.campos), {}, QString::fromLatin1(caso.descendentes));
        ds.SetIndexName(QStringLiteral("Orden"));
        QList<int> codigos;
        for (ds.First(); !ds.Eof(); ds.Next()) codigos << ds.FieldByName(QStringLiteral("Codigo"))->AsInteger();
        EXPECT_EQ(codigos, caso.esperados) << caso.campos << " / " << caso.descendentes;
    }
}

TEST(ClientDataSetIndexes, DefinitionsOutliveCloseAndOpen)
{
    QObject form;
    TClientDataSet source(&form);
    OpenArticulos(source);
    TDataSetProvider provider(&form);
    provider.setObjectName(QStringLiteral("DataSetProvider1"));
    provider.SetDataSet(&source);
    TClientDataSet ds(&form);
    ds.SetProviderName(QStringLiteral("DataSetProvider1"));
    // Defined before the first Open, when the data set has no rows yet; it is put to use only
    // after the second Open.
    ds.AddIndex(QStringLiteral("PorNombre"), QStringLiteral("Nombre"));
    ds.Open();
    ds.AddIndex(QStringLiteral("ImporteAbajo"), QStringLiteral("Importe;Codigo"), TIndexOption::ixDescending);
    ds.SetIndexName(QStringLiteral("ImporteAbajo"));
    EXPECT_EQ(Column(ds, QStringLiteral("Nombre")), (QStringList{"Clavo", "Arandela", "Tuerca", "Tornillo"}));
    // Removes the index in use, so a new one is chosen before the order is checked again.
    ds.DeleteIndex(QStringLiteral("ImporteAbajo"));
    ds.AddIndex(QStringLiteral("ImporteArriba"), QStringLiteral("Importe;Codigo"));
    ds.SetIndexName(QStringLiteral("ImporteArriba"));
    EXPECT_EQ(Column(ds, QStringLiteral("Nombre")), (QStringList{"Tornillo", "Tuerca", "Arandela", "Clavo"}));
    ds.Close();
    // "PorNombre" and "ImporteArriba" remain, one added while closed and one while open; the
    // deleted "ImporteAbajo" does not come back.
    ASSERT_EQ(ds.IndexDefs().size(), 2);
    EXPECT_EQ(ds.IndexName(), "ImporteArriba");
    ds.Open(); // the chosen index orders the new rows
    EXPECT_EQ(Column(ds, QStringLiteral("Nombre")), (QStringList{"Tornillo", "Tuerca", "Arandela", "Clavo"}));
    ds.SetIndexName(QStringLiteral("PorNombre"));
    EXPECT_EQ(Column(ds, QStringLiteral("Nombre")), (QStringList{"Arandela", "Clavo", "Tornillo", "Tuerca"}));
    ds.Close();
    ds.SetIndexName(QString());
    // Works on the closed data set. The second call throws because the definition is already gone,
    // so deleting is not a silent no-op for unknown names.
    EXPECT_NO_THROW(ds.DeleteIndex(QStringLiteral("ImporteArriba")));
    EXPECT_THROW(ds.DeleteIndex(QStringLiteral("ImporteArriba")), EDatabaseError);
    ASSERT_EQ(ds.IndexDefs().size(), 1);
    EXPECT_EQ(ds.IndexDefs().first().Name, "PorNombre");
}

} // namespace

namespace {

TEST(ClientDataSetAggregates, FunctionsOverTheVisibleRows)
{
    TClientDataSet ds;
    OpenArticulos(ds);
    ds.SetAggregatesActive(true);
    // Function names are read without regard to case, and the next lines show that spaces inside
    // the parentheses and square brackets round a field name are accepted too.
    EXPECT_DOUBLE_EQ(ds.Aggregates().Add(QStringLiteral("avg(Importe)"))->Value().toDouble(), 25.0);
    EXPECT_EQ(ds.Aggregates().Add(QStringLiteral("MIN( Nombre )"))->Value().toString(), "Arandela");
    // Rows are present, as the average shows, so a count of 0 means that COUNT on a field counts
    // its non-null values, unlike COUNT(*), which counts rows.
    EXPECT_EQ(ds.Aggregates().Add(QStringLiteral("COUNT(Fecha)"))->Value().toInt(), 0);
    TAggregate *sum = ds.Aggregates().Add(QStringLiteral("SUM([Importe])"), QStringLiteral("Total"));
    // Looks an aggregate up by its given name, ignoring case, and returns the same object that Add
    // returned.
    EXPECT_EQ(ds.Aggregates().Find(QStringLiteral("total")), sum);
    ds.SetFilter(QStringLiteral("Importe > 100"));
    ds.SetFiltered(true);
    EXPECT_TRUE(sum->Value().isNull()); // no rows: null, as the platform's totals
    // A malformed expression is refused by Add itself: SUM needs a field, and bare arithmetic is
    // not an aggregate.
    EXPECT_THROW(ds.Aggregates().Add(QStringLiteral("SUM(*)")), EDatabaseError);
    EXPECT_THROW(ds.Aggregates().Add(QStringLiteral("Importe * 2")), EDatabaseError);
    // The expression is well formed, so Add takes it; the missing field only surfaces when the
    // value is asked for.
    TAggregate *unknown = ds.Aggregates().Add(QStringLiteral("SUM(NoHay)"));
    EXPECT_THROW(unknown->Value(), EDatabaseError);
}

} // namespace
