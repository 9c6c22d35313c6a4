// The kernel's PDF signing: the signature's position from the general parameters, the
// certificate from the user's settings and the warning on failure.
#include "tests/genew/ManejadoresPrueba.h"
#include "tests/genew/ParamGeneralesPrueba.h"

#include "platform/comlib/CertificadosUsuario.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/rtl/IniFile.h"
#include "tests/support/CertificadoPrueba.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

// qpdf without its old PointerHolder type, which nothing here uses.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>

namespace {

// The "A|" marks a warning in the recorded dialogs and is not part of the text shown. The reason
// for the failure follows this prefix.
const QString kAviso = QStringLiteral("A|Se ha producido un error al firmar el archivo PDF. Motivo: ");

// Prepares what a signature needs: a certificate, the user's settings that name it, a row of
// general parameters with its thumbprint, and a one-page source. Tests then spoil one of these at
// a time.
class FirmaPDF : public ManejadoresPrueba
{
protected:
    void SetUp() override
    {
        ManejadoresPrueba::SetUp();
        // A skip or a fatal failure in the base SetUp ends that function alone, so both are
        // checked before its objects are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The key file's path is set before CifrarSecreto is called below, and is cleared again in
        // TearDown.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ArchivoINI = dir.filePath(QStringLiteral("KRMVEX.INI"));
        QFile(ArchivoINI).open(QIODevice::WriteOnly);
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("cert")));
        cert = CrearCertificadoPrueba(dir.filePath(QStringLiteral("cert")), QStringLiteral("Empresa de Pruebas"),
                                      QStringLiteral("secreta"));
        TIniFile ini(ArchivoINI);
        ini.WriteString(Seccion(), QStringLiteral("ArchivoCertificadoFirmaElectronica"), cert.archivoPkcs12);
        // The password is stored encrypted, the usual form; a later test also stores it in clear.
        ini.WriteString(Seccion(), QStringLiteral("ClaveCertificadoFirmaElectronica"), CifrarSecreto(cert.clavePkcs12));

        CrearTablaParamGenerales(*nucleo->Database);
        // The position starts as NULL and is filled in by the tests that need it. The thumbprint
        // is the one of the certificate just created.
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, PosicionCertificadoFirma, HuellaDigitalCertificado) "
                                "VALUES (1, NULL, '") + cert.huellaSha1 + QStringLiteral("')"));
        TKRMTable *p = modulo->ParamGenerales;
        // The table is closed before its connection and name are changed, and reopened after the
        // insert so that it stands on the new row.
        p->Close();
        p->SetConnection(nucleo->Database);
        p->SetTableName(QStringLiteral("PARAGENE"));
        p->Open();

        origen = dir.filePath(QStringLiteral("origen.pdf"));
        QPdfWriter escritor(origen);
        QPainter pintor(&escritor);
        pintor.drawText(100, 100, QStringLiteral("Oferta de proveedor"));
        // Ending the painter completes the PDF on disk, so the source is whole before anything
        // tries to sign it.
        pintor.end();
        destino = dir.filePath(QStringLiteral("firmado.pdf"));
    }
    void TearDown() override
    {
        // A test may leave a lambda here that captures the fixture, so it is removed before the
        // fixture goes.
        AlmacenCertificadosUsuario() = nullptr;
        ArchivoClaveSecretos.clear();
        ManejadoresPrueba::TearDown();
    }

    // The settings are kept per Windows user, so the section name has to be built with the same
    // user name the kernel looks up.
    static QString Seccion() { return QStringLiteral("Configuración ") + GetNombreUsuarioWindows(); }

    // Changes a field of the current record, which is the single row inserted in SetUp. The Edit
    // and Post pair is required for the value to be stored.
    void Parametro(const QString &campo, const QString &valor)
    {
        TKRMTable *p = modulo->ParamGenerales;
        p->Edit();
        p->FieldByName(campo)->SetAsString(valor);
        p->Post();
    }

    // The signature field's rectangle on the first page of the signed file.
    static QPDFObjectHandle::Rectangle Rectangulo(const QString &archivo)
    {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(archivo).constData());
        QPDFObjectHandle pagina = pdf.getAllPages().front();
        // Takes the first annotation of the page. The source is drawn without annotations, so the
        // one found is the signature.
        return pagina.getKey("/Annots").getArrayItem(0).getKey("/Rect").getArrayAsRectangle();
    }

    CertificadoPrueba cert;
    QString origen, destino;
};

TEST_F(FirmaPDF, PositionFromTheGeneralParametersWithDefaults)
{
    // The position is read as x1, y1, x2, y2, with defaults 20, 0, 100, 100 applied one by one. In
    // "10,abc,,300" the second part is no number and becomes 0, the third is blank and becomes
    // 100, and the others are taken as written. Blanks around a number are ignored.
    struct Caso
    {
        const char *posicion;
        double x1, y1, x2, y2;
    };
    const Caso casos[] = {
        {"", 20, 0, 100, 100},
        {"50,60", 50, 60, 100, 100},
        {"10,abc,,300", 10, 0, 100, 300},
        {"30,40,250,90", 30, 40, 250, 90},
        {" 5 , 6 ", 5, 6, 100, 100},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.posicion);
        Parametro(QStringLiteral("PosicionCertificadoFirma"), QString::fromUtf8(c.posicion));
        // Removes the previous round's file, so the rectangle read below belongs to this one.
        QFile::remove(destino);
        // An ASSERT, since reading the rectangle of a file that was not written would throw.
        ASSERT_TRUE(nucleo->FirmarPDF(origen, destino)) << dialogos.join(u'\n').toStdString();
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        const auto r = Rectangulo(destino);
        EXPECT_DOUBLE_EQ(r.llx, c.x1);
        EXPECT_DOUBLE_EQ(r.lly, c.y1);
        EXPECT_DOUBLE_EQ(r.urx, c.x2);
        EXPECT_DOUBLE_EQ(r.ury, c.y2);
    }
}

// The company certificate as the other signers find it: only the thumbprint of the general
// parameters and the user's certificate store, no certificate file in the user's settings.
TEST_F(FirmaPDF, TheThumbprintAloneSignsWithTheCertificateOfTheUserStore)
{
    // Both entries are blanked, which leaves the thumbprint in the general parameters as the sole
    // lead to the certificate.
    TIniFile ini(ArchivoINI);
    ini.WriteString(Seccion(), QStringLiteral("ArchivoCertificadoFirmaElectronica"), QString());
    ini.WriteString(Seccion(), QStringLiteral("ClaveCertificadoFirmaElectronica"), QString());
    const QString carpeta = dir.filePath(QStringLiteral("cert"));
    const QString clave = cert.clavePkcs12;
    // Folder and password are captured by value, so the hook does not depend on the local
    // variables.
    AlmacenCertificadosUsuario() = [carpeta, clave] { return TAlmacenCertificados{carpeta, clave}; };
    ASSERT_TRUE(nucleo->FirmarPDF(origen, destino)) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    QProcess pdfsig;
    pdfsig.setProcessChannelMode(QProcess::MergedChannels);
    // An independent tool judges the result. "-nocert" skips validation of the certificate itself,
    // so a test certificate need not lead to a trusted root, while the signature is still
    // verified.
    pdfsig.start(QStringLiteral("pdfsig"), {QStringLiteral("-nocert"), destino});
    // This also fails when the tool cannot be started, so pdfsig has to be installed where the
    // tests run.
    ASSERT_TRUE(pdfsig.waitForFinished(60000));
    const QString informe = QString::fromUtf8(pdfsig.readAll());
    EXPECT_TRUE(informe.contains(QLatin1String("Signature is Valid"))) << informe.toStdString();
    EXPECT_TRUE(informe.contains(QLatin1String("Empresa de Pruebas"))) << informe.toStdString();

    // A store without the certificate says so, with the thumbprint and never the password.
    AlmacenCertificadosUsuario() = [this] { return TAlmacenCertificados{dir.path(), cert.clavePkcs12}; };
    EXPECT_FALSE(nucleo->FirmarPDF(origen, dir.filePath(QStringLiteral("otro.pdf"))));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(kAviso)) << dialogos[0].toStdString();
    EXPECT_TRUE(dialogos[0].contains(cert.huellaSha1)) << dialogos[0].toStdString();
    EXPECT_FALSE(dialogos[0].contains(cert.clavePkcs12)) << dialogos[0].toStdString();
}

TEST_F(FirmaPDF, FailuresWarnAndAnswerFalse)
{
    // The user's thumbprint wins over the company's and is not this certificate's.
    TIniFile(ArchivoINI).WriteString(Seccion(), QStringLiteral("CertificadoFirmaElectronica"),
                                     QStringLiteral("0011223344556677889900112233445566778899"));
    EXPECT_FALSE(nucleo->FirmarPDF(origen, destino));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(kAviso)) << dialogos[0].toStdString();
    EXPECT_TRUE(dialogos[0].contains(QLatin1String("0011223344556677889900112233445566778899")));
    EXPECT_FALSE(QFile::exists(destino));
    // The user's thumbprint is blanked again; otherwise it would also cause the failures that
    // follow and hide their own reasons.
    TIniFile(ArchivoINI).WriteString(Seccion(), QStringLiteral("CertificadoFirmaElectronica"), QString());

    // A source that is not there.
    dialogos.clear();
    EXPECT_FALSE(nucleo->FirmarPDF(dir.filePath(QStringLiteral("no.pdf")), destino));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(kAviso + QStringLiteral("No existe el archivo PDF"))) << dialogos[0].toStdString();

    // A password stored in clear is still taken; a wrong one fails.
    TIniFile(ArchivoINI).WriteString(Seccion(), QStringLiteral("ClaveCertificadoFirmaElectronica"), cert.clavePkcs12);
    dialogos.clear();
    EXPECT_TRUE(nucleo->FirmarPDF(origen, destino)) << dialogos.join(u'\n').toStdString();
    // The wrong password stays in the settings, and the silent case below relies on it to fail
    // once more.
    TIniFile(ArchivoINI).WriteString(Seccion(), QStringLiteral("ClaveCertificadoFirmaElectronica"), CifrarSecreto(QStringLiteral("mala")));
    EXPECT_FALSE(nucleo->FirmarPDF(origen, dir.filePath(QStringLiteral("otro.pdf"))));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(kAviso + QStringLiteral("No se ha podido abrir el certificado")))
        << dialogos[0].toStdString();

    // Silent mode collects the warning instead of showing it.
    dialogos.clear();
    nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    EXPECT_FALSE(nucleo->FirmarPDF(origen, dir.filePath(QStringLiteral("otro.pdf"))));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The silent text starts with a line break and has no "A|" mark, which is why the first two
    // characters of the prefix are dropped.
    EXPECT_TRUE(nucleo->MensajeProceso.startsWith(QStringLiteral("\r\n") + kAviso.mid(2))) << nucleo->MensajeProceso.toStdString();
    nucleo->SetGradoSilencioProceso(QString());

    // An error raised on the way (no data module) is reported as such; nothing leaves.
    ModuloDatos = nullptr;
    dialogos.clear();
    // Starts as true so that the false checked below must have come from the call.
    bool r = true;
    EXPECT_NO_THROW(r = nucleo->FirmarPDF(origen, destino));
    EXPECT_FALSE(r);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith(kAviso + QStringLiteral("Error: "))) << dialogos[0].toStdString();
}

} // namespace
