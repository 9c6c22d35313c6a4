#pragma once
// The tax services played by an HTTPS server of the test on 127.0.0.1: its certificate made
// with OpenSSL on the spot is the authority the senders trust, and it accepts only clients
// that present the company's signing certificate (the one of the certificate folder). The
// test sets the server's answer; the waits between Batuz attempts are none.
#include "GeneracionTicketBAIPrueba.h"

#include "fiscal/BATUSEND.h"
#include "fiscal/PeticionServicioFiscal.h"
#include "fiscal/bindings/LROEEspacioNombres.h"
#include "platform/comlib/bcGZIP.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QMutex>

#include <memory>

class EnvioFiscal : public GeneracionTicketBAI
{
protected:
    void SetUp() override
    {
        GeneracionTicketBAI::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        servidorCert = CertificadoServidor();
        ArchivoCAServiciosFiscales() = servidorCert.archivoCertificado;
        TMDEnvioBatuz::EsperaEntreIntentos = 0;
        servidor = std::make_unique<ServidorHttpPrueba>(
            [this](const PeticionHttpRecibida &p) {
                QMutexLocker l(&mutex);
                ++atendidas;
                return manejador ? manejador(p, atendidas) : RespuestaHttpPrueba();
            },
            servidorCert.archivoClave, servidorCert.archivoCertificado, cert.archivoCertificado);
    }

    void TearDown() override
    {
        servidor.reset();
        ArchivoCAServiciosFiscales().clear();
        TMDEnvioBatuz::EsperaEntreIntentos = 2000;
        XMLBinding::LROE::EstablecerHostEsquemas(QString());
        GeneracionTicketBAI::TearDown();
    }

    // The server's key and certificate, made once for the program's cases.
    static CertificadoPrueba CertificadoServidor()
    {
        static QTemporaryDir carpeta;
        static const CertificadoPrueba c = CrearCertificadoPrueba(carpeta.path(), QStringLiteral("Servicio Fiscal"));
        return c;
    }

    // The answer to the n-th request (from 1).
    void Responder(std::function<RespuestaHttpPrueba(const PeticionHttpRecibida &, int)> f)
    {
        QMutexLocker l(&mutex);
        manejador = std::move(f);
    }

    QString Direccion(const QString &ruta) const { return servidor->Direccion(ruta); }
    QList<PeticionHttpRecibida> Peticiones() const { return servidor->peticiones(); }

    // The bytes compressed or uncompressed with the library's gzip, through files of the test.
    QByteArray Gzip(const QByteArray &datos, bool comprimir = true)
    {
        const QString origen = dir.filePath(QStringLiteral("gzip_origen")), destino = dir.filePath(QStringLiteral("gzip_destino"));
        QFile f(origen);
        if (!f.open(QIODevice::WriteOnly)) return QByteArray();
        f.write(datos);
        f.close();
        QString r;
        if (comprimir) TbcGZIP().ComprimirArchivo(origen, destino, r);
        else TbcGZIP().DescomprimirArchivo(origen, destino, r);
        QFile g(destino);
        const QByteArray salida = r.isEmpty() && g.open(QIODevice::ReadOnly) ? g.readAll() : QByteArray();
        g.close();
        QFile::remove(origen);
        QFile::remove(destino);
        return salida;
    }

    // Copies a schema written for the tests into the program's "XSD" folder under the name the
    // catalogue gives the book.
    void InstalarEsquemaLROE(const QString &deLasPruebas, const QString &modelo, const QString &libro)
    {
        const QString nombre = TCatalogoEsquemasLROE().Esquema(modelo, modelo + u'_' + libro);
        ASSERT_FALSE(nombre.isEmpty());
        const QString destino = CarpetaPrograma + QStringLiteral("XSD/") + nombre;
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(CarpetaFuentes() + QStringLiteral("/tests/fiscal/bindings/esquemas/") + deLasPruebas, destino));
    }

    CertificadoPrueba servidorCert;
    std::unique_ptr<ServidorHttpPrueba> servidor;
    QMutex mutex;
    int atendidas = 0;
    std::function<RespuestaHttpPrueba(const PeticionHttpRecibida &, int)> manejador;
};
