#pragma once
// Sending e-mail to an SMTP server through libcurl: plain, STARTTLS required, or implicit TLS
// (smtps), with a minimum TLS version, the server's certificate and host name verified
// against the system's authorities or a named CA file, user and password, and bounded times
// for connecting and for the whole sending. No password ever appears in an error text.
#include "platform/net/MensajeCorreo.h"

#include <QString>

#include <stdexcept>

enum class TSeguridadSMTP
{
    Ninguna,      // no encryption
    STARTTLS,     // the client must switch to TLS with the server's STARTTLS before sending
    TLSImplicito, // TLS from the first byte (smtps)
};

enum class TVersionTLS
{
    PorDefecto, // the library's default minimum
    TLS1_0,
    TLS1_1,
    TLS1_2,
};

struct TServidorSMTP
{
    QString Host;
    int Puerto = 0; // 0: the protocol's port (25, or 465 for implicit TLS)
    QString Usuario;
    QString Clave;
    TSeguridadSMTP Seguridad = TSeguridadSMTP::Ninguna;
    TVersionTLS VersionMinima = TVersionTLS::PorDefecto;
    bool VerificarCertificado = true;
    QString ArchivoCA; // PEM authorities to trust instead of the system's; empty: the system's
    int SegundosConexion = 30;
    int SegundosTotal = 300;
};

// Raised by the kernel's SMTP path with the client's error text.
class EClienteSMTP : public std::runtime_error
{
public:
    explicit EClienteSMTP(const QString &mensaje) : std::runtime_error(mensaje.toStdString()) {}
};

// Sends the message (envelope: the sender, and every To, Cc and Bcc address). False with a
// readable `Error` (the library's own message included) when it was not sent.
bool EnviarCorreoSMTP(const TServidorSMTP &servidor, const TMensajeCorreo &mensaje, QString &Error);

// The security of a configuration's level text ("NivelSeguridad"): a text holding "TLS"
// requires STARTTLS, with the minimum TLS 1.1 for exactly "TLSv1.1", TLS 1.2 for exactly
// "TLSv1.2" and TLS 1.0 otherwise (the library's minimum when it also names "SSL"); a text
// holding only "SSL" means implicit TLS with the library's minimum (SSL 2 and 3 are never
// offered); anything else, no encryption.
void AplicarNivelSeguridad(const QString &nivel, TServidorSMTP &servidor);
