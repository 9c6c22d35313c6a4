#pragma once
// TClienteFTP: one FTP session through libcurl (the easy handle keeps the control connection
// between operations): log in, change to a folder below the login folder, list it (MLSD or
// LIST), upload, download and delete a file of the current folder, in passive or active mode
// (the server connects back to a local data port), with the ASCII or binary type. Bounded times for connecting and for every operation, a size limit
// for what is read into memory or downloaded, and FTP over TLS (explicit, "AUTH TLS") with
// the server's certificate checked when the configuration asks for it. Remote names must be
// plain names (no "/", "\", "..", control characters): they can never reach another folder.
#include <QByteArray>
#include <QString>
#include <QList>
#include <QStringList>

#include <memory>

// One entry of a folder's LIST listing.
struct TElementoFTP
{
    QString Nombre;
    bool EsArchivo = false;
    qint64 Tamano = 0;
};

struct TConfiguracionFTP
{
    QString Servidor;
    int Puerto = 21;
    QString Usuario;
    QString Clave;
    bool TLS = false;        // explicit FTP over TLS for the control and data connections
    bool Binario = false;    // false: TYPE A (ASCII)
    QString ArchivoCA;       // PEM authorities to trust instead of the system's (TLS)
    // Active mode: PORT with a local data port on DireccionActiva ("-": the local address of
    // the control connection); the server's connection is awaited SegundosConexion at most.
    bool Pasivo = true;
    QString DireccionActiva = QStringLiteral("-");
    int SegundosConexion = 20;
    int SegundosOperacion = 120;
    qint64 TamanoMaximo = 64 * 1024 * 1024; // bytes of a download or listing
};

class TClienteFTP
{
public:
    explicit TClienteFTP(TConfiguracionFTP Configuracion);
    ~TClienteFTP();
    TClienteFTP(const TClienteFTP &) = delete;
    TClienteFTP &operator=(const TClienteFTP &) = delete;

    // Every operation answers false with a readable Error (the server's or the library's
    // words included).
    bool Conectar(QString &Error);
    bool Conectado() const { return m_conectado; }
    // A folder below the current one (one plain name or names joined by "/"); it must exist.
    bool CambiarCarpeta(const QString &Carpeta, QString &Error);
    // The lines of the current folder's MLSD ("facts; name") or LIST listing.
    bool ListarDetallado(QStringList &Lineas, QString &Error);
    bool Listar(QStringList &Lineas, QString &Error);
    bool Subir(const QString &ArchivoLocal, const QString &NombreRemoto, QString &Error);
    // The remote file written to ArchivoLocal (replaced; a partial download leaves nothing).
    bool Bajar(const QString &NombreRemoto, const QString &ArchivoLocal, QString &Error);
    bool Borrar(const QString &NombreRemoto, QString &Error);
    void Desconectar();

    // A name that stays in its folder: not empty, no "/", "\" or control characters, not "."
    // or "..", and no "..".
    static bool EsNombreSimple(const QString &Nombre);
    // The entries of a LIST listing in the Unix ("-rw-r--r-- 1 u g 12 Mar 01 12:00 name") or
    // the DOS ("03-01-25 12:00PM 12 name") layout; a "total" line is passed over. False, with
    // no entries, when a line has neither layout.
    static bool AnalizarListado(const QStringList &Lineas, QList<TElementoFTP> &Elementos);

private:
    struct Privado;
    // The handle reset with the session's options for the URL of the name in the current
    // folder (the folder itself for an empty name); the transfer run.
    void Preparar(const QString &NombreRemoto);
    bool Realizar(QString &Error);
    // A transfer: Orden (MLSD, LIST) when given, the answer read into Recibido, none when null.
    bool Ejecutar(const QString &NombreRemoto, const char *Orden, QByteArray *Recibido, QString &Error);
    bool ListarCon(const char *Orden, QStringList &Lineas, QString &Error);
    QByteArray Direccion(const QString &NombreRemoto) const;

    TConfiguracionFTP m_cfg;
    std::unique_ptr<Privado> d;
    QStringList m_carpeta;
    bool m_conectado = false;
};
