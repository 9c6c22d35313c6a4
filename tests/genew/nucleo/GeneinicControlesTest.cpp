/*
 * Exercises the kernel methods that adapt a form to the company's and user's settings: numeric and
 * date masks, hints, hidden controls and read-only tables. The fixture fills the global masks and
 * name lists and puts a lambda in the data module's services, so that a test decides through
 * guardado what the user's stored variable holds. A test then builds a form, passes it to a nucleo
 * method and checks the widgets, the fields or the global ControlesNoVisibles. Since masks, lists,
 * services and the active flag are globals, SetUp sets them before each test and TearDown clears
 * them, or one test's values would reach the next.
 */
#include "tests/genew/GeneinicPrueba.h"

#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/NumericFields.h"
#include "platform/db/StringFields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/PopupMenu.h"

#include <QTabWidget>

namespace {

// A form "fPrueba" with a panel holding an edit box, a tab control with two pages, and a grid
// over the data set "Table1" (Codigo, Nombre, Importe).
struct FormPrueba
{
    // The object names matter as much as the widgets: the hint and the entries of the hidden list
    // are paths built from them, such as fPrueba.Panel1.
    FormPrueba()
    {
        form.setObjectName(QStringLiteral("fPrueba"));
        panel = new QWidget(&form);
        panel->setObjectName(QStringLiteral("Panel1"));
        // The edit box is a child of the panel and not of the form, so its hint can show that the
        // path starts at the form whatever the nesting.
        edit = new TDBEdit(panel);
        edit->setObjectName(QStringLiteral("EditNombre"));
        pestanas = new QTabWidget(&form);
        pestanas->setObjectName(QStringLiteral("PageControl1"));
        for (const char *n : {"TabSheet1", "TabSheet2"}) {
            auto *p = new QWidget;
            p->setObjectName(QString::fromLatin1(n));
            pestanas->addTab(p, QString::fromLatin1(n));
        }
        tabla = new TClientDataSet(&form);
        tabla->setObjectName(QStringLiteral("Table1"));
        tabla->FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
        tabla->FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
        tabla->FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        // The data set is created before the grid is bound to it, and the grid then has a column
        // for each field without any being added by hand.
        tabla->CreateDataSet();
        fuente = new TDataSource(&form);
        fuente->setObjectName(QStringLiteral("DataSource1"));
        fuente->SetDataSet(tabla);
        rejilla = new TDBGrid(&form);
        rejilla->setObjectName(QStringLiteral("DBGrid1"));
        rejilla->SetDataSource(fuente);
    }
    // The callers use the result without a null check, so the field must have a column in the
    // grid.
    TColumn *Columna(const char *campo) { return rejilla->Columns().ColumnOfField(QString::fromLatin1(campo)); }

    // The form is held by value and is the parent of the panel, tabs, data set, source and grid;
    // the raw pointers below own nothing and die with it.
    TForm form;
    QWidget *panel;
    TDBEdit *edit;
    QTabWidget *pestanas;
    TClientDataSet *tabla;
    TDataSource *fuente;
    TDBGrid *rejilla;
};

class GeneinicControles : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        // The six masks differ from one another, so comparing a result with one entry proves which
        // entry was chosen.
        const QString mascaras[6] = {"#,##0.00", "0.0", "#,##0.0000", "#,##0.000", "0", "00"};
        for (int i = 0; i < 6; ++i) PlantillasNumericas[i] = mascaras[i];
        // The index of a list is the index of the mask it selects: a field name containing Peso
        // takes mask 1, one containing Unidades takes mask 4. Lists 2 and 3 stay empty here, and
        // the names with Precio, Importe or Total still get masks 2 and 3.
        ListasPlantillas[1] = QStringList{QStringLiteral("Peso"), QStringLiteral("Volumen")};
        ListasPlantillas[4] = QStringList{QStringLiteral("Unidades")};
        ListasPlantillas[5] = QStringList{QStringLiteral("TotalLineas")};
        // The lambda captures the fixture, so it must not outlive the test. It records each
        // reading as user|variable and gives back the caller's default while guardado is null.
        ServiciosModuloDatos().leerConfiguracionUsuario = [this](const QString &u, const QString &v,
                                                                const QString &defecto) {
            lecturas << u + u'|' + v;
            return guardado.isNull() ? defecto : guardado;
        };
        ModuloDatosActivo = true;
        ControlesNoVisibles.clear();
    }
    void TearDown() override
    {
        // Drops the lambda that points to this fixture before the fixture is destroyed.
        ServiciosModuloDatos() = TServiciosModuloDatos{};
        ModuloDatosActivo = false;
        for (auto &m : PlantillasNumericas) m.clear();
        for (auto &l : ListasPlantillas) l.clear();
        ControlesNoVisibles.clear();
        NucleoGeneinic::TearDown();
    }

    QString guardado;
    QStringList lecturas;
};

} // namespace

TEST_F(GeneinicControles, ReasignaPlantillaChoosesTheMaskByTheFieldName)
{
    struct Caso
    {
        const char *nombre;
        int entrada;
    } casos[] = {
        {"PrecioVenta", 2},      {"precio", 2},         {"ImporteTotal", 3}, {"TotalImporte", 3},
        {"PesoNeto", 1},         {"VOLUMEN", 1},        {"UnidadesPedidas", 4},
        {"TotalLineasPedido", 5}, // a list fragment comes before "Total"
        {"TotalPedido", 3},      {"Cantidad", 0},       {"", 0},
    };
    // VOLUMEN matches the fragment Volumen, so case does not count. TotalLineasPedido contains
    // both TotalLineas (mask 5) and Total (mask 3) and must give 5. A name that matches nothing
    // falls back to mask 0.
    for (const auto &c : casos)
        EXPECT_EQ(nucleo->ReasignaPlantilla(QString::fromLatin1(c.nombre)), PlantillasNumericas[c.entrada]) << c.nombre;
    // an empty fragment matches nothing
    ListasPlantillas[2] = QStringList{QString()};
    // Every string contains the empty one, so a plain search would give Cantidad mask 2 instead of
    // 0.
    EXPECT_EQ(nucleo->ReasignaPlantilla(QStringLiteral("Cantidad")), PlantillasNumericas[0]);
}

TEST_F(GeneinicControles, OnlyTheStandardMaskMarkerTakesTheCompanysMask)
{
    TForm form;
    auto *precio = new TFloatField(&form);
    precio->SetFieldName(QStringLiteral("PrecioCoste"));
    precio->SetDisplayFormat(QStringLiteral("#,###.##"));
    auto *propio = new TFloatField(&form);
    propio->SetFieldName(QStringLiteral("PrecioVenta"));
    propio->SetDisplayFormat(QStringLiteral("0.00"));
    auto *sinFormato = new TFloatField(&form);
    sinFormato->SetFieldName(QStringLiteral("Importe"));
    // PrecioCoste and PrecioVenta would both select mask 2 by name. Only the first carries the
    // marker #,###.## and changes; the second keeps its own 0.00, and a field without a format
    // stays without one.
    nucleo->ReasignaPlantillaComponentes(&form);
    EXPECT_EQ(precio->DisplayFormat(), PlantillasNumericas[2]);
    EXPECT_EQ(propio->DisplayFormat(), "0.00");
    EXPECT_EQ(sinFormato->DisplayFormat(), "");
}

// The shared routines' number formatting reads the company's masks through the kernel's value
// reader: mask 0 the standard one, 1 to 5 the extended ones; a mask out of range reads as 0.
TEST_F(GeneinicControles, NumbersAreFormattedWithTheCompanysMasksThroughTheKernel)
{
    // Replaces two of the fixture's masks; entry 4 is still "0", which is why 7 is shown without
    // decimals. Mask 9 does not exist and gives the same text as mask 0.
    PlantillasNumericas[0] = QStringLiteral("#,###.##");
    PlantillasNumericas[1] = QStringLiteral("0.000");
    struct Caso
    {
        int mascara;
        double valor;
        const char *texto;
    } casos[] = {
        {0, 1234.5, "1.234,5"}, {1, 2, "2,000"}, {4, 7, "7"}, {9, 1234.5, "1.234,5"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(FormatearNumero(c.mascara, c.valor), QString::fromLatin1(c.texto)) << c.mascara;
    // Index 6 is one past the last mask and x is no number: both read as an empty text and raise
    // nothing.
    EXPECT_EQ(ValorKernelPorNombre(QStringLiteral("PlantillasNumericas[6]")), QString());
    EXPECT_EQ(ValorKernelPorNombre(QStringLiteral("PlantillasNumericas[x]")), QString());
}

TEST_F(GeneinicControles, TimeFieldsShowAndReadTimesAndOtherDateTimesDates)
{
    ScopedFormatSettings ajustes(SpanishFormatSettings());
    TModuloDatos modulo;
    // The global points to a local object, so it has to be set back to null before this test
    // returns.
    ModuloDatos = &modulo;
    TClientDataSet ds;
    ds.setObjectName(QStringLiteral("Partes"));
    ds.FieldDefs().Add(QStringLiteral("HoraInicio"), TFieldType::ftDateTime);
    ds.FieldDefs().Add(QStringLiteral("Fecha"), TFieldType::ftDateTime);
    ds.CreateDataSet();
    TField *hora = ds.FieldByName(QStringLiteral("HoraInicio"));
    TField *fecha = ds.FieldByName(QStringLiteral("Fecha"));
    hora->SetEditMask(QStringLiteral("!90:00;1;_"));
    // Both fields are of type ftDateTime, so the name is what tells the time field from the date
    // field. The time field also loses its edit mask.
    nucleo->ReasignaPlantillaComponente(hora);
    nucleo->ReasignaPlantillaComponente(fecha);
    EXPECT_EQ(qobject_cast<TDateTimeField *>(hora)->DisplayFormat(), "HH:MM:SS");
    EXPECT_EQ(hora->EditMask(), "");

    // A row must be in edition before its fields can be written; Cancel below discards it.
    ds.Append();
    hora->SetText(QStringLiteral("10")); // an hour alone: completed, and no endless loop
    EXPECT_EQ(hora->Text(), "10:00:00");
    fecha->SetAsDateTime(EncodeDate(2024, 3, 5));
    EXPECT_EQ(fecha->Text(), "05/03/2024");
    // The zero date stands for no date and shows as an empty text.
    fecha->SetAsFloat(0);
    EXPECT_EQ(fecha->Text(), "");
    ds.Cancel();
    ModuloDatos = nullptr;
}

TEST_F(GeneinicControles, ReasignaHintNamesEveryControlAndLoadsTheHiddenList)
{
    FormPrueba f;
    guardado = QStringLiteral("fPrueba.Panel1");
    nucleo->ReasignaHint(&f.form);
    EXPECT_EQ(f.edit->Hint(), "fPrueba.EditNombre"); // inside a panel, still the form's
    EXPECT_EQ(ControlesNoVisibles, QStringList{QStringLiteral("fPrueba.Panel1")});
    // a list already loaded is kept
    guardado = QStringLiteral("otro");
    nucleo->ReasignaHint(&f.form);
    EXPECT_EQ(ControlesNoVisibles, QStringList{QStringLiteral("fPrueba.Panel1")});
}

TEST_F(GeneinicControles, HintsStaySixtyMillisecondsPerCharacter)
{
    QString hint(50, u'x');
    bool mostrar = true;
    int tiempo = 0;
    // 50 characters at 60 ms each give the 3000 ms expected, whatever time came in.
    nucleo->HintAppEventShowHint(hint, mostrar, tiempo);
    EXPECT_EQ(tiempo, 3000);
    EXPECT_TRUE(mostrar);
}

TEST_F(GeneinicControles, ReasignaVisibleHidesControlsPagesAndGridColumns)
{
    FormPrueba f;
    // In Qt a child of a window that was never shown reports isVisible() as false, so without this
    // call the panel's check would pass for nothing and the grid's would fail.
    f.form.show();
    // A column's entry is the grid's path followed by the data set's name and the field's name,
    // joined without a separator: Table1 and Nombre. The lower-case tabsheet2 must still find
    // TabSheet2, and neither the repeated panel nor the final comma adds an entry to the list.
    guardado = QStringLiteral("fPrueba.Panel1,fPrueba.DBGrid1.Table1Nombre,fPrueba.tabsheet2,fPrueba.Panel1,");
    nucleo->ReasignaVisible(&f.form);
    EXPECT_EQ(lecturas, QStringList{QStringLiteral("0|ControlesNoVisibles")});
    EXPECT_FALSE(f.panel->isVisible());
    EXPECT_TRUE(f.rejilla->isVisible());
    EXPECT_FALSE(f.Columna("Nombre")->Visible());
    EXPECT_TRUE(f.Columna("Codigo")->Visible());
    EXPECT_TRUE(f.pestanas->isTabVisible(0));
    EXPECT_FALSE(f.pestanas->isTabVisible(1));
    EXPECT_EQ(ControlesNoVisibles.size(), 3); // sorted, the repeated one once
    EXPECT_TRUE(std::is_sorted(ControlesNoVisibles.begin(), ControlesNoVisibles.end(),
                               [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
}

TEST_F(GeneinicControles, ReasignaVisibleHidesColumnsOfAGridWithoutDataSource)
{
    FormPrueba f;
    // Without a source there is no data set to name or to supply columns, so the columns are added
    // by hand. The entry still hides Nombre although the text before the field name belongs to no
    // data set.
    f.rejilla->SetDataSource(nullptr);
    for (const char *campo : {"Codigo", "Nombre"}) f.rejilla->Columns().Add()->SetFieldName(QString::fromLatin1(campo));
    guardado = QStringLiteral("fPrueba.DBGrid1.CualquierCosaNombre,");
    nucleo->ReasignaVisible(&f.form);
    EXPECT_FALSE(f.Columna("Nombre")->Visible());
    EXPECT_TRUE(f.Columna("Codigo")->Visible());
}

TEST_F(GeneinicControles, AnEmptyVariableOrNoDataModuleHidesNothing)
{
    FormPrueba f;
    f.form.show();
    ControlesNoVisibles = QStringList{QStringLiteral("previo")};
    guardado = QString(QStringLiteral(""));
    nucleo->ReasignaVisible(&f.form);
    EXPECT_TRUE(f.panel->isVisible());
    EXPECT_EQ(ControlesNoVisibles, QStringList{QStringLiteral("previo")});

    guardado = QStringLiteral("fPrueba.Panel1,");
    ModuloDatosActivo = false;
    nucleo->ReasignaVisible(&f.form);
    EXPECT_TRUE(f.panel->isVisible());
    // The one reading is that of the first call; with the data module inactive the variable is not
    // even asked for.
    EXPECT_TRUE(lecturas.size() == 1);
}

TEST_F(GeneinicControles, ReasignaSoloLecturaMakesTheFormsTablesReadOnly)
{
    TForm form;
    auto *tabla = new TKRMTable(&form);
    auto *dentro = new QWidget(&form);
    // This table belongs to a widget inside the form, so the search has to go below the form's
    // direct children.
    auto *otra = new TKRMTable(dentro);
    nucleo->ReasignaSoloLectura(&form);
    EXPECT_TRUE(tabla->ReadOnly());
    EXPECT_TRUE(otra->ReadOnly());

    TForm sinModulo;
    auto *libre = new TKRMTable(&sinModulo);
    // Without an active data module the tables are left as they were.
    ModuloDatosActivo = false;
    nucleo->ReasignaSoloLectura(&sinModulo);
    EXPECT_FALSE(libre->ReadOnly());
}
