#pragma once
// The HTTP side shared by the library's service clients (document platform, EDI service):
// one JSON request with basic authentication to a base address plus a path, and its answer.
// The address must be https, or http to a loopback address (127.0.0.0/8, ::1, localhost), so
// that credentials never travel in clear to another machine. A 2xx answer is a success unless
// its JSON object holds "error"; the error texts begin "Error: " and never hold the password.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct TLlamadaServicio
{
    QString Base;      // the service's address, a trailing "/" ignored
    QString Ruta;      // path and query, beginning with "/"
    QByteArray Metodo = "GET";
    QString Usuario;
    QString Clave;
    QJsonObject Cuerpo; // sent as the body of a POST
    qint64 TamanoMaximoRespuesta = 64 * 1024 * 1024;
};

// True when the address may carry credentials (see above); otherwise Error says why.
bool DireccionServicioPermitida(const QString &Direccion, QString &Error);

// Runs the call. Respuesta gets the answer's JSON object (empty when the body is not JSON),
// Bytes the raw body.
bool LlamarServicio(const TLlamadaServicio &Llamada, QJsonObject &Respuesta, QByteArray &Bytes, QString &Error);

// A path part or query value with its reserved characters percent-encoded.
QString CodificarParteRuta(const QString &Texto);
