// The data module's print services with the kernel: reports printed on a printer chosen by
// name, the current one or the dialog's, reports written as PDF, outlines and RTF files on the
// printer (every print job a PDF file of the test), and the Word document of a header opened
// through a document program the test writes.
#include "tests/genew/GenelimpPrueba.h"

#include "genew/dialogos/Genelpro.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "platform/db/ClientDataSet.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Outline.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include "platform/rtl/Crlf.h"

namespace {


// Drives the print services end to end and judges them by what they leave behind: the PDF files,
// the recorded print jobs, the dialogs and the progress messages. The first fixture builds a
// listing over an in-memory data set and records each progress call before passing it on to the
// previous hook. The second adds a header record, a template and a shell script that acts as the
// document program, so the way from template to stored document can be followed by its contents.
// Hooks that hold a pointer to the fixture are taken down before the base class cleans up.
QString EjecutarPrograma(const QString &programa, const QStringList &argumentos, int *codigo = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    // Without the wait there would be neither exit code nor complete output to read. Qt gives up
    // after 30 seconds by default.
    p.waitForFinished();
    if (codigo) *codigo = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class ImpresionModulo : public MotorImpresion
{
protected:
    void SetUp() override
    {
        MotorImpresion::SetUp();
        // A skip or a fatal failure in the base only leaves the base's SetUp; without this check
        // the work would go on with half a fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        // The work files of the test's own.
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        progresoOriginal = HooksGeneruti().mensajeProgreso;
        HooksGeneruti().mensajeProgreso = [this](const QString &f, const QString &t, const QString &m, const QString &v) {
            // The fourth argument is passed on but not recorded, so the expected entries have
            // three parts.
            progreso << f + u'|' + t + u'|' + m;
            if (progresoOriginal) progresoOriginal(f, t, m, v);
        };
    }
    void TearDown() override
    {
        HooksGeneruti().mensajeProgreso = progresoOriginal;
        // The report points to datos, so it is released first, while the data set and the base's
        // services are still there.
        listado.reset();
        MotorImpresion::TearDown();
    }

    // The programmable listing of n rows of Codigo and Importe (1234.5 on every row), amounts
    // with two decimals.
    TQuickRep &Listado(int filas)
    {
        // This mask is what turns 1234.5 into 1.234,50 on paper: two fixed decimals, with the
        // separators of the locale.
        PlantillasNumericas[3] = QStringLiteral("#,##0.00");
        datos.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftString, 10);
        datos.FieldDefs().Add(QStringLiteral("Importe"), TFieldType::ftFloat);
        // The fields must be defined before the data set is created, and only then can rows be
        // added.
        datos.CreateDataSet();
        for (int i = 1; i <= filas; ++i) datos.AppendRecord({Variant(QStringLiteral("C%1").arg(i)), Variant(1234.5)});
        listado = std::make_unique<TfGENELPRO>();
        listado->QuickRep->SetDataSet(&datos);
        listado->QuickRep->SetReportTitle(QStringLiteral("Listado de importes"));
        // The reference stays valid until TearDown or the next call, since listado owns the form
        // that holds the report.
        return *listado->QuickRep;
    }

    void Parametro(const QString &campo, const QString &valor)
    {
        TKRMTable *p = ModuloDatos->ParamGenerales;
        if (!p->Active()) p->Open();
        // Eof on a table just opened means that it has no row, so one is added; otherwise the
        // existing row is changed.
        if (p->Eof()) p->Append();
        else p->Edit();
        p->FieldByName(campo)->SetAsString(valor);
        p->Post();
    }

    // Declared before listado, so it is destroyed after it, and the report does not lose its data
    // set first.
    TClientDataSet datos;
    std::unique_ptr<TfGENELPRO> listado;
    std::function<void(const QString &, const QString &, const QString &, const QString &)> progresoOriginal;
    QStringList progreso;
};

TEST_F(ImpresionModulo, ExportarQRWritesAWholePdfWithTheFormattedValues)
{
    TQuickRep &informe = Listado(150);
    // Neither salida nor nueva exists yet, so the export has to create the whole path.
    const QString archivo = dir.filePath(QStringLiteral("salida/nueva/listado.pdf"));
    ASSERT_TRUE(ModuloDatos->ExportarQR(&informe, archivo));
    EXPECT_EQ(informe.QRPrinter()->PageCount(), 3);
    int codigo = -1;
    // qpdf reads the structure of the file and ends with 0 when it finds no errors.
    EjecutarPrograma(QStringLiteral("qpdf"), {QStringLiteral("--check"), archivo}, &codigo);
    EXPECT_EQ(codigo, 0);
    // The dash sends the text to standard output, where it can be read without another file.
    const QString texto = EjecutarPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
    EXPECT_TRUE(texto.contains(QStringLiteral("1.234,50"))) << texto.left(600).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Listado de importes")));
    // pdftotext ends each page with a form feed, so this counts the same three pages in the file
    // itself.
    EXPECT_EQ(texto.count(u'\f'), 3);
    EXPECT_EQ(progreso, (QStringList{QStringLiteral("ON|Exportación de Informe|Generando PDF..."), QStringLiteral("OFF||")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ImpresionModulo, ExportarQRRefusesAFolderItCannotCreateOrAFileItCannotWrite)
{
    TQuickRep &informe = Listado(3);
    QFile ocupa(dir.filePath(QStringLiteral("ocupado")));
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    // A plain file already has the name ocupado, so no folder can be made below it.
    const QString carpeta = dir.filePath(QStringLiteral("ocupado/sub"));
    EXPECT_FALSE(ModuloDatos->ExportarQR(&informe, carpeta + QStringLiteral("/x.pdf")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡No ha sido posible crear la carpeta ") + carpeta + QStringLiteral("!")});
    // The folder is tried before the progress message goes up, so this failure leaves no trace
    // there.
    EXPECT_TRUE(progreso.isEmpty());

    // A folder standing where the file should go: the warning with its reason, no file.
    dialogos.clear();
    const QString ocupado = dir.filePath(QStringLiteral("carpeta.pdf"));
    QDir().mkpath(ocupado);
    EXPECT_FALSE(ModuloDatos->ExportarQR(&informe, ocupado));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.at(0).startsWith(QStringLiteral("A|¡No ha sido posible grabar el informe! Motivo: ")));
    EXPECT_TRUE(QFileInfo(ocupado).isDir());
    // Here the message had been shown, and the second entry is its closing: a failed write must
    // not leave it on the screen.
    EXPECT_EQ(progreso.size(), 2);
}

TEST_F(ImpresionModulo, ImprimirQRChoosesThePrinterByPartOfItsNameAndNoneWhenNoneMatches)
{
    TQuickRep &informe = Listado(3);
    // The text atric is found inside Matricial, and the job goes to that printer without a dialog.
    EXPECT_TRUE(ModuloDatos->ImprimirQR(&informe, QStringLiteral("atric")));
    EXPECT_EQ(impresorasTrabajos, QStringList{QStringLiteral("Matricial")});
    EXPECT_FALSE(ModuloDatos->ImprimirQR(&informe, QStringLiteral("laser"))); // the case counts
    // Still the one job from before: when no name matches, nothing goes to the current printer
    // instead.
    EXPECT_EQ(impresorasTrabajos.size(), 1);
    EXPECT_EQ(dialogosImpresion, 0);
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_TRUE(PaginasTrabajo(0).at(0).contains(QStringLiteral("1.234,50")));
}

TEST_F(ImpresionModulo, ImprimirQRAsksForThePrinterUnlessTheParametersSayNo)
{
    TQuickRep &informe = Listado(150);
    // Cancelled: nothing printed.
    EXPECT_FALSE(ModuloDatos->ImprimirQR(&informe, QString()));
    // The dialog was shown and counted; unless a test sets dialogo, it answers as cancelled.
    EXPECT_EQ(dialogosImpresion, 1);
    EXPECT_TRUE(trabajos.empty());
    // Accepted with pages 2 to 2 and two copies.
    dialogo = [](TPrintDialog &) {
        // These are the choices a user would make in the dialog, left on the shared printer object
        // before accepting.
        Printer()->setFromTo(2, 2);
        Printer()->setCopyCount(2);
        return true;
    };
    EXPECT_TRUE(ModuloDatos->ImprimirQR(&informe, QString()));
    // The choices must reach the report's own settings, as the report uses these to decide which
    // pages to print.
    EXPECT_EQ(informe.PrinterSettings().FirstPage, 2);
    EXPECT_EQ(informe.PrinterSettings().Copies, 2);
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 1);
    // The only page printed carries number 2, so the range leaves pages out without numbering the
    // rest again.
    EXPECT_TRUE(paginas.at(0).contains(QStringLiteral("Página 2"))) << paginas.at(0).toStdString();
    // Without the dialog every page goes to the current printer.
    Printer()->setFromTo(0, 0);
    Parametro(QStringLiteral("SolicitarDialogoImpresora"), QStringLiteral("NO"));
    // The report still holds page 2 from the job before; zero in both means no limit.
    informe.PrinterSettings().FirstPage = informe.PrinterSettings().LastPage = 0;
    EXPECT_TRUE(ModuloDatos->ImprimirQR(&informe, QString()));
    // Still two, so the third print asked nothing.
    EXPECT_EQ(dialogosImpresion, 2);
    EXPECT_EQ(PaginasTrabajo(1).size(), 3);
    EXPECT_EQ(impresorasTrabajos.last(), QStringLiteral("Laser"));
}

TEST_F(ImpresionModulo, ListarOutlinePrintsTheIndentedTreeAfterTheDialog)
{
    TOutline arbol;
    // Add returns the index of the new node, which the child needs to name its parent.
    const int raiz = arbol.Add(0, QStringLiteral("Compras"));
    arbol.AddChild(raiz, QStringLiteral("Pedidos"));
    ModuloDatos->ListarOutline(&arbol, QStringLiteral("Menú"));
    // The dialog was cancelled, so the first call printed nothing; the second repeats it with the
    // dialog accepted.
    EXPECT_TRUE(trabajos.empty());
    dialogo = [](TPrintDialog &) { return true; };
    ModuloDatos->ListarOutline(&arbol, QStringLiteral("Menú"));
    const QStringList paginas = PaginasTrabajo(0);
    ASSERT_EQ(paginas.size(), 1);
    // The title is put in capitals, the accented letter too, and each parent comes before its
    // children.
    EXPECT_EQ(paginas.at(0), QStringLiteral("LISTADO DE MENÚ Compras Pedidos"));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(ImpresionModulo, ImprimirDocumentoRTFPrintsTheTextUnderTheFilesName)
{
    const QString archivo = dir.filePath(QStringLiteral("carta.rtf"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Estimado proveedor:\\par Adjuntamos la oferta.\\par}");
    f.close();
    // A cancelled dialog still gives true, so the result does not tell whether anything was
    // printed; only the list of jobs does.
    EXPECT_TRUE(ModuloDatos->ImprimirDocumentoRTF(archivo, QString()));
    EXPECT_TRUE(trabajos.empty()); // the dialog was cancelled
    dialogo = [](TPrintDialog &) { return true; };
    EXPECT_TRUE(ModuloDatos->ImprimirDocumentoRTF(archivo, QString()));
    ASSERT_EQ(trabajos.size(), 1u);
    // The job is named after the file alone, without its folder.
    EXPECT_EQ(trabajos.at(0)->docName(), QStringLiteral("carta.rtf"));
    const QString escrito = PaginasTrabajo(0).join(u' ');
    EXPECT_TRUE(escrito.contains(QStringLiteral("Estimado proveedor:"))) << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(QStringLiteral("Adjuntamos la oferta.")));
}

// ---- The Word document of a header --------------------------------------------------------

// Records its calls and the values file; "modo" says what it does with the document: append
// a revision (nothing), delete it ("borra") or fail ("falla").
const char kProgramaDocumentosImpresion[] = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$1" >> "$dir/llamadas.log"
doc=$(sed -n 's/^PathDocumento=//p' "$2" | tr -d '\r')
valores=$(sed -n 's/^PathArchivoValores=//p' "$2" | tr -d '\r')
cp "$valores" "$dir/valores.ultimo"
modo=$(cat "$dir/modo" 2>/dev/null)
case "$modo" in
  falla) echo 'Documento bloqueado' >&2; exit 3 ;;
  borra) rm -f "$doc" ;;
  *) printf ' revisado' >> "$doc" ;;
esac
exit 0
)";

// Puts a shell script in the place of the document program and gives it a header record to work
// with. The module passes it an action name and a file whose lines PathDocumento and
// PathArchivoValores say where the document and the field values are. The script logs the action,
// keeps a copy of the values and changes the document as the modo file says, so the tests can tell
// from the stored text whether and how often the program ran.
class DocumentoWordCabecera : public ImpresionModulo
{
protected:
    void SetUp() override
    {
        ImpresionModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        programa = dir.filePath(QStringLiteral("programa/documentos.sh"));
        QDir().mkpath(QFileInfo(programa).absolutePath());
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kProgramaDocumentosImpresion);
        f.close();
        // A file just written has no execute permission, and without it the program could not be
        // started.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        // The module finds its document program through this entry of the INI file.
        TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("ProgramaDocumentos"), programa);
        plantilla = dir.filePath(QStringLiteral("Plantilla.docx"));
        QFile p(plantilla);
        ASSERT_TRUE(p.open(QIODevice::WriteOnly));
        p.write("plantilla");
        p.close();

        cabecera = std::make_unique<TKRMTable>();
        // A temporary table made from a definition text, with Numero as its primary index. The
        // value 7 given to it below is the key under which the document is stored.
        ASSERT_TRUE(nucleo->CreacionTablaOK(cabecera.get(), QStringLiteral("Tabla Temporal") + kCRLF
                                                                 + QStringLiteral("/C/1/Numero/ftInteger/0/*/") + kCRLF
                                                                 + QStringLiteral("/C/2/Importe/ftFloat/0/") + kCRLF
                                                                 + QStringLiteral("/C/3/FechaEntrega/ftDateTime/0/") + kCRLF
                                                                 + QStringLiteral("/I/1/<Primary>/Numero") + kCRLF));
        cabecera->Append();
        cabecera->FieldByName(QStringLiteral("Numero"))->SetAsInteger(7);
        cabecera->FieldByName(QStringLiteral("Importe"))->SetAsFloat(1234.5);
        // Zero stands for no date here, which is the case the values file has to show as an empty
        // text.
        cabecera->FieldByName(QStringLiteral("FechaEntrega"))->SetAsDateTime(0);
        cabecera->Post();
        TOpenDialog::AlEjecutar() = [this](TOpenDialog &d) {
            abiertos << d.Title() + u'|' + d.Filter();
            // With no template chosen the dialog behaves as cancelled; the title and filter are
            // recorded first either way.
            if (plantillaElegida.isEmpty()) return false;
            d.SetFileName(plantillaElegida);
            return true;
        };
    }
    void TearDown() override
    {
        // The handler is static and holds a pointer to this fixture.
        TOpenDialog::AlEjecutar() = nullptr;
        cabecera.reset();
        ImpresionModulo::TearDown();
    }

    QString Leer(const QString &nombre) const
    {
        QFile f(QFileInfo(programa).absolutePath() + u'/' + nombre);
        // A missing file reads as empty, so an empty call log means that the program was not run.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void Modo(const QByteArray &modo)
    {
        QFile f(QFileInfo(programa).absolutePath() + QStringLiteral("/modo"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(modo);
    }
    QString Guardado()
    {
        // Takes the document stored for record 7 out into a file. An empty path means that none is
        // stored.
        const QString path = ModuloDatos->GetArchivoEnBLOBTAB(cabecera->TableName(), QStringLiteral("7"),
                                                              QStringLiteral("DocumentoWord"), dir.filePath(QStringLiteral("leido.doc")));
        if (path.isEmpty()) return QString();
        QFile f(path);
        const QString contenido = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        f.close();
        // Removed after reading, so that a later call cannot find the copy of an earlier one.
        QFile::remove(path);
        return contenido;
    }
    QStringList ArchivosTemporales() const { return QDir(CarpetaTemporal).entryList(QDir::Files); }

    QString programa;
    QString plantilla;
    QString plantillaElegida;
    QStringList abiertos;
    std::unique_ptr<TKRMTable> cabecera;
};

TEST_F(DocumentoWordCabecera, WithoutADocumentNothingHappensUnlessATemplateIsChosen)
{
    // The list is taken before the call and compared after it, so a work file left behind would
    // show.
    const QStringList antes = ArchivosTemporales();
    // The first refusal is at the question, before the file dialog; the second, further down, is
    // at the file dialog itself.
    respuestas = {QStringLiteral("NO")};
    ModuloDatos->CreacionRevisionDocumentoWord(cabecera.get(), nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|No existe un documento Word adjunto. ¿Desea adjuntar uno nuevo ahora a partir de una plantilla?")});
    EXPECT_TRUE(abiertos.isEmpty());
    respuestas = {QStringLiteral("SI")};
    ModuloDatos->CreacionRevisionDocumentoWord(cabecera.get(), nullptr);
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("Buscar una plantilla de Word|Archivos de Word 97-2003 (*.doc)|*.doc|"
                                                   "Archivos de Word 2007 (*.docx)|*.docx")});
    EXPECT_TRUE(Leer(QStringLiteral("llamadas.log")).isEmpty());
    EXPECT_TRUE(Guardado().isEmpty());
    EXPECT_EQ(ArchivosTemporales(), antes);
}

TEST_F(DocumentoWordCabecera, ATemplateIsFilledOpenedAndStoredAndAStoredOneRevised)
{
    const QStringList antes = ArchivosTemporales();
    plantillaElegida = plantilla;
    respuestas = {QStringLiteral("SI")};
    ModuloDatos->CreacionRevisionDocumentoWord(cabecera.get(), nullptr);
    // One line in the log, so the program was started once.
    EXPECT_EQ(Leer(QStringLiteral("llamadas.log")), QStringLiteral("AbrirDocumentoWord\n"));
    // A zero date-time goes empty; floats with the mask "#,###.##".
    EXPECT_EQ(Leer(QStringLiteral("valores.ultimo")),
              QStringLiteral("Numero=7\r\nImporte=1.234,5\r\nFechaEntrega=\r\n"));
    // The word added by the script shows that the document was stored after the program had
    // finished, not when the template was copied.
    EXPECT_EQ(Guardado(), QStringLiteral("plantilla revisado"));
    EXPECT_EQ(ArchivosTemporales(), antes);
    EXPECT_TRUE(progreso.contains(QStringLiteral("ON|Apertura de documento Word|Abriendo documento...")));
    EXPECT_EQ(progreso.last(), QStringLiteral("OFF||"));

    // The stored document is opened with no values and stored back; no question.
    dialogos.clear();
    ModuloDatos->CreacionRevisionDocumentoWord(cabecera.get(), nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The script overwrites its copy of the values on each run, so the text of the first run is
    // gone and this file is really empty.
    EXPECT_EQ(Leer(QStringLiteral("valores.ultimo")), QString());
    // The word appears twice because the second run started from the stored document and not from
    // the template.
    EXPECT_EQ(Guardado(), QStringLiteral("plantilla revisado revisado"));
    EXPECT_EQ(ArchivosTemporales(), antes);
}

TEST_F(DocumentoWordCabecera, NothingIsStoredWhenTheProgramFailsOrLeavesNoFile)
{
    const QStringList antes = ArchivosTemporales();
    plantillaElegida = plantilla;
    // falla ends with code 3 and leaves the document as it was; borra ends with 0 but deletes it.
    // The exit code alone is therefore not enough: the file must also still be there before it is
    // stored.
    for (const QByteArray &modo : {QByteArray("falla"), QByteArray("borra")}) {
        Modo(modo);
        // Nothing was stored in the round before, so the question about a template comes again and
        // needs its answer.
        respuestas = {QStringLiteral("SI")};
        ModuloDatos->CreacionRevisionDocumentoWord(cabecera.get(), nullptr);
        EXPECT_TRUE(Guardado().isEmpty()) << modo.constData();
        EXPECT_EQ(ArchivosTemporales(), antes) << modo.constData();
        // The progress message is closed after a failure as well.
        EXPECT_EQ(progreso.last(), QStringLiteral("OFF||"));
    }
}

} // namespace
