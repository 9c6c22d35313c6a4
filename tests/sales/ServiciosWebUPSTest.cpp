// UPS against a server of the test on 127.0.0.1: the client-credentials token, the shipment and
// label recovery requests, the note booked before its label, the refusals and the cancellation.
#include "DialogoExpedicionPrueba.h"
#include "VentasPrueba.h"

#include "platform/comlib/CifradoSecretos.h"
#include "platform/net/EscritorJSON.h"
#include "tests/support/AplicacionPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"

#include "genew/modulo/GeneinicValores.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <gtest/gtest.h>

namespace {

// The shipment data given by the test; printing recorded.
class ServiciosWebUPS : public TMDServiciosWeb
{
public:
    // Returned by ObtenerDatosExpedicionAlbaran whatever the note, so the shipment's content
    // depends on this and not on the rows in the database.
    TMDServiciosWeb_DatosExpedicion datos;
    QStringList impresiones;
    void ObtenerDatosExpedicionAlbaran(int, TMDServiciosWeb_DatosExpedicion &Datos, const QString &) override { Datos = datos; }
    void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora) override
    {
        impresiones << QStringLiteral("TXT|") + Impresora + u'|' + Texto;
    }
    // Keeps the bytes of the image, so the test can tell one label from another when several are
    // printed.
    void ImprimirEtiquetaImagen(const QString &PathArchivo, const QString &Impresora) override
    {
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        impresiones << QStringLiteral("IMG|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
};

// One prepared answer. A path without one gives status 0 and an empty body, so a test has to set a
// reply for every path it uses.
struct RespuestaUPS
{
    int estado;
    QByteArray cuerpo;
};

// Fixture with note 31, carrier 4 configured for UPS and a server that plays its four addresses.
// Replies are kept by path, and the requests received are examined through Rutas and Cuerpo.
class UPS : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prueba::AsegurarAplicacion();
        // Set before the configuration is built below, where CifrarSecreto encrypts the client
        // secret.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB")});
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (8, 'Cli')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, CodigoTransporte) VALUES "
                                "(31, 1, '2026-03-02', 8, 4)"));
        // The four addresses lead to the same server and differ only in their path. The secret
        // contains & and =, characters with a meaning in a form body, so it would be damaged if it
        // were sent unescaped there.
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=UPS\r\nURLAutenticacion=%1\r\nURLEnvios=%2\r\n"
                                           "URLEtiquetas=%3\r\nURLCancelarEnvios=%4\r\ngrant_type=client_credentials\r\nClientId=id1\r\n"
                                           "ClientSecret=%5\r\nImpresora=Zebra\r\n")
                                .arg(servidor->Direccion(QStringLiteral("/token")), servidor->Direccion(QStringLiteral("/envios")),
                                     servidor->Direccion(QStringLiteral("/etiquetas")), servidor->Direccion(QStringLiteral("/cancelar")),
                                     CifrarSecreto(QStringLiteral("se&cr=t")));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'UPS', '%1')").arg(cfg));
        web = new ServiciosWebUPS;
        web->EsperaBorradoEtiquetas = 0;
        auto &d = web->datos;
        // Quotes and angle brackets: JSON must escape the former and leave the latter as they are.
        d.SetDestinatario_Nombre(QStringLiteral("O'Brien \"Q\" <SL>"));
        // 80 characters, which the request splits into address lines of 35, 35 and 10.
        d.SetDestinatario_Direccion(QString(35, u'a') + QString(35, u'b') + QString(10, u'c'));
        d.SetDestinatario_Telefono(QStringLiteral("600-11-22"));
        d.SetDestinatario_Poblacion(QStringLiteral("Bilbao"));
        d.SetEmisor_Nombre(QStringLiteral("Fábrica"));
        // Each parcel becomes one entry of the Package list.
        d.SetBultos(2);
        // Default replies for a complete run. The token tk-9 and the shipment 1Z99 given here are
        // what the later requests must repeat.
        Responder("/token", 200, R"({"access_token":"tk-9"})");
        Responder("/envios", 200, R"({"ShipmentResponse":{"ShipmentResults":{"ShipmentIdentificationNumber":"1Z99"}}})");
        // The label has a bare LF inside and no line end after it, to see how the text is
        // normalized before printing.
        Responder("/etiquetas", 200, R"({"LabelRecoveryResponse":{"LabelResults":{"LabelImage":{"GraphicImage":")"
                                         + QByteArray("^XA\n^XZ").toBase64() + R"("}}}})");
        Responder("/cancelar/1Z99", 200, R"({"VoidShipmentResponse":{}})");
    }
    void TearDown() override
    {
        delete web;
        // Released before the fixture's members are destroyed: mutex and respuestas are declared
        // after it and the handler uses both.
        servidor.reset();
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }
    // Answers one request. The token path demands the client's Basic credentials and the other
    // paths the Bearer token that the first one returned, so a call made without a token gets a
    // 401.
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        QMutexLocker l(&mutex);
        RespuestaHttpPrueba r;
        r.tipo = "application/json";
        const bool token = p.ruta == "/token";
        // The header must be the base64 of "id1:se&cr=t", with the secret decrypted and its
        // characters not percent-encoded.
        if (token ? p.Cabecera("authorization") != "Basic " + QByteArray("id1:se&cr=t").toBase64()
                  : p.Cabecera("authorization") != "Bearer tk-9") {
            r.estado = 401;
            r.cuerpo = "no autorizado";
            return r;
        }
        r.estado = respuestas.value(p.ruta).estado;
        r.cuerpo = respuestas.value(p.ruta).cuerpo;
        return r;
    }
    // Replaces the reply of a path, under the mutex that the request handler also takes.
    void Responder(const QByteArray &ruta, int estado, const QByteArray &cuerpo)
    {
        QMutexLocker l(&mutex);
        respuestas[ruta] = {estado, cuerpo};
    }
    QString Cfg() { return Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")); }
    // Calls the UPS booking directly, without the choice of provider, and returns its message. An
    // empty message means booked and labelled.
    QString Generar(const QString &etiqueta)
    {
        QString r;
        web->GenerarExpedicionUPS(etiqueta, Cfg(), 31, 181.5, r);
        return r;
    }
    QString Estado() { return Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31")); }
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }
    // Method and path of the requests in the order of arrival, which shows which step a booking
    // reached.
    QStringList Rutas() const
    {
        QStringList r;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) r << p.metodo + u' ' + QString::fromLatin1(p.ruta);
        return r;
    }
    // The index counts all the requests received: in a full booking 0 is the token, 1 the shipment
    // and 2 the label. One out of range gives an empty body.
    QByteArray Cuerpo(int i) const { return servidor->peticiones().value(i).cuerpo; }
    // Builds the shipment request without sending it, so its JSON can be examined apart from the
    // calls.
    QByteArray Envio(const QString &etiqueta)
    {
        TValorJSON e = TValorJSON::Objeto();
        web->ObtenerDatosEnvio_UPS_REST(etiqueta, 31, e);
        return e.Escribir();
    }

    QTemporaryDir dir;
    ServiciosWebUPS *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QHash<QByteArray, RespuestaUPS> respuestas;
};

} // namespace

TEST_F(UPS, ReservaYEtiqueta)
{
    const QString etiqueta = QStringLiteral("CuentaClienteUPS=A1\r\nTipoServicio=11\r\nCodigoPaquete=02\r\nPesoPaquete=12,5\r\n"
                                            "TipoEtiqueta=ZPL\r\nAltoEtiquetaPulgadas=6\r\nAnchoEtiquetaPulgadas=4");
    EXPECT_EQ(Generar(etiqueta), QString());
    // The order is part of the check: the shipment needs the token, and the label needs the
    // shipment's number.
    ASSERT_EQ(Rutas(), (QStringList{"POST /token", "POST /envios", "POST /etiquetas"}));
    EXPECT_EQ(Cuerpo(0), QByteArray("grant_type=client_credentials"));
    // The body sent is the one that Envio builds for the same configuration, so the checks on
    // Envio in the next test also hold for what UPS receives.
    EXPECT_EQ(Cuerpo(1), Envio(etiqueta));
    // CustomerContext is the note's number and TrackingNumber the one returned by the booking.
    // Comparing the whole text also fixes the order of the keys.
    EXPECT_EQ(Cuerpo(2), QByteArray(R"({"LabelRecoveryRequest":{"Request":{"RequestOption":"nonvalidate","TransactionReference":)"
                                    R"({"CustomerContext":"31"}},"LabelSpecification":{"LabelImageFormat":{"Code":"ZPL"},)"
                                    R"("LabelStockSize":{"Height":"6","Width":"4"}},"Translate":{"LanguageCode":"spa",)"
                                    R"("DialectCode":"ES","Code":"01"},"TrackingNumber":"1Z99"}})"));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("1Z99|Correcta"))) << Estado().toStdString();
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaUPS|Etiqueta-1Z99|TXT")});
    // The LF inside the label becomes CR LF, and another CR LF is added at the end.
    EXPECT_EQ(web->impresiones, QStringList{QStringLiteral("TXT|Zebra|^XA\r\n^XZ\r\n")});
}

TEST_F(UPS, PeticionDelEnvio)
{
    const QByteArray e = Envio(QStringLiteral("CuentaClienteUPS=A1\r\nTipoServicio=11\r\nCodigoPaquete=02\r\nTipoEtiqueta=GIF"));
    EXPECT_TRUE(e.startsWith(R"({"ShipmentRequest":{"Request":{"RequestOption":"nonvalidate","TransactionReference":{"CustomerContext":"31"}},)"
                             R"("Shipment":{"Description":"","Shipper":{"Name":"F\u00e1brica","TaxIdentificationNumber":"",)"
                             R"("Phone":{"Number":"","Extension":""},"ShipperNumber":"A1","Address":{"AddressLine":[],"City":"",)"
                             R"("PostalCode":"","CountryCode":"ES"}},"ShipTo":{"Name":"O'Brien \"Q\" <SL>","AttentionName":"O'Brien \"Q\" <SL>",)"
                             R"("Phone":{"Number":"600","Extension":""},"Address":{"AddressLine":["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",)"
                             R"("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb","cccccccccc"],"City":"Bilbao","PostalCode":"","CountryCode":"ES"}},)"
                             R"("PaymentInformation":{"ShipmentCharge":[{"Type":"01","BillShipper":{"AccountNumber":"A1"}}]},)"
                             R"("Service":{"Code":"11","Description":"UPS Standard"},"Package":[{"Description":"","Packaging":)"
                             R"({"Code":"02","Description":"Customer Supplied Package"},"Dimensions":)"))
        << e.toStdString();
    // Two parcels, two packages; the shipment request keeps the label size even for GIF.
    EXPECT_EQ(e.count(R"({"Description":"","Packaging")"), 2);
    EXPECT_TRUE(e.endsWith(R"("LabelSpecification":{"LabelImageFormat":{"Code":"GIF"},"LabelStockSize":{"Height":"","Width":""}}}})"));

    // Spaces and points are dropped and the number ends at the first other character: "12 3.45 /
    // 678" loses its spaces and its point and stops at the slash, which leaves 12345, while
    // "600-11-22" stops at the hyphen and leaves 600.
    const struct
    {
        const char *telefono, *esperado;
    } telefonos[] = {{"600-11-22", "600"}, {"94 31 23", "943123"}, {"12.34", "1234"}, {"12 3.45 / 678", "12345"}};
    for (const auto &t : telefonos) {
        web->datos.SetDestinatario_Telefono(QLatin1String(t.telefono));
        // The sender's phone is empty in these data, so only the recipient's number can match.
        EXPECT_TRUE(Envio(QString()).contains(R"("Phone":{"Number":")" + QByteArray(t.esperado) + '"')) << t.telefono;
    }
    // Zero parcels must still give one package.
    web->datos.SetBultos(0);
    // Exactly 35 characters, the limit of a line: the list must have one line and no empty second
    // one.
    web->datos.SetDestinatario_Direccion(QString(35, u'x'));
    web->datos.SetDestinatario_CodigoPais(QStringLiteral("PT"));
    // An unknown service code is sent with an empty description, and NombreShipper replaces the
    // sender's name and adds the displayable name.
    const QByteArray uno = Envio(QStringLiteral("TipoServicio=99\r\nNombreShipper=Marca\r\nContactoShipper=Eva"));
    EXPECT_EQ(uno.count(R"({"Description":"","Packaging")"), 1);
    EXPECT_TRUE(uno.contains(R"("AddressLine":[")" + QByteArray(35, 'x') + R"("],"City":"Bilbao","PostalCode":"","CountryCode":"PT")"));
    EXPECT_TRUE(uno.contains(R"("Service":{"Code":"99","Description":""})"));
    EXPECT_TRUE(uno.contains(R"("Shipper":{"Name":"Marca","CompanyDisplayableName":"Marca","AttentionName":"Eva",)"));
    // The space at the end belongs to the expected description.
    EXPECT_EQ(TMDServiciosWeb::ObtenerDescripcionPaqueteUPS(QStringLiteral("61")), QStringLiteral("Machineables "));
    EXPECT_EQ(TMDServiciosWeb::ObtenerDescripcionServicioUPS(QStringLiteral("7")), QString());
}

TEST_F(UPS, EtiquetasGIFEnLista)
{
    // Here LabelResults is a list, while the default reply has a single object; both forms must be
    // read.
    Responder("/etiquetas", 200, R"({"LabelRecoveryResponse":{"LabelResults":[{"LabelImage":{"GraphicImage":")"
                                     + QByteArray("GIF89a-1").toBase64() + R"("}},{"LabelImage":{"GraphicImage":")"
                                     + QByteArray("GIF89a-2").toBase64() + R"("}}]}})");
    EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=GIF\r\nAltoEtiquetaPulgadas=6")), QString());
    // For GIF the label request leaves the size out even though a height is configured.
    EXPECT_FALSE(Cuerpo(2).contains("LabelStockSize"));
    EXPECT_EQ(web->impresiones, (QStringList{"IMG|Zebra|GIF89a-1", "IMG|Zebra|GIF89a-2"}));
    // Both images are printed, but the identifier carries no number and a single row is expected.
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaUPS|Etiqueta-1Z99|GIF")});
}

TEST_F(UPS, RechazosYCancelacion)
{
    // Each case makes one path fail and gives the resulting message and the start of the note's
    // state. Errors with code and message are listed one per line; an empty list or a body that is
    // not JSON is shown as received. "[1]" is valid JSON with status 200, but it has no shipment
    // number.
    const struct
    {
        const char *ruta;
        int estado;
        QByteArray cuerpo;
        const char *resultado, *estadoNota;
    } casos[] = {
        {"/token", 401, R"({"response":{"errors":[]}})", R"(Error: 401 - {"response":{"errors":[]}})", "|"},
        {"/envios", 400, R"({"response":{"errors":[{"code":"120100","message":"Missing"},{"code":"9","message":"Bad <x>"}]}})",
         "Error: 400 - code: 120100 message: Missing\r\ncode: 9 message: Bad <x>", "|"},
        {"/envios", 503, "caido", "Error: 503 - caido", "|"},
        {"/envios", 200, "[1]", "Error: La respuesta de UPS no contiene el número de la expedición.", "|"},
        // Booked, then no label: the note keeps the shipment and the booking says so.
        {"/etiquetas", 400, R"({"response":{"errors":[{"code":"1","message":"No label"}]}})",
         "Advertencia: La expedición 1Z99 está registrada pero sus etiquetas no: 400 - code: 1 message: No label", "1Z99|Correcta"},
    };
    for (const auto &c : casos) {
        // Kept so that the path answers normally again in the next case and only one step fails at
        // a time.
        const RespuestaUPS antes = respuestas.value(c.ruta);
        Responder(c.ruta, c.estado, c.cuerpo);
        // The case of the refused label books the note, so the state is emptied before each
        // booking.
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', SituacionEnvio = ''"));
        // Goes through the general entry with 0 as the carrier; the messages show that it still
        // reaches UPS, whose row has code 4.
        EXPECT_EQ(web->GenerarExpedicion(31, 0, QStringLiteral("TipoEtiqueta=ZPL"), 181.5), QString::fromUtf8(c.resultado)) << c.resultado;
        EXPECT_TRUE(Estado().startsWith(QString::fromUtf8(c.estadoNota))) << c.resultado;
        Responder(c.ruta, antes.estado, antes.cuerpo);
    }
    EXPECT_TRUE(Etiquetas().isEmpty());
    EXPECT_TRUE(web->impresiones.isEmpty());

    // The cases above leave the note in different states, so the booked one is written directly
    // before cancelling.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '1Z99', SituacionEnvio = 'Correcta'"));
    Responder("/cancelar/1Z99", 400, R"({"response":{"errors":[{"code":"190117","message":"Ya anulado"}]}})");
    // A refused cancellation returns UPS's reason and must leave the shipment in the note.
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("1Z99")), QStringLiteral("Error: 400 - code: 190117 message: Ya anulado"));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("1Z99|Correcta")));
    Responder("/cancelar/1Z99", 200, "{}");
    // Status 200 is enough: the reply is an empty object, without VoidShipmentResponse.
    EXPECT_EQ(web->EliminarExpedicion(31, 0, QStringLiteral("1Z99")), QString());
    // The shipment number is added to the configured address as the last part of the path.
    EXPECT_EQ(Rutas().last(), QStringLiteral("DELETE /cancelar/1Z99"));
    EXPECT_EQ(Estado(), QStringLiteral("|"));
}

// From the expedition dialog: UPS accepted the shipment and then refused its label. The note
// stays booked and the user reads why.
TEST_F(UPS, EtiquetaRechazadaDesdeElDialogoDejaLaReserva)
{
    // Saved in the note because the call to the dialog below passes only the service and the
    // note's number.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = 'TipoServicio=11\r\nTipoEtiqueta=ZPL'"));
    Responder("/etiquetas", 400, R"({"response":{"errors":[{"code":"1","message":"No label"}]}})");
    dialogos.clear();
    const auto forma = prueba::EnviarDesdeElDialogo(web, 31);
    // The fixture owns web and deletes it in TearDown, so the global pointer must not keep it.
    MDServiciosWeb = nullptr;
    EXPECT_EQ(Estado(), QStringLiteral("1Z99|Correcta"));
    // The only message shown, of kind A. The prefix "Advertencia: " that the booking returns is
    // not repeated in the text.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|La expedición 1Z99 está registrada pero sus etiquetas no: 400 - code: 1 "
                                                   "message: No label")});
    // With the shipment kept, the user can still print and cancel from the dialog.
    EXPECT_TRUE(forma->pbImprimir->isEnabled());
    EXPECT_TRUE(forma->pbEliminar->isEnabled());
}
