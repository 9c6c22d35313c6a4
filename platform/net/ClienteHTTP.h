#pragma once
// HTTP and HTTPS requests through libcurl: one request, its answer read into memory up to a
// size limit, bounded times for connecting and for the whole exchange, the server's
// certificate and host name checked against the system's authorities (or a named CA file),
// TLS 1.2 at least, no redirections followed and only the http and https schemes. The body
// arrives as the server sent it: an "Accept-Encoding" header of the caller is sent as written
// and nothing is decoded.
#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

struct TPeticionHTTP
{
    QString Direccion;         // http:// or https:// address
    QByteArray Metodo = "POST"; // "GET" sends no body
    QList<std::pair<QByteArray, QByteArray>> Cabeceras;
    QByteArray Cuerpo;
    QString ArchivoCA;         // PEM authorities to trust instead of the system's; empty: the system's
    QByteArray CertificadoClientePEM; // the client certificate presented to the server, with
    QByteArray ClaveClientePEM;       // its unencrypted private key; none when either is empty
    int SegundosConexion = 20;
    int SegundosTotal = 60;
    qint64 TamanoMaximoRespuesta = 4 * 1024 * 1024; // bytes of the answer's body
};

struct TRespuestaHTTP
{
    long Estado = 0; // the HTTP status code; 0 when no answer came
    QByteArray TipoContenido;
    QByteArray Cuerpo;
    // The final answer's headers in the order received, names as sent.
    QList<std::pair<QByteArray, QByteArray>> Cabeceras;
};

// The texts a failed exchange's `Error` carries for the two failures that callers retry: the
// connection dropped while sending or before any answer, and an answer that is not HTTP.
inline constexpr char kErrorEnvioDatos[] = "Error sending data (12030)";
inline constexpr char kErrorRespuestaNoValida[] = "Invalid server response (12152)";

// Sends the request. False with a readable `Error` (the library's own message included) when
// no complete answer came: an address that is not http(s), a connection or certificate
// failure, a time limit reached, or an answer larger than the limit. Any HTTP status is an
// answer: the caller judges it. A connection dropped before any answer, or an answer that is
// not HTTP, puts kErrorEnvioDatos or kErrorRespuestaNoValida before the library's message.
bool EnviarPeticionHTTP(const TPeticionHTTP &Peticion, TRespuestaHTTP &Respuesta, QString &Error);
