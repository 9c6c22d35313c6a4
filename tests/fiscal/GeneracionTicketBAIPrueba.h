#pragma once
// Invoices of a Bizkaia company that signs its TicketBAI documents: a program folder whose
// "XSD" holds the tests' own TicketBAI schema (written for the tests from the element tables,
// not the tax authority's published one) under the name of version 1.2, a temporary folder,
// and a certificate folder with a key and certificate made with OpenSSL on the spot, named
// by the company's thumbprint.
#include "DocumentoTicketBAIPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "tests/support/CarpetaFuentesPrueba.h"
#include "tests/support/CertificadoPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

class GeneracionTicketBAI : public DocumentoTicketBAI
{
protected:
    static inline const QString kPolitica =
        QStringLiteral("https://www.batuz.eus/fitxategiak/batuz/ticketbai/sinadura_elektronikoaren_zehaztapenak_especificaciones_de_la_firma_electronica_v1_0.pdf");
    static inline const QString kHashPolitica = QStringLiteral("Quzn98x3PMbSHwbUzaj5f5KOpiH0u8bvmwbbbNkO9Es=");

    void SetUp() override
    {
        DocumentoTicketBAI::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(dir.isValid());
        programaAnterior = CarpetaPrograma;
        temporalAnterior = CarpetaTemporal;
        CarpetaPrograma = dir.filePath(QStringLiteral("programa")) + u'/';
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal")) + u'/';
        certificados = dir.filePath(QStringLiteral("certificados"));
        ASSERT_TRUE(QDir().mkpath(CarpetaPrograma + QStringLiteral("XSD")));
        ASSERT_TRUE(QDir().mkpath(CarpetaTemporal));
        ASSERT_TRUE(QDir().mkpath(certificados));
        ASSERT_TRUE(QFile::copy(CarpetaFuentes() + QStringLiteral("/tests/fiscal/bindings/esquemas/ticketBaiV12_escrito_para_pruebas.xsd"),
                                Esquema()));
        cert = CertificadoEmpresa();
        ASSERT_TRUE(QFile::copy(cert.archivoPkcs12, certificados + QStringLiteral("/empresa.p12")));
        AlmacenCertificadosUsuario() = [this] { return TAlmacenCertificados{certificados, claveAlmacen}; };
        claveAlmacen = cert.clavePkcs12;
        AjustesDeFirma(QStringLiteral("Real"));
        OrganismoTributario(QStringLiteral("Bizkaia"));
        if (HasFatalFailure()) return;
        Huella(cert.huellaSha1);
        // Series 12 of six digits owns the invoices 120000 to 129999; 13 is a pro-forma one.
        Ejecutar(QStringLiteral("DELETE FROM SERIE WHERE Codigo = 1"));
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (12, 6, 'Facturas')"));
        Ejecutar(QStringLiteral("INSERT INTO SERIE (Codigo, NumeroDigitos, Funcion) VALUES (13, 6, 'Facturas Proforma')"));
    }

    void TearDown() override
    {
        AlmacenCertificadosUsuario() = nullptr;
        CarpetaPrograma = programaAnterior;
        CarpetaTemporal = temporalAnterior;
        DocumentoTicketBAI::TearDown();
    }

    void AjustesDeFirma(const QString &modo, const QString &otras = QString())
    {
        Ajustes(modo, QStringLiteral("1.2"),
                QStringLiteral("URLPoliticaFirma=%1\r\nHashPoliticaFirma=%2\r\n").arg(kPolitica, kHashPolitica) + otras);
    }

    // The thumbprint of the company's signing certificate (empty: none).
    void Huella(const QString &huella)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertificado = %1").arg(Entrecomillar(huella)));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    // The company's key and certificate, made once for the program's cases (a key takes long
    // to make); every case reads them and copies the bundle into its own certificate folder.
    static CertificadoPrueba CertificadoEmpresa()
    {
        static QTemporaryDir carpeta;
        static const CertificadoPrueba c = CrearCertificadoPrueba(carpeta.path(), QStringLiteral("Empresa TicketBAI"), QStringLiteral("clave'prueba"));
        return c;
    }

    QString Esquema() const { return CarpetaPrograma + QStringLiteral("XSD/ticketBaiV1-2.xsd"); }

    QString Generar(int numero) { return TMDTicketBAI().GenerarTicketBAI(numero); }

    // The stored document's object written to a file of the test, and its text.
    QString Guardado(int numero, QString *ruta = nullptr)
    {
        const QString destino = dir.filePath(QStringLiteral("guardado_%1.xml").arg(numero));
        QFile::remove(destino);
        const QString escrito =
            ModuloDatos->GetArchivoEnBLOBTAB(QStringLiteral("FACTURA"), QString::number(numero), QStringLiteral("TBAI"), destino);
        if (ruta) *ruta = escrito;
        QFile f(escrito);
        return !escrito.isEmpty() && f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QStringList Temporales() const { return QDir(CarpetaTemporal).entryList(QDir::Files); }

    // xmlsec1's verdict on a signed file, trusting the test's certificate.
    int Verificar(const QString &archivo, QString &salida)
    {
        QProcess p;
        p.start(QStringLiteral("xmlsec1"),
                {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), cert.archivoCertificado, QStringLiteral("--id-attr:Id"),
                 QStringLiteral("http://uri.etsi.org/01903/v1.3.2#:SignedProperties"), archivo});
        if (!p.waitForFinished(30000)) return -1;
        salida = QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
        return p.exitCode();
    }

    QTemporaryDir dir;
    QString programaAnterior, temporalAnterior, certificados, claveAlmacen;
    CertificadoPrueba cert;
};
