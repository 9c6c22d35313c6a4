/*
 * Plays the HTTP side of a test against a real client. The constructor prepares the state and
 * starts a thread whose QTcpServer gives each accepted socket a session. The session gathers bytes
 * until one request is complete, records it, calls the test's function and writes what it returns,
 * then closes once the bytes are out. The test's object and the server's thread share one Estado,
 * through which the recorded requests come back to the test.
 */
#include "tests/support/ServidorHttpPrueba.h"

#include "tests/support/HiloServidorPrueba.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <memory>
#include <stdexcept>

// Shared by the test's thread and the server's. The mutex guards `peticiones`; the other fields
// are set before the thread starts and only read afterwards, so they are read without it.
struct ServidorHttpPrueba::Estado
{
    mutable QMutex mutex;
    QList<PeticionHttpRecibida> peticiones;
    ServidorHttpPrueba::Manejador manejador;
    QSslConfiguration tls;
    bool conTLS = false;
};

// Lower-cases the name asked for, as the stored ones already are. With a repeated header the first
// one wins; an absent one gives an empty array.
QByteArray PeticionHttpRecibida::Cabecera(const QByteArray &nombre) const
{
    for (const auto &[n, v] : cabeceras)
        if (n == nombre.toLower()) return v;
    return QByteArray();
}

namespace {

class SesionHttp : public QObject
{
public:
    SesionHttp(QSslSocket *s, std::shared_ptr<ServidorHttpPrueba::Estado> estado)
        : QObject(s), m_socket(s), m_estado(std::move(estado))
    {
        connect(s, &QSslSocket::readyRead, this, [this] { Leer(); });
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QSslSocket::bytesWritten, this, [this] {
            // Closing waits until the write buffer is empty, so a long answer is not cut. With
            // `sinRespuesta` nothing is written, so this never closes the connection.
            if (m_respondida && m_socket->bytesToWrite() == 0) m_socket->disconnectFromHost();
        });
    }

private:
    void Leer()
    {
        // One request per connection: whatever arrives after the answer is read and dropped.
        if (m_respondida) {
            m_socket->readAll();
            return;
        }
        m_datos += m_socket->readAll();
        const qsizetype finCabecera = m_datos.indexOf("\r\n\r\n");
        // A request may arrive in pieces, so each call looks again at everything gathered so far
        // and leaves it in `m_datos` until it is complete.
        if (finCabecera < 0) return;
        PeticionHttpRecibida p;
        const QList<QByteArray> lineas = m_datos.left(finCabecera).split('\n');
        const QList<QByteArray> primera = lineas.value(0).trimmed().split(' ');
        p.metodo = primera.value(0);
        p.ruta = primera.value(1);
        qsizetype longitud = 0;
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const qsizetype dos = lineas[i].indexOf(':');
            if (dos < 0) continue;
            const QByteArray nombre = lineas[i].left(dos).trimmed().toLower();
            const QByteArray valor = lineas[i].mid(dos + 1).trimmed();
            p.cabeceras.append({nombre, valor});
            if (nombre == "content-length") longitud = valor.toLongLong();
        }
        // "POST /a HTTP/1.1" with "Content-Length: 5" puts the blank line at 35: the body starts
        // at 39 and the request is whole at 44 bytes. Without that header the length stays 0 and
        // the blank line ends the request.
        if (m_datos.size() < finCabecera + 4 + longitud) return;
        p.cuerpo = m_datos.mid(finCabecera + 4, longitud);
        const QSslCertificate cliente = m_socket->peerCertificate();
        if (!cliente.isNull()) {
            p.clienteCN = cliente.subjectInfo(QSslCertificate::CommonName).value(0);
            p.huellaCliente = cliente.digest(QCryptographicHash::Sha1).toHex().toUpper();
        }
        {
            // Recorded before the answer, so a client that has its answer finds its request in the
            // list. The lock ends with this block because the test's function may call
            // peticiones(), which takes the same mutex.
            QMutexLocker l(&m_estado->mutex);
            m_estado->peticiones << p;
        }
        const RespuestaHttpPrueba r = m_estado->manejador ? m_estado->manejador(p) : RespuestaHttpPrueba();
        m_respondida = true;
        // The special answers are tried in this order: silence, cut, raw bytes; the first one set
        // hides the others.
        if (r.sinRespuesta) return;
        if (r.cortar) {
            m_socket->abort();
            return;
        }
        if (!r.bruto.isEmpty()) {
            m_socket->write(r.bruto);
            return;
        }
        QByteArray salida = "HTTP/1.1 " + QByteArray::number(r.estado) + " Respuesta\r\nContent-Type: " + r.tipo
            + "\r\nContent-Length: " + QByteArray::number(r.cuerpo.size()) + "\r\n";
        for (const auto &[nombre, valor] : r.cabeceras) salida += nombre + ": " + valor + "\r\n";
        salida += "Connection: close\r\n\r\n" + r.cuerpo;
        m_socket->write(salida);
    }

    QSslSocket *m_socket;
    std::shared_ptr<ServidorHttpPrueba::Estado> m_estado;
    QByteArray m_datos;
    bool m_respondida = false;
};

class ServidorHttp : public QTcpServer
{
public:
    explicit ServidorHttp(std::shared_ptr<ServidorHttpPrueba::Estado> estado) : m_estado(std::move(estado)) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // A child of the server, so it lives in the server's thread and goes with it if the client
        // has not disconnected before.
        auto *s = new QSslSocket(this);
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        // The session belongs to the socket and is connected before encryption starts, so it
        // misses no signal of the handshake or the data.
        new SesionHttp(s, m_estado);
        if (m_estado->conTLS) {
            s->setSslConfiguration(m_estado->tls);
            s->startServerEncryption();
        }
    }

private:
    std::shared_ptr<ServidorHttpPrueba::Estado> m_estado;
};

} // namespace

ServidorHttpPrueba::ServidorHttpPrueba(Manejador manejador, const QString &archivoClave, const QString &archivoCertificado,
                                       const QString &archivoCAClientes)
    : m_estado(std::make_shared<Estado>())
{
    m_estado->manejador = std::move(manejador);
    if (!archivoClave.isEmpty() && !archivoCertificado.isEmpty()) {
        m_estado->tls = prueba::ConfiguracionTLSServidor(archivoClave, archivoCertificado, "ServidorHttpPrueba");
        if (!archivoCAClientes.isEmpty()) {
            const QList<QSslCertificate> ca = QSslCertificate::fromPath(archivoCAClientes);
            // Thrown before the thread starts, so there is nothing to stop.
            if (ca.isEmpty()) throw std::runtime_error("ServidorHttpPrueba: cannot read the clients' CA");
            m_estado->tls.setCaCertificates(ca);
            m_estado->tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        }
        m_estado->conTLS = true;
        m_tls = true;
    }
    // The thread's function holds its own reference to the state and does not use `this`.
    auto estado = m_estado;
    m_hilo = prueba::IniciarHiloServidor([estado] { return std::make_unique<ServidorHttp>(estado); }, m_puerto, "ServidorHttpPrueba");
}

ServidorHttpPrueba::~ServidorHttpPrueba()
{
    prueba::DetenerHiloServidor(m_hilo);
}

QString ServidorHttpPrueba::Direccion(const QString &ruta) const
{
    // `ruta` is put in last, so a "%20" in it is not taken for a place marker.
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(m_puerto).arg(ruta);
}

QList<PeticionHttpRecibida> ServidorHttpPrueba::peticiones() const
{
    QMutexLocker l(&m_estado->mutex);
    return m_estado->peticiones;
}
