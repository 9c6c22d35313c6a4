#pragma once
// An SMTP server for tests on 127.0.0.1 (ephemeral port) on a thread of its own, so that a
// client call may block the test's thread. It offers STARTTLS (with the given key and
// certificate) and AUTH PLAIN and LOGIN, accepts MAIL, RCPT, DATA, RSET, NOOP and QUIT, and
// records every message it accepts: the envelope, the raw message, whether TLS was on and the
// credentials given. With `exigirSTARTTLS` it refuses AUTH and MAIL before STARTTLS.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

struct MensajeSmtpRecibido
{
    QString remitente;        // MAIL FROM, without "<>"
    QStringList destinatarios; // RCPT TO, without "<>"
    QByteArray datos;         // the message as received, transparency dots removed
    bool conTLS = false;
    QString usuario;
    QString clave;
};

class ServidorSmtpPrueba
{
public:
    // Without key and certificate files no STARTTLS is offered.
    ServidorSmtpPrueba(const QString &archivoClave = QString(), const QString &archivoCertificado = QString(),
                       bool exigirSTARTTLS = false);
    ~ServidorSmtpPrueba();
    ServidorSmtpPrueba(const ServidorSmtpPrueba &) = delete;
    ServidorSmtpPrueba &operator=(const ServidorSmtpPrueba &) = delete;

    quint16 puerto() const { return m_puerto; }
    QList<MensajeSmtpRecibido> mensajes() const;
    // The commands received, one per line, as sent (an AUTH's data shown as "***").
    QStringList ordenes() const;

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    QThread *m_hilo = nullptr;
    quint16 m_puerto = 0;
};
