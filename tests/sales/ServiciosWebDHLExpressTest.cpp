// DHL Express: booking, labels, cancellation and the offer of services against the carrier's
// SOAP service played by a server of the test on 127.0.0.1, which answers only messages
// carrying the account's WS-Security user-name token.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBSecurity.h"

#include "VentasPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CifradoSecretos.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QHash>
#include <QMutex>

#include <gtest/gtest.h>

namespace {

// Printing recorded instead of sent to a printer.
class ServiciosWebImpresionDHL : public TMDServiciosWeb
{
public:
    // Each entry reads kind, printer and content, such as "PDF|Zebra|%PDF-1", so one list
    // comparison checks what was printed, where, how many times and in what order.
    QStringList impresiones;
    void ImprimirEtiquetaPDF(const QString &PathArchivo, const QString &Impresora) override
    {
        QFile f(PathArchivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << PathArchivo.toStdString();
        impresiones << QStringLiteral("PDF|") + Impresora + u'|' + QString::fromLatin1(f.readAll());
    }
    void ImprimirEtiquetaTexto(const QString &Texto, const QString &Impresora) override
    {
        impresiones << QStringLiteral("TXT|") + Impresora + u'|' + Texto;
    }
};

// Joins the body as it comes, without escaping, so callers pass well-formed XML whose texts are
// already escaped, as in the rejected booking.
QByteArray SobreDHL(const QByteArray &cuerpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        + cuerpo + "</s:Body></s:Envelope>";
}

// Pairs the operation named at the end of the SOAPAction header with the element that wraps its
// reply. An operation added to the tests needs its entry here.
const QHash<QString, QString> kRespuestasDHL{{QStringLiteral("createShipmentRequest"), QStringLiteral("ShipmentResponse")},
                                             {QStringLiteral("getRateRequest"), QStringLiteral("RateResponse")},
                                             {QStringLiteral("deleteShipmentRequest"), QStringLiteral("DeleteResponse")}};

QByteArray Base64(const char *t)
{
    return QByteArray(t).toBase64();
}

class DHLExpress : public Ventas
{
protected:
    // The tables come before the rows, the server before Configurar, which writes its address, and
    // the key file's path before the first encryption. An early return leaves web null and
    // servidor empty, which TearDown accepts, since googletest runs it even after a skipped or
    // failed SetUp.
    void SetUp() override
    {
        Ventas::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so
        // without this test the lines below would go on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB"), QStringLiteral("LPACKING")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais) VALUES (8, 'O''Brien', '944', 'Ana', 'Calle C', 'Bilbao', '48001', '')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // The note's own date, 2 March, and its transport date, 4 March, differ, so the
        // cancellation test can tell which one is sent as the pickup date. Day 1899-12-30 is the
        // zero of OLE dates, so HoraTransporte carries just a time, 09:30.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, Nombre, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte) VALUES (31, 1, '2026-03-02', 8, 'O''Brien', 2, 12.75, "
                                "'2026-03-04', '1899-12-30 09:30:00', 4)"));
        Configurar(QString());
        web = new ServiciosWebImpresionDHL;
        web->EsperaBorradoEtiquetas = 0;
    }
    void TearDown() override
    {
        delete web;
        // Must happen while the fixture is still whole: respuestas and mutex are declared after
        // servidor, so the destructor would destroy them first, and a request answered then would
        // use dead objects.
        servidor.reset();
        ArchivoClaveSecretos.clear();
        Ventas::TearDown();
    }

    // The carrier 4's configuration: the server's address, the account (its key encrypted)
    // and the lines given, then the template's.
    void Configurar(const QString &extra, const QString &plantilla = QString())
    {
        // Replaces the whole of cfg, so lines from an earlier call do not add up. Position decides
        // the section: extra lands inside [Configuracion] because it precedes the [Plantilla]
        // heading, and plantilla follows that heading.
        cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=DHLExpress\r\nURL=") + servidor->Direccion(QStringLiteral("/dhl"))
            + QStringLiteral("\r\nUsuario=cuenta7\r\nClaveAcceso=") + CifrarSecreto(QStringLiteral("s3cr'eto"))
            + QStringLiteral("\r\nImpresora=Zebra\r\n") + extra + QStringLiteral("\r\n[Plantilla]\r\n") + plantilla;
    }

    // Takes the operation from the header and the account from the body, then answers with a SOAP
    // fault or with the content stored for that operation. With nothing stored, the reply element
    // goes out empty.
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        RespuestaHttpPrueba r;
        QByteArray accion = p.Cabecera("soapaction");
        // SOAP 1.1 sends the action between double quotes. Once they are removed, what follows the
        // last underscore is the operation: an action ending in "_Binder_getRateRequest" gives
        // "getRateRequest".
        accion.replace('"', "");
        const QString operacion = QString::fromLatin1(accion.mid(accion.lastIndexOf('_') + 1));
        QString usuario, clave;
        try {
            // token points into seguridad, so the texts are copied out within this block. If the
            // header cannot be read, the request ends in the fault below instead of an exception
            // leaving the callback.
            const TElementoSOAP seguridad = LeerElementoSOAP(p.cuerpo, QStringLiteral("Security"));
            const TElementoSOAP *token = seguridad.Hijo(QStringLiteral("UsernameToken"));
            if (token) {
                usuario = token->TextoHijo(QStringLiteral("Username"));
                clave = token->TextoHijo(QStringLiteral("Password"));
            }
        } catch (const ESOAPError &) {
        }
        QMutexLocker l(&mutex);
        if (!accion.startsWith("euExpressRateBook_providerServices_ShipmentHandlingServices_Binder_") || usuario != QLatin1String("cuenta7")
            || clave != QLatin1String("s3cr'eto")) {
            r.estado = 500;
            r.cuerpo = SobreDHL("<s:Fault><faultcode>s:Client</faultcode><faultstring>Credenciales no validas</faultstring></s:Fault>");
            return r;
        }
        const QByteArray elemento = kRespuestasDHL.value(operacion).toLatin1();
        // The default namespace set on the wrapper also covers the stored fragment, so the
        // fragments written in the tests need no prefixes.
        r.cuerpo = SobreDHL("<" + elemento + " xmlns=\"http://dhl.test/\">" + respuestas.value(operacion) + "</" + elemento + ">");
        return r;
    }
    void Responder(const QString &operacion, const QByteArray &contenido)
    {
        QMutexLocker l(&mutex);
        // The content stays until it is replaced, so one call serves several requests.
        respuestas[operacion] = contenido;
    }
    // The requests of the operation the server received.
    QList<PeticionHttpRecibida> Recibidas(const QString &operacion) const
    {
        // Compares the header as received, quotes included: the closing quote anchors the match to
        // the end of the action.
        QList<PeticionHttpRecibida> r;
        for (const PeticionHttpRecibida &p : servidor->peticiones())
            if (p.Cabecera("soapaction").endsWith(operacion.toLatin1() + '"')) r << p;
        return r;
    }

    // Returns the text the service leaves in r, empty for a booking without incidents. The line
    // break precedes the package length, so cfgEtiqueta is passed without one at its end.
    QString Generar(const QString &cfgEtiqueta)
    {
        QString r;
        web->GenerarExpedicionDHLExpress(cfgEtiqueta + QStringLiteral("\r\nPackages.RequestedPackages.Dimensions.Length=40"), cfg, 31,
                                         181.5, r);
        return r;
    }
    // The columns come joined by bars. A result starting with "||" shows that the first two are
    // empty and says nothing about the third, so that prefix checks the identifiers, not the
    // situation.
    QString Estado()
    {
        return Valor(QStringLiteral("SELECT IdEnvio, IdEtiquetasEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31"));
    }
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }

    QString cfg;
    ServiciosWebImpresionDHL *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    QHash<QString, QByteArray> respuestas;
};

// Code 0 means accepted. The reply brings three packages although the note declares two, which
// shows that the tracking lines follow the reply. It also holds two identifiers, 123456 and CBJ99,
// and the kind of pickup decides which one becomes IdEnvio.
const QByteArray kAceptada = "<Notification code=\"0\"><Message/></Notification>"
                             "<PackagesResult><PackageResult number=\"1\"><TrackingNumber>JD01</TrackingNumber></PackageResult>"
                             "<PackageResult number=\"2\"><TrackingNumber>JD02</TrackingNumber></PackageResult>"
                             "<PackageResult number=\"3\"><TrackingNumber>JD03</TrackingNumber></PackageResult></PackagesResult>"
                             "<ShipmentIdentificationNumber>123456</ShipmentIdentificationNumber>"
                             "<DispatchConfirmationNumber>CBJ99</DispatchConfirmationNumber>";

} // namespace

TEST_F(DHLExpress, ReservaRechazadaConDosNotificaciones)
{
    Responder(QStringLiteral("createShipmentRequest"),
              "<Notification code=\"998\"><Message>Cuenta &lt;erronea&gt;</Message></Notification>"
              "<Notification code=\"1001\"><Message>Peso</Message></Notification>");
    // Each notification becomes one line closed by a line break, in order, with its XML entities
    // decoded.
    EXPECT_EQ(Generar(QString()), QStringLiteral("Error: 998 Cuenta <erronea>\r\nError: 1001 Peso\r\n"));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("||"))) << Estado().toStdString();
    EXPECT_TRUE(Etiquetas().isEmpty());
    // A reply without notifications is no booking either.
    Responder(QStringLiteral("createShipmentRequest"), "");
    EXPECT_EQ(Generar(QString()), QStringLiteral("Error: Respuesta vacía del transportista"));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("||")));
    // A notification without code.
    Responder(QStringLiteral("createShipmentRequest"), "<Notification><Message>x</Message></Notification>");
    EXPECT_EQ(Generar(QString()), QStringLiteral("Error: Respuesta incompleta del transportista: code"));
}

TEST_F(DHLExpress, ReservaConTresBultosYEtiquetasDeTexto)
{
    Configurar(QStringLiteral("Copias=3"));
    Responder(QStringLiteral("createShipmentRequest"),
              kAceptada + "<LabelImage><GraphicImage>" + Base64("^XA uno^XZ") + "</GraphicImage></LabelImage>");
    EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=ZPL")), QString());
    // Without a courier pickup the shipment number, 123456, is what IdEnvio keeps, and each
    // package adds a numbered tracking line.
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("123456|TrackingBulto1=JD01\r\nTrackingBulto2=JD02\r\nTrackingBulto3=JD03\r\n|Correcta")))
        << Estado().toStdString();
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("EtiquetaDHL0|0Etiqueta-123456|TXT")});
    EXPECT_EQ(web->impresiones, QStringList(3, QStringLiteral("TXT|Zebra|^XA uno^XZ")));
    // The message carried the token with its type, a nonce and the time.
    const QList<PeticionHttpRecibida> enviadas = Recibidas(QStringLiteral("createShipmentRequest"));
    ASSERT_EQ(enviadas.size(), 1);
    const TElementoSOAP token = LeerElementoSOAP(enviadas[0].cuerpo, QStringLiteral("UsernameToken"));
    EXPECT_EQ(token.Atributo(QStringLiteral("Id")), QStringLiteral("UsernameToken-5"));
    EXPECT_EQ(token.Hijo(QStringLiteral("Password"))->Atributo(QStringLiteral("Type")), wsse::TipoPasswordText);
    EXPECT_FALSE(token.TextoHijo(QStringLiteral("Nonce")).isEmpty());
    EXPECT_FALSE(token.TextoHijo(QStringLiteral("Created")).isEmpty());
}

TEST_F(DHLExpress, RecogidaPorMensajeroYEtiquetasPDF)
{
    Responder(QStringLiteral("createShipmentRequest"), kAceptada + "<LabelImage><GraphicImage>" + Base64("%PDF-1") + "</GraphicImage></LabelImage>"
                                                           "<LabelImage><GraphicImage>" + Base64("%PDF-2") + "</GraphicImage></LabelImage>");
    // With a courier pickup IdEnvio takes the confirmation number CBJ99, which the cancellation
    // later has to send, and the shipment number moves to its own line after the tracking ones.
    EXPECT_EQ(Generar(QStringLiteral("TipoEnvio=REQUEST_COURIER")), QString());
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("CBJ99|TrackingBulto1=JD01\r\nTrackingBulto2=JD02\r\nTrackingBulto3=JD03\r\n"
                                                   "IdentificacionEnvio=123456\r\n|Correcta")))
        << Estado().toStdString();
    // Two images give two rows, numbered from 0 in both columns. The outer parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Etiquetas(), (QStringList{"EtiquetaDHL0|0Etiqueta-CBJ99|PDF", "EtiquetaDHL1|1Etiqueta-CBJ99|PDF"}));
    EXPECT_EQ(web->impresiones, (QStringList{"PDF|Zebra|%PDF-1", "PDF|Zebra|%PDF-2"}));
}

TEST_F(DHLExpress, CopiasDeLasEtiquetas)
{
    Responder(QStringLiteral("createShipmentRequest"), kAceptada + "<LabelImage><GraphicImage>" + Base64("^XA^XZ") + "</GraphicImage></LabelImage>");
    // Text that is not a number counts as one copy, while an explicit 0 prints nothing.
    for (const auto &[copias, impresiones] : {std::pair{"abc", 1}, std::pair{"0", 0}}) {
        Configurar(QStringLiteral("Copias=") + QLatin1String(copias));
        web->impresiones.clear();
        EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=EPL")), QString());
        EXPECT_EQ(web->impresiones.size(), impresiones) << copias;
        // Still one row in the second round: booking the note again replaces its label instead of
        // adding another, and the label is stored even when no copy is printed.
        EXPECT_EQ(Etiquetas().size(), 1);
    }
}

TEST_F(DHLExpress, EtiquetaIncompletaDejaLaReservaYAvisa)
{
    // The carrier has accepted the shipment and only the image lacks its GraphicImage, so the
    // result is a warning and IdEnvio is kept; without it the note would have nothing to cancel
    // the shipment by.
    Responder(QStringLiteral("createShipmentRequest"), kAceptada + "<LabelImage/>");
    const QString r = Generar(QString());
    EXPECT_TRUE(r.startsWith(QStringLiteral("Advertencia: "))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("Respuesta incompleta del transportista: GraphicImage"))) << r.toStdString();
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("123456|"))) << Estado().toStdString();
}

TEST_F(DHLExpress, CadaMensajeLlevaSuNonce)
{
    Responder(QStringLiteral("createShipmentRequest"), "<Notification code=\"1\"><Message>no</Message></Notification>");
    Generar(QString());
    Generar(QString());
    const QList<PeticionHttpRecibida> enviadas = Recibidas(QStringLiteral("createShipmentRequest"));
    ASSERT_EQ(enviadas.size(), 2);
    EXPECT_NE(LeerElementoSOAP(enviadas[0].cuerpo, QStringLiteral("Nonce")).Texto,
              LeerElementoSOAP(enviadas[1].cuerpo, QStringLiteral("Nonce")).Texto);
}

TEST_F(DHLExpress, AnulacionSegunElTipoDeRecogida)
{
    // Puts the note back in its booked state with two stored objects. The second name,
    // Etiqueta-CBJ990, contains the whole of Etiqueta-CBJ99, so a deletion that matched loosely
    // would take it as well; it has to survive.
    const auto reservar = [this] {
        Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = 'CBJ99', SituacionEnvio = 'Correcta' WHERE NumeroAlbaran = 31"));
        Ejecutar(QStringLiteral("DELETE FROM BLOBTAB"));
        Ejecutar(QStringLiteral("INSERT INTO BLOBTAB (NombreTabla, ClaveTabla, IdObjeto, Nombre, TipoObjeto) VALUES "
                                "('ALBARAN', '31', 'EtiquetaDHL0', '0Etiqueta-CBJ99', 'PDF'), "
                                "('ALBARAN', '31', 'Otro', 'Etiqueta-CBJ990', 'PDF')"));
    };
    // A regular pickup: the carrier is not called; the note is cleared and the user warned.
    reservar();
    QString r;
    web->EliminarExpedicionDHLExpress(QStringLiteral("CBJ99"), cfg, 31, r);
    EXPECT_TRUE(r.startsWith(QStringLiteral("Advertencia: "))) << r.toStdString();
    EXPECT_TRUE(Recibidas(QStringLiteral("deleteShipmentRequest")).isEmpty());
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("||"))) << Estado().toStdString();
    EXPECT_EQ(Etiquetas(), QStringList{QStringLiteral("Otro|Etiqueta-CBJ990|PDF")});

    // A courier pickup refused keeps the note; accepted clears it.
    Configurar(QString(), QStringLiteral("TipoEnvio=REQUEST_COURIER\r\n"));
    reservar();
    Responder(QStringLiteral("deleteShipmentRequest"), "<Notification code=\"7\"><Message>Ya recogida</Message></Notification>");
    web->EliminarExpedicionDHLExpress(QStringLiteral("CBJ99"), cfg, 31, r);
    EXPECT_EQ(r, QStringLiteral("Error: 7 Ya recogida\r\n"));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("CBJ99|"))) << Estado().toStdString();
    Responder(QStringLiteral("deleteShipmentRequest"), "<Notification code=\"0\"><Message/></Notification>");
    // No new booking is needed, as the refusal left the note untouched. r still holds the earlier
    // error, so the empty result below also shows that the method resets it.
    web->EliminarExpedicionDHLExpress(QStringLiteral("CBJ99"), cfg, 31, r);
    EXPECT_EQ(r, QString());
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("||"))) << Estado().toStdString();
    const QList<PeticionHttpRecibida> enviadas = Recibidas(QStringLiteral("deleteShipmentRequest"));
    ASSERT_EQ(enviadas.size(), 2);
    const TElementoSOAP peticion = LeerElementoSOAP(enviadas[1].cuerpo, QStringLiteral("DeleteRequest"));
    EXPECT_EQ(peticion.TextoHijo(QStringLiteral("PickupDate")), QStringLiteral("2026-03-04"));
    EXPECT_EQ(peticion.TextoHijo(QStringLiteral("PickupCountry")), QStringLiteral("ES"));
    EXPECT_EQ(peticion.TextoHijo(QStringLiteral("DispatchConfirmationNumber")), QStringLiteral("CBJ99"));
}

TEST_F(DHLExpress, TiposDeServicioDesdeURLTarifa)
{
    Configurar(QStringLiteral("URLTarifa=") + servidor->Direccion(QStringLiteral("/tarifa")));
    // Service N has three Charges groups. The first charge of each is taken: X is second in its
    // group and is ignored, and the empty group adds nothing, hence "N-EXPRESS DOMESTIC-FUEL".
    // Services are separated by a line break, with none at the end.
    Responder(QStringLiteral("getRateRequest"),
              "<Provider code=\"DHL\"><Notification code=\"0\"><Message/></Notification>"
              "<Service type=\"N\"><Charges><Charge><ChargeType>EXPRESS DOMESTIC</ChargeType></Charge></Charges>"
              "<Charges><Charge><ChargeType>FUEL</ChargeType></Charge><Charge><ChargeType>X</ChargeType></Charge></Charges>"
              "<Charges/></Service><Service type=\"U\"><Charges><Charge><ChargeType>WORLDWIDE</ChargeType></Charge></Charges>"
              "</Service></Provider>");
    QString r;
    web->ObtenerTiposServicioDHLExpress(QStringLiteral("Packages.RequestedPackages.Dimensions.Length=40"), cfg, 31, 181.5, r);
    EXPECT_EQ(r, QStringLiteral("N-EXPRESS DOMESTIC-FUEL\r\nU-WORLDWIDE"));
    const QList<PeticionHttpRecibida> enviadas = Recibidas(QStringLiteral("getRateRequest"));
    ASSERT_EQ(enviadas.size(), 1);
    EXPECT_EQ(enviadas[0].ruta, QByteArray("/tarifa"));
    EXPECT_EQ(LeerElementoSOAP(enviadas[0].cuerpo, QStringLiteral("RequestedShipment")).TextoHijo(QStringLiteral("DeclaredValue")),
              QStringLiteral("181.500"));
}

TEST_F(DHLExpress, ElLogOcultaLaClave)
{
    const QString programa = CarpetaPrograma;
    CarpetaPrograma = dir.filePath(QStringLiteral("programa")) + u'/';
    Configurar(QStringLiteral("LogActivado=SI"));
    Responder(QStringLiteral("createShipmentRequest"), "<Notification code=\"1\"><Message>no</Message></Notification>");
    EXPECT_EQ(Generar(QString()), QStringLiteral("Error: 1 no\r\n"));
    const QDir logs(dir.filePath(QStringLiteral("programa/LogTransportistas")));
    const QStringList archivos = logs.entryList(QDir::Files, QDir::Name);
    // Put back before the next assertion, which on failure would leave the test at once and the
    // global changed for later tests.
    CarpetaPrograma = programa;
    ASSERT_EQ(archivos.size(), 2) << archivos.join(u' ').toStdString();
    EXPECT_EQ(archivos.filter(QStringLiteral("DHLExpress_Envio_GenerarExpedicion_31_")).size(), 1);
    // Neither file may hold the password, but only the message sent has to show the mask in its
    // place.
    for (const QString &a : archivos) {
        QFile f(logs.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        EXPECT_FALSE(texto.contains("s3cr'eto")) << a.toStdString();
        if (a.contains(QLatin1String("_Envio_"))) EXPECT_TRUE(texto.contains(">***</")) << texto.constData();
    }
    // Logging switched on by one call's configuration does not stay on for the next.
    EXPECT_FALSE(web->LogActivo);
}
