// TbcEDICOM: the EDICOM service's calls (protocol in the header).
#include "platform/comlib/bcEDICOM.h"

#include "platform/comlib/ClientePlataforma.h"
#include "platform/rtl/DateTime.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QTime>

namespace {

// Applies to the file on disk, 67,108,864 bytes. Base64 turns every 3 bytes into 4 characters, so
// the largest file becomes 89,478,488 characters in the request.
constexpr qint64 kTamanoMaximoEDICOM = 64 * 1024 * 1024;

// Fills in what the calls have in common. The operations that send a body add its fields to Cuerpo
// afterwards and pass "POST"; the two that only read rely on the default method.
TLlamadaServicio LlamadaEDICOM(const QString &Url, const QString &Usuario, const QString &Clave, const QString &Ruta,
                         const QByteArray &Metodo = "GET")
{
    TLlamadaServicio l;
    l.Base = Url;
    l.Usuario = Usuario;
    l.Clave = Clave;
    l.Ruta = Ruta;
    l.Metodo = Metodo;
    return l;
}

} // namespace

// Success and failure share the returned string, so a caller has to look for the error prefix
// before storing the result as an identifier.
QString TbcEDICOM::EnviarDocumento(const QString &Url, const QString &Usuario, const QString &ClaveAcceso,
                                   const QString &Dominio, const QString &Esquema, const QString &PathArchivo,
                                   const QString &Destinatario, const QString &Referencia,
                                   const QString &NombreArchivo)
{
    QFile f(PathArchivo);
    // The size is checked before readAll, so an oversized file is never loaded into memory. It
    // gets the same message as a file that cannot be opened.
    if (!f.open(QIODevice::ReadOnly) || f.size() > kTamanoMaximoEDICOM)
        return QStringLiteral("Error: No se puede leer el archivo ") + PathArchivo;
    TLlamadaServicio l = LlamadaEDICOM(Url, Usuario, ClaveAcceso, QStringLiteral("/documentos"), "POST");
    l.Cuerpo.insert(QStringLiteral("dominio"), Dominio);
    l.Cuerpo.insert(QStringLiteral("esquema"), Esquema);
    l.Cuerpo.insert(QStringLiteral("destinatario"), Destinatario);
    l.Cuerpo.insert(QStringLiteral("referencia"), Referencia);
    l.Cuerpo.insert(QStringLiteral("nombre"), NombreArchivo);
    l.Cuerpo.insert(QStringLiteral("contenido"), QString::fromLatin1(f.readAll().toBase64()));
    QJsonObject respuesta;
    QByteArray bytes;
    QString error;
    if (!LlamarServicio(l, respuesta, bytes, error)) return error;
    // toString gives an empty string for a missing field and also for one that is not a JSON
    // string, so a numeric identifier is reported as missing too.
    const QString identificador = respuesta.value(QStringLiteral("identificador")).toString();
    if (identificador.isEmpty()) return QStringLiteral("Error: El servicio no ha devuelto el identificador del documento.");
    return identificador;
}

QString TbcEDICOM::DescargarDocumento(const QString &Url, const QString &Usuario, const QString &ClaveAcceso,
                                      const QString &Dominio, const QString &Esquema, const QString &PathArchivo,
                                      const QString &Referencia)
{
    QJsonObject respuesta;
    QByteArray bytes;
    QString error;
    // The document is addressed by its Referencia here, while ConfirmarDocumento uses the
    // Identificador; a TDocumentoEDICOM from the list carries both. The values go through
    // CodificarParteRuta because they are joined with the "/", "?", "&" and "=" that structure the
    // route.
    const QString ruta = QStringLiteral("/documentos/") + CodificarParteRuta(Referencia) +
                         QStringLiteral("/contenido?dominio=") + CodificarParteRuta(Dominio) +
                         QStringLiteral("&esquema=") + CodificarParteRuta(Esquema);
    // The call comes before the file is opened, so when it fails a file already at PathArchivo
    // keeps its content.
    if (!LlamarServicio(LlamadaEDICOM(Url, Usuario, ClaveAcceso, ruta), respuesta, bytes, error)) return error;
    QFile f(PathArchivo);
    // A write shorter than the reply counts as a failure. An empty reply passes, 0 bytes written
    // of 0, and leaves an empty file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return QStringLiteral("Error: No se puede escribir el archivo ") + PathArchivo;
    return QString();
}

QString TbcEDICOM::ConfirmarDocumento(const QString &Url, const QString &Usuario, const QString &ClaveAcceso,
                                      const QString &Dominio, const QString &Identificador)
{
    TLlamadaServicio l = LlamadaEDICOM(Url, Usuario, ClaveAcceso,
                                 QStringLiteral("/documentos/") + CodificarParteRuta(Identificador) +
                                     QStringLiteral("/confirmacion"),
                                 "POST");
    l.Cuerpo.insert(QStringLiteral("dominio"), Dominio);
    QJsonObject respuesta;
    QByteArray bytes;
    QString error;
    // The returned flag is not looked at: the outcome is whatever text the call leaves in error,
    // which starts out empty.
    LlamarServicio(l, respuesta, bytes, error);
    return error;
}

// An empty list can mean an empty mailbox or a failed call; only Error tells them apart. A reply
// without a "documentos" array reads as an empty list with no error.
QList<TDocumentoEDICOM> TbcEDICOM::ObtenerListaDocumentos(const QString &Url, const QString &Usuario,
                                                          const QString &ClaveAcceso, const QString &Dominio,
                                                          const QString &Esquema, QString &Error)
{
    Error.clear();
    QList<TDocumentoEDICOM> lista;
    QJsonObject respuesta;
    QByteArray bytes;
    const QString ruta = QStringLiteral("/documentos?dominio=") + CodificarParteRuta(Dominio) +
                         QStringLiteral("&esquema=") + CodificarParteRuta(Esquema);
    if (!LlamarServicio(LlamadaEDICOM(Url, Usuario, ClaveAcceso, ruta), respuesta, bytes, Error)) return lista;
    for (const QJsonValue &v : respuesta.value(QStringLiteral("documentos")).toArray()) {
        const QJsonObject o = v.toObject();
        TDocumentoEDICOM d;
        d.Identificador = o.value(QStringLiteral("identificador")).toString();
        // The service writes ISO dates and times.
        const QDate fecha = QDate::fromString(o.value(QStringLiteral("fecha")).toString(), Qt::ISODate);
        // Date and time are converted independently, and one that does not parse leaves its field
        // at 0 without rejecting the document: "2024-02-30" is no valid date, so Fecha stays 0
        // while Hora may still be set.
        if (fecha.isValid()) TryEncodeDate(fecha.year(), fecha.month(), fecha.day(), d.Fecha);
        const QTime hora = QTime::fromString(o.value(QStringLiteral("hora")).toString(), Qt::ISODate);
        if (hora.isValid()) TryEncodeTime(hora.hour(), hora.minute(), hora.second(), 0, d.Hora);
        d.Remitente = o.value(QStringLiteral("remitente")).toString();
        // JSON numbers are read as double, which holds whole numbers exactly up to 2^53. A size
        // sent as a string gives 0.
        d.Tamanio = qint64(o.value(QStringLiteral("tamanio")).toDouble());
        d.Referencia = o.value(QStringLiteral("referencia")).toString();
        lista << d;
    }
    return lista;
}
