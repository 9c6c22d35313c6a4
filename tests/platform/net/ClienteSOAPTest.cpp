// The HTTP(S) client and SOAP 1.1 calls against a server of the test on 127.0.0.1.
#include "platform/net/ClienteHTTP.h"
#include "platform/net/ClienteSOAP.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <optional>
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

// Elements nested deeper than the reader allows, inside the result, inside a fault's texts or
// before the element asked for, are refused with the same message, never read by recursion.
TEST(RespuestaSOAP, AnidacionesProfundasSeRechazan)
{
    const auto anidado = [](int niveles) { return QByteArray("<a>").repeated(niveles) + "x" + QByteArray("</a>").repeated(niveles); };
    const struct
    {
        const char *caso;
        QByteArray respuesta;
    } casos[] = {
        {"resultado", Sobre("<trataPeticionReturn>" + anidado(60000) + "</trataPeticionReturn>")},
        {"resultado a 65 niveles", Sobre("<trataPeticionReturn>" + anidado(65) + "</trataPeticionReturn>")},
        {"faultstring", Sobre("<soapenv:Fault><faultcode>c</faultcode><faultstring>" + anidado(70000) + "</faultstring></soapenv:Fault>")},
        {"faultcode", Sobre("<soapenv:Fault><faultcode>" + anidado(100) + "</faultcode></soapenv:Fault>")},
        {"antes del resultado", Sobre(anidado(70000) + "<trataPeticionReturn>1</trataPeticionReturn>")},
    };
    for (const auto &c : casos) {
        for (const bool arbol : {false, true}) {
            try {
                if (arbol) LeerElementoSOAP(c.respuesta, QStringLiteral("trataPeticionReturn"));
                else LeerRespuestaSOAP(c.respuesta, QStringLiteral("trataPeticionReturn"));
                ADD_FAILURE() << c.caso << ": sin error";
            } catch (const ESOAPFault &f) {
                ADD_FAILURE() << c.caso << ": " << f.what();
            } catch (const ESOAPError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("La respuesta SOAP anida demasiados elementos.")) << c.caso;
            }
        }
    }
    // Up to the limit the texts of the children are the element's text.
    EXPECT_EQ(LeerRespuestaSOAP(Sobre("<trataPeticionReturn>1" + anidado(64) + "2</trataPeticionReturn>"),
                                QStringLiteral("trataPeticionReturn")),
              "1x2");
    try {
        LeerRespuestaSOAP(Sobre("<soapenv:Fault><faultcode>c</faultcode><faultstring>Fallo <b>grave</b></faultstring></soapenv:Fault>"),
                          QStringLiteral("trataPeticionReturn"));
        ADD_FAILURE() << "sin fault";
    } catch (const ESOAPFault &f) {
        EXPECT_EQ(f.Texto, "Fallo grave");
    }
}

TEST_F(ClienteSOAP, LlamadaEnvueltaConCabecerasYAccionPorPatron)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        // The server answers only a call that carries the header.
        if (!p.cuerpo.contains("<soapenv:Header><ns1:UserId>ana</ns1:UserId></soapenv:Header>")) {
            r.estado = 500;
            r.cuerpo = Sobre("<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>Sin usuario</faultstring>"
                             "</soapenv:Fault>");
            return r;
        }
        r.cuerpo = Sobre("<PutThingResponse xmlns=\"http://prueba.test/ns\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
                         "<HasError>false</HasError><Code>A&amp;1</Code><Nada i:nil=\"true\"/>"
                         "<Items><Item><Tipo>E</Tipo></Item><Item><Tipo>N</Tipo></Item></Items></PutThingResponse>");
        return r;
    });
    TOperacionSOAP o = Operacion(servidor);
    o.Operacion = QStringLiteral("PutThing");
    o.AccionSOAP = QStringLiteral("http://prueba.test/ns/IService1/%operationName%");
    o.Codificacion = QStringLiteral("utf-8");
    // The request object stands for the whole body element; only the members set are written.
    TElementoSOAP peticion(QStringLiteral("PutThingRequest"));
    AgregarOpcional(peticion, QStringLiteral("Peso"), std::optional<double>(2.5));
    AgregarOpcional(peticion, QStringLiteral("Bultos"), std::optional<int>());
    AgregarOpcional(peticion, QStringLiteral("Retorno"), std::optional<bool>(false));
    AgregarOpcional(peticion, QStringLiteral("Nombre"), std::optional<QString>(QStringLiteral("<Ana & Cía>")));
    const TElementoSOAP r = LlamarSOAP(o, peticion, QStringLiteral("PutThingResponse"),
                                       {TElementoSOAP(QStringLiteral("UserId"), QStringLiteral("ana"))});
    EXPECT_FALSE(BooleanoSOAP(r.TextoHijo(QStringLiteral("HasError"))));
    EXPECT_EQ(r.TextoHijo(QStringLiteral("Code")), QStringLiteral("A&1"));
    ASSERT_NE(r.Hijo(QStringLiteral("Nada")), nullptr);
    EXPECT_TRUE(r.Hijo(QStringLiteral("Nada"))->Nulo);
    ASSERT_NE(r.Hijo(QStringLiteral("Items")), nullptr);
    ASSERT_EQ(r.Hijo(QStringLiteral("Items"))->Hijos.size(), 2);
    EXPECT_EQ(r.Hijo(QStringLiteral("Items"))->Hijos[1].TextoHijo(QStringLiteral("Tipo")), QStringLiteral("N"));

    const PeticionHttpRecibida p = servidor.peticiones().value(0);
    EXPECT_EQ(p.Cabecera("soapaction"), "\"http://prueba.test/ns/IService1/PutThing\"");
    EXPECT_TRUE(p.Cabecera("content-type").endsWith("charset=utf-8"));
    EXPECT_TRUE(p.cuerpo.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>")) << p.cuerpo.constData();
    const TElementoSOAP enviado = LeerElementoSOAP(p.cuerpo, QStringLiteral("PutThingRequest"));
    EXPECT_EQ(enviado.EspacioNombres, QStringLiteral("http://prueba.test/ns"));
    ASSERT_EQ(enviado.Hijos.size(), 3);
    EXPECT_EQ(enviado.TextoHijo(QStringLiteral("Peso")), QStringLiteral("2.5"));
    EXPECT_EQ(enviado.Hijo(QStringLiteral("Bultos")), nullptr);
    EXPECT_EQ(enviado.TextoHijo(QStringLiteral("Retorno")), QStringLiteral("false"));
    EXPECT_EQ(enviado.TextoHijo(QStringLiteral("Nombre")), QStringLiteral("<Ana & Cía>"));

    // Without the header the server's fault comes back naming its text.
    try {
        LlamarSOAP(o, peticion, QStringLiteral("PutThingResponse"));
        FAIL() << "sin error";
    } catch (const ESOAPFault &f) {
        EXPECT_EQ(f.Texto, QStringLiteral("Sin usuario"));
        EXPECT_TRUE(f.Message().contains(QStringLiteral("Sin usuario")));
    }
}

TEST_F(ClienteSOAP, LlamadaConParametrosYArregloNombradoPorSuItem)
{
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.cuerpo = Sobre("<SaveRowResponse xmlns=\"http://prueba.test/ns\"><SaveRowResult>ok</SaveRowResult></SaveRowResponse>");
        return r;
    });
    TOperacionSOAP o = Operacion(servidor);
    o.Operacion = QStringLiteral("SaveRow");
    o.AccionSOAP = QStringLiteral("http://prueba.test/ns/%operationName%");
    TElementoSOAP cuerpo(o.Operacion);
    cuerpo.Agregar(QStringLiteral("tableName"), QStringLiteral("Orden"));
    TElementoSOAP columna;
    columna.Agregar(QStringLiteral("name"), QStringLiteral("a"));
    AgregarArreglo(cuerpo, QStringLiteral("columnValues"), QStringLiteral("Column"), QList<TElementoSOAP>{columna, columna});
    AgregarArreglo(cuerpo, QStringLiteral("vacio"), QStringLiteral("Column"), QList<TElementoSOAP>{});
    AgregarArreglo(cuerpo, QStringLiteral("sinFijar"), QStringLiteral("Column"), std::nullopt);
    // The result is the child the operation names, found inside the response element.
    EXPECT_EQ(LlamarSOAP(o, cuerpo, QStringLiteral("SaveRowResult")).Texto, QStringLiteral("ok"));
    const PeticionHttpRecibida p = servidor.peticiones().value(0);
    EXPECT_EQ(p.Cabecera("soapaction"), "\"http://prueba.test/ns/SaveRow\"");
    EXPECT_FALSE(p.cuerpo.contains("Header"));
    const TElementoSOAP enviado = LeerElementoSOAP(p.cuerpo, QStringLiteral("SaveRow"));
    ASSERT_NE(enviado.Hijo(QStringLiteral("columnValues")), nullptr);
    const auto &items = enviado.Hijo(QStringLiteral("columnValues"))->Hijos;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Nombre, QStringLiteral("Column"));
    EXPECT_EQ(items[1].TextoHijo(QStringLiteral("name")), QStringLiteral("a"));
    ASSERT_NE(enviado.Hijo(QStringLiteral("vacio")), nullptr);
    EXPECT_TRUE(enviado.Hijo(QStringLiteral("vacio"))->Hijos.isEmpty());
    EXPECT_EQ(enviado.Hijo(QStringLiteral("sinFijar")), nullptr);
}

TEST(ElementoSOAP, AtributosYPrefijosDeclarados)
{
    TOperacionSOAP o;
    o.EspacioNombres = QStringLiteral("http://prueba.test/ns");
    TElementoSOAP cuerpo(QStringLiteral("op"));
    TElementoSOAP &e = cuerpo.Agregar(TElementoSOAP(QStringLiteral("paquete")));
    e.Prefijos.append({QStringLiteral("u"), QStringLiteral("http://prueba.test/u")});
    e.Atributos.append({QString(), QStringLiteral("number"), QStringLiteral("1 \"<2>\"")});
    e.Atributos.append({QStringLiteral("http://prueba.test/u"), QStringLiteral("Id"), QStringLiteral("P-1")});
    cuerpo.Agregar(QStringLiteral("paquete"), QStringLiteral("dos"));
    const QByteArray sobre = SobreSOAP(o, cuerpo, {});
    EXPECT_TRUE(sobre.contains("xmlns:u=\"http://prueba.test/u\"")) << sobre.constData();
    EXPECT_TRUE(sobre.contains("u:Id=\"P-1\"")) << sobre.constData();
    // Read back: the values whole, whatever their namespace; the children of a name in order.
    const TElementoSOAP leido = LeerElementoSOAP(sobre, QStringLiteral("op"));
    const auto paquetes = leido.HijosDe(QStringLiteral("paquete"));
    ASSERT_EQ(paquetes.size(), 2);
    EXPECT_EQ(paquetes[0]->Atributo(QStringLiteral("number")), QStringLiteral("1 \"<2>\""));
    EXPECT_EQ(paquetes[0]->Atributo(QStringLiteral("Id")), QStringLiteral("P-1"));
    EXPECT_FALSE(paquetes[1]->Atributo(QStringLiteral("number")));
    EXPECT_EQ(paquetes[1]->Texto, QStringLiteral("dos"));
}

TEST_F(ClienteSOAP, ArbolesQueNoSeLeen)
{
    // A document type is refused before anything is read; so is a tree nested without end.
    const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY a \"x\">]>"
                           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                           "<R><C>&a;</C></R></soapenv:Body></soapenv:Envelope>";
    QByteArray hondo;
    for (int i = 0; i < 200; ++i) hondo += "<C>";
    const QByteArray profundo = Sobre("<R>" + hondo + "</R>");
    for (const QByteArray &cuerpo : {dtd, profundo, Sobre("<Otro/>")}) {
        EXPECT_THROW(LeerElementoSOAP(cuerpo, QStringLiteral("R")), ESOAPError) << cuerpo.left(80).constData();
    }
    try {
        LeerElementoSOAP(dtd, QStringLiteral("R"));
    } catch (const ESOAPError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("tipo de documento")));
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
