// The programmable listing report: its measures, the column and card layouts, the value
// formatting and the per-record instructions, read from the pages the report generates.
#include "tests/genew/DialogosPrueba.h"

#include "genew/dialogos/Genelpro.h"
#include "genew/dialogos/GenelproGeometria.h"
#include "genew/dialogos/Geneprev.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/report/QRBands.h"
#include "platform/report/QRLabels.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/FormatFloat.h"

#include <QApplication>

#include <memory>

namespace {

// These are plain functions, so the test needs neither a fixture nor a report. The fixture tests
// below meet some of the same numbers again on real labels.
TEST(GenelproGeometria, TitleWidthsMarginsColumnsAndCards)
{
    using namespace genelpro;
    EXPECT_EQ(AnchoTitulo(false, QStringLiteral("A4")), 750);
    // An empty paper size is measured as A4.
    EXPECT_EQ(AnchoTitulo(false, QString()), 750);
    EXPECT_EQ(AnchoTitulo(true, QStringLiteral("A4")), 1047);
    EXPECT_EQ(AnchoTitulo(true, QStringLiteral("A3")), 1511);
    // Portrait A3 is as wide as landscape A4, because the short side of an A3 sheet is the long
    // side of an A4 one.
    EXPECT_EQ(AnchoTitulo(false, QStringLiteral("A3")), 1047);
    // The second argument is a requested margin. 0 means none was requested, so the orientation
    // decides between 5 and 10; the 7 below wins over that default.
    EXPECT_EQ(MargenIzquierdo(false, 0), 5);
    EXPECT_EQ(MargenIzquierdo(true, 0), 10);
    EXPECT_EQ(MargenIzquierdo(true, 7), 7);
    EXPECT_EQ(MargenDerecho(false), 5);
    EXPECT_EQ(MargenDerecho(true), 10);
    // Each column gets width * weight / sum of weights with the fraction dropped: 750 * 10 / 40 =
    // 187.5 gives 187 and 750 * 30 / 40 = 562.5 gives 562. The sum may therefore fall short of the
    // full width, here 749.
    EXPECT_EQ(AnchosColumnas({10, 30}, 750), (QList<int>{187, 562}));
    // Weights all 0 share equally instead of dividing by 0.
    EXPECT_EQ(AnchosColumnas({0, 0, 0}, 750), (QList<int>{250, 250, 250}));
    struct Caso { int k, n, f; };
    // The division rounds up, so 7 fields in 2 card columns need 4 rows. The result does not go
    // below 1, even with no fields, and 0 card columns count as one, which keeps all 5 fields
    // together.
    for (const Caso c : {Caso{7, 2, 4}, Caso{3, 3, 1}, Caso{1, 4, 1}, Caso{0, 3, 1}, Caso{5, 0, 5}})
        EXPECT_EQ(CamposPorColumnaFicha(c.k, c.n), c.f) << c.k << "/" << c.n;
}

// Each test defines its columns with Campos, adds rows with Fila, sets the report's options and
// then calls Prepare. Options changed later show up only after another Prepare.
class GenelproTest : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one has to stop
        // by itself.
        if (IsSkipped()) return;
        listado = std::make_unique<TfGENELPRO>();
        // The dataset has no columns yet. Binding it here is enough, because the tests fill it
        // before they prepare the report.
        listado->QuickRep->SetDataSet(&datos);
        listado->QuickRep->SetReportTitle(QStringLiteral("Listado de prueba"));
    }
    void TearDown() override
    {
        // The report refers to datos, so it goes first, while the dataset and what the base
        // fixture set up still exist.
        listado.reset();
        // This setting is global. Left at "SI" it would also switch the print date off in the
        // reports of later tests.
        DesactivarFechaHoraEnListados.clear();
        DialogosPrueba::TearDown();
    }
    void Campos(const QList<std::pair<QString, TFieldType>> &Definicion)
    {
        // Only text columns carry a size; the other types are added with 0.
        for (const auto &[nombre, tipo] : Definicion)
            datos.FieldDefs().Add(nombre, tipo, tipo == TFieldType::ftString ? 20 : 0);
        datos.CreateDataSet();
    }
    // Values go in the order in which Campos received the columns, and Campos must have run
    // before.
    void Fila(const QList<Variant> &Valores) { datos.AppendRecord(Valores); }
    QStringList Textos(int Pagina = 1) const
    {
        QStringList t;
        for (const TQRTextoPagina &x : listado->QuickRep->QRPrinter()->Textos(Pagina)) t << x.Texto;
        return t;
    }
    // Finds the first text on the page that equals Valor exactly, or gives null. The pointer leads
    // into the textos member, so it is valid only until the next call replaces that list.
    const TQRTextoPagina *Texto(const QString &Valor, int Pagina = 1)
    {
        textos = listado->QuickRep->QRPrinter()->Textos(Pagina);
        // Iterating over a const list keeps Qt from detaching it, so the addresses belong to the
        // list that is kept.
        for (const TQRTextoPagina &x : std::as_const(textos))
            if (x.Texto == Valor) return &x;
        return nullptr;
    }

    TClientDataSet datos;
    std::unique_ptr<TfGENELPRO> listado;
    QList<TQRTextoPagina> textos;
};

TEST_F(GenelproTest, ColumnsShareTheTitleWidthByWeight)
{
    Campos({{QStringLiteral("Codigo"), TFieldType::ftString}, {QStringLiteral("Nombre"), TFieldType::ftString}});
    Fila({Variant(QStringLiteral("P1")), Variant(QStringLiteral("Uno"))});
    listado->FormatoColumnas = QStringLiteral("10|30");
    listado->QuickRep->Prepare();
    // The last label is checked with ASSERT because the lines below dereference it.
    ASSERT_NE(listado->LBCabecera[1], nullptr);
    EXPECT_EQ(listado->AnchoColumnaListado(0), 187);
    EXPECT_EQ(listado->AnchoColumnaListado(1), 562);
    // Each label is 2 narrower than its column (187 - 2, 562 - 2), which leaves a gap between
    // neighbours. The second column starts where the first one ends, at 187.
    EXPECT_EQ(listado->LBCabecera[0]->Width(), 185);
    EXPECT_EQ(listado->LBCabecera[1]->Width(), 560);
    EXPECT_EQ(listado->LBDetalle[1]->Left(), 187);
    EXPECT_EQ(listado->QRTitulo->Width(), 750);
    EXPECT_DOUBLE_EQ(listado->QuickRep->Page().LeftMargin, 5);
    const TQRTextoPagina *titulo = Texto(QStringLiteral("Listado de prueba"));
    ASSERT_NE(titulo, nullptr);
    EXPECT_TRUE(Textos().contains(QStringLiteral("Uno")));
    EXPECT_TRUE(Textos().contains(QStringLiteral("Página  1")));

    // The same report is prepared again, so widths, margins and paper must be worked out anew and
    // not kept from the first pass.
    listado->QuickRep->SetOrientation(TPrinterOrientation::poLandscape);
    listado->TamanioPagina = QStringLiteral("A3");
    listado->QuickRep->Prepare();
    EXPECT_EQ(listado->QRTitulo->Width(), 1511);
    EXPECT_DOUBLE_EQ(listado->QuickRep->Page().LeftMargin, 10);
    // The page is measured in millimetres, and 420 is the long side of an A3 sheet.
    EXPECT_DOUBLE_EQ(listado->QuickRep->Page().Width, 420);
}

TEST_F(GenelproTest, TotalsOnlyForFloatColumnsAndTheNamedOnes)
{
    Campos({{QStringLiteral("Codigo"), TFieldType::ftInteger}, {QStringLiteral("Importe"), TFieldType::ftFloat},
            {QStringLiteral("Cantidad"), TFieldType::ftFloat}, {QStringLiteral("Peso"), TFieldType::ftFloat}});
    Fila({Variant(1), Variant(1000.0), Variant(2.0), Variant(3.0)});
    Fila({Variant(2), Variant(234.5), Variant(1.0), Variant(4.0)});
    // The expected text uses the mask the core assigns to this column name, so the check follows
    // the configured number format.
    const QString mascara = fGENEINIC->ReasignaPlantilla(QStringLiteral("Importe"));
    struct Caso { QString columnas; bool codigo, importe, cantidad, peso; };
    // "Todas" selects every float column, and the integer Codigo still gets no total. A list of
    // names narrows the choice further, so Peso drops out in the second case.
    for (const Caso &c : {Caso{QStringLiteral("Todas"), false, true, true, true},
                          Caso{QStringLiteral("Importe,Cantidad"), false, true, true, false}}) {
        listado->ColumnasConTotales = c.columnas;
        listado->QuickRep->Prepare();
        ASSERT_NE(listado->LBTotales[3], nullptr);
        EXPECT_EQ(listado->LBTotales[0]->Enabled(), c.codigo) << c.columnas.toStdString();
        EXPECT_EQ(listado->LBTotales[1]->Enabled(), c.importe);
        EXPECT_EQ(listado->LBTotales[2]->Enabled(), c.cantidad);
        EXPECT_EQ(listado->LBTotales[3]->Enabled(), c.peso);
        EXPECT_EQ(listado->LBTotales[1]->Expression(), QStringLiteral("Sum(Importe)"));
        // 1000 + 234.5 = 1234.5, the sum over both rows.
        EXPECT_TRUE(Textos().contains(FormatFloat(mascara, 1234.5))) << c.columnas.toStdString();
    }
}

TEST_F(GenelproTest, ValuesFormattedByTypeAndInstructions)
{
    Campos({{QStringLiteral("Codigo"), TFieldType::ftString}, {QStringLiteral("HoraEntrada"), TFieldType::ftDateTime},
            {QStringLiteral("Fecha"), TFieldType::ftDateTime}, {QStringLiteral("InstruccionesListado"), TFieldType::ftMemo}});
    // Day 45000.5 is noon, and 1/24/60 of a day adds one minute, hence 12:01:00 below. The memo
    // holds one instruction per line, and the Codigo text must come out bold and aligned to the
    // right.
    Fila({Variant(QStringLiteral("JR1")), Variant(45000.5 + 1.0 / 24 / 60), Variant(0.0),
          Variant(QStringLiteral("Negrita\r\nCodigo=JR"))});
    listado->QuickRep->Prepare();
    EXPECT_TRUE(listado->TieneInstruccionesListado);
    // This is the index of the last printed field, not a count. The instructions column at index 3
    // steers the record and gets no label.
    EXPECT_EQ(listado->IXMaxCampo, 2);
    EXPECT_EQ(listado->LBDetalle[3], nullptr);
    EXPECT_TRUE(Textos().contains(QStringLiteral("12:01:00")));
    // The zero date prints nothing.
    EXPECT_EQ(Texto(QStringLiteral("30/12/1899")), nullptr);
    const TQRTextoPagina *codigo = Texto(QStringLiteral("JR1"));
    ASSERT_NE(codigo, nullptr);
    EXPECT_TRUE(codigo->Alineacion & Qt::AlignRight);
    EXPECT_TRUE(listado->LBDetalle[0]->Font().Bold);
}

TEST_F(GenelproTest, CardsSplitTheFieldsOverTheirColumns)
{
    QList<std::pair<QString, TFieldType>> campos;
    QList<Variant> fila;
    for (int i = 0; i < 7; ++i) {
        campos.append({QStringLiteral("C%1").arg(i), TFieldType::ftString});
        fila << Variant(QStringLiteral("v%1").arg(i));
    }
    Campos(campos);
    Fila(fila);
    listado->EsFormatoFicha = true;
    listado->NumeroColumnasFicha = 2;
    listado->QuickRep->Prepare();
    // 750 / 2 = 375 per card column: fields 0-3 in the first, 4-6 in the second.
    for (int c = 0; c < 7; ++c) {
        ASSERT_NE(listado->LBCabecera[c], nullptr);
        // Labels start 4 inside their card column: 0 + 4 and 375 + 4. Rows are 17 high and restart
        // at the top of the second column, so field 5 sits at 17 + 17 * 1 = 34.
        EXPECT_EQ(listado->LBCabecera[c]->Left(), c < 4 ? 4 : 379) << c;
        EXPECT_EQ(listado->LBCabecera[c]->Top(), 17 + 17 * (c < 4 ? c : c - 4)) << c;
    }
    // The band is sized for the fullest card column, 4 rows of 17 plus 32, which makes 100.
    EXPECT_EQ(listado->BandaDetalle->Height(), 17 * 4 + 32);

    // One field in four card columns: at least one field per card column.
    TClientDataSet uno;
    uno.FieldDefs().Add(QStringLiteral("Solo"), TFieldType::ftString, 10);
    uno.CreateDataSet();
    uno.AppendRecord({Variant(QStringLiteral("x"))});
    listado->QuickRep->SetDataSet(&uno);
    listado->NumeroColumnasFicha = 4;
    listado->QuickRep->Prepare();
    ASSERT_NE(listado->LBDetalle[0], nullptr);
    EXPECT_EQ(listado->LBCabecera[0]->Left(), 4);
    EXPECT_TRUE(Textos().contains(QStringLiteral("x")));
}

TEST_F(GenelproTest, PrintDateOffAndColumnLimit)
{
    // The setting is read while the form is built. It must be set before sinFecha exists, and
    // listado, built earlier in SetUp, keeps its date.
    DesactivarFechaHoraEnListados = QStringLiteral("SI");
    TfGENELPRO sinFecha;
    EXPECT_FALSE(sinFecha.QRFechaImpreso->Enabled());
    EXPECT_TRUE(listado->QRFechaImpreso->Enabled());

    QList<std::pair<QString, TFieldType>> campos;
    QList<Variant> fila;
    for (int i = 0; i < 205; ++i) {
        campos.append({QStringLiteral("F%1").arg(i), TFieldType::ftInteger});
        fila << Variant(i);
    }
    Campos(campos);
    Fila(fila);
    listado->QuickRep->Prepare();
    // Fields 0 to 200 take their own index as tag. From there on the report leaves them out and
    // marks them with -1.
    EXPECT_EQ(datos.Fields().at(200)->Tag(), 200);
    EXPECT_EQ(datos.Fields().at(201)->Tag(), -1);
    EXPECT_EQ(listado->BuscarCampoPorTag(200), 200);
}

TEST_F(GenelproTest, PreviewOpensOneWindowOnTheReport)
{
    Campos({{QStringLiteral("Codigo"), TFieldType::ftString}});
    Fila({Variant(QStringLiteral("P1"))});
    // Preview returns without waiting for the window to close, so the second call runs while the
    // first window is open and adds one of its own.
    listado->QuickRep->Preview();
    listado->QuickRep->Preview();
    QList<TfGENEPREV *> vistas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<TfGENEPREV *>(w)) vistas << v;
    ASSERT_EQ(vistas.size(), 2);
    for (TfGENEPREV *v : vistas) {
        EXPECT_EQ(v->QuickRep(), listado->QuickRep);
        EXPECT_EQ(v->UltimaPagina, 1);
        // The test deletes the windows itself, while the report they point to still exists.
        delete v;
    }
}

} // namespace
