/*
 * Serves a folder over FTP from a thread of its own. ServidorFtp gives each control connection a
 * SesionFtp, which cuts the incoming bytes into lines and runs them one by one in Orden; lists and
 * files travel over a data connection that a PASV or PORT has prepared. The test's object and the
 * sessions share one Estado, whose switches and command log are used under its mutex. The folder,
 * the credentials and the TLS configuration are written before the thread starts and just read
 * afterwards, so they need no lock.
 */
#include "tests/support/ServidorFtpPrueba.h"

#include "tests/support/HiloServidorPrueba.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QTcpServer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>

// Held through shared_ptr by the test's object, the listener and the sessions, so it lasts until
// the last of them goes.
struct ServidorFtpPrueba::Estado
{
    mutable QMutex mutex;
    QStringList ordenes;
    QStringList lineasMLSD;
    bool cortarDescargas = false;
    bool rechazarSubidas = false;
    bool cortarSubidas = false;
    // Tells a fixed list that is empty, which LIST answers with no lines, from no fixed list, when
    // LIST shows the folder.
    bool conListadoLIST = false;
    QStringList listadoLIST;
    QSslConfiguration tls;
    bool conTLS = false;
    QString carpeta, usuario, clave;
};

namespace {

// The passive data listener: its connections are TLS ones when the session protects data.
class PasivoFtp : public QTcpServer
{
public:
    // `tls` points into the shared Estado, which outlives the listener; null means plain data
    // connections.
    PasivoFtp(QObject *padre, const QSslConfiguration *tls) : QTcpServer(padre), m_tls(tls) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // Builds a QSslSocket where the base class would build a plain one; Datos relies on this
        // when it casts the pending connection.
        auto *s = new QSslSocket(this);
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        if (m_tls) {
            s->setSslConfiguration(*m_tls);
            // This just begins the handshake; Datos waits for its end.
            s->startServerEncryption();
        }
        // Without this call nextPendingConnection would not find the socket.
        addPendingConnection(s);
    }

private:
    const QSslConfiguration *m_tls;
};

class SesionFtp : public QObject
{
public:
    SesionFtp(QSslSocket *s, std::shared_ptr<ServidorFtpPrueba::Estado> estado)
        : QObject(s), m_socket(s), m_estado(std::move(estado))
    {
        connect(s, &QSslSocket::readyRead, this, [this] { Leer(); });
        // The session is a child of the socket, so this frees both. The deletion is deferred, so a
        // command that drops the connection can still finish.
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        Escribir("220 Servidor FTP de prueba");
    }

private:
    void Escribir(const QByteArray &linea)
    {
        m_socket->write(linea + "\r\n");
        // Sent at once, because a transfer blocks this thread and the event loop would not send
        // the answer meanwhile.
        m_socket->flush();
    }

    void Leer()
    {
        // A read may bring part of a line or several lines: "NOOP\r\nPW" runs NOOP and keeps "PW"
        // until the rest arrives.
        m_pendiente += m_socket->readAll();
        qsizetype fin;
        while ((fin = m_pendiente.indexOf("\r\n")) >= 0) {
            const QByteArray linea = m_pendiente.left(fin);
            m_pendiente.remove(0, fin + 2);
            Orden(linea);
            // After QUIT or a cut transfer, the lines still pending are dropped.
            if (m_socket->state() != QAbstractSocket::ConnectedState) return;
        }
    }

    // The local path of a name of the current folder; empty when it leaves the served folder.
    QString Ruta(const QString &nombre) const
    {
        const QString raiz = QDir(m_estado->carpeta).canonicalPath();
        const QString base = nombre.startsWith(u'/') ? raiz : QDir(raiz).filePath(m_actual);
        // A leading slash stands for the top of the served folder, not of the disk. With the
        // folder /srv/f and "sub" as current, "../a.txt" gives /srv/f/a.txt and "/a.txt" the same,
        // while "../../x" gives /srv/x and is refused. An empty name gives the current folder.
        const QString r = QDir::cleanPath(QDir(base).filePath(nombre.startsWith(u'/') ? nombre.mid(1) : nombre));
        // The slash in the comparison keeps a sibling such as /srv/f2 from passing as part of
        // /srv/f.
        if (r != raiz && !r.startsWith(raiz + u'/')) return QString();
        return r;
    }

    // Opens the data connection that the last PORT or PASV prepared; null when there is none or it
    // is not ready in time. The caller deletes the socket.
    QTcpSocket *Datos()
    {
        if (m_puertoActivo != 0) {
            // Active mode: the server opens the data connection to the client's port.
            auto *s = new QSslSocket;
            const quint16 puerto = m_puertoActivo;
            // A PORT serves one transfer, so it is forgotten even if the connection fails.
            m_puertoActivo = 0;
            s->connectToHost(QHostAddress::LocalHost, puerto);
            if (!s->waitForConnected(5000)) {
                delete s;
                return nullptr;
            }
            return s;
        }
        if (!m_pasivo) return nullptr;
        // The client may have connected before the transfer command came, so the queue is looked
        // at before waiting.
        if (!m_pasivo->hasPendingConnections() && !m_pasivo->waitForNewConnection(5000)) return nullptr;
        auto *s = static_cast<QSslSocket *>(m_pasivo->nextPendingConnection());
        if (m_protegido && !s->isEncrypted() && !s->waitForEncrypted(5000)) {
            delete s;
            return nullptr;
        }
        return s;
    }

    // Closing the data connection is what tells the client that the content has ended, so it comes
    // before the 226.
    void Enviar(const QByteArray &contenido)
    {
        QTcpSocket *s = Datos();
        if (!s) {
            Escribir("425 Sin conexion de datos");
            return;
        }
        Escribir("150 Abriendo conexion de datos");
        s->write(contenido);
        // Blocks until the buffer is empty or a wait of 5 seconds brings no progress.
        while (s->bytesToWrite() > 0 && s->waitForBytesWritten(5000)) {
        }
        s->disconnectFromHost();
        if (s->state() != QAbstractSocket::UnconnectedState) s->waitForDisconnected(5000);
        // In passive mode the listener is the parent of this socket, so the socket has to go
        // first: CerrarPasivo would delete it too.
        delete s;
        CerrarPasivo();
        Escribir("226 Transferencia completa");
    }

    // Half of the content, then both connections dropped.
    void Cortar(const QByteArray &contenido)
    {
        QTcpSocket *s = Datos();
        if (!s) return Escribir("425 Sin conexion de datos");
        Escribir("150 Abriendo conexion de datos");
        // Of 1001 bytes, 500 are written.
        s->write(contenido.left(contenido.size() / 2));
        s->waitForBytesWritten(5000);
        s->abort();
        delete s;
        CerrarPasivo();
        // The client gets no 226, so it sees a transfer broken after its start.
        m_socket->abort();
    }

    // Also frees the connections that are still children of the listener; does nothing when there
    // is none.
    void CerrarPasivo()
    {
        delete m_pasivo;
        m_pasivo = nullptr;
    }

    // Both flags false give LIST, `detallado` MLSD and `soloNombres` NLST.
    QByteArray Listado(bool detallado, bool soloNombres)
    {
        QByteArray r;
        if (!detallado && !soloNombres) {
            QMutexLocker l(&m_estado->mutex);
            // The lines fixed by the test replace the folder's content, for LIST alone.
            if (m_estado->conListadoLIST) {
                for (const QString &linea : m_estado->listadoLIST) r += linea.toUtf8() + "\r\n";
                return r;
            }
        }
        const QDir d(Ruta(QString()));
        for (const QFileInfo &f : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QByteArray nombre = f.fileName().toUtf8();
            if (soloNombres) {
                r += nombre + "\r\n";
            } else if (detallado) {
                // MLSD times are in UTC: 1 March 2024, 13:05:09 becomes 20240301130509.
                const QByteArray fecha = f.lastModified().toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
                r += QByteArray(f.isDir() ? "type=dir" : "type=file") + ";size=" + QByteArray::number(f.size()) + ";modify=" + fecha
                     + ";create=" + fecha + ";perm=rwd;unique=1;unix.mode=0644; " + nombre + "\r\n";
            } else {
                // The date is the same for every entry, so the real times of the files are seen
                // through MLSD.
                r += QByteArray(f.isDir() ? "drwxr-xr-x" : "-rw-r--r--") + " 1 ftp ftp " + QByteArray::number(f.size())
                     + " Mar 01 12:00 " + nombre + "\r\n";
            }
        }
        // The test's lines follow the real entries and need no file behind them.
        if (detallado) {
            QMutexLocker l(&m_estado->mutex);
            for (const QString &extra : m_estado->lineasMLSD) r += extra.toUtf8() + "\r\n";
        }
        return r;
    }

    // The command is taken in any case, while the argument keeps its case and inner blanks: "retr
    // a B.txt" runs RETR on "a B.txt". The commands handled before the check of `m_dentro` work
    // without logging in.
    void Orden(const QByteArray &linea)
    {
        const qsizetype espacio = linea.indexOf(' ');
        const QByteArray orden = (espacio < 0 ? linea : linea.left(espacio)).toUpper();
        const QString arg = espacio < 0 ? QString() : QString::fromUtf8(linea.mid(espacio + 1));
        {
            QMutexLocker l(&m_estado->mutex);
            // Noted before it is run, so refused commands appear too; the password is masked.
            m_estado->ordenes << (orden == "PASS" ? QStringLiteral("PASS ***") : QString::fromUtf8(linea));
        }
        if (orden == "AUTH") {
            if (!m_estado->conTLS || arg.toUpper() != QLatin1String("TLS")) return Escribir("504 No disponible");
            // Has to leave in clear text before the encryption starts, since the client begins its
            // handshake on reading it.
            Escribir("234 AUTH TLS");
            m_socket->setSslConfiguration(m_estado->tls);
            m_socket->startServerEncryption();
            return;
        }
        if (orden == "PBSZ") return Escribir("200 PBSZ=0");
        if (orden == "PROT") {
            // P is accepted just over an encrypted control connection. PASV takes the value when
            // it creates its listener, so PROT has to come before it.
            m_protegido = arg.toUpper() == QLatin1String("P") && m_socket->isEncrypted();
            return Escribir(m_protegido || arg.toUpper() == QLatin1String("C") ? "200 Hecho" : "536 No disponible");
        }
        if (orden == "USER") {
            m_usuario = arg;
            Escribir("331 Clave");
            return;
        }
        if (orden == "PASS") {
            // A failed PASS also ends an earlier login of the session.
            m_dentro = m_usuario == m_estado->usuario && arg == m_estado->clave;
            Escribir(m_dentro ? "230 Dentro" : "530 Acceso denegado");
            return;
        }
        if (orden == "QUIT") {
            Escribir("221 Adios");
            m_socket->disconnectFromHost();
            return;
        }
        if (!m_dentro) {
            Escribir("530 Identifiquese");
            return;
        }
        if (orden == "SYST") return Escribir("215 UNIX Type: L8");
        if (orden == "NOOP" || orden == "TYPE") return Escribir("200 Hecho");
        if (orden == "PWD") return Escribir("257 \"/" + m_actual.toUtf8() + "\"");
        if (orden == "CWD" || orden == "CDUP") {
            // CDUP is a CWD to "..", so at the top it leaves the served folder and gets the 550.
            const QString ruta = Ruta(orden == "CDUP" ? QStringLiteral("..") : arg);
            if (ruta.isEmpty() || !QFileInfo(ruta).isDir()) return Escribir("550 No existe la carpeta");
            m_actual = QDir(QDir(m_estado->carpeta).canonicalPath()).relativeFilePath(ruta);
            // The top is kept as "", so PWD answers "/" and not "/.".
            if (m_actual == QLatin1String(".")) m_actual.clear();
            return Escribir("250 Hecho");
        }
        if (orden == "EPSV") return Escribir("500 No disponible");
        if (orden == "PASV") {
            CerrarPasivo();
            m_pasivo = new PasivoFtp(this, m_protegido ? &m_estado->tls : nullptr);
            if (!m_pasivo->listen(QHostAddress::LocalHost, 0)) return Escribir("425 Sin puerto");
            const quint16 p = m_pasivo->serverPort();
            // The port travels as two bytes: 50000 is sent as 195,80, since 195 * 256 + 80 =
            // 50000.
            return Escribir("227 Entrando en modo pasivo (127,0,0,1," + QByteArray::number(p / 256) + ',' + QByteArray::number(p % 256)
                            + ")");
        }
        if (orden == "PORT") {
            // h1,h2,h3,h4,p1,p2: only the loopback address is served.
            const QStringList p = arg.split(u',');
            if (p.size() != 6 || p.mid(0, 4).join(u'.') != QLatin1String("127.0.0.1")) return Escribir("501 Direccion no permitida");
            CerrarPasivo();
            // The reverse of PASV: "127,0,0,1,195,80" gives 50000. The connection is not opened
            // until the transfer command.
            m_puertoActivo = quint16(p[4].toUInt() * 256 + p[5].toUInt());
            return Escribir("200 PORT correcto");
        }
        if (orden == "MLSD" || orden == "LIST" || orden == "NLST") return Enviar(Listado(orden == "MLSD", orden == "NLST"));
        if (orden == "SIZE") {
            const QFileInfo f(Ruta(arg));
            if (arg.isEmpty() || !f.isFile()) return Escribir("550 No existe");
            return Escribir("213 " + QByteArray::number(f.size()));
        }
        if (orden == "RETR") {
            const QString ruta = Ruta(arg);
            QFile f(ruta);
            if (ruta.isEmpty() || !QFileInfo(ruta).isFile() || !f.open(QIODevice::ReadOnly)) {
                // No transfer will use the listener that PASV opened for this command.
                CerrarPasivo();
                return Escribir("550 No existe el fichero");
            }
            bool cortar = false;
            {
                // The switch is copied and the mutex let go before the transfer, whose waits would
                // otherwise hold up the test's thread.
                QMutexLocker l(&m_estado->mutex);
                cortar = m_estado->cortarDescargas;
            }
            if (cortar) return Cortar(f.readAll());
            return Enviar(f.readAll());
        }
        if (orden == "STOR") {
            const QString ruta = Ruta(arg);
            bool rechazar = false, cortar = false;
            {
                QMutexLocker l(&m_estado->mutex);
                rechazar = m_estado->rechazarSubidas;
                cortar = m_estado->cortarSubidas;
            }
            if (ruta.isEmpty() || rechazar) {
                // Both prepared routes are dropped, so the next transfer does not use the data
                // port meant for this one.
                m_puertoActivo = 0;
                CerrarPasivo();
                return Escribir("553 Nombre no permitido");
            }
            QTcpSocket *s = Datos();
            if (!s) return Escribir("425 Sin conexion de datos");
            Escribir("150 Preparado");
            if (cortar) {
                // Waits for the first bytes, so that the client is already sending when both
                // connections drop. The file is not opened, so an existing one keeps its content.
                s->waitForReadyRead(5000);
                s->abort();
                delete s;
                CerrarPasivo();
                m_socket->abort();
                return;
            }
            QByteArray contenido = s->readAll();
            // The client marks the end of the file by closing the data connection.
            while (s->state() == QAbstractSocket::ConnectedState) {
                if (!s->waitForReadyRead(5000)) break;
                contenido += s->readAll();
            }
            // Takes the bytes that arrived together with the close, after the loop's last read.
            contenido += s->readAll();
            delete s;
            CerrarPasivo();
            QFile f(ruta);
            // Opened when the reading is over, as opening empties an existing file.
            if (!f.open(QIODevice::WriteOnly)) return Escribir("550 No se puede escribir");
            f.write(contenido);
            return Escribir("226 Recibido");
        }
        if (orden == "DELE") {
            const QString ruta = Ruta(arg);
            if (ruta.isEmpty() || !QFile::remove(ruta)) return Escribir("550 No se ha podido borrar");
            return Escribir("250 Borrado");
        }
        Escribir("502 Orden no implementada");
    }

    QSslSocket *m_socket;
    std::shared_ptr<ServidorFtpPrueba::Estado> m_estado;
    bool m_protegido = false;
    QByteArray m_pendiente;
    QString m_usuario;
    QString m_actual; // relative to the served folder, "" at its top
    bool m_dentro = false;
    // Child of the session, at most one at a time: a new PASV or a PORT closes the previous one.
    QTcpServer *m_pasivo = nullptr;
    quint16 m_puertoActivo = 0; // the client's data port of the last PORT, 0: none
};

class ServidorFtp : public QTcpServer
{
public:
    explicit ServidorFtp(std::shared_ptr<ServidorFtpPrueba::Estado> estado) : m_estado(std::move(estado)) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *s = new QSslSocket(this);
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        // No pointer needs keeping, as the session belongs to its socket. The sockets are children
        // of the server and go with it when the thread ends.
        new SesionFtp(s, m_estado);
    }

private:
    std::shared_ptr<ServidorFtpPrueba::Estado> m_estado;
};

} // namespace

ServidorFtpPrueba::ServidorFtpPrueba(const QString &carpeta, const QString &usuario, const QString &clave,
                                     const QString &archivoClave, const QString &archivoCertificado)
    : m_estado(std::make_shared<Estado>())
{
    // TLS needs both files; with either one missing, AUTH is answered with 504.
    if (!archivoClave.isEmpty() && !archivoCertificado.isEmpty()) {
        m_estado->tls = prueba::ConfiguracionTLSServidor(archivoClave, archivoCertificado, "ServidorFtpPrueba");
        m_estado->conTLS = true;
    }
    m_estado->carpeta = carpeta;
    m_estado->usuario = usuario;
    m_estado->clave = clave;
    auto estado = m_estado;
    // Started last, when Estado is complete. The lambda holds its own shared pointer, so it does
    // not depend on this object.
    m_hilo = prueba::IniciarHiloServidor([estado] { return std::make_unique<ServidorFtp>(estado); }, m_puerto, "ServidorFtpPrueba");
}

// Returns once the thread has ended, so no session touches the folder afterwards.
ServidorFtpPrueba::~ServidorFtpPrueba() { prueba::DetenerHiloServidor(m_hilo); }

void ServidorFtpPrueba::AnadirLineaMLSD(const QString &linea)
{
    QMutexLocker l(&m_estado->mutex);
    m_estado->lineasMLSD << linea;
}

// Takes effect from the next RETR and stays for the life of the server, like the two upload
// switches below.
void ServidorFtpPrueba::CortarDescargas()
{
    QMutexLocker l(&m_estado->mutex);
    m_estado->cortarDescargas = true;
}

void ServidorFtpPrueba::RechazarSubidas()
{
    QMutexLocker l(&m_estado->mutex);
    m_estado->rechazarSubidas = true;
}

void ServidorFtpPrueba::CortarSubidas()
{
    QMutexLocker l(&m_estado->mutex);
    m_estado->cortarSubidas = true;
}

void ServidorFtpPrueba::FijarListadoLIST(const QStringList &lineas)
{
    QMutexLocker l(&m_estado->mutex);
    m_estado->conListadoLIST = true;
    m_estado->listadoLIST = lineas;
}

QStringList ServidorFtpPrueba::ordenes() const
{
    QMutexLocker l(&m_estado->mutex);
    // A copy made under the mutex, which the caller can go through while sessions add more
    // commands.
    return m_estado->ordenes;
}
