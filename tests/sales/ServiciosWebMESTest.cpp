// The manufacturing-execution service's client and the payment gateway's request port against
// a SOAP server of the test on 127.0.0.1.
#include "web_services/SWEBMODU.h"
#include "web_services/SerCAPTOR.h"
#include "web_services/SerTPVVirtualEntrada.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "../genew/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Wraps the body in a SOAP 1.1 envelope. The body goes in as it is, so text that may hold markup
// has to be escaped by the caller before it is passed here.
QByteArray SobreMES(const QByteArray &cuerpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body>"
           + cuerpo + "</soap:Body></soap:Envelope>";
}

// The service answers each row with the text the test sets.
class ServicioMES : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sales test program shares one widget application with its form tests.
        AplicacionWidgetsPrueba();
        // The handler reads respuesta when a request arrives, not when the server is built, so a
        // test can change the answer between two calls and keep the same server. The mutex guards
        // that text against Responder.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &) {
            RespuestaHttpPrueba r;
            QMutexLocker l(&mutex);
            // Escaping keeps an answer with markup characters as the text of the result element
            // instead of turning it into child elements.
            r.cuerpo = SobreMES("<SaveTableRowResponse><SaveTableRowResult>" + respuesta.toHtmlEscaped().toUtf8()
                             + "</SaveTableRowResult></SaveTableRowResponse>");
            return r;
        });
    }
    // Builds the client's settings as Name=Value lines. The fixed part ends in a line break, so
    // whatever is passed in extra starts on a line of its own.
    QString Configuracion(const QString &extra = QString()) const
    {
        return QStringLiteral("Url=") + servidor->Direccion(QStringLiteral("/SaveData.asmx"))
            + QStringLiteral("\r\nCompany=7\r\nUsuario=mes\r\n") + extra;
    }
    void Responder(const QString &r)
    {
        QMutexLocker l(&mutex);
        respuesta = r;
    }
    // Reads back the operation element of the request at position i, counted from 0 in the order
    // the server lists them. An index beyond the end gives a default, empty request instead of an
    // assertion.
    TElementoSOAP Enviado(int i) const
    {
        return LeerElementoSOAP(servidor->peticiones().value(i).cuerpo, QStringLiteral("SaveTableRow"));
    }

    // One client serves all the calls of a test, so state it keeps, such as LogActivoCAPTOR,
    // passes from one call to the next.
    TMDServiciosWeb web;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QString respuesta;
};

TEST_F(ServicioMES, RespuestasDelServicio)
{
    // An accepted row comes back as an empty string whatever the case of "ok", and other text is
    // returned unchanged for the caller to show. An empty answer also gives an empty string, so
    // the caller can't tell it from "ok".
    const struct
    {
        const char *respuesta, *resultado;
    } casos[] = {{"ok", ""}, {"Ok", ""}, {"OK", ""}, {"Tabla bloqueada", "Tabla bloqueada"}, {"", ""}};
    for (const auto &c : casos) {
        Responder(QString::fromUtf8(c.respuesta));
        EXPECT_EQ(web.EnviarDatosMES(Configuracion(), QStringLiteral("ManufacturingOrder"), {QStringLiteral("a=1")}),
                  QString::fromUtf8(c.resultado))
            << c.respuesta;
    }
}

TEST_F(ServicioMES, FilaEnviadaComoColumnas)
{
    Responder(QStringLiteral("ok"));
    // Each string is split into a column name and its value. The third one asks for 91 but is sent
    // as 90, the value of the first manufacturingOrder, and "workplaceGroup=" still produces a
    // column, with an empty value.
    EXPECT_EQ(web.EnviarDatosMES(Configuracion(), QStringLiteral("ManufacturingPhase"),
                                 {QStringLiteral("manufacturingOrder=90"), QStringLiteral("standardProdRate=12.5"),
                                  QStringLiteral("manufacturingOrder=91"), QStringLiteral("workplaceGroup=")}),
              QString());
    const TElementoSOAP e = Enviado(0);
    EXPECT_EQ(e.TextoHijo(QStringLiteral("user")), QStringLiteral("mes"));
    EXPECT_EQ(e.TextoHijo(QStringLiteral("company")), QStringLiteral("7"));
    EXPECT_EQ(e.TextoHijo(QStringLiteral("tableName")), QStringLiteral("ManufacturingPhase"));
    // The assertion ends the test here if the array is missing, because the loop below
    // dereferences the pointer.
    ASSERT_NE(e.Hijo(QStringLiteral("columnValues")), nullptr);
    QStringList columnas;
    // Flattening each child to element:name=value lets one list comparison check the element name,
    // the order, the number of columns and their contents.
    for (const TElementoSOAP &c : e.Hijo(QStringLiteral("columnValues"))->Hijos)
        columnas << c.Nombre + u':' + c.TextoHijo(QStringLiteral("name")) + u'=' + c.TextoHijo(QStringLiteral("value"));
    // A name that occurs twice takes its first value on both columns.
    EXPECT_EQ(columnas, (QStringList{"Column:manufacturingOrder=90", "Column:standardProdRate=12.5", "Column:manufacturingOrder=90",
                                     "Column:workplaceGroup="}));
    const PeticionHttpRecibida p = servidor->peticiones().value(0);
    EXPECT_EQ(p.ruta, "/SaveData.asmx");
    // With no namespace configured the action is the bare operation name inside quotes.
    // EspacioDeNombresYDireccionSonAjustes covers the form with a namespace in front.
    EXPECT_EQ(p.Cabecera("soapaction"), "\"SaveTableRow\"");
    EXPECT_TRUE(p.Cabecera("content-type").endsWith("charset=UTF-8"));

    // A row without lines sends an empty column array.
    EXPECT_EQ(web.EnviarDatosMES(Configuracion(), QStringLiteral("ManufacturingOrder"), {}), QString());
    // Index 1, because the server still holds the first request of this test at 0.
    const TElementoSOAP vacia = Enviado(1);
    ASSERT_NE(vacia.Hijo(QStringLiteral("columnValues")), nullptr);
    EXPECT_TRUE(vacia.Hijo(QStringLiteral("columnValues"))->Hijos.isEmpty());
}

TEST_F(ServicioMES, ColumnaSoloEscribeLoFijado)
{
    // Only name_ has been assigned, so value is left out of the element. The member's trailing
    // underscore doesn't reach the XML, where the child is called "name".
    Column c;
    c.name_ = QStringLiteral("plannedQuantity");
    TElementoSOAP e = c.Elemento();
    ASSERT_EQ(e.Hijos.size(), 1);
    EXPECT_EQ(e.Hijos[0].Nombre, QStringLiteral("name"));
    // Assigning a null string still counts as setting the field, so the children go from 1 to 2.
    // What decides is whether the field was assigned, not whether it has text.
    c.value = QString();
    EXPECT_EQ(c.Elemento().Hijos.size(), 2);
}

TEST_F(ServicioMES, ErroresLleganAlLlamadorYApaganElLog)
{
    const QString conLog = QStringLiteral("LogActivado=SI");
    // A refused connection.
    EXPECT_THROW(web.EnviarDatosMES(QStringLiteral("Url=http://127.0.0.1:1/SaveData.asmx\r\n") + conLog, QStringLiteral("T"), {}),
                 ESOAPError);
    // The settings switched the log on for this call. The flag must be off again even when the
    // call ends in an exception, or the next call on the same client would start with it on.
    EXPECT_FALSE(web.LogActivoCAPTOR);
    // A fault names its text.
    ServidorHttpPrueba fallo([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        // The fault travels with an HTTP error status, so the client has to read the body of a 500
        // reply to get at the fault text instead of stopping at the status.
        r.estado = 500;
        r.cuerpo = SobreMES("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Tabla inexistente</faultstring></soap:Fault>");
        return r;
    });
    try {
        web.EnviarDatosMES(QStringLiteral("Url=") + fallo.Direccion(QStringLiteral("/s")) + QStringLiteral("\r\n") + conLog,
                           QStringLiteral("T"), {});
        // Reached only if the call returns normally. An exception of a type other than ESOAPFault
        // isn't caught here and fails the test as well.
        FAIL() << "sin error";
    } catch (const ESOAPFault &f) {
        EXPECT_EQ(f.Texto, QStringLiteral("Tabla inexistente"));
    }
    EXPECT_FALSE(web.LogActivoCAPTOR);
    // A reply without the result element is no acceptance.
    ServidorHttpPrueba sinResultado([](const PeticionHttpRecibida &) {
        RespuestaHttpPrueba r;
        r.cuerpo = SobreMES("<SaveTableRowResponse/>");
        return r;
    });
    // This must throw: returning an empty string would look to the caller exactly like an accepted
    // row.
    EXPECT_THROW(web.EnviarDatosMES(QStringLiteral("Url=") + sinResultado.Direccion(QStringLiteral("/s")), QStringLiteral("T"), {}),
                 ESOAPError);
    // Neither the address nor its setting: nothing is contacted.
    EXPECT_THROW(web.EnviarDatosMES(QStringLiteral("Company=7"), QStringLiteral("T"), {}), ESOAPError);
}

TEST_F(ServicioMES, EspacioDeNombresYDireccionSonAjustes)
{
    // The service's namespace and default address come from the INI file's "ServiciosWeb".
    QTemporaryDir carpeta;
    const QString ini = carpeta.filePath(QStringLiteral("programa.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The settings passed to the call below have no Url line, so the address can only come from
    // CAPTOR.Direccion. Its path differs from the one in Configuracion, which lets the check on
    // p.ruta tell the two apart.
    f.write("[ServiciosWeb]\r\nCAPTOR.EspacioNombres=http://captor.test/\r\nCAPTOR.Direccion="
            + servidor->Direccion(QStringLiteral("/porDefecto.asmx")).toUtf8() + "\r\n");
    // Closing writes out the buffered text before the client reads the file by its name.
    f.close();
    // ArchivoINI is global to the program. The result is kept in a variable and the old path put
    // back before anything is checked, so a failed expectation doesn't leave later tests on a file
    // that goes away with carpeta.
    const QString anterior = ArchivoINI;
    ArchivoINI = ini;
    Responder(QStringLiteral("ok"));
    const QString resultado = web.EnviarDatosMES(QStringLiteral("Company=7"), QStringLiteral("T"), {QStringLiteral("a=1")});
    ArchivoINI = anterior;
    EXPECT_EQ(resultado, QString());
    const PeticionHttpRecibida p = servidor->peticiones().value(0);
    EXPECT_EQ(p.ruta, "/porDefecto.asmx");
    // The action is the namespace followed directly by the operation name, so the slash between
    // them comes from the setting itself.
    EXPECT_EQ(p.Cabecera("soapaction"), "\"http://captor.test/SaveTableRow\"");
    EXPECT_EQ(Enviado(0).EspacioNombres, QStringLiteral("http://captor.test/"));
    // The service description is never read at run time.
    EXPECT_THROW(GetSaveDataSoap(true, QStringLiteral("http://127.0.0.1:1/")), ENoDisponible);
}

TEST(PasarelaTPVVirtual, ConsultaBINYDemasOperaciones)
{
    AplicacionWidgetsPrueba();
    ServidorHttpPrueba servidor([](const PeticionHttpRecibida &p) {
        RespuestaHttpPrueba r;
        // Each operation answers in its own return element.
        for (const char *op : {"consultaBIN", "consultaDCC", "trataPeticion3DES"}) {
            // Finds the operation by its prefixed tag without attributes, such as ":consultaBIN>".
            // If none of the names matches, the reply keeps an empty body.
            if (!p.cuerpo.contains(QByteArray(":") + op + ">")) continue;
            // trataPeticion3DES is the exception: its return element drops the "3DES", while the
            // others add "Return" to the full operation name.
            const QByteArray retorno = QByteArray(op) == "trataPeticion3DES" ? "trataPeticionReturn" : op + QByteArray("Return");
            // Echoing the operation name and the received datoEntrada proves both that the right
            // operation was called and that its argument arrived whole. The argument can be XML
            // itself, as in the consultaBIN call, so it is escaped again to come back as text.
            r.cuerpo = SobreMES("<" + retorno + ">" + op + ":" + LeerRespuestaSOAP(p.cuerpo, QStringLiteral("datoEntrada")).toHtmlEscaped().toUtf8()
                             + "</" + retorno + ">");
        }
        return r;
    });
    const auto puerto = GetSerClsWSEntrada(false, servidor.Direccion(QStringLiteral("/sis/services/SerClsWSEntrada")));
    EXPECT_EQ(puerto->consultaBIN(QStringLiteral("<DATOS><BIN>454881</BIN></DATOS>")),
              QStringLiteral("consultaBIN:<DATOS><BIN>454881</BIN></DATOS>"));
    EXPECT_EQ(puerto->consultaDCC(QStringLiteral("x")), QStringLiteral("consultaDCC:x"));
    EXPECT_EQ(puerto->trataPeticion3DES(QStringLiteral("y")), QStringLiteral("trataPeticion3DES:y"));
    // No SOAP action for this port.
    EXPECT_EQ(servidor.peticiones().value(0).Cabecera("soapaction"), "\"\"");
}

} // namespace
