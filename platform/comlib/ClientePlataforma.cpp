// One JSON call to a service of the library over platform/net's HTTP client.
#include "platform/comlib/ClientePlataforma.h"

#include "platform/net/ClienteHTTP.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QUrl>

// Sends one JSON request to a service address and sorts the outcome into an object, the raw bytes
// and an error text. The address is judged before the credentials go into a header; the request is
// then built and sent, and the answer is judged by its HTTP status first and its "error" member
// second. No state is kept between calls.
bool DireccionServicioPermitida(const QString &Direccion, QString &Error)
{
    const QUrl url(Direccion.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        Error = QStringLiteral("Error: La dirección del servicio no es válida: ") + Direccion;
        return false;
    }
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https")) return true;
    if (esquema == QLatin1String("http")) {
        const QString host = url.host().toLower();
        const QHostAddress ip(host);
        if (host == QLatin1String("localhost") || (!ip.isNull() && ip.isLoopback())) return true;
        Error = QStringLiteral("Error: La dirección del servicio debe usar HTTPS: ") + Direccion;
        return false;
    }
    Error = QStringLiteral("Error: La dirección del servicio no es HTTP ni HTTPS: ") + Direccion;
    return false;
}

QString CodificarParteRuta(const QString &Texto)
{
    // The slash is encoded too, so a value stays within one path part: "a/b c" becomes
    // "a%2Fb%20c". Encode the parts one by one, not a whole path.
    return QString::fromLatin1(QUrl::toPercentEncoding(Texto));
}

bool LlamarServicio(const TLlamadaServicio &Llamada, QJsonObject &Respuesta, QByteArray &Bytes, QString &Error)
{
    // Both outputs are emptied before anything can fail, so an early return does not leave an
    // earlier call's answer in them.
    Respuesta = QJsonObject();
    Bytes.clear();
    QString base = Llamada.Base.trimmed();
    while (base.endsWith(u'/')) base.chop(1);
    if (!DireccionServicioPermitida(base, Error)) return false;
    TPeticionHTTP peticion;
    // Ruta has to begin with "/": joined straight to the host, other text would become part of the
    // host name that was checked above.
    peticion.Direccion = base + Llamada.Ruta;
    peticion.Metodo = Llamada.Metodo;
    peticion.TamanoMaximoRespuesta = Llamada.TamanoMaximoRespuesta;
    const QByteArray credencial = (Llamada.Usuario + u':' + Llamada.Clave).toUtf8().toBase64();
    peticion.Cabeceras.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Basic ") + credencial});
    peticion.Cabeceras.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
    if (Llamada.Metodo != "GET") {
        peticion.Cabeceras.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
        peticion.Cuerpo = QJsonDocument(Llamada.Cuerpo).toJson(QJsonDocument::Compact);
    }
    TRespuestaHTTP respuesta;
    QString errorRed;
    if (!EnviarPeticionHTTP(peticion, respuesta, errorRed)) {
        Error = QStringLiteral("Error: ") + errorRed;
        return false;
    }
    // Kept before the status is judged, so a caller can still read the body of a refused request.
    Bytes = respuesta.Cuerpo;
    const QJsonDocument json = QJsonDocument::fromJson(respuesta.Cuerpo);
    if (json.isObject()) Respuesta = json.object();
    const QString errorServicio = Respuesta.value(QStringLiteral("error")).toString();
    if (respuesta.Estado < 200 || respuesta.Estado > 299) {
        Error = QStringLiteral("Error: El servicio respondió HTTP %1").arg(respuesta.Estado);
        if (!errorServicio.isEmpty()) Error += QStringLiteral(": ") + errorServicio;
        return false;
    }
    if (!errorServicio.isEmpty()) {
        Error = QStringLiteral("Error: ") + errorServicio;
        return false;
    }
    return true;
}
