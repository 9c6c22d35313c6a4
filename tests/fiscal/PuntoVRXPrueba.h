#pragma once
// A VRX peer on 127.0.0.1 for tests: TLS with a certificate of its own; it asks the client for
// the certificate issued to "Hacienda" (kept in the user's certificate store with another one,
// "Otro") and refuses any other, answers 401 unless the headers CompanyId "C1" and (but for
// the DeCA resource) InstallationId "I2" come, and otherwise answers what the test sets. The module that talks
// to it trusts the peer's certificate.
#include "fiscal/VRXMODU.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "tests/support/CertificadoPrueba.h"
#include "tests/support/ServidorHttpPrueba.h"

#include <QMutex>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The module trusting the peer's certificate.
class VRXConAutoridad : public TMDVRX
{
public:
    QString autoridad;

protected:
    bool EjecutarPeticion(QString &Error) override
    {
        RESTRequestVRX.ArchivoCA = autoridad;
        return TMDVRX::EjecutarPeticion(Error);
    }
};

// A reply to "Enviar", "Validar" or "Subsanar" with one result: its QR link and XML, the
// previous invoice, the header and detail states, the detail's error and "errorMessages".
inline QByteArray RespuestaVRX(const char *cabecera, const char *detalle, const char *anteriorSerie = "1",
                               const char *anteriorNumero = "20000", const QByteArray &errores = "[]")
{
    return QByteArray(R"({"results":[{"urlQR":"https://qr.vrx/v?n=1&s=2","deliverableContent":"<RegistroAlta><Id>1</Id></RegistroAlta>",)")
         + R"("previousSeries":")" + anteriorSerie + R"(","previousNumber":")" + anteriorNumero + R"(","authorityHeaderResponse":{"status":")"
         + cabecera + R"("},"veriFactuConsultaResults":[{"authorityDetailResponses":[{"status":")" + detalle
         + R"(","errorCode":1100,"description":"NIF \"raro\" d'O"}]}]}],"errorMessages":)" + errores + "}";
}

class PuntoVRX
{
public:
    using Manejador = std::function<RespuestaHttpPrueba(const PeticionHttpRecibida &)>;

    PuntoVRX()
    {
        const Certificados &c = CertificadosDelProceso();
        servidorCert = c.servidor;
        hacienda = c.hacienda;
        otro = c.otro;
        const QString carpeta = c.almacen.path();
        AlmacenCertificadosUsuario() = [carpeta] { return TAlmacenCertificados{carpeta, QStringLiteral("prueba")}; };
        servidor = std::make_unique<ServidorHttpPrueba>(
            [this](const PeticionHttpRecibida &p) {
                if (p.Cabecera("companyid") != "C1" || (!deca && p.Cabecera("installationid") != "I2"))
                    return RespuestaHttpPrueba{401, "application/json", R"({"error":"cabeceras"})"};
                QMutexLocker l(&mutex);
                return responder ? responder(p) : RespuestaHttpPrueba{200, "application/json", RespuestaVRX("Correcto", "Correcto")};
            },
            servidorCert.archivoClave, servidorCert.archivoCertificado, hacienda.archivoCertificado);
        servicio.autoridad = servidorCert.archivoCertificado;
    }
    ~PuntoVRX()
    {
        servidor.reset();
        AlmacenCertificadosUsuario() = nullptr;
    }
    PuntoVRX(const PuntoVRX &) = delete;
    PuntoVRX &operator=(const PuntoVRX &) = delete;

    // The "VRX" section that sends to this peer, with the further lines given.
    QString Seccion(const QString &otras = QString()) const
    {
        return QStringLiteral("[VRX]\r\nURL=%1\r\nCompanyId=C1\r\nInstallationId=I2\r\n").arg(servidor->Direccion(QStringLiteral("/"))) + otras;
    }

    void Responder(Manejador f)
    {
        QMutexLocker l(&mutex);
        responder = std::move(f);
    }
    void Responder(const QByteArray &cuerpo)
    {
        Responder([cuerpo](const PeticionHttpRecibida &) { return RespuestaHttpPrueba{200, "application/json", cuerpo}; });
    }
    QList<PeticionHttpRecibida> Peticiones() const { return servidor->peticiones(); }

    // The DeCA resource: no InstallationId asked for.
    bool deca = false;
    CertificadoPrueba servidorCert, hacienda, otro;
    VRXConAutoridad servicio;

private:
    // The peer's certificate and the user's store: made once for the process's peers (a key
    // takes long to make), which only read them.
    struct Certificados
    {
        QTemporaryDir carpeta, almacen;
        CertificadoPrueba servidor = CrearCertificadoPrueba(carpeta.path(), QStringLiteral("localhost"));
        CertificadoPrueba hacienda = CrearCertificadoPrueba(almacen.path(), QStringLiteral("Hacienda"));
        CertificadoPrueba otro = CrearCertificadoPrueba(almacen.path(), QStringLiteral("Otro"));
    };
    static const Certificados &CertificadosDelProceso()
    {
        static const Certificados certificados;
        return certificados;
    }

    QMutex mutex;
    Manejador responder;
    std::unique_ptr<ServidorHttpPrueba> servidor;
};
