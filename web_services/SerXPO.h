#pragma once
// SerXPO: the client of XPO's shipment-registration service (service TTService, port
// BasicHttpBinding_ITTService, document-literal, encoding utf-8, SOAPAction the service's
// namespace followed by "ITTService/RegistraExpedicion"). The request object is the body
// element "RegistraExpedicionRequest" itself and the reply is the element
// "Response_RegistraExpedicion", both in the service's namespace; the members of the shipment
// and of the dangerous goods are written in the carrier's data-contract namespace. A member is
// written only when it was set (an empty text set is sent as an empty element).
//
// The service namespace, the data-contract namespace and the default address are the settings
// "XPO.EspacioNombres", "XPO.EspacioNombresDatos" and "XPO.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace xpo {

// The members of the shipment, in wire order.
#define KRM_CAMPOS_EXPEDICION_XPO(X)                                                                                   \
    X(CodCliente) X(OrigenCodTienda) X(OrigenNombreTienda) X(OrigenDireccion) X(OrigenDireccionLinea1)                 \
    X(OrigenDireccionLinea2) X(OrigenCP) X(OrigenLocalidad) X(OrigenProvincia) X(OrigenPais) X(OrigenTelefono)         \
    X(OrigenMovil) X(OrigenFax) X(OrigenEmail) X(OrigenContactoNombre) X(OrigenContactoTelefono) X(OrigenContactoMovil) \
    X(OrigenContactoEmail) X(TipoDestino) X(DestinoCodTienda) X(DestinoNombreTienda) X(DestinoDireccion)               \
    X(DestinoDireccionLinea1) X(DestinoDireccionLinea2) X(DestinoCP) X(DestinoLocalidad) X(DestinoProvincia)           \
    X(DestinoPais) X(DestinoTelefono) X(DestinoMovil) X(DestinoFax) X(DestinoEmail) X(DestinoContactoNombre)           \
    X(DestinoContactoTelefono) X(DestinoContactoMovil) X(DestinoContactoEmail) X(DestinoAltCodTienda)                  \
    X(DestinoAltNombreReceptor) X(DestinoAltReceptorEmail) X(DestinoAltReceptorTelefono) X(ObservacionesLinea1)        \
    X(ObservacionesLinea2) X(Peso) X(Referencia) X(ValorCOD) X(FechaExpedicion) X(EnviarEtiquetasEmail)

// The members of a dangerous-goods entry, in wire order.
#define KRM_CAMPOS_PELIGROSAS_XPO(X)                                                                                   \
    X(UnNumber) X(PackingGroupSize) X(ReceptacleSize) X(HazardousClass) X(NumberReceptacles) X(HazardousUnitMeasure)    \
    X(ContainerCode)

// The scalar members of the request, in wire order (the shipment and the dangerous goods follow).
#define KRM_CAMPOS_PETICION_XPO(X)                                                                                     \
    X(UserName) X(Password) X(EnviarEmail) X(Email) X(TipoRespuesta) X(TotalUnidadesManipulacion) X(PesoBruto)          \
    X(PesoNeto) X(VolumenNeto) X(VolumenOperacional)

#define KRM_MIEMBRO_XPO(n) std::optional<QString> n;

// The shipment: wire name "WSExpedicion_Request".
class WSExpedicion_Request2
{
public:
    virtual ~WSExpedicion_Request2() = default;
    KRM_CAMPOS_EXPEDICION_XPO(KRM_MIEMBRO_XPO)
};

// A dangerous-goods entry: wire name "WSHazardous_Request". The program never sends one.
class WSHazardous_Request2
{
public:
    virtual ~WSHazardous_Request2() = default;
    KRM_CAMPOS_PELIGROSAS_XPO(KRM_MIEMBRO_XPO)
};

// The service description's own names for the same two types; nothing uses them.
class WSExpedicion_Request : public WSExpedicion_Request2
{
};
class WSHazardous_Request : public WSHazardous_Request2
{
};

// The body element of RegistraExpedicion. It owns its shipment and its dangerous goods.
class RegistraExpedicionRequest
{
public:
    KRM_CAMPOS_PETICION_XPO(KRM_MIEMBRO_XPO)
    std::unique_ptr<WSExpedicion_Request2> expedicion;
    std::optional<QList<WSHazardous_Request2>> hazardous;

    // The element as it is sent: the service's members unqualified below it, the shipment's and
    // the dangerous goods' members in the data-contract namespace (empty: the service's).
    TElementoSOAP Elemento(const QString &EspacioNombresDatos) const;
};

#undef KRM_MIEMBRO_XPO

struct Response_RegistraExpedicion
{
    QString Codigo; // "201": registered
    QString Descripcion;
    QString ConsignmentID;
    QString Cuerpo; // the label's address, followed by markup beginning with "<"
};

class ITTService
{
public:
    virtual ~ITTService() = default;
    // Raises ESOAPError (ESOAPFault for a fault), also for a reply without its element.
    virtual Response_RegistraExpedicion RegistraExpedicion(const RegistraExpedicionRequest &parameters) = 0;
};

} // namespace xpo

// The port at the address (empty: the setting "XPO.Direccion"); Transporte, when given, lends
// its CA file, times, size limit and exchange handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<xpo::ITTService> GetITTService(bool UseWSDL = false, const QString &Addr = QString(),
                                               const TOperacionSOAP *Transporte = nullptr);
