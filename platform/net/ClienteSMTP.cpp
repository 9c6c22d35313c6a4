#include "platform/net/ClienteSMTP.h"

#include <QFile>
#include <QUrl>

#include "platform/net/CurlComun.h"

#include <curl/curl.h>

#include <memory>

namespace {

using curl_comun::IniciarLibreria;
using curl_comun::LiberarCurl;
using curl_comun::LiberarLista;

long VersionCurl(TVersionTLS v)
{
    switch (v) {
    case TVersionTLS::TLS1_0: return CURL_SSLVERSION_TLSv1_0;
    case TVersionTLS::TLS1_1: return CURL_SSLVERSION_TLSv1_1;
    case TVersionTLS::TLS1_2: return CURL_SSLVERSION_TLSv1_2;
    case TVersionTLS::PorDefecto: break;
    }
    return CURL_SSLVERSION_DEFAULT;
}

// An address fit for the envelope: no line breaks nor angle brackets.
bool DireccionValida(const QString &d)
{
    return !d.isEmpty() && !d.contains(u'\r') && !d.contains(u'\n') && !d.contains(u'<') && !d.contains(u'>');
}

} // namespace

void AplicarNivelSeguridad(const QString &nivel, TServidorSMTP &servidor)
{
    servidor.Seguridad = TSeguridadSMTP::Ninguna;
    servidor.VersionMinima = TVersionTLS::PorDefecto;
    if (nivel.contains(QLatin1String("TLS"))) {
        servidor.Seguridad = TSeguridadSMTP::STARTTLS;
        if (nivel.contains(QLatin1String("SSL"))) servidor.VersionMinima = TVersionTLS::PorDefecto;
        else if (nivel == QLatin1String("TLSv1.1")) servidor.VersionMinima = TVersionTLS::TLS1_1;
        else if (nivel == QLatin1String("TLSv1.2")) servidor.VersionMinima = TVersionTLS::TLS1_2;
        else servidor.VersionMinima = TVersionTLS::TLS1_0;
    } else if (nivel.contains(QLatin1String("SSL"))) {
        servidor.Seguridad = TSeguridadSMTP::TLSImplicito;
    }
}

bool EnviarCorreoSMTP(const TServidorSMTP &servidor, const TMensajeCorreo &mensaje, QString &Error)
{
    Error.clear();
    IniciarLibreria();
    QUrl url;
    url.setScheme(servidor.Seguridad == TSeguridadSMTP::TLSImplicito ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(servidor.Host.trimmed(), QUrl::StrictMode);
    if (servidor.Puerto > 0) url.setPort(servidor.Puerto);
    if (servidor.Host.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty()) {
        Error = QStringLiteral("Servidor SMTP no válido: ") + servidor.Host;
        return false;
    }
    const QString remitente = correo::DireccionPura(mensaje.DireccionRemitente);
    if (!remitente.isEmpty() && !DireccionValida(remitente)) {
        Error = QStringLiteral("Dirección de remitente no válida: ") + remitente;
        return false;
    }
    std::unique_ptr<curl_slist, LiberarLista> destinatarios;
    for (const QStringList *lista : {&mensaje.Para, &mensaje.Copia, &mensaje.CopiaOculta})
        for (const QString &d : *lista) {
            const QString pura = correo::DireccionPura(d);
            if (!DireccionValida(pura)) {
                Error = QStringLiteral("Dirección de destinatario no válida: ") + d;
                return false;
            }
            const QByteArray rcpt = '<' + pura.toUtf8() + '>';
            destinatarios.reset(curl_slist_append(destinatarios.release(), rcpt.constData()));
        }
    if (!destinatarios) {
        Error = QStringLiteral("El mensaje no tiene destinatarios");
        return false;
    }

    std::unique_ptr<CURL, LiberarCurl> curl(curl_easy_init());
    if (!curl) {
        Error = QStringLiteral("No es posible iniciar el cliente SMTP");
        return false;
    }
    CURL *c = curl.get();
    char errorCurl[CURL_ERROR_SIZE] = {};
    const QByteArray direccion = url.toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray from = '<' + remitente.toUtf8() + '>';
    const QByteArray usuario = servidor.Usuario.toUtf8();
    QByteArray clave = servidor.Clave.toUtf8();
    const QByteArray ca = QFile::encodeName(servidor.ArchivoCA);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorCurl);
    curl_easy_setopt(c, CURLOPT_URL, direccion.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(servidor.SegundosConexion));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(servidor.SegundosTotal));
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.get());
    if (servidor.Seguridad == TSeguridadSMTP::STARTTLS) curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (servidor.Seguridad != TSeguridadSMTP::Ninguna) {
        curl_easy_setopt(c, CURLOPT_SSLVERSION, VersionCurl(servidor.VersionMinima));
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, servidor.VerificarCertificado ? 1L : 0L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, servidor.VerificarCertificado ? 2L : 0L);
        if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    }
    if (!usuario.isEmpty() || !clave.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, clave.constData());
    }

    TMIMECorreo mime;
    bool enviado = mime.Construir(c, mensaje, false, Error);
    if (enviado) {
        const CURLcode r = curl_easy_perform(c);
        if (r != CURLE_OK) {
            const QString detalle = errorCurl[0] ? QString::fromUtf8(errorCurl) : QString::fromUtf8(curl_easy_strerror(r));
            Error = QStringLiteral("Error en el envío del correo electrónico por SMTP: ") + detalle;
            // The library's texts never hold the password; the check keeps it that way.
            if (!servidor.Clave.isEmpty()) Error.replace(servidor.Clave, QStringLiteral("****"));
            enviado = false;
        }
    }
    clave.fill('\0');
    return enviado;
}
