// The report preview window over the programmable listing report: the first zoom, moving
// between pages, the wheel, the file exports and their names, cancelling with Escape,
// printing with and without the dialog, closing, the AI button and the window's picture.
#include "tests/genew/GenelimpPrueba.h"
#include "tests/platform/comlib/LectorXlsx.h"

#include "genew/dialogos/Genelpro.h"
#include "genew/dialogos/Geneprev.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/ClientDataSet.h"
#include "platform/report/QRPreview.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QSpinBox>
#include "platform/rtl/Crlf.h"

namespace {


// Drives the report preview through its own buttons, spin boxes and handlers, over a listing fed
// by an in-memory data set. SetUp prepares the data set and the listing; Vista then adds rows, has
// the report generated and puts the window on screen, so parameters that matter on opening are
// written before it is called. A hook stands in for the save dialogs: it notes what was offered in
// guardados and answers with nombreGuardado and indiceGuardado. Messages, print dialogs and print
// jobs are followed through members inherited from the base fixture. TearDown deletes the window
// before the listing whose report it shows.
class Previsualizacion : public MotorImpresion
{
protected:
    void SetUp() override
    {
        MotorImpresion::SetUp();
        // Returning from the base SetUp does not stop this one, so its outcome is asked for here.
        // TearDown still runs after a skip and finds both pointers null, which it tolerates.
        if (IsSkipped() || HasFatalFailure()) return;
        // The folder lies inside the test's own directory and starts with no files, which lets the
        // AI button test demand that it is empty afterwards.
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        // A mask with thousands and two decimals. The export test expects 1234.5 to come out in
        // that shape, as 1.234,50.
        PlantillasNumericas[3] = QStringLiteral("#,##0.00");
        datos.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftString, 10);
        datos.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        // The field definitions must be complete by now: this call builds the in-memory table from
        // them and opens it, ready for AppendRecord.
        datos.CreateDataSet();
        listado = std::make_unique<TfGENELPRO>();
        listado->QuickRep->SetDataSet(&datos);
        listado->QuickRep->SetReportTitle(QStringLiteral("Listado de importes"));
        // The filter itself contains bars, so a noted line reads name first, index last and the
        // filter's own pairs in between.
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            guardados << d.FileName() + u'|' + d.Filter() + u'|' + QString::number(d.FilterIndex());
            // An empty name plays the user who cancels the dialog.
            if (nombreGuardado.isEmpty()) return false;
            d.SetFileName(nombreGuardado);
            d.SetFilterIndex(indiceGuardado);
            return true;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does.
        TSaveDialog::AlEjecutar() = nullptr;
        // A window that has already destroyed itself leaves the QPointer null, and deleting null
        // does nothing.
        delete vista.data();
        listado.reset();
        // The flag is global and the Escape test changes it; left true, it would reach the next
        // test.
        ListadoCancelado = false;
        MotorImpresion::TearDown();
    }

    // The report over n rows, generated, in a preview window on screen.
    TfGENEPREV &Vista(int filas)
    {
        // Rows are added to those already there, so a second call in one test needs EmptyDataSet
        // first. With 0 the data set stays as it is, which suits a report pointed at another
        // table.
        for (int i = 1; i <= filas; ++i) datos.AppendRecord({Variant(QStringLiteral("C%1").arg(i)), Variant(1234.5)});
        listado->QuickRep->Prepare();
        // The window has no owner here. The QPointer follows it and turns null if the window
        // destroys itself on closing.
        vista = new TfGENEPREV();
        vista->AsignarInforme(listado->QuickRep);
        vista->Show();
        return *vista;
    }

    // Writes one field of the general parameters and posts it at once. Call it before Vista for
    // values the window takes up while opening, such as the zoom.
    void Parametro(const QString &campo, const QString &valor)
    {
        TKRMTable *p = ModuloDatos->ParamGenerales;
        if (!p->Active()) p->Open();
        // A table just opened with no rows is already at Eof and gets its first row; otherwise the
        // current row is edited in place.
        if (p->Eof()) p->Append();
        else p->Edit();
        p->FieldByName(campo)->SetAsString(valor);
        p->Post();
    }

    // Declared before the listing, so it is destroyed after the report that reads from it.
    TClientDataSet datos;
    std::unique_ptr<TfGENELPRO> listado;
    QPointer<TfGENEPREV> vista;
    QStringList guardados;
    QString nombreGuardado;
    int indiceGuardado = 1;
};

TEST_F(Previsualizacion, TheFirstPageOpensAtTheConfiguredZoom)
{
    // Negative zooms are marks for this test alone: -1 asks for the page's width and -2 for the
    // whole page, since those percentages depend on the window's size. Text that is no number,
    // such as xyz, is expected to open at 100.
    struct Caso { QString formato; int zoom; };
    for (const Caso &c : {Caso{QStringLiteral("150"), 150}, Caso{QStringLiteral("xyz"), 100}, Caso{QStringLiteral("Normal"), 100},
                          Caso{QStringLiteral("Ancho Ajustado"), -1}, Caso{QStringLiteral("Pagina Completa"), -2}}) {
        Parametro(QStringLiteral("FmtVisualizacionPrevia"), c.formato);
        datos.EmptyDataSet();
        // Vista overwrites the pointer, so the previous window is deleted first; otherwise
        // TearDown could no longer reach it.
        delete vista.data();
        TfGENEPREV &v = Vista(3);
        int esperado = c.zoom;
        if (c.zoom < 0) {
            // The page's width or the whole page as the preview fits them now.
            const int abierto = v.QRPreview1->Zoom();
            // The preview is asked to fit again just to learn the percentage. The zoom it opened
            // with was kept in abierto and is put back below, so the comparison still judges the
            // opening and not this call.
            c.zoom == -1 ? v.QRPreview1->ZoomToWidth() : v.QRPreview1->ZoomToFit();
            esperado = v.QRPreview1->Zoom();
            // If the fitted zoom happened to be 100, a window that ignored the parameter would
            // pass as well.
            EXPECT_NE(esperado, 100);
            v.QRPreview1->SetZoom(abierto);
        }
        EXPECT_EQ(v.QRPreview1->Zoom(), esperado) << c.formato.toStdString();
        // The spin box runs from 10 to 300 while a fitted zoom may fall outside: a fit of 8 would
        // show as 10 in the box with the preview still at 8.
        EXPECT_EQ(v.SpinEditZoom->value(), std::clamp(esperado, 10, 300)) << c.formato.toStdString();
        EXPECT_FALSE(v.EsPrimeraVez);
        EXPECT_EQ(v.UltimaPagina, 1);
        EXPECT_EQ(v.Caption(), QStringLiteral("Previsualización de Informes"));
    }
}

TEST_F(Previsualizacion, PagesStayWithinTheGeneratedOnesAndTheWheelWithinItsLimits)
{
    TfGENEPREV &v = Vista(150);
    // 150 rows fill three pages, and the limits tried below rest on that number.
    ASSERT_EQ(v.UltimaPagina, 3);
    v.SpinEditPagina->setValue(0);
    EXPECT_EQ(v.QRPreview1->PageNumber(), 1);
    // Setting 12 with three pages leaves 3 in the box and in the preview alike.
    v.SpinEditPagina->setValue(12);
    EXPECT_EQ(v.SpinEditPagina->value(), 3);
    EXPECT_EQ(v.QRPreview1->PageNumber(), 3);
    v.pbPrimero_Pagina->Click();
    EXPECT_EQ(v.QRPreview1->PageNumber(), 1);
    EXPECT_EQ(v.SpinEditPagina->value(), 1);

    v.QRPreview1MouseWheel(false, Qt::NoModifier); // page 1 going down
    EXPECT_EQ(v.SpinEditPagina->value(), 1);
    // True turns forward one page, 1 to 2, and false turns back. At either end the page stays
    // where it is.
    v.QRPreview1MouseWheel(true, Qt::NoModifier);
    EXPECT_EQ(v.QRPreview1->PageNumber(), 2);
    v.pbUltimo_Pagina->Click();
    v.QRPreview1MouseWheel(true, Qt::NoModifier); // past the last
    EXPECT_EQ(v.SpinEditPagina->value(), 3);

    v.SpinEditZoom->setValue(10);
    EXPECT_EQ(v.QRPreview1->Zoom(), 10);
    // With Control held the wheel changes the zoom in steps of 10: 10 down stays 10, 10 up gives
    // 20, and 300 up stays 300.
    v.QRPreview1MouseWheel(false, Qt::ControlModifier); // zoom 10 going down
    EXPECT_EQ(v.QRPreview1->Zoom(), 10);
    v.QRPreview1MouseWheel(true, Qt::ControlModifier);
    EXPECT_EQ(v.QRPreview1->Zoom(), 20);
    v.SpinEditZoom->setValue(300);
    v.QRPreview1MouseWheel(true, Qt::ControlModifier);
    EXPECT_EQ(v.QRPreview1->Zoom(), 300);
    v.pb_ZoomTo100->Click();
    EXPECT_EQ(v.SpinEditZoom->value(), 100);
    EXPECT_EQ(v.SpinEditPagina->value(), 3); // the zoom leaves the page alone
}

// Help goes to the program's help routine with the page of the window's title.
TEST_F(Previsualizacion, HelpOpensThePageOfTheWindowsTitle)
{
    TfGENEPREV &v = Vista(3);
    QStringList ayudas;
    // The hook holds a reference to the local list, so it is removed right after the click.
    nucleo->MostrarAyuda = [&](const QString &numero) { ayudas << numero; };
    v.pbAyuda->Click();
    nucleo->MostrarAyuda = nullptr;
    EXPECT_EQ(ayudas, QStringList{QStringLiteral("0")});
}

TEST_F(Previsualizacion, ExportsAppendTheChosenExtensionAndGiveTheFilterBack)
{
    TfGENEPREV &v = Vista(3);
    // The export borrows the module's shared save dialog. This filter is a marker to see that the
    // dialog gets its earlier one back.
    ModuloDatos->SaveDialog1->SetFilter(QStringLiteral("Anterior (*.A)|*.A"));
    struct Caso { QString nombre; int indice; QString archivo; };
    // The filter index alone picks the extension, and it is added even to a name that has one:
    // Y.txt with index 4 becomes Y.txt.XLSX. Index 7 is past the four filters and falls back to
    // TXT.
    for (const Caso &c : {Caso{QStringLiteral("X"), 2, QStringLiteral("X.CSV")}, Caso{QStringLiteral("Y.txt"), 4, QStringLiteral("Y.txt.XLSX")},
                          Caso{QStringLiteral("Z"), 1, QStringLiteral("Z.TXT")}, Caso{QStringLiteral("H"), 3, QStringLiteral("H.HTM")},
                          Caso{QStringLiteral("O"), 7, QStringLiteral("O.TXT")}}) {
        nombreGuardado = dir.filePath(c.nombre);
        indiceGuardado = c.indice;
        v.pbExportar->Click();
        EXPECT_TRUE(QFile::exists(dir.filePath(c.archivo))) << c.archivo.toStdString();
    }
    // The first dialog proposes INFORME and filter 1; the hook noted this before putting its own
    // answers in.
    EXPECT_EQ(guardados.first(), QStringLiteral("INFORME|Archivos de Texto (*.TXT)|*.TXT|Formato CSV (*.CSV)|*.CSV|"
                                                "Documento HTML (*.HTM)|*.HTM|Documento XLSX (*.XLSX)|*.XLSX|1"));
    EXPECT_EQ(ModuloDatos->SaveDialog1->Filter(), QStringLiteral("Anterior (*.A)|*.A"));
    QFile csv(dir.filePath(QStringLiteral("X.CSV")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Fields are parted by semicolons because the amount carries a decimal comma.
    EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(QStringLiteral("C1;1.234,50")));
    // The workbook is read back, since an existing file could still be one that does not open.
    const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(dir.filePath(QStringLiteral("Y.txt.XLSX")));
    EXPECT_TRUE(h.Valida);
    // No message so far, so the one expected below can come only from the failed write.
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    // A file that cannot be written.
    nombreGuardado = dir.filePath(QStringLiteral("no/existe/X"));
    // The folder no/existe was never made, so the CSV cannot be created. The failure must reach
    // the user as a message.
    indiceGuardado = 2;
    v.pbExportar->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No ha sido posible grabar el informe!")});
}

TEST_F(Previsualizacion, ThePdfTakesTheTitleAsItsNameWithoutSlashesColonsOrDots)
{
    listado->QuickRep->SetReportTitle(QStringLiteral("Ventas 01/02: total."));
    TfGENEPREV &v = Vista(3);
    // The slash turns into a hyphen, the colon and the dot into spaces. The colon's space joins
    // the one already after it, hence two before "total", and the final dot leaves one at the end.
    EXPECT_EQ(v.NombreArchivoPropuesto(), QStringLiteral("Ventas 01-02  total "));
    listado->QuickRep->SetReportTitle(QString());
    // Without a title the report's object name is proposed, so the dialog does not open with a
    // blank name.
    EXPECT_EQ(v.NombreArchivoPropuesto(), listado->objectName());
    listado->QuickRep->SetReportTitle(QStringLiteral("Ventas 01/02: total."));
    nombreGuardado = dir.filePath(v.NombreArchivoPropuesto());
    v.pbPDF_Exportar->Click();
    EXPECT_EQ(guardados, QStringList{QStringLiteral("Ventas 01-02  total |Archivos PDF (*.PDF)|*.PDF|1")});
    // The added extension is in lower case although the filter says *.PDF, which matters where
    // file names are case sensitive.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Ventas 01-02  total .pdf"))));
}

TEST_F(Previsualizacion, EscapeCancelsOnlyListingsOfTemporaryTablesOrQueries)
{
    // An ordinary keyed table: nothing.
    TKRMTable impreso;
    impreso.SetTableName(QStringLiteral("IMPRESO"));
    ASSERT_TRUE(nucleo->AperturaTablaOK(&impreso));
    listado->QuickRep->SetDataSet(&impreso);
    TfGENEPREV &v = Vista(0);
    // The handler takes the key by reference and sets it to 0, so Escape counts as used even when
    // there is nothing to cancel.
    int tecla = Qt::Key_Escape;
    v.FormKeyDown(&v, tecla, Qt::NoModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_FALSE(ListadoCancelado);

    // A temporary table: the question, and "NO" cancels.
    TKRMTable temporal;
    ASSERT_TRUE(nucleo->CreacionTablaOK(&temporal, QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/Codigo/ftString/10/")
                                                       + kCRLF));
    // If the name were not recognised as temporary, the question below would not be asked and the
    // failure would point at the wrong place.
    ASSERT_TRUE(EsTablaTemporal(temporal.TableName())) << temporal.TableName().toStdString();
    listado->QuickRep->SetDataSet(&temporal);
    respuestas = {QStringLiteral("NO")};
    // The menu item is used from here on, in place of the key. The question is whether to
    // continue, so NO is the answer that raises the flag.
    v.CancelarelListado1->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|El listado será cancelado a continuación. ¿Desea continuar con el listado?")});
    EXPECT_TRUE(ListadoCancelado);

    // A data set that is no keyed table: "SI" goes on.
    listado->QuickRep->SetDataSet(&datos);
    respuestas = {QStringLiteral("SI")};
    v.CancelarelListado1->Click();
    // The flag was still true from the previous answer, so this shows that SI clears it and does
    // not merely leave it alone.
    EXPECT_FALSE(ListadoCancelado);
    EXPECT_FALSE(vista.isNull());

    // Once the engine has reported progress the listing cannot be cancelled.
    dialogos.clear();
    // The same data set could be cancelled a moment ago; the progress report alone makes the
    // difference.
    v.QRPreview1ProgressUpdate(&v, 40);
    v.CancelarelListado1->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No es posible cancelar el listado en este momento!")});
}

TEST_F(Previsualizacion, WithoutTheDialogBothButtonsPrintEveryGeneratedPage)
{
    Parametro(QStringLiteral("SolicitarDialogoImpresora"), QStringLiteral("NO"));
    TfGENEPREV &v = Vista(150);
    // Page 2 is on show to prove that the page button does not limit itself to it when no dialog
    // is asked for.
    v.SpinEditPagina->setValue(2);
    v.pbImprimir->Click();
    v.pbImprimir2_Pagina->Click();
    EXPECT_EQ(dialogosImpresion, 0);
    // Stops the test if a job is missing, as the lines below reach into both by position.
    ASSERT_EQ(trabajos.size(), 2u);
    EXPECT_EQ(PaginasTrabajo(0).size(), 3);
    EXPECT_EQ(PaginasTrabajo(1).size(), 3);
    EXPECT_EQ(v.SituacionImpresion, QStringLiteral("Finalizada"));
    EXPECT_TRUE(v.ListadoDesdePrevisualizacion);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Previsualizacion, WithTheDialogThePageButtonPrintsThePageShown)
{
    TfGENEPREV &v = Vista(150);
    // With no answer set in dialogo the print dialog counts as cancelled, and no job may start.
    v.pbImprimir->Click(); // cancelled
    EXPECT_TRUE(trabajos.empty());
    dialogo = [](TPrintDialog &) { return true; };
    v.SpinEditPagina->setValue(2);
    v.pbImprimir2_Pagina->Click();
    ASSERT_EQ(trabajos.size(), 1u);
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 1);
    // One page in the job is not enough: its text must show that it is the second and not the
    // first.
    EXPECT_TRUE(paginas.at(0).contains(QStringLiteral("Página 2"))) << paginas.at(0).toStdString();
    EXPECT_EQ(v.SituacionImpresion, QStringLiteral("Finalizada"));
    EXPECT_EQ(v.UltimaPagina, 3); // generated again

    // A print still running: neither printing nor closing.
    v.SituacionImpresion = QStringLiteral("En Progreso");
    v.pbImprimir->Click();
    EXPECT_EQ(trabajos.size(), 1u);
    EXPECT_FALSE(v.Close());
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|¡Debe esperar a que finalice el informe en curso!"),
                                     QStringLiteral("A|¡Debe esperar a que finalice el informe para cerrar la previsualización!")}));
    // The report's end handler lifts the block, and the same Close that was refused now succeeds.
    v.QuickReportAfterPrint(listado->QuickRep);
    EXPECT_TRUE(v.Close());
    // Closing leaves the window to a deferred delete. No event loop runs here, so those events are
    // sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vista.isNull());
}

TEST_F(Previsualizacion, TheAIButtonLeavesNoPdfBehind)
{
    TfGENEPREV &v = Vista(3);
    v.pbIAG->Click();
    EXPECT_FALSE(QFile::exists(QDir(CarpetaTemporal).filePath(QStringLiteral("fGENEPREV_IA.pdf"))));
    // The whole folder is checked too, in case the PDF was written under another name.
    EXPECT_TRUE(QDir(CarpetaTemporal).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(dialogos.isEmpty()); // the assistant is not there: said, not silent
}

TEST_F(Previsualizacion, TheListingsPreviewShowsTheReportInTheWindow)
{
    // Rows are added directly because Vista would open a window of its own, and here Preview has
    // to create it.
    for (int i = 1; i <= 3; ++i) datos.AppendRecord({Variant(QStringLiteral("C%1").arg(i)), Variant(1234.5)});
    listado->QuickRep->Preview();
    // Preview hands nothing back, so the window is looked for among the top-level ones. Keeping it
    // in vista also lets TearDown delete it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TfGENEPREV *>(w)) vista = p;
    ASSERT_FALSE(vista.isNull());
    EXPECT_EQ(vista->QuickRep(), listado->QuickRep);
    EXPECT_EQ(vista->UltimaPagina, 1);
    EXPECT_TRUE(vista->isVisible());

    // The page as shown: title, column heads and page number, in a picture of the window.
    vista->pb_ZoomTo100->Click();
    const QList<TQRTextoPagina> textos = listado->QuickRep->QRPrinter()->Textos(1);
    QStringList t;
    for (const TQRTextoPagina &x : textos) t << x.Texto;
    // The list is searched for whole texts, so both spaces in "Página  1" count.
    for (const QString &esperado : {QStringLiteral("Listado de importes"), QStringLiteral("Codigo"), QStringLiteral("Importe"),
                                    QStringLiteral("Página  1")})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString();
    const QImage pagina = vista->QRPreview1->PaginaMostrada();
    EXPECT_EQ(pagina.size(), listado->QuickRep->QRPrinter()->PaperSizePixels());
    const QString png = dir.filePath(QStringLiteral("previsualizacion.png"));
    ASSERT_TRUE(vista->grab().save(png));
    EXPECT_FALSE(QImage(png).isNull());
    // The title's place holds ink.
    bool tinta = false;
    // The texts above prove what was laid out, not that it was painted. Rows 40 to 69 are searched
    // across the page until one pixel is darker than 200 on the scale of 0 to 255.
    for (int x = 0; x < pagina.width() && !tinta; ++x)
        for (int y = 40; y < 70 && !tinta; ++y) tinta = pagina.pixelColor(x, y).lightness() < 200;
    EXPECT_TRUE(tinta);
    // The report freed first leaves the window empty but alive.
    listado.reset();
    // The window must notice that its report is gone and give null, not the old address.
    EXPECT_EQ(vista->QuickRep(), nullptr);
    EXPECT_TRUE(vista->Close());
}

} // namespace
