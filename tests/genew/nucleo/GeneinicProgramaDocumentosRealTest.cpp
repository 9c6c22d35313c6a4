// The kernel's document operations end to end through the real document program: filling,
// opening (with a stand-in word processor that saves), printing through LibreOffice on a
// printer that writes its jobs to PDF files (their text read back with pdftotext), verifying
// signatures, and reading the text back.
#include "tests/genew/GeneinicPrueba.h"
#include "tests/genew/modulo/HerramientaPdf.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/DocumentoWordPrueba.h"

#include "platform/comlib/ConversionLibreOffice.h"
#include "platform/comlib/bcVIVOVIRaruvuz.h"
#include "platform/rtl/IniFile.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <poppler-qt6.h>

namespace {

const QString kValores = QStringLiteral("Cliente=Comercial Núñez & Hijos\r\nImporte=1.234,50 €\r\nFecha=14/12/2026\r\n"
                                        "Referencia=R<2026>\r\nArticulo=Tornillos <M8> & tuercas");
const QStringList kTextos = {QStringLiteral("Comercial Núñez & Hijos"), QStringLiteral("1.234,50 €"),
                             QStringLiteral("14/12/2026"), QStringLiteral("R<2026>"),
                             QStringLiteral("Tornillos <M8> & tuercas"), QStringLiteral("«Desconocido»")};

QByteArray Leer(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets an environment variable for the program's runs and puts it back afterwards.
class VariableEntorno
{
public:
    VariableEntorno(const char *nombre, const QByteArray &valor) : m_nombre(nombre), m_anterior(qgetenv(nombre)),
        m_tenia(qEnvironmentVariableIsSet(nombre))
    {
        qputenv(nombre, valor);
    }
    ~VariableEntorno()
    {
        if (m_tenia) qputenv(m_nombre, m_anterior);
        else qunsetenv(m_nombre);
    }

private:
    const char *m_nombre;
    QByteArray m_anterior;
    bool m_tenia;
};

class ProgramaDocumentosReal : public NucleoGeneinic
{
protected:
    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal"));
        QDir().mkpath(CarpetaTemporal);
        QDir().mkpath(dir.filePath(QStringLiteral("docs")));
        documento = dir.filePath(QStringLiteral("docs/oferta.docx"));
        CrearDocxPrueba(documento);
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        TIniFile(ArchivoINI).WriteString(QStringLiteral("Configuración"), QStringLiteral("ProgramaDocumentos"),
                                         QStringLiteral(KRM_PROGRAMA_DOCUMENTOS));
    }
    QStringList Documentos() const { return QDir(dir.filePath(QStringLiteral("docs"))).entryList(QDir::Files | QDir::Hidden); }
    void EsperarValores(const QString &texto) const
    {
        for (const QString &valor : kTextos) EXPECT_EQ(texto.count(valor), 1) << valor.toStdString() << '\n' << texto.toStdString();
    }

    QTemporaryDir dir;
    QString documento;
};

} // namespace

TEST_F(ProgramaDocumentosReal, FillingOpeningAndVerifying)
{
    nucleo->ReemplazarValoresDocumentoWord(documento, kValores);
    EXPECT_TRUE(simples.isEmpty()) << simples.join(u'\n').toStdString();
    EsperarValores(nucleo->GetTextFromWordDocument(documento));
    EXPECT_EQ(Documentos(), QStringList{QStringLiteral("oferta.docx")});

    // Opening: a stand-in word processor keeps the copy it was given and saves another document.
    const QString procesador = dir.filePath(QStringLiteral("bin/soffice"));
    QDir().mkpath(QFileInfo(procesador).absolutePath());
    {
        QFile f(procesador);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a; do ultimo=\"$a\"; done\ncp \"$ultimo\" \"$(dirname \"$0\")/visto.docx\"\n"
                "cp \"$(dirname \"$0\")/guardado.docx\" \"$ultimo\"\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QString guardado = dir.filePath(QStringLiteral("bin/guardado.docx"));
    CrearDocxPrueba(guardado);
    const QString plantilla = dir.filePath(QStringLiteral("docs/plantilla.docx"));
    CrearDocxPrueba(plantilla);
    {
        const VariableEntorno ruta("PATH", QFile::encodeName(QFileInfo(procesador).absolutePath()) + ':' + qgetenv("PATH"));
        const VariableEntorno configuracion("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        nucleo->AbrirDocumentoWord(plantilla, kValores);
    }
    EXPECT_TRUE(simples.isEmpty()) << simples.join(u'\n').toStdString();
    EsperarValores(nucleo->GetTextFromWordDocument(dir.filePath(QStringLiteral("bin/visto.docx"))));
    EXPECT_EQ(Leer(plantilla), Leer(guardado));
    // The word processor ran with a profile of its own.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("config/KRMLEXTDX/libreoffice"))).isDir());
    EXPECT_EQ(Documentos(), (QStringList{QStringLiteral("oferta.docx"), QStringLiteral("plantilla.docx")}));

    // Verifying: a document signed by the program's signer, the same with a byte changed, and
    // an unsigned one.
    const CertificadoPrueba certificado = CrearCertificadoPrueba(dir.path(), QStringLiteral("Compras Prueba SL"));
    const QString sinFirma = dir.filePath(QStringLiteral("docs/sin_firma.pdf"));
    {
        QPdfWriter pdf(sinFirma);
        QPainter pintor(&pdf);
        pintor.drawText(QPointF(500, 1000), QStringLiteral("Pedido 1"));
    }
    const QString firmado = dir.filePath(QStringLiteral("docs/firmado.pdf"));
    TbcVIVOVIRaruvuz firmador;
    firmador.AsignarCertificado(certificado.archivoPkcs12, certificado.clavePkcs12);
    QString error;
    ASSERT_TRUE(firmador.FirmarPDF(sinFirma, firmado, QString(), true, 20, 0, 100, 100, error)) << error.toStdString();
    QString datos;
    EXPECT_TRUE(nucleo->VerificarFirmaElectronica(firmado, datos));
    EXPECT_TRUE(datos.startsWith(firmado + QStringLiteral("\r\nCorrecta\r\n"))) << datos.toStdString();
    EXPECT_TRUE(datos.contains(QStringLiteral("\r\nFirmante=Compras Prueba SL\r\n"))) << datos.toStdString();
    EXPECT_FALSE(nucleo->VerificarFirmaElectronica(sinFirma, datos));
    EXPECT_TRUE(datos.isEmpty());
    EXPECT_TRUE(simples.isEmpty()) << simples.join(u'\n').toStdString();
    EXPECT_TRUE(QDir(CarpetaTemporal).entryList(QDir::Files).filter(QStringLiteral(".INI")).isEmpty());
}

TEST_F(ProgramaDocumentosReal, PrintingAWordDocumentAndReadingAWord97One)
{
    if (ProgramaLibreOffice().isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    // A long value: antiword refuses documents with very little text.
    const QString observaciones = QStringLiteral("Entrega en el almacén de Zaragoza antes del día 20. ").repeated(12).trimmed();
    nucleo->ReemplazarValoresDocumentoWord(documento, kValores + QStringLiteral("\r\nDesconocido=") + observaciones);
    const QString trabajos = dir.filePath(QStringLiteral("trabajos"));
    {
        const VariableEntorno impresora("KRM_CARPETA_IMPRESORA_PDF", QFile::encodeName(trabajos));
        nucleo->ImprimirDocumentoExt(documento, QStringLiteral("PDF"), QStringLiteral("DOC"));
    }
    EXPECT_TRUE(simples.isEmpty()) << simples.join(u'\n').toStdString();
    std::unique_ptr<Poppler::Document> impreso = Poppler::Document::load(QDir(trabajos).filePath(QStringLiteral("trabajo-1.pdf")));
    ASSERT_TRUE(impreso);
    EXPECT_GE(impreso->numPages(), 1);
    // The printed PDF keeps the document's text: each filled value once (words a table cell
    // wraps are joined again).
    {
        HERRAMIENTA_PDF(impresoTexto, "pdftotext", QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                        QDir(trabajos).filePath(QStringLiteral("trabajo-1.pdf")), QStringLiteral("-"));
        ASSERT_EQ(impresoTexto.codigo, 0) << impresoTexto.errores.toStdString();
        const QString texto = impresoTexto.salida.simplified();
        for (const QString &valor : kTextos.mid(0, kTextos.size() - 1))
            EXPECT_EQ(texto.count(valor), 1) << valor.toStdString() << '\n' << texto.toStdString();
        EXPECT_EQ(texto.count(QStringLiteral("Zaragoza")), 12) << texto.toStdString();
    }

    // The same document as Word 97, converted by LibreOffice, read back through antiword (or
    // LibreOffice without it).
    const QString doc = ConvertirConLibreOffice(documento, QStringLiteral("doc:MS Word 97"), QStringLiteral("doc"),
                                                dir.filePath(QStringLiteral("docs")));
    const QString texto = nucleo->GetTextFromWordDocument(doc);
    for (const QString &valor : kTextos.mid(0, kTextos.size() - 1))
        EXPECT_EQ(texto.count(valor), 1) << valor.toStdString() << '\n' << texto.toStdString();
    // The long value sits in a table cell, which antiword draws wrapped.
    EXPECT_EQ(texto.count(QStringLiteral("Zaragoza")), 12) << texto.toStdString();
}
