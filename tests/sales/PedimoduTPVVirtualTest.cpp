// Payments of orders through the virtual point of sale: the signed request and its answers, the
// payment-state query and its readable lines, the error texts, and the merchant key kept secret.
#include "TPVVirtualPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/SecretosLineas.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "platform/comlib/bcUtilidades.h"
#include "platform/rtl/Exceptions.h"
#include "web_services/SerTPVVirtualConsulta.h"
#include "web_services/SerTPVVirtualEntrada.h"

#include <QFile>

namespace {

// Payment request for order 7 of customer 5. As in the other tests here, the gateway's answer is
// set first, the module is called, and then the received text and the order's request date are
// examined. An empty result means that the gateway accepted.
TEST_F(TPVVirtual, SolicitudFirmadaConImporteEnCentimosYCaducidad)
{
    Responder(RespuestaCodigo(QStringLiteral("0")));
    EXPECT_EQ(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(7, 5, 123.45), QString());
    const QStringList recibidos = Recibidos();
    ASSERT_EQ(recibidos.size(), 1);
    const QString &peticion = recibidos.first();
    // Elemento gives the content without its tags, which are put back because the signature covers
    // them too.
    const QString datos = QStringLiteral("<DATOSENTRADA>") + Elemento(peticion, QStringLiteral("DATOSENTRADA")) + QStringLiteral("</DATOSENTRADA>");
    // The amount travels in cents without a separator, 123.45 as 12345. The expiry is the last
    // second of the seventh day after the request, made on 2024-05-20.
    EXPECT_EQ(datos, "<DATOSENTRADA><DS_MERCHANT_AMOUNT>12345</DS_MERCHANT_AMOUNT><DS_MERCHANT_ORDER>7</DS_MERCHANT_ORDER>"
                     "<DS_MERCHANT_MERCHANTCODE>999008881</DS_MERCHANT_MERCHANTCODE><DS_MERCHANT_CURRENCY>978</DS_MERCHANT_CURRENCY>"
                     "<DS_MERCHANT_TERMINAL>1</DS_MERCHANT_TERMINAL><DS_MERCHANT_CUSTOMER_MAIL>pagos@cliente.test</DS_MERCHANT_CUSTOMER_MAIL>"
                     "<DS_MERCHANT_TRANSACTIONTYPE>0</DS_MERCHANT_TRANSACTIONTYPE>"
                     "<DS_MERCHANT_P2F_EXPIRYDATE>2024-05-27-23.59.59.000</DS_MERCHANT_P2F_EXPIRYDATE></DATOSENTRADA>");
    // The data part signed with the operation's number and the merchant key.
    QString firma, error;
    ASSERT_TRUE(TbcUtilidades().CalcularSHA256(datos, QStringLiteral("7"), kClave, firma, error));
    // The whole text is compared because the gateway checks the signature over the data exactly as
    // sent: a blank or a reordered element would make it invalid.
    EXPECT_EQ(peticion, QStringLiteral("<REQUEST>") + datos + QStringLiteral("<DS_SIGNATURE>") + firma
                            + QStringLiteral("</DS_SIGNATURE><DS_SIGNATUREVERSION>HMAC_SHA256_V1</DS_SIGNATUREVERSION></REQUEST>"));
    // Acceptance is recorded in the order as the date and time of the request.
    EXPECT_EQ(FechaSolicitud(7), "2024-05-20 10:30:00");
    EXPECT_EQ(servidor->peticiones().first().Cabecera("soapaction"), "\"\"");
}

TEST_F(TPVVirtual, ImporteRedondeadoAlCentimoLejosDeCero)
{
    // 1.005 and 2.675 are stored in binary slightly below their written value, so multiplying by
    // 100 and rounding plainly could give 100 and 267. The expected 101 and 268 require rounding
    // the decimal value, and -1.005 must go to -101, away from zero.
    const struct
    {
        double importe;
        const char *centimos;
    } casos[] = {{0.005, "1"}, {1.005, "101"}, {10.0, "1000"}, {2.675, "268"}, {-1.005, "-101"}, {0, "0"}};
    Responder(RespuestaCodigo(QStringLiteral("SIS0051"))); // nothing marked: each call sends
    for (const auto &c : casos) {
        MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(7, 5, c.importe);
        EXPECT_EQ(Elemento(Recibidos().last(), QStringLiteral("DS_MERCHANT_AMOUNT")), QString::fromLatin1(c.centimos)) << c.importe;
    }
}

TEST_F(TPVVirtual, RespuestasDeLaPasarelaALaSolicitud)
{
    // Numeric codes from 0 to 100 count as accepted, with 100 and 101 on the two sides of the
    // limit. A refusal gives the code, a colon and its text, which is empty for the unknown number
    // 9999, while an unknown "SIS" code falls back to a general text.
    const struct
    {
        const char *codigo;
        const char *resultado;
        bool marcado;
    } casos[] = {
        {"0", "", true},
        {"100", "", true},
        {"55", "", true},
        {"101", "101: Tarjeta caducada", false},
        {"9999", "9999: ", false},
        {"SIS0051", "SIS0051: Número de pedido repetido", false},
        {"SIS0999", "SIS0999: Operación denegada", false},
    };
    for (const auto &c : casos) {
        // The cases share order 7 and one file name, so both traces are cleared first. Otherwise
        // an accepted case would leave its date for the refused one after it.
        Ejecutar(QStringLiteral("UPDATE PEDIDO SET FechaSolicitudTPVVirtual = NULL"));
        QFile::remove(QDir(DirectorioTemporalWindows).filePath(QStringLiteral("TpvVirtual.xml")));
        Responder(RespuestaCodigo(QString::fromLatin1(c.codigo)));
        EXPECT_EQ(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(7, 5, 10), QString::fromUtf8(c.resultado)) << c.codigo;
        EXPECT_EQ(FechaSolicitud(7), c.marcado ? QStringLiteral("2024-05-20 10:30:00") : QString()) << c.codigo;
        // A "SIS" refusal keeps the request for inspection: it holds the signature, never the key.
        QFile guardado(QDir(DirectorioTemporalWindows).filePath(QStringLiteral("TpvVirtual.xml")));
        // The file must exist for "SIS" codes and be absent for the others, including the numeric
        // refusals 101 and 9999.
        EXPECT_EQ(guardado.exists(), QByteArray(c.codigo).startsWith("SIS")) << c.codigo;
        if (guardado.open(QIODevice::ReadOnly)) {
            const QByteArray contenido = guardado.readAll();
            EXPECT_TRUE(contenido.startsWith("<REQUEST><DATOSENTRADA>"));
            EXPECT_FALSE(contenido.contains(kClave.toLatin1()));
        }
    }
}

TEST_F(TPVVirtual, RespuestasIlegiblesNoMarcanElPedido)
{
    // A code that is neither "SIS" nor a number, and no code at all, raise the conversion error.
    for (const char *codigo : {"XYZ", ""}) {
        Responder(RespuestaCodigo(QString::fromLatin1(codigo)));
        // This comes as an exception and not as a returned text, so callers have to handle both
        // ways of failing.
        EXPECT_THROW(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(7, 5, 10), EConvertError) << codigo;
    }
    // An answer that is not XML, or declares entities, is refused with its reason.
    for (const char *texto : {"esto no es XML <", "<!DOCTYPE r [<!ENTITY a \"0\">]><RETORNOXML><CODIGO>&a;</CODIGO></RETORNOXML>"}) {
        // If the entity of the second text were expanded, the code would read 0 and the order
        // would be marked as accepted.
        Responder(QString::fromLatin1(texto));
        const QString r = MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(7, 5, 10);
        EXPECT_TRUE(r.startsWith(QStringLiteral("La respuesta del TPV Virtual no se puede leer"))) << texto << ": " << r.toStdString();
    }
    // A huge answer is a transport failure.
    ResponderCrudo(QByteArray(2 * 1024 * 1024, 'x'));
    // The limit acts while the answer is being received, before its content is read as XML, hence
    // a different error from the unreadable answers above.
    EXPECT_THROW(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(7, 5, 10), ESOAPError);
    // Checked after the whole series: none of the failures so far may have left a request date.
    EXPECT_EQ(FechaSolicitud(7), QString());
    // A SOAP fault reaches the caller.
    ResponderCrudo("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body><soapenv:Fault>"
                   "<faultcode>soapenv:Server</faultcode><faultstring>Caido</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>");
    // ResponderCrudo supplies the complete SOAP envelope, which a fault needs, whereas Responder
    // takes just the text of the answer.
    EXPECT_THROW(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(7, 5, 10), ESOAPFault);
    EXPECT_EQ(FechaSolicitud(7), QString());
}

TEST_F(TPVVirtual, DireccionDeCorreoDelCliente)
{
    // An accepting answer is ready even for the refused addresses, so a request sent by mistake
    // would succeed and show up in the checks on requests and date below.
    Responder(RespuestaCodigo(QStringLiteral("0")));
    EXPECT_EQ(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(8, 6, 10), "No hay Direccion de Correo Electrónico rellenado para este cliente.");
    // Addresses with quotes, blanks or angle brackets are refused before anything is sent.
    for (const char *d : {"a\"b@cliente.test", "<script>@cliente.test", "a b@cliente.test", "sin-arroba"}) {
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET DirecCorreoElectronico = '") + QString::fromLatin1(d).replace(u'\'', QStringLiteral("''"))
                 + QStringLiteral("' WHERE Codigo = 6"));
        EXPECT_TRUE(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(8, 6, 10).startsWith(
            QStringLiteral("La Direccion de Correo Electrónico del cliente no es válida")))
            << d;
    }
    // The missing address and the four invalid ones were stopped before reaching the gateway.
    EXPECT_TRUE(servidor->peticiones().isEmpty());
    EXPECT_EQ(FechaSolicitud(8), QString());
    // An apostrophe is a valid address character: it travels escaped. "Name <address>" gives the address.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET DirecCorreoElectronico = 'Pagos <o''neil&co@cliente.test>' WHERE Codigo = 6"));
    EXPECT_EQ(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(8, 6, 10), QString());
    // The apostrophe and the ampersand arrive as XML entities. Unescaped, the ampersand would make
    // the request unreadable.
    EXPECT_EQ(Elemento(Recibidos().last(), QStringLiteral("DS_MERCHANT_CUSTOMER_MAIL")), "o&apos;neil&amp;co@cliente.test");
    // The customer's instruction "EMailEnvioPedido" comes first.
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = 'EMailEnvioPedido=pedidos@cliente.test' WHERE Codigo = 5"));
    EXPECT_EQ(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(7, 5, 10), QString());
    EXPECT_EQ(Elemento(Recibidos().last(), QStringLiteral("DS_MERCHANT_CUSTOMER_MAIL")), "pedidos@cliente.test");
}

TEST_F(TPVVirtual, CaducidadQueNoEsUnNumeroEntero)
{
    Configurar(QStringLiteral("CaducidadEnlace=siete"));
    Responder(RespuestaCodigo(QStringLiteral("0")));
    // The expiry is worked out while the request is being built, so a value that is not a whole
    // number stops the call before anything is sent.
    EXPECT_THROW(MDPedidos->EnviarSolicitudPagoDePedidoATPVVirtual(7, 5, 10), EConvertError);
    EXPECT_TRUE(servidor->peticiones().isEmpty());
}

TEST_F(TPVVirtual, ConsultaDelEstadoDelPago)
{
    // Two answers for the same order. The second lacks the date, time, amount and type, and its
    // state Q differs from the F of the first.
    Responder(QStringLiteral("<Messages><Version Ds_Version=\"0.0\"><Message>"
                             "<Response Ds_Version=\"0.0\"><Ds_Order>7</Ds_Order><Ds_Date>2024-05-20</Ds_Date><Ds_Hour>11:02</Ds_Hour>"
                             "<Ds_Amount>12345</Ds_Amount><Ds_Response>0000</Ds_Response><Ds_SecurePayment>1</Ds_SecurePayment>"
                             "<Ds_TransactionType>0</Ds_TransactionType><Ds_State>F</Ds_State><Ds_Otro>x</Ds_Otro></Response>"
                             "<Response Ds_Version=\"0.0\"><Ds_Order>7</Ds_Order><Ds_Response>190</Ds_Response>"
                             "<Ds_SecurePayment>0</Ds_SecurePayment><Ds_State>Q</Ds_State></Response>"
                             "</Message></Version></Messages>"));
    // Each answer becomes name=value lines closed by a row of dashes. The date changes to
    // day/month/year and 12345 cents to 123,45. An element that is missing gives no line, and
    // neither do the unknown Ds_Otro and the state Q, while F reads "Finalizado".
    EXPECT_EQ(MDPedidos->ConsultaSituacionPagoDePedidoTPVVirtual(7),
              "Numero Pedido=7\r\nFecha=20/05/2024\r\nHora=11:02\r\nImporte=123,45\r\nCódigo Respuesta=0000\r\n"
              "Texto Respuesta=Operación denegada\r\nPago Seguro=SI\r\nTipo Operación=0\r\nEstado=Finalizado\r\n--------\r\n"
              "Numero Pedido=7\r\nCódigo Respuesta=190\r\nTexto Respuesta=\r\nPago Seguro=NO\r\n--------\r\n");
    const QStringList recibidos = Recibidos();
    ASSERT_EQ(recibidos.size(), 1);
    // For a query the signed part is the Version element with its tags, and the signature again
    // uses the order number and the merchant key.
    const QString datos = QStringLiteral("<Version Ds_Version=\"0.0\"><Message><Monitor><Ds_MerchantCode>999008881</Ds_MerchantCode>"
                                         "<Ds_Terminal>1</Ds_Terminal><Ds_Order>7</Ds_Order></Monitor></Message></Version>");
    QString firma, error;
    ASSERT_TRUE(TbcUtilidades().CalcularSHA256(datos, QStringLiteral("7"), kClave, firma, error));
    EXPECT_EQ(recibidos.first(), QStringLiteral("<Messages>") + datos + QStringLiteral("<Signature>") + firma
                                     + QStringLiteral("</Signature><SignatureVersion>HMAC_SHA256_V1</SignatureVersion></Messages>"));
    // The query names its SOAP action, unlike the payment request, whose header is a pair of
    // quotes with nothing inside.
    EXPECT_EQ(servidor->peticiones().first().Cabecera("soapaction"), "\"consultaOperaciones\"");
}

TEST_F(TPVVirtual, ConsultaConErrorORespuestaIlegible)
{
    Responder(QStringLiteral("<Messages><Version Ds_Version=\"0.0\"><Message><ErrorMsg><Ds_ErrorCode>SIS0431</Ds_ErrorCode></ErrorMsg>"
                             "</Message></Version></Messages>"));
    // An error from the gateway is returned as text, its code followed by the description found
    // for it, so the caller tells it from a result by the "Error: " prefix.
    EXPECT_EQ(MDPedidos->ConsultaSituacionPagoDePedidoTPVVirtual(7), "Error: SIS0431: Error en el objeto JSON");
    for (const char *texto : {"no es XML <", "<!DOCTYPE m [<!ENTITY e \"F\">]><Messages><Response><Ds_State>&e;</Ds_State></Response></Messages>"}) {
        Responder(QString::fromLatin1(texto));
        // Unreadable XML takes the same path as a gateway error: a text with the prefix, not an
        // exception.
        EXPECT_TRUE(MDPedidos->ConsultaSituacionPagoDePedidoTPVVirtual(7).startsWith(QStringLiteral("Error: "))) << texto;
    }
    // A hundred nested elements are well-formed XML, but they exceed the depth allowed when
    // reading the answer.
    Responder(QStringLiteral("<Messages><Response><Ds_Order>") + QStringLiteral("<a>").repeated(100) + QStringLiteral("7")
              + QStringLiteral("</a>").repeated(100) + QStringLiteral("</Ds_Order></Response></Messages>"));
    EXPECT_EQ(MDPedidos->ConsultaSituacionPagoDePedidoTPVVirtual(7), "Error: La respuesta SOAP anida demasiados elementos.");
    // Called directly, the formatter has its own size limit and raises an XML error. Through the
    // service, an answer of the same size is stopped earlier by the transport, with a SOAP error.
    EXPECT_THROW(MDPedidos->FormatearTextoConsultaTPVVirtual(QString(2 * 1024 * 1024, u'x')), EXMLDocError);
    ResponderCrudo(QByteArray(2 * 1024 * 1024, 'x'));
    EXPECT_THROW(MDPedidos->ConsultaSituacionPagoDePedidoTPVVirtual(7), ESOAPError);
}

TEST_F(TPVVirtual, TextosDeLosCodigosDeError)
{
    const struct
    {
        const char *codigo;
        // With IncluirCodigo the text is preceded by the code and a colon, otherwise it comes
        // alone.
        const char *opciones;
        const char *texto;
    } casos[] = {
        {"101", "", "Tarjeta caducada"},
        {"101", "IncluirCodigo", "101: Tarjeta caducada"},
        {"0180", "", ""}, // read as 180: not below 100
        {"57", "IncluirCodigo", "57: Operación denegada"},
        {"abc", "", "Operación denegada"},
        {"SIS0051", "", "Número de pedido repetido"},
        {"250", "", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(MDPedidos->GetTextoErroresTPVVirtual(QString::fromLatin1(c.codigo), QString::fromLatin1(c.opciones)),
                  QString::fromUtf8(c.texto))
            << c.codigo;
    }
}

TEST_F(TPVVirtual, PedidoPagadoPorElTPVVirtual)
{
    EXPECT_TRUE(MDPedidos->EsPedidoTPVVirtual(7));
    EXPECT_FALSE(MDPedidos->EsPedidoTPVVirtual(9));  // another payment method
    EXPECT_FALSE(MDPedidos->EsPedidoTPVVirtual(70)); // no such order
    // Without a configured payment method no order may qualify. Order 70 does not exist, so its
    // method is empty too, and a plain comparison of the two would take it for a match.
    Configurar(QStringLiteral("CodigoFPago="));
    EXPECT_FALSE(MDPedidos->EsPedidoTPVVirtual(7));
    EXPECT_FALSE(MDPedidos->EsPedidoTPVVirtual(70));
}

TEST_F(TPVVirtual, LaClaveDelComercioSeGuardaCifrada)
{
    // Typed in clear, the key is encrypted at its first use and keeps signing the same.
    const QString antes = Valor(QStringLiteral("SELECT CfgTPVVirtual FROM PARAPEDI"));
    // Confirms that the key starts in clear. If it were already encrypted, the rest would prove
    // nothing about the first use.
    ASSERT_EQ(ObtenerValorParametro(QStringLiteral("ClaveSHA256"), antes), kClave);
    // Signing has a side effect: it rewrites the stored configuration with the key encrypted. That
    // is why the configuration is read again afterwards.
    const QString firma = MDPedidos->FirmarXMLMensajeTPVVirtual(QStringLiteral("<x/>"), QStringLiteral("7"));
    const QString despues = MDPedidos->ConfiguracionTPVVirtual();
    EXPECT_FALSE(despues.contains(kClave));
    EXPECT_TRUE(EsSecretoCifrado(ObtenerValorParametro(QStringLiteral("ClaveSHA256"), despues)));
    // The other settings share the same text, so replacing the key must leave their lines intact.
    EXPECT_EQ(ObtenerValorParametro(QStringLiteral("Terminal"), despues), "1");
    EXPECT_EQ(ValorSecretoLineas(QStringLiteral("ClaveSHA256"), despues), kClave);
    // This second signature starts from the encrypted key and must equal the first, or requests
    // would be refused once the key had been converted.
    EXPECT_EQ(MDPedidos->FirmarXMLMensajeTPVVirtual(QStringLiteral("<x/>"), QStringLiteral("7")), firma);
    // A key that does not serve is an error that does not show it.
    Configurar(QString(), QStringLiteral("clave-que-no-sirve"));
    try {
        MDPedidos->FirmarXMLMensajeTPVVirtual(QStringLiteral("<x/>"), QStringLiteral("7"));
        // Without this line, a call that accepted the bad key would let the test pass without
        // checking anything.
        FAIL() << "sin error";
    } catch (const std::runtime_error &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("clave-que-no-sirve")));
    }
}

TEST_F(TPVVirtual, LosPuertosNoLeenSuWSDL)
{
    // Both ports refuse to be created from a WSDL, which the first argument asks for, and they do
    // so at once instead of failing on a later call.
    EXPECT_THROW(GetSerClsWSEntrada(true, QString()), ENoDisponible);
    EXPECT_THROW(GetSerClsWSConsulta(true, QString()), ENoDisponible);
}

} // namespace
