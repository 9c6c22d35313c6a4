// The preview window: the initial zoom of the general parameter, pages kept within the run,
// the zoom presets and the mouse wheel, the ruler AND-ed into the page shown, the PDF export
// (proposed name, the extension always added, the warning when the file cannot be written),
// printing the whole run or the document of the page shown, help and a look at the window.
#include "tests/genew/GenelimpPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/ui/FileDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QWheelEvent>

#include <cmath>
#include "platform/rtl/Crlf.h"

namespace {


// Works the preview window as a user would, without anyone at the screen. Previsualizar hooks
// TForm::AlMostrarModal, so when ImprimirDocumento shows the window the test's lambda runs on it,
// presses buttons through Pulsar, and the window is then closed so that the run can return. Checks
// inside the lambda see the live window, and those after it see the jobs, files and messages left
// behind. SetUp turns the preview on and stores F1, which gives one page per document; parameters
// and global presets have to be set before Previsualizar, as it creates the engine.
class Visualizacion : public MotorImpresion
{
protected:
    void SetUp() override
    {
        MotorImpresion::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here before the tables are used.
        if (IsSkipped() || HasFatalFailure()) return;
        PrevisualizarImpreso = true;
        // The filled box covers the point (60,65) and leaves (10,150) white; the ruler test reads
        // both points.
        Formato(QStringLiteral("F1"),
                QStringList{QStringLiteral("[CABECERA]"), QStringLiteral("Text=10;10;0;DOC"),
                            QStringLiteral("Camp=30;10;0;Nombre"), QStringLiteral("Rect=20;50;100;80;1;Negro;;Negro;Solido")}
                    .join(kCRLF),
                QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    }

    // The hooks are static or belong to a global form, and their lambdas hold references to a
    // test's locals. They are emptied before the base class takes the rest down, so that nothing
    // calls them once those locals are gone.
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        if (fGENEINIC) fGENEINIC->MostrarAyuda = nullptr;
        MotorImpresion::TearDown();
    }

    // Writes one field of the general parameters, kept in a single row: an empty table is at Eof
    // and gets its row appended, otherwise the current row is edited.
    void ParametroGeneral(const QString &campo, const QString &valor)
    {
        TKRMTable *p = ModuloDatos->ParamGenerales;
        if (!p->Active()) p->Open();
        if (p->Eof()) p->Append();
        else p->Edit();
        p->FieldByName(campo)->SetAsString(valor);
        p->Post();
    }

    // Runs the preview of `documentos` documents, one page each, handing the shown window to
    // `accion` and closing it after.
    void Previsualizar(int documentos, const std::function<void(TfGENELIMP &)> &accion)
    {
        TfGENELIMP &m = Motor(false);
        for (int i = 1; i <= documentos; ++i) Documento(QStringLiteral("A"), i);
        // Without this flag a window that never opens would let the test pass, since the checks in
        // accion would not run.
        bool mostrada = false;
        TForm::AlMostrarModal() = [&](TForm &f) {
            mostrada = true;
            // The cast relies on the engine's window being the modal form shown during the run.
            auto &e = static_cast<TfGENELIMP &>(f);
            // Delivers the pending layout and paint events, so that accion reads final sizes.
            QCoreApplication::processEvents();
            accion(e);
            e.Close();
        };
        m.ImprimirDocumento();
        EXPECT_TRUE(mostrada);
    }

    // Finds the button by its object name. click() runs the directly connected slots before it
    // returns, so the caller can check the effect on the next line. A missing button fails the
    // test but leaves only this function.
    static void Pulsar(TfGENELIMP &e, const char *boton)
    {
        auto *b = e.findChild<QPushButton *>(QString::fromLatin1(boton));
        ASSERT_TRUE(b) << boton;
        b->click();
    }
};

} // namespace

TEST_F(Visualizacion, ZoomInicialSegunElParametro)
{
    struct Caso
    {
        const char *valor;
        int zoom;  // 0: the page-width zoom
    };
    // A number is taken as it is, text that is neither a number nor a known name gives 100, and
    // "Ancho Ajustado" fits the page width, which depends on the window and so is compared with
    // ZoomAnchoPagina().
    for (const Caso &c : {Caso{"75", 75}, Caso{"xyz", 100}, Caso{"Normal", 100}, Caso{"Ancho Ajustado", 0}}) {
        SCOPED_TRACE(c.valor);
        ParametroGeneral(QStringLiteral("FmtVisualizacionPrevia"), QString::fromUtf8(c.valor));
        Previsualizar(1, [&](TfGENELIMP &e) {
            EXPECT_EQ(e.SpinEditZoom->value(), c.zoom ? c.zoom : e.ZoomAnchoPagina());
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Previsualización de Formato F1"));
            // The image width is the page width scaled and rounded to the nearest pixel: 793 at 75
            // % is 594.75, so 595.
            EXPECT_EQ(e.Image1->width(), int(std::nearbyint(e.SpinEditZoom->value() / 100.0 * e.PantallaVisualWidth)));
        });
        motor.reset();
    }
}

TEST_F(Visualizacion, PaginasDentroDeLaEjecucionZoomYRueda)
{
    Previsualizar(3, [&](TfGENELIMP &e) {
        // Values outside the run are pulled to its ends: with three pages, 0 becomes 1 and 9
        // becomes 3.
        e.SpinEditPagina->setValue(0);
        EXPECT_EQ(e.SpinEditPagina->value(), 1);
        e.SpinEditPagina->setValue(9);
        EXPECT_EQ(e.SpinEditPagina->value(), 3);
        Pulsar(e, "pbPrimero_Pagina");
        EXPECT_EQ(e.SpinEditPagina->value(), 1);
        Pulsar(e, "pbUltimo_Pagina");
        EXPECT_EQ(e.SpinEditPagina->value(), 3);

        // Whole page: a page four times the scroll box gives 25; a result below 10 shows 10.
        const QSize cliente = e.ScrollBox1->viewport()->size();
        // The real page size is kept and put back below, because the fit tests replace it with
        // multiples of the scroll box to get round results whatever the window measures.
        const int ancho = e.PantallaVisualWidth, alto = e.PantallaVisualHeight;
        e.PantallaVisualWidth = 4 * cliente.width();
        e.PantallaVisualHeight = 4 * cliente.height();
        EXPECT_EQ(e.ZoomPaginaCompleta(), 25);
        Pulsar(e, "pbAjustar_ZoomToFit");
        EXPECT_EQ(e.SpinEditZoom->value(), 25);
        // Twenty times the box would give 100 / 20 = 5, which is raised to the minimum of 10.
        e.PantallaVisualWidth = 20 * cliente.width();
        e.PantallaVisualHeight = 20 * cliente.height();
        Pulsar(e, "pbAjustar_ZoomToFit");
        EXPECT_EQ(e.SpinEditZoom->value(), 10);
        e.PantallaVisualWidth = ancho;
        e.PantallaVisualHeight = alto;
        Pulsar(e, "pb_ZoomTo100");
        EXPECT_EQ(e.SpinEditZoom->value(), 100);

        // The wheel: with Ctrl the zoom, without it the page; nothing beyond the ends.
        auto rueda = [&](int delta, Qt::KeyboardModifiers teclas) {
            // The angle delta of 120 is one notch of an ordinary wheel.
            QWheelEvent ev(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, teclas,
                           Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(e.ScrollBox1->viewport(), &ev);
        };
        // A positive delta goes forward, so on the last page, 3, it changes nothing, and the
        // negative one below goes back to 2.
        rueda(120, Qt::NoModifier);
        EXPECT_EQ(e.SpinEditPagina->value(), 3);
        rueda(-120, Qt::NoModifier);
        EXPECT_EQ(e.SpinEditPagina->value(), 2);
        // One notch moves the zoom by 10, from 100 to 90. At 300, the upper limit, another notch
        // up has no effect.
        rueda(-120, Qt::ControlModifier);
        EXPECT_EQ(e.SpinEditZoom->value(), 90);
        e.SpinEditZoom->setValue(300);
        rueda(120, Qt::ControlModifier);
        EXPECT_EQ(e.SpinEditZoom->value(), 300);
    });
}

// AND can only clear bits, so the ruler darkens white paper and leaves black ink as it was. The
// parameter is worded in the negative: "NO" shows the ruler and "SI" hides it.
TEST_F(Visualizacion, LaReglaOscureceLaCopiaMostradaYNoLaPagina)
{
    for (const char *sinRegla : {"NO", "SI"}) {
        SCOPED_TRACE(sinRegla);
        ParametroGeneral(QStringLiteral("PrevisualizacionSinRegla"), QString::fromLatin1(sinRegla));
        Previsualizar(1, [&](TfGENELIMP &e) {
            // The vertical line at x 10 mm, on a white part of the page.
            const int x = e.PantallaX(10);
            const int y = e.PantallaY(150);
            // The stored page has to stay white, as the ruler belongs to the copy returned by
            // ImagenPagina. BitMap counts from 0 and ImagenPagina from 1, so both lines look at
            // the same page.
            EXPECT_EQ(e.BitMap.at(0).pixelColor(x, y), QColor(Qt::white));
            const QColor mostrado = e.ImagenPagina(1).pixelColor(x, y);
            if (qstrcmp(sinRegla, "NO") == 0) EXPECT_LT(mostrado.red(), 255);
            else EXPECT_EQ(mostrado, QColor(Qt::white));
            // The black box stays black.
            EXPECT_EQ(e.ImagenPagina(1).pixelColor(e.PantallaX(60), e.PantallaY(65)), QColor(Qt::black));
        });
        motor.reset();
    }
}

TEST_F(Visualizacion, ExportarPDFConElNombrePropuestoYSuExtension)
{
    // The slash becomes a hyphen, while the colon and the full stop become spaces; the colon's own
    // space follows it, hence the two spaces before "copia".
    EXPECT_EQ(TfGENELIMP::NombreArchivoPDFPropuesto(QStringLiteral("Factura 1/2: copia.")),
              QStringLiteral("Factura 1-2  copia "));
    EXPECT_EQ(TfGENELIMP::NombreArchivoPDFPropuesto(QString()), QStringLiteral("Impreso"));

    struct Caso
    {
        QString elegido;
        QString escrito;  // empty: nothing can be written
    };
    // The extension is added even to a name that has it, so "informe.pdf" is written as
    // "informe.pdf.pdf". The second name points into a folder that does not exist, which makes the
    // writing fail.
    const Caso casos[] = {
        {dir.filePath(QStringLiteral("informe.pdf")), dir.filePath(QStringLiteral("informe.pdf.pdf"))},
        {dir.filePath(QStringLiteral("no/existe/informe")), QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.elegido.toStdString());
        dialogos.clear();
        QStringList vistos;
        // The save dialog is shared, so it starts with another filter to show that the export sets
        // its own and puts the old one back.
        ModuloDatos->SaveDialog1->SetFilter(QStringLiteral("Archivos de Texto (*.TXT)|*.TXT"));
        TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
            vistos << d.Title() << d.FileName() << d.Filter();
            d.SetFileName(c.elegido);
            return true;
        };
        Previsualizar(2, [&](TfGENELIMP &e) {
            const int ancho = e.PantallaVisualWidth;
            Pulsar(e, "pbPDF_Exportar");
            // The window stays in use after the export, so the target printer, the page measures
            // and the page count must be as they were.
            EXPECT_TRUE(e.ImpresoraIncondicional.isEmpty());
            EXPECT_EQ(e.PantallaVisualWidth, ancho);
            EXPECT_EQ(e.ContadorPaginas, 2);
        });
        EXPECT_EQ(vistos, (QStringList{QStringLiteral("Introducir el Nombre del Fichero PDF"),
                                       QStringLiteral("Formato F1"), QStringLiteral("Archivos PDF (*.PDF)|*.PDF")}));
        EXPECT_EQ(ModuloDatos->SaveDialog1->Filter(), QStringLiteral("Archivos de Texto (*.TXT)|*.TXT"));
        if (c.escrito.isEmpty()) {
            ASSERT_EQ(dialogos.size(), 1);
            // Only the start is compared, because the reason after it depends on the system.
            EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No ha sido posible grabar el informe! Motivo: ")))
                << dialogos.first().toStdString();
        } else {
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
            std::unique_ptr<Poppler::Document> d = Poppler::Document::load(c.escrito);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->numPages(), 2);
            // Nothing may be left under the name exactly as chosen.
            EXPECT_FALSE(QFile::exists(c.elegido));
        }
        motor.reset();
    }
}

TEST_F(Visualizacion, ImprimirTodoOSoloElDocumentoDeLaPagina)
{
    dialogo = [](TPrintDialog &) { return true; };
    SinDialogosImpresion = true;
    Previsualizar(4, [&](TfGENELIMP &e) {
        e.SpinEditPagina->setValue(3);
        Pulsar(e, "pbImprimir2_Pagina");
        // Printing one document must not leave the count at 1, or the preview would lose its other
        // pages.
        EXPECT_EQ(e.ContadorPaginas, 4);
        EXPECT_FALSE(e.ImprimirDocumentoDePaginaActual);
        Pulsar(e, "pbImprimir");
        EXPECT_EQ(e.ContadorPaginas, 4);
        // The last page is still there to be shown.
        Pulsar(e, "pbUltimo_Pagina");
        EXPECT_EQ(e.SpinEditPagina->value(), 4);
        EXPECT_FALSE(e.Image1->pixmap().isNull());
    });
    ASSERT_EQ(trabajos.size(), 2u);
    // Jobs follow the order of the clicks: first the single page of document 3, then the four
    // pages of the whole run.
    EXPECT_EQ(PaginasTrabajo(0), QStringList{QStringLiteral("DOC Documento 3")});
    EXPECT_EQ(PaginasTrabajo(1).size(), 4);
}

TEST_F(Visualizacion, AyudaPorElTituloDeLaVentana)
{
    const QStringList mapa = MapaProgramas;
    // An entry joins a window title to a help number. With the map emptied the title is not found,
    // and the second click asks for "0".
    MapaProgramas = {QStringLiteral("Previsualización de Formato F1=321")};
    QStringList pedidas;
    fGENEINIC->MostrarAyuda = [&](const QString &n) { pedidas << n; };
    Previsualizar(1, [&](TfGENELIMP &e) {
        Pulsar(e, "pbAyuda");
        MapaProgramas.clear();
        Pulsar(e, "pbAyuda");
    });
    // The map is global, so later tests need it back.
    MapaProgramas = mapa;
    EXPECT_EQ(pedidas, (QStringList{QStringLiteral("321"), QStringLiteral("0")}));
}

TEST_F(Visualizacion, CapturaDeLaVentana)
{
    Previsualizar(2, [&](TfGENELIMP &e) {
        e.resize(1000, 700);
        Pulsar(e, "pbAjustar_ZoomToFit");
        // Lets the new size and zoom be laid out and painted before the window is grabbed.
        QCoreApplication::processEvents();
        const QString carpeta = QCoreApplication::applicationDirPath() + QStringLiteral("/capturas");
        QDir().mkpath(carpeta);
        const QImage imagen = e.grab().toImage();
        EXPECT_TRUE(imagen.save(carpeta + QStringLiteral("/Genelimp.png")));
        EXPECT_GT(imagen.width(), 500);
    });
}

TEST_F(Visualizacion, ExportarLosRegistrosDeLaEjecucionAExcel)
{
    const QString archivo = dir.filePath(QStringLiteral("registros.xlsx"));
    TSaveDialog::AlEjecutar() = [&](TSaveDialog &d) {
        d.SetFileName(archivo);
        return true;
    };
    respuestas = {QStringLiteral("SI")};
    Previsualizar(2, [&](TfGENELIMP &e) { Pulsar(e, "pbExcel_Exportar"); });
    // QFileInfo gives size 0 for a missing file, so this fails both when nothing was written and
    // when the file is empty.
    EXPECT_TRUE(QFileInfo(archivo).size() > 0);
    EXPECT_TRUE(dialogos.filter(QStringLiteral("no está disponible")).isEmpty()) << dialogos.join(u'\n').toStdString();
}
