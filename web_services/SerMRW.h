#pragma once
// SerMRW: the client of the MRW shipment SOAP service (service MRWEnvio, port MRWEnvioSoap,
// document-literal, utf-8; each request element holds one child "request" and each reply
// element one child named after it with "Result"; SOAPAction the service's namespace followed by
// the request element's name). Every call carries the header AuthInfo. Declared are the
// operations the program calls and the members it sets or reads, in the service's order; a
// member is written only when set. Lists travel with their items named after the item type.
//
// The service namespace and the default address are the settings "MRW.EspacioNombres" and
// "MRW.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace mrw {

struct AuthInfo
{
    QString CodigoFranquicia;
    QString CodigoAbonado;
    QString CodigoDepartamento;
    QString UserName;
    QString Password;
};

struct DireccionRequest
{
    std::optional<QString> Via;
    std::optional<QString> CodigoPostal;
    std::optional<QString> Poblacion;
};
struct DatosDestinatarioRequest
{
    std::optional<DireccionRequest> Direccion;
    std::optional<QString> Nif;
    std::optional<QString> Nombre;
    std::optional<QString> Telefono;
    std::optional<QString> ALaAtencionDe;
};
struct BultoRequest
{
    std::optional<QString> Alto;
    std::optional<QString> Largo;
    std::optional<QString> Ancho;
    std::optional<QString> Referencia;
    std::optional<QString> Peso;
};
struct NotificacionRequest
{
    std::optional<QString> CanalNotificacion;
    std::optional<QString> TipoNotificacion;
    std::optional<QString> MailSMS;
};
struct DatosServicioRequest
{
    std::optional<QString> Fecha;
    std::optional<QString> Referencia;
    std::optional<QString> CodigoServicio;
    std::optional<QString> Frecuencia;
    std::optional<QList<BultoRequest>> Bultos;
    std::optional<QString> NumeroBultos;
    std::optional<QString> Peso;
    std::optional<QList<NotificacionRequest>> Notificaciones;
};
struct TransmEnvioRequest
{
    std::optional<DatosDestinatarioRequest> DatosEntrega;
    std::optional<DatosServicioRequest> DatosServicio;
};
// The request element of TransmEnvio.
class TransmEnvio
{
public:
    std::optional<TransmEnvioRequest> request;
    TElementoSOAP Elemento() const;
};
struct TransmEnvioResponse2
{
    QString Estado;
    QString Mensaje;
    QString NumeroEnvio;
};
class EtiquetaEnvioRequest
{
public:
    std::optional<QString> NumeroEnvio;
    std::optional<QString> TipoEtiquetaEnvio;
    TElementoSOAP Elemento() const;
};
struct EtiquetaEnvioResponse
{
    QString Estado;
    QString Mensaje;
    QString EtiquetaFile;
    QString EtiquetaFileZpl;
};
class CancelarEnvioRequest
{
public:
    std::optional<QString> NumeroEnvioOriginal; // inside CancelaEnvio
    TElementoSOAP Elemento() const;
};
struct CancelarEnvioResponse2
{
    QString Estado;
    QString Mensaje;
};

class MRWEnvioSoap
{
public:
    virtual ~MRWEnvioSoap() = default;
    // The header sent with the next calls of the port.
    virtual void EnviarCabecera(const AuthInfo &Cabecera) = 0;
    // Each raises ESOAPError (ESOAPFault for a fault), also for a reply without its result or
    // without Estado.
    virtual TransmEnvioResponse2 TransmEnvio(const mrw::TransmEnvio &parameters) = 0;
    virtual EtiquetaEnvioResponse EtiquetaEnvio(const EtiquetaEnvioRequest &parameters) = 0;
    virtual CancelarEnvioResponse2 CancelarEnvio(const CancelarEnvioRequest &parameters) = 0;
};

} // namespace mrw

// The port at the address (empty: the setting "MRW.Direccion"); Transporte, when given, lends
// its CA file, times, size limit and exchange handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<mrw::MRWEnvioSoap> GetMRWEnvioSoap(bool UseWSDL = false, const QString &Addr = QString(),
                                                   const TOperacionSOAP *Transporte = nullptr);
