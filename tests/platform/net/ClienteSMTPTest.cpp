#include "platform/net/ClienteSMTP.h"
#include "platform/net/MensajeEML.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorSmtpPrueba.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ClienteSMTP : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prueba::AsegurarAplicacion();
        ASSERT_TRUE(dir.isValid());
        cert = CrearCertificadoPrueba(dir.path(), QStringLiteral("localhost"));
        mensaje.NombreRemitente = QStringLiteral("Compañía Prueba, S.L.");
        mensaje.DireccionRemitente = QStringLiteral("ventas@empresa.test");
        mensaje.Para = {QStringLiteral("a@cliente.test")};
        mensaje.Copia = {QStringLiteral("b@cliente.test")};
        mensaje.CopiaOculta = {QStringLiteral("archivo@empresa.test")};
        mensaje.Asunto = QStringLiteral("Solicitud de Oferta N.123 — año");
        mensaje.Texto = QStringLiteral("Línea uno\r\n.empieza con punto\r\nFin");
    }

    TServidorSMTP Servidor(quint16 puerto, TSeguridadSMTP seguridad) const
    {
        TServidorSMTP s;
        s.Host = QStringLiteral("127.0.0.1");
        s.Puerto = puerto;
        s.Seguridad = seguridad;
        s.ArchivoCA = cert.archivoCertificado;
        s.SegundosConexion = 10;
        s.SegundosTotal = 30;
        return s;
    }

    QString Archivo(const QString &nombre, const QByteArray &contenido)
    {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }

    QTemporaryDir dir;
    CertificadoPrueba cert;
    TMensajeCorreo mensaje;
};

TEST_F(ClienteSMTP, EnviaPorSTARTTLSConAutenticacionYAdjuntos)
{
    ServidorSmtpPrueba servidor(cert.archivoClave, cert.archivoCertificado, true);
    TServidorSMTP s = Servidor(servidor.puerto(), TSeguridadSMTP::STARTTLS);
    s.Usuario = QStringLiteral("usuario@empresa.test");
    s.Clave = QStringLiteral("secreta");
    s.VersionMinima = TVersionTLS::TLS1_2;
    mensaje.Adjuntos = {Archivo(QStringLiteral("Solicitud_Oferta_123.pdf"), QByteArray("%PDF-1.4\n") + QByteArray(3000, 'x'))};
    mensaje.Cabeceras = {{QStringLiteral("Disposition-Notification-To"), QStringLiteral("ventas@empresa.test")}};
    QString error;
    ASSERT_TRUE(EnviarCorreoSMTP(s, mensaje, error)) << error.toStdString();
    const auto recibidos = servidor.mensajes();
    ASSERT_EQ(recibidos.size(), 1);
    const MensajeSmtpRecibido &m = recibidos.first();
    EXPECT_TRUE(m.conTLS);
    EXPECT_EQ(m.usuario, QStringLiteral("usuario@empresa.test"));
    EXPECT_EQ(m.clave, QStringLiteral("secreta"));
    EXPECT_EQ(m.remitente, QStringLiteral("ventas@empresa.test"));
    EXPECT_EQ(m.destinatarios, (QStringList{QStringLiteral("a@cliente.test"), QStringLiteral("b@cliente.test"),
                                            QStringLiteral("archivo@empresa.test")}));
    const QByteArray d = m.datos;
    EXPECT_TRUE(d.contains("To: <a@cliente.test>\r\n"));
    EXPECT_TRUE(d.contains("Cc: <b@cliente.test>\r\n"));
    EXPECT_FALSE(d.contains("Bcc:")) << "hidden copies travel in the envelope only";
    EXPECT_TRUE(d.contains("Subject: =?UTF-8?B?"));
    EXPECT_TRUE(d.contains("Disposition-Notification-To: ventas@empresa.test\r\n"));
    EXPECT_TRUE(d.contains("text/plain; charset=UTF-8"));
    EXPECT_TRUE(d.contains("filename=\"Solicitud_Oferta_123.pdf\""));
    EXPECT_TRUE(d.contains("Content-Transfer-Encoding: base64"));
    // A body line that begins with a dot arrives whole.
    EXPECT_TRUE(d.contains(".empieza con punto"));
}

TEST_F(ClienteSMTP, RechazaUnCertificadoQueNoEsDeConfianza)
{
    QTemporaryDir otra;
    const CertificadoPrueba ajeno = CrearCertificadoPrueba(otra.path(), QStringLiteral("localhost"));
    ServidorSmtpPrueba servidor(ajeno.archivoClave, ajeno.archivoCertificado, true);
    TServidorSMTP s = Servidor(servidor.puerto(), TSeguridadSMTP::STARTTLS);
    s.Clave = QStringLiteral("secreta");
    s.Usuario = QStringLiteral("u");
    QString error;
    EXPECT_FALSE(EnviarCorreoSMTP(s, mensaje, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error en el envío del correo electrónico por SMTP: "))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("secreta")));
    EXPECT_TRUE(servidor.mensajes().isEmpty());
    EXPECT_FALSE(servidor.ordenes().join(u' ').contains(QStringLiteral("AUTH")));
}

TEST_F(ClienteSMTP, SinSTARTTLSElServidorQueLoExigeNoRecibeNada)
{
    ServidorSmtpPrueba servidor(cert.archivoClave, cert.archivoCertificado, true);
    QString error;
    EXPECT_FALSE(EnviarCorreoSMTP(Servidor(servidor.puerto(), TSeguridadSMTP::Ninguna), mensaje, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(servidor.mensajes().isEmpty());
}

TEST_F(ClienteSMTP, STARTTLSExigidoFallaConUnServidorQueNoLoOfrece)
{
    ServidorSmtpPrueba servidor;
    QString error;
    EXPECT_FALSE(EnviarCorreoSMTP(Servidor(servidor.puerto(), TSeguridadSMTP::STARTTLS), mensaje, error));
    EXPECT_TRUE(servidor.mensajes().isEmpty());
}

TEST_F(ClienteSMTP, ErroresDeEntradaSinConexion)
{
    QString error;
    TServidorSMTP s = Servidor(1, TSeguridadSMTP::Ninguna);
    s.Host = QStringLiteral("host/mal");
    EXPECT_FALSE(EnviarCorreoSMTP(s, mensaje, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Servidor SMTP no válido")));
    s.Host = QStringLiteral("127.0.0.1");
    TMensajeCorreo inyectado = mensaje;
    inyectado.Para = {QStringLiteral("a@b.test>\r\nRCPT TO:<x@y.test")};
    EXPECT_FALSE(EnviarCorreoSMTP(s, inyectado, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Dirección de destinatario no válida")));
    TMensajeCorreo sinDestino = mensaje;
    sinDestino.Para.clear();
    sinDestino.Copia.clear();
    sinDestino.CopiaOculta.clear();
    EXPECT_FALSE(EnviarCorreoSMTP(s, sinDestino, error));
    TMensajeCorreo adjuntoPerdido = mensaje;
    adjuntoPerdido.Adjuntos = {dir.filePath(QStringLiteral("no_existe.pdf"))};
    EXPECT_FALSE(EnviarCorreoSMTP(s, adjuntoPerdido, error));
    EXPECT_TRUE(error.contains(QStringLiteral("no_existe.pdf")));
}

TEST_F(ClienteSMTP, NivelesDeSeguridad)
{
    struct Caso { const char *nivel; TSeguridadSMTP seguridad; TVersionTLS version; };
    const Caso casos[] = {
        {"", TSeguridadSMTP::Ninguna, TVersionTLS::PorDefecto},
        {"TLSv1.2", TSeguridadSMTP::STARTTLS, TVersionTLS::TLS1_2},
        {"TLSv1.1", TSeguridadSMTP::STARTTLS, TVersionTLS::TLS1_1},
        {"TLS", TSeguridadSMTP::STARTTLS, TVersionTLS::TLS1_0},
        {"SSLv2.3", TSeguridadSMTP::TLSImplicito, TVersionTLS::PorDefecto},
        {"SSLv3.0", TSeguridadSMTP::TLSImplicito, TVersionTLS::PorDefecto},
        {"SSL/TLS", TSeguridadSMTP::STARTTLS, TVersionTLS::PorDefecto},
        {"tls", TSeguridadSMTP::Ninguna, TVersionTLS::PorDefecto},
    };
    for (const Caso &c : casos) {
        TServidorSMTP s;
        s.Seguridad = TSeguridadSMTP::TLSImplicito;
        s.VersionMinima = TVersionTLS::TLS1_1;
        AplicarNivelSeguridad(QString::fromLatin1(c.nivel), s);
        EXPECT_EQ(s.Seguridad, c.seguridad) << c.nivel;
        EXPECT_EQ(s.VersionMinima, c.version) << c.nivel;
    }
}

TEST_F(ClienteSMTP, BorradorEMLConCopiaOcultaYSinEnviar)
{
    mensaje.Adjuntos = {Archivo(QStringLiteral("nota.txt"), QByteArray("contenido\n"))};
    const QString eml = dir.filePath(QStringLiteral("borrador.eml"));
    QString error;
    ASSERT_TRUE(GuardarMensajeEML(mensaje, eml, error)) << error.toStdString();
    QFile f(eml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray d = f.readAll();
    EXPECT_TRUE(d.contains("X-Unsent: 1\r\n"));
    EXPECT_TRUE(d.contains("Bcc: <archivo@empresa.test>\r\n"));
    EXPECT_TRUE(d.contains("To: <a@cliente.test>\r\n"));
    EXPECT_TRUE(d.contains("From: =?UTF-8?B?"));
    EXPECT_TRUE(d.contains("filename=\"nota.txt\""));
    EXPECT_TRUE(d.contains("\r\n.empieza con punto"));
    EXPECT_FALSE(d.contains("borrador@localhost"));
    EXPECT_FALSE(d.startsWith("\r\n"));
}

} // namespace
