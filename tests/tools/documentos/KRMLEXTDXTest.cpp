// The document program run as the main program runs it: bad input, signature verification and
// printing a PDF on a printer that writes its jobs to PDF files.
#include "platform/comlib/bcVIVOVIRaruvuz.h"
#include "platform/rtl/TextEncoding.h"
#include "tests/genew/modulo/HerramientaPdf.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/DocumentoWordPrueba.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <poppler-qt6.h>

namespace {

// An unreadable file and an empty one both give an empty array, so a comparison only means
// something when one side is known to hold bytes.
QByteArray Leer(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The PDF writer of the fixtures needs the graphical platform (offscreen in the tests).
void AsegurarAplicacion()
{
    // Static because QGuiApplication keeps a reference to argc and uses argv for as long as it
    // lives; locals would dangle once this function returns.
    static int argc = 1;
    static char nombre[] = "documentos_tests";
    static char *argv[] = {nombre, nullptr};
    // A process may hold only one application object and SetUp runs before each test, so the first
    // call creates it and later calls find it. It is not deleted here and lives on to the end of
    // the process.
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

// Gives each test its own temporary folder for the documents, the parameter files and the results.
// The program runs as a separate process, so a test sees it only through its exit code, its error
// output and the files it leaves.
class ExtraccionTextoReal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AsegurarAplicacion();
        ASSERT_TRUE(dir.isValid());
    }

    // Returns the full path. The file is closed on return, so its bytes are on disk before the
    // program starts. Writing an existing name replaces its content, and paths returned earlier
    // then lead to the new content.
    QString Escribir(const QString &nombre, const QByteArray &datos)
    {
        QFile f(dir.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
        return dir.filePath(nombre);
    }
    // Runs the program; its exit code, and its error output in error.
    int Ejecutar(const QStringList &argumentos, QString *error = nullptr,
                 const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(entorno);
        // The arguments go as a list with no shell between, so paths with spaces or accents arrive
        // whole.
        p.start(QStringLiteral(KRM_PROGRAMA_DOCUMENTOS), argumentos);
        // There is no time limit. A program that could not be started makes the wait return false,
        // which fails the test here.
        EXPECT_TRUE(p.waitForFinished(-1));
        if (error) *error = QString::fromLocal8Bit(p.readAllStandardError());
        // A crash gives -1, so it cannot pass for the exit code 1 of a rejected input.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // Hidden files count, so a forgotten temporary would show. Subfolders are not listed; a test
    // that cares about one has to look for it itself.
    QStringList Archivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    // A one-page PDF with a line of text.
    QString CrearPDF(const QString &nombre, const QString &texto)
    {
        const QString archivo = dir.filePath(nombre);
        QPdfWriter pdf(archivo);
        QPainter pintor(&pdf);
        pintor.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        pintor.drawText(QPointF(500, 1000), texto);
        // Ending the painter completes the PDF; the callers read or sign the file as soon as they
        // have its path.
        pintor.end();
        return archivo;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ExtraccionTextoReal, BadInputFailsWithItsReasonAndWritesNothing)
{
    const QString docx = dir.filePath(QStringLiteral("oferta.docx"));
    CrearDocxPrueba(docx);
    const QString roto = Escribir(QStringLiteral("roto.docx"), "no es un documento");
    const QString valores = Escribir(QStringLiteral("v.VAL"), "Cliente=Ana\r\n");
    // Writes a parameter file with both keys, so that in the cases built with it the fault lies in
    // the document or the operation and not in a missing key.
    auto parametros = [&](const QString &nombre, const QString &documento) {
        return Escribir(nombre, ("PathDocumento=" + documento + "\r\nPathArchivoValores=" + valores + "\r\n").toUtf8());
    };
    const QString bien = parametros(QStringLiteral("bien.INI"), docx);
    const QString sinDocumento = Escribir(QStringLiteral("sin.INI"), ("PathArchivoValores=" + valores + "\r\n").toUtf8());
    const QString falta = parametros(QStringLiteral("falta.INI"), dir.filePath(QStringLiteral("falta.docx")));
    const QString corrupto = parametros(QStringLiteral("roto.INI"), roto);
    // The document is no PDF and the printer does not exist; the table expects the complaint about
    // the document.
    const QString impresora = Escribir(QStringLiteral("imp.INI"), ("PathDocumento=" + docx + "\r\nNombreImpresora=Otra\r\n").toUtf8());
    const QString sinValores = Escribir(QStringLiteral("sinv.INI"), ("PathDocumento=" + docx + "\r\n").toUtf8());
    struct Caso
    {
        QStringList argumentos;
        QString motivo;
    };
    const Caso casos[] = {
        {{}, QStringLiteral("Uso: KRMLEXTDX.EXE")},
        {{QStringLiteral("Desconocida"), bien}, QStringLiteral("Operación desconocida: \"Desconocida\"")},
        {{QStringLiteral("ReemplazarValoresDocumentoWord"), sinDocumento}, QStringLiteral("no indica PathDocumento")},
        {{QStringLiteral("ReemplazarValoresDocumentoWord"), sinValores}, QStringLiteral("no indica PathArchivoValores")},
        {{QStringLiteral("ReemplazarValoresDocumentoWord"), dir.filePath(QStringLiteral("no.INI"))},
         QStringLiteral("No se puede leer el archivo")},
        {{QStringLiteral("ReemplazarValoresDocumentoWord"), falta}, QStringLiteral("No existe el documento")},
        {{QStringLiteral("AbrirDocumentoWord"), corrupto}, QStringLiteral("no es un documento válido")},
        {{QStringLiteral("ImprimirDocumentoPDF"), impresora}, QStringLiteral("no es un documento PDF válido")},
        {{QStringLiteral("VerificarFirmaElectronica"), bien}, QStringLiteral("no indica PathResultado")},
    };
    // Taken once every input is written, so any file the program adds or removes makes the listing
    // differ. The file no.INI is deliberately never written.
    const QStringList antes = Archivos();
    const QByteArray original = Leer(docx);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.argumentos.join(u' ').toStdString());
        QString error;
        EXPECT_EQ(Ejecutar(c.argumentos, &error), 1);
        EXPECT_TRUE(error.contains(c.motivo)) << error.toStdString();
        EXPECT_EQ(Archivos(), antes);
        EXPECT_EQ(Leer(docx), original);
        EXPECT_EQ(Leer(roto), QByteArray("no es un documento"));
    }
    // A printer that is not installed.
    const QString pdf = CrearPDF(QStringLiteral("a.pdf"), QStringLiteral("Hola"));
    // Rewrites the file that impresora already points to, now with a real PDF, so that the
    // printer's name is the only thing wrong.
    Escribir(QStringLiteral("imp.INI"), ("PathDocumento=" + pdf + "\r\nNombreImpresora=Otra\r\n").toUtf8());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("KRM_CARPETA_IMPRESORA_PDF"), dir.filePath(QStringLiteral("trabajos")));
    QString error;
    EXPECT_EQ(Ejecutar({QStringLiteral("ImprimirDocumentoPDF"), impresora}, &error, entorno), 1);
    EXPECT_TRUE(error.contains(QStringLiteral("La impresora Otra no está instalada"))) << error.toStdString();
    // The folder is checked apart because Archivos does not list folders: a refused job must not
    // even create it.
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("trabajos"))).exists());
}

TEST_F(ExtraccionTextoReal, APdfIsSentAsItIsToTheNamedOrTheDefaultPrinter)
{
    const QString pdf = CrearPDF(QStringLiteral("a.pdf"), QStringLiteral("Tornillos M8 de Núñez: 12 €"));
    const QString nombrada = Escribir(QStringLiteral("p.INI"), ("PathDocumento=" + pdf + "\r\nNombreImpresora=PDF\r\n").toUtf8());
    // The key is present but empty, which must select the default printer.
    const QString porDefecto = Escribir(QStringLiteral("d.INI"), ("PathDocumento=" + pdf + "\r\nNombreImpresora=\r\n").toUtf8());
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    const QString trabajos = dir.filePath(QStringLiteral("trabajos"));
    entorno.insert(QStringLiteral("KRM_CARPETA_IMPRESORA_PDF"), trabajos);
    // Each run is a job of its own, the next file of the printer's folder.
    const QString casos[] = {nombrada, porDefecto};
    // Both runs share the folder, so the order fixes the names: n = 0 gives trabajo-1.pdf and n =
    // 1 gives trabajo-2.pdf.
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(casos[n].toStdString());
        QString error;
        ASSERT_EQ(Ejecutar({QStringLiteral("ImprimirDocumentoPDF"), casos[n]}, &error, entorno), 0) << error.toStdString();
        const QString trabajo = QDir(trabajos).filePath(QStringLiteral("trabajo-%1.pdf").arg(n + 1));
        // The job is the document itself, not pictures of its pages: its text stays text.
        EXPECT_EQ(Leer(trabajo), Leer(pdf));
        // The UTF-8 option keeps ñ and € comparable with the source text, and the final dash sends
        // the text to standard output.
        HERRAMIENTA_PDF(texto, "pdftotext", QStringLiteral("-enc"), QStringLiteral("UTF-8"), trabajo, QStringLiteral("-"));
        ASSERT_EQ(texto.codigo, 0) << texto.errores.toStdString();
        EXPECT_TRUE(texto.salida.contains(QStringLiteral("Tornillos M8 de Núñez: 12 €"))) << texto.salida.toStdString();
    }
    EXPECT_EQ(QDir(trabajos).entryList(QDir::Files).size(), 2);
}

TEST_F(ExtraccionTextoReal, SignaturesAreVerifiedWithTheSignerAndAnyChangeIsAnError)
{
    const CertificadoPrueba certificado = CrearCertificadoPrueba(dir.path(), QStringLiteral("Compras Prueba SL"));
    const QString sinFirma = CrearPDF(QStringLiteral("sin_firma.pdf"), QStringLiteral("Pedido 1"));
    const QString firmado = dir.filePath(QStringLiteral("firmado.pdf"));
    TbcVIVOVIRaruvuz firmador;
    firmador.AsignarCertificado(certificado.archivoPkcs12, certificado.clavePkcs12);
    QString mensaje;
    ASSERT_TRUE(firmador.FirmarPDF(sinFirma, firmado, certificado.huellaSha1, true, 20, 0, 100, 100, mensaje))
        << mensaje.toStdString();
    // One byte of the signed content changed after signing.
    QByteArray firmadoBytes = Leer(firmado);
    // indexOf gives -1 when the key is absent, and the assertion below stops the test before a
    // wrong byte is changed.
    const qsizetype pos = firmadoBytes.indexOf("/MediaBox");
    ASSERT_GT(pos, 0);
    // /MediaBox becomes /NediaBox. The length stays the same, so no offset in the file moves and
    // only the signed content differs.
    firmadoBytes[pos + 1] = 'N';
    const QString cambiado = Escribir(QStringLiteral("cambiado.pdf"), firmadoBytes);

    struct Caso
    {
        QString documento;
        QString estado;
        QString hecho;
    };
    // The altered document still names its signer: who signed and whether the content holds are
    // reported separately.
    const Caso casos[] = {
        {firmado, QStringLiteral("Correcta"), QStringLiteral("Firmante=Compras Prueba SL")},
        {cambiado, QStringLiteral("Error"), QStringLiteral("Firmante=Compras Prueba SL")},
        {sinFirma, QStringLiteral("Error"), QStringLiteral("Motivo=El documento no está firmado")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.documento.toStdString());
        // The same file carries the parameters and receives the result. It is written anew for
        // each case, so the result of the previous one cannot be read by mistake.
        const QString resultado = Escribir(QStringLiteral("r.INI"),
                                           ("PathDocumento=" + c.documento + "\r\nPathResultado=").toUtf8()
                                               + QFile::encodeName(dir.filePath(QStringLiteral("r.INI"))) + "\r\n");
        QString error;
        // A bad or absent signature is a result, not a failure of the program: the exit code is 0
        // and the verdict is in the file.
        ASSERT_EQ(Ejecutar({QStringLiteral("VerificarFirmaElectronica"), resultado}, &error), 0) << error.toStdString();
        const QByteArray bytes = Leer(resultado);
        const QStringList lineas = decodeText(bytes, detectEncoding(bytes)).split(QStringLiteral("\r\n"));
        ASSERT_GE(lineas.size(), 3);
        EXPECT_EQ(lineas.at(0), c.documento);
        EXPECT_EQ(lineas.at(1), c.estado) << lineas.join(u'|').toStdString();
        EXPECT_TRUE(lineas.contains(c.hecho)) << lineas.join(u'|').toStdString();
    }
}
