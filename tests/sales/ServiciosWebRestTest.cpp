// The carrier routines' REST call against an HTTP server of the test, and the exchange logs
// with their secrets masked.
#include "web_services/SWEBMODU.h"

#include "../genew/GeneinicPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/net/EscritorJSON.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the REST helper shared by the carrier routines, the exchange logs with their masking, and
// the reading of configuration values. The REST tests start a local HTTP server, call the helper
// and compare either the parsed reply or the requests the server kept. The log tests redirect the
// global program and data folders to a temporary directory, then read back the files written
// there; logging depends on a context that must be set before a message is saved. Masking and
// configuration are tested as plain static functions.
RespuestaHttpPrueba Json(const QByteArray &cuerpo, int estado = 200)
{
    RespuestaHttpPrueba r;
    r.estado = estado;
    r.tipo = "application/json";
    r.cuerpo = cuerpo;
    return r;
}

class PeticionesREST : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The widget application the other suites of this program need, made first.
        AplicacionDePrueba();
        prueba::AsegurarAplicacion();
    }
    TMDServiciosWeb web;
};

} // namespace

TEST_F(PeticionesREST, RespuestaObjetoArrayYTexto)
{
    QByteArray cuerpo;
    // The path selects the reply. The HTML one is also sent as application/json, so telling JSON
    // from text cannot rest on the content type and has to come from the body.
    ServidorHttpPrueba servidor([&](const PeticionHttpRecibida &p) {
        if (p.ruta == "/lista") return Json(R"([{"a":1},{"a":2}])");
        if (p.ruta == "/texto") return Json("<html>no</html>", 500);
        return Json(R"({"Resultado":"OK","Importe":12.5})", 201);
    });
    auto objeto = web.PeticionGET(servidor.Direccion(QStringLiteral("/objeto")), QString());
    EXPECT_EQ(objeto->StatusCode, 201);
    ASSERT_TRUE(objeto->JSONContent.has_value());
    EXPECT_EQ(objeto->JSONContent->value(QStringLiteral("Importe")).toDouble(), 12.5);
    // An object and an array fill different optionals, and only the one that matches the body has
    // a value.
    EXPECT_FALSE(objeto->JSONContentArray.has_value());

    auto lista = web.PeticionGET(servidor.Direccion(QStringLiteral("/lista")), QString());
    EXPECT_EQ(lista->StatusCode, 200);
    EXPECT_FALSE(lista->JSONContent.has_value());
    ASSERT_TRUE(lista->JSONContentArray.has_value());
    EXPECT_EQ(lista->JSONContentArray->size(), 2);

    // A reply that is not JSON is only text; the status is the caller's to judge.
    auto texto = web.PeticionGET(servidor.Direccion(QStringLiteral("/texto")), QString());
    EXPECT_EQ(texto->StatusCode, 500);
    EXPECT_EQ(texto->StringContent, QStringLiteral("<html>no</html>"));
    EXPECT_FALSE(texto->JSONContent || texto->JSONContentArray);
    EXPECT_TRUE(texto->MsgError.isEmpty());
}

TEST_F(PeticionesREST, MetodosCabecerasYCuerpo)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &) { return Json("{}"); });
    TValorJSON cuerpo = TValorJSON::Objeto();
    cuerpo.Agregar(QStringLiteral("Nombre"), QStringLiteral("Peña \"A\""));
    cuerpo.Agregar(QStringLiteral("Kilos"), 12.5);
    const QString url = servidor.Direccion(QStringLiteral("/envio"));
    web.PeticionPOST(url, QStringLiteral("tok-1"), &cuerpo, QStringLiteral("cab-2"));
    web.PeticionREST(url, QString(), QStringLiteral("GET"), &cuerpo, QString());
    web.PeticionDELETE(url, QStringLiteral("tok-3"));
    web.PeticionREST(url, QString(), QStringLiteral("PUT"), &cuerpo, QString());
    // The server keeps requests in arrival order, so the indexes below follow the four calls
    // above: POST, GET, DELETE, PUT.
    const auto recibidas = servidor.peticiones();
    ASSERT_EQ(recibidas.size(), 4);
    const PeticionHttpRecibida &post = recibidas[0];
    EXPECT_EQ(post.metodo, "POST");
    EXPECT_EQ(post.cuerpo, R"({"Nombre":"Pe\u00f1a \"A\"","Kilos":12.5})");
    EXPECT_EQ(post.Cabecera("authorization"), "Bearer tok-1");
    EXPECT_EQ(post.Cabecera("token"), "cab-2");
    EXPECT_EQ(post.Cabecera("content-type"), "application/json");
    EXPECT_EQ(post.Cabecera("accept"), "*/*");
    EXPECT_EQ(post.Cabecera("cache-control"), "no-cache");
    // A GET carries no body even when given one; empty tokens send no header.
    EXPECT_EQ(recibidas[1].metodo, "GET");
    EXPECT_TRUE(recibidas[1].cuerpo.isEmpty());
    EXPECT_TRUE(recibidas[1].Cabecera("authorization").isEmpty());
    EXPECT_TRUE(recibidas[1].Cabecera("token").isEmpty());
    EXPECT_EQ(recibidas[2].metodo, "DELETE");
    EXPECT_EQ(recibidas[2].Cabecera("authorization"), "Bearer tok-3");
    EXPECT_EQ(recibidas[3].metodo, "PUT");
    EXPECT_EQ(recibidas[3].cuerpo, post.cuerpo);
}

TEST_F(PeticionesREST, FallosComoRespuesta)
{
    // A port nobody listens on: the listener is closed before the call.
    QTcpServer libre;
    ASSERT_TRUE(libre.listen(QHostAddress::LocalHost));
    // The port is read before closing, since a QTcpServer that is not listening reports port 0.
    // The system picked it in listen, so it was free a moment ago.
    const quint16 puerto = libre.serverPort();
    libre.close();
    auto rechazada = web.PeticionGET(QStringLiteral("http://127.0.0.1:%1/x").arg(puerto), QString());
    // Failures without an HTTP reply come back as an object with status -1 and a message, not as
    // an exception, so callers must look at StatusCode before the content.
    EXPECT_EQ(rechazada->StatusCode, -1);
    EXPECT_FALSE(rechazada->MsgError.isEmpty());

    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.cortar = true;
        return r;
    });
    // A null body pointer is accepted for a POST, and the server drops the connection instead of
    // answering.
    auto cortada = web.PeticionPOST(servidor.Direccion(QStringLiteral("/x")), QString(), nullptr, QString());
    EXPECT_EQ(cortada->StatusCode, -1);
    EXPECT_FALSE(cortada->MsgError.isEmpty());
    // Only the -1 is required here: a URL that is not HTTP must not yield the content of a local
    // file.
    auto noHttp = web.PeticionGET(QStringLiteral("file:///etc/passwd"), QString());
    EXPECT_EQ(noHttp->StatusCode, -1);
}

class LogsServiciosWeb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both folders are global, so the old values are kept for TearDown; without that, later
        // tests would write logs into a deleted directory.
        programa = CarpetaPrograma;
        datos = CarpetaDatos;
        CarpetaPrograma = carpeta.filePath(QStringLiteral("programa")) + u'/';
        CarpetaDatos = carpeta.filePath(QStringLiteral("datos")) + u'/';
    }
    void TearDown() override
    {
        CarpetaPrograma = programa;
        CarpetaDatos = datos;
    }
    // A folder that was never created gives an empty list, so the tests can use this to show that
    // nothing was logged.
    QStringList Archivos(const QString &base) const
    {
        return QDir(carpeta.filePath(base + QStringLiteral("/LogTransportistas"))).entryList(QDir::Files, QDir::Name);
    }
    // A file that cannot be opened reads as empty, yet this does not hide a failure: even the log
    // of an empty message holds the three bytes of the UTF-8 mark.
    QByteArray Leer(const QString &base, const QString &nombre) const
    {
        QFile f(carpeta.filePath(base + QStringLiteral("/LogTransportistas/") + nombre));
        if (!f.open(QIODevice::ReadOnly)) return QByteArray();
        return f.readAll();
    }
    QTemporaryDir carpeta;
    QString programa, datos;
    TMDServiciosWeb web;
};

TEST_F(LogsServiciosWeb, ArchivosPorMensaje)
{
    const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=UPS\r\nLogActivado=SI\r\n[Plantilla]\r\nX=1");
    // Without the context nothing is written.
    web.GuardarLogEnvio(QStringLiteral("{}"));
    EXPECT_TRUE(Archivos(QStringLiteral("programa")).isEmpty());
    web.ActivarLog(QStringLiteral("[Configuracion]\r\nLogActivado=NO"), QStringLiteral("UPS"), QStringLiteral("G_1"));
    EXPECT_FALSE(web.LogActivo);
    web.ActivarLog(cfg, QStringLiteral("UPS"), QStringLiteral("GenerarExpedicion_7"));
    web.GuardarLogEnvio(QStringLiteral("{\"a\":1}"));
    web.GuardarLogRespuesta(QStringLiteral("<r>ñ</r>\n<s/>"));
    // An empty message still makes a file, with the .xml extension. The three names cannot clash
    // even within one millisecond, as the two requests differ in extension and the reply in its
    // kind.
    web.GuardarLogEnvio(QString());
    // Clears provider, operation and flag together, so the message after it leaves no fourth file.
    web.DesactivarLog();
    EXPECT_TRUE(web.LogProveedor.isEmpty() && web.LogOperacion.isEmpty() && !web.LogActivo);
    web.GuardarLogEnvio(QStringLiteral("{}"));
    const QStringList archivos = Archivos(QStringLiteral("programa"));
    ASSERT_EQ(archivos.size(), 3) << archivos.join(u' ').toStdString();
    // Names: provider, kind, operation, "_", date and time to the millisecond, extension.
    const QRegularExpression envio(QStringLiteral(R"(^UPS_Envio_GenerarExpedicion_7_\d{8}\d{9}\.json$)"));
    const QRegularExpression envioVacio(QStringLiteral(R"(^UPS_Envio_GenerarExpedicion_7_\d{17}\.xml$)"));
    const QRegularExpression respuesta(QStringLiteral(R"(^UPS_Respuesta_GenerarExpedicion_7_\d{17}\.xml$)"));
    // With exactly three files and each counter required to be 1, a file with an unexpected name
    // would leave one counter at zero.
    int envios = 0, vacios = 0, respuestas = 0;
    for (const QString &a : archivos) {
        if (envio.match(a).hasMatch()) {
            ++envios;
            EXPECT_EQ(Leer(QStringLiteral("programa"), a), QByteArray("\xEF\xBB\xBF{\"a\":1}\r\n"));
        } else if (envioVacio.match(a).hasMatch()) {
            ++vacios;
            EXPECT_EQ(Leer(QStringLiteral("programa"), a), QByteArray("\xEF\xBB\xBF"));
        } else if (respuesta.match(a).hasMatch()) {
            ++respuestas;
            // Text is written as UTF-8, so ñ becomes C3 B1; the lone line feed turns into CR LF
            // and a final CR LF is added.
            EXPECT_EQ(Leer(QStringLiteral("programa"), a), QByteArray("\xEF\xBB\xBF<r>\xC3\xB1</r>\r\n<s/>\r\n"));
        }
    }
    EXPECT_EQ(envios, 1);
    EXPECT_EQ(vacios, 1);
    EXPECT_EQ(respuestas, 1);
}

TEST_F(LogsServiciosWeb, CarpetaDeDatosCuandoLaDelProgramaNoSePuedeEscribir)
{
    // The program's folder is a file: its log folder cannot be made.
    QFile bloqueo(carpeta.filePath(QStringLiteral("programa")));
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    // The context is set field by field here, which works as ActivarLog does without needing a
    // configuration text.
    web.LogProveedor = QStringLiteral("LOGISTICA");
    web.LogOperacion = QStringLiteral("GenerarExpedicion_3");
    web.LogActivo = true;
    web.GuardarLogEnvio(QStringLiteral("<a/>"));
    EXPECT_EQ(Archivos(QStringLiteral("datos")).size(), 1);
}

TEST(OcultarSecretosLog, ContrasenasClavesYTokens)
{
    // Masking goes by the name of the field, not by its value, so "Nombre":"Key" stays. An escaped
    // quote must not end the value early: a\"b is hidden whole. The number 12345 becomes the
    // quoted "***", which keeps the JSON valid. In XML, prefixed elements, attributes and elements
    // with attributes are covered, and the spacing around them is kept.
    const struct
    {
        const char *texto, *esperado;
    } casos[] = {
        {R"({"Header":{"ProviderCode":"P1","CheckSum":"ab12","RequestType":1}})",
         R"({"Header":{"ProviderCode":"P1","CheckSum":"***","RequestType":1}})"},
        {R"({"password" : "a\"b", "access_token":"x.y", "apiKey":12345, "Nombre":"Key"})",
         R"({"password" : "***", "access_token":"***", "apiKey":"***", "Nombre":"Key"})"},
        {"<soap:Header><ns1:Password>s3cr3t</ns1:Password><UserId>u</UserId></soap:Header>",
         "<soap:Header><ns1:Password>***</ns1:Password><UserId>u</UserId></soap:Header>"},
        {"<Auth clave=\"k1\" usuario=\"u\"><Token a=\"1\">t</Token></Auth>",
         "<Auth clave=\"***\" usuario=\"u\"><Token a=\"1\">***</Token></Auth>"},
        {"<in0>Sin secretos</in0>", "<in0>Sin secretos</in0>"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TMDServiciosWeb::OcultarSecretos(QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperado)) << c.texto;
}

TEST(ConfiguracionServiciosWeb, ValorDescifrado)
{
    const QString cfg = QStringLiteral("[Configuracion]\r\nUsuario=u1\r\nClaveAcceso=clara\r\n[Plantilla]\r\nUsuario=otro");
    // Usuario appears in both sections; "u1" shows that the lookup stays in [Configuracion] and
    // does not pick up "otro" from [Plantilla].
    EXPECT_EQ(TMDServiciosWeb::ValorConfiguracion(cfg, QStringLiteral("Usuario")), QStringLiteral("u1"));
    // A password stored as plain text is returned as it stands, so configurations that were never
    // encrypted keep working.
    EXPECT_EQ(TMDServiciosWeb::ValorConfiguracion(cfg, QStringLiteral("ClaveAcceso")), QStringLiteral("clara"));
    // A missing key gives an empty string, which callers cannot tell from a key with no value.
    EXPECT_EQ(TMDServiciosWeb::ValorConfiguracion(cfg, QStringLiteral("Falta")), QString());
}
