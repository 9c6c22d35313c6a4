#pragma once
// An HTTP server for tests on 127.0.0.1 (ephemeral port) on a thread of its own, so that a
// client call may block the test's thread. Each request is read whole (Content-Length) and
// answered by the test's function, run on the server's thread; the connection is closed after
// each answer. With a key and a certificate it speaks HTTPS; with a CA file as well it asks the
// client for a certificate signed by it and refuses the connection without one. Every request
// is recorded.
#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QThread;

struct PeticionHttpRecibida
{
    QByteArray metodo;
    QByteArray ruta;
    QList<std::pair<QByteArray, QByteArray>> cabeceras; // names in lower case
    QByteArray cuerpo;
    QString clienteCN; // the common name of the client's verified certificate; empty: none
    QByteArray huellaCliente; // upper-case hexadecimal SHA-1 of the client's certificate, if any
    QByteArray Cabecera(const QByteArray &nombre) const;
};

struct RespuestaHttpPrueba
{
    int estado = 200;
    QByteArray tipo = "text/xml; charset=utf-8";
    QByteArray cuerpo;
    bool sinRespuesta = false; // keeps the connection open and answers nothing
    bool cortar = false;       // closes the connection without an answer
    QByteArray bruto;          // when not empty, written instead of an HTTP answer
    QList<std::pair<QByteArray, QByteArray>> cabeceras; // further headers of the answer
};

class ServidorHttpPrueba
{
public:
    using Manejador = std::function<RespuestaHttpPrueba(const PeticionHttpRecibida &)>;
    explicit ServidorHttpPrueba(Manejador manejador, const QString &archivoClave = QString(),
                                const QString &archivoCertificado = QString(), const QString &archivoCAClientes = QString());
    ~ServidorHttpPrueba();
    ServidorHttpPrueba(const ServidorHttpPrueba &) = delete;
    ServidorHttpPrueba &operator=(const ServidorHttpPrueba &) = delete;

    quint16 puerto() const { return m_puerto; }
    // "http://127.0.0.1:<port>" + ruta (https with TLS).
    QString Direccion(const QString &ruta) const;
    QList<PeticionHttpRecibida> peticiones() const;

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    QThread *m_hilo = nullptr;
    quint16 m_puerto = 0;
    bool m_tls = false;
};
