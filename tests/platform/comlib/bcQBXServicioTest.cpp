// TbcQBX's calls to the platform's service, against an HTTP server of the test on 127.0.0.1.
#include "platform/comlib/CertificadosUsuario.h"
#include "platform/comlib/bcQBX.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sends documents, status queries and signed files through the client to a local HTTP server and
// checks both sides: what the client returned and what the server received. Each server is built
// with a handler that decides the reply, and its address goes into the client's Url before any
// call. The requests it recorded are then compared field by field. The application object must
// exist before the network is used, so the fixture creates it first. The signing test also
// installs the global certificate provider, which the fixture clears afterwards.
void AplicacionQBX()
{
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must be static and not locals of this function.
    static int argc = 1;
    static char nombre[] = "comlib_tests";
    static char *argv[] = {nombre, nullptr};
    // One application serves the whole process: it is created only if none exists yet, and it is
    // not deleted, so later tests find it in place.
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

class ServicioQBX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AplicacionQBX();
        ASSERT_TRUE(dir.isValid());
        archivo = dir.filePath(QStringLiteral("Ppr00000052.xml"));
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><Pedido>A &amp; B</Pedido>");
    }
    // The signing test leaves a lambda that refers to this fixture in the global provider; it must
    // go before the fixture does.
    void TearDown() override { AlmacenCertificadosUsuario() = nullptr; }

    // A body that is not a JSON object gives an empty object, so the lookups on it yield empty
    // strings and the comparisons fail instead of crashing.
    static QJsonObject Json(const QByteArray &cuerpo) { return QJsonDocument::fromJson(cuerpo).object(); }

    QTemporaryDir dir;
    QString archivo;
};

TEST_F(ServicioQBX, ElArchivoYSuManifiestoLleganYVuelveElNumero)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        r.cuerpo = "{\"numero\": 4711}";
        return r;
    });
    TbcQBX qbx;
    // This base ends in a slash and the request path below has only one between "qbx" and
    // "documentos", so joining must not double it. The other tests pass an empty path.
    qbx.Url = servidor.Direccion(QStringLiteral("/qbx/"));
    QString error;
    int numero = 0;
    ASSERT_TRUE(qbx.EnviarDocumentoQBX(archivo, QString(), QStringLiteral("B12345678"), QStringLiteral("cl@ve"),
                                       QStringLiteral("<Manifiesto tipo=\"Pedido\"/>"), error, numero))
        << error.toStdString();
    EXPECT_EQ(numero, 4711);
    EXPECT_EQ(error, QString());
    const auto peticiones = servidor.peticiones();
    // An assertion and not an expectation, because the lines below index the first request. It
    // also shows that one call makes exactly one request.
    ASSERT_EQ(peticiones.size(), 1);
    EXPECT_EQ(peticiones[0].metodo, "POST");
    EXPECT_EQ(peticiones[0].ruta, "/qbx/documentos");
    // Basic authentication is the Base64 of user, colon and password; the "@" in the password has
    // to arrive as it is, without URL escaping.
    EXPECT_EQ(peticiones[0].Cabecera("authorization"), "Basic " + QByteArray("B12345678:cl@ve").toBase64());
    const QJsonObject cuerpo = Json(peticiones[0].cuerpo);
    EXPECT_EQ(cuerpo.value(QStringLiteral("nombre")).toString(), QStringLiteral("Ppr00000052.xml"));
    // The file travels as Base64 inside the JSON, so its bytes, markup and entity included, must
    // come back exactly after decoding.
    EXPECT_EQ(QByteArray::fromBase64(cuerpo.value(QStringLiteral("contenido")).toString().toLatin1()),
              QByteArray("<?xml version=\"1.0\"?><Pedido>A &amp; B</Pedido>"));
    EXPECT_EQ(cuerpo.value(QStringLiteral("manifiesto")).toString(), QStringLiteral("<Manifiesto tipo=\"Pedido\"/>"));
    EXPECT_EQ(cuerpo.value(QStringLiteral("md5")).toString(), qbx.GetMD5(archivo));
    // With an empty thumbprint the field is left out altogether, not sent as an empty string.
    EXPECT_FALSE(cuerpo.contains(QStringLiteral("firma")));
}

TEST_F(ServicioQBX, UnaRespuesta500FallaConElMotivo)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.estado = 500;
        r.tipo = "application/json";
        r.cuerpo = "{\"error\": \"Documento duplicado\"}";
        return r;
    });
    TbcQBX qbx;
    qbx.Url = servidor.Direccion(QString());
    QString error;
    // Starting from 3 makes the zero below meaningful: a failed call resets the number, so a
    // caller cannot take an old one for a new document.
    int numero = 3;
    EXPECT_FALSE(qbx.EnviarDocumentoQBX(archivo, QString(), QStringLiteral("u"), QStringLiteral("p"), QString(),
                                        error, numero));
    EXPECT_EQ(numero, 0);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error:")));
    EXPECT_TRUE(error.contains(QStringLiteral("500")));
    // The reason is taken from the "error" field of the JSON body, so the user sees the platform's
    // own words beside the HTTP status.
    EXPECT_TRUE(error.contains(QStringLiteral("Documento duplicado")));
    EXPECT_FALSE(error.contains(QStringLiteral("p@")));
}

TEST_F(ServicioQBX, SinNumeroEnLaRespuestaNoHayEnvio)
{
    // The status stays at the helper's default, which other tests show to be accepted, so the body
    // alone decides. The cases are a missing number, a number sent as text, a negative one, and a
    // body that is not JSON.
    for (const QByteArray &cuerpo : {QByteArray("{}"), QByteArray("{\"numero\": \"12\"}"), QByteArray("{\"numero\": -1}"),
                                     QByteArray("no json")}) {
        // The body is captured by value, so the handler owns its copy and does not depend on the
        // loop variable.
        ServidorHttpPrueba servidor([cuerpo](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r;
            r.cuerpo = cuerpo;
            return r;
        });
        TbcQBX qbx;
        qbx.Url = servidor.Direccion(QString());
        QString error;
        int numero = 0;
        EXPECT_FALSE(qbx.EnviarDocumentoQBX(archivo, QString(), QStringLiteral("u"), QStringLiteral("p"), QString(),
                                            error, numero))
            << cuerpo.constData();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Error:")));
    }
}

TEST_F(ServicioQBX, LaClaveSoloViajaPorHttpsSalvoALaPropiaMaquina)
{
    TbcQBX qbx;
    QString error, estado;
    // Two plain HTTP hosts other than this machine, a local address with the wrong scheme, and a
    // text with no scheme at all. No server is started, so the refusal has to come from the
    // client's own check of the address.
    for (const QString &url : {QStringLiteral("http://192.0.2.1/qbx"), QStringLiteral("http://plataforma.test"),
                               QStringLiteral("ftp://127.0.0.1/"), QStringLiteral("qbx")}) {
        qbx.Url = url;
        EXPECT_FALSE(qbx.GetEstadoDocumentoQBX(QStringLiteral("u"), QStringLiteral("p"), 1, estado, error)) << url.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Error:"))) << url.toStdString();
    }
    // The loop ended on the text without a scheme, so the plain HTTP address is set again to check
    // that its message names HTTPS as the reason.
    qbx.Url = QStringLiteral("http://192.0.2.1/qbx");
    qbx.GetEstadoDocumentoQBX(QStringLiteral("u"), QStringLiteral("p"), 1, estado, error);
    EXPECT_TRUE(error.contains(QStringLiteral("HTTPS")));
}

TEST_F(ServicioQBX, EstadoListaDescargaReplicaYComprobacion)
{
    // One handler serves all the calls of this test and picks the reply by ruta, which holds the
    // path together with the query. The list is therefore matched by its beginning, and the
    // download with its query included.
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        if (p.ruta == "/documentos/9/estado") r.cuerpo = "{\"estado\": \"LEIDO\"}";
        else if (p.ruta.startsWith("/documentos/recibidos")) r.cuerpo = "{\"lista\": \"1|Pedido\\r\\n2|Factura\"}";
        else if (p.ruta == "/documentos/9/contenido?formato=XMLTLR") { r.tipo = "text/xml"; r.cuerpo = "<a/>"; }
        else if (p.ruta == "/documentos/9/replica") r.cuerpo = "{}";
        else if (p.ruta == "/comprobaciones") r.cuerpo = "{\"valido\": false}";
        else r.estado = 404;
        return r;
    });
    TbcQBX qbx;
    qbx.Url = servidor.Direccion(QString());
    QString error, texto;
    ASSERT_TRUE(qbx.GetEstadoDocumentoQBX(QStringLiteral("u"), QStringLiteral("p"), 9, texto, error));
    EXPECT_EQ(texto, QStringLiteral("LEIDO"));
    ASSERT_TRUE(qbx.GetListaDocumentosQBX(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("B1"),
                                          QStringLiteral("XML"), QStringLiteral("EDI & X"), QString(),
                                          QStringLiteral("NUEVO"), texto, error));
    // The JSON escapes for carriage return and line feed arrive as real characters, which separate
    // the entries of the list.
    EXPECT_EQ(texto, QStringLiteral("1|Pedido\r\n2|Factura"));
    // "EDI & X" must be sent as EDI%20%26%20X, since a bare "&" would end the value and start
    // another parameter. The empty filter is still sent, as "superestado=".
    EXPECT_EQ(servidor.peticiones().last().ruta,
              "/documentos/recibidos?cif=B1&formato=XML&tipo=EDI%20%26%20X&superestado=&estado=NUEVO");
    const QString destino = dir.filePath(QStringLiteral("bajado.xml"));
    ASSERT_TRUE(qbx.DescargarDocumentoQBX(destino, QStringLiteral("u"), QStringLiteral("p"), 9, QStringLiteral("XMLTLR"),
                                          error));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // This reply is XML and not JSON; its body goes to the file as received.
    EXPECT_EQ(f.readAll(), "<a/>");
    EXPECT_FALSE(qbx.DescargarDocumentoQBX(dir.filePath(QStringLiteral("otro.xml")), QStringLiteral("u"),
                                           QStringLiteral("p"), 10, QStringLiteral("XMLTLR"), error));
    // The 404 must not leave a file behind, neither an empty one nor one holding the error body.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("otro.xml"))));
    EXPECT_TRUE(qbx.EnviarReplicaDocumentoQBX(QStringLiteral("u"), QStringLiteral("p"), 9, QStringLiteral("LEIDO"), error));
    // The reply to this call is an empty object and still counts as success, so the request itself
    // is inspected to see that the new status was sent.
    EXPECT_EQ(Json(servidor.peticiones().last().cuerpo).value(QStringLiteral("estado")).toString(), QStringLiteral("LEIDO"));
    EXPECT_FALSE(qbx.ComprobarDocumentoQBX(QStringLiteral("u"), QStringLiteral("p"), archivo, archivo, error));
    // The check was answered with a successful HTTP status but "valido" is false, and that alone
    // must turn into a failure with a message.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error:")));
}

TEST_F(ServicioQBX, ConHuellaElDocumentoViajaFirmado)
{
    const CertificadoPrueba cert = CrearCertificadoPrueba(dir.filePath(QString()), QStringLiteral("Firma QBX"));
    // The store points at dir itself, where the certificate has just been made. The lambda
    // captures by reference and reaches dir through the fixture, which holds until TearDown clears
    // it.
    AlmacenCertificadosUsuario() = [&] { return TAlmacenCertificados{dir.path(), QStringLiteral("prueba")}; };
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.cuerpo = "{\"numero\": 1}";
        return r;
    });
    TbcQBX qbx;
    qbx.Url = servidor.Direccion(QString());
    QString error;
    int numero = 0;
    ASSERT_TRUE(qbx.EnviarDocumentoQBX(archivo, cert.huellaSha1, QStringLiteral("u"), QStringLiteral("p"), QString(),
                                       error, numero))
        << error.toStdString();
    // Only the presence of a signature is checked here; its content is not verified.
    EXPECT_FALSE(Json(servidor.peticiones().last().cuerpo).value(QStringLiteral("firma")).toString().isEmpty());
    // An unknown thumbprint sends nothing.
    EXPECT_FALSE(qbx.EnviarDocumentoQBX(archivo, QStringLiteral("00AA"), QStringLiteral("u"), QStringLiteral("p"),
                                        QString(), error, numero));
    // The count is still the one from the first send: the signature is made before the request, so
    // a failure there stops the document from leaving.
    EXPECT_EQ(servidor.peticiones().size(), 1);
}

TEST(IdentificadoresQBX, UUIDYMD5)
{
    TbcQBX qbx;
    const QString a = qbx.GetUUID(), b = qbx.GetUUID();
    EXPECT_NE(a, b);
    // 32 hex digits and 4 hyphens make 36, which rules out the braces that QUuid adds by default
    // and would make 38.
    EXPECT_EQ(a.size(), 36);
    EXPECT_EQ(a, a.toLower());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("abc.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    // Closing flushes the three bytes; GetMD5 opens the path on its own and could otherwise read
    // an empty file.
    f.close();
    // This is the published MD5 of "abc", so the result is checked against the standard and not
    // against the class itself.
    EXPECT_EQ(qbx.GetMD5(path), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // A file that cannot be read gives an empty string, not the MD5 of empty input, so callers can
    // tell the two apart.
    EXPECT_EQ(qbx.GetMD5(dir.filePath(QStringLiteral("falta"))), QString());
}

} // namespace
