// Tourline Express: booking, labels, cancellation and service types against the carrier's SOAP
// service played by a server of the test on 127.0.0.1, which answers only calls carrying the
// account's UserId and Password headers.
#include "web_services/SWEBMODU.h"
#include "web_services/SerTOURLINE.h"

#include "VentasPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/comlib/CifradoSecretos.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QDir>
#include <QHash>
#include <QMutex>

#include <gtest/gtest.h>

namespace {

// Printing recorded instead of sent to a printer.
class ServiciosWebImpresion : public TMDServiciosWeb
{
public:
    // Each print adds one entry of kind, printer and content, such as "TXT|Zebra|^XA uno^XZ\r\n",
    // so one list comparison checks the order, the printer and the bytes together.
    QStringList impresiones;
    // Records what the PDF file holds instead of its path. The file has to exist at the moment of
    // the call, and one that cannot be opened fails the test with its path.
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

// Wraps a body in a SOAP 1.1 envelope. The body is inserted as it stands, so the caller must pass
// XML that is already escaped.
QByteArray SobreTOURLINE(const QByteArray &cuerpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        + cuerpo + "</s:Body></s:Envelope>";
}

// Reply element for each operation. The name cannot be derived from the operation: PutExpedition
// is answered by PutExpedicionResponse and GetEtiquetaTxt by GetEtiquetaResponse. An operation
// absent from this table would be answered with a nameless element.
const QHash<QString, QString> kRespuestas{{QStringLiteral("PutExpedition"), QStringLiteral("PutExpedicionResponse")},
                                          {QStringLiteral("GetEtiquetaTxt"), QStringLiteral("GetEtiquetaResponse")},
                                          {QStringLiteral("GetEtiquetaImg"), QStringLiteral("GetEtiquetaImgResponse")},
                                          {QStringLiteral("AnulExpedition"), QStringLiteral("AnulExpeditionResponse")},
                                          {QStringLiteral("GetServices"), QStringLiteral("GetServicesResponse")}};

// Fixture with one delivery note (31), one customer (8) and one carrier (4), plus the HTTP server
// that plays the carrier. Tests choose the server's replies through respuestas, crudo and cortar,
// run the booking with Generar, and then look at the requests received, the note's row, the stored
// labels and the recorded prints.
class Tourline : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // An ASSERT or a skip inside the base SetUp only leaves that function, so the rest of this
        // one has to be stopped by hand.
        if (IsSkipped() || HasFatalFailure()) return;
        // Must be set before Configurar runs, because the account's key is encrypted there with
        // CifrarSecreto. The path lies in the test's own folder.
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("temporal")));
        DirectorioTemporalWindows = dir.filePath(QStringLiteral("temporal"));
        CrearTablas({QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB")});
        // The lambda picks the Responder overload that takes a request. It captures this, so the
        // server must not outlive the fixture's members.
        servidor = std::make_unique<ServidorHttpPrueba>([this](const PeticionHttpRecibida &p) { return Responder(p); });
        // The apostrophe in the name checks quoting on the way from the database to the XML. The
        // empty CodigoPais is what makes the booking test expect RecipientCountry=ES.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, Telefono, PersonaContacto, Direccion, Poblacion, CodigoPostal, "
                                "CodigoPais) VALUES (8, 'O''Brien', '944', 'Ana', 'Calle C', 'Bilbao', '48001', '')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // Two parcels and 12.75 of weight are the values a request falls back on when the label
        // configuration gives none. CodigoTransporte 4 matches the row that Configurar writes.
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, CodigoMoneda, Fecha, CodigoCliente, Nombre, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte, CodigoTransporte) VALUES (31, 1, '2026-03-02', 8, 'O''Brien', 2, 12.75, '2026-03-04', "
                                "'1899-12-30 09:30:00', 4)"));
        // Needs the server already running, since the configuration holds its address, and the
        // TRANSPRT table already created.
        Configurar(QStringLiteral("Copias=1"));
        web = new ServiciosWebImpresion;
        web->EsperaBorradoEtiquetas = 0;
        // Default replies: the booking yields TL123 and the text label request yields two labels.
        // Operations without a reply here get an empty response element until a test sets one.
        Responder(QStringLiteral("PutExpedition"), "<HasError>false</HasError><ShipmentCode>TL123</ShipmentCode>");
        Responder(QStringLiteral("GetEtiquetaTxt"), "<HasError>false</HasError><Label><string>^XA uno^XZ</string>"
                                                     "<string>^XA dos^XZ</string></Label>");
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that was skipped or failed early. web is then still
        // null and servidor empty, and both lines do nothing.
        delete web;
        // Released here and not left to the destructor: mutex, respuestas, crudo and cortar are
        // declared after servidor, so they would be destroyed first while the handler still refers
        // to them.
        servidor.reset();
        // These paths are globals pointing into this test's folder, so they are emptied before
        // another test can use them.
        ArchivoClaveSecretos.clear();
        DirectorioTemporalWindows.clear();
        Ventas::TearDown();
    }

    // The carrier 4's configuration: the server's address, the account (its key encrypted)
    // and the lines given.
    void Configurar(const QString &extra)
    {
        // INI text with CR LF line ends. The key contains an apostrophe, which has to come back
        // intact after encryption, storage, decryption and the writing of the SOAP header. The
        // extra lines land inside [Configuracion], before [Plantilla] opens.
        const QString cfg = QStringLiteral("[Configuracion]\r\nProveedorServicio=TOURLINE\r\nURL=")
            + servidor->Direccion(QStringLiteral("/Service1.svc/soap")) + QStringLiteral("\r\nUsuario=cuenta7\r\nClaveAcceso=")
            + CifrarSecreto(QStringLiteral("s3cr'eto")) + QStringLiteral("\r\nImpresora=Zebra\r\n") + extra
            + QStringLiteral("\r\n[Plantilla]\r\nTipoServicio=24(Urgente)\r\n");
        // Deleting first lets a test call Configurar again halfway through and still have a single
        // row for carrier 4.
        Ejecutar(QStringLiteral("DELETE FROM TRANSPRT"));
        Ejecutar(QStringLiteral("INSERT INTO TRANSPRT (Codigo, Nombre, CfgServicioWeb) VALUES (4, 'Tourline', ")
                 + Literal(cfg) + u')');
    }
    // Turns a text into an SQL literal by doubling its apostrophes: O'Brien becomes 'O''Brien'. It
    // works on a copy because replace changes the string in place.
    static QString Literal(const QString &t)
    {
        QString c = t;
        return u'\'' + c.replace(u'\'', QStringLiteral("''")) + u'\'';
    }

    // Plays the carrier for one request. The checks run in a fixed order: credentials first, then
    // the cut connection, then the raw body, and last the normal reply. A test that uses cortar or
    // crudo therefore still needs the right account.
    RespuestaHttpPrueba Responder(const PeticionHttpRecibida &p)
    {
        RespuestaHttpPrueba r;
        // The SOAPAction header arrives in quotes and ends in /IService1/ and the operation.
        // Without the quotes, the text after the last slash is the operation name.
        QByteArray accion = p.Cabecera("soapaction");
        accion.replace('"', "");
        const QString operacion = QString::fromLatin1(accion.mid(accion.lastIndexOf('/') + 1));
        // Looks only at the text before the first "Body>", so credentials placed in the body would
        // not count. The comparison is on raw bytes: the key must arrive as s3cr'eto, with its
        // apostrophe not written as an entity.
        const QString cabeceras = QString::fromUtf8(p.cuerpo.left(p.cuerpo.indexOf("Body>")));
        QMutexLocker l(&mutex);
        if (!accion.endsWith("/IService1/" + operacion.toLatin1()) || !cabeceras.contains(QStringLiteral(">cuenta7</"))
            || !cabeceras.contains(QStringLiteral(">s3cr'eto</"))) {
            r.estado = 500;
            r.cuerpo = SobreTOURLINE("<s:Fault><faultcode>s:Client</faultcode><faultstring>Credenciales no validas</faultstring></s:Fault>");
            return r;
        }
        // The connection is dropped without an answer, which the client sees as a network failure
        // and not as a SOAP fault.
        if (cortar.contains(operacion)) {
            r.cortar = true;
            return r;
        }
        // The body goes out exactly as the test wrote it, without an envelope added. That allows
        // replies that are malformed or too large.
        if (crudo.contains(operacion)) {
            r.cuerpo = crudo.value(operacion);
            return r;
        }
        // The test gives only the inner elements, for example "<HasError>true</HasError>". The
        // response element, its namespace and the envelope are added here.
        const QByteArray elemento = kRespuestas.value(operacion).toLatin1();
        r.cuerpo = SobreTOURLINE("<" + elemento + " xmlns=\"http://tourline.test/\">" + respuestas.value(operacion) + "</" + elemento + ">");
        return r;
    }
    // Sets the inner content of an operation's reply and replaces the earlier one. It takes the
    // mutex that the request handler also holds while it reads respuestas.
    void Responder(const QString &operacion, const QByteArray &contenido)
    {
        QMutexLocker l(&mutex);
        respuestas[operacion] = contenido;
    }

    // The request elements the server received for the operation, as "name=value".
    QStringList Recibido(const QString &operacion, int n = 0) const
    {
        // Counts only the requests of this operation, so n = 0 is its first request in the test
        // even if others came before. A test that sends the same operation twice still gets the
        // first unless it passes n.
        int i = 0;
        for (const PeticionHttpRecibida &p : servidor->peticiones()) {
            // The header still has its quotes here, so the closing quote is part of the suffix
            // compared, as in /IService1/PutExpedition".
            if (!p.Cabecera("soapaction").endsWith(operacion.toLatin1() + '"')) continue;
            if (i++ < n) continue;
            // For the five operations in kRespuestas the result is the operation plus "Request",
            // such as GetEtiquetaTxtRequest, unlike the irregular reply names.
            const QString peticion = kRespuestas.value(operacion).contains(QLatin1String("Etiqueta"))
                ? (operacion == QLatin1String("GetEtiquetaTxt") ? QStringLiteral("GetEtiquetaTxtRequest") : QStringLiteral("GetEtiquetaImgRequest"))
                : operacion == QLatin1String("PutExpedition") ? QStringLiteral("PutExpeditionRequest") : operacion + QStringLiteral("Request");
            QStringList r;
            // The children keep the order in which they were sent, so comparing with a list checks
            // the order of the elements as well as their values.
            for (const TElementoSOAP &e : LeerElementoSOAP(p.cuerpo, peticion).Hijos) r << e.Nombre + u'=' + e.Texto;
            return r;
        }
        // An operation that was never requested gives an empty list, which differs from any
        // expected list that has elements.
        return {};
    }
    // Counts every request that reached the server, including those it refused.
    int Llamadas() const { return int(servidor->peticiones().size()); }

    // Books note 31 and returns the resulting message: empty on success, "Error: " when nothing
    // was booked, "Advertencia: " when the shipment is booked but its labels failed. The carrier's
    // configuration is read from the table on each call, so a change made by Configurar or by an
    // UPDATE applies to the next one.
    QString Generar(const QString &cfgEtiqueta, double valor = 181.5)
    {
        QString r;
        web->GenerarExpedicionTOURLINE(cfgEtiqueta, Valor(QStringLiteral("SELECT CfgServicioWeb FROM TRANSPRT WHERE Codigo = 4")), 31,
                                       valor, r);
        return r;
    }
    // The columns come joined by a bar: a booked note starts with "TL123|Correcta" and one not
    // booked starts with "|".
    QString Estado() { return Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio FROM ALBARAN WHERE NumeroAlbaran = 31")); }
    // Labels stored for note 31 as "IdObjeto|Nombre|TipoObjeto". The ORDER BY makes the list
    // comparable whatever the order of insertion.
    QStringList Etiquetas()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT IdObjeto, Nombre, TipoObjeto FROM BLOBTAB WHERE NombreTabla = 'ALBARAN' "
                                                      "AND ClaveTabla = '31' ORDER BY IdObjeto"));
    }

    // Created in SetUp and deleted in TearDown.
    ServiciosWebImpresion *web = nullptr;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    // Inner content of the normal replies, by operation.
    QHash<QString, QByteArray> respuestas;
    // Complete bodies that take precedence over respuestas for the same operation.
    QHash<QString, QByteArray> crudo;
    // Operations whose connection is cut. This takes precedence over both kinds of reply.
    QStringList cortar;
};

} // namespace

TEST_F(Tourline, ReservaConEtiquetasDeTexto)
{
    // Two values here are deliberate edge cases: the empty CodigoCliente gives way to
    // ClientCode=C9, and Retorno in lower case does not count as SI, so ReturnRequired is sent as
    // false.
    EXPECT_EQ(Generar(QStringLiteral("AgencyClientCode=AG1\r\nAgencyOriginCode=48\r\nCodigoCliente=\r\nClientCode=C9\r\n"
                                     "TipoServicio=24\r\nTipoEtiqueta=ZPL\r\nRetorno=si")),
              QString());
    // ShippingDate takes the day from FechaTransporte with the time at zero; the 09:30 of
    // HoraTransporte is not sent. The sender's fields are sent empty, not left out.
    EXPECT_EQ(Recibido(QStringLiteral("PutExpedition")),
              (QStringList{"AgencyClientCode=AG1", "AgencyOriginCode=48", "ClientCode=C9", "ClientReference=31", "ContactName=Ana",
                           "IgnoreError=false", "ItemsNum=2", "RecipientAddress=Calle C", "RecipientCountry=ES",
                           "RecipientName=O'Brien", "RecipientPhone=944", "RecipientPostalCode=48001", "RecipientTown=Bilbao",
                           "ReturnRequired=false", "SenderAddress=", "SenderCountry=ES", "SenderName=", "SenderTown=",
                           "ShippingDate=2026-03-04T00:00:00", "ShippingType=24", "ShippingValue=181.5", "Weight=12.75"}));
    // The shipment code in this request can only come from the booking's reply, so this also
    // proves the order of the two calls.
    EXPECT_EQ(Recibido(QStringLiteral("GetEtiquetaTxt")),
              (QStringList{"AgencyClientCode=AG1", "ClientCode=C9", "ShipmentCode=TL123", "ShipmentLabelType=ZPL"}));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("TL123|Correcta"))) << Estado().toStdString();
    // Text labels are numbered from 0, both in the identifier and in the name. PDF labels start at
    // 1.
    EXPECT_EQ(Etiquetas(), (QStringList{"EtiquetaTOURLINE0|0Etiqueta-TL123|TXT", "EtiquetaTOURLINE1|1Etiqueta-TL123|TXT"}));
    // With Copias=1 each label is printed once, in the order of the reply and with a CR LF added
    // at its end.
    EXPECT_EQ(web->impresiones, (QStringList{"TXT|Zebra|^XA uno^XZ\r\n", "TXT|Zebra|^XA dos^XZ\r\n"}));
    // The stored labels hold their own label with CR LF line ends.
    const QString archivo = ModuloDatos->GetArchivoEnBLOBTAB(QStringLiteral("ALBARAN"), QStringLiteral("31"),
                                                             QStringLiteral("EtiquetaTOURLINE1"), dir.filePath(QStringLiteral("e.txt")));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("^XA dos^XZ\r\n"));
}

TEST_F(Tourline, PeticionSegunLaConfiguracion)
{
    // Each case is a label configuration and what must come of it. An empty NumeroBultos gives way
    // to ItemsNum=3, but "abc" or 0 falls back on the note's 2 parcels. Peso accepts a comma or a
    // point and is sent with a point. CodigoCliente wins over ClientCode, and FreightTypeCode is
    // sent only when TipoEnvio has a value.
    const struct
    {
        const char *etiqueta;
        const char *esperado; // elements that must be sent
        const char *ausente;  // an element that must not be sent
    } casos[] = {
        {"NumeroBultos=\r\nItemsNum=3", "ItemsNum=3", ""},
        {"NumeroBultos=abc\r\nItemsNum=3", "ItemsNum=2", ""},
        {"NumeroBultos=0", "ItemsNum=2", ""},
        {"Retorno=SI", "ReturnRequired=true", ""},
        {"Retorno=si", "ReturnRequired=false", ""},
        {"Peso=2,5", "Weight=2.5", ""},
        {"Peso=2.5", "Weight=2.5", ""},
        {"TipoEnvio=N\r\nCodigoCliente=C1\r\nClientCode=C9", "FreightTypeCode=N|ClientCode=C1", ""},
        {"TipoEnvio=", "ShippingType=", "FreightTypeCode"},
    };
    for (const auto &c : casos) {
        // A new request for each case, so that no field filled by the previous one remains.
        PutExpeditionRequest p;
        web->ObtenerDatosEnvioTOURLINE(QString::fromUtf8(c.etiqueta), 31, 12.5, p);
        const TElementoSOAP e = p.Elemento();
        // Expectations are separated by a bar and split at the first equals sign:
        // "FreightTypeCode=N|ClientCode=C1" gives two checks, and "ShippingType=" expects an empty
        // text.
        for (const QString &esperado : QString::fromUtf8(c.esperado).split(u'|'))
            EXPECT_EQ(e.TextoHijo(esperado.section(u'=', 0, 0)), esperado.section(u'=', 1)) << c.etiqueta;
        // A null child means that the element is absent, which an empty element would not satisfy.
        // Cases with "" here skip the check.
        if (*c.ausente) EXPECT_EQ(e.Hijo(QString::fromUtf8(c.ausente)), nullptr) << c.etiqueta;
        EXPECT_EQ(e.TextoHijo(QStringLiteral("ShippingValue")), QStringLiteral("12.5"));
    }
    // Filling the request uses only the configuration and the database, so the server must have
    // seen nothing.
    EXPECT_EQ(Llamadas(), 0);
    EXPECT_THROW(GetIService1(true, QString()), ENoDisponible);
}

TEST_F(Tourline, SinBultosOPesoNoValidoNoSeLlama)
{
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 0 WHERE NumeroAlbaran = 31"));
    // The configuration has no parcel count and the note now has 0, so there is nothing left to
    // fall back on and the booking stops before any call.
    EXPECT_EQ(Generar(QStringLiteral("TipoServicio=24")), QStringLiteral("Error: No se ha especificado la cantidad de Bultos."));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET NumeroBultos = 2 WHERE NumeroAlbaran = 31"));
    // A weight with text after the number is an error. It is neither cut to 2.5 nor replaced by
    // the note's 12.75.
    const QString r = Generar(QStringLiteral("Peso=2,5 kg"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("Error: "))) << r.toStdString();
    // Covers both attempts above: neither the missing parcels nor the bad weight reached the
    // carrier.
    EXPECT_EQ(Llamadas(), 0);
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("|"))) << Estado().toStdString();
}

TEST_F(Tourline, EtiquetasPDFNumeradasDesdeUno)
{
    // PDF labels travel in base64, one element per label, and must be stored and printed decoded.
    Responder(QStringLiteral("GetEtiquetaImg"), "<HasError>false</HasError><Label><base64Binary>" + QByteArray("%PDF-uno").toBase64()
                                                     + "</base64Binary><base64Binary>" + QByteArray("%PDF-dos").toBase64()
                                                     + "</base64Binary></Label>");
    // TipoEtiqueta=PDF in capitals selects GetEtiquetaImg. Other values seen in these tests, even
    // "pdf", go to GetEtiquetaTxt.
    EXPECT_EQ(Generar(QStringLiteral("AgencyClientCode=AG1\r\nCodigoCliente=C1\r\nTipoEtiqueta=PDF")), QString());
    EXPECT_EQ(Recibido(QStringLiteral("GetEtiquetaImg")),
              (QStringList{"AgencyClientCode=AG1", "ClientCode=C1", "ImageFormat=PDF", "ShipmentCode=TL123"}));
    EXPECT_EQ(Etiquetas(), (QStringList{"EtiquetaTOURLINE1|1Etiqueta-TL123|PDF", "EtiquetaTOURLINE2|2Etiqueta-TL123|PDF"}));
    EXPECT_EQ(web->impresiones, (QStringList{"PDF|Zebra|%PDF-uno", "PDF|Zebra|%PDF-dos"}));

    // "pdf" asks for text labels of that type; no copies store them without printing.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', SituacionEnvio = '' WHERE NumeroAlbaran = 31"));
    Configurar(QStringLiteral("Copias=0"));
    // Emptied so that the final check sees only the prints of the second booking.
    web->impresiones.clear();
    EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=pdf")), QString());
    // Index 3 is ShipmentLabelType, the fourth element of the text label request. The first
    // booking asked for images, so this is the first request of its kind.
    EXPECT_EQ(Recibido(QStringLiteral("GetEtiquetaTxt")).value(3), QStringLiteral("ShipmentLabelType=pdf"));
    // The text label 1 replaces the row of the PDF label 1.
    EXPECT_EQ(Etiquetas(), (QStringList{"EtiquetaTOURLINE0|0Etiqueta-TL123|TXT", "EtiquetaTOURLINE1|1Etiqueta-TL123|TXT",
                                        "EtiquetaTOURLINE2|2Etiqueta-TL123|PDF"}));
    EXPECT_TRUE(web->impresiones.isEmpty());
}

TEST_F(Tourline, ErroresDelTransportista)
{
    // A refused booking records nothing.
    Responder(QStringLiteral("PutExpedition"), "<ErrorCode>E12</ErrorCode><ErrorMessage>Sin cobertura</ErrorMessage>"
                                                "<HasError>true</HasError>");
    // The message joins ErrorCode and ErrorMessage with a space.
    EXPECT_EQ(Generar(QString()), QStringLiteral("Error: E12 Sin cobertura"));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("|")));
    // Replies that are not read: a document type, no HasError, no shipment code, too big.
    const QByteArray dtd = "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY a \"TL9\">]><s:Envelope "
                           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><PutExpedicionResponse>"
                           "<HasError>false</HasError><ShipmentCode>&a;</ShipmentCode></PutExpedicionResponse></s:Body></s:Envelope>";
    // Each of these replies would book TL9 or an empty or huge code if it were accepted. The last
    // carries a code of 2 MiB to go over the size accepted for a reply.
    for (const QByteArray &cuerpo : {dtd, SobreTOURLINE("<PutExpedicionResponse><ShipmentCode>TL9</ShipmentCode></PutExpedicionResponse>"),
                                     SobreTOURLINE("<PutExpedicionResponse><HasError>false</HasError></PutExpedicionResponse>"),
                                     SobreTOURLINE("<PutExpedicionResponse><HasError>false</HasError><ShipmentCode>"
                                           + QByteArray(2 * 1024 * 1024, 'x') + "</ShipmentCode></PutExpedicionResponse>")}) {
        crudo[QStringLiteral("PutExpedition")] = cuerpo;
        const QString r = Generar(QString());
        // Only the first 200 characters are shown on failure, in case the huge code ends up in the
        // message.
        EXPECT_TRUE(r.startsWith(QStringLiteral("Error: "))) << r.left(200).toStdString();
        EXPECT_TRUE(Estado().startsWith(QStringLiteral("|")));
    }
    crudo.clear();
    // Without the account's headers the server's fault is the answer.
    Configurar(QString());
    // The user name is stored in plain text, so REPLACE can change it without touching the
    // encrypted key. The server then refuses the call.
    Ejecutar(QStringLiteral("UPDATE TRANSPRT SET CfgServicioWeb = REPLACE(CfgServicioWeb, 'cuenta7', 'otra')"));
    // The fault arrives with HTTP status 500, yet the message must hold the fault's code and text
    // and not just the status.
    EXPECT_EQ(Generar(QString()), QStringLiteral("Error: Error SOAP s:Client: Credenciales no validas"));
    // Holds for the whole test: none of the failed bookings above stored a label.
    EXPECT_TRUE(Etiquetas().isEmpty());
}

TEST_F(Tourline, FalloDeEtiquetasTrasLaReserva)
{
    // A label reply without labels still books the note.
    Responder(QStringLiteral("GetEtiquetaTxt"), "<HasError>false</HasError>");
    // No Label element is not an error: the result is empty, without even a warning.
    EXPECT_EQ(Generar(QString()), QString());
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("TL123|Correcta")));
    // The server stops answering after the booking: the note keeps the shipment, with a warning.
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET IdEnvio = '', SituacionEnvio = '' WHERE NumeroAlbaran = 31"));
    // Only the label request is cut, so the booking before it is answered normally.
    cortar << QStringLiteral("GetEtiquetaTxt");
    const QString r = Generar(QString());
    EXPECT_TRUE(r.startsWith(QStringLiteral("Advertencia: "))) << r.toStdString();
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("TL123|Correcta")));
    // A refused label request warns the same way.
    cortar.clear();
    Responder(QStringLiteral("GetEtiquetaTxt"), "<ErrorCode>L1</ErrorCode><ErrorMessage>Sin etiqueta</ErrorMessage><HasError>true</HasError>");
    // A warning and not an error, because the shipment already exists at the carrier and reporting
    // a failure would invite a second booking.
    EXPECT_EQ(Generar(QString()), QStringLiteral("Advertencia: L1 Sin etiqueta"));
    EXPECT_TRUE(Etiquetas().isEmpty());
}

TEST_F(Tourline, TiposDeServicio)
{
    // Three services, with one of type N between two of type E, so the result shows both the
    // filtering and the order.
    Responder(QStringLiteral("GetServices"),
              "<HasError>false</HasError><Services><Service><ShipmentType>E</ShipmentType><ShippingTypeCode>24</ShippingTypeCode>"
              "<ShippingTypeDescription>Urgente</ShippingTypeDescription></Service><Service><ShipmentType>N</ShipmentType>"
              "<ShippingTypeCode>48</ShippingTypeCode><ShippingTypeDescription>Normal</ShippingTypeDescription></Service>"
              "<Service><ShipmentType>E</ShipmentType><ShippingTypeCode>10</ShippingTypeCode>"
              "<ShippingTypeDescription>Antes de las 10</ShippingTypeDescription></Service></Services>");
    // Only the services of type E are listed, as "code-description", in the order of the reply (24
    // before 10) and with CR LF between them but not at the end.
    EXPECT_EQ(web->ObtenerTiposServicio(31, 4, QStringLiteral("CodigoCliente=\r\nClientCode=C9"), 0),
              QStringLiteral("24-Urgente\r\n10-Antes de las 10"));
    EXPECT_EQ(Recibido(QStringLiteral("GetServices")), (QStringList{"AgencyClientCode=", "ClientCode=C9"}));
    Responder(QStringLiteral("GetServices"), "<HasError>false</HasError><Services><Service><ShipmentType>N</ShipmentType>"
                                              "</Service></Services>");
    // With no service of type E the result is an empty text, not an error.
    EXPECT_EQ(web->ObtenerTiposServicio(31, 4, QStringLiteral("TipoServicio=24"), 0), QString());
    Responder(QStringLiteral("GetServices"), "<ErrorCode>9</ErrorCode><ErrorMessage>Cliente</ErrorMessage><HasError>true</HasError>");
    EXPECT_EQ(web->ObtenerTiposServicio(31, 4, QStringLiteral("TipoServicio=24"), 0), QStringLiteral("Error: 9 Cliente"));
}

TEST_F(Tourline, Cancelacion)
{
    // The same configuration is saved in the note because EliminarExpedicion receives only the
    // note, the carrier and the shipment. The codes it sends must come from what the note keeps.
    const QString cfg = QStringLiteral("AgencyClientCode=AG1\r\nCodigoCliente=C1\r\nShippingType=E\r\nTipoEtiqueta=ZPL");
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET CfgEtiquetaServicioWeb = ") + Literal(cfg) + QStringLiteral(" WHERE NumeroAlbaran = 31"));
    // Booking and labels must be in place first; otherwise the checks on what the cancellation
    // keeps or clears would prove nothing.
    ASSERT_EQ(Generar(cfg), QString());
    ASSERT_EQ(Etiquetas().size(), 2);
    // A refused cancellation changes nothing.
    Responder(QStringLiteral("AnulExpedition"), "<ErrorCode>A3</ErrorCode><ErrorMessage>Ya en reparto</ErrorMessage>"
                                                 "<HasError>true</HasError>");
    EXPECT_EQ(web->EliminarExpedicion(31, 4, QStringLiteral("TL123")), QStringLiteral("Error: A3 Ya en reparto"));
    EXPECT_TRUE(Estado().startsWith(QStringLiteral("TL123|Correcta")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT CfgEtiquetaServicioWeb FROM ALBARAN WHERE NumeroAlbaran = 31")), cfg);
    EXPECT_EQ(Etiquetas().size(), 2);
    // AG1, C1 and E come from the configuration saved in the note.
    EXPECT_EQ(Recibido(QStringLiteral("AnulExpedition")),
              (QStringList{"AgencyClientCode=AG1", "ClientCode=C1", "ShipmentCode=TL123", "ShipmentType=E"}));
    // An accepted one clears the note and its labels.
    Responder(QStringLiteral("AnulExpedition"), "<CancellationSuccessfull>false</CancellationSuccessfull><HasError>false</HasError>");
    // HasError alone decides: the cancellation is accepted although CancellationSuccessfull says
    // false.
    EXPECT_EQ(web->EliminarExpedicion(31, 4, QStringLiteral("TL123")), QString());
    // Two bars and nothing else: the three columns are empty, including the label configuration.
    EXPECT_EQ(Valor(QStringLiteral("SELECT IdEnvio, SituacionEnvio, CfgEtiquetaServicioWeb FROM ALBARAN WHERE NumeroAlbaran = 31")),
              QStringLiteral("||"));
    EXPECT_TRUE(Etiquetas().isEmpty());
}

TEST_F(Tourline, ElLogOcultaLaClave)
{
    // A global, saved so that the log goes to the test's folder and the other tests keep their
    // value.
    const QString programa = CarpetaPrograma;
    CarpetaPrograma = dir.filePath(QStringLiteral("programa")) + u'/';
    Configurar(QStringLiteral("LogActivado=SI"));
    EXPECT_EQ(Generar(QStringLiteral("TipoEtiqueta=ZPL")), QString());
    const QDir logs(dir.filePath(QStringLiteral("programa/LogTransportistas")));
    const QStringList archivos = logs.entryList(QDir::Files, QDir::Name);
    // Restored before the first ASSERT that follows, which would leave the test and keep the
    // global pointing at a temporary folder.
    CarpetaPrograma = programa;
    // The booking and the label request, each sent and answered.
    ASSERT_EQ(archivos.size(), 4) << archivos.join(u' ').toStdString();
    EXPECT_EQ(archivos.filter(QStringLiteral("TOURLINE_Envio_GenerarExpedicion_31_")).size(), 1);
    EXPECT_EQ(archivos.filter(QStringLiteral("TOURLINE_Respuesta_GenerarEtiqueta_31_")).size(), 1);
    // No file may hold the key in clear. The requests must also show it as ***, which proves that
    // the header was logged masked and not left out; the replies carry no credentials.
    for (const QString &a : archivos) {
        QFile f(logs.filePath(a));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        EXPECT_FALSE(texto.contains("s3cr'eto")) << a.toStdString();
        if (a.contains(QLatin1String("_Envio_"))) EXPECT_TRUE(texto.contains(">***</")) << texto.constData();
    }
    // The context was cleared after each call.
    EXPECT_FALSE(web->LogActivo);
}
