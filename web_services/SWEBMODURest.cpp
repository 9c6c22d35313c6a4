// TMDServiciosWeb: the REST call of the carrier routines, a JSON request whose reply comes back
// as a small object instead of an exception.
#include "web_services/SWEBMODU.h"

#include "platform/net/ClienteHTTP.h"
#include "platform/net/EscritorJSON.h"

#include <QJsonDocument>
#include <QJsonParseError>

std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> TMDServiciosWeb::PeticionREST(const QString &URL, const QString &Token,
                                                                                     const QString &Metodo,
                                                                                     const TValorJSON *Cuerpo,
                                                                                     const QString &TokenCabecera)
{
    auto respuesta = std::make_unique<TMDServiciosWeb_RespuestaServicioWeb>();
    try {
        TPeticionHTTP peticion;
        peticion.Direccion = URL;
        peticion.Cabeceras = {{"Accept", "*/*"}, {"Content-Type", "application/json"}, {"Cache-Control", "no-cache"}};
        if (!TokenCabecera.isEmpty()) peticion.Cabeceras.append({"Token", TokenCabecera.toUtf8()});
        if (!Token.isEmpty()) peticion.Cabeceras.append({"Authorization", "Bearer " + Token.toUtf8()});
        if (Metodo == QLatin1String("PUT") || Metodo == QLatin1String("POST")) peticion.Metodo = Metodo.toLatin1();
        else if (Metodo == QLatin1String("DEL")) peticion.Metodo = "DELETE";
        else peticion.Metodo = "GET";
        if (peticion.Metodo != "GET" && Cuerpo) peticion.Cuerpo = Cuerpo->Escribir();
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

std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> TMDServiciosWeb::PeticionGET(const QString &URL, const QString &Token)
{
    return PeticionREST(URL, Token, QStringLiteral("GET"), nullptr, QString());
}

std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> TMDServiciosWeb::PeticionPOST(const QString &URL, const QString &Token,
                                                                                     const TValorJSON *Cuerpo,
                                                                                     const QString &TokenCabecera)
{
    return PeticionREST(URL, Token, QStringLiteral("POST"), Cuerpo, TokenCabecera);
}

std::unique_ptr<TMDServiciosWeb_RespuestaServicioWeb> TMDServiciosWeb::PeticionDELETE(const QString &URL, const QString &Token)
{
    return PeticionREST(URL, Token, QStringLiteral("DEL"), nullptr, QString());
}
