#pragma once
// TMDVRX: the program's client of the VRX invoice-reporting service. It reads the "VRX" and
// "DeCA" settings, prepares each REST request with its headers, writes the step logs, reads
// single values out of the replies, checks the tax-office certificate and sends, validates
// and corrects invoices, recording on the invoice its situation, QR link and exchange texts.
// The members are virtual so that another implementation can take the module's place.
#include "platform/net/ClienteHTTP.h"
#include "platform/net/EscritorJSON.h"
#include "platform/rtl/DateTime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QJsonValue;
class TKRMQuery;

class TMDVRX
{
public:
    virtual ~TMDVRX() = default;

    // One action ("Enviar", "Validar", "Subsanar", …) on one invoice; Mensaje is the result
    // message (it holds "Error:" on failure). Options: "FacturacionProvisional", "Automatica"
    // or empty. Raises the kernel's error when the request or the reply's handling fails.
    virtual void EnviarFacturaVRX(int NumeroFactura, const QString &Accion, QString &Mensaje, const QString &Opciones);
    // Shows a reply as the HTML report "Informe de Respuesta".
    virtual void MostrarInformeRespuesta(const QString &Respuesta);
    // Whether the certificate of the thumbprint is valid; fills its expiry date, and the
    // message "Certificado Expirado o No Válido" when it is not.
    virtual bool CertificadoValido(const QString &Huella, TDateTime &FechaExpiracion, QString &Mensaje);
    // Whether invoices of a series function are reported.
    virtual bool SerieSujetaAVRX(const QString &FuncionSerie);
    // Sends, updates, removes or re-notifies an excise document; Respuesta holds the reply.
    virtual void EnviarDocumentoDeCA(int NumeroDeCA, const QString &Accion, QString &Respuesta);
    // Shows the reply report of the excise-document service.
    virtual void MostrarInformeRespuestaDeCA(const QString &Respuesta);

    // ---- Settings (VRXMODU.cpp) -----------------------------------------------------------
    // The key's value in the "VRX" section of PARAFACT.CfgOrganismoTributario (the whole memo
    // when the section is missing or empty); empty when missing.
    QString GetParametroVRX(const QString &Clave);
    // The same in the "DeCA" section of PARAFACT.CfgTransporte.
    QString GetParametroDeCA(const QString &Clave);
    // Prepares the request of an invoice exchange to the full address: POST, with the headers
    // Accept, Content-Type, CompanyId and InstallationId.
    void SetVRXRestClientParameters(const QString &Direccion);
    // The same for a DeCA request: the method by the action, without InstallationId.
    void SetVRXRestClientParameters(const QString &Direccion, const QString &Accion);

    // ---- Step logs (VRXMODULog.cpp) -------------------------------------------------------
    // Appends "(date-time) - Texto" to the file of the data folder's "LogVRX" when the step
    // log is on (PARAGENE.TieneLOGVRX / TieneLOGDeCA "SI").
    void EscribirLogVRX(const QString &Texto, const QString &NombreArchivo);
    void EscribirLogDeCA(const QString &Texto, const QString &NombreArchivo);
    // "NFact_" / "NDoc_" + number + "_yyyy-MM-dd_hhmmss.LOG".
    static QString NombreLogFactura(int Numero);
    static QString NombreLogDocumento(int Numero);
    // The folder of the step logs.
    static QString CarpetaLogVRX();

    // ---- Reply readers (VRXMODULectores.cpp) ----------------------------------------------
    // Each walks results[0] → …; an empty array gives empty; a reply that is not an object, a
    // missing array or a missing final member raises the kernel's error.
    QString LeerEstadoCabecera(const QString &Respuesta);
    QString LeerEstadoCabeceraConsulta(const QString &Respuesta);
    QString LeerEstadoDetalle(const QString &Respuesta);
    QString LeerCodigoErrorDetalle(const QString &Respuesta);
    QString LeerDescripcionDetalle(const QString &Respuesta);

    // ---- Invoice helpers (VRXMODUFactura.cpp) ---------------------------------------------
    // True when the invoice has no "urlQR" row in DOCUTRON.
    bool NoExisteEnlaceQR(int NumeroFactura);
    // Opens the query on the invoice of the table ("FACTURA" or "FACTURA2") with its
    // customer's residence key; an SQL error leaves it closed.
    void AbrirQryFactura(TKRMQuery *Query, int NumeroFactura, const QString &NombreTabla);

    // ---- Canonical invoice record (VRXMODUCanonico.cpp) -----------------------------------
    // The invoicing mode contains "Provisional", the action is "Validar" and the options are
    // neither "Automatica" nor "FacturacionProvisional": the invoice is the provisional one of
    // the given number, sent under the next free number of its series.
    bool CasoValidacionProvisional(const QString &Accion, const QString &Opciones);
    // The record of the invoice the query stands on, for the exchange under way (its number
    // is NumeroFacturaEnCurso); steps 06 to 27 go to the step log. Raises what the fiscal
    // model, a statement or the writer raises.
    TValorJSON ComponerCanonico(TKRMQuery *QryFactura, int NumeroDado, const QString &Accion, const QString &Opciones);
    // The situation after an "Enviar" or "Subsanar" from the reply's header and detail
    // states; adds the report lines and replaces Mensaje as each state asks.
    void RecalcularSituacion(const QString &Respuesta, const QJsonValue &MensajesError, QString &Situacion, QString &Mensaje);
    // PARAFACT.ModalidadFacturacion.
    QString ModalidadFacturacion();

    // ---- Query and cancellation (VRXMODUConsulta.cpp) -------------------------------------
    // The invoice's identification at the service: "series" and "number" (the number without
    // the first occurrence of its series), both as text.
    TValorJSON IdentificacionFactura(int NumeroFactura);
    // "ConsultarConMsg" / "ConsultarSinMsg" and "Anular" after the common start, the client
    // already set up; Situacion is the one read, written back at the end.
    void ConsultarFacturaVRX(int NumeroFactura, const QString &Accion, QString Situacion, QString &Mensaje);
    void AnularFacturaVRX(int NumeroFactura, QString &Mensaje);
    // The record sent and the reply kept in DOCUTRON as "VRXCanonico_" and "VRXRespuesta_"
    // rows of the invoice; each failed insert is noted in the report and in Mensaje.
    void GuardarIntercambio(int NumeroFactura, const QString &Enviado, const QString &Respuesta, QString &Mensaje);
    // A reply member as text: strings as they are, numbers in their shortest form.
    static QString TextoJSON(const QJsonValue &Valor);

    // ---- State of the exchange under way --------------------------------------------------
    QStringList *ListaLogVRX = nullptr;
    QStringList *ListaLogDeCA = nullptr;
    int NumeroFacturaEnCurso = 0;
    QString ServicioEnCurso;

    // The step-log file and the action of the invoice exchange under way; PasoLog writes
    // Numero + ". Envío de Factura N. " + NumeroFacturaEnCurso + " a VRX, Acción: " + action + Texto.
    QString ArchivoLogEnCurso;
    QString AccionEnCurso;
    void PasoLog(const QString &Numero, const QString &Texto);

    // The request prepared by SetVRXRestClientParameters and the last response.
    TPeticionHTTP RESTRequestVRX;
    TRespuestaHTTP RESTResponseVRX;

    // The reply report of the exchange under way (HTML lines) and its error flag.
    QStringList InformeRespuesta;
    bool ErrorEnInforme = false;
    // Starts the report with its title; adds one error line; shows it.
    void IniciarInforme(const QString &Titulo);
    void AgregarErrorInforme(const QString &Texto);
    void MostrarInforme(const QString &Titulo);
    // Adds "Error: " + Texto (or " - Error: " + Texto) to the result message.
    static void AgregarError(QString &Mensaje, const QString &Texto);

protected:
    // Runs the prepared request with the client certificate of the exchange under way (the
    // tax-office certificate for "Verifactu", the transport certificate for "DeCA"); false
    // with the reason when no complete answer came.
    virtual bool EjecutarPeticion(QString &Error);
};

// The module that takes this one's place, when another unit creates one; none by default.
extern TMDVRX *MDVRX;

// The module in use: MDVRX when set, else this build's own.
TMDVRX &ServicioVRX();
