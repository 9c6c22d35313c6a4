/*
 * Plays the SMTP side of a test against a real client. Each accepted socket gets a Sesion, which
 * greets, cuts the input into lines and passes each one to Linea(), where the flags of the
 * conversation decide whether it is message text, a credential or a command. The message being
 * built lives in the session and is copied to the shared Estado when its final dot arrives. The
 * test reads messages and commands from that Estado under its mutex, while the server's thread
 * adds to it.
 */
#include "tests/support/ServidorSmtpPrueba.h"

#include "tests/support/HiloServidorPrueba.h"

#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <memory>
#include <stdexcept>

// The mutex guards `mensajes` and `ordenes`, which both threads use. The TLS fields are set before
// the thread starts and only read later.
struct ServidorSmtpPrueba::Estado
{
    mutable QMutex mutex;
    QList<MensajeSmtpRecibido> mensajes;
    QStringList ordenes;
    QSslConfiguration tls;
    bool conTLSDisponible = false;
    bool exigirSTARTTLS = false;
};

namespace {

// One client's conversation.
class Sesion : public QObject
{
public:
    Sesion(QSslSocket *s, std::shared_ptr<ServidorSmtpPrueba::Estado> estado)
        : QObject(s), m_socket(s), m_estado(std::move(estado))
    {
        connect(s, &QSslSocket::readyRead, this, [this] { Leer(); });
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        // Emitted when the handshake ends; from then on every message of this connection is marked
        // as sent with TLS.
        connect(s, &QSslSocket::encrypted, this, [this] { m_actual.conTLS = true; });
        Escribir("220 prueba ESMTP");
    }

private:
    void Escribir(const QByteArray &linea) { m_socket->write(linea + "\r\n"); }

    // A read may bring half a line or several: complete lines are handled in order and the rest
    // waits in `m_pendiente`.
    void Leer()
    {
        m_pendiente += m_socket->readAll();
        int fin;
        while ((fin = m_pendiente.indexOf("\r\n")) >= 0) {
            QByteArray linea = m_pendiente.left(fin);
            // Taken out before it is handled, so that the loop moves on to the next line.
            m_pendiente.remove(0, fin + 2);
            Linea(linea);
            // After QUIT the socket is closing, and lines sent behind it get no answer.
            if (m_socket->state() != QAbstractSocket::ConnectedState) return;
        }
    }

    void Anotar(const QByteArray &orden)
    {
        QMutexLocker l(&m_estado->mutex);
        m_estado->ordenes << QString::fromUtf8(orden);
    }

    // The order of the checks matters: message text comes first, so it is never recorded as a
    // command, and then the awaited credentials, which are recorded only as "***".
    void Linea(QByteArray linea)
    {
        if (m_enDatos) {
            if (linea == ".") {
                m_enDatos = false;
                {
                    QMutexLocker l(&m_estado->mutex);
                    m_estado->mensajes << m_actual;
                }
                // Only the envelope and the text are cleared. User, password and TLS belong to the
                // connection and stay for its next message.
                m_actual.remitente.clear();
                m_actual.destinatarios.clear();
                m_actual.datos.clear();
                Escribir("250 2.0.0 Aceptado");
                return;
            }
            // A client doubles a dot that starts a line: "..hola" is stored as ".hola". The lone
            // dot that ends the message was dealt with above.
            if (linea.startsWith('.')) linea.remove(0, 1);
            m_actual.datos += linea + "\r\n";
            return;
        }
        if (m_esperaPlain) {
            Anotar("***");
            m_esperaPlain = false;
            Plain(linea);
            return;
        }
        if (m_esperaUsuario || m_esperaClave) {
            Anotar("***");
            // AUTH LOGIN takes two base64 lines, the user and then the password; the flags pass
            // from one to the other.
            const QString valor = QString::fromUtf8(QByteArray::fromBase64(linea));
            if (m_esperaUsuario) {
                m_actual.usuario = valor;
                m_esperaUsuario = false;
                m_esperaClave = true;
                Escribir("334 UGFzc3dvcmQ6");
            } else {
                m_actual.clave = valor;
                m_esperaClave = false;
                Escribir("235 2.7.0 Autenticado");
            }
            return;
        }
        // Used only to compare; addresses and credentials are taken from `linea`, with their own
        // case.
        const QByteArray mayus = linea.toUpper();
        Anotar(mayus.startsWith("AUTH PLAIN ") ? QByteArray("AUTH PLAIN ***") : linea);
        const bool tls = m_socket->isEncrypted();
        if (mayus.startsWith("EHLO") || mayus.startsWith("HELO")) {
            // Offered only while the connection is in clear, so a client that greets again after
            // the handshake no longer sees it.
            if (m_estado->conTLSDisponible && !tls) Escribir("250-STARTTLS");
            Escribir("250-AUTH PLAIN LOGIN");
            // The space after the code, in place of the hyphen, marks the last line of the reply;
            // without it the client would go on waiting.
            Escribir("250 prueba");
        } else if (mayus == "STARTTLS" && m_estado->conTLSDisponible && !tls) {
            Escribir("220 2.0.0 Adelante");
            // The 220 must leave in clear before the handshake, since the client starts TLS only
            // after reading it.
            m_socket->flush();
            m_socket->setSslConfiguration(m_estado->tls);
            m_socket->startServerEncryption();
        } else if ((mayus.startsWith("AUTH") || mayus.startsWith("MAIL")) && m_estado->exigirSTARTTLS && !tls) {
            // This branch stands before those of AUTH and MAIL, so that neither is carried out in
            // clear when STARTTLS is required.
            Escribir("530 5.7.0 Must issue a STARTTLS command first");
        } else if (mayus.startsWith("AUTH PLAIN")) {
            // "AUTH PLAIN " is 11 characters long. The credentials may follow in the same line; if
            // not, an empty challenge asks for them and the next line is taken as the answer.
            const QByteArray inicial = linea.mid(11).trimmed();
            if (inicial.isEmpty()) {
                m_esperaPlain = true;
                Escribir("334 ");
            } else {
                Plain(inicial);
            }
        } else if (mayus.startsWith("AUTH LOGIN")) {
            m_esperaUsuario = true;
            Escribir("334 VXNlcm5hbWU6");
        } else if (mayus.startsWith("MAIL FROM:")) {
            m_actual.remitente = QString::fromUtf8(linea.mid(10).trimmed()).remove(u'<').remove(u'>').section(u' ', 0, 0);
            Escribir("250 2.1.0 OK");
        } else if (mayus.startsWith("RCPT TO:")) {
            m_actual.destinatarios << QString::fromUtf8(linea.mid(8).trimmed()).remove(u'<').remove(u'>').section(u' ', 0, 0);
            Escribir("250 2.1.5 OK");
        } else if (mayus == "DATA") {
            m_enDatos = true;
            Escribir("354 Fin con <CRLF>.<CRLF>");
        } else if (mayus == "RSET" || mayus == "NOOP") {
            Escribir("250 OK");
        } else if (mayus == "QUIT") {
            Escribir("221 2.0.0 Adios");
            // Closes after the pending reply has been written, so the client still gets its 221.
            m_socket->disconnectFromHost();
        } else {
            Escribir("502 5.5.2 Orden no reconocida");
        }
    }

    // The PLAIN answer: authorisation identity, user and password separated by NUL bytes.
    void Plain(const QByteArray &base64)
    {
        // The bytes NUL "ana" NUL "x" split into "", "ana" and "x", so the user is part 1 and the
        // password part 2. value() gives an empty one when a part is missing.
        const QList<QByteArray> partes = QByteArray::fromBase64(base64).split('\0');
        m_actual.usuario = QString::fromUtf8(partes.value(1));
        m_actual.clave = QString::fromUtf8(partes.value(2));
        // Any credentials are accepted; the test checks them in the recorded message.
        Escribir("235 2.7.0 Autenticado");
    }

    QSslSocket *m_socket;
    std::shared_ptr<ServidorSmtpPrueba::Estado> m_estado;
    QByteArray m_pendiente;
    MensajeSmtpRecibido m_actual;
    bool m_enDatos = false;
    bool m_esperaPlain = false;
    bool m_esperaUsuario = false;
    bool m_esperaClave = false;
};

class Servidor : public QTcpServer
{
public:
    explicit Servidor(std::shared_ptr<ServidorSmtpPrueba::Estado> estado) : m_estado(std::move(estado)) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *s = new QSslSocket(this);
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        // A child of the socket, so it is deleted with it on disconnection. The connection starts
        // in clear; TLS begins only with STARTTLS.
        new Sesion(s, m_estado);
    }

private:
    std::shared_ptr<ServidorSmtpPrueba::Estado> m_estado;
};

} // namespace

// TLS needs both files; with only one of them STARTTLS is not offered.
ServidorSmtpPrueba::ServidorSmtpPrueba(const QString &archivoClave, const QString &archivoCertificado,
                                       bool exigirSTARTTLS)
    : m_estado(std::make_shared<Estado>())
{
    m_estado->exigirSTARTTLS = exigirSTARTTLS;
    if (!archivoClave.isEmpty() && !archivoCertificado.isEmpty()) {
        m_estado->tls = prueba::ConfiguracionTLSServidor(archivoClave, archivoCertificado, "ServidorSmtpPrueba");
        m_estado->conTLSDisponible = true;
    }
    auto estado = m_estado;
    m_hilo = prueba::IniciarHiloServidor([estado] { return std::make_unique<Servidor>(estado); }, m_puerto, "ServidorSmtpPrueba");
}

ServidorSmtpPrueba::~ServidorSmtpPrueba()
{
    prueba::DetenerHiloServidor(m_hilo);
}

// Returns a copy made under the lock, which the test can go through while the server keeps
// recording.
QList<MensajeSmtpRecibido> ServidorSmtpPrueba::mensajes() const
{
    QMutexLocker l(&m_estado->mutex);
    return m_estado->mensajes;
}

QStringList ServidorSmtpPrueba::ordenes() const
{
    QMutexLocker l(&m_estado->mutex);
    return m_estado->ordenes;
}
