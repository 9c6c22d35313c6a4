// Word outputs of the engine through LibreOffice: the documents a format sends with each
// document (document by document, each entry in order, values cut to 255 characters, after
// the run's pages in a "PDF:" target), a ".doc" template filled once per document, the PDF
// job on the printer, and the warning without LibreOffice. Conversions are slow: each test
// converts few small documents.
#include "tests/genew/GenelimpPdfPrueba.h"

#include "platform/comlib/ConversionLibreOffice.h"
#include "platform/rtl/Crlf.h"
#include "tests/support/DocumentoWordPrueba.h"
#include "tests/support/SinLibreOffice.h"

namespace {

// Passes small generated Word files through the engine and reads the result back as page texts.
// Docx writes the files into dir and a format names them by path, either as DocumentoModelo, the
// template of the run, or as DocumentosAdjuntos, which follow the format's own pages. With
// ImpresoraIncondicional set to Objetivo() the output is read from destino; without it, Word
// output goes to the trabajoPDF service, which SetUp replaces so that the job is recorded in
// trabajosPDF and datosPDF. SetUp skips the tests on machines without LibreOffice.
class DocumentosWord : public MotorImpresionPdf
{
protected:
    void SetUp() override
    {
        MotorImpresionPdf::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (ProgramaLibreOffice().isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
        // Takes the place of the real print service and returns an empty string; the test that
        // prints then expects no message.
        ServiciosImpresoras().trabajoPDF = [this](const QString &impresora, const QString &titulo, const QByteArray &datos) {
            trabajosPDF << impresora + u'|' + titulo;
            datosPDF << datos;
            return QString();
        };
    }

    // A document of one paragraph per text.
    QString Docx(const QString &nombre, const QStringList &parrafos)
    {
        QByteArray cuerpo;
        // Escaping keeps characters such as & and < from breaking the XML, and
        // xml:space="preserve" keeps spaces at the ends of a text.
        for (const QString &p : parrafos)
            cuerpo += "<w:p><w:r><w:t xml:space=\"preserve\">" + p.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
        const QString archivo = dir.filePath(nombre);
        CrearDocxCuerpo(archivo, cuerpo);
        return archivo;
    }

    // Filled together, so the same index in both lists is the same job.
    QStringList trabajosPDF;
    QList<QByteArray> datosPDF;
};

} // namespace

TEST_F(DocumentosWord, LosDocumentosAdjuntosSiguenALasPaginasDocumentoADocumento)
{
    Docx(QStringLiteral("fijo.docx"), {QStringLiteral("FIJO $Numero$ $Texto$")});
    // The file names match the Nombre values that Documento gives, so "Camp=Nombre.docx" leads
    // document 2 to "Documento 2.docx".
    for (int n = 1; n <= 3; ++n)
        Docx(QStringLiteral("Documento %1.docx").arg(n), {QStringLiteral("PROPIO %1 de $Nombre$").arg(n)});
    // The third entry names a column Temporal lacks: it gives no document.
    Formato(QStringLiteral("F1"),
            QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;PAGINA") + kCRLF
                + QStringLiteral("DocumentosAdjuntos=") + dir.filePath(QStringLiteral("fijo.docx")) + u','
                + dir.filePath(QStringLiteral("Camp=Nombre.docx")) + u',' + dir.filePath(QStringLiteral("Camp=Falta.docx")),
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    // Adds a memo column, Texto, to hold a value longer than the limit.
    TfGENELIMP &m = Motor(false, QStringLiteral("Texto/ftMemo/0"));
    m.ImpresoraIncondicional = Objetivo();
    for (int n = 1; n <= 3; ++n) Documento(QStringLiteral("A"), n);
    // 300 characters whose last 45 are Z: a cut at 255 keeps every x and no Z, and a cut elsewhere
    // changes one of the two counts.
    const QString largo = QString(255, u'x') + QString(45, u'Z');
    TKRMTable *t = m.Temporal;
    for (t->First(); !t->Eof(); t->Next()) {
        t->Edit();
        t->FieldByName(QStringLiteral("Texto"))->SetAsString(largo);
        t->Post();
    }
    m.ImprimirDocumento();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    const QStringList paginas = TextosPaginas(destino);
    // Three pages of the format plus two Word documents for each of the three documents make nine.
    ASSERT_EQ(paginas.size(), 9) << paginas.join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(paginas[i], QStringLiteral("PAGINA"));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // After pages 0 to 2 the Word pages come in pairs: for document 2 the fixed one is at 3 +
        // 2 = 5 and its own at 6.
        const QString fijo = paginas[3 + 2 * (n - 1)];
        EXPECT_TRUE(fijo.startsWith(QStringLiteral("FIJO %1 x").arg(n))) << fijo.toStdString();
        EXPECT_EQ(fijo.count(u'x'), 255);
        EXPECT_EQ(fijo.count(u'Z'), 0);
        EXPECT_EQ(paginas[4 + 2 * (n - 1)], QStringLiteral("PROPIO %1 de Documento %1").arg(n));
    }
    // The intermediate files of the conversions have to be gone when the run ends.
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
    EXPECT_TRUE(trabajosPDF.isEmpty());
}

TEST_F(DocumentosWord, UnaPlantillaDocSeRellenaUnaVezPorDocumento)
{
    const QString docx = Docx(QStringLiteral("modelo.docx"), {QStringLiteral("Pedido $Numero$ y otra vez $Numero$"),
                                                               QStringLiteral("Para $Nombre$")});
    // Docx can only write .docx, so the old format is obtained by converting one.
    const QString doc = ConvertirConLibreOffice(docx, QStringLiteral("doc:MS Word 97"), QStringLiteral("doc"),
                                                dir.filePath(QStringLiteral("temporal")));
    const QString modelo = dir.filePath(QStringLiteral("modelo.doc"));
    // Stops here if the conversion gave no file, since the rename then fails too.
    ASSERT_TRUE(QFile::rename(doc, modelo));
    Formato(QStringLiteral("F1"), QStringLiteral("DocumentoModelo=") + modelo, QStringLiteral("MSWord"));
    TfGENELIMP &m = Motor(false);
    m.ImpresoraIncondicional = Objetivo();
    Documento(QStringLiteral("A"), 125);
    Documento(QStringLiteral("A"), 126);
    TKRMTable *t = m.Temporal;
    // Moves to the second document, so the value with a line break goes into 126 and leaves 125
    // untouched.
    t->Last();
    t->Edit();
    t->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Calle Mayor\r\nMadrid"));
    t->Post();
    m.ImprimirDocumento();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // Both uses of $Numero$ are filled, and the second document shows 126, which needs the marks
    // intact again after the first was filled. The line break in the value reads as a space.
    EXPECT_EQ(TextosPaginas(destino), (QStringList{QStringLiteral("Pedido 125 y otra vez 125 Para Documento 125"),
                                                   QStringLiteral("Pedido 126 y otra vez 126 Para Calle Mayor Madrid")}));
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

TEST_F(DocumentosWord, EnLaImpresoraCadaDocumentoEsUnTrabajoPDF)
{
    const QString modelo = Docx(QStringLiteral("modelo.docx"), {QStringLiteral("Pedido $Numero$")});
    Formato(QStringLiteral("F1"), QStringLiteral("DocumentoModelo=") + modelo, QStringLiteral("MSWord"), QStringLiteral("A4"),
            QStringLiteral("Matricial"));
    TfGENELIMP &m = Motor(false);
    Documento(QStringLiteral("A"), 7);
    m.ImprimirDocumento();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The job carries the file name of the template as its title, not that of an intermediate
    // file.
    EXPECT_EQ(trabajosPDF, QStringList{QStringLiteral("Matricial|modelo.docx")});
    ASSERT_EQ(datosPDF.size(), 1);
    EXPECT_TRUE(datosPDF.first().startsWith("%PDF-"));
    // Word output does not pass through QPrinter, so no ordinary job appears.
    EXPECT_TRUE(trabajos.empty());
    EXPECT_TRUE(ArchivosTemporales().isEmpty()) << ArchivosTemporales().join(u' ').toStdString();
}

TEST_F(DocumentosWord, SinLibreOfficeSeAvisaDeWordYNoHaySalida)
{
    const QString modelo = Docx(QStringLiteral("modelo.docx"), {QStringLiteral("Pedido $Numero$")});
    Formato(QStringLiteral("F1"), QStringLiteral("DocumentoModelo=") + modelo, QStringLiteral("MSWord"));
    Formato(QStringLiteral("F2"),
            QStringLiteral("[CABECERA]") + kCRLF + QStringLiteral("Text=10;10;0;UNO") + kCRLF
                + QStringLiteral("DocumentosAdjuntos=") + modelo,
            QString(), QStringLiteral("A4"), QStringLiteral("Laser"));
    const QString aviso = QStringLiteral("A|¡Imposible conectar con Word!. (Motivo: LibreOffice no está instalado)");
    // A named object lasts until the end of the test; an unnamed one would be destroyed at the end
    // of this statement.
    SinLibreOffice sin;
    for (const char *codigo : {"F1", "F2"}) {
        for (bool pdf : {false, true}) {
            SCOPED_TRACE(std::string(codigo) + (pdf ? " PDF" : " impresora"));
            dialogos.clear();
            // Removes the PDF of an earlier round, whose pages could otherwise be read as the
            // result of this one.
            QFile::remove(destino);
            CodigoImpresoActual = QString::fromLatin1(codigo);
            TfGENELIMP &m = Motor(false);
            if (pdf) m.ImpresoraIncondicional = Objetivo();
            Documento(QStringLiteral("A"), 1);
            m.ImprimirDocumento();
            // Filtering by "Word" leaves other messages aside and still demands exactly one
            // warning per run.
            EXPECT_EQ(dialogos.filter(QStringLiteral("Word")), QStringList{aviso});
            EXPECT_TRUE(trabajosPDF.isEmpty());
            // The format's own pages still print; no Word document joins them.
            const bool conPaginas = QString::fromLatin1(codigo) == QLatin1String("F2");
            // F2 keeps its page UNO and loses just the attachment, whereas F1 consists of the Word
            // template alone and gives no pages.
            if (pdf) EXPECT_EQ(TextosPaginas(destino), conPaginas ? QStringList{QStringLiteral("UNO")} : QStringList{});
            motor.reset();
        }
    }
}
