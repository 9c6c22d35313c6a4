// TMDServiciosWeb: UPS over its REST services. A client-credentials token (Basic
// authentication) is asked for every booking and cancellation and kept only for it; the
// shipment is posted as JSON, the note records the shipment at once, and the label is then
// recovered, stored and printed.
#include "web_services/SWEBMODU.h"
#include "web_services/ContextoLogServicioWeb.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/net/EscritorJSON.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/StringList.h"

#include <QHash>
#include <QJsonArray>
#include <QUrl>

#include <algorithm>

#include <stdexcept>

namespace {

// Books, labels and cancels UPS shipments by building JSON trees from the note and its name=value
// settings and posting them with a bearer token. A booking goes through fixed steps: body, token,
// shipment request, marking the note, label request, printing. The order matters because the label
// body reads the shipment number back from the note's row, and the label request reuses the
// booking's token. The helpers here build the JSON parts that the two bodies have in common and
// turn a failed reply into text. Resultado stays empty on success and otherwise carries the
// reason.
const QString kProveedorUPS = QStringLiteral("UPS");

// Returns the whole text when the separator is absent and an empty text when it comes first:
// "600/700" cut at "/" gives "600".
QString AntesDeUPS(const QString &Texto, QChar Separador)
{
    const qsizetype i = Texto.indexOf(Separador);
    return i < 0 ? Texto : Texto.left(i);
}

// Up to three slices of 35, 35 and 28 characters; the empty ones left out.
TValorJSON LineasDireccionUPS(const QString &Direccion)
{
    TValorJSON lineas = TValorJSON::Lista();
    // Asking mid for a slice past the end gives an empty text, so short addresses need no special
    // case. 50 characters give slices of 35 and 15; 100 give 35, 35 and 28, and the last two
    // characters are not sent. An empty address gives an empty list.
    for (const auto &[desde, largo] : {std::pair{0, 35}, std::pair{35, 35}, std::pair{70, 28}}) {
        const QString parte = Direccion.mid(desde, largo);
        if (!parte.isEmpty()) lineas.Agregar(parte);
    }
    return lineas;
}

// Serves both sender and recipient. Only the street is cut to length here; limits on the town and
// a default country are up to the caller.
TValorJSON DireccionUPS(const QString &Calle, const QString &Poblacion, const QString &Codigo, const QString &Pais)
{
    TValorJSON a = TValorJSON::Objeto();
    a.Agregar(QStringLiteral("AddressLine"), LineasDireccionUPS(Calle));
    a.Agregar(QStringLiteral("City"), Poblacion);
    a.Agregar(QStringLiteral("PostalCode"), Codigo);
    a.Agregar(QStringLiteral("CountryCode"), Pais);
    return a;
}

TValorJSON TelefonoUPS(const QString &Numero)
{
    TValorJSON t = TValorJSON::Objeto();
    t.Agregar(QStringLiteral("Number"), Numero);
    t.Agregar(QStringLiteral("Extension"), "");
    return t;
}

// Shared by units, packaging, and service. Description may be empty: the units are sent that way,
// and so are codes that the lookup tables do not know.
TValorJSON CodigoUPS(const QString &Codigo, const QString &Descripcion)
{
    TValorJSON c = TValorJSON::Objeto();
    c.Agregar(QStringLiteral("Code"), Codigo);
    c.Agregar(QStringLiteral("Description"), Descripcion);
    return c;
}

// The booking and the label recovery both take the size from here, so the two requests agree for
// the same settings. The values go out as configured, without conversion.
TValorJSON TamanoEtiquetaUPS(const TStringList &Parametros)
{
    TValorJSON t = TValorJSON::Objeto();
    t.Agregar(QStringLiteral("Height"), Parametros.Values(QStringLiteral("AltoEtiquetaPulgadas")));
    t.Agregar(QStringLiteral("Width"), Parametros.Values(QStringLiteral("AnchoEtiquetaPulgadas")));
    return t;
}

TValorJSON PeticionBaseUPS(int NumeroAlbaran)
{
    TValorJSON referencia = TValorJSON::Objeto();
    referencia.Agregar(QStringLiteral("CustomerContext"), QString::number(NumeroAlbaran));
    TValorJSON r = TValorJSON::Objeto();
    r.Agregar(QStringLiteral("RequestOption"), "nonvalidate");
    r.Agregar(QStringLiteral("TransactionReference"), referencia);
    return r;
}

// The client-credentials token, or the failure text of the request.
bool TokenUPS(TMDServiciosWeb &Modulo, const QString &CfgServicioWeb, QString &Token, QString &Error)
{
    // Reads a key of the service settings by name. It captures by reference and is used only
    // inside this function.
    auto valor = [&](const char *clave) { return TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QLatin1String(clave)); };
    // Basic authentication wants name and secret joined by a colon and then encoded as a whole:
    // "user:pass" becomes "dXNlcjpwYXNz".
    const QByteArray credenciales = (valor("ClientId") + u':' + valor("ClientSecret")).toUtf8().toBase64();
    const auto r = Modulo.PeticionToken(valor("URLAutenticacion"), {{QStringLiteral("grant_type"), valor("grant_type")}},
                                        QStringLiteral("Basic ") + QString::fromLatin1(credenciales));
    // Status 200 alone is not enough: a reply without a JSON object, or with a missing or empty
    // "access_token", also ends as a failure. Callers pass their own Resultado as Error, so on
    // false they can simply return.
    if (r->StatusCode == 200 && r->JSONContent) {
        Token = r->JSONContent->value(QStringLiteral("access_token")).toString();
        if (!Token.isEmpty()) return true;
    }
    Error = TMDServiciosWeb::TextoErrorRespuesta(*r);
    return false;
}

// The failure text of an unsuccessful reply: every entry of "response"."errors".
QString ErrorUPS(const TMDServiciosWeb_RespuestaServicioWeb &r)
{
    // Replies of another shape, such as a network failure or a body that is not JSON, fall back to
    // the general text with status and body.
    if (!r.JSONContent || !r.JSONContent->contains(QStringLiteral("response"))) return TMDServiciosWeb::TextoErrorRespuesta(r);
    QStringList errores;
    // Missing keys yield empty objects and arrays, so a "response" without "errors" gives just the
    // status: "Error: 400 - ".
    for (const QJsonValue &e : r.JSONContent->value(QStringLiteral("response")).toObject().value(QStringLiteral("errors")).toArray()) {
        const QJsonObject o = e.toObject();
        // Going through QVariant makes a numeric code readable as well; QJsonValue::toString would
        // give an empty text for a number. Code 7 with message "x" gives "code: 7 message: x".
        errores << QStringLiteral("code: ") + o.value(QStringLiteral("code")).toVariant().toString() + QStringLiteral(" message: ")
                + o.value(QStringLiteral("message")).toVariant().toString();
    }
    return QStringLiteral("Error: ") + QString::number(r.StatusCode) + QStringLiteral(" - ") + errores.join(QStringLiteral("\r\n"));
}

} // namespace

QString TMDServiciosWeb::ObtenerDescripcionServicioUPS(const QString &Codigo)
{
    // Built once, on the first call. An unknown code gives an empty description, and the booking
    // still sends the code itself.
    static const QHash<QString, QString> kServicios{
        {"01", "Next Day Air"}, {"02", "2nd Day Air"}, {"03", "Ground"}, {"07", "Express"}, {"08", "Expedited"},
        {"11", "UPS Standard"}, {"12", "3 Day Select"}, {"13", "Next Day Air Saver"}, {"14", "UPS Next Day Air Early"},
        {"17", "UPS Worldwide Economy DDU"}, {"54", "Express Plus"}, {"59", "2nd Day Air A.M."}, {"65", "UPS Saver"},
        {"70", "UPS Access Point Economy"}, {"71", "UPS Worldwide Express Freight Midday"}, {"72", "UPS Worldwide Economy DDP"},
        {"74", "UPS Express 12:00"}, {"75", "UPS Heavy Goods"}, {"82", "UPS Today Standard"}, {"83", "UPS Today Dedicated Courier"},
        {"84", "UPS Today Intercity"}, {"85", "UPS Today Express"}, {"86", "UPS Today Express Saver"},
        {"96", "UPS Worldwide Express Freight"}};
    return kServicios.value(Codigo);
}

QString TMDServiciosWeb::ObtenerDescripcionPaqueteUPS(const QString &Codigo)
{
    static const QHash<QString, QString> kPaquetes{
        {"01", "UPS Letter"}, {"02", "Customer Supplied Package"}, {"03", "Tube"}, {"04", "PAK"}, {"21", "UPS Express Box"},
        {"24", "UPS 25KG Box"}, {"25", "UPS 10KG Box"}, {"30", "Pallet"}, {"56", "Flats"}, {"57", "Parcels"}, {"58", "BPM"},
        {"59", "First Clas"}, {"60", "Priority"}, {"61", "Machineables "}, {"62", "Irregulars "}, {"63", "Parcel Post"},
        {"64", "BPM Parcel"}, {"65", "Media Mail"}, {"66", "BPM Flat"}, {"67", "Standard Flat"}};
    return kPaquetes.value(Codigo);
}

// Builds the booking body from the inside out and adds it to Body, which the caller must have
// created as a JSON object. Each part is filled before it is added to its parent, so a new key
// belongs above the line that adds its object. When the extension module implements the method, it
// supplies the whole body and nothing below runs.
void TMDServiciosWeb::ObtenerDatosEnvio_UPS_REST(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Body)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvio_UPS_REST"))) {
        MDServiciosWebExt->ObtenerDatosEnvio_UPS_REST(CfgEtiqueta, NumeroAlbaran, Body);
        return;
    }
    TStringList p;
    p.setText(CfgEtiqueta);
    auto parametro = [&](const char *clave) { return p.Values(QLatin1String(clave)); };
    TMDServiciosWeb_DatosExpedicion d;
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, d, QString());

    TValorJSON remitente = TValorJSON::Objeto();
    // A configured name replaces the note's sender name and is also sent as the displayable
    // company name; without it that second key is left out.
    const QString nombre = parametro("NombreShipper");
    remitente.Agregar(QStringLiteral("Name"), nombre.isEmpty() ? d.Emisor_Nombre() : nombre);
    if (!nombre.isEmpty()) remitente.Agregar(QStringLiteral("CompanyDisplayableName"), nombre);
    // The key is omitted, not sent empty, when no contact is configured.
    if (!parametro("ContactoShipper").isEmpty()) remitente.Agregar(QStringLiteral("AttentionName"), parametro("ContactoShipper"));
    remitente.Agregar(QStringLiteral("TaxIdentificationNumber"), d.Emisor_CIF());
    remitente.Agregar(QStringLiteral("Phone"),
                      TelefonoUPS(parametro("TelefonoShipper").isEmpty() ? d.Emisor_Telefono() : parametro("TelefonoShipper")));
    remitente.Agregar(QStringLiteral("ShipperNumber"), parametro("CuentaClienteUPS"));
    remitente.Agregar(QStringLiteral("Address"),
                      DireccionUPS(d.Emisor_Direccion(), d.Emisor_Poblacion(), d.Emisor_CodigoPostal(), QStringLiteral("ES")));

    // Keeps the first number when the field holds several, then drops spaces and points: "912
    // 34.56 / 600-1" is cut to "912 34.56 " and ends as "9123456". The cuts must come before the
    // cleaning only in the sense that both work on the same text; neither adds characters.
    QString telefono = AntesDeUPS(AntesDeUPS(d.Destinatario_Telefono(), u'/'), u'-');
    telefono.remove(u' ').remove(u'.');
    // The recipient's name stands in for a missing contact, so the attention line is empty only
    // when both are.
    const QString contacto = d.Destinatario_PersonaContacto().isEmpty() ? d.Destinatario_Nombre() : d.Destinatario_PersonaContacto();
    TValorJSON destinatario = TValorJSON::Objeto();
    destinatario.Agregar(QStringLiteral("Name"), d.Destinatario_Nombre().left(35));
    destinatario.Agregar(QStringLiteral("AttentionName"), contacto.left(35));
    destinatario.Agregar(QStringLiteral("Phone"), TelefonoUPS(telefono));
    // The recipient's town is cut to 30 characters, and an empty country code becomes "ES". The
    // sender's address above has its country fixed to "ES".
    destinatario.Agregar(QStringLiteral("Address"),
                         DireccionUPS(d.Destinatario_Direccion(), d.Destinatario_Poblacion().left(30), d.Destinatario_CodigoPostal(),
                                      d.Destinatario_CodigoPais().isEmpty() ? QStringLiteral("ES") : d.Destinatario_CodigoPais()));

    TValorJSON cuenta = TValorJSON::Objeto();
    // The same account as in "ShipperNumber", so the charge is billed to the sender's own account.
    cuenta.Agregar(QStringLiteral("AccountNumber"), parametro("CuentaClienteUPS"));
    TValorJSON cargo = TValorJSON::Objeto();
    cargo.Agregar(QStringLiteral("Type"), "01");
    cargo.Agregar(QStringLiteral("BillShipper"), cuenta);
    TValorJSON cargos = TValorJSON::Lista();
    cargos.Agregar(cargo);
    TValorJSON pago = TValorJSON::Objeto();
    pago.Agregar(QStringLiteral("ShipmentCharge"), cargos);

    TValorJSON dimensiones = TValorJSON::Objeto();
    dimensiones.Agregar(QStringLiteral("UnitOfMeasurement"), CodigoUPS(parametro("UnidadMedidaPaquete"), QString()));
    dimensiones.Agregar(QStringLiteral("Length"), parametro("LargoPaquete"));
    dimensiones.Agregar(QStringLiteral("Width"), parametro("AnchoPaquete"));
    dimensiones.Agregar(QStringLiteral("Height"), parametro("AltoPaquete"));
    TValorJSON peso = TValorJSON::Objeto();
    peso.Agregar(QStringLiteral("UnitOfMeasurement"), CodigoUPS(parametro("UnidadPesoPaquete"), QString()));
    // Weight and measures come from the settings and not from the note, and they describe one
    // parcel. The same object is repeated below, so "PesoPaquete" 2 with three parcels declares
    // three parcels of 2 each, not a total of 2.
    peso.Agregar(QStringLiteral("Weight"), parametro("PesoPaquete"));
    TValorJSON paquete = TValorJSON::Objeto();
    paquete.Agregar(QStringLiteral("Description"), "");
    paquete.Agregar(QStringLiteral("Packaging"), CodigoUPS(parametro("CodigoPaquete"), ObtenerDescripcionPaqueteUPS(parametro("CodigoPaquete"))));
    paquete.Agregar(QStringLiteral("Dimensions"), dimensiones);
    paquete.Agregar(QStringLiteral("PackageWeight"), peso);
    TValorJSON paquetes = TValorJSON::Lista();
    // At least one parcel is sent: a note with 0 gives one entry, a note with 3 gives three
    // identical ones.
    for (int i = 0; i < std::max(d.Bultos(), 1); ++i) paquetes.Agregar(paquete);

    TValorJSON envio = TValorJSON::Objeto();
    envio.Agregar(QStringLiteral("Description"), d.DescripcionMercancia().left(50));
    envio.Agregar(QStringLiteral("Shipper"), remitente);
    envio.Agregar(QStringLiteral("ShipTo"), destinatario);
    envio.Agregar(QStringLiteral("PaymentInformation"), pago);
    envio.Agregar(QStringLiteral("Service"), CodigoUPS(parametro("TipoServicio"), ObtenerDescripcionServicioUPS(parametro("TipoServicio"))));
    envio.Agregar(QStringLiteral("Package"), paquetes);

    TValorJSON formato = TValorJSON::Objeto();
    formato.Agregar(QStringLiteral("Code"), parametro("TipoEtiqueta"));
    TValorJSON etiqueta = TValorJSON::Objeto();
    etiqueta.Agregar(QStringLiteral("LabelImageFormat"), formato);
    // The size is sent for every label type here, while the label recovery leaves it out for GIF.
    etiqueta.Agregar(QStringLiteral("LabelStockSize"), TamanoEtiquetaUPS(p));

    TValorJSON peticion = TValorJSON::Objeto();
    peticion.Agregar(QStringLiteral("Request"), PeticionBaseUPS(NumeroAlbaran));
    peticion.Agregar(QStringLiteral("Shipment"), envio);
    peticion.Agregar(QStringLiteral("LabelSpecification"), etiqueta);
    Body.Agregar(QStringLiteral("ShipmentRequest"), peticion);
}

// Builds the label request for the shipment recorded in the note. It must run after the note has
// been marked, since the tracking number is read from the row and not passed in; run earlier, it
// would ask for whatever the note held before. The extension module can replace it entirely.
void TMDServiciosWeb::ObtenerDatosEtiqueta_UPS_REST(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Body)
{
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEtiqueta_UPS_REST"))) {
        MDServiciosWebExt->ObtenerDatosEtiqueta_UPS_REST(CfgEtiqueta, NumeroAlbaran, Body);
        return;
    }
    TStringList p;
    p.setText(CfgEtiqueta);
    const QString tipo = p.Values(QStringLiteral("TipoEtiqueta"));
    bool fallida = false;
    const QString envio = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT IdEnvio FROM ALBARAN WHERE NumeroAlbaran = ") + Entrecomillar(QString::number(NumeroAlbaran)), QString(),
        QString(), fallida);
    // With fallida set, the returned text is the failure reason; thrown here, it cannot go out as
    // a tracking number.
    if (fallida) throw std::runtime_error(envio.toStdString());

    TValorJSON formato = TValorJSON::Objeto();
    formato.Agregar(QStringLiteral("Code"), tipo);
    TValorJSON etiqueta = TValorJSON::Objeto();
    etiqueta.Agregar(QStringLiteral("LabelImageFormat"), formato);
    if (tipo != QLatin1String("GIF")) etiqueta.Agregar(QStringLiteral("LabelStockSize"), TamanoEtiquetaUPS(p));
    TValorJSON idioma = TValorJSON::Objeto();
    idioma.Agregar(QStringLiteral("LanguageCode"), "spa");
    idioma.Agregar(QStringLiteral("DialectCode"), "ES");
    idioma.Agregar(QStringLiteral("Code"), "01");
    TValorJSON peticion = TValorJSON::Objeto();
    peticion.Agregar(QStringLiteral("Request"), PeticionBaseUPS(NumeroAlbaran));
    peticion.Agregar(QStringLiteral("LabelSpecification"), etiqueta);
    peticion.Agregar(QStringLiteral("Translate"), idioma);
    peticion.Agregar(QStringLiteral("TrackingNumber"), envio);
    Body.Agregar(QStringLiteral("LabelRecoveryRequest"), peticion);
}

// The goods value is accepted but not used. An exception in any step ends in the catch at the
// bottom, which gives its message as an error.
void TMDServiciosWeb::GenerarExpedicionUPS(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran, double,
                                           QString &Resultado)
{
    Resultado.clear();
    try {
        TValorJSON cuerpo = TValorJSON::Objeto();
        // The body is built before the token is requested, so a failure while reading the note's
        // data ends the booking without contacting UPS.
        ObtenerDatosEnvio_UPS_REST(CfgEtiqueta, NumeroAlbaran, cuerpo);
        std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> respuesta;
        QString token;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorUPS,
                                              QStringLiteral("GenerarExpedicion_") + QString::number(NumeroAlbaran));
            // Logged ahead of the token request, so the log holds the body even when
            // authentication fails.
            GuardarLogEnvio(QString::fromUtf8(cuerpo.Escribir()));
            // On failure Resultado already holds the reason, and the note has not been touched.
            if (!TokenUPS(*this, CfgServicioWeb, token, Resultado)) return;
            respuesta = PeticionPOST(ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLEnvios")), token, &cuerpo, QString());
            // MsgError takes precedence: when there is one, it is logged in place of the body.
            GuardarLogRespuesta(respuesta->MsgError.isEmpty() ? respuesta->StringContent : respuesta->MsgError);
        }
        if (respuesta->StatusCode != 200) {
            Resultado = ErrorUPS(*respuesta);
            return;
        }
        // A missing level yields an empty object and finally an empty text, so the one check below
        // covers every incomplete reply.
        const QString envio = respuesta->JSONContent ? respuesta->JSONContent->value(QStringLiteral("ShipmentResponse"))
                                                           .toObject()
                                                           .value(QStringLiteral("ShipmentResults"))
                                                           .toObject()
                                                           .value(QStringLiteral("ShipmentIdentificationNumber"))
                                                           .toString()
                                                     : QString();
        if (envio.isEmpty()) {
            Resultado = QStringLiteral("Error: La respuesta de UPS no contiene el número de la expedición.");
            return;
        }
        const QString sinEtiquetas;
        // Must precede the label body, which reads the shipment number back from the database.
        MarcarExpedicionCorrecta(NumeroAlbaran, envio, &sinEtiquetas);

        TValorJSON peticionEtiqueta = TValorJSON::Objeto();
        ObtenerDatosEtiqueta_UPS_REST(CfgEtiqueta, NumeroAlbaran, peticionEtiqueta);
        // Uses the token obtained for the booking; no second authentication takes place.
        const auto etiquetas =
            PeticionPOST(ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLEtiquetas")), token, &peticionEtiqueta, QString());
        if (etiquetas->StatusCode != 200) {
            Resultado = ErrorUPS(*etiquetas);
            return;
        }
        const QJsonValue resultados = etiquetas->JSONContent ? etiquetas->JSONContent->value(QStringLiteral("LabelRecoveryResponse"))
                                                                   .toObject()
                                                                   .value(QStringLiteral("LabelResults"))
                                                             : QJsonValue();
        // One label, or a list of them.
        QJsonArray lista;
        // Wrapping a single object in the list lets one loop serve both shapes. A missing or null
        // value matches neither test, leaves the list empty and is reported below.
        if (resultados.isArray()) lista = resultados.toArray();
        else if (resultados.isObject()) lista.append(resultados);
        if (lista.isEmpty()) {
            Resultado = QStringLiteral("Error: La respuesta de UPS no contiene la etiqueta.");
            return;
        }
        TStringList parametros;
        parametros.setText(CfgEtiqueta);
        const bool gif = parametros.Values(QStringLiteral("TipoEtiqueta")) == QLatin1String("GIF");
        for (const QJsonValue &r : lista) {
            const QString base64 =
                r.toObject().value(QStringLiteral("LabelImage")).toObject().value(QStringLiteral("GraphicImage")).toString();
            const auto contenido = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // The empty check is needed on its own because an empty text decodes without error. It
            // also catches an entry that lacks "LabelImage" or "GraphicImage", since the chained
            // lookups then give an empty text.
            if (base64.isEmpty() || !contenido) throw std::runtime_error("La etiqueta recibida de UPS no está en Base64.");
            // GIF bytes are stored exactly as decoded, since any change of encoding or line ends
            // would corrupt the image. Other types are printer text: they are read as Windows-1252
            // and pass through LineasEtiquetaTexto first.
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, gif ? *contenido : LineasEtiquetaTexto(Cp1252::decode(*contenido)),
                                     QStringLiteral("Etiqueta-") + envio, QStringLiteral("EtiquetaUPS"),
                                     gif ? QStringLiteral("GIF") : QStringLiteral("TXT"));
        }
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}

// Cancels at UPS first and clears the note last, with a token requested just for this call. A
// failed token, a status other than 200 or an exception before the last step leaves the note's
// shipment in place.
void TMDServiciosWeb::EliminarExpedicionUPS(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                            QString &Resultado)
{
    Resultado.clear();
    try {
        std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> respuesta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorUPS,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran));
            // The identifier becomes part of the path, so it is encoded: a "/" inside it would
            // otherwise start another segment. "A/1" is sent as "A%2F1".
            const QString direccion = ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLCancelarEnvios")) + u'/'
                + QString::fromLatin1(QUrl::toPercentEncoding(IdEnvio));
            // A cancellation has no body, so the address is what gets logged as the request.
            GuardarLogEnvio(direccion);
            QString token;
            if (!TokenUPS(*this, CfgServicioWeb, token, Resultado)) return;
            respuesta = PeticionDELETE(direccion, token);
            GuardarLogRespuesta(respuesta->MsgError.isEmpty() ? respuesta->StringContent : respuesta->MsgError);
        }
        if (respuesta->StatusCode != 200) {
            Resultado = ErrorUPS(*respuesta);
            return;
        }
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}
