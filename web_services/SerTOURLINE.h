#pragma once
// SerTOURLINE: the client of the Tourline Express SOAP service (service Service1, port
// Service1Soap, document-literal with the request and response messages as the body elements
// themselves, UTF-8, SOAPAction the service's namespace, "/IService1/" and the operation). Every
// call carries the headers UserId and Password. Declared here are the operations the
// program calls and the members of their messages it sets or reads, in the service's order;
// every member is optional and written only when set.
//
// The service namespace and the default address are the settings "TOURLINE.EspacioNombres"
// and "TOURLINE.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The two SOAP headers: a simple element whose content is the value.
struct UserId
{
    QString Value;
};
struct Password
{
    QString Value;
};

// The carrier's error report every response carries.
struct RespuestaTOURLINE
{
    std::optional<QString> ErrorCode;
    std::optional<QString> ErrorMessage;
    bool HasError = false;
};

class PutExpeditionRequest
{
public:
    std::optional<QString> AgencyClientCode;
    std::optional<QString> AgencyOriginCode;
    std::optional<QString> ClientCode;
    std::optional<QString> ClientReference;
    std::optional<QString> ContactName;
    std::optional<QString> FreightTypeCode;
    std::optional<bool> IgnoreError;
    std::optional<int> ItemsNum;
    std::optional<QString> RecipientAddress;
    std::optional<QString> RecipientCountry;
    std::optional<QString> RecipientName;
    std::optional<QString> RecipientPhone;
    std::optional<QString> RecipientPostalCode;
    std::optional<QString> RecipientTown;
    std::optional<bool> ReturnRequired;
    std::optional<QString> SenderAddress;
    std::optional<QString> SenderCountry;
    std::optional<QString> SenderName;
    std::optional<QString> SenderTown;
    std::optional<QDateTime> ShippingDate;
    std::optional<QString> ShippingType;
    std::optional<double> ShippingValue;
    std::optional<double> Weight;
    TElementoSOAP Elemento() const;
};

class PutExpedicionResponse : public RespuestaTOURLINE
{
public:
    std::optional<QString> ShipmentCode;
};

class GetEtiquetaTxtRequest
{
public:
    std::optional<QString> AgencyClientCode;
    std::optional<QString> ClientCode;
    std::optional<QString> ShipmentCode;
    std::optional<QString> ShipmentLabelType;
    TElementoSOAP Elemento() const;
};

class GetEtiquetaImgRequest
{
public:
    std::optional<QString> AgencyClientCode;
    std::optional<QString> ClientCode;
    std::optional<QString> ImageFormat;
    std::optional<QString> ShipmentCode;
    TElementoSOAP Elemento() const;
};

// Label_ travels as the element "Label": texts for a label printer (items "string").
class GetEtiquetaResponse : public RespuestaTOURLINE
{
public:
    QStringList Label_;
};

// Label_: the Base64 text of one PDF per item (items "base64Binary").
class GetEtiquetaImgResponse : public RespuestaTOURLINE
{
public:
    QStringList Label_;
};

class AnulExpeditionRequest
{
public:
    std::optional<QString> AgencyClientCode;
    std::optional<QString> ClientCode;
    std::optional<QString> ShipmentCode;
    std::optional<QString> ShipmentType;
    TElementoSOAP Elemento() const;
};

class AnulExpeditionResponse : public RespuestaTOURLINE
{
public:
    bool CancellationSuccessfull = false;
};

class GetServicesRequest
{
public:
    std::optional<QString> AgencyClientCode;
    std::optional<QString> ClientCode;
    TElementoSOAP Elemento() const;
};

class Service
{
public:
    QString ShipmentType;
    QString ShippingTypeCode;
    QString ShippingTypeDescription;
};

class GetServicesResponse : public RespuestaTOURLINE
{
public:
    QList<Service> Services;
};

class IService1
{
public:
    virtual ~IService1() = default;
    // The headers sent with every following call of the port.
    virtual void EnviarCabeceras(const UserId &Usuario, const Password &Clave) = 0;
    // Each raises ESOAPError (ESOAPFault for a fault) and refuses a response without its
    // element or without HasError.
    virtual PutExpedicionResponse PutExpedition(const PutExpeditionRequest &parameters) = 0;
    virtual AnulExpeditionResponse AnulExpedition(const AnulExpeditionRequest &parameters) = 0;
    virtual GetServicesResponse GetServices(const GetServicesRequest &parameters) = 0;
    virtual GetEtiquetaResponse GetEtiquetaTxt(const GetEtiquetaTxtRequest &parameters) = 0;
    virtual GetEtiquetaImgResponse GetEtiquetaImg(const GetEtiquetaImgRequest &parameters) = 0;
};

// The port at the address (empty: the setting "TOURLINE.Direccion"); Transporte, when given,
// lends its CA file, times, size limit and exchange handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<IService1> GetIService1(bool UseWSDL = false, const QString &Addr = QString(),
                                        const TOperacionSOAP *Transporte = nullptr);
