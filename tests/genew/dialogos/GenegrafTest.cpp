// The chart viewer: series of each kind from their lines, point colours from the palette,
// points read under the regional settings, size and parameters, horizontal bars where their
// values say, the legend and marks buttons, printing, and the data module's entry.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/dialogos/Genegraf.h"
#include "genew/nucleo/GeneinicAspecto.h"
#include "genew/rutinas/GenerutiNombres.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/Printers.h"
#include "platform/ui/SpeedButton.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QProcess>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// Opens the chart viewer and examines it while it is up. SetUp installs a hook that takes the
// place of the modal loop; Ver stores the test's function in mirar and calls VisualizarGrafico,
// and the hook runs that function on the viewer before answering mrOk. Tests copy what they need
// into locals there and mostly compare them once Ver has returned. The chart is described by two
// texts: parameters as Name=value, and one line per series whose points are X:value:label:colour,
// separated by slashes.
class GraficoTest : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // The base SetUp may have skipped or failed, which does not stop this function by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        TForm::AlMostrarModal() = [this](TForm &forma) {
            if (auto *g = qobject_cast<TfGENEGRAF *>(&forma)) {
                ++mostrados;
                // The chart lays itself out before it is looked at.
                for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                // A failed ASSERT inside mirar returns from that lambda alone: the viewer is still
                // answered below and the test goes on after Ver, with its locals as they were.
                if (mirar) mirar(*g);
            }
            forma.SetModalResult(TModalResult::mrOk);
        };
    }
    void TearDown() override
    {
        // These hooks outlive the fixture, while their lambdas hold this or references to test
        // locals. Left in place, they would be called with dangling references by a later test.
        TForm::AlMostrarModal() = nullptr;
        TPrintDialog::AlEjecutar() = nullptr;
        ServiciosImpresoras() = TServiciosImpresoras{};
        EmpresaActiva::TearDown();
    }

    // The function must be stored before the call, because the viewer is shown and answered inside
    // VisualizarGrafico. It stays in mirar until the next Ver replaces it.
    void Ver(const QString &parametros, const QString &datos, std::function<void(TfGENEGRAF &)> m)
    {
        mirar = std::move(m);
        VisualizarGrafico(parametros, datos);
    }
    // The index must lie inside the palette; the tests go up to 17.
    static QColor Paleta(int i) { return QColorDeColor(ObtenerColorPorNombre(TfGENEGRAF::Paleta()[i])); }
    // The cast is unchecked, so the series must be of lines or points, not bars or a pie. A point
    // without a colour of its own set gives an invalid QColor, which equals none of the palette's.
    static QColor ColorPunto(QAbstractSeries *s, int i)
    {
        return static_cast<QXYSeries *>(s)->pointConfiguration(i).value(QXYSeries::PointConfiguration::Color).value<QColor>();
    }
    // The chart as drawn, and a point of a series' values in it.
    static QImage Imagen(TfGENEGRAF &g) { return g.Chart1->grab().toImage(); }
    // Goes from a value to chart coordinates, then to the scene, then to the view's pixels. The
    // series is needed to pick the axes that give the value its place. The result indexes the
    // picture from Imagen directly, which holds for a device pixel ratio of 1.
    static QPoint Lugar(TfGENEGRAF &g, QPointF valor, QAbstractSeries *s)
    {
        const QPointF escena = g.Grafico()->mapToPosition(valor, s);
        return g.Chart1->mapFromScene(g.Grafico()->mapToScene(escena));
    }

    std::function<void(TfGENEGRAF &)> mirar;
    // Counts the viewers shown in the current test; each test has its own fixture, so it starts at
    // 0.
    int mostrados = 0;
};

} // namespace

TEST_F(GraficoTest, PointsWithoutColourTakeThePaletteInTurn)
{
    // The series number goes into the title alone, so the three lines carry the same points and
    // differ in nothing that could affect their colours.
    const QString serie = QStringLiteral("Tipo=Lineas;Titulo=S%1;Valores=1:10:a/2:20:b/3:30:c");
    QList<QColor> colores;
    QList<QColor> largos, propios;
    Ver(QString(), serie.arg(1) + QStringLiteral("\r\n") + serie.arg(2) + QStringLiteral("\r\n") + serie.arg(3),
        [&](TfGENEGRAF &g) {
            ASSERT_EQ(g.LineSeries.size(), 3);
            EXPECT_EQ(g.IXLineSeries, 3);
            for (QAbstractSeries *s : g.LineSeries)
                for (int i = 0; i < 3; ++i) colores << ColorPunto(s, i);
        });
    // The palette index runs on across series: the second point of the second line is point 4 and
    // takes Paleta(4), not Paleta(1). Reading with value(i) makes a short list fail the comparison
    // instead of going out of range.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(colores.value(i), Paleta(i)) << "point " << i;

    // A point's own colour and its series' colour take nothing from the palette, which stays on
    // its last colour once it reaches it.
    QStringList puntos;
    // Twenty points are more than the palette's use of distinct colours in this test, so the last
    // ones show what happens at its end.
    for (int i = 1; i <= 20; ++i) puntos << QStringLiteral("%1:%1:p").arg(i);
    // Point a has no colour and takes the series' Verde, while b names Azul. The line that follows
    // must still start at Paleta(0), which shows that neither of them used up a palette entry.
    Ver(QString(),
        QStringLiteral("Tipo=Puntos;Color=Verde;Valores=1:1:a/2:2:b:Azul\r\nTipo=Lineas;Valores=") + puntos.join(u'/'),
        [&](TfGENEGRAF &g) {
            ASSERT_EQ(g.PointSeries.size(), 1);
            propios << ColorPunto(g.PointSeries[0], 0) << ColorPunto(g.PointSeries[0], 1);
            for (int i = 0; i < 20; ++i) largos << ColorPunto(g.LineSeries[0], i);
        });
    EXPECT_EQ(propios, (QList<QColor>{QColorDeColor(ObtenerColorPorNombre(QStringLiteral("Verde"))),
                                      QColorDeColor(ObtenerColorPorNombre(QStringLiteral("Azul")))}));
    EXPECT_EQ(largos.value(0), Paleta(0));
    // Point 16 still has a colour of its own turn; from 17 on, the points 17, 18 and 19 share
    // Paleta(17).
    EXPECT_EQ(largos.value(16), Paleta(16));
    for (int i = 17; i < 20; ++i) EXPECT_EQ(largos.value(i), Paleta(17)) << "point " << i;
}

TEST_F(GraficoTest, PointsAreReadUnderTheRegionalSettingsAndUnreadableOnesSkipped)
{
    // The data below writes twelve and a half as 12,5, so the test has no meaning under another
    // decimal separator.
    ASSERT_EQ(FormatSettings.DecimalSeparator, QLatin1Char(','));
    QList<QPointF> leidos, cortados;
    Ver(QString(),
        QStringLiteral("Tipo=Lineas;Valores=5:12,5:Ene/5,5:3:X/7:abc:Y/9a:1:Z/8:4:Feb\r\nTipo=Lineas;Valores=1:1:a//2:2:b"),
        [&](TfGENEGRAF &g) {
            ASSERT_EQ(g.LineSeries.size(), 2);
            leidos = static_cast<QXYSeries *>(g.LineSeries[0])->points();
            cortados = static_cast<QXYSeries *>(g.LineSeries[1])->points();
        });
    EXPECT_EQ(leidos, (QList<QPointF>{{5, 12.5}, {8, 4}}));
    // The points end at the first empty item.
    EXPECT_EQ(cortados, QList<QPointF>{QPointF(1, 1)});
}

TEST_F(GraficoTest, ParametersSetTitleSizeBarsBackgroundLegendAndMarks)
{
    struct Caso
    {
        QString parametros;
        QSize tamano;
    };
    // Without Medidas the viewer measures 200 by 100. Each dimension falls back on its own:
    // abcx150 keeps the width of 200 and takes the height of 150, and 300 without an x sets the
    // width and keeps the height of 100.
    const Caso casos[] = {{QString(), {200, 100}},
                          {QStringLiteral("Medidas=300x150"), {300, 150}},
                          {QStringLiteral("Medidas=abcx150"), {200, 150}},
                          {QStringLiteral("Medidas=300"), {300, 100}}};
    for (const Caso &c : casos) {
        QSize tamano;
        Ver(c.parametros, QStringLiteral("Tipo=Lineas;Valores=1:1:a"), [&](TfGENEGRAF &g) { tamano = g.size(); });
        EXPECT_EQ(tamano, c.tamano) << c.parametros.toStdString();
    }

    QString caption, titulo;
    // Each flag starts at the opposite of what is expected, so a viewer that was never shown
    // cannot pass the checks.
    bool leyenda = false, marcas = false, botonLeyenda = false, botonMarcas = false, panel = true, barra = true;
    QGradientStops fondo;
    QColor paredes;
    // Parameters are separated both by semicolons and by a line end, and the title holds both
    // kinds of quotes, which must come through unchanged.
    Ver(QStringLiteral("Titulo=Ventas 'de' \"enero\";Leyenda=SI\r\nMarcas=SI;PanelControl=NO;StatusBar=NO"),
        QStringLiteral("Tipo=Lineas;Titulo=Uno;IncluirEnLeyenda=SI;Valores=1:1:a"), [&](TfGENEGRAF &g) {
            caption = g.Caption();
            titulo = g.Grafico()->title();
            leyenda = g.Grafico()->legend()->isVisible();
            botonLeyenda = g.pbEtiqueta_Leyenda->isChecked();
            botonMarcas = g.pbEtiqueta2_Marcas->isChecked();
            marcas = static_cast<QXYSeries *>(g.LineSeries[0])->pointLabelsVisible();
            panel = g.PanelControl->isVisible();
            barra = g.PanelStatusBar->isVisible();
            // A plain brush has no gradient and leaves fondo empty; the ASSERT on its size then
            // stops the test before the stops are indexed.
            if (const QGradient *d = g.Grafico()->backgroundBrush().gradient()) fondo = d->stops();
            paredes = g.Grafico()->plotAreaBackgroundBrush().color();
        });
    EXPECT_EQ(caption, QStringLiteral("Ventas 'de' \"enero\""));
    EXPECT_EQ(titulo, caption);
    EXPECT_TRUE(leyenda && botonLeyenda && marcas && botonMarcas);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(barra);
    ASSERT_EQ(fondo.size(), 2);
    // No ColorFondo was given, so these are the background colours the viewer uses by default.
    EXPECT_EQ(fondo[0].second, QColor(0, 128, 255));
    EXPECT_EQ(fondo[1].second, QColor(255, 255, 128));
    EXPECT_EQ(paredes, QColor(255, 255, 217));

    // Without the parameters: no legend, no marks, both bars; "Ninguno" leaves the gradient out.
    bool degradado = true;
    // The flags still hold the results of the first viewer, which are the reverse of those
    // expected now, so stale values would fail too.
    Ver(QStringLiteral("ColorFondo=Ninguno"), QStringLiteral("Tipo=Lineas;Valores=1:1:a"), [&](TfGENEGRAF &g) {
        leyenda = g.Grafico()->legend()->isVisible();
        marcas = static_cast<QXYSeries *>(g.LineSeries[0])->pointLabelsVisible();
        panel = g.PanelControl->isVisible();
        barra = g.PanelStatusBar->isVisible();
        degradado = g.Grafico()->backgroundBrush().gradient() != nullptr;
    });
    EXPECT_FALSE(leyenda || marcas || degradado);
    EXPECT_TRUE(panel && barra);
}

// Horizontal bars: the value across, X up; drawn as long as their values at their X.
TEST_F(GraficoTest, HorizontalBarsStandAtTheirXWithTheirValuesAsLengths)
{
    QList<qreal> primera, segunda;
    QStringList etiquetas;
    QList<qreal> lugares;
    QColor dentro1, fuera1, dentro2, fuera2;
    // Marks are off so that no label can cover the pixels sampled below.
    Ver(QStringLiteral("Medidas=500x400;Marcas=NO"), QStringLiteral("Tipo=BarrasH;Valores=1:30:Uno/2:50:Dos"),
        [&](TfGENEGRAF &g) {
            ASSERT_EQ(g.HorizBarSeries.size(), 1);
            auto *barras = qobject_cast<QHorizontalStackedBarSeries *>(g.HorizBarSeries[0]);
            ASSERT_NE(barras, nullptr);
            // Each point is a bar set of its own, which lets each bar have its own colour.
            ASSERT_EQ(barras->count(), 2);
            // The sets are stacked, so each one holds its value at the index equal to its X and
            // zeros elsewhere. For 1:30 that is {0, 30, 0} and for 2:50 it is {0, 0, 50}: the sums
            // at 1 and 2 stay 30 and 50, and index 0 remains empty because the X values start at
            // 1.
            for (int i = 0; i < barras->barSets()[0]->count(); ++i) primera << barras->barSets()[0]->at(i);
            for (int i = 0; i < barras->barSets()[1]->count(); ++i) segunda << barras->barSets()[1]->at(i);
            // The bars lie on their side, so the axis that carries X and the points' labels is the
            // vertical one.
            const QList<QAbstractAxis *> ejes = g.Grafico()->axes(Qt::Vertical, barras);
            ASSERT_EQ(ejes.size(), 1);
            auto *eje = qobject_cast<QCategoryAxis *>(ejes[0]);
            ASSERT_NE(eje, nullptr);
            etiquetas = eje->categoriesLabels();
            // The end value of a category is where its label is placed, which must match the X of
            // its bar.
            for (const QString &e : etiquetas) lugares << eje->endValue(e);
            const QImage imagen = Imagen(g);
            // The value comes first and X second. The bar at X 1 is 30 long, so 25 falls inside
            // and 40 outside; the one at X 2 is 50 long, so 45 falls inside and 55 outside.
            dentro1 = imagen.pixelColor(Lugar(g, {25, 1}, barras));
            fuera1 = imagen.pixelColor(Lugar(g, {40, 1}, barras));
            dentro2 = imagen.pixelColor(Lugar(g, {45, 2}, barras));
            fuera2 = imagen.pixelColor(Lugar(g, {55, 2}, barras));
        });
    EXPECT_EQ(primera, (QList<qreal>{0, 30, 0}));
    EXPECT_EQ(segunda, (QList<qreal>{0, 0, 50}));
    EXPECT_EQ(etiquetas, (QStringList{"Uno", "Dos"}));
    EXPECT_EQ(lugares, (QList<qreal>{1, 2}));
    EXPECT_EQ(dentro1, Paleta(0));
    EXPECT_NE(fuera1, Paleta(0));
    EXPECT_EQ(dentro2, Paleta(1));
    EXPECT_NE(fuera2, Paleta(1));
}

TEST_F(GraficoTest, VerticalBarsAreGradientsAndPointsMayBeDownwardTriangles)
{
    bool gradiente = false;
    QColor inicio;
    bool triangulos = false, cuadrados = true;
    QStringList leyenda;
    // The first bar names its colour and the second does not. Of the two series of points, the
    // first asks for inverted triangles and the second gives no style.
    Ver(QStringLiteral("Leyenda=SI"),
        QStringLiteral("Tipo=Barras;Titulo=Ventas;IncluirEnLeyenda=SI;Valores=1:3:Ene:Verde/2:4:Feb\r\n"
                       "Tipo=Puntos;Titulo=Objetivo;Estilo=Triangulo Invertido;Valores=1:5:a\r\n"
                       "Tipo=Puntos;Titulo=Oculta;Valores=1:2:b"),
        [&](TfGENEGRAF &g) {
            ASSERT_EQ(g.BarSeries.size(), 1);
            auto *barras = qobject_cast<QStackedBarSeries *>(g.BarSeries[0]);
            ASSERT_NE(barras, nullptr);
            const QGradient *d = barras->barSets()[0]->brush().gradient();
            gradiente = d && d->type() == QGradient::LinearGradient;
            // The first stop is where the gradient starts, and it must be the point's own colour.
            if (d) inicio = d->stops().value(0).second;
            // The inverted triangle is drawn from an image set as the series' light marker, while
            // a series without that style has a null image there.
            triangulos = !static_cast<QXYSeries *>(g.PointSeries[0])->lightMarker().isNull();
            cuadrados = static_cast<QXYSeries *>(g.PointSeries[1])->lightMarker().isNull();
            // Qt makes one legend marker for each bar set, so the two bars have two. Entries left
            // out are hidden rather than removed, which is why visibility decides what counts.
            for (QLegendMarker *m : g.Grafico()->legend()->markers())
                if (m->isVisible()) leyenda << m->label();
        });
    EXPECT_TRUE(gradiente);
    EXPECT_EQ(inicio, QColorDeColor(ObtenerColorPorNombre(QStringLiteral("Verde"))));
    EXPECT_TRUE(triangulos);
    EXPECT_TRUE(cuadrados);
    // The bars are one entry; a series not asked for in the legend is left out.
    EXPECT_EQ(leyenda, (QStringList{"Ventas"}));
}

// A line of an unknown kind, and an eleventh series of a kind, are skipped; the rest is drawn.
TEST_F(GraficoTest, UnknownKindsAndAnEleventhSeriesOfAKindAreSkipped)
{
    // One line has a kind that does not exist and the other has none at all.
    QStringList lineas{QStringLiteral("Tipo=Circulos;Valores=1:1:a"), QStringLiteral("Valores=1:1:a")};
    for (int i = 1; i <= 11; ++i) lineas << QStringLiteral("Tipo=Lineas;Titulo=L%1;Valores=1:%1:a").arg(i);
    // The pie comes after the surplus line, so its presence shows that the limit applies per kind
    // and that a skipped line does not end the reading.
    lineas << QStringLiteral("Tipo=Tarta;Valores=1:1:a");
    QStringList nombres;
    int series = 0, tartas = 0;
    Ver(QString(), lineas.join(QStringLiteral("\r\n")), [&](TfGENEGRAF &g) {
        for (QAbstractSeries *s : g.LineSeries) nombres << s->name();
        series = int(g.Grafico()->series().size());
        tartas = g.IXPieSeries;
    });
    EXPECT_EQ(nombres.size(), 10);
    // The tenth name being L10 shows that the surplus series is the one dropped and that earlier
    // ones are not replaced.
    EXPECT_EQ(nombres.value(9), QStringLiteral("L10"));
    // Ten lines and one pie.
    EXPECT_EQ(series, 11);
    EXPECT_EQ(tartas, 1);
}

// A pie shows each label with its share when the marks are on, and lists its points in the
// legend; the buttons turn legend and marks off and on. Offscreen picture of it when
// KRM_CARPETA_CAPTURAS names a folder.
TEST_F(GraficoTest, APieShowsLabelsWithSharesAndTheButtonsToggleLegendAndMarks)
{
    QStringList etiquetas, leyenda;
    QList<bool> visibles;
    QColor colorEne;
    // The values add up to 100, so the shares are easy to follow: 25 of 100 gives "Ene 25 %". The
    // legend keeps the bare label.
    Ver(QStringLiteral("Titulo=Ventas por mes;Leyenda=SI;Marcas=SI;Medidas=500x350"),
        QStringLiteral("Tipo=Tarta;Titulo=Ventas;IncluirEnLeyenda=SI;Valores=1:25:Ene/2:50:Feb/3:25:Mar"),
        [&](TfGENEGRAF &g) {
            ASSERT_EQ(g.PieSeries.size(), 1);
            auto *tarta = static_cast<QPieSeries *>(g.PieSeries[0]);
            for (QPieSlice *p : tarta->slices()) etiquetas << p->label();
            for (QLegendMarker *m : g.Grafico()->legend()->markers(tarta)) leyenda << m->label();
            // The list collects marks and legend as opened, then both after being turned off, then
            // the marks after being turned on again: five values in all.
            visibles << tarta->slices()[0]->isLabelVisible() << g.Grafico()->legend()->isVisible();
            colorEne = tarta->slices()[0]->color();
            const QString carpeta = qEnvironmentVariable("KRM_CARPETA_CAPTURAS");
            if (!carpeta.isEmpty())
                EXPECT_TRUE(g.grab().save(QDir(carpeta).filePath(QStringLiteral("Genegraf_Tarta.png"))));
            // The checked state is set first because Click applies the state it finds and does not
            // flip it; if it flipped it, the marks would stay on here.
            g.pbEtiqueta2_Marcas->setChecked(false);
            g.pbEtiqueta2_Marcas->Click();
            g.pbEtiqueta_Leyenda->setChecked(false);
            g.pbEtiqueta_Leyenda->Click();
            visibles << tarta->slices()[0]->isLabelVisible() << g.Grafico()->legend()->isVisible();
            g.pbEtiqueta2_Marcas->setChecked(true);
            g.pbEtiqueta2_Marcas->Click();
            // Looks at another slice than before, since the button acts on the labels of the whole
            // pie.
            visibles << tarta->slices()[2]->isLabelVisible();
        });
    EXPECT_EQ(etiquetas, (QStringList{"Ene 25 %", "Feb 50 %", "Mar 25 %"}));
    EXPECT_EQ(leyenda, (QStringList{"Ene", "Feb", "Mar"}));
    EXPECT_EQ(visibles, (QList<bool>{true, true, false, false, true}));
    EXPECT_EQ(colorEne, Paleta(0));
}

TEST_F(GraficoTest, PrintingDrawsTheChartOnThePrinterAfterTheDialog)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The printed text is read back with an external tool, so without it the test is skipped
    // before any hook is installed.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("grafico.pdf"));
    // The test owns the printer and the code under test receives a bare pointer. Declared after
    // the folder, it is destroyed first, so the file is released before the folder is removed.
    // While it is null, no printer has been asked for.
    std::unique_ptr<QPrinter> dispositivo;
    ServiciosImpresoras().dispositivoTrabajo = [&](const QString &) {
        dispositivo = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
        dispositivo->setOutputFormat(QPrinter::PdfFormat);
        dispositivo->setOutputFileName(archivo);
        return dispositivo.get();
    };
    // The dialog's hook holds this by reference, so changing it turns the same hook from
    // cancelling to accepting.
    bool aceptar = false;
    TPrintDialog::AlEjecutar() = [&](TPrintDialog &) { return aceptar; };
    const auto imprimir = [&] {
        Ver(QStringLiteral("Titulo=Compras del trimestre;Medidas=640x480"), QStringLiteral("Tipo=Barras;Valores=1:3:Enero/2:4:Febrero"),
            [](TfGENEGRAF &g) { g.pbImprimir->Click(); });
    };
    imprimir();
    // Cancelling the dialog must end the printing before a device is requested.
    EXPECT_EQ(dispositivo, nullptr);
    aceptar = true;
    imprimir();
    ASSERT_NE(dispositivo, nullptr);
    EXPECT_EQ(dispositivo->docName(), QStringLiteral("Compras del trimestre"));
    // The printer is destroyed here so that the PDF is closed before another process opens it.
    dispositivo.reset();
    QProcess proceso;
    // The dash makes pdftotext write to standard output. Finding the title and an axis label there
    // shows that they were printed as text.
    proceso.start(pdftotext, {archivo, QStringLiteral("-")});
    ASSERT_TRUE(proceso.waitForFinished());
    const QString texto = QString::fromUtf8(proceso.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("Compras del trimestre"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Febrero"))) << texto.toStdString();
}

TEST_F(GraficoTest, TheDataModuleShowsTheViewerWithItsTexts)
{
    QString caption;
    int lineas = 0;
    // Set by hand instead of through Ver, because the entry under test is the data module's own.
    mirar = [&](TfGENEGRAF &g) {
        caption = g.Caption();
        lineas = int(g.LineSeries.size());
    };
    ModuloDatos->VisualizarGrafico(QStringLiteral("Titulo=Stock"), QStringLiteral("Tipo=Lineas;Valores=1:2:a"));
    // The call must bring up exactly one viewer.
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(caption, QStringLiteral("Stock"));
    EXPECT_EQ(lineas, 1);
}
