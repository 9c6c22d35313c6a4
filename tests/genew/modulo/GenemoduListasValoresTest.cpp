// Pick-list checks, combo lists read from tables, calculated-field filters and TieneFiltros.
#include "tests/genew/AplicacionPrueba.h"
#include "tests/genew/GenemoduFixture.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBGridColumns.h"

namespace {

// Fixture in which each test creates its own PROVINCIA table. The rows go in out of alphabetical
// order and hold one name twice, so both the ordering and the removal of duplicates can be seen in
// the lists read back.
class GenemoduListasValoresTest : public GenemoduFixture
{
protected:
    // Runs once, ahead of the first per-test SetUp, because the pick-list test builds a grid and a
    // combo box.
    static void SetUpTestSuite() { AplicacionWidgetsPrueba(); }
    void SetUp() override
    {
        GenemoduFixture::SetUp();
        Ejecutar(QStringLiteral("CREATE TABLE PROVINCIA (Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "CONSTRAINT PROVINCIA_Clave1 PRIMARY KEY (Codigo))"));
        // Codes B and C share the name 'Bilbao': a list of names must show it once, while a filter
        // on that name must give both codes.
        Ejecutar(QStringLiteral("INSERT INTO PROVINCIA VALUES ('B', 'Bilbao'), ('A', 'Álava'), ('C', 'Bilbao'), ('D', 'Zamora')"));
    }
};

// The same value is checked against a grid column's pick list and against a combo box's items.
// Each control has its own message wording, "columna" for the grid and "campo" for the combo box.
TEST_F(GenemoduListasValoresTest, PickListsCompareWithCase)
{
    TClientDataSet datos;
    datos.FieldDefs().Add(QStringLiteral("Urgente"), TFieldType::ftString, 2);
    datos.CreateDataSet();
    // Append leaves the dataset in insert state, so the field can be assigned. The row is never
    // posted, and the Cancel at the end drops it.
    datos.Append();
    TField *campo = datos.FieldByName(QStringLiteral("Urgente"));
    TDataSource fuente;
    fuente.SetDataSet(&datos);
    TKRMDBGrid rejilla;
    rejilla.SetDataSource(&fuente);
    TColumn *columna = rejilla.Columns().Add();
    columna->SetFieldName(QStringLiteral("Urgente"));
    columna->Title().SetCaption(QStringLiteral("Urgente"));
    columna->SetPickList({QStringLiteral("SI"), QStringLiteral("NO")});
    // The grid check depends on the selected column, so the assertion below stops the test if
    // column 0 is not the one bound to campo.
    rejilla.SetSelectedIndex(0);
    ASSERT_EQ(rejilla.SelectedField(), campo);

    campo->SetAsString(QStringLiteral("SI"));
    EXPECT_TRUE(TModuloDatos::ValidacionPickList(&rejilla, campo));
    campo->SetAsString(QStringLiteral("si"));
    EXPECT_FALSE(TModuloDatos::ValidacionPickList(&rejilla, campo));
    // Comparing the whole list also proves that the accepted "SI" raised no dialog.
    EXPECT_EQ(Dialogos(), QStringList{QStringLiteral("A|¡ El valor \"si\" de la columna \"Urgente\" no es correcto !")});

    TDBComboBox combo;
    combo.SetItems({QStringLiteral("SI"), QStringLiteral("NO")});
    combo.SetDataSource(&fuente);
    combo.SetDataField(QStringLiteral("Urgente"));
    // The field still holds "si" from the grid check, so the combo box has to reject the same
    // value.
    EXPECT_FALSE(TModuloDatos::ValidacionPickList(&combo, campo));
    EXPECT_EQ(Dialogos().last(), QStringLiteral("A|¡El valor \"si\" del campo \"Urgente\" no es correcto!"));
    // With no control there is no list to compare with, and even "si" passes.
    EXPECT_TRUE(TModuloDatos::ValidacionPickList(nullptr, campo));
    datos.Cancel();
}

TEST_F(GenemoduListasValoresTest, ComboListsReadDistinctValuesThenTheFixedOnes)
{
    // The table gives Álava, Bilbao and Zamora, then the fixed values follow. Zamora is already in
    // the list and is not repeated, so only Otra is added. Every entry, the last included, ends in
    // a line break.
    EXPECT_EQ(TModuloDatos::ListaParaComboBox(QStringLiteral("PROVINCIA"), QStringLiteral("Nombre"), QStringLiteral("Zamora;Otra"),
                                             QString(), QString()),
              QStringLiteral("Álava\r\nBilbao\r\nZamora\r\nOtra\r\n"));
    // The condition leaves only rows B and C, and the Separador option replaces the line break,
    // again after the last entry too.
    EXPECT_EQ(TModuloDatos::ListaParaComboBox(QStringLiteral("PROVINCIA"), QStringLiteral("Codigo"), QString(),
                                             QStringLiteral("Nombre = 'Bilbao'"), QStringLiteral("Separador=|")),
              QStringLiteral("B|C|"));
    // A failing statement ends the reading silently.
    EXPECT_EQ(TModuloDatos::ListaParaComboBox(QStringLiteral("NOHAY"), QStringLiteral("Codigo"), QStringLiteral("X"), QString(),
                                             QString()),
              QStringLiteral("X\r\n"));
    EXPECT_TRUE(Dialogos().isEmpty()) << Dialogos().join(u'\n').toStdString();
}

// Each filter line reads "field;operator;value" and is compared with values passed in separately,
// not with a current record of the dataset, which is never opened here.
TEST_F(GenemoduListasValoresTest, CalculatedFieldsPassOrFailTheFilterLines)
{
    TClientDataSet datos;
    auto *codigo = new TIntegerField(&datos);
    codigo->SetFieldName(QStringLiteral("Codigo"));
    codigo->SetDataSet(&datos);
    auto *total = new TFloatField(&datos);
    total->SetFieldName(QStringLiteral("Total"));
    total->SetCalculated(true);
    total->SetDataSet(&datos);
    auto *nombre = new TStringField(&datos);
    nombre->SetFieldName(QStringLiteral("Titulo"));
    nombre->SetCalculated(true);
    nombre->SetDataSet(&datos);
    // The values follow the order of the calculated fields alone: 12.5 belongs to Total and "abc"
    // to Titulo. Codigo is not calculated and has no place in the array.
    const Variant valores = Variant::fromArray({Variant(12.5), Variant(QStringLiteral("abc"))});
    struct Caso
    {
        QStringList lineas;
        bool pasa;
    };
    // With Total at 12.5, ">= 12" holds and "<= 12" fails, and "12,5" is read with a decimal
    // comma. Field names match without case ("total"), but text values do not ("ABC" against
    // "abc"). An empty list passes.
    const QList<Caso> casos = {
        {{}, true},
        {{QStringLiteral("total;>=;12")}, true},
        {{QStringLiteral("Total;<=;12")}, false},
        {{QStringLiteral("Total;=;12,5"), QStringLiteral("Titulo;=;abc")}, true},
        {{QStringLiteral("Titulo;=;ABC")}, false},
        {{QStringLiteral("Codigo;=;99")}, true}, // not a calculated field
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lineas.join(u' ').toStdString());
        TStringList lista;
        lista.AddStrings(c.lineas);
        EXPECT_EQ(TModuloDatos::FiltrarCamposCalculadosOK(&datos, valores, lista), c.pasa);
    }
}

// A range limits the rows too, but it is not counted as a filter, nor is a user filter made only
// of a line break.
TEST_F(GenemoduListasValoresTest, OnlyFiltersCountAsFilters)
{
    TKRMTable t;
    t.SetDatabaseName(QString());
    t.SetTableName(QStringLiteral("PROVINCIA"));
    // Loaded is called by hand because this table is built in code and no form loading does it.
    t.Loaded();
    t.Open();
    t.SetRange({TVarRec(QStringLiteral("A"))}, {TVarRec(QStringLiteral("B"))});
    EXPECT_FALSE(TModuloDatos::TieneFiltros(&t));
    t.SetFiltroUsuario(QStringLiteral("\r\n"));
    EXPECT_FALSE(TModuloDatos::TieneFiltros(&t));
    t.SetFiltroUsuario(QStringLiteral("Nombre = 'Bilbao'"));
    EXPECT_TRUE(TModuloDatos::TieneFiltros(&t));
}

} // namespace
