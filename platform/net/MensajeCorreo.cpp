/*
 * Turns a TMensajeCorreo into header lines and MIME parts set on a curl handle. Construir drives
 * the work: it collects the headers in a list, passing addresses through Buzon and free text
 * through CodificarCabecera, then adds the body and the attachments. Line breaks are blanked on
 * the way, so one value stays one header. The handle only borrows both structures, so the
 * TMIMECorreo has to outlive the transfer.
 */
#include "platform/net/MensajeCorreo.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

#include <curl/curl.h>

namespace {

bool EsASCII(const QString &texto)
{
    for (const QChar c : texto)
        if (c.unicode() > 0x7E) return false;
    return true;
}

// Line breaks inside a header value would start a new header: they become blanks.
QString SinSaltos(QString texto)
{
    texto.replace(u'\r', u' ');
    texto.replace(u'\n', u' ');
    return texto;
}

QByteArray ListaDirecciones(const QStringList &direcciones)
{
    QByteArrayList partes;
    // An entry may carry a display name: "Name <address>".
    for (const QString &d : direcciones) {
        // The quotes are dropped because Buzon puts its own: "Ana" <x> gives the name Ana. With
        // the bracket at position 0, or none, there is no name.
        const int a = d.indexOf(u'<');
        partes << correo::Buzon(a > 0 ? d.left(a).trimmed().remove(u'"') : QString(), d);
    }
    return partes.join(", ");
}

// RFC 5322 date in English, whatever the locale, with the zone's offset.
QByteArray Fecha()
{
    const QDateTime ahora = QDateTime::currentDateTime();
    const int minutos = ahora.offsetFromUtc() / 60;
    // The sign is taken apart first so that both divisions work on a positive number: -210 minutes
    // gives "-", 210 / 60 = 3 and 210 % 60 = 30, so "-0330".
    const int absoluto = minutos < 0 ? -minutos : minutos;
    return QLocale::c().toString(ahora, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
        + (minutos < 0 ? '-' : '+')
        + QByteArray::number(absoluto / 60).rightJustified(2, '0')
        + QByteArray::number(absoluto % 60).rightJustified(2, '0');
}

} // namespace

namespace correo {

QByteArray CodificarCabecera(const QString &valor)
{
    const QString limpio = SinSaltos(valor);
    if (EsASCII(limpio)) return limpio.toLatin1();
    // Encoded words of at most 45 bytes of text each, cut between whole characters.
    QByteArrayList palabras;
    // 45 bytes become 60 base64 characters, 72 with the 12 of the wrapper, under the 75 that RFC
    // 2047 allows for a word. Thirty "ñ" take 60 bytes: the first word closes at 22 of them (44
    // bytes), since one more would make 46, and the second holds 8.
    QByteArray trozo;
    for (int i = 0; i < limpio.size(); ++i) {
        // A surrogate pair is taken as one character; its halves converted separately would not
        // give valid UTF-8.
        int n = limpio.at(i).isHighSurrogate() && i + 1 < limpio.size() ? 2 : 1;
        const QByteArray caracter = limpio.mid(i, n).toUtf8();
        i += n - 1;
        if (trozo.size() + caracter.size() > 45) {
            palabras << "=?UTF-8?B?" + trozo.toBase64() + "?=";
            trozo.clear();
        }
        trozo += caracter;
    }
    if (!trozo.isEmpty()) palabras << "=?UTF-8?B?" + trozo.toBase64() + "?=";
    return palabras.join("\r\n ");
}

QString DireccionPura(const QString &direccion)
{
    const int a = direccion.indexOf(u'<');
    const int b = direccion.indexOf(u'>', a + 1);
    if (a >= 0 && b > a) return direccion.mid(a + 1, b - a - 1).trimmed();
    return direccion.trimmed();
}

QByteArray Buzon(const QString &nombre, const QString &direccion)
{
    const QByteArray dir = '<' + SinSaltos(DireccionPura(direccion)).toUtf8() + '>';
    if (nombre.trimmed().isEmpty()) return dir;
    QString n = SinSaltos(nombre.trimmed());
    if (EsASCII(n)) {
        // Backslashes go first, or those added before the quotes would be doubled too.
        n.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        return '"' + n.toLatin1() + "\" " + dir;
    }
    // An encoded word may not stand inside quotes, so here the name goes without them.
    return CodificarCabecera(n) + ' ' + dir;
}

} // namespace correo

TMIMECorreo::~TMIMECorreo()
{
    if (m_mime) curl_mime_free(m_mime);
    if (m_cabeceras) curl_slist_free_all(m_cabeceras);
}

bool TMIMECorreo::Construir(CURL *curl, const TMensajeCorreo &mensaje, bool conCopiaOculta, QString &Error)
{
    auto cabecera = [this](const QByteArray &linea) { m_cabeceras = curl_slist_append(m_cabeceras, linea.constData()); };
    cabecera("Date: " + Fecha());
    // A draft without sender leaves the choice of the account to the mail program.
    if (!mensaje.DireccionRemitente.trimmed().isEmpty())
        cabecera("From: " + correo::Buzon(mensaje.NombreRemitente, mensaje.DireccionRemitente));
    if (!mensaje.Para.isEmpty()) cabecera("To: " + ListaDirecciones(mensaje.Para));
    if (!mensaje.Copia.isEmpty()) cabecera("Cc: " + ListaDirecciones(mensaje.Copia));
    if (conCopiaOculta && !mensaje.CopiaOculta.isEmpty()) cabecera("Bcc: " + ListaDirecciones(mensaje.CopiaOculta));
    cabecera("Subject: " + correo::CodificarCabecera(mensaje.Asunto));
    for (const auto &[nombre, valor] : mensaje.Cabeceras) {
        const QString n = SinSaltos(nombre).remove(u':').remove(u' ');
        if (!n.isEmpty()) cabecera(n.toLatin1() + ": " + correo::CodificarCabecera(valor));
    }

    m_mime = curl_mime_init(curl);
    curl_mimepart *cuerpo = curl_mime_addpart(m_mime);
    const QByteArray texto = mensaje.Texto.toUtf8();
    // curl copies these bytes, so texto may end with the method; the attachments are read from
    // their paths during the transfer and must still exist then.
    curl_mime_data(cuerpo, texto.constData(), size_t(texto.size()));
    curl_mime_type(cuerpo, mensaje.TextoHTML ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl_mime_encoder(cuerpo, "quoted-printable");

    static const QMimeDatabase tipos;
    for (const QString &archivo : mensaje.Adjuntos) {
        const QFileInfo info(archivo);
        if (!info.isFile() || !info.isReadable()) {
            Error = QStringLiteral("No se puede leer el archivo adjunto ") + archivo;
            return false;
        }
        curl_mimepart *parte = curl_mime_addpart(m_mime);
        if (curl_mime_filedata(parte, QFile::encodeName(info.absoluteFilePath()).constData()) != CURLE_OK) {
            Error = QStringLiteral("No se puede leer el archivo adjunto ") + archivo;
            return false;
        }
        // Has to follow curl_mime_filedata, which sets the part's name from the path itself.
        curl_mime_filename(parte, SinSaltos(info.fileName()).remove(u'"').toUtf8().constData());
        curl_mime_type(parte, tipos.mimeTypeForFile(info).name().toLatin1().constData());
        curl_mime_encoder(parte, "base64");
    }
    // Reached only when every attachment was accepted: after a failure the handle is not given the
    // half-built message, which the destructor frees.
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, m_mime);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, m_cabeceras);
    return true;
}
