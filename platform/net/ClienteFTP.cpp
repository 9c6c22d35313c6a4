// One FTP session over libcurl's easy interface: every operation is one transfer on the same
// handle, so the control connection, the login and the current folder carry over.
#include "platform/net/ClienteFTP.h"

#include "platform/net/CurlComun.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include <cstring>

#include <curl/curl.h>

using curl_comun::IniciarLibreria;
using curl_comun::LiberarCurl;
using curl_comun::LiberarLista;

struct TClienteFTP::Privado
{
    std::unique_ptr<CURL, LiberarCurl> curl;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

struct RecepcionFTP
{
    QByteArray *datos = nullptr;
    qint64 limite = 0;
    qint64 recibidos = 0;
    bool excedido = false;
};

size_t RecibirFTP(char *datos, size_t tamano, size_t n, void *usuario)
{
    auto *r = static_cast<RecepcionFTP *>(usuario);
    const size_t total = tamano * n;
    if (r->recibidos + qint64(total) > r->limite) {
        r->excedido = true;
        return 0;
    }
    r->recibidos += qint64(total);
    if (r->datos) r->datos->append(datos, qsizetype(total));
    return total;
}

struct EnvioFTP
{
    QByteArray datos;
    qsizetype enviados = 0;
};

size_t EnviarFTP(char *destino, size_t tamano, size_t n, void *usuario)
{
    auto *e = static_cast<EnvioFTP *>(usuario);
    const qsizetype k = qMin(qsizetype(tamano * n), e->datos.size() - e->enviados);
    memcpy(destino, e->datos.constData() + e->enviados, size_t(k));
    e->enviados += k;
    return size_t(k);
}

QString TextoFTP(const char *c) { return QString::fromUtf8(c); }

} // namespace

TClienteFTP::TClienteFTP(TConfiguracionFTP Configuracion) : m_cfg(std::move(Configuracion)), d(new Privado) {}

TClienteFTP::~TClienteFTP() { Desconectar(); }

bool TClienteFTP::EsNombreSimple(const QString &Nombre)
{
    if (Nombre.isEmpty() || Nombre == QLatin1String(".") || Nombre.contains(QLatin1String(".."))) return false;
    for (const QChar c : Nombre)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

bool TClienteFTP::AnalizarListado(const QStringList &Lineas, QList<TElementoFTP> &Elementos)
{
    static const QRegularExpression unix(QStringLiteral(
        R"(^([-dlbcps])[-rwxsStTl]{9}[.+@]?\s+\d+\s+\S+\s+(?:\S+\s+)?(\d+)\s+\w{3}\s+\d{1,2}\s+(?:\d{1,2}:\d{2}|\d{4})\s(.+)$)"));
    static const QRegularExpression dos(
        QStringLiteral(R"(^\d{2}-\d{2}-\d{2,4}\s+\d{1,2}:\d{2}(?:[AaPp][Mm])?\s+(<DIR>|\d+)\s+(.+)$)"));
    static const QRegularExpression total(QStringLiteral(R"(^total\s+\d+$)"), QRegularExpression::CaseInsensitiveOption);
    Elementos.clear();
    for (const QString &linea : Lineas) {
        if (linea.trimmed().isEmpty() || total.match(linea.trimmed()).hasMatch()) continue;
        TElementoFTP e;
        if (const auto m = unix.match(linea); m.hasMatch()) {
            e.EsArchivo = m.captured(1) == QLatin1String("-");
            e.Tamano = m.captured(2).toLongLong();
            e.Nombre = m.captured(3);
            if (m.captured(1) == QLatin1String("l")) e.Nombre = e.Nombre.section(QStringLiteral(" -> "), 0, 0);
        } else if (const auto d = dos.match(linea); d.hasMatch()) {
            e.EsArchivo = d.captured(1) != QLatin1String("<DIR>");
            e.Tamano = e.EsArchivo ? d.captured(1).toLongLong() : 0;
            e.Nombre = d.captured(2);
        } else {
            Elementos.clear();
            return false;
        }
        Elementos << e;
    }
    return true;
}

QByteArray TClienteFTP::Direccion(const QString &NombreRemoto) const
{
    QByteArray url = QByteArray("ftp://")
                     + QUrl::toPercentEncoding(m_cfg.Servidor.trimmed(), ":[]") + ':' + QByteArray::number(m_cfg.Puerto) + '/';
    for (const QString &c : m_carpeta) url += QUrl::toPercentEncoding(c) + '/';
    if (!NombreRemoto.isEmpty()) url += QUrl::toPercentEncoding(NombreRemoto);
    return url;
}

bool TClienteFTP::Conectar(QString &Error)
{
    Error.clear();
    Desconectar();
    if (m_cfg.Servidor.trimmed().isEmpty() || m_cfg.Servidor.contains(u'/') || m_cfg.Servidor.contains(u'@')) {
        Error = QStringLiteral("Servidor FTP no válido: ") + m_cfg.Servidor;
        return false;
    }
    if (m_cfg.Puerto < 1 || m_cfg.Puerto > 65535) {
        Error = QStringLiteral("Puerto FTP no válido: ") + QString::number(m_cfg.Puerto);
        return false;
    }
    IniciarLibreria();
    d->curl.reset(curl_easy_init());
    if (!d->curl) {
        Error = QStringLiteral("No se ha podido iniciar la conexión FTP.");
        return false;
    }
    m_carpeta.clear();
    m_conectado = true;
    if (!Ejecutar(QString(), nullptr, nullptr, Error)) {
        Desconectar();
        return false;
    }
    return true;
}

void TClienteFTP::Preparar(const QString &NombreRemoto)
{
    CURL *c = d->curl.get();
    curl_easy_reset(c);
    // libcurl copies the strings it is given.
    curl_easy_setopt(c, CURLOPT_URL, Direccion(NombreRemoto).constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, m_cfg.Usuario.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, m_cfg.Clave.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d->error);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(m_cfg.SegundosConexion));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(m_cfg.SegundosOperacion));
    curl_easy_setopt(c, CURLOPT_FTP_RESPONSE_TIMEOUT, long(m_cfg.SegundosConexion));
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, m_cfg.Binario ? 0L : 1L);
    if (!m_cfg.Pasivo) {
        curl_easy_setopt(c, CURLOPT_FTPPORT, m_cfg.DireccionActiva.toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_FTP_USE_EPRT, 0L);
        curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, long(m_cfg.SegundosConexion) * 1000L);
    }
    if (m_cfg.TLS) {
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        if (!m_cfg.ArchivoCA.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, QFile::encodeName(m_cfg.ArchivoCA).constData());
    }
    d->error[0] = 0;
}

bool TClienteFTP::Realizar(QString &Error)
{
    const CURLcode res = curl_easy_perform(d->curl.get());
    if (res == CURLE_OK) return true;
    Error = QStringLiteral("Error FTP: ") + (d->error[0] ? TextoFTP(d->error) : TextoFTP(curl_easy_strerror(res)));
    return false;
}

bool TClienteFTP::Ejecutar(const QString &NombreRemoto, const char *Orden, QByteArray *Recibido, QString &Error)
{
    Preparar(NombreRemoto);
    CURL *c = d->curl.get();
    RecepcionFTP r;
    r.datos = Recibido;
    r.limite = m_cfg.TamanoMaximo;
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, RecibirFTP);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r);
    if (Orden) curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, Orden);
    if (!Recibido) curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    const bool ok = Realizar(Error);
    if (r.excedido) {
        Error = QStringLiteral("La respuesta del servidor FTP supera el tamaño máximo.");
        return false;
    }
    return ok;
}

bool TClienteFTP::CambiarCarpeta(const QString &Carpeta, QString &Error)
{
    Error.clear();
    if (!m_conectado) {
        Error = QStringLiteral("No hay conexión FTP.");
        return false;
    }
    const QStringList partes = Carpeta.split(u'/', Qt::SkipEmptyParts);
    for (const QString &p : partes)
        if (!EsNombreSimple(p)) {
            Error = QStringLiteral("Carpeta FTP no válida: ") + Carpeta;
            return false;
        }
    const QStringList anterior = m_carpeta;
    m_carpeta += partes;
    if (!Ejecutar(QString(), nullptr, nullptr, Error)) {
        m_carpeta = anterior;
        return false;
    }
    return true;
}

bool TClienteFTP::ListarCon(const char *Orden, QStringList &Lineas, QString &Error)
{
    Lineas.clear();
    Error.clear();
    if (!m_conectado) {
        Error = QStringLiteral("No hay conexión FTP.");
        return false;
    }
    QByteArray datos;
    if (!Ejecutar(QString(), Orden, &datos, Error)) return false;
    for (const QByteArray &l : datos.split('\n')) {
        const QByteArray linea = l.endsWith('\r') ? l.chopped(1) : l;
        if (!linea.isEmpty()) Lineas << QString::fromUtf8(linea);
    }
    return true;
}

bool TClienteFTP::ListarDetallado(QStringList &Lineas, QString &Error) { return ListarCon("MLSD", Lineas, Error); }

bool TClienteFTP::Listar(QStringList &Lineas, QString &Error) { return ListarCon("LIST", Lineas, Error); }

bool TClienteFTP::Subir(const QString &ArchivoLocal, const QString &NombreRemoto, QString &Error)
{
    Error.clear();
    if (!m_conectado || !EsNombreSimple(NombreRemoto)) {
        Error = m_conectado ? QStringLiteral("Nombre de fichero FTP no válido: ") + NombreRemoto : QStringLiteral("No hay conexión FTP.");
        return false;
    }
    QFile f(ArchivoLocal);
    if (!f.open(QIODevice::ReadOnly) || f.size() > m_cfg.TamanoMaximo) {
        Error = QStringLiteral("No se ha podido abrir el fichero ") + ArchivoLocal;
        return false;
    }
    EnvioFTP envio{f.readAll()};
    // The ASCII type sends every line ending as CR LF: local lines end in CR LF (as the
    // program writes text files) or LF, and the library adds the CR.
    if (!m_cfg.Binario) envio.datos.replace("\r\n", "\n");
    Preparar(NombreRemoto);
    CURL *c = d->curl.get();
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, EnviarFTP);
    curl_easy_setopt(c, CURLOPT_READDATA, &envio);
    return Realizar(Error);
}

bool TClienteFTP::Bajar(const QString &NombreRemoto, const QString &ArchivoLocal, QString &Error)
{
    Error.clear();
    if (!m_conectado || !EsNombreSimple(NombreRemoto)) {
        Error = m_conectado ? QStringLiteral("Nombre de fichero FTP no válido: ") + NombreRemoto : QStringLiteral("No hay conexión FTP.");
        return false;
    }
    QByteArray datos;
    if (!Ejecutar(NombreRemoto, nullptr, &datos, Error)) return false;
    // In the ASCII type the library hands the lines over ending in LF; they are written with
    // CR LF, as the program's text files are.
    if (!m_cfg.Binario) datos.replace("\n", "\r\n");
    QSaveFile f(ArchivoLocal);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit()) {
        Error = QStringLiteral("No se ha podido grabar el fichero ") + ArchivoLocal;
        return false;
    }
    return true;
}

bool TClienteFTP::Borrar(const QString &NombreRemoto, QString &Error)
{
    Error.clear();
    if (!m_conectado || !EsNombreSimple(NombreRemoto)) {
        Error = m_conectado ? QStringLiteral("Nombre de fichero FTP no válido: ") + NombreRemoto : QStringLiteral("No hay conexión FTP.");
        return false;
    }
    std::unique_ptr<curl_slist, LiberarLista> ordenes(curl_slist_append(nullptr, ("DELE " + NombreRemoto.toUtf8()).constData()));
    Preparar(QString());
    curl_easy_setopt(d->curl.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d->curl.get(), CURLOPT_QUOTE, ordenes.get());
    return Realizar(Error);
}

void TClienteFTP::Desconectar()
{
    d->curl.reset();
    m_conectado = false;
}
