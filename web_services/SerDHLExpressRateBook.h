#pragma once
// SerDHLExpressRateBook: the client of the DHL Express rate-book SOAP service (service and
// port gblExpressRateBook, document-literal with the request and response messages as the body
// elements themselves, utf-8, SOAPAction
// "euExpressRateBook_providerServices_ShipmentHandlingServices_Binder_" + the operation).
// Declared are the three operations and the members of their messages the program sets or
// reads, in the service's order; optional members are written only when set. Arrays travel as
// repeated item elements; "number", "code" and "type" travel as attributes; the member Message_
// travels as "Message" and enumeration values whose name starts with "_" without it.
// Authentication is the WS-Security header the caller hands to the port (SWEBSecurity.h).
//
// The service namespace and the default address are the settings "DHLExpress.EspacioNombres"
// and "DHLExpress.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace dhlexpress {

enum class DropOffType { REGULAR_PICKUP, REQUEST_COURIER };
enum class UnitOfMeasurement { SI, SU };
enum class LabelType { PDF, ZPL, EPL, LP2 };
enum class Content { DOCUMENTS, NON_DOCUMENTS };
enum class PaymentInfo { CFR, CIF, CIP, CPT, DAF, DDP, DDU, DAP, DAT, DEQ, DES, EXW, FAS, FCA, FOB, DPU };
enum class YesNo { Y, N };
enum class InvoiceType { COMMERCIAL_INVOICE, PROFORMA_INVOICE };
// Units of an export line's quantity; the first is the one a line gets unless it counts pieces.
enum class QuantityUnitOfMeasurement { BOX, _2GM, PCS };

QString TextoDe(DropOffType Valor);
QString TextoDe(UnitOfMeasurement Valor);
QString TextoDe(LabelType Valor);
QString TextoDe(Content Valor);
QString TextoDe(PaymentInfo Valor);
QString TextoDe(YesNo Valor);
QString TextoDe(InvoiceType Valor);
QString TextoDe(QuantityUnitOfMeasurement Valor);

struct Service
{
    std::optional<QString> ServiceType;
};
struct LabelOptions
{
    std::optional<YesNo> RequestDHLCustomsInvoice;
    std::optional<InvoiceType> DHLCustomsInvoiceType;
};
struct ShipmentInfo
{
    std::optional<DropOffType> DropOffType_;
    std::optional<QString> ServiceType;
    std::optional<QString> Account;
    std::optional<QList<Service>> SpecialServices;
    std::optional<QString> Currency;
    std::optional<UnitOfMeasurement> UnitOfMeasurement_;
    std::optional<LabelType> LabelType_;
    std::optional<bool> PaperlessTradeEnabled;
    std::optional<QString> PaperlessTradeImage;
    std::optional<dhlexpress::LabelOptions> LabelOptions;
};
struct Commodities
{
    std::optional<QString> Description;
    std::optional<QString> CustomsValue;
};
struct ExportLineItem
{
    std::optional<int> ItemNumber;
    std::optional<int> Quantity;
    QuantityUnitOfMeasurement QuantityUnitOfMeasurement_ = QuantityUnitOfMeasurement::BOX;
    std::optional<QString> ItemDescription;
    std::optional<QString> UnitPrice;
    std::optional<QString> NetWeight;
    std::optional<QString> GrossWeight;
    std::optional<QString> ManufacturingCountryCode;
};
struct ExportDeclaration
{
    std::optional<QDate> InvoiceDate;
    std::optional<QString> InvoiceNumber;
    std::optional<QList<ExportLineItem>> ExportLineItems;
};
struct InternationalDetail
{
    std::optional<dhlexpress::Commodities> Commodities;
    std::optional<Content> Content_;
    std::optional<dhlexpress::ExportDeclaration> ExportDeclaration;
};
struct Contact
{
    std::optional<QString> PersonName;
    std::optional<QString> CompanyName;
    std::optional<QString> PhoneNumber;
    std::optional<QString> EmailAddress;
};
struct Address
{
    std::optional<QString> StreetLines;
    std::optional<QString> StreetLines2;
    std::optional<QString> City;
    std::optional<QString> PostalCode;
    std::optional<QString> CountryCode;
};
struct RegistrationNumber
{
    std::optional<QString> Number;
    std::optional<QString> NumberTypeCode;
    std::optional<QString> NumberIssuerCountryCode;
};
struct Party
{
    std::optional<dhlexpress::Contact> Contact;
    std::optional<dhlexpress::Address> Address;
    std::optional<QList<RegistrationNumber>> RegistrationNumbers;
};
struct Ship
{
    std::optional<Party> Shipper;
    std::optional<Party> Recipient;
    std::optional<Party> Buyer;
};
struct Dimensions
{
    std::optional<QString> Length;
    std::optional<QString> Width;
    std::optional<QString> Height;
};
struct RequestedPackage
{
    int number = 0;
    std::optional<QString> Weight;
    std::optional<dhlexpress::Dimensions> Dimensions;
    std::optional<QString> CustomerReferences;
};
struct RequestedShipment
{
    std::optional<dhlexpress::ShipmentInfo> ShipmentInfo;
    std::optional<QString> ShipTimestamp;
    std::optional<dhlexpress::PaymentInfo> PaymentInfo;
    std::optional<dhlexpress::InternationalDetail> InternationalDetail;
    std::optional<dhlexpress::Ship> Ship;
    std::optional<QList<RequestedPackage>> Packages;
};
class ShipmentRequest
{
public:
    std::optional<dhlexpress::RequestedShipment> RequestedShipment;
    TElementoSOAP Elemento() const;
};

// The rate request: the shipper and recipient by their address; packages with Weight.Value.
struct RatePackage
{
    int number = 0;
    std::optional<QString> Weight;
    std::optional<dhlexpress::Dimensions> Dimensions;
};
struct RateShip
{
    std::optional<dhlexpress::Address> Shipper;
    std::optional<dhlexpress::Address> Recipient;
};
struct RateRequestedShipment
{
    std::optional<dhlexpress::DropOffType> DropOffType;
    std::optional<RateShip> Ship;
    std::optional<QList<RatePackage>> Packages;
    std::optional<QString> ShipTimestamp;
    std::optional<dhlexpress::UnitOfMeasurement> UnitOfMeasurement;
    std::optional<dhlexpress::Content> Content;
    std::optional<QString> DeclaredValue;
    std::optional<QString> Account;
};
class RateRequest
{
public:
    std::optional<RateRequestedShipment> RequestedShipment;
    TElementoSOAP Elemento() const;
};

class DeleteRequest
{
public:
    std::optional<QDate> PickupDate;
    std::optional<QString> PickupCountry;
    std::optional<QString> DispatchConfirmationNumber;
    std::optional<QString> RequestorName;
    TElementoSOAP Elemento() const;
};

// Replies: a member missing from the reply stays unset.
struct Notification
{
    std::optional<QString> code;
    std::optional<QString> Message_;
};
struct PackageResult
{
    std::optional<QString> number;
    std::optional<QString> TrackingNumber;
};
struct LabelImage
{
    std::optional<QString> GraphicImage;
};
struct ShipmentResponse
{
    QList<dhlexpress::Notification> Notification;
    QList<PackageResult> PackagesResult;
    std::optional<QString> ShipmentIdentificationNumber;
    std::optional<QString> DispatchConfirmationNumber;
    QList<dhlexpress::LabelImage> LabelImage;
};
struct Charge
{
    std::optional<QString> ChargeType;
};
struct Charges
{
    QList<dhlexpress::Charge> Charge;
};
struct RateService
{
    std::optional<QString> type;
    QList<dhlexpress::Charges> Charges;
};
struct Provider
{
    QList<dhlexpress::Notification> Notification;
    QList<RateService> Service;
};
struct RateResponse
{
    QList<dhlexpress::Provider> Provider;
};
struct DeleteResponse
{
    std::optional<dhlexpress::Notification> Notification;
};

class gblExpressRateBook
{
public:
    virtual ~gblExpressRateBook() = default;
    // The header elements sent with the next calls of the port.
    virtual void EnviarCabeceras(const QList<TElementoSOAP> &Cabeceras) = 0;
    // Each raises ESOAPError (ESOAPFault for a fault).
    virtual ShipmentResponse createShipmentRequest(const ShipmentRequest &parameters) = 0;
    virtual RateResponse getRateRequest(const RateRequest &parameters) = 0;
    virtual DeleteResponse deleteShipmentRequest(const DeleteRequest &parameters) = 0;
};

// The reply messages read from their elements.
ShipmentResponse LeerShipmentResponse(const TElementoSOAP &e);
RateResponse LeerRateResponse(const TElementoSOAP &e);
DeleteResponse LeerDeleteResponse(const TElementoSOAP &e);

} // namespace dhlexpress

// The port at the address (empty: the setting "DHLExpress.Direccion"); Transporte, when given,
// lends its CA file, times, size limit and exchange handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<dhlexpress::gblExpressRateBook> GetgblExpressRateBook(bool UseWSDL = false, const QString &Addr = QString(),
                                                                      const TOperacionSOAP *Transporte = nullptr);
