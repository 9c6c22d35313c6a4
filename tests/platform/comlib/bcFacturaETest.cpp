// TbcFacturaE: the XAdES-BES signature made with a certificate of the test, accepted by the
// xmlsec1 command; the certificate found by thumbprint in PKCS#12 or PEM files.
#include "platform/comlib/CertificadosUsuario.h"
#include "platform/comlib/bcFacturaE.h"
#include "tests/support/CertificadoPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Signs a small invoice with a freshly made certificate and checks the signed copy, both with an
// outside verifier and by looking for parts of its text. The fixture builds a temporary tree with
// one folder for certificates and one for documents. Each signing test first copies the
// certificate files it wants into the first folder, then calls Almacen so that the signer looks
// there, and only then signs by thumbprint. The signed copy lands beside the invoice under a name
// derived from it. The last test needs no files and checks only how that name is derived.
class FirmaFacturaE : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        certificados = dir.filePath(QStringLiteral("certificados"));
        // The dot in the folder name is deliberate: the signed path is cut at the first dot of the
        // file name, so a cut made on the whole path would stop at "doc" and miss this folder.
        documentos = dir.filePath(QStringLiteral("doc.v1"));
        QDir().mkpath(certificados);
        QDir().mkpath(documentos);
        // The certificate goes into the root of the temporary tree, not into certificados, so the
        // store starts empty and a test decides which of PKCS#12, certificate or key the signer
        // can find.
        cert = CrearCertificadoPrueba(dir.path(), QStringLiteral("Firma Facturae"));
        factura = documentos + QStringLiteral("/factura.v32.xml");
        QFile f(factura);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<fe:Facturae xmlns:fe=\"http://www.facturae.gob.es/formato/Versiones/Facturaev3_2_2.xml\">"
                "<Importe>100.50</Importe><Nombre>A &amp; B</Nombre></fe:Facturae>\n");
    }
    // The provider is global and its lambda holds this fixture's pointer, so it must be dropped
    // before the fixture is destroyed; otherwise a later test could call into a dead object.
    void TearDown() override { AlmacenCertificadosUsuario() = nullptr; }

    void Almacen(const QString &clave)
    {
        // The folder is read through the fixture when the provider is called, while the password
        // is copied now because the argument does not outlive this call.
        AlmacenCertificadosUsuario() = [this, clave] { return TAlmacenCertificados{certificados, clave}; };
    }

    // xmlsec1's verdict on the signed copy, trusting the test's certificate.
    int Verificar(const QString &firmado, QString &salida)
    {
        QProcess p;
        // Without a DTD an XML parser does not know which attributes are identifiers. The
        // --id-attr option declares Id on SignedProperties as one, so the signature's reference to
        // that element can be resolved.
        p.start(QStringLiteral("xmlsec1"),
                {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), cert.archivoCertificado,
                 QStringLiteral("--id-attr:Id"), QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties"),
                 firmado});
        // -1 means there was no verdict, because the command did not start or ran past 30 seconds;
        // salida is then left as it was.
        if (!p.waitForFinished(30000)) return -1;
        salida = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
        return p.exitCode();
    }

    QTemporaryDir dir;
    QString certificados, documentos, factura;
    CertificadoPrueba cert;
};

TEST_F(FirmaFacturaE, FirmaConElPkcs12YXmlsecLaAcepta)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty()) GTEST_SKIP() << "xmlsec1 is missing";
    ASSERT_TRUE(QFile::copy(cert.archivoPkcs12, certificados + QStringLiteral("/firma.p12")));
    Almacen(cert.clavePkcs12);
    TbcFacturaE facturae;
    QString error;
    // The thumbprint goes in as lower case here and unchanged in the PEM test, so the search must
    // not depend on the case of its hex digits.
    ASSERT_TRUE(facturae.FirmarFacturaE(factura, cert.huellaSha1.toLower(), error)) << error.toStdString();
    // factura.v32.xml becomes factura_signed.xml: everything from the first dot of the name is
    // replaced, not just the last extension.
    const QString firmado = documentos + QStringLiteral("/factura_signed.xml");
    ASSERT_TRUE(QFile::exists(firmado));
    QString salida;
    EXPECT_EQ(Verificar(firmado, salida), 0) << salida.toStdString();
    QFile f(firmado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.contains("<xades:SigningTime>"));
    EXPECT_TRUE(texto.contains("Type=\"http://uri.etsi.org/01903#SignedProperties\""));
    EXPECT_TRUE(texto.contains("<ds:X509Certificate>"));

    // A changed amount no longer verifies.
    QByteArray cambiado = texto;
    // One digit changes and the length stays the same, so the file is still well-formed XML and
    // what differs is the signed content.
    cambiado.replace("100.50", "100.51");
    const QString alterado = documentos + QStringLiteral("/alterado.xml");
    QFile g(alterado);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(cambiado);
    // The file must be closed first, since xmlsec1 is another process and would not see bytes
    // still held in QFile's buffer.
    g.close();
    EXPECT_NE(Verificar(alterado, salida), 0);
}

TEST_F(FirmaFacturaE, FirmaConCertificadoYClaveEnArchivosPEM)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty()) GTEST_SKIP() << "xmlsec1 is missing";
    ASSERT_TRUE(QFile::copy(cert.archivoCertificado, certificados + QStringLiteral("/firma.crt.pem")));
    ASSERT_TRUE(QFile::copy(cert.archivoClave, certificados + QStringLiteral("/firma.key.pem")));
    // PEM files made by the helper are used with an empty password, and the key has to be found in
    // a different file from its certificate.
    Almacen(QString());
    TbcFacturaE facturae;
    QString error, salida;
    ASSERT_TRUE(facturae.FirmarFacturaE(factura, cert.huellaSha1, error)) << error.toStdString();
    EXPECT_EQ(Verificar(documentos + QStringLiteral("/factura_signed.xml"), salida), 0) << salida.toStdString();
}

TEST_F(FirmaFacturaE, HuellaDesconocidaClaveAusenteODoctypeFallanConElMotivo)
{
    ASSERT_TRUE(QFile::copy(cert.archivoCertificado, certificados + QStringLiteral("/solo.crt.pem")));
    Almacen(QString());
    TbcFacturaE facturae;
    QString error;
    EXPECT_FALSE(facturae.FirmarFacturaE(factura, QStringLiteral("00:11:22"), error));
    // Callers recognise a failure by the "Error:" prefix; the words after it tell an unknown
    // thumbprint from a missing private key.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error:")));
    EXPECT_TRUE(error.contains(QStringLiteral("huella digital")));
    // The certificate without its key.
    EXPECT_FALSE(facturae.FirmarFacturaE(factura, cert.huellaSha1, error));
    EXPECT_TRUE(error.contains(QStringLiteral("clave privada")));
    EXPECT_FALSE(QFile::exists(documentos + QStringLiteral("/factura_signed.xml")));
    // A document with a DOCTYPE is not signed.
    ASSERT_TRUE(QFile::copy(cert.archivoClave, certificados + QStringLiteral("/solo.key.pem")));
    // The key now lies beside its certificate, so the failure of the previous call no longer
    // applies and the DOCTYPE is the one obstacle left.
    QFile f(factura);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>");
    f.close();
    EXPECT_FALSE(facturae.FirmarFacturaE(factura, cert.huellaSha1, error));
    EXPECT_TRUE(error.contains(QStringLiteral("DOCTYPE")));
}

TEST(RutaFirmadaFacturaE, ElPrimerPuntoDelNombreNoDeLaCarpeta)
{
    EXPECT_EQ(TbcFacturaE::PathFirmado(QStringLiteral("/datos/v1.2/factura.v32.xml")),
              QStringLiteral("/datos/v1.2/factura_signed.xml"));
    // A backslash counts as a folder separator too, on whatever system the test runs: the dot in
    // "Fact.e" is kept and the cut falls in "F00000012.xml".
    EXPECT_EQ(TbcFacturaE::PathFirmado(QStringLiteral("C:\\Fact.e\\F00000012.xml")),
              QStringLiteral("C:\\Fact.e\\F00000012_signed.xml"));
    // With no dot in the name there is nothing to cut, and the whole suffix with its extension is
    // appended.
    EXPECT_EQ(TbcFacturaE::PathFirmado(QStringLiteral("factura")), QStringLiteral("factura_signed.xml"));
}

} // namespace
