// One HTTP(S) request through libcurl's easy interface, its answer kept in memory.
#include "platform/net/ClienteHTTP.h"

#include <QFile>
#include <QUrl>

#include "platform/net/CurlComun.h"

#include <curl/curl.h>

#include <memory>

namespace {

using curl_comun::IniciarLibreria;
using curl_comun::LiberarCurl;
using curl_comun::LiberarLista;

struct Recepcion
{
    QByteArray *cuerpo;
    qint64 limite;
    bool excedido = false;
};

size_t Recibir(char *datos, size_t tamano, size_t n, void *usuario)
{
    auto *r = static_cast<Recepcion *>(usuario);
    const size_t total = tamano * n;
    if (qint64(r->cuerpo->size()) + qint64(total) > r->limite) {
        r->excedido = true;
        return 0; // stops the transfer
    }
    r->cuerpo->append(datos, qsizetype(total));
    return total;
}

// Collects the headers of each answer; a new status line (an interim answer or a further
// one) starts the list again.
size_t RecibirCabecera(char *datos, size_t tamano, size_t n, void *usuario)
{
    auto *cabeceras = static_cast<QList<std::pair<QByteArray, QByteArray>> *>(usuario);
    const size_t total = tamano * n;
    const QByteArray linea = QByteArray(datos, qsizetype(total)).trimmed();
    if (linea.startsWith("HTTP/")) {
        cabeceras->clear();
    } else if (const qsizetype dos = linea.indexOf(':'); dos > 0) {
        cabeceras->append({linea.left(dos).trimmed(), linea.mid(dos + 1).trimmed()});
    }
    return total;
}

// The failures callers retry, by the library's code, when no status line came.
QString Clasificar(CURLcode codigo, long estado)
{
    if (estado != 0) return QString();
    switch (codigo) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return QString::fromLatin1(kErrorEnvioDatos) + QStringLiteral(": ");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: // an answer without status line (HTTP/0.9)
        return QString::fromLatin1(kErrorRespuestaNoValida) + QStringLiteral(": ");
    default:
        return QString();
    }
}

// A header fit for the request: no line breaks.
bool CabeceraValida(const QByteArray &t)
{
    return !t.contains('\r') && !t.contains('\n');
}

} // namespace

bool EnviarPeticionHTTP(const TPeticionHTTP &Peticion, TRespuestaHTTP &Respuesta, QString &Error)
{
    Error.clear();
    Respuesta = TRespuestaHTTP();
    const QUrl url(Peticion.Direccion.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        Error = QStringLiteral("Dirección HTTP no válida: ") + Peticion.Direccion;
        return false;
    }
    for (const auto &[nombre, valor] : Peticion.Cabeceras)
        if (nombre.isEmpty() || !CabeceraValida(nombre) || !CabeceraValida(valor)) {
            Error = QStringLiteral("Cabecera HTTP no válida: ") + QString::fromUtf8(nombre);
            return false;
        }
    if (!CabeceraValida(Peticion.Metodo) || Peticion.Metodo.isEmpty()) {
        Error = QStringLiteral("Método HTTP no válido.");
        return false;
    }
    IniciarLibreria();
    std::unique_ptr<CURL, LiberarCurl> curl(curl_easy_init());
    if (!curl) {
        Error = QStringLiteral("No se ha podido iniciar la conexión HTTP.");
        return false;
    }
    std::unique_ptr<curl_slist, LiberarLista> cabeceras;
    for (const auto &[nombre, valor] : Peticion.Cabeceras) {
        const QByteArray linea = nombre + ": " + valor;
        curl_slist *nueva = curl_slist_append(cabeceras.get(), linea.constData());
        if (!nueva) {
            Error = QStringLiteral("No hay memoria para la petición HTTP.");
            return false;
        }
        (void)cabeceras.release();
        cabeceras.reset(nueva);
    }
    // "Expect: 100-continue" would add a round trip for larger bodies.
    if (curl_slist *nueva = curl_slist_append(cabeceras.get(), "Expect:")) {
        (void)cabeceras.release();
        cabeceras.reset(nueva);
    }

    CURL *c = curl.get();
    char errorCurl[CURL_ERROR_SIZE] = {};
    const QByteArray direccion = url.toEncoded();
    const QByteArray ca = QFile::encodeName(Peticion.ArchivoCA);
    Recepcion recepcion{&Respuesta.Cuerpo, Peticion.TamanoMaximoRespuesta};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorCurl);
    curl_easy_setopt(c, CURLOPT_URL, direccion.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(Peticion.SegundosConexion));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(Peticion.SegundosTotal));
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // The client certificate and its key, from memory (copied by the library).
    curl_blob certificado{const_cast<char *>(Peticion.CertificadoClientePEM.constData()),
                          size_t(Peticion.CertificadoClientePEM.size()), CURL_BLOB_COPY};
    curl_blob clave{const_cast<char *>(Peticion.ClaveClientePEM.constData()), size_t(Peticion.ClaveClientePEM.size()),
                    CURL_BLOB_COPY};
    if (!Peticion.CertificadoClientePEM.isEmpty() && !Peticion.ClaveClientePEM.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &certificado);
        curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM");
        curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &clave);
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras.get());
    if (Peticion.Metodo == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, Peticion.Metodo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, Peticion.Cuerpo.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Peticion.Cuerpo.size()));
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Recibir);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recepcion);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &RecibirCabecera);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &Respuesta.Cabeceras);
    if (Peticion.TamanoMaximoRespuesta > 0)
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(Peticion.TamanoMaximoRespuesta));

    const CURLcode resultado = curl_easy_perform(c);
    if (recepcion.excedido || resultado == CURLE_FILESIZE_EXCEEDED) {
        Error = QStringLiteral("La respuesta de %1 excede el tamaño máximo de %2 bytes.")
                    .arg(url.toDisplayString(QUrl::RemoveUserInfo))
                    .arg(Peticion.TamanoMaximoRespuesta);
        Respuesta.Cuerpo.clear();
        return false;
    }
    if (resultado != CURLE_OK) {
        long estado = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
        const QString detalle = errorCurl[0] ? QString::fromUtf8(errorCurl) : QString::fromUtf8(curl_easy_strerror(resultado));
        Error = QStringLiteral("Error en la comunicación con ") + url.toDisplayString(QUrl::RemoveUserInfo)
            + QStringLiteral(": ") + Clasificar(resultado, estado) + detalle;
        Respuesta.Cuerpo.clear();
        Respuesta.Cabeceras.clear();
        return false;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &Respuesta.Estado);
    char *tipo = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo) == CURLE_OK && tipo) Respuesta.TipoContenido = tipo;
    return true;
}
