// TbcTicketBAI and TbcUtilidades::EsCertificadoExpirado: the XAdES-EPES signature naming the
// policy, accepted by the xmlsec1 command; the certificate test on certificates made by the
// test, valid and expired; thumbprints written with blanks and lower case; files that do not
// read, and a wrong password, named in the reason without the password.
#include "platform/comlib/CertificadosUsuario.h"
#include "platform/comlib/bcTicketBAI.h"
#include "platform/comlib/bcUtilidades.h"
#include "tests/support/CertificadoPrueba.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The first test expects this address and the hash below to appear character for character in the
// signed file, the address in xades:Identifier and the hash in ds:DigestValue, so both are
// compared as text.
const QString kPolitica = QStringLiteral("https://www.batuz.eus/fitxategiak/batuz/ticketbai/sinadura_elektronikoaren_zehaztapenak_especificaciones_de_la_firma_electronica_v1_0.pdf");
const QString kHashPolitica = QStringLiteral("Quzn98x3PMbSHwbUzaj5f5KOpiH0u8bvmwbbbNkO9Es=");

// Every test gets its own temporary folder, certificate and document. The store folder is a
// subfolder holding only the files copied into it, so a test decides exactly which certificates
// the signer can find.
class FirmaTicketBAI : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        certificados = dir.filePath(QStringLiteral("certificados"));
        QDir().mkpath(certificados);
        // The password contains an apostrophe, so code that pasted it into quoted text without
        // escaping it would fail here.
        cert = CrearCertificadoPrueba(dir.path(), QStringLiteral("Firma TicketBAI"), QStringLiteral("secreto'1"));
        ASSERT_TRUE(QFile::copy(cert.archivoPkcs12, certificados + QStringLiteral("/firma.p12")));
        Almacen(cert.clavePkcs12);
        documento = dir.filePath(QStringLiteral("ABC_120001.xml"));
        QFile f(documento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The document is one line and has an escaped ampersand, which has to stay escaped through
        // signing for the digest to match. No close is needed: the destructor of f flushes the
        // file when SetUp ends, before a test body reads it.
        f.write("<T:TicketBai xmlns:T=\"urn:ticketbai:emision\"><Cabecera><IDVersionTBAI>1.2</IDVersionTBAI></Cabecera>"
                "<Factura><ImporteTotalFactura>121.61</ImporteTotalFactura><Nombre>A &amp; B</Nombre></Factura></T:TicketBai>");
    }
    // The store function is shared by the whole process and its lambda holds this fixture's
    // address, so it must be cleared before the fixture is destroyed.
    void TearDown() override { AlmacenCertificadosUsuario() = nullptr; }

    // Replaces the store function. The password is captured by value, but the folder is read
    // through this on each call, so the function is usable only while the fixture lives.
    void Almacen(const QString &clave)
    {
        AlmacenCertificadosUsuario() = [this, clave] { return TAlmacenCertificados{certificados, clave}; };
    }

    // An unreadable file and an empty one both give an empty array, so a caller must check for
    // emptiness before looking at the content.
    QByteArray Leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString certificados, documento;
    CertificadoPrueba cert;
};

TEST_F(FirmaTicketBAI, FirmaJuntoAlArchivoConLaPoliticaYXmlsecLaAcepta)
{
    // The skip comes before signing, so without the command the checks on the file's content do
    // not run either.
    if (QStandardPaths::findExecutable(QStringLiteral("xmlsec1")).isEmpty()) GTEST_SKIP() << "xmlsec1 is missing";
    QString mensaje;
    ASSERT_TRUE(TbcTicketBAI().Firmar(documento, cert.huellaSha1, QStringLiteral("CurrentUser"), kPolitica, kHashPolitica, mensaje))
        << mensaje.toStdString();
    const QString firmado = dir.filePath(QStringLiteral("ABC_120001_Signed.xml"));
    // The suffix goes before the extension: ABC_120001.xml gives ABC_120001_Signed.xml. The
    // literal path is compared here because later tests rely on PathFirmado to look for the file.
    EXPECT_EQ(TbcTicketBAI::PathFirmado(documento), firmado);
    const QByteArray texto = Leer(firmado);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.contains(("<xades:Identifier>" + kPolitica + "</xades:Identifier>").toUtf8())) << texto.toStdString();
    EXPECT_TRUE(texto.contains(("<ds:DigestValue>" + kHashPolitica + "</ds:DigestValue>").toUtf8()));
    EXPECT_TRUE(texto.contains("<xades:SigPolicyHash>"));
    // The signature value on one line, so that its first characters are the value's own.
    const QByteArray valor = texto.mid(texto.indexOf("<ds:SignatureValue>") + 19);
    // The 19 skipped characters are the opening tag's length, and the text ends at the next '<',
    // which starts the closing tag.
    EXPECT_FALSE(valor.left(valor.indexOf('<')).contains('\n'));

    QProcess p;
    // The test certificate is given as its own trust anchor. The id-attr option declares Id an
    // identifier on SignedProperties; without it xmlsec1 cannot resolve the signature's reference
    // to that element.
    p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), cert.archivoCertificado,
                                        QStringLiteral("--id-attr:Id"), QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties"),
                                        firmado});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << (p.readAllStandardError() + p.readAllStandardOutput()).toStdString();
}

TEST_F(FirmaTicketBAI, HuellaConBlancosYMinusculasSeEncuentra)
{
    QString huella;
    // Each pair of digits becomes lower case followed by a blank: "AB12" gives "ab 12 ", trailing
    // blank included. The call adds two leading blanks and leaves the store name empty, where the
    // first test passes CurrentUser.
    for (int i = 0; i < cert.huellaSha1.size(); i += 2) huella += cert.huellaSha1.mid(i, 2).toLower() + u' ';
    QString mensaje;
    EXPECT_TRUE(TbcTicketBAI().Firmar(documento, QStringLiteral("  ") + huella, QString(), kPolitica, kHashPolitica, mensaje))
        << mensaje.toStdString();
}

TEST_F(FirmaTicketBAI, SinPoliticaNoFirma)
{
    QString mensaje;
    // Only the policy address is missing; its hash is still given.
    EXPECT_FALSE(TbcTicketBAI().Firmar(documento, cert.huellaSha1, QString(), QString(), kHashPolitica, mensaje));
    EXPECT_TRUE(mensaje.contains(QStringLiteral("política de firma"))) << mensaje.toStdString();
    EXPECT_FALSE(QFile::exists(TbcTicketBAI::PathFirmado(documento)));
}

TEST_F(FirmaTicketBAI, CertificadoValidoDaSuCaducidad)
{
    TDateTime caducidad = 0;
    QString mensaje;
    EXPECT_TRUE(TbcTicketBAI().EsCertificadoTBAIValido(cert.huellaSha1, caducidad, mensaje)) << mensaje.toStdString();
    EXPECT_EQ(mensaje, QString());
    // The days are added in UTC and the result is then turned into local time, because the date
    // given back is a local one. Only the day is compared.
    EXPECT_EQ(DateTimeToQDate(caducidad), QDateTime::currentDateTimeUtc().addDays(365).toLocalTime().date());
    TDateTime otra = 0;
    EXPECT_FALSE(TbcUtilidades().EsCertificadoExpirado(cert.huellaSha1.toLower(), otra));
    // Both calls must give exactly the same value, not just the same day.
    EXPECT_EQ(otra, caducidad);
}

TEST_F(FirmaTicketBAI, CertificadoCaducadoDaFalsoConMotivoYFecha)
{
    const CertificadoPrueba caducado =
        CrearCertificadoPrueba(dir.path(), QStringLiteral("Caducado"), QStringLiteral("prueba"), 0, -2);
    // This certificate enters the store as a separate certificate and key under one base name,
    // beside the bundle from SetUp, so the thumbprint has to choose between the two.
    ASSERT_TRUE(QFile::copy(caducado.archivoCertificado, certificados + QStringLiteral("/caducado.pem")));
    ASSERT_TRUE(QFile::copy(caducado.archivoClave, certificados + QStringLiteral("/caducado.key")));
    TDateTime caducidad = 0;
    QString mensaje;
    EXPECT_FALSE(TbcTicketBAI().EsCertificadoTBAIValido(caducado.huellaSha1, caducidad, mensaje));
    const QDate fecha = QDateTime::currentDateTimeUtc().addDays(-2).toLocalTime().date();
    // The date is filled in although the call answers false; a caller can show when the
    // certificate expired.
    EXPECT_EQ(DateTimeToQDate(caducidad), fecha);
    EXPECT_EQ(mensaje, QStringLiteral("El certificado ha caducado el ") + fecha.toString(QStringLiteral("dd/MM/yyyy")));
    TDateTime otra = 0;
    // The two methods answer in opposite senses: for an expired certificate this one gives true
    // and EsCertificadoTBAIValido gives false.
    EXPECT_TRUE(TbcUtilidades().EsCertificadoExpirado(caducado.huellaSha1, otra));
    EXPECT_EQ(otra, caducidad);
}

TEST_F(FirmaTicketBAI, CertificadoInexistenteNoTieneFecha)
{
    // Starts at a value other than zero, so the check below proves that the call resets it.
    TDateTime caducidad = 12345;
    QString mensaje;
    EXPECT_FALSE(TbcTicketBAI().EsCertificadoTBAIValido(QStringLiteral("00112233"), caducidad, mensaje));
    EXPECT_EQ(caducidad, 0);
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("No se encuentra el certificado"))) << mensaje.toStdString();
}

// A wrong password and a file that is no certificate: the reason names the files, never the
// password, and nothing is signed.
TEST_F(FirmaTicketBAI, ClaveErroneaOArchivoIlegibleDanMotivoSinLaClave)
{
    const QString clave = QStringLiteral("ClaveMuyMala'42");
    Almacen(clave);
    // The bundle from SetUp is removed and comes back under the name firma.pfx, so the reason must
    // name that file.
    QFile::remove(certificados + QStringLiteral("/firma.p12"));
    // Only the bundle with another password than the empty one and the folder's.
    ASSERT_TRUE(QFile::copy(cert.archivoPkcs12, certificados + QStringLiteral("/firma.pfx")));
    QFile basura(certificados + QStringLiteral("/roto.pem"));
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    // The PEM markers are right but the body cannot be decoded, so the failure arises in reading
    // the content. The file is closed next so that the bytes are on disk before Firmar reads the
    // folder.
    basura.write("-----BEGIN CERTIFICATE-----\nno es base64\n-----END CERTIFICATE-----\n");
    basura.close();
    QString mensaje;
    EXPECT_FALSE(TbcTicketBAI().Firmar(documento, cert.huellaSha1, QString(), kPolitica, kHashPolitica, mensaje));
    EXPECT_TRUE(mensaje.contains(QStringLiteral("firma.pfx"))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(QStringLiteral("roto.pem"))) << mensaje.toStdString();
    // Neither the password that was tried nor the bundle's real one may show up in the reason.
    EXPECT_FALSE(mensaje.contains(clave));
    EXPECT_FALSE(mensaje.contains(cert.clavePkcs12));
    EXPECT_FALSE(QFile::exists(TbcTicketBAI::PathFirmado(documento)));
}

} // namespace
