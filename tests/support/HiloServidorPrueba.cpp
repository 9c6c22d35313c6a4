// What the test servers share: their TLS configuration and their listening thread.
#include "tests/support/HiloServidorPrueba.h"

#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QIODevice>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <stdexcept>
#include <string>

namespace prueba {

QSslConfiguration ConfiguracionTLSServidor(const QString &archivoClave, const QString &archivoCertificado, const char *quien)
{
    QFile k(archivoClave), c(archivoCertificado);
    if (!k.open(QIODevice::ReadOnly) || !c.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string(quien) + ": cannot read the key or certificate");
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The key has to be RSA, and both files PEM, the default encoding of these constructors.
    tls.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
    tls.setLocalCertificate(QSslCertificate(c.readAll()));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

QThread *IniciarHiloServidor(const std::function<std::unique_ptr<QTcpServer>()> &crear, quint16 &puerto, const char *quien)
{
    // May live on this stack: the thread uses it for the last time in release(), which acquire()
    // below waits for.
    QSemaphore listo;
    quint16 *destino = &puerto;
    // The server is built inside the thread, so its sockets belong to it and their events run in
    // its loop.
    QThread *hilo = QThread::create([crear, destino, &listo] {
        const std::unique_ptr<QTcpServer> servidor = crear();
        const bool escucha = servidor->listen(QHostAddress::LocalHost, 0);
        *destino = escucha ? servidor->serverPort() : 0;
        // Released after the port is written, so the caller reads its final value.
        listo.release();
        if (!escucha) return;
        // QThread::quit ends this loop.
        QEventLoop bucle;
        bucle.exec();
    });
    hilo->start();
    listo.acquire();
    // A listening server never has port 0, so it marks the failure; the thread is already ending
    // by itself.
    if (puerto == 0) {
        hilo->wait();
        delete hilo;
        throw std::runtime_error(std::string(quien) + ": cannot listen on 127.0.0.1");
    }
    return hilo;
}

void DetenerHiloServidor(QThread *hilo)
{
    if (!hilo) return;
    // Leaving the loop destroys the server in its own thread. The wait comes before the delete
    // because a running QThread must not be destroyed.
    hilo->quit();
    hilo->wait();
    delete hilo;
}

} // namespace prueba
