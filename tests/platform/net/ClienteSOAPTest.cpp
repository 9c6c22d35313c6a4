// The HTTP(S) client and SOAP 1.1 calls against a server of the test on 127.0.0.1.
#include "platform/net/ClienteHTTP.h"
#include "platform/net/ClienteSOAP.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Sobre(const QByteArray &cuerpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
           + cuerpo + "</soapenv:Body></soapenv:Envelope>";
}

class ClienteSOAP : public ::testing::Test
{
protected:
    void SetUp() override { prueba::AsegurarAplicacion(); }

    TOperacionSOAP Operacion(const ServidorHttpPrueba &s) const
    {
        TOperacionSOAP o;
        o.Direccion = s.Direccion(QStringLiteral("/servicios/Puerto"));
        o.EspacioNombres = QStringLiteral("http://prueba.test/ns");
        o.Operacion = QStringLiteral("trataPeticion");
        o.Parametro = QStringLiteral("datoEntrada");
        o.Resultado = QStringLiteral("trataPeticionReturn");
        o.AccionSOAP = QStringLiteral("consultar");
        o.SegundosConexion = 5;
        o.SegundosTotal = 10;
        o.TamanoMaximoRespuesta = 64 * 1024;
        return o;
    }
};

TEST_F(ClienteSOAP, EnviaElValorEscapadoYDevuelveElResultado)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.cuerpo = Sobre("<ns1:trataPeticionResponse xmlns:ns1=\"http://prueba.test/ns\"><ns1:trataPeticionReturn>"
                         "&lt;RETORNOXML&gt;&lt;CODIGO&gt;0&lt;/CODIGO&gt;&lt;/RETORNOXML&gt;"
                         "</ns1:trataPeticionReturn></ns1:trataPeticionResponse>");
        return r;
    });
    const QString valor = QStringLiteral("<REQUEST><MAIL>o'neil&\"x\"@año.test</MAIL></REQUEST>");
    EXPECT_EQ(LlamarOperacionSOAP(Operacion(servidor), valor), "<RETORNOXML><CODIGO>0</CODIGO></RETORNOXML>");
    const auto peticiones = servidor.peticiones();
    ASSERT_EQ(peticiones.size(), 1);
    const PeticionHttpRecibida &p = peticiones.first();
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.ruta, "/servicios/Puerto");
    EXPECT_EQ(p.Cabecera("soapaction"), "\"consultar\"");
    EXPECT_TRUE(p.Cabecera("content-type").startsWith("text/xml; charset=UTF-8"));
    // The value travels as the parameter's text: read back, it is the same text.
    EXPECT_EQ(LeerRespuestaSOAP(p.cuerpo, QStringLiteral("datoEntrada")), valor);
    EXPECT_TRUE(p.cuerpo.contains("xmlns:ns1=\"http://prueba.test/ns\"") && p.cuerpo.contains("<ns1:trataPeticion><ns1:datoEntrada>"))
        << p.cuerpo.constData();
    EXPECT_FALSE(p.cuerpo.contains("<MAIL>"));
}

TEST_F(ClienteSOAP, UnFaultLevantaSuCodigoYTexto)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.estado = 500;
        r.cuerpo = Sobre("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Fallo interno</faultstring></soapenv:Fault>");
        return r;
    });
    try {
        LlamarOperacionSOAP(Operacion(servidor), QStringLiteral("x"));
        FAIL() << "sin error";
    } catch (const ESOAPFault &f) {
        EXPECT_EQ(f.Codigo, "soapenv:Server");
        EXPECT_EQ(f.Texto, "Fallo interno");
    }
}

TEST_F(ClienteSOAP, RespuestasQueNoSeLeenSonErrores)
{
    const struct
    {
        const char *caso;
        int estado;
        QByteArray cuerpo;
        const char *texto;
    } casos[] = {
        {"no es XML", 200, "esto no es XML <", "no es XML válido"},
        {"no es SOAP", 200, "<html><body>Hola</body></html>", "no es un mensaje SOAP"},
        {"sin resultado", 200, Sobre("<otra>1</otra>"), "no contiene el elemento trataPeticionReturn"},
        {"entidades declaradas", 200,
         "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
         "<trataPeticionReturn>&b;</trataPeticionReturn></soapenv:Body></soapenv:Envelope>",
         "tipo de documento"},
        {"estado HTTP", 404, "No encontrado", "estado HTTP 404"},
        {"demasiado grande", 200, Sobre("<trataPeticionReturn>" + QByteArray(200 * 1024, 'x') + "</trataPeticionReturn>"),
         "excede el tamaño máximo de 65536 bytes"},
    };
    for (const auto &c : casos) {
        ServidorHttpPrueba servidor([&c](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r;
            r.estado = c.estado;
            r.cuerpo = c.cuerpo;
            return r;
        });
        try {
            LlamarOperacionSOAP(Operacion(servidor), QStringLiteral("x"));
            ADD_FAILURE() << c.caso << ": sin error";
        } catch (const ESOAPFault &f) {
            ADD_FAILURE() << c.caso << ": " << f.what();
        } catch (const ESOAPError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.texto))) << c.caso << ": " << e.what();
        }
    }
}

TEST_F(ClienteSOAP, HTTPSCompruebaElCertificado)
{
    QTemporaryDir dir;
    const CertificadoPrueba cert = CrearCertificadoPrueba(dir.path(), QStringLiteral("localhost"));
    ServidorHttpPrueba servidor(
        [](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r;
            r.cuerpo = Sobre("<trataPeticionReturn>seguro</trataPeticionReturn>");
            return r;
        },
        cert.archivoClave, cert.archivoCertificado);
    TOperacionSOAP o = Operacion(servidor);
    ASSERT_TRUE(o.Direccion.startsWith(QLatin1String("https://")));
    // A self-signed certificate the system does not trust is refused ...
    EXPECT_THROW(LlamarOperacionSOAP(o, QStringLiteral("x")), ESOAPError);
    // ... and accepted when its authority is named.
    o.ArchivoCA = cert.archivoCertificado;
    EXPECT_EQ(LlamarOperacionSOAP(o, QStringLiteral("x")), "seguro");
}

TEST_F(ClienteSOAP, DireccionesQueNoSonHTTPNoSeContactan)
{
    for (const char *d : {"ftp://127.0.0.1/x", "file:///etc/passwd", "", "http://", "127.0.0.1:80/x"}) {
        TPeticionHTTP p;
        p.Direccion = QString::fromUtf8(d);
        TRespuestaHTTP r;
        QString error;
        EXPECT_FALSE(EnviarPeticionHTTP(p, r, error)) << d;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Dirección HTTP no válida"))) << d << ": " << error.toStdString();
    }
    TPeticionHTTP p;
    p.Direccion = QStringLiteral("http://127.0.0.1:1/x");
    p.Cabeceras = {{"X-Prueba", "a\r\nInyectada: 1"}};
    TRespuestaHTTP r;
    QString error;
    EXPECT_FALSE(EnviarPeticionHTTP(p, r, error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cabecera HTTP no válida")));
}

TEST_F(ClienteSOAP, UnServidorQueNoRespondeAgotaElTiempo)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.sinRespuesta = true;
        return r;
    });
    TOperacionSOAP o = Operacion(servidor);
    o.SegundosTotal = 1;
    try {
        LlamarOperacionSOAP(o, QStringLiteral("x"));
        FAIL() << "sin error";
    } catch (const ESOAPError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error en la comunicación con"))) << e.what();
    }
}

} // namespace
