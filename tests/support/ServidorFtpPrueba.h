#pragma once
// An FTP server for tests on 127.0.0.1 (ephemeral port) on a thread of its own, so that a
// client call may block the test's thread. It serves a folder of the test (the login folder)
// to one user and password, in passive mode (PASV; EPSV is refused so that clients fall back)
// or active mode (PORT to 127.0.0.1 only: the server connects to the client's data port), and
// answers AUTH (with TLS files), PBSZ, PROT, USER, PASS, SYST, PWD, CWD, CDUP, TYPE, PASV, PORT, MLSD, LIST, NLST, SIZE,
// STOR, RETR, DELE, NOOP and QUIT. MLSD lines carry seven facts before the name, as the EDI
// providers' servers write them. A name that leaves the folder is refused. Every command is
// recorded (the password shown as "***").
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

class ServidorFtpPrueba
{
public:
    // With a key and a certificate it also offers explicit TLS (AUTH TLS, PBSZ, PROT P: the
    // data connections encrypted too).
    ServidorFtpPrueba(const QString &carpeta, const QString &usuario, const QString &clave,
                      const QString &archivoClave = QString(), const QString &archivoCertificado = QString());
    ~ServidorFtpPrueba();
    ServidorFtpPrueba(const ServidorFtpPrueba &) = delete;
    ServidorFtpPrueba &operator=(const ServidorFtpPrueba &) = delete;

    quint16 puerto() const { return m_puerto; }
    QStringList ordenes() const;
    // A line the MLSD listings of every folder carry after the folder's own (a name no file
    // can have, say).
    void AnadirLineaMLSD(const QString &linea);
    // From now on a RETR sends half of the file and drops both connections, with no reply.
    void CortarDescargas();
    // From now on a STOR is refused ("553"), or reads some of the data and drops both
    // connections with no reply.
    void RechazarSubidas();
    void CortarSubidas();
    // The lines every LIST answers from now on, in place of the folder's entries.
    void FijarListadoLIST(const QStringList &lineas);

    struct Estado;

private:
    std::shared_ptr<Estado> m_estado;
    QThread *m_hilo = nullptr;
    quint16 m_puerto = 0;
};
