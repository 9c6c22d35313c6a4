// The grid routines of the general data module (column widths, hiding, fitting and adding
// columns), the list of grids with moved columns, the screen resolution and the computer's
// network name.
#include "tests/genew/GenemoduFixture.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiComponentes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/datos/KRMDBGrid.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>

#include <cmath>

// Reaches the module's private list of changed grids.
class TModuloDatosRejillasAcceso
{
public:
    // Gives a reference to the module's own list and not a copy, so a test can also fill it.
    static TStringList &Lista(TModuloDatos &m) { return m.ListaRejillasCambiadas; }
    // The flag that marks the list as in use. Tests read it after the calls to confirm that it has
    // been released.
    static bool Ocupada(TModuloDatos &m) { return m.HayQueEsperarALaListaRejillasCambiadas; }
    static bool Extraer(TModuloDatos &m, const QString &clave) { return m.ExtraerRejillaCambiada(clave); }
};

namespace {

// Widgets need an application object; the first test that builds one makes it.
void AplicacionDePruebaRejillas()
{
    // QApplication keeps references to argc and argv for its whole life, so they are static and
    // outlive this function.
    static int argc = 1;
    static char nombre[] = "genew_tests";
    static char *argv[] = {nombre, nullptr};
    // Qt allows one application object per process. It is created once and kept until the process
    // ends, and later calls find it and do nothing.
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// An in-memory data set with a grid of three columns, 50 + 80 + 60 = 190 pixels in a width of 500,
// which leaves spare room for the fitting tests to hand out.
class RejillaPrueba : public ::testing::Test
{
protected:
    // This runs before the first fixture object is built. SetUp would be too late, because the
    // grid is a member and its constructor already needs the application object.
    static void SetUpTestSuite() { AplicacionDePruebaRejillas(); }
    void SetUp() override
    {
        datos.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
        datos.FieldDefs().Add(QStringLiteral("Nombre"), TFieldType::ftString, 20);
        datos.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        // The field definitions must be complete at this point: the data set is created from them
        // and is left open.
        datos.CreateDataSet();
        rejilla.resize(500, 200);
        for (const auto &[campo, ancho] : {std::pair{"Codigo", 50}, std::pair{"Nombre", 80}, std::pair{"Importe", 60}}) {
            TColumn *c = rejilla.Columns().Add();
            c->SetFieldName(QString::fromLatin1(campo));
            c->SetWidth(ancho);
        }
        fuente.SetDataSet(&datos);
        rejilla.SetDataSource(&fuente);
    }
    TColumn *Columna(int i) { return rejilla.Columns().Items(i); }
    // The width columns may take: the grid's inside less its own scroll bar.
    int AnchoCliente() { return rejilla.contentsRect().width() - rejilla.VertScrollBar()->sizeHint().width(); }

    // Members are destroyed in reverse order, so the grid goes before the source it shows, and the
    // source before its data set. Keep this order.
    TClientDataSet datos;
    TDataSource fuente;
    TDBGrid rejilla;
};

// With Nombre hidden the sum is 50 + 60 = 110. Column lines add one pixel for each visible column
// and the indicator adds 12, so both together give 124.
TEST_F(RejillaPrueba, ColumnsSizeCountsVisibleColumnsLinesAndIndicator)
{
    Columna(1)->SetVisible(false);
    struct Caso
    {
        TDBGridOptions opciones;
        int esperado;
    };
    const Caso casos[] = {
        {TDBGridOptions(), 50 + 60},
        {TDBGridOption::dgColLines, 51 + 61},
        {TDBGridOption::dgIndicator, 50 + 60 + 12},
        {TDBGridOption::dgIndicator | TDBGridOption::dgColLines, 51 + 61 + 12},
    };
    for (const Caso &caso : casos) {
        rejilla.SetOptions(caso.opciones);
        EXPECT_EQ(TModuloDatos::GeTKRMDBGridColumnsSize(&rejilla), caso.esperado) << int(caso.opciones);
    }
    EXPECT_EQ(TModuloDatos::GeTKRMDBGridColumnsSize(nullptr), 0);
}

TEST_F(RejillaPrueba, AdjustWidensLastVisibleColumnToFillTheGrid)
{
    // Hiding the last column makes Nombre the last visible one, and so the one that takes the
    // spare width. The hidden column keeps its 60.
    Columna(2)->SetVisible(false);
    AjustarAnchoColumnasDBGrid(&rejilla, QString());
    EXPECT_EQ(Columna(0)->Width(), 50);
    EXPECT_EQ(Columna(2)->Width(), 60);
    EXPECT_GT(Columna(1)->Width(), 80);
    // The total is measured with the default options still set, so lines and indicator must have
    // been counted in the adjustment too.
    EXPECT_EQ(TModuloDatos::GeTKRMDBGridColumnsSize(&rejilla), AnchoCliente());

    // Already filled: a second call changes nothing.
    const int ancho = Columna(1)->Width();
    AjustarAnchoColumnasDBGrid(&rejilla, QString());
    EXPECT_EQ(Columna(1)->Width(), ancho);
}

TEST_F(RejillaPrueba, AdjustLeavesRoomForScrollBarWhenAsked)
{
    const int barra = rejilla.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &rejilla);
    AjustarAnchoColumnasDBGrid(&rejilla, QStringLiteral("AjustarScrollBar"));
    // AnchoCliente() already leaves out the grid's own scroll bar. The option keeps a second bar's
    // width free on top of that.
    EXPECT_EQ(TModuloDatos::GeTKRMDBGridColumnsSize(&rejilla), AnchoCliente() - barra);
    EXPECT_EQ(Columna(1)->Width(), 80);
}

TEST_F(RejillaPrueba, AdjustChangesNothingWhenColumnsAreWiderOrDataSetClosed)
{
    // The adjustment only widens: columns that already exceed the grid are not shrunk.
    Columna(2)->SetWidth(2000);
    AjustarAnchoColumnasDBGrid(&rejilla, QString());
    EXPECT_EQ(Columna(2)->Width(), 2000);

    Columna(2)->SetWidth(60);
    // There is room again, 190 of 500 pixels, but with a closed data set the widths stay as they
    // are.
    datos.Close();
    AjustarAnchoColumnasDBGrid(&rejilla, QString());
    EXPECT_EQ(Columna(2)->Width(), 60);

    // Without a data source the columns are adjusted.
    rejilla.SetDataSource(nullptr);
    AjustarAnchoColumnasDBGrid(&rejilla, QString());
    EXPECT_GT(Columna(2)->Width(), 60);
}

TEST(RejillaSinColumnas, AdjustOfGridWithoutColumnsOrNoGridDoesNothing)
{
    AplicacionDePruebaRejillas();
    TDBGrid rejilla;
    rejilla.resize(300, 100);
    AjustarAnchoColumnasDBGrid(&rejilla, QString());
    EXPECT_EQ(rejilla.Columns().Count(), 0);
    // The two calls with a null grid have no result to compare; the check is that they return.
    AjustarAnchoColumnasDBGrid(nullptr, QString());
    OcultarColumnaDBGrid(QStringLiteral("X"), nullptr);
}

TEST_F(RejillaPrueba, HideColumnHidesFirstExactMatchOnly)
{
    // A second column on the same field shows that the search ends at the first match.
    TColumn *otra = rejilla.Columns().Add();
    otra->SetFieldName(QStringLiteral("Nombre"));
    OcultarColumnaDBGrid(QStringLiteral("Nombre"), &rejilla);
    EXPECT_TRUE(Columna(0)->Visible());
    EXPECT_FALSE(Columna(1)->Visible());
    EXPECT_TRUE(otra->Visible());

    // The name must match exactly, case included; an unknown name changes nothing.
    OcultarColumnaDBGrid(QStringLiteral("codigo"), &rejilla);
    OcultarColumnaDBGrid(QStringLiteral("Inexistente"), &rejilla);
    EXPECT_TRUE(Columna(0)->Visible());
    EXPECT_TRUE(Columna(2)->Visible());
}

TEST(NombreEIPEquipo, GivesHostNameAndDottedAddress)
{
    // The error text starts filled, so the success branch proves that the call clears it.
    QString nombre, direccion, error = QStringLiteral("previo");
    const bool ok = ObtenerNombreEIPEquipo(nombre, direccion, error);
    EXPECT_FALSE(nombre.isEmpty());
    // Whether the host name resolves depends on the machine running the test, so both outcomes are
    // accepted, each with its own values.
    if (ok) {
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(direccion.count(u'.'), 3) << direccion.toStdString();
    } else {
        // A host whose name does not resolve keeps its name.
        EXPECT_EQ(error, QStringLiteral("gethostbyname failed"));
        EXPECT_EQ(direccion, QStringLiteral("Unknown"));
    }
}

class GenemoduRejillasModulo : public GenemoduFixture
{
};

TEST_F(GenemoduRejillasModulo, ResolutionIsTheScreens)
{
    EXPECT_EQ(modulo->GetResolucionH(), ObtenerPixelesPorPulgadaX());
    EXPECT_EQ(modulo->GetResolucionV(), ObtenerPixelesPorPulgadaY());
    EXPECT_GT(modulo->GetResolucionH(), 0);
}

TEST_F(GenemoduRejillasModulo, ExtractChangedGridRemovesKnownKeyOnly)
{
    TStringList &lista = TModuloDatosRejillasAcceso::Lista(*modulo);
    EXPECT_EQ(lista.Count(), 0);
    lista.Add(QStringLiteral("fOPROOFER.DBGrid1"));
    lista.Add(QStringLiteral("fOPROOFER.DBGrid2"));

    // An unknown key returns false and leaves the list untouched. Extracting a known key removes
    // it, so asking for the same key a second time fails as well.
    EXPECT_FALSE(TModuloDatosRejillasAcceso::Extraer(*modulo, QStringLiteral("fOPROOFER.DBGrid3")));
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_TRUE(TModuloDatosRejillasAcceso::Extraer(*modulo, QStringLiteral("fOPROOFER.DBGrid1")));
    EXPECT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista[0], QStringLiteral("fOPROOFER.DBGrid2"));
    EXPECT_FALSE(TModuloDatosRejillasAcceso::Extraer(*modulo, QStringLiteral("fOPROOFER.DBGrid1")));
    // The flag must be off after failed extractions too; otherwise the next user of the list would
    // find it still marked as busy.
    EXPECT_FALSE(TModuloDatosRejillasAcceso::Ocupada(*modulo));
}

TEST_F(GenemoduRejillasModulo, CompaniesToConsolidateAreTheChosenOnes)
{
    // An entry left from an earlier choice. It has to disappear, because the list is rebuilt and
    // not extended.
    EmpresasAConsolidar.Add(QStringLiteral("99"));
    HooksGenemodu().seleccionarEmpresasAConsolidar = [] {
        return Variant::fromArray({Variant(QStringLiteral("1")), Variant(QStringLiteral("7"))});
    };
    modulo->CrearListaEmpresasAConsolidar();
    ASSERT_EQ(EmpresasAConsolidar.Count(), 2);
    EXPECT_EQ(EmpresasAConsolidar[0], QStringLiteral("1"));
    EXPECT_EQ(EmpresasAConsolidar[1], QStringLiteral("7"));

    // A cancelled choice (Null) leaves the list empty, as does no selection dialog at all.
    HooksGenemodu().seleccionarEmpresasAConsolidar = [] { return Variant(); };
    modulo->CrearListaEmpresasAConsolidar();
    EXPECT_EQ(EmpresasAConsolidar.Count(), 0);
    // Filled again so that the zero below comes from this call and not from the cancelled choice
    // before it.
    EmpresasAConsolidar.Add(QStringLiteral("3"));
    HooksGenemodu().seleccionarEmpresasAConsolidar = nullptr;
    modulo->CrearListaEmpresasAConsolidar();
    EXPECT_EQ(EmpresasAConsolidar.Count(), 0);
}

} // namespace

TEST_F(RejillaPrueba, FittingSpreadsTheWidthByTheFieldsDisplayWidths)
{
    rejilla.SetOptions(TDBGridOptions());
    // This fixture has no module of its own, so the test builds one.
    TModuloDatos modulo;
    const int disponible = rejilla.width();
    // The weights are the display widths of the fields, not the current column widths, and are
    // read before the call changes the grid.
    const int pesos[] = {CalcularAnchoCampo(Columna(0)->Field()), CalcularAnchoCampo(Columna(1)->Field()),
                         CalcularAnchoCampo(Columna(2)->Field())};
    const double suma = pesos[0] + pesos[1] + pesos[2];
    modulo.RedimensionarDBGrid(&rejilla);
    // Each column gets its share of the grid's width, rounded. With weights 10, 20 and 10 in 500
    // pixels, the first would get 10 * 500 / 40 = 125. By default nearbyint takes an exact half to
    // the even number, so 62.5 gives 62.
    EXPECT_EQ(Columna(0)->Width(), int(std::nearbyint(pesos[0] * disponible / suma)));
    EXPECT_EQ(Columna(1)->Width(), int(std::nearbyint(pesos[1] * disponible / suma)));
    // The last column takes the rest, less one pixel: every column and its line fill the grid.
    EXPECT_EQ(Columna(0)->Width() + Columna(1)->Width() + Columna(2)->Width() + 3, disponible - 1);

    // From the second column on: the first keeps its width and weighs with it (and counts
    // without its line).
    Columna(0)->SetWidth(50);
    // The index counts from zero, so 1 is the second column. The number ends at the comma, and the
    // text after it does not disturb the reading.
    modulo.RedimensionarDBGrid(&rejilla, QStringLiteral("ColumnaInicial:1,Otra"));
    EXPECT_EQ(Columna(0)->Width(), 50);
    EXPECT_EQ(Columna(1)->Width(), int(std::nearbyint(pesos[1] * disponible / (50 + pesos[1] + pesos[2]))));
    // In a grid 500 wide this leaves 447 pixels for the two fitted columns: 50 + 447 + 2 lines =
    // 499.
    EXPECT_EQ(Columna(0)->Width() + Columna(1)->Width() + 1 + Columna(2)->Width() + 1, disponible - 1);

    // A column without a field leaves every width as it is.
    TColumn *fantasma = rejilla.Columns().Add();
    // The data set has no field of this name, so the column has no display width to weigh with.
    // The whole fitting is then given up, not just this column's share.
    fantasma->SetFieldName(QStringLiteral("Fantasma"));
    fantasma->SetWidth(33);
    const int antes = Columna(1)->Width();
    modulo.RedimensionarDBGrid(&rejilla);
    EXPECT_EQ(Columna(1)->Width(), antes);
    EXPECT_EQ(fantasma->Width(), 33);
}

TEST_F(GenemoduRejillasModulo, MovedColumnsMarkTheGridOnceAndOnlyDataGrids)
{
    // The form and grids below are widgets, so the application object must exist before them.
    AplicacionDePruebaRejillas();
    TForm formulario;
    formulario.setObjectName(QStringLiteral("fPRUEBA"));
    auto *rejilla = new TKRMDBGrid(&formulario);
    rejilla->setObjectName(QStringLiteral("DBGrid1"));
    TDBGrid otra;
    otra.setObjectName(QStringLiteral("DBGrid2"));

    modulo->GuardarRejillaCambiada(rejilla, 0, 1);
    // A second move in the same grid adds no entry: the key is the form's name and the grid's
    // name, without the column positions.
    modulo->GuardarRejillaCambiada(rejilla, 1, 2);
    // A plain TDBGrid is not recorded, and neither is a null sender.
    modulo->GuardarRejillaCambiada(&otra, 0, 1);
    modulo->GuardarRejillaCambiada(nullptr, 0, 1);
    TStringList &lista = TModuloDatosRejillasAcceso::Lista(*modulo);
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(lista[0], QStringLiteral("fPRUEBA.DBGrid1"));
    EXPECT_FALSE(TModuloDatosRejillasAcceso::Ocupada(*modulo));
}

TEST_F(GenemoduRejillasModulo, ColumnsAddedFromLinesAndHiddenFieldsHidden)
{
    AplicacionDePruebaRejillas();
    CamposNoVisiblesUsuario = QStringLiteral("Precio");
    TDBGrid rejilla;
    TColumn *previa = rejilla.Columns().Add();
    previa->SetFieldName(QStringLiteral("PrecioCoste"));
    // Each line gives title, field and width. "ancho" is no number, so that column is added
    // without an assigned width. The line break at the end adds no empty column.
    modulo->AgregarColumnasDBGrid(QStringLiteral("Código,Codigo,40\r\nPrecio de venta,PrecioVenta,ancho\r\n"), &rejilla);
    // This setting is global. It is cleared before the first ASSERT, which could leave the test
    // early and let later tests run with hidden fields.
    CamposNoVisiblesUsuario.clear();
    ASSERT_EQ(rejilla.Columns().Count(), 3);
    const TColumn *codigo = rejilla.Columns().Items(1);
    const TColumn *precio = rejilla.Columns().Items(2);
    EXPECT_EQ(codigo->FieldName(), QStringLiteral("Codigo"));
    EXPECT_EQ(codigo->Title().Caption(), QStringLiteral("Código"));
    EXPECT_EQ(codigo->Width(), 40);
    EXPECT_TRUE(codigo->Visible());
    EXPECT_EQ(precio->Title().Caption(), QStringLiteral("Precio de venta"));
    EXPECT_FALSE(precio->WidthAssigned());
    // Every column of a hidden field, the ones the grid had included.
    EXPECT_FALSE(precio->Visible());
    // "Precio" equals neither field name, yet it hides both PrecioVenta and PrecioCoste, which
    // begin with it.
    EXPECT_FALSE(previa->Visible());
}
