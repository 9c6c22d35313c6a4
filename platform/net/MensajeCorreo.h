#pragma once
// An e-mail message and its MIME form. The message is built with libcurl's MIME API, so that
// the SMTP client sends it and the draft writer saves it from one and the same construction.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

typedef void CURL;
struct curl_mime;
struct curl_slist;

struct TMensajeCorreo
{
    QString NombreRemitente;
    QString DireccionRemitente;
    // Addresses, each either bare or "Name <address>".
    QStringList Para;        // "To"
    QStringList Copia;       // "Cc"
    QStringList CopiaOculta; // "Bcc": envelope only when sent, a header in a draft
    QString Asunto;
    QString Texto;           // UTF-8 body
    bool TextoHTML = false;  // the body is HTML instead of plain text
    QStringList Adjuntos;    // paths of existing files
    // Further header lines (name, value), for example "Disposition-Notification-To".
    QList<QPair<QString, QString>> Cabeceras;
};

// The MIME form of a message on a curl handle: the top-level header lines (From, To, Cc,
// Subject, Date, the further ones, and Bcc when `conCopiaOculta`) and the parts (the body,
// then one part per attachment, base64). Both are freed by the destructor. `Error` tells what
// could not be built (an attachment that cannot be read).
class TMIMECorreo
{
public:
    TMIMECorreo() = default;
    ~TMIMECorreo();
    TMIMECorreo(const TMIMECorreo &) = delete;
    TMIMECorreo &operator=(const TMIMECorreo &) = delete;

    // Builds the message on the handle and sets it there (CURLOPT_MIMEPOST, CURLOPT_HTTPHEADER).
    bool Construir(CURL *curl, const TMensajeCorreo &mensaje, bool conCopiaOculta, QString &Error);

private:
    curl_mime *m_mime = nullptr;
    curl_slist *m_cabeceras = nullptr;
};

namespace correo {
// A header value with non-ASCII text as RFC 2047 encoded words (UTF-8, base64).
QByteArray CodificarCabecera(const QString &valor);
// "Name" <address> (the name encoded when needed), or the bare <address>.
QByteArray Buzon(const QString &nombre, const QString &direccion);
// The address inside "<…>" when there is one, else the text trimmed.
QString DireccionPura(const QString &direccion);
} // namespace correo
