// TMDServiciosWeb: the access-token request of the carriers' REST services (a form-encoded
// POST) and the failure text of a REST reply.
#include "web_services/SWEBMODU.h"

#include "platform/net/ClienteHTTP.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>

// Posts the fields as a form and reports failures inside the reply object instead of throwing:
// StatusCode holds the HTTP status, or -1 with the reason in MsgError when the request fails or an
// exception is caught. The body is kept as text and, if it parses, also as a JSON object or array,
// so callers must check both status and JSON before they read a token. TextoErrorRespuesta turns
// such a reply into an error text.
std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb>
TMDServiciosWeb::PeticionToken(const QString &URL, const QList<std::pair<QString, QString>> &Campos, const QString &Autorizacion)
{
    auto respuesta = std::make_unique<TMDServiciosWeb_RespuestaServicioWeb>();
    try {
        TPeticionHTTP peticion;
        peticion.Direccion = URL;
        peticion.Metodo = "POST";
        peticion.Cabeceras = {{"Accept", "*/*"}, {"Content-Type", "application/x-www-form-urlencoded"}, {"Cache-Control", "no-cache"}};
        if (!Autorizacion.isEmpty()) peticion.Cabeceras.append({"Authorization", Autorizacion.toUtf8()});
        QByteArrayList campos;
        // Names and values are encoded before joining, or a "&" inside a value would start a new
        // field: "a&b" travels as "a%26b".
        for (const auto &[nombre, valor] : Campos)
            campos << QUrl::toPercentEncoding(nombre) + '=' + QUrl::toPercentEncoding(valor);
        peticion.Cuerpo = campos.join('&');
        TRespuestaHTTP http;
        QString error;
        if (!EnviarPeticionHTTP(peticion, http, error)) {
            respuesta->StatusCode = -1;
            respuesta->MsgError = error;
            return respuesta;
        }
        respuesta->StatusCode = int(http.Estado);
        respuesta->StringContent = QString::fromUtf8(http.Cuerpo);
        QJsonParseError lectura;
        const QJsonDocument documento = QJsonDocument::fromJson(http.Cuerpo, &lectura);
        // A body that is not JSON is no failure here; it remains available as text.
        if (lectura.error == QJsonParseError::NoError) {
            if (documento.isArray()) respuesta->JSONContentArray = documento.array();
            else if (documento.isObject()) respuesta->JSONContent = documento.object();
        }
    } catch (const std::exception &e) {
        respuesta->StatusCode = -1;
        respuesta->MsgError = QString::fromUtf8(e.what());
    }
    return respuesta;
}

QString TMDServiciosWeb::TextoErrorRespuesta(const TMDServiciosWeb_RespuestaServicioWeb &Respuesta)
{
    // The body wins over MsgError: status 401 with body "denied" gives "Error: 401 - denied".
    const QString texto = Respuesta.StringContent.isEmpty() ? Respuesta.MsgError : Respuesta.StringContent;
    return QStringLiteral("Error: ") + QString::number(Respuesta.StatusCode) + QStringLiteral(" - ") + texto;
}
