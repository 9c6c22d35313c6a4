#pragma once
// What the test servers share: the TLS configuration read from a key and a certificate, and the
// thread that runs a server listening on 127.0.0.1 until it is stopped.
#include <QSslConfiguration>
#include <QString>

#include <functional>
#include <memory>

class QTcpServer;
class QThread;

namespace prueba {

// The key and certificate read into a server configuration that asks no certificate of its
// peers; an unreadable file throws std::runtime_error("<quien>: cannot read the key or certificate").
QSslConfiguration ConfiguracionTLSServidor(const QString &archivoClave, const QString &archivoCertificado, const char *quien);

// Starts a thread that builds its server with `crear` and listens on 127.0.0.1 at a free port,
// written to `puerto` before this returns. A server that cannot listen throws
// std::runtime_error("<quien>: cannot listen on 127.0.0.1") and leaves no thread.
QThread *IniciarHiloServidor(const std::function<std::unique_ptr<QTcpServer>()> &crear, quint16 &puerto, const char *quien);

// Ends the server's thread and frees it; nothing without a thread.
void DetenerHiloServidor(QThread *hilo);

} // namespace prueba
