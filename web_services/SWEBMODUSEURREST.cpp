// TMDServiciosWeb: SEUR over its REST interface. A token of the password grant is asked for
// every booking and cancellation and kept only for it; the shipment is posted as a JSON object,
// the note records the shipment and its parcel codes at once, and the labels are fetched,
// stored and printed. The service types come from SEUR's SOAP catalogue (SWEBMODUSEUR.cpp).
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUContextoLog.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SWEBMODX.h"

#include "platform/net/EscritorJSON.h"
#include "platform/net/JsonOrdenado.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/StringList.h"

#include <QJsonArray>

#include <stdexcept>

namespace {

// Books and cancels a delivery note's shipment at SEUR in an order that must hold: get a token,
// post the body, then act on the reply. Booking takes its body from ObtenerDatosEnvioSEUR_REST,
// marks the note once SEUR returns a shipment code, and reuses the same token to fetch the labels.
// Cancelling posts the code alone and annuls the note after SEUR accepts. Failures, including
// standard exceptions, travel as text in Resultado, which stays empty on success. URLs and
// credentials come from CfgServicioWeb, shipment options from CfgEtiqueta.
const QString kProveedorSEURREST = QStringLiteral("SEUR");

// Without the separator the whole text comes back; with the separator in first place the result is
// empty.
QString ParteAntesDe(const QString &Texto, QChar Separador)
{
    const qsizetype i = Texto.indexOf(Separador);
    return i < 0 ? Texto : Texto.left(i);
}

// The password-grant token, or the failure text of the request.
bool TokenSEUR(TMDServiciosWeb &Modulo, const QString &CfgServicioWeb, QString &Token, QString &Error)
{
    // The names passed here are keys of CfgServicioWeb, so renaming one breaks existing
    // configurations.
    auto valor = [&](const char *clave) { return TMDServiciosWeb::ValorConfiguracion(CfgServicioWeb, QLatin1String(clave)); };
    const auto r = Modulo.PeticionToken(valor("URLAutenticacion"),
                                        {{QStringLiteral("grant_type"), valor("grant_type")},
                                         {QStringLiteral("username"), valor("Usuario")},
                                         {QStringLiteral("password"), valor("ClaveAcceso")},
                                         {QStringLiteral("client_id"), valor("ClientId")},
                                         {QStringLiteral("client_secret"), valor("ClientSecret")}},
                                        QString());
    // JSONContent can be null, so it is tested before use. A 200 whose access_token is absent or
    // empty falls through to the error text, and the caller never goes on with an empty token.
    if (r->StatusCode == 200 && r->JSONContent) {
        Token = r->JSONContent->value(QStringLiteral("access_token")).toString();
        if (!Token.isEmpty()) return true;
    }
    Error = TMDServiciosWeb::TextoErrorRespuesta(*r);
    return false;
}

// The failure text of a reply: every "detail" of its "errors", else its text.
QString ErrorSEURREST(const TMDServiciosWeb_RespuestaServicioWeb &r)
{
    // Two details in a 400 reply give "Error: 400 - first", a line break and "second". Going
    // through QVariant keeps a numeric detail as text, where QJsonValue's own toString would give
    // an empty string. A reply without an "errors" array takes the general text below.
    if (r.JSONContent && r.JSONContent->value(QStringLiteral("errors")).isArray()) {
        QStringList detalles;
        for (const QJsonValue &e : r.JSONContent->value(QStringLiteral("errors")).toArray())
            detalles << e.toObject().value(QStringLiteral("detail")).toVariant().toString();
        return QStringLiteral("Error: ") + QString::number(r.StatusCode) + QStringLiteral(" - ") + detalles.join(QStringLiteral("\r\n"));
    }
    return TMDServiciosWeb::TextoErrorRespuesta(r);
}

} // namespace

void TMDServiciosWeb::ObtenerDatosEnvioSEUR_REST(const QString &CfgEtiqueta, int NumeroAlbaran, TValorJSON &Envio)
{
    // An extension that implements this method replaces it whole: it fills Envio itself and none
    // of the defaults below are applied.
    if (MetodoExtImplementado(QStringLiteral("ObtenerDatosEnvioSEUR_REST"))) {
        MDServiciosWebExt->ObtenerDatosEnvioSEUR_REST(CfgEtiqueta, NumeroAlbaran, Envio);
        return;
    }
    TStringList parametros;
    parametros.setText(CfgEtiqueta);
    auto parametro = [&](const char *clave) { return parametros.Values(QLatin1String(clave)); };
    TMDServiciosWeb_DatosExpedicion d;
    ObtenerDatosExpedicionAlbaran(NumeroAlbaran, d, QString());
    const QString albaran = QString::number(NumeroAlbaran);

    // Options left empty in the configuration add no key at all, so SEUR receives no empty
    // serviceCode, productCode or incoterms.
    if (!parametro("TipoServicio").isEmpty()) Envio.Agregar(QStringLiteral("serviceCode"), parametro("TipoServicio"));
    if (!parametro("CodigoProducto").isEmpty()) Envio.Agregar(QStringLiteral("productCode"), parametro("CodigoProducto"));
    Envio.Agregar(QStringLiteral("ref"), albaran);
    // The configured TipoPortes wins over the note's. Either one is compared with the exact word
    // "Debidos", which gives "D"; other values give "P".
    const QString portes = parametro("TipoPortes").isEmpty() ? d.TipoPortes() : parametro("TipoPortes");
    Envio.Agregar(QStringLiteral("paymentType"), portes == QLatin1String("Debidos") ? "D" : "P");
    if (!parametro("Incoterms").isEmpty()) Envio.Agregar(QStringLiteral("incoterms"), parametro("Incoterms"));

    // The receiver's country is already its ISO code ("ES" when the note's country has none).
    const QString iso = d.Destinatario_CodigoPais();
    // The account follows the destination: "PT" takes CCCInternacional, while "ES" or an empty
    // code takes CCCNacional.
    const QString ccc = !iso.isEmpty() && iso != QLatin1String("ES") ? parametro("CCCInternacional") : parametro("CCCNacional");

    // One number is sent even if the note holds several: "912 345 678 / 600 111 222" is cut at the
    // slash and becomes "912345678". Spaces go last, after both cuts.
    QString telefono = ParteAntesDe(ParteAntesDe(d.Destinatario_Telefono(), u'/'), u'-');
    telefono.remove(u' ');
    QString email = ParteAntesDe(d.Destinatario_Email(), u';');
    email.remove(u'-');

    // Sender and receiver share this builder so that both addresses carry the same four keys. The
    // sender's country is fixed as "ES" at its call; the receiver's comes from the note.
    auto direccion = [](const QString &calle, const QString &poblacion, const QString &codigo, const QString &pais) {
        TValorJSON a = TValorJSON::Objeto();
        a.Agregar(QStringLiteral("streetName"), calle);
        a.Agregar(QStringLiteral("cityName"), poblacion);
        a.Agregar(QStringLiteral("postalCode"), codigo);
        a.Agregar(QStringLiteral("country"), pais);
        return a;
    };
    TValorJSON emisor = TValorJSON::Objeto();
    emisor.Agregar(QStringLiteral("name"), d.Emisor_Nombre());
    emisor.Agregar(QStringLiteral("idNumber"), d.Emisor_CIF());
    emisor.Agregar(QStringLiteral("phone"), d.Emisor_Telefono());
    emisor.Agregar(QStringLiteral("email"), d.Emisor_Email());
    emisor.Agregar(QStringLiteral("contactName"), d.Emisor_PersonaContacto());
    emisor.Agregar(QStringLiteral("ccc"), ccc);
    emisor.Agregar(QStringLiteral("address"),
                   direccion(d.Emisor_Direccion(), d.Emisor_Poblacion(), d.Emisor_CodigoPostal(), QStringLiteral("ES")));
    Envio.Agregar(QStringLiteral("sender"), emisor);
    TValorJSON destinatario = TValorJSON::Objeto();
    destinatario.Agregar(QStringLiteral("name"), d.Destinatario_Nombre());
    destinatario.Agregar(QStringLiteral("idNumber"), d.Destinatario_CIF());
    destinatario.Agregar(QStringLiteral("phone"), telefono);
    destinatario.Agregar(QStringLiteral("email"), email);
    destinatario.Agregar(QStringLiteral("contactName"), d.Destinatario_PersonaContacto());
    destinatario.Agregar(QStringLiteral("address"), direccion(d.Destinatario_Direccion(), d.Destinatario_Poblacion(),
                                                              d.Destinatario_CodigoPostal(), d.Destinatario_CodigoPais()));
    Envio.Agregar(QStringLiteral("receiver"), destinatario);

    // A note without a parcel count is still sent as one parcel.
    const int bultos = d.Bultos() > 0 ? d.Bultos() : 1;
    // The note's weight is split evenly: 12 over 5 parcels gives 2.4 each. If the count or the
    // weight is not positive, each parcel weighs 1, which also avoids dividing by zero.
    const double peso = d.Bultos() > 0 && d.Peso() > 0 ? d.Peso() / d.Bultos() : 1;
    TValorJSON paquetes = TValorJSON::Lista();
    for (int i = 1; i <= bultos; ++i) {
        TValorJSON p = TValorJSON::Objeto();
        p.Agregar(QStringLiteral("weight"), NumeroRealJSON(peso));
        p.Agregar(QStringLiteral("width"), 0);
        p.Agregar(QStringLiteral("height"), 0);
        p.Agregar(QStringLiteral("length"), 0);
        // Numbering starts at 1, so note 1234 with two parcels gives "1234-1" and "1234-2", unique
        // within the shipment.
        p.Agregar(QStringLiteral("packReference"), albaran + u'-' + QString::number(i));
        paquetes.Agregar(p);
    }
    Envio.Agregar(QStringLiteral("parcels"), paquetes);
}

void TMDServiciosWeb::GenerarExpedicionSEUR_REST(const QString &CfgEtiqueta, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                 double, QString &Resultado)
{
    // Cleared first, because an empty Resultado is how success is told from failure.
    Resultado.clear();
    try {
        TValorJSON envio = TValorJSON::Objeto();
        ObtenerDatosEnvioSEUR_REST(CfgEtiqueta, NumeroAlbaran, envio);
        // The reply and the token are declared outside the log block because both are needed after
        // it: the reply to read the shipment code, the token for the label request.
        std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> respuesta;
        QString token;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorSEURREST,
                                              QStringLiteral("GenerarExpedicion_") + QString::number(NumeroAlbaran));
            // Logged before the token is asked for, so the body is on record even when
            // authentication fails.
            GuardarLogEnvio(QString::fromUtf8(envio.Escribir()));
            // TokenSEUR has already put its failure text in Resultado, so returning is enough;
            // nothing has been booked and the note is untouched.
            if (!TokenSEUR(*this, CfgServicioWeb, token, Resultado)) return;
            respuesta = PeticionPOST(ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLEnvios")), token, &envio, QString());
            GuardarLogRespuesta(respuesta->MsgError.isEmpty() ? respuesta->StringContent : respuesta->MsgError);
        }
        // Booking succeeds with 201 alone; even a 200 is treated as an error here, unlike in the
        // cancellation and the label request.
        if (respuesta->StatusCode != 201) {
            Resultado = ErrorSEURREST(*respuesta);
            return;
        }
        // A reply without JSON, or without a "data" object, becomes an empty object and is caught
        // by the test for an empty shipment code.
        const QJsonObject datos = respuesta->JSONContent ? respuesta->JSONContent->value(QStringLiteral("data")).toObject() : QJsonObject();
        const QString envioSEUR = datos.value(QStringLiteral("shipmentCode")).toString();
        if (envioSEUR.isEmpty()) {
            Resultado = QStringLiteral("Error: La respuesta de SEUR no contiene el código de la expedición.");
            return;
        }
        QStringList codigos;
        // A missing "ecbs" array gives an empty list and so an empty text; two codes A and B are
        // recorded as "A,B".
        for (const QJsonValue &c : datos.value(QStringLiteral("ecbs")).toArray()) codigos << c.toString();
        const QString etiquetas = codigos.join(u',');
        // Must come before the label request: the shipment already exists at SEUR, so a failure
        // from here on reports an error but leaves its code on the note, where it can serve to
        // cancel.
        MarcarExpedicionCorrecta(NumeroAlbaran, envioSEUR, &etiquetas);

        // This one value goes into the request and also decides how the reply is read, so both
        // must use the same setting.
        const QString tipo = ValorConfiguracion(CfgServicioWeb, QStringLiteral("TipoEtiqueta"));
        const auto respuestaEtiquetas =
            PeticionGET(ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLEtiquetas")) + QStringLiteral("?code=") + envioSEUR
                            + QStringLiteral("&type=") + tipo
                            + QStringLiteral("&entity=EXPEDITIONS&templateType=NORMAL&outputType=LABEL&qr=FALSE"),
                        token);
        if (respuestaEtiquetas->StatusCode != 200) {
            Resultado = ErrorSEURREST(*respuestaEtiquetas);
            return;
        }
        if (!respuestaEtiquetas->JSONContent || !respuestaEtiquetas->JSONContent->value(QStringLiteral("data")).isArray()) {
            Resultado = QStringLiteral("Error: La respuesta de SEUR no contiene las etiquetas.");
            return;
        }
        // The comparison is exact and case-sensitive. "PDF" reads the "pdf" member and stores a
        // PDF; other values read "label" and store a TXT.
        const bool pdf = tipo == QLatin1String("PDF");
        for (const QJsonValue &e : respuestaEtiquetas->JSONContent->value(QStringLiteral("data")).toArray()) {
            const QString base64 = e.toObject().value(pdf ? QStringLiteral("pdf") : QStringLiteral("label")).toString();
            // Decoding stops at the first invalid character instead of skipping it, so a damaged
            // label is not printed. The exception ends the loop and becomes the error text; labels
            // handled earlier in the list stay stored and printed.
            const auto contenido = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!contenido) throw std::runtime_error("La etiqueta recibida no está en Base64.");
            // PDF bytes must pass unchanged. Text labels are read as Windows-1252 and go through
            // LineasEtiquetaTexto first.
            GuardarEImprimirEtiqueta(NumeroAlbaran, CfgServicioWeb, pdf ? *contenido : LineasEtiquetaTexto(Cp1252::decode(*contenido)),
                                     QStringLiteral("Etiqueta-") + envioSEUR, QStringLiteral("EtiquetaSEUR"),
                                     pdf ? QStringLiteral("PDF") : QStringLiteral("TXT"));
        }
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}

void TMDServiciosWeb::EliminarExpedicionSEUR_REST(const QString &IdEnvio, const QString &CfgServicioWeb, int NumeroAlbaran,
                                                  QString &Resultado)
{
    Resultado.clear();
    try {
        TValorJSON cuerpo = TValorJSON::Objeto();
        // The service takes a list of codes; this sends a list of one.
        cuerpo.Agregar(QStringLiteral("codes"), TValorJSON::Lista(QStringList{IdEnvio}));
        std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> respuesta;
        {
            const TContextoLogServicioWeb log(*this, CfgServicioWeb, kProveedorSEURREST,
                                              QStringLiteral("EliminarExpedicion_") + QString::number(NumeroAlbaran));
            GuardarLogEnvio(QString::fromUtf8(cuerpo.Escribir()));
            QString token;
            // On failure the note keeps its shipment, and Resultado already holds the reason.
            if (!TokenSEUR(*this, CfgServicioWeb, token, Resultado)) return;
            respuesta = PeticionPOST(ValorConfiguracion(CfgServicioWeb, QStringLiteral("URLCancelarEnvios")), token, &cuerpo, QString());
            GuardarLogRespuesta(respuesta->MsgError.isEmpty() ? respuesta->StringContent : respuesta->MsgError);
        }
        // The cancellation is confirmed with 200, not with the 201 of a booking.
        if (respuesta->StatusCode != 200) {
            Resultado = ErrorSEURREST(*respuesta);
            return;
        }
        // Reached only after SEUR has accepted, so a rejected cancellation leaves the note
        // pointing to a shipment that still exists.
        AnularExpedicionAlbaran(NumeroAlbaran, IdEnvio);
    } catch (const std::exception &e) {
        Resultado = QStringLiteral("Error: ") + QString::fromStdString(e.what());
    }
}
