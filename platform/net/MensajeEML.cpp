/*
 * Produces the draft by sending it with curl's SMTP client to a small server on another thread,
 * then writes what that server received to the file. Escucha owns the listening socket, Receptor
 * holds the conversation, and GuardarMensajeEML runs the client side. The receiving thread fills
 * datos and completo, which are read only after join. The order at the end matters: clean up the
 * curl handle, stop the listener, join, and only then judge the result.
 */
#include "platform/net/MensajeEML.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <curl/curl.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The receiving end of the conversation: it answers every command as a willing server and
// keeps the data of DATA, without the transparency dots.
class Receptor
{
public:
    explicit Receptor(int fd) : m_fd(fd) {}

    // The greeting goes first because an SMTP client waits for it. MAIL, RCPT and whatever else is
    // not named here get a plain 250, so the client goes on to DATA.
    void Atender()
    {
        Escribir("220 borrador\r\n");
        QByteArray linea;
        while (LeerLinea(linea)) {
            const QByteArray orden = linea.left(4).toUpper();
            if (orden == "EHLO" || orden == "HELO") {
                Escribir("250 borrador\r\n");
            } else if (orden == "DATA") {
                Escribir("354 datos\r\n");
                while (LeerLinea(linea) && linea != ".") {
                    // The client doubles a leading dot so that no text line looks like the end
                    // mark: "..x" on the wire is ".x" in the message.
                    if (linea.startsWith('.')) linea.remove(0, 1);
                    m_datos += linea + "\r\n";
                }
                m_completo = true;
                Escribir("250 OK\r\n");
            } else if (orden == "QUIT") {
                Escribir("221 adios\r\n");
                break;
            } else {
                Escribir("250 OK\r\n");
            }
        }
        ::close(m_fd);
    }

    QByteArray Datos() const { return m_datos; }
    bool Completo() const { return m_completo; }

private:
    // One read may bring several lines or part of one, so the rest waits in m_pendiente: "QU" and
    // then "IT\r\n" give the single line "QUIT". End of stream or a read error gives false and
    // leaves linea as it was.
    bool LeerLinea(QByteArray &linea)
    {
        for (;;) {
            const int fin = m_pendiente.indexOf("\r\n");
            if (fin >= 0) {
                linea = m_pendiente.left(fin);
                m_pendiente.remove(0, fin + 2);
                return true;
            }
            char buffer[16384];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            m_pendiente.append(buffer, int(n));
        }
    }
    void Escribir(const QByteArray &texto)
    {
        // write may take only part of the text; the loop goes on from hecho.
        qsizetype hecho = 0;
        while (hecho < texto.size()) {
            const ssize_t n = ::write(m_fd, texto.constData() + hecho, size_t(texto.size() - hecho));
            if (n <= 0) return;
            hecho += n;
        }
    }

    int m_fd;
    QByteArray m_pendiente;
    QByteArray m_datos;
    bool m_completo = false;
};

// A listening local socket in a private folder (0700) of the temporary folder, and the
// folder's removal.
class Escucha
{
public:
    // Each early return leaves m_fd negative, which Valida reports; the destructor removes
    // whatever had been created by then.
    Escucha()
    {
        QByteArray plantilla = QFile::encodeName(QDir::tempPath()) + "/krm-eml-XXXXXX";
        if (!::mkdtemp(plantilla.data())) return;
        m_carpeta = plantilla;
        m_ruta = m_carpeta + "/s";
        sockaddr_un direccion{};
        direccion.sun_family = AF_UNIX;
        // The path needs room for its final NUL, which the zeroed structure supplies: with a
        // sun_path of 108 bytes, 107 fit and 108 are refused.
        if (size_t(m_ruta.size()) >= sizeof direccion.sun_path) return;
        std::memcpy(direccion.sun_path, m_ruta.constData(), size_t(m_ruta.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0) return;
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&direccion), sizeof direccion) != 0 || ::listen(m_fd, 1) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Escucha()
    {
        if (m_fd >= 0) ::close(m_fd);
        // The socket file goes before the folder, since rmdir removes only empty ones.
        if (!m_ruta.isEmpty()) ::unlink(m_ruta.constData());
        if (!m_carpeta.isEmpty()) ::rmdir(m_carpeta.constData());
    }
    bool Valida() const { return m_fd >= 0; }
    const QByteArray &Ruta() const { return m_ruta; }
    // The first connection, or -1 once Detener was called.
    int Aceptar() const { return ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC); }
    // Wakes a pending Aceptar.
    void Detener() const { ::shutdown(m_fd, SHUT_RDWR); }

private:
    QByteArray m_carpeta;
    QByteArray m_ruta;
    int m_fd = -1;
};

} // namespace

bool GuardarMensajeEML(const TMensajeCorreo &mensaje, const QString &Archivo, QString &Error)
{
    Error.clear();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const Escucha escucha;
    CURL *c = escucha.Valida() ? curl_easy_init() : nullptr;
    if (!c) {
        Error = QStringLiteral("No es posible preparar el mensaje");
        return false;
    }
    TMensajeCorreo borrador = mensaje;
    borrador.Cabeceras.append({QStringLiteral("X-Unsent"), QStringLiteral("1")});
    TMIMECorreo mime;
    bool correcto = mime.Construir(c, borrador, true, Error);
    QByteArray datos;
    bool completo = false;
    // SMTP needs a recipient in the envelope; the message's own recipients appear only in its
    // headers.
    curl_slist *destino = curl_slist_append(nullptr, "<borrador@localhost>");
    if (correcto) {
        // curl_easy_perform blocks until the server answers, so the receiver needs its own thread.
        std::thread hilo([&escucha, &datos, &completo] {
            const int fd = escucha.Aceptar();
            if (fd < 0) return;
            Receptor receptor(fd);
            receptor.Atender();
            datos = receptor.Datos();
            completo = receptor.Completo();
        });
        // curl may write here until the handle is cleaned up, so the cleanup stays inside this
        // block.
        char errorCurl[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorCurl);
        curl_easy_setopt(c, CURLOPT_URL, "smtp://localhost");
        curl_easy_setopt(c, CURLOPT_UNIX_SOCKET_PATH, escucha.Ruta().constData());
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, "<borrador@localhost>");
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destino);
        const CURLcode r = curl_easy_perform(c);
        if (r != CURLE_OK) {
            correcto = false;
            Error = QStringLiteral("No es posible preparar el mensaje: ")
                + (errorCurl[0] ? QString::fromUtf8(errorCurl) : QString::fromUtf8(curl_easy_strerror(r)));
        }
        // The library closes its connection with the handle; the receiver then ends, or stops
        // waiting when no connection came.
        curl_easy_cleanup(c);
        c = nullptr;
        escucha.Detener();
        hilo.join();
    }
    // Still set only when Construir failed and no thread was started.
    if (c) curl_easy_cleanup(c);
    curl_slist_free_all(destino);
    if (correcto && !completo) {
        correcto = false;
        Error = QStringLiteral("No es posible preparar el mensaje");
    }
    if (!correcto) return false;

    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier file as it was.
    QSaveFile archivo(Archivo);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size() || !archivo.commit()) {
        Error = QStringLiteral("No es posible escribir el archivo ") + Archivo;
        return false;
    }
    return true;
}
