#pragma once
// TMDVRX: the VRX invoice-reporting service as the invoicing sees it: sending or validating
// an invoice, sending an excise document, their reply reports, the certificate test and the
// series test. This build reports nothing to the service: the series test follows its rule
// and every other operation answers "Error: " with the kernel's not-available text (the
// reports, which answer nothing, raise ENoDisponible). The members are virtual so that
// another implementation can take the module's place.
#include "platform/rtl/DateTime.h"

#include <QString>

class TMDVRX
{
public:
    virtual ~TMDVRX() = default;

    // Sends ("Enviar") or validates ("Validar") an invoice; Respuesta holds the reply, which
    // contains "Error:" on failure. Modalidad: "FacturacionProvisional" or empty.
    virtual void EnviarFacturaVRX(int NumeroFactura, const QString &Accion, QString &Respuesta, const QString &Modalidad);
    // Shows a reply as the HTML report "Informe de Respuesta".
    virtual void MostrarInformeRespuesta(const QString &Respuesta);
    // Whether the tax-office certificate of the fingerprint is valid, with its expiry date and
    // a message.
    virtual bool CertificadoValido(const QString &Huella, TDateTime &FechaExpiracion, QString &Mensaje);
    // Whether invoices of a series function are reported.
    virtual bool SerieSujetaAVRX(const QString &FuncionSerie);
    // Sends, updates, removes or re-notifies an excise document; Respuesta holds the reply.
    virtual void EnviarDocumentoDeCA(int NumeroDeCA, const QString &Accion, QString &Respuesta);
    // Shows the reply report of the excise-document service.
    virtual void MostrarInformeRespuestaDeCA(const QString &Respuesta);
};

// The module that takes this one's place, when another unit creates one; none by default.
extern TMDVRX *MDVRX;

// The module in use: MDVRX when set, else this build's own.
TMDVRX &ServicioVRX();
