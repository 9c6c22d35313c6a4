// The PDF signer against poppler's pdfsig, OpenSSL's CMS verification and qpdf's reading of
// the signed document.
#include "platform/comlib/bcVIVOVIRaruvuz.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "tests/platform/comlib/PdfPrueba.h"
#include "tests/support/CertificadoPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// qpdf without its old PointerHolder type, which nothing here uses.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

// Reads any file whole, not just signatures: the tests use it for PDFs and for the PEM certificate
// too. A file that cannot be opened gives an empty array.
QByteArray LeerFirma(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing only truncates, so earlier content is replaced. A failed ASSERT leaves this
// helper but not the test that called it.
void Escribir(const QString &archivo, const QByteArray &datos)
{
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// The /ByteRange numbers of the file's signature.
QList<qint64> RangoFirmado(const QByteArray &pdf)
{
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // search. Only the first match is used.
    const QRegularExpression re(QStringLiteral("/ByteRange\\s*\\[\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s*\\]"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(pdf));
    QList<qint64> r;
    // Without a match the list stays empty, so callers test for a size of four before they index
    // it.
    if (m.hasMatch())
        for (int i = 1; i <= 4; ++i) r << m.captured(i).toLongLong();
    return r;
}

// One deleter with an overload for each OpenSSL type, so the three kinds of unique_ptr below share
// it.
struct LiberarCms
{
    void operator()(CMS_ContentInfo *p) const { CMS_ContentInfo_free(p); }
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
};

// Verifies the signature of /Contents over the byte ranges and that its signer is the
// certificate of the PEM file; the empty text when it holds, else what failed.
QString VerificarCMS(const QByteArray &pdf, const QString &certificadoPem)
{
    const QList<qint64> r = RangoFirmado(pdf);
    if (r.size() != 4) return QStringLiteral("no /ByteRange");
    // The numbers are offset, length, offset, length, and the gap between the ranges holds the hex
    // text in angle brackets. For 0 100 300 50 the gap is bytes 100 to 299, and the hex is the 198
    // characters from 101. This counts on the first offset being 0, which the visible signature
    // test checks.
    const QByteArray hex = pdf.mid(r[1] + 1, r[2] - r[1] - 2);
    const QByteArray der = QByteArray::fromHex(hex);
    // The signed content is the two ranges joined, that is, the file without the gap.
    const QByteArray firmado = pdf.mid(r[0], r[1]) + pdf.mid(r[2], r[3]);
    // d2i moves the pointer it is given, hence a separate variable. It stops at the end of the DER
    // structure, so zeros that pad the reserved space after it do no harm.
    const auto *p = reinterpret_cast<const unsigned char *>(der.constData());
    std::unique_ptr<CMS_ContentInfo, LiberarCms> cms(d2i_CMS_ContentInfo(nullptr, &p, der.size()));
    if (!cms) return QStringLiteral("no CMS");
    // The memory BIO does not copy the bytes: firmado must outlive it, as the order of declaration
    // ensures.
    std::unique_ptr<BIO, LiberarCms> datos(BIO_new_mem_buf(firmado.constData(), int(firmado.size())));
    // The chain of a self-signed test certificate proves nothing: only the signature counts.
    if (CMS_verify(cms.get(), nullptr, nullptr, datos.get(), nullptr, CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) != 1) {
        char texto[256] = {};
        ERR_error_string_n(ERR_get_error(), texto, sizeof texto);
        return QStringLiteral("CMS_verify: ") + QString::fromLatin1(texto);
    }
    const QByteArray pem = LeerFirma(certificadoPem);
    std::unique_ptr<BIO, LiberarCms> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    std::unique_ptr<X509, LiberarCms> esperado(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    // The signers are known only after CMS_verify has succeeded. The stack is ours to free but the
    // certificates in it belong to the CMS, so it is freed with sk_X509_free and not together with
    // its elements.
    STACK_OF(X509) *firmantes = CMS_get0_signers(cms.get());
    const bool mismo = firmantes && sk_X509_num(firmantes) == 1 && X509_cmp(sk_X509_value(firmantes, 0), esperado.get()) == 0;
    sk_X509_free(firmantes);
    X509_ALGOR *algoritmo = nullptr;
    // Asks only for the digest algorithm of the first signer; the null arguments are results not
    // wanted. What comes back points into the CMS and is not freed.
    CMS_SignerInfo_get0_algs(sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0), nullptr, nullptr,
                             &algoritmo, nullptr);
    const ASN1_OBJECT *oid = nullptr;
    X509_ALGOR_get0(&oid, nullptr, nullptr, algoritmo);
    if (OBJ_obj2nid(oid) != NID_sha256) return QStringLiteral("digest is not SHA-256");
    // The digest is tested first, so a signature wrong in both respects reports the digest.
    return mismo ? QString() : QStringLiteral("signer is not the certificate");
}

// The nocert option leaves out the validation of the certificate, which a self-made one would not
// pass. If the program does not start or finish, the text returned has none of the phrases the
// tests look for, so their checks fail and print it.
QString Pdfsig(const QString &archivo)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("pdfsig"), {QStringLiteral("-nocert"), archivo});
    if (!p.waitForFinished(60000)) return QStringLiteral("pdfsig did not finish");
    return QString::fromUtf8(p.readAll());
}

// Documents live in the pdf subfolder, apart from the certificate files, so a listing of that
// folder shows whatever a signing left behind. The shared signer has a certificate file assigned;
// tests that need another certificate make their own signer.
class BcVIVOVIRaruvuzTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("pdf")));
        // The name has letters outside ASCII, so reading it back from the signature's /Name also
        // tests its text encoding.
        cert = CrearCertificadoPrueba(dir.path(), QStringLiteral("Pruebas Ñandú S.L."), QStringLiteral("clave-p12"));
        firmador.AsignarCertificado(cert.archivoPkcs12, cert.clavePkcs12);
        origen = Ruta(QStringLiteral("origen.pdf"));
        CrearPDF(origen, 2, false);
    }
    // The store function outlives the test, while the folder it names is deleted with the fixture.
    void TearDown() override { AlmacenCertificadosUsuario() = nullptr; }

    // The documents' folder.
    QString Ruta(const QString &nombre) const { return dir.filePath(QStringLiteral("pdf/") + nombre); }

    // The files of the documents' folder but the source.
    QStringList OtrosArchivos() const
    {
        // Hidden files are listed too, so a work file whose name starts with a dot is not missed.
        QStringList r = QDir(dir.filePath(QStringLiteral("pdf"))).entryList(QDir::Files | QDir::Hidden);
        r.removeAll(QStringLiteral("origen.pdf"));
        return r;
    }

    QTemporaryDir dir;
    CertificadoPrueba cert;
    TbcVIVOVIRaruvuz firmador;
    QString origen;
};

TEST_F(BcVIVOVIRaruvuzTest, VisibleSignatureCoversTheWholeFileAndVerifies)
{
    for (const bool flujos : {false, true}) {
        SCOPED_TRACE(flujos ? "source with object streams" : "plain source");
        // Writes the source again on each pass, with the same two pages, the second time with
        // object streams, where objects lie compressed inside others.
        CrearPDF(origen, 2, flujos);
        const QString destino = Ruta(QStringLiteral("firmado.pdf"));
        QString error;
        // The thumbprint as users copy it: lower case, in groups.
        QString huella = cert.huellaSha1.toLower();
        // Works from the end so that a blank does not shift the positions still to be handled:
        // "abcdef" becomes "abcd ef" and then "ab cd ef". No blank goes before the first pair.
        for (int i = huella.size() - 2; i > 0; i -= 2) huella.insert(i, u' ');
        ASSERT_TRUE(firmador.FirmarPDF(origen, destino, huella, true, 300, 40, 500, 100, error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty());

        const QByteArray pdf = LeerFirma(destino);
        const QList<qint64> r = RangoFirmado(pdf);
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r[0], 0);
        // The ranges start at 0 and end at the last byte, so the gap is all that is left unsigned.
        // The next two checks show that the gap begins and ends with the brackets of the hex text,
        // and so hides nothing else.
        EXPECT_EQ(r[2] + r[3], pdf.size());
        EXPECT_EQ(pdf.at(r[1]), '<');
        EXPECT_EQ(pdf.at(r[2] - 1), '>');
        EXPECT_EQ(VerificarCMS(pdf, cert.archivoCertificado), QString());

        const QString informe = Pdfsig(destino);
        EXPECT_TRUE(informe.contains(QLatin1String("Signature is Valid"))) << informe.toStdString();
        EXPECT_TRUE(informe.contains(QLatin1String("Total document signed"))) << informe.toStdString();
        EXPECT_TRUE(informe.contains(QLatin1String("adbe.pkcs7.detached"))) << informe.toStdString();
        EXPECT_TRUE(informe.contains(QLatin1String("SHA-256") ) || informe.contains(QLatin1String("SHA256")))
            << informe.toStdString();

        // The document still reads cleanly, with its pages and the field on the first one.
        QPDF leido;
        // Keeps warnings off the error output only; qpdf still records them for the anyWarnings
        // check below.
        leido.setSuppressWarnings(true);
        leido.processFile(QFile::encodeName(destino).constData());
        // Fatal, because the next line takes the first page and needs one to exist.
        ASSERT_EQ(leido.getAllPages().size(), 2u);
        QPDFObjectHandle primera = leido.getAllPages().front();
        QPDFObjectHandle anotaciones = primera.getKey("/Annots");
        ASSERT_TRUE(anotaciones.isArray());
        ASSERT_EQ(anotaciones.getArrayNItems(), 1);
        QPDFObjectHandle campo = anotaciones.getArrayItem(0);
        // The field and its annotation on the page are a single dictionary, so the field type and
        // the rectangle are read from the same object.
        EXPECT_EQ(campo.getKey("/FT").getName(), "/Sig");
        const auto rect = campo.getKey("/Rect").getArrayAsRectangle();
        EXPECT_DOUBLE_EQ(rect.llx, 300);
        EXPECT_DOUBLE_EQ(rect.lly, 40);
        EXPECT_DOUBLE_EQ(rect.urx, 500);
        EXPECT_DOUBLE_EQ(rect.ury, 100);
        // A visible signature must have a normal appearance stream; the invisible one is checked
        // to have no /AP at all.
        EXPECT_TRUE(campo.getKey("/AP").getKey("/N").isStream());
        QPDFObjectHandle firma = campo.getKey("/V");
        EXPECT_EQ(firma.getKey("/Filter").getName(), "/Adobe.PPKLite");
        EXPECT_EQ(firma.getKey("/Name").getUTF8Value(), "Pruebas Ñandú S.L.");
        EXPECT_TRUE(QString::fromStdString(firma.getKey("/M").getUTF8Value()).startsWith(QLatin1String("D:20")));
        QPDFObjectHandle form = leido.getRoot().getKey("/AcroForm");
        // Bit 1 says that the document has signatures and bit 2 that it may only be appended to: 1
        // + 2 = 3.
        EXPECT_EQ(form.getKey("/SigFlags").getIntValue(), 3);
        EXPECT_EQ(form.getKey("/Fields").getArrayNItems(), 1);
        // Asked after the reads above because qpdf loads objects as they are used and could warn
        // at any of them.
        EXPECT_FALSE(leido.anyWarnings());
        EXPECT_EQ(OtrosArchivos(), QStringList{QStringLiteral("firmado.pdf")});
        // The next pass then starts without a target, and its signing has to create the file anew.
        QFile::remove(destino);
    }
}

TEST_F(BcVIVOVIRaruvuzTest, InvisibleSignatureWithoutThumbprintAndReversedCorners)
{
    const QString destino = Ruta(QStringLiteral("invisible.pdf"));
    QString error;
    // The empty thumbprint accepts the certificate of the assigned file. Real corners are passed,
    // yet with the visible flag off they must not give the field a size.
    ASSERT_TRUE(firmador.FirmarPDF(origen, destino, QString(), false, 10, 10, 90, 90, error)) << error.toStdString();
    QPDF leido;
    leido.processFile(QFile::encodeName(destino).constData());
    QPDFObjectHandle pagina = leido.getAllPages().front();
    QPDFObjectHandle campo = pagina.getKey("/Annots").getArrayItem(0);
    const auto rect = campo.getKey("/Rect").getArrayAsRectangle();
    EXPECT_EQ(rect.urx - rect.llx, 0);
    // The field is still among the page's annotations, with a rectangle of no width and nothing to
    // draw.
    EXPECT_FALSE(campo.hasKey("/AP"));
    EXPECT_TRUE(Pdfsig(destino).contains(QLatin1String("Signature is Valid")));

    // Corners given right-to-left and top-to-bottom make the same rectangle; the target may be
    // the source itself.
    const QString mismo = Ruta(QStringLiteral("mismo.pdf"));
    // Works on a copy, since signing a file onto itself replaces its content.
    ASSERT_TRUE(QFile::copy(origen, mismo));
    // The corners (100, 100) and (20, 0) must come out as lower left (20, 0) and upper right (100,
    // 100).
    ASSERT_TRUE(firmador.FirmarPDF(mismo, mismo, cert.huellaSha1, true, 100, 100, 20, 0, error)) << error.toStdString();
    QPDF otro;
    otro.processFile(QFile::encodeName(mismo).constData());
    QPDFObjectHandle otraPagina = otro.getAllPages().front();
    const auto r2 = otraPagina.getKey("/Annots").getArrayItem(0).getKey("/Rect").getArrayAsRectangle();
    EXPECT_DOUBLE_EQ(r2.llx, 20);
    EXPECT_DOUBLE_EQ(r2.lly, 0);
    EXPECT_DOUBLE_EQ(r2.urx, 100);
    EXPECT_DOUBLE_EQ(r2.ury, 100);
    EXPECT_EQ(VerificarCMS(LeerFirma(mismo), cert.archivoCertificado), QString());
}

// Without a certificate file the thumbprint picks the certificate of the user's store, as the
// program's other signers find it; a file, when assigned, still takes its place.
TEST_F(BcVIVOVIRaruvuzTest, WithoutAFileTheThumbprintFindsTheCertificateInTheUserStore)
{
    const QString almacen = dir.filePath(QStringLiteral("almacen"));
    ASSERT_TRUE(QDir().mkpath(almacen));
    // The store gets two certificates with the same password, so only the thumbprint tells them
    // apart; a signer that took whichever came first could be caught by the signer check below.
    const CertificadoPrueba empresa = CrearCertificadoPrueba(almacen, QStringLiteral("Empresa del Almacén"), QStringLiteral("secreto-almacen"));
    CrearCertificadoPrueba(almacen, QStringLiteral("Otra Empresa"), QStringLiteral("secreto-almacen"));
    AlmacenCertificadosUsuario() = [almacen] { return TAlmacenCertificados{almacen, QStringLiteral("secreto-almacen")}; };

    // One row for each way of naming the certificate. An empty firmante marks a row that must
    // fail, and only then is error looked at.
    struct Caso
    {
        const char *nombre;
        QString archivoCertificado, clave, huella;
        QString firmante; // PEM certificate of the signer; empty when signing fails
        const char *error;  // part of the error text when it fails
    };
    // The third row gives a file along with the thumbprint of a certificate that is in the store:
    // the call must fail and not fall back on the store. The fourth has a well-formed thumbprint
    // of 40 digits that matches nothing there.
    const Caso casos[] = {
        {"thumbprint only", QString(), QString(), empresa.huellaSha1.toLower(), empresa.archivoCertificado, ""},
        {"file as an override", cert.archivoPkcs12, cert.clavePkcs12, cert.huellaSha1, cert.archivoCertificado, ""},
        {"file not the thumbprint's", cert.archivoPkcs12, cert.clavePkcs12, empresa.huellaSha1, QString(), "no es el de la huella digital"},
        {"thumbprint not in the store", QString(), QString(), QStringLiteral("00112233445566778899AABBCCDDEEFF00112233"), QString(),
         "No se encuentra el certificado con la huella digital"},
        {"neither", QString(), QString(), QString(), QString(), "No se ha indicado el archivo del certificado de firma electrónica."},
    };
    const QString destino = Ruta(QStringLiteral("almacen.pdf"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Clears the previous row's result, so that a file found after a failure could only come
        // from this row.
        QFile::remove(destino);
        // A new signer for each row keeps the certificate of one from serving the next. Assigning
        // an empty file name must count as having no file.
        TbcVIVOVIRaruvuz f;
        f.AsignarCertificado(c.archivoCertificado, c.clave);
        QString error;
        const bool firmado = f.FirmarPDF(origen, destino, c.huella, true, 20, 0, 100, 100, error);
        if (c.firmante.isEmpty()) {
            EXPECT_FALSE(firmado);
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
            // The store's password must not appear in the reason, whichever way the call failed.
            EXPECT_FALSE(error.contains(QLatin1String("secreto-almacen"))) << error.toStdString();
            EXPECT_FALSE(QFile::exists(destino));
            continue;
        }
        ASSERT_TRUE(firmado) << error.toStdString();
        // Compares with the certificate the row expects, so a valid signature by the wrong
        // certificate also fails.
        EXPECT_EQ(VerificarCMS(LeerFirma(destino), c.firmante), QString());
        const QString informe = Pdfsig(destino);
        EXPECT_TRUE(informe.contains(QLatin1String("Signature is Valid"))) << informe.toStdString();
        EXPECT_TRUE(informe.contains(QLatin1String("Total document signed"))) << informe.toStdString();
    }
}

TEST_F(BcVIVOVIRaruvuzTest, FailuresExplainAndLeaveTheTargetAsItWas)
{
    const QString basura = Ruta(QStringLiteral("basura.pdf"));
    // 4000 bytes with no PDF header or structure at all.
    Escribir(basura, QByteArray(4000, 'x'));
    const QString truncado = Ruta(QStringLiteral("truncado.pdf"));
    // The first half keeps the header but loses the end of the file, where a PDF has its trailer.
    // Some readers rebuild such files; the signer must refuse this one.
    Escribir(truncado, LeerFirma(origen).left(LeerFirma(origen).size() / 2));
    const QString firmado = Ruta(QStringLiteral("yafirmado.pdf"));
    QString e;
    // The signed source is made by the signer itself, so the last row of the table shows that it
    // recognizes its own signature.
    ASSERT_TRUE(firmador.FirmarPDF(origen, firmado, QString(), true, 20, 0, 100, 100, e)) << e.toStdString();

    struct Caso
    {
        const char *nombre;
        QString origen;
        QString huella;
        QString archivoCertificado;
        QString clave;
        const char *error; // part of the error text
    };
    // Apart from the thumbprint row the thumbprint is empty, so each failure comes from the
    // certificate file, its password or the source. The expected text is the file's name where a
    // file is at fault.
    const Caso casos[] = {
        {"wrong thumbprint", origen, QStringLiteral("00112233445566778899AABBCCDDEEFF00112233"), cert.archivoPkcs12,
         cert.clavePkcs12, "huella digital"},
        {"wrong password", origen, QString(), cert.archivoPkcs12, QStringLiteral("otra"), "clave incorrecta"},
        {"no certificate file", origen, QString(), QString(), QString(), "certificado"},
        {"missing certificate file", origen, QString(), dir.filePath(QStringLiteral("no.p12")), QString(), "no.p12"},
        {"missing source", Ruta(QStringLiteral("no.pdf")), QString(), cert.archivoPkcs12, cert.clavePkcs12, "no.pdf"},
        {"garbage source", basura, QString(), cert.archivoPkcs12, cert.clavePkcs12, "basura.pdf"},
        {"truncated source", truncado, QString(), cert.archivoPkcs12, cert.clavePkcs12, "truncado.pdf"},
        {"already signed", firmado, QString(), cert.archivoPkcs12, cert.clavePkcs12, "ya contiene una firma"},
    };
    const QString destino = Ruta(QStringLiteral("destino.pdf"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each row starts with known content in the target, which must be the same, byte for byte,
        // after the failure.
        Escribir(destino, "previo");
        TbcVIVOVIRaruvuz f;
        f.AsignarCertificado(c.archivoCertificado, c.clave);
        QString error;
        EXPECT_FALSE(f.FirmarPDF(c.origen, destino, c.huella, true, 20, 0, 100, 100, error));
        EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
        EXPECT_EQ(LeerFirma(destino), QByteArray("previo"));
        // Removed before the listing, so that what remains there is a leftover of the signer or
        // one of the three sources made above, which are taken out by name.
        QFile::remove(destino);
        // No work file stays behind.
        QStringList quedan = OtrosArchivos();
        quedan.removeAll(QStringLiteral("basura.pdf"));
        quedan.removeAll(QStringLiteral("truncado.pdf"));
        quedan.removeAll(QStringLiteral("yafirmado.pdf"));
        EXPECT_TRUE(quedan.isEmpty()) << quedan.join(u',').toStdString();
    }

    // A target that does not exist is not made by a failure either.
    QString error;
    // The certificate here is good and the source is the garbage file. The loop's last pass
    // removed the target, so the check below shows that a failure does not create it.
    EXPECT_FALSE(firmador.FirmarPDF(basura, destino, QString(), true, 20, 0, 100, 100, error));
    EXPECT_FALSE(QFile::exists(destino));
}

} // namespace
