// Runs to a "PDF:" target: a listing of 40 lines (30 a page) with accents, a frame and a
// dotted rule read back by qpdf and poppler; the page pictures at the PDF resolution, freed as
// their pages are drawn; no file without pages; the joining of the run's files and its
// warning.
#include "tests/genew/GenelimpPdfPrueba.h"

#include "genew/modulo/GenelimpPdf.h"
#include "tests/genew/modulo/HerramientaPdf.h"

#include <QRegularExpression>
#include "platform/rtl/Crlf.h"

namespace {


// Builds the text of listing line n, from 1 to 40. The number is padded to two digits so that a
// search for one line cannot match inside another, and the accents, ñ and euro sign put the
// encoding to the test wherever the file is read back.
QString Linea(int n)
{
    return QStringLiteral("Línea %1 Peña Ñandú 1.234,50 €").arg(n, 2, 10, QLatin1Char('0'));
}

// The lines area holds (250 - 100) / 5 = 30 lines, so the 40 lines of the listing fill one page
// and start a second. The frame and the dotted rule belong to the header and are therefore drawn
// on both pages.
QString FormatoListado()
{
    return QStringList({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=100"), QStringLiteral("FinLineas=250"),
                        QStringLiteral("AlturaLinea=5"), QStringLiteral("[CABECERA]"),
                        QStringLiteral("Font=Arial;12;Negro;Negrita"), QStringLiteral("Text=10;10;0;Listado de artículos"),
                        QStringLiteral("Rect=5;5;205;292;2;Negro;;;"), QStringLiteral("Line=10;95;200;95;1;Negro;Puntos"),
                        QStringLiteral("Font=Courier New;10;Negro;"), QStringLiteral("[LINEAS]"),
                        QStringLiteral("[PIEPAGINA]"), QStringLiteral("Vari=180;285;0;NumeroPagina")})
        .join(kCRLF);
}

// Fixture for runs to a PDF file: Listado() prepares the 40-line document with the target already
// set, and each test chooses how to run it. Options such as the resolution and the preview are set
// before Listado() is called.
class SalidaPdf : public MotorImpresionPdf
{
protected:
    // The listing's engine, its document and its 40 lines, ready to run to the target.
    TfGENELIMP &Listado()
    {
        Formato(QStringLiteral("F1"), FormatoListado(), QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
        TfGENELIMP &m = Motor();
        m.ImpresoraIncondicional = Objetivo();
        Documento(QStringLiteral("A"), 1);
        // The leading :: picks the free function that builds the text; inside the class the plain
        // name means the fixture's member that adds a document line.
        for (int i = 1; i <= 40; ++i) Linea(QStringLiteral("A"), 1, i, 1, QStringLiteral("Text=10;0;0;") + ::Linea(i));
        return m;
    }
    void ResolucionPDF(int dpi)
    {
        TKRMTable *p = ModuloDatos->ParamGenerales;
        if (!p->Active()) p->Open();
        // Edits the current parameter row, or adds one if the table is empty.
        if (p->Eof()) p->Append();
        else p->Edit();
        p->FieldByName(QStringLiteral("ResolucionImpresosPDF"))->SetAsInteger(dpi);
        p->Post();
    }
};

} // namespace

// The finished file is read by independent tools: qpdf for its structure and page count, poppler
// for version, page size, fonts and text. The last block looks at the raw bytes for the drawing
// operators.
TEST_F(SalidaPdf, ListadoDeCuarentaLineasLeidoPorQpdfYPoppler)
{
    TfGENELIMP &m = Listado();
    m.ImprimirDocumento();
    // A PDF target bypasses the printer: no print job is opened and no print dialog is shown.
    EXPECT_TRUE(trabajos.empty());
    EXPECT_EQ(dialogosImpresion, 0);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The run collects its output in temporary files before the target is written; afterwards both
    // the files and the list that names them must be gone.
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u',').toStdString();
    EXPECT_TRUE(m.ListaArchivosPDF.isEmpty());
    ASSERT_TRUE(QFile::exists(destino));

    HERRAMIENTA_PDF(check, "qpdf", QStringLiteral("--check"), destino);
    EXPECT_EQ(check.codigo, 0) << check.salida.toStdString() << check.errores.toStdString();
    EXPECT_FALSE(check.salida.contains(QStringLiteral("WARNING"), Qt::CaseInsensitive));
    EXPECT_TRUE(check.errores.isEmpty()) << check.errores.toStdString();
    HERRAMIENTA_PDF(paginas, "qpdf", QStringLiteral("--show-npages"), destino);
    EXPECT_EQ(paginas.salida.trimmed(), "2");

    HERRAMIENTA_PDF(info, "pdfinfo", destino);
    EXPECT_TRUE(info.salida.contains(QRegularExpression(QStringLiteral("PDF version:\\s+1\\.4\\n")))) << info.salida.toStdString();
    // A4 in points: 210 / 25.4 * 72 = 595.276 and 297 / 25.4 * 72 = 841.89.
    EXPECT_TRUE(info.salida.contains(QRegularExpression(QStringLiteral("Page size:\\s+595\\.276 x 841\\.89 pts \\(A4\\)"))))
        << info.salida.toStdString();

    HERRAMIENTA_PDF(fuentes, "pdffonts", destino);
    // The first two lines of the pdffonts output are the column titles and a rule, so they are
    // skipped.
    const QStringList filas = fuentes.salida.split(u'\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(filas.size(), 8) << fuentes.salida.toStdString();
    // The three "no" columns are embedded, subset and Unicode map: the file relies on the standard
    // Type 1 fonts in WinAnsi encoding, which covers the accents and the euro sign.
    const QRegularExpression fila(QStringLiteral("^\\S+\\s+Type 1\\s+WinAnsi\\s+no\\s+no\\s+no\\s+\\d+\\s+0$"));
    for (const QString &f : filas) EXPECT_TRUE(fila.match(f.trimmed()).hasMatch()) << f.toStdString();

    HERRAMIENTA_PDF(texto, "pdftotext", QStringLiteral("-layout"), destino, QStringLiteral("-"));
    EXPECT_TRUE(texto.salida.contains(QStringLiteral("Listado de artículos")));
    EXPECT_TRUE(texto.salida.contains(QStringLiteral("Peña")));
    EXPECT_TRUE(texto.salida.contains(QStringLiteral("1.234,50 €")));
    // Each line must be found further on than the one before. A missing line gives -1, which is
    // never greater than the previous position, so the same check catches both loss and disorder.
    qsizetype anterior = -1;
    for (int i = 1; i <= 40; ++i) {
        const qsizetype p = texto.salida.indexOf(QStringLiteral("Línea %1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_GT(p, anterior) << i;
        anterior = p;
    }
    const QStringList textos = TextosPaginas(destino);
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("Línea 30")));
    EXPECT_FALSE(textos[0].contains(QStringLiteral("Línea 31")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("Línea 31")));

    // The frame is stroked and the rule dotted, in the page content.
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Searching the bytes works because the page content is stored uncompressed. One dotted rule
    // and one stroked frame per page make 2 of each.
    EXPECT_EQ(bytes.count("[1 2] 0 d"), 2);
    EXPECT_EQ(bytes.count(" re S Q"), 2);
}

// A resolution of 0 means the default of 150 dpi, a page of 1240 by 1754 pixels; at 100 dpi, 210 /
// 25.4 * 100 gives 827 and the height 1169. Without preview a page's picture is freed once it is
// drawn into the PDF, and with preview it is kept.
TEST_F(SalidaPdf, PaginasAResolucionPDFYLiberadasAlDibujarseSinPrevisualizar)
{
    struct Caso
    {
        int resolucion;
        bool previsualizar;
        QSize pagina;
    };
    const Caso casos[] = {
        {0, false, QSize(1240, 1754)},
        {100, false, QSize(827, 1169)},
        {0, true, QSize(1240, 1754)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resolucion);
        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        ResolucionPDF(c.resolucion);
        PrevisualizarImpreso = c.previsualizar;
        TfGENELIMP &m = Listado();
        m.Dispositivo = QStringLiteral("Pantalla");
        // Called directly instead of through ImprimirDocumento(), so the page pictures and the PDF
        // writer can still be inspected after processing.
        m.ProcesarImpreso();
        ASSERT_EQ(m.ContadorPaginas, 2);
        ASSERT_EQ(m.BitMap.size(), 2);
        EXPECT_EQ(m.BitMap[1].size(), c.pagina);
        // Page 1 was written to the writer before page 2 began.
        EXPECT_EQ(m.BitMap[0].isNull(), !c.previsualizar);
        EXPECT_EQ(m.PdfWriter()->PageCount(), 2);
        EXPECT_EQ(m.DPI, c.resolucion ? c.resolucion : 150);
        // The preview keeps its own page size.
        EXPECT_EQ(m.PantallaVisualWidth, m.PantallaVisualWidthAnt);
        EXPECT_NE(m.PantallaVisualWidth, c.pagina.width());
        motor.reset();
    }
}

// The hook counts the preview windows. With a PDF target the preview option must not open one, and
// the file still gets its two pages.
TEST_F(SalidaPdf, ConPrevisualizacionEscribeElArchivoSinMostrarVentana)
{
    PrevisualizarImpreso = true;
    int ventanas = 0;
    TfGENELIMP::AlPrevisualizar() = [&](TfGENELIMP &) { ++ventanas; };
    TfGENELIMP &m = Listado();
    m.ImprimirDocumento();
    EXPECT_EQ(ventanas, 0);
    EXPECT_EQ(TextosPaginas(destino).size(), 2);
    EXPECT_TRUE(ArchivosTemporales().isEmpty());
}

// An earlier file at the target has to survive a run that yields no pages; its old content is the
// proof that nothing was written over it.
TEST_F(SalidaPdf, SinPaginasNoSeEscribeArchivo)
{
    {
        // The inner block closes the file, and so flushes it, before the engine runs.
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    Formato(QStringLiteral("F1"), FormatoListado(), QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    // No document is added to this engine, which is what leaves the run without data.
    TfGENELIMP &m = Motor();
    m.ImpresoraIncondicional = Objetivo();
    m.ImprimirDocumento();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|¡No hay datos para procesar!")});
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
    EXPECT_TRUE(ArchivosTemporales().isEmpty());
}

// Calls the joining step on its own, with lists of files made by hand: first a good list, then two
// lists that must fail. In each case the temporaries are removed.
TEST_F(SalidaPdf, UnirArchivosDelMotorEnOrdenYAvisoSiFalla)
{
    TfGENELIMP &m = Motor(false);
    // Makes a temporary file the way the engine does and fills it with pages that carry the label
    // and a page number, so "A" with 2 pages reads A1, A2. The order of the joined pages can then
    // be read from their texts.
    const auto temporal = [&](const QString &etiqueta, int paginas) {
        const QString archivo = m.CrearArchivoTemporal(QStringLiteral("VIVOVIRaruvuzTemp"), QStringLiteral(".pdf"));
        TPdfVectorialWriter w;
        for (int n = 1; n <= paginas; ++n) {
            w.BeginPage(210, 297);
            w.DrawText(20, 20, etiqueta + QString::number(n));
        }
        w.SaveToFile(archivo);
        return archivo;
    };
    m.ImpresoraIncondicional = Objetivo();
    // Three files: their pages in list order.
    m.ListaArchivosPDF = {temporal(QStringLiteral("A"), 2), temporal(QStringLiteral("B"), 1),
                          temporal(QStringLiteral("C"), 1)};
    m.UnirArchivosPDF();
    EXPECT_EQ(TextosPaginas(destino), QStringList({"A1", "A2", "B1", "C1"}));
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_TRUE(ArchivosTemporales().isEmpty());
    EXPECT_TRUE(m.ListaArchivosPDF.isEmpty());

    // A damaged file, and one file that cannot be copied: the warning, the temporaries gone.
    const QString aviso = QStringLiteral("A|Se ha producido un error al generar el archivo PDF. Motivo: ");
    // Only created and never written, so it exists but holds no PDF document. The good file listed
    // before it must not hide the failure.
    const QString danado = m.CrearArchivoTemporal(QStringLiteral("VIVOVIRaruvuzTemp"), QStringLiteral(".pdf"));
    m.ListaArchivosPDF = {temporal(QStringLiteral("A"), 1), danado};
    m.UnirArchivosPDF();
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(aviso)) << dialogos[0].toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty());
    // The folder of the target does not exist. With one file in the list there is nothing to join,
    // so this reaches the failure of putting a single file in place.
    m.ImpresoraIncondicional = QStringLiteral("PDF:") + dir.filePath(QStringLiteral("no/existe/salida.pdf"));
    m.ListaArchivosPDF = {temporal(QStringLiteral("A"), 1)};
    m.UnirArchivosPDF();
    // Dialogs add up over the test, so the second warning is at index 1.
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(dialogos[1].startsWith(aviso)) << dialogos[1].toStdString();
    EXPECT_TRUE(ArchivosTemporales().isEmpty());
}

// The same prefix asked for twice must give two names. Each holds the process id, which keeps
// processes that share the folder apart.
TEST_F(SalidaPdf, ArchivosTemporalesConPrefijoUnicosYExclusivos)
{
    TfGENELIMP &m = Motor(false);
    const QString a = m.CrearArchivoTemporal(QStringLiteral("VIVOVIRaruvuzTemp1"), QStringLiteral(".pdf"));
    const QString b = m.CrearArchivoTemporal(QStringLiteral("VIVOVIRaruvuzTemp1"), QStringLiteral(".pdf"));
    EXPECT_NE(a, b);
    for (const QString &archivo : {a, b}) {
        const QString nombre = QFileInfo(archivo).fileName();
        EXPECT_TRUE(nombre.startsWith(QStringLiteral("VIVOVIRaruvuzTemp1_%1_").arg(QCoreApplication::applicationPid())))
            << nombre.toStdString();
        EXPECT_TRUE(nombre.endsWith(QLatin1String(".pdf")));
        // The file already exists when the name is returned, so the name is taken from that moment
        // on.
        EXPECT_TRUE(QFile::exists(archivo));
    }
    CarpetaTemporal = dir.filePath(QStringLiteral("no/existe"));
    // When the file cannot be created the call throws, so a caller never receives a name without a
    // file behind it.
    EXPECT_THROW(m.CrearArchivoTemporal(QStringLiteral("VIVOVIRaruvuzTempDoc"), QStringLiteral(".pdf")), std::exception);
}
