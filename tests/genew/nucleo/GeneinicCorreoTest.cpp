// E-mail sending through the kernel: the SMTP path to a test server with STARTTLS, the
// recipients and hidden copies, the attachments list, the drafts handed to the desktop for
// Outlook and MAPI, the support address and the bulk configuration.
#include "tests/genew/CorreoPrueba.h"

#include "platform/net/ClienteSMTP.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Calls the kernel's sending methods with explicit settings, without going through a document. The
// text of settings chooses the path: SMTP is checked at a test server, Outlook and MAPI by reading
// the draft handed to the desktop.
class CorreoNucleo : public CorreoPrueba
{
protected:
    // The draft handed to the desktop last.
    QByteArray UltimoBorrador()
    {
        // With no draft yet it returns an empty array, so a test's checks fail in an orderly way
        // instead of calling last() on an empty list.
        if (aperturas.isEmpty()) return QByteArray();
        return LeerArchivo(aperturas.last().toLocalFile());
    }
};

TEST_F(CorreoNucleo, IndyEnviaAlPrimeroConCopiasYCopiaOcultaDeLaConfiguracion)
{
    ServidorSmtpPrueba servidor(cert.archivoClave, cert.archivoCertificado, true);
    const QString cfg = ConfiguracionSMTP(servidor) + QStringLiteral("\r\nSolicitarConfirmacionLectura=SI");
    const QString uno = Documento(QStringLiteral("uno.txt"), "uno");
    const QString tres = Documento(QStringLiteral("tres.txt"), "tres");
    const QString cuatro = Documento(QStringLiteral("cuatro.txt"), "cuatro");
    QString error;
    // Blanks around an address and empty items are dropped, so this text holds two recipients: the
    // first goes to To and the second to Cc. The attachments are, in order, one file, a missing
    // one, another file, an empty item and a last file.
    ASSERT_TRUE(nucleo->EnviarEMail(cfg, QStringLiteral(" a@cliente.test ;; b@cliente.test;"), QStringLiteral("Asunto"),
                                    QStringLiteral("Texto"),
                                    uno + u'|' + trabajo.filePath(QStringLiteral("falta.txt")) + u'|' + tres + QStringLiteral("||") + cuatro,
                                    error, QString(), QString()));
    EXPECT_TRUE(error.isEmpty());
    const auto recibidos = servidor.mensajes();
    ASSERT_EQ(recibidos.size(), 1);
    const MensajeSmtpRecibido &m = recibidos.first();
    EXPECT_TRUE(m.conTLS);
    EXPECT_EQ(m.usuario, QStringLiteral("ventas@compras.test"));
    EXPECT_EQ(m.clave, QStringLiteral("secreta")) << "the stored password is decrypted before use";
    EXPECT_EQ(m.remitente, QStringLiteral("ventas@compras.test"));
    // The third recipient comes from the settings and appears in the envelope only.
    EXPECT_EQ(m.destinatarios, (QStringList{QStringLiteral("a@cliente.test"), QStringLiteral("b@cliente.test"),
                                            QStringLiteral("archivo@compras.test")}));
    EXPECT_TRUE(m.datos.contains("From: \"Compras Norte, S.A.\" <ventas@compras.test>\r\n"));
    EXPECT_TRUE(m.datos.contains("To: <a@cliente.test>\r\n"));
    EXPECT_TRUE(m.datos.contains("Cc: <b@cliente.test>\r\n"));
    EXPECT_TRUE(m.datos.contains("Disposition-Notification-To: ventas@compras.test\r\n"));
    // The missing file in the middle is skipped; the empty item ends the list.
    EXPECT_TRUE(m.datos.contains("filename=\"uno.txt\""));
    EXPECT_TRUE(m.datos.contains("filename=\"tres.txt\""));
    EXPECT_FALSE(m.datos.contains("falta.txt"));
    // This file does exist; it is left out because it comes after the empty item.
    EXPECT_FALSE(m.datos.contains("cuatro.txt"));
}

TEST_F(CorreoNucleo, IndyRemitenteYCopiaOcultaDeOtrosDatos)
{
    ServidorSmtpPrueba servidor(cert.archivoClave, cert.archivoCertificado, true);
    QString cfg = ConfiguracionSMTP(servidor);
    // Leaves a user name without a domain, which cannot serve as the sender's address.
    cfg.replace(QStringLiteral("CodigoUsuarioSMTP=ventas@compras.test"), QStringLiteral("CodigoUsuarioSMTP=ventas"));
    QString error;
    ASSERT_TRUE(nucleo->EnviarEMail(cfg, QStringLiteral("a@cliente.test"), QStringLiteral("S"), QStringLiteral("T"), QString(),
                                    error, QStringLiteral("EMailDestinatarioCC=jefe@compras.test"), QString()));
    const auto m = servidor.mensajes().value(0);
    // Without CuentaFromSMTP and a user that is not an address, the copies account sends.
    EXPECT_EQ(m.remitente, QStringLiteral("archivo@compras.test"));
    // The copy address given with the call takes the place of the configured copies account, which
    // sends this message but does not receive it.
    EXPECT_EQ(m.destinatarios, (QStringList{QStringLiteral("a@cliente.test"), QStringLiteral("jefe@compras.test")}));
}

TEST_F(CorreoNucleo, IndyCertificadoNoFiableRechazadoConElErrorAlLlamador)
{
    QTemporaryDir otra;
    // This certificate is made apart from the fixture's and in its own folder. It carries the name
    // localhost, so the refusal tested here concerns where it comes from.
    const CertificadoPrueba ajeno = CrearCertificadoPrueba(otra.path(), QStringLiteral("localhost"));
    ServidorSmtpPrueba servidor(ajeno.archivoClave, ajeno.archivoCertificado, true);
    QString error;
    try {
        nucleo->EnviarEMail(ConfiguracionSMTP(servidor), QStringLiteral("a@cliente.test"), QStringLiteral("S"),
                            QStringLiteral("T"), QString(), error, QString(), QString());
        // Reached only if nothing was raised; without it a message accepted by mistake would pass
        // unnoticed.
        FAIL() << "the sending must raise";
    } catch (const EClienteSMTP &e) {
        const QString texto = QString::fromUtf8(e.what());
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Error en el envío del correo electrónico por SMTP: ")));
        // The error text reaches the user, so it must not contain the password of the settings.
        EXPECT_FALSE(texto.contains(QStringLiteral("secreta")));
    }
    EXPECT_TRUE(servidor.mensajes().isEmpty());
}

TEST_F(CorreoNucleo, IndyNoHaceNadaSinConfiguracionODireccionYPuertoNoNumericoFalla)
{
    // Missing settings or a missing address give false without an exception, whereas a port that
    // is not a number raises a conversion error.
    EXPECT_FALSE(nucleo->EnviarEMailIndy(QString(), QStringLiteral("a@b.test"), QString(), QString(), QString(), QString()));
    EXPECT_FALSE(nucleo->EnviarEMailIndy(QStringLiteral("ClienteSMTP=Indy"), QString(), QString(), QString(), QString(), QString()));
    EXPECT_THROW(nucleo->EnviarEMailIndy(QStringLiteral("ClienteSMTP=Indy\r\nServidorSMTP=127.0.0.1\r\nPuertoSSL=abc"),
                                         QStringLiteral("a@b.test"), QString(), QString(), QString(), QString()),
                 EConvertError);
}

TEST_F(CorreoNucleo, OutlookEntregaUnBorradorConParaCopiaYCopiaOculta)
{
    const QString adjunto = Documento(QStringLiteral("pedido.pdf"));
    QString error;
    // Same sharing out as by SMTP: the first address goes to To and the other two to Cc.
    EXPECT_TRUE(nucleo->EnviarEMail(QStringLiteral("ClienteSMTP=Outlook\r\nCuentaSMTPCopiasDocumentos=archivo@compras.test\r\n"
                                                   "CuentaFromSMTP=ventas@compras.test\r\nSolicitarConfirmacionLectura=SI"),
                                    QStringLiteral("a@cliente.test;b@cliente.test;c@cliente.test"), QStringLiteral("Pedido 5"),
                                    QStringLiteral("Línea 1\r\nLínea 2"), adjunto, error, QString(), QString()));
    ASSERT_EQ(aperturas.size(), 1);
    const QString archivo = aperturas.first().toLocalFile();
    // The draft is a file in the temporary folder, and the desktop is given its address to open.
    EXPECT_TRUE(archivo.startsWith(CarpetaTemporal));
    EXPECT_TRUE(archivo.endsWith(QStringLiteral(".eml")));
    const QByteArray d = UltimoBorrador();
    // This header makes mail programs that know it open the file as a message still to be sent and
    // not as a received one.
    EXPECT_TRUE(d.contains("X-Unsent: 1\r\n"));
    EXPECT_TRUE(d.contains("To: <a@cliente.test>\r\n"));
    EXPECT_TRUE(d.contains("Cc: <b@cliente.test>, <c@cliente.test>\r\n"));
    // Unlike in the SMTP message, the hidden copy has to be written in the draft, because there is
    // no envelope to carry it.
    EXPECT_TRUE(d.contains("Bcc: <archivo@compras.test>\r\n"));
    EXPECT_TRUE(d.contains("Subject: Pedido 5\r\n"));
    EXPECT_TRUE(d.contains("Disposition-Notification-To: ventas@compras.test\r\n"));
    EXPECT_TRUE(d.contains("text/html; charset=UTF-8"));
    // The body goes as HTML, where a plain line end would not show, so the break between the two
    // lines becomes a tag.
    EXPECT_TRUE(d.contains("<br/>"));
    EXPECT_TRUE(d.contains("filename=\"pedido.pdf\""));
    // Only the copy list: it is the hidden copy.
    EXPECT_TRUE(nucleo->EnviarEMailOutlook(QString(), QString(), QStringLiteral("S"), QStringLiteral("T"), QString(),
                                           QStringLiteral("x@compras.test"), true));
    const QByteArray solo = UltimoBorrador();
    EXPECT_TRUE(solo.contains("Bcc: <x@compras.test>\r\n"));
    // With no main recipient the header is left out altogether and not written empty.
    EXPECT_FALSE(solo.contains("\r\nTo:"));
}

TEST_F(CorreoNucleo, OutlookDeOchoParametrosYErrorDelEscritorio)
{
    // In this overload the lists are explicit: both addresses of the second argument stay in To
    // and none moves to Cc, as happens when EnviarEMail shares out its recipients.
    EXPECT_TRUE(nucleo->EnviarEMailOutlook(QString(), QStringLiteral("a@x.test; b@x.test"), QStringLiteral("S"), QStringLiteral("T"),
                                           QString(), QStringLiteral("c@x.test"), QStringLiteral("d@x.test;e@x.test"), false));
    const QByteArray d = UltimoBorrador();
    EXPECT_TRUE(d.contains("To: <a@x.test>, <b@x.test>\r\n"));
    EXPECT_TRUE(d.contains("Cc: <c@x.test>\r\n"));
    EXPECT_TRUE(d.contains("Bcc: <d@x.test>, <e@x.test>\r\n"));
    aceptaApertura = false;
    // When the desktop refuses the draft this path raises an exception, while the MAPI one returns
    // false with a code in the error text.
    EXPECT_THROW(nucleo->EnviarEMailOutlook(QString(), QStringLiteral("a@x.test"), QStringLiteral("S"), QStringLiteral("T"),
                                            QString(), QString(), false),
                 EClienteSMTP);
}

TEST_F(CorreoNucleo, MAPICodigosYNombres)
{
    const QString cfg = QStringLiteral("ClienteSMTP=MAPI");
    QString error;
    // The name and the sender come from the extra data of the call. The middle dot in the body
    // stands for a line break and must arrive as one.
    EXPECT_TRUE(nucleo->EnviarEMail(cfg, QStringLiteral("a@x.test"), QStringLiteral("S"), QStringLiteral("uno·dos"), QString(), error,
                                    QStringLiteral("NombreDestinatario=Cliente Uno\r\nEMailRemitente=yo@x.test\r\nNombreRemitente=Yo"),
                                    QStringLiteral("SinDialogo")));
    EXPECT_TRUE(error.isEmpty());
    const QByteArray d = UltimoBorrador();
    EXPECT_TRUE(d.contains("To: \"Cliente Uno\" <a@x.test>\r\n"));
    EXPECT_TRUE(d.contains("From: \"Yo\" <yo@x.test>\r\n"));
    EXPECT_TRUE(d.contains("uno\r\ndos"));

    // Simulates a desktop that will not open the draft, which gives code 2. It is set back to true
    // before the next case, so that code 11 can come only from the missing attachment.
    aceptaApertura = false;
    EXPECT_FALSE(nucleo->EnviarEMail(cfg, QStringLiteral("a@x.test"), QStringLiteral("S"), QStringLiteral("T"), QString(), error,
                                     QString(), QString()));
    EXPECT_EQ(error, QStringLiteral("Error en el envío (MAPI): 2"));
    aceptaApertura = true;
    // By SMTP a missing file is skipped and the rest is sent; here it stops the whole message.
    EXPECT_FALSE(nucleo->EnviarEMail(cfg, QStringLiteral("a@x.test"), QStringLiteral("S"), QStringLiteral("T"),
                                     trabajo.filePath(QStringLiteral("falta.pdf")), error, QString(), QString()));
    EXPECT_EQ(error, QStringLiteral("Error en el envío (MAPI): 11"));
}

TEST_F(CorreoNucleo, ConfiguracionMasivaSeLeeSinSufijo)
{
    ServidorSmtpPrueba servidor(cert.archivoClave, cert.archivoCertificado, true);
    QString error;
    // The names of these settings carry the suffix (Masivo). Encryption and the copies account
    // must work just as with the plain names, which shows that the suffix is removed before they
    // are read.
    ASSERT_TRUE(nucleo->EnviarEMail(ConfiguracionSMTP(servidor, QStringLiteral("(Masivo)")), QStringLiteral("a@cliente.test"),
                                    QStringLiteral("S"), QStringLiteral("T"), QString(), error, QString(), QString()));
    const auto m = servidor.mensajes().value(0);
    EXPECT_TRUE(m.conTLS);
    EXPECT_EQ(m.destinatarios, (QStringList{QStringLiteral("a@cliente.test"), QStringLiteral("archivo@compras.test")}));
}

TEST_F(CorreoNucleo, SoporteAbreUnMensajeNuevo)
{
    nucleo->EnviarEMailASoporte(nullptr);
    ASSERT_EQ(aperturas.size(), 1);
    EXPECT_EQ(aperturas.first().toString(), QStringLiteral("mailto:soporte@dorvantix.es"));
    // The address written in the INI file replaces the default one. The second call must see it
    // although the first ran before the file was written, so the value cannot be kept from one
    // call to the next.
    EscribirArchivo(ArchivoINI, "[Configuración]\r\nDireccionEMailSoporte=ayuda@distribuidor.test\r\n");
    nucleo->EnviarEMailASoporte(nullptr);
    EXPECT_EQ(aperturas.last().toString(), QStringLiteral("mailto:ayuda@distribuidor.test"));
}

} // namespace
