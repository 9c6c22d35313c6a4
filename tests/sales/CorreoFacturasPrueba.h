/*
 * Sends mail from the program's invoice and delivery-note listings to an SMTP server inside the
 * test and reads back what arrived. SetUp follows a chain: certificate, then the INI that names
 * its files, then the server that presents it, then the mail settings, which need the server's
 * port. Before sending, a test can vary the case with ConfiguracionCorreo, Firma or Plataforma.
 * Afterwards Adjunto cuts a PDF out of a received message for Texto and Firmado, while Enviada and
 * Dialogos show what the program recorded and told.
 */
#pragma once
// Invoices and delivery notes by e-mail through the test's SMTP peer (TLS on 127.0.0.1, with
// the company's certificate): the invoice listing and the delivery-note listing registered by
// class, invoice 120001 of note 200 to customer 1 with an e-mail address, two print formats,
// and helpers to read what the peer received.
#include "FilasListadoFacturasPrueba.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "platform/comlib/CifradoSecretos.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "sales/FACTFACE.h"
#include "sales/Factlalb.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "edi/ODETMODU.h"
#include "edi/ODETMODX.h"
#include "tests/sales/CertificadoProcesoPrueba.h"
#include "tests/support/PlataformaQBXPrueba.h"
#include "tests/support/ServidorSmtpPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>

class CorreoFacturas : public FilasListadoFacturas
{
protected:
    QStringList TablasMas() const override
    {
        return FilasListadoFacturas::TablasMas() + QStringList{QStringLiteral("CTRLIMPR"), QStringLiteral("EMAILFMT"),
                                                               QStringLiteral("CENTRO"), QStringLiteral("CONTACTO")};
    }
    void SetUp() override
    {
        FilasListadoFacturas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        {
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        }
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 9"));
        nucleo->DatabaseGeneral->Execute(
            QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, ProgramasNoAccesibles) VALUES (9, 'Ventas', '')"));
        usuarioAnterior = CodigoUsuarioActual;
        CodigoUsuarioActual = 9;
        RegistrarClaseFormulario<TfFACTLFAC>(QStringLiteral("TfFACTLFAC"));
        RegistrarClaseFormulario<TfFACTLALB>(QStringLiteral("TfFACTLALB"));

        carpetaAnterior = CarpetaTemporal;
        retardoAnterior = RetardoGrabacionPDF;
        CarpetaTemporal = dir.filePath(QStringLiteral("temporal")) + u'/';
        ASSERT_TRUE(QDir().mkpath(CarpetaTemporal));
        RetardoGrabacionPDF = 0;

        // The company's certificate (for signing and for the peer's TLS) and the user's INI.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("clave.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("cert")));
        // The paths in cert point at this case's copies. The name and the password together choose
        // the certificate, so another password would cost a new RSA key.
        cert = CertificadoDelProceso(dir.filePath(QStringLiteral("cert")), QStringLiteral("localhost"), QStringLiteral("secreta"));
        iniAnterior = ArchivoINI;
        ArchivoINI = dir.filePath(QStringLiteral("CORREO.INI"));
        // Creates an empty file; the temporary QFile closes it at the end of the statement, before
        // TIniFile opens it.
        QFile(ArchivoINI).open(QIODevice::WriteOnly);
        {
            TIniFile ini(ArchivoINI);
            // A self-signed certificate is its own issuer, so the one the peer presents also
            // serves as the CA file to check it against.
            ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("ArchivoCACorreoElectronico"), cert.archivoCertificado);
            ini.WriteString(Seccion(), QStringLiteral("ArchivoCertificadoFirmaElectronica"), cert.archivoPkcs12);
            ini.WriteString(Seccion(), QStringLiteral("ClaveCertificadoFirmaElectronica"), CifrarSecreto(cert.clavePkcs12));
        }
        servidor = std::make_unique<ServidorSmtpPrueba>(cert.archivoClave, cert.archivoCertificado, true);
        // Has to follow the server, since it asks servidor for its port.
        ConfiguracionCorreo(true);
        ParametroGeneral(QStringLiteral("ModoAplicHuellaDigital"), QString());

        Ejecutar(QStringLiteral("DELETE FROM IMPRESO"));
        // Different titles let a test tell from the PDF's text which format was printed.
        Formato(QStringLiteral("FT"), QStringLiteral("Factura"), QStringLiteral("FACTURA"));
        Formato(QStringLiteral("FAC2"), QStringLiteral("Copia"), QStringLiteral("COPIA FAC2"));
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET DirecCorreoElectronico = 'compras@hierros.test', CIF = 'B12345678' WHERE Codigo = 1"));
        Albaran(200);
        // Ties the note's line to invoice 120001; the amount agrees with 10 × 1.5 = 15.
        Linea({200, 1, 120001, QStringLiteral("TORNILLO"), QStringLiteral("Tornillo M8"), 10, 1.5, 15});
        // Starts at NO, so a change seen through Enviada comes from the sending.
        Factura(120001, {QStringLiteral("EnviadaEMail = 'NO'")});
        dialogos.clear();
    }
    void TearDown() override
    {
        servidor.reset();
        plataforma.reset();
        // Filled in by a test that swaps the certificate store. An empty function means there is
        // nothing to put back; the null text in the next line works the same way.
        if (almacenAnterior) AlmacenCertificadosUsuario() = almacenAnterior;
        if (!directorioAnterior.isNull()) DirectorioTemporalWindows = directorioAnterior;
        TSaveDialog::AlEjecutar() = nullptr;
        delete MDOdette;
        delete MDOdetteExt;
        ArchivoINI = iniAnterior;
        ArchivoClaveSecretos.clear();
        CarpetaTemporal = carpetaAnterior;
        RetardoGrabacionPDF = retardoAnterior;
        RegistrarClaseFormulario(QStringLiteral("TfFACTLFAC"), TFabricaFormulario());
        RegistrarClaseFormulario(QStringLiteral("TfFACTLALB"), TFabricaFormulario());
        InicializarSeleccionListadoAlbaranes();
        InicializarSeleccionListadoFacturas();
        CodigoUsuarioActual = usuarioAnterior;
        TForm::AlMostrarModal() = nullptr;
        FilasListadoFacturas::TearDown();
    }

    // The EDI module as the main window creates it, its parameters pointed at the test's
    // platform.
    void Plataforma()
    {
        // The parameters row and the platform are in place before the module is created, so it
        // finds them from the start. The platform stays in a member because the parameters go on
        // naming it until TearDown.
        CrearTablas({QStringLiteral("PARAODET"), QStringLiteral("TESKADOC")});
        Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
        Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro) VALUES (1)"));
        plataforma = std::make_unique<PlataformaQBXPrueba>();
        Ejecutar(plataforma->ParametrosEDI());
        Crear(MDOdette);
    }

    // Each Windows user has a section of their own: for a user ventas the name is "Configuración
    // ventas". The signing certificate is written there, the CA file in the plain section.
    static QString Seccion() { return QStringLiteral("Configuración ") + GetNombreUsuarioWindows(); }

    // A format that prints its title and the invoice number, and each line's article.
    void Formato(const QString &codigo, const QString &tipo, const QString &titulo)
    {
        const QString instrucciones = QStringList({QStringLiteral("[SISTEMA]"), QStringLiteral("InicioLineas=60"),
                                                   QStringLiteral("FinLineas=250"), QStringLiteral("AlturaLinea=6"),
                                                   QStringLiteral("[CABECERA]"), QStringLiteral("Font=Arial;10;Negro;"),
                                                   QStringLiteral("Text=10;10;0;") + titulo, QStringLiteral("Camp=80;10;0;NumeroFactura"),
                                                   QStringLiteral("[LINEAS]"), QStringLiteral("Camp=10;0;0;CodigoArticulo")})
                                          .join(QStringLiteral("\r\n"));
        // One arg call with four values replaces the marks in a single pass, so a percent sign
        // followed by a digit inside the instructions is left alone. Chained calls would replace
        // it.
        Ejecutar(QStringLiteral("INSERT INTO IMPRESO (Codigo, Descripcion, TipoDocumento, Formato, Instrucciones) VALUES (%1, %2, %3, "
                                "'A4', %4)")
                     .arg(Entrecomillar(codigo), Entrecomillar(tipo), Entrecomillar(tipo), Entrecomillar(instrucciones)));
    }

    // The peer's client for the normal and the bulk mode (each its own user); without TLS the
    // peer refuses the message.
    void ConfiguracionCorreo(bool conTLS)
    {
        QStringList lineas;
        // Each setting is written twice, as in "ClienteSMTP=Indy" and "ClienteSMTP(Masivo)=Indy":
        // 12 lines with TLS, 10 without. The suffix is filled in before the value is appended, so
        // a percent sign in the encrypted password is not taken for a mark.
        for (const QString &sufijo : {QString(), QStringLiteral("(Masivo)")}) {
            const QString usuario = sufijo.isEmpty() ? QStringLiteral("ventas@sur.test") : QStringLiteral("masivo@sur.test");
            lineas << QStringLiteral("ClienteSMTP%1=Indy").arg(sufijo) << QStringLiteral("ServidorSMTP%1=127.0.0.1").arg(sufijo)
                   << QStringLiteral("CodigoUsuarioSMTP%1=").arg(sufijo) + usuario
                   << QStringLiteral("ClaveAccesoSMTP%1=").arg(sufijo) + CifrarSecreto(QStringLiteral("secreta"))
                   << QStringLiteral("PuertoSSL%1=").arg(sufijo) + QString::number(servidor->puerto());
            if (conTLS) lineas << QStringLiteral("NivelSeguridad%1=TLSv1.2").arg(sufijo);
        }
        ParametroGeneral(QStringLiteral("CfgCorreoElectronico"), lineas.join(QStringLiteral("\r\n")));
    }
    // Sets just the parameter; the certificate file and its password are in the INI from SetUp.
    void Firma(const QString &huella) { ParametroGeneral(QStringLiteral("HuellaDigitalCertificado"), huella); }

    // The attachment of that file name in a received message, decoded.
    static QByteArray Adjunto(const MensajeSmtpRecibido &m, const QByteArray &nombre)
    {
        // Finds the part by its file name, takes the next blank line as the end of the part's
        // headers and the next "\r\n--" as the boundary. Base64 has no hyphen, so the content
        // can't be cut short. If two parts share the name, the first is returned.
        const qsizetype cabecera = m.datos.indexOf("filename=\"" + nombre + '"');
        if (cabecera < 0) return {};
        const qsizetype inicio = m.datos.indexOf("\r\n\r\n", cabecera);
        const qsizetype fin = m.datos.indexOf("\r\n--", inicio);
        if (inicio < 0 || fin < 0) return {};
        // The 4 skips "\r\n\r\n": with inicio 100 and fin 500, 396 bytes are taken from 104.
        // fromBase64 passes over the line breaks in them.
        return QByteArray::fromBase64(m.datos.mid(inicio + 4, fin - inicio - 4));
    }
    // The text of a PDF through pdftotext (checked by qpdf); empty without the tools.
    QString Texto(const QByteArray &pdf)
    {
        const QString archivo = dir.filePath(QStringLiteral("recibido.pdf"));
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(pdf);
        f.close();
        // An empty result can mean that a tool is not installed, so a test has to tell that from a
        // PDF without text.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
            return {};
        QProcess comprobacion;
        comprobacion.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), archivo});
        EXPECT_TRUE(comprobacion.waitForFinished(30000));
        EXPECT_EQ(comprobacion.exitCode(), 0);
        QProcess texto;
        texto.start(QStringLiteral("pdftotext"), {archivo, QStringLiteral("-")});
        EXPECT_TRUE(texto.waitForFinished(30000));
        return QString::fromUtf8(texto.readAllStandardOutput());
    }
    // Searches the raw bytes for the marks of a signature dictionary; it shows that a signature is
    // there, not that it is valid.
    static bool Firmado(const QByteArray &pdf) { return pdf.contains("/ByteRange") && pdf.contains("/Sig"); }
    QString Enviada(int factura) { return Valor(QStringLiteral("SELECT EnviadaEMail FROM FACTURA WHERE NumeroFactura = %1").arg(factura)); }
    QString Dialogos() const { return dialogos.join(u'\n'); }
    QStringList ArchivosTemporales() const { return QDir(CarpetaTemporal).entryList(QDir::Files | QDir::Hidden); }

    std::unique_ptr<ServidorSmtpPrueba> servidor;
    std::unique_ptr<PlataformaQBXPrueba> plataforma;
    CertificadoPrueba cert;
    QString iniAnterior, carpetaAnterior, directorioAnterior;
    std::function<TAlmacenCertificados()> almacenAnterior;
    int retardoAnterior = 0, usuarioAnterior = 0;
};
