// The DHL Express rate-book port: the messages as body elements, the header elements handed by
// the caller, and the replies read into their classes.
#include "web_services/SerDHLExpressRateBook.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

namespace dhlexpress {

namespace {

// Turns shipment, rate and deletion requests into SOAP bodies, sends them and reads the replies
// into plain value classes. GetgblExpressRateBook builds the port; the caller hands it the header
// elements with EnviarCabeceras before the calls that need them. Each operation builds its body
// with the request's Elemento, sends it through Llamar and passes the reply to the matching Leer
// function. Optional members are written only when set, and the TextoDe functions give the
// enumerations their texts.
const char *const kAccion = "euExpressRateBook_providerServices_ShipmentHandlingServices_Binder_%operationName%";

// An optional element of a text, an enumeration or a number.
void Agregar(TElementoSOAP &e, const QString &Nombre, const std::optional<QString> &Valor)
{
    if (Valor) e.Agregar(Nombre, *Valor);
}
// Takes enumerations only; the type of the value picks the TextoDe overload that gives its text.
template <class E>
    requires std::is_enum_v<E>
void Agregar(TElementoSOAP &e, const QString &Nombre, const std::optional<E> &Valor)
{
    if (Valor) e.Agregar(Nombre, TextoDe(*Valor));
}
void Agregar(TElementoSOAP &e, const QString &Nombre, const std::optional<int> &Valor)
{
    if (Valor) e.Agregar(Nombre, QString::number(*Valor));
}
// The test is on the optional, not on the value in it, so a set false is still written, just as a
// set 0 is by the int overload.
void Agregar(TElementoSOAP &e, const QString &Nombre, const std::optional<bool> &Valor)
{
    if (Valor) e.Agregar(Nombre, TextoSOAP(*Valor));
}
// Writes year, month and day, as in 2024-03-05. A set but invalid date gives an empty text, and so
// an empty element.
void Agregar(TElementoSOAP &e, const QString &Nombre, const std::optional<QDate> &Valor)
{
    if (Valor) e.Agregar(Nombre, Valor->toString(Qt::ISODate));
}

// The member's name is also the element's name: KRM_DHL(e, a, City) becomes Agregar(e, "City",
// (a).City). Renaming a member therefore changes the message sent.
#define KRM_DHL(e, s, m) Agregar(e, QStringLiteral(#m), (s).m)
// For members named like their type plus an underscore: DropOffType reads the member DropOffType_
// but writes the element "DropOffType".
#define KRM_DHL_ENUM(e, s, m) Agregar(e, QStringLiteral(#m), (s).m##_)

// Nombre is the element's name, and the element is returned even when no field of the address is
// set.
TElementoSOAP ElementoDe(const QString &Nombre, const Address &a)
{
    TElementoSOAP e(Nombre);
    KRM_DHL(e, a, StreetLines);
    KRM_DHL(e, a, StreetLines2);
    KRM_DHL(e, a, City);
    KRM_DHL(e, a, PostalCode);
    KRM_DHL(e, a, CountryCode);
    return e;
}

TElementoSOAP ElementoDe(const Dimensions &d)
{
    TElementoSOAP e(QStringLiteral("Dimensions"));
    KRM_DHL(e, d, Length);
    KRM_DHL(e, d, Width);
    KRM_DHL(e, d, Height);
    return e;
}

// Serves the shipper, the recipient and the buyer, told apart by Nombre. Agregar gives back a
// reference to the child just added, which is filled in place; each such reference is finished
// with before its parent receives another child, an order worth keeping in the other builders too.
TElementoSOAP ElementoDe(const QString &Nombre, const Party &p)
{
    TElementoSOAP e(Nombre);
    if (p.Contact) {
        TElementoSOAP &c = e.Agregar(TElementoSOAP(QStringLiteral("Contact")));
        KRM_DHL(c, *p.Contact, PersonName);
        KRM_DHL(c, *p.Contact, CompanyName);
        KRM_DHL(c, *p.Contact, PhoneNumber);
        KRM_DHL(c, *p.Contact, EmailAddress);
    }
    if (p.Address) e.Agregar(ElementoDe(QStringLiteral("Address"), *p.Address));
    // A list that is set but empty still writes an empty RegistrationNumbers element; only an
    // unset one leaves it out.
    if (p.RegistrationNumbers) {
        TElementoSOAP &r = e.Agregar(TElementoSOAP(QStringLiteral("RegistrationNumbers")));
        for (const RegistrationNumber &n : *p.RegistrationNumbers) {
            TElementoSOAP &i = r.Agregar(TElementoSOAP(QStringLiteral("RegistrationNumber")));
            KRM_DHL(i, n, Number);
            KRM_DHL(i, n, NumberTypeCode);
            KRM_DHL(i, n, NumberIssuerCountryCode);
        }
    }
    return e;
}

TElementoSOAP ElementoDe(const ShipmentInfo &s)
{
    TElementoSOAP e(QStringLiteral("ShipmentInfo"));
    KRM_DHL_ENUM(e, s, DropOffType);
    KRM_DHL(e, s, ServiceType);
    KRM_DHL(e, s, Account);
    if (s.SpecialServices) {
        TElementoSOAP &l = e.Agregar(TElementoSOAP(QStringLiteral("SpecialServices")));
        // Every entry gets its Service element, even one whose ServiceType is unset, which is then
        // empty.
        for (const Service &v : *s.SpecialServices) KRM_DHL(l.Agregar(TElementoSOAP(QStringLiteral("Service"))), v, ServiceType);
    }
    KRM_DHL(e, s, Currency);
    KRM_DHL_ENUM(e, s, UnitOfMeasurement);
    KRM_DHL_ENUM(e, s, LabelType);
    KRM_DHL(e, s, PaperlessTradeEnabled);
    KRM_DHL(e, s, PaperlessTradeImage);
    if (s.LabelOptions) {
        TElementoSOAP &o = e.Agregar(TElementoSOAP(QStringLiteral("LabelOptions")));
        KRM_DHL(o, *s.LabelOptions, RequestDHLCustomsInvoice);
        KRM_DHL(o, *s.LabelOptions, DHLCustomsInvoiceType);
    }
    return e;
}

// The deepest branch runs InternationalDetail, ExportDeclaration, ExportLineItems, ExportLineItem.
// Each level is created only when its optional is set, so line items cannot be sent without a
// declaration.
TElementoSOAP ElementoDe(const InternationalDetail &d)
{
    TElementoSOAP e(QStringLiteral("InternationalDetail"));
    if (d.Commodities) {
        TElementoSOAP &c = e.Agregar(TElementoSOAP(QStringLiteral("Commodities")));
        KRM_DHL(c, *d.Commodities, Description);
        KRM_DHL(c, *d.Commodities, CustomsValue);
    }
    KRM_DHL_ENUM(e, d, Content);
    if (d.ExportDeclaration) {
        const ExportDeclaration &x = *d.ExportDeclaration;
        TElementoSOAP &c = e.Agregar(TElementoSOAP(QStringLiteral("ExportDeclaration")));
        KRM_DHL(c, x, InvoiceDate);
        KRM_DHL(c, x, InvoiceNumber);
        if (x.ExportLineItems) {
            TElementoSOAP &l = c.Agregar(TElementoSOAP(QStringLiteral("ExportLineItems")));
            for (const ExportLineItem &i : *x.ExportLineItems) {
                TElementoSOAP &t = l.Agregar(TElementoSOAP(QStringLiteral("ExportLineItem")));
                KRM_DHL(t, i, ItemNumber);
                KRM_DHL(t, i, Quantity);
                // This member is not optional, so each line item carries a unit, unlike its
                // neighbours, which may be left out.
                t.Agregar(QStringLiteral("QuantityUnitOfMeasurement"), TextoDe(i.QuantityUnitOfMeasurement_));
                KRM_DHL(t, i, ItemDescription);
                KRM_DHL(t, i, UnitPrice);
                KRM_DHL(t, i, NetWeight);
                KRM_DHL(t, i, GrossWeight);
                KRM_DHL(t, i, ManufacturingCountryCode);
            }
        }
    }
    return e;
}

// Each package is a RequestedPackages element of its own inside Packages, with its number as an
// attribute: Paquete(2) gives number="2". The number is the caller's, not a count made here.
TElementoSOAP Paquete(int Numero)
{
    TElementoSOAP e(QStringLiteral("RequestedPackages"));
    e.Atributos.append({QString(), QStringLiteral("number"), QString::number(Numero)});
    return e;
}

// The code is an attribute and the message a child element; without the child, Message_ keeps its
// initial value.
Notification LeerNotificacion(const TElementoSOAP &e)
{
    Notification n;
    n.code = e.Atributo(QStringLiteral("code"));
    if (const TElementoSOAP *m = e.Hijo(QStringLiteral("Message"))) n.Message_ = m->Texto;
    return n;
}

QList<Notification> Notificaciones(const TElementoSOAP &e)
{
    QList<Notification> l;
    for (const TElementoSOAP *n : e.HijosDe(QStringLiteral("Notification"))) l.append(LeerNotificacion(*n));
    return l;
}

// Keeps an absent child apart from an empty one: the first gives nullopt, the second a set, empty
// text.
std::optional<QString> TextoOpcional(const TElementoSOAP &e, const QString &Nombre)
{
    if (const TElementoSOAP *h = e.Hijo(Nombre)) return h->Texto;
    return std::nullopt;
}

// Holds two pieces of state: the settings, which the calls only copy, and the header elements,
// which go out with every call.
class PuertoDHL : public gblExpressRateBook
{
public:
    explicit PuertoDHL(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    // Replaces the whole list instead of adding to it. The headers stay in force for later calls
    // until they are replaced, and an empty list removes them.
    void EnviarCabeceras(const QList<TElementoSOAP> &Cabeceras) override { m_cabeceras = Cabeceras; }

    // The operation and its body element have different names here: createShipmentRequest sends
    // ShipmentRequest and expects ShipmentResponse. The other two operations follow the same
    // pattern.
    ShipmentResponse createShipmentRequest(const ShipmentRequest &parameters) override
    {
        return LeerShipmentResponse(Llamar(QStringLiteral("createShipmentRequest"), parameters.Elemento(), QStringLiteral("ShipmentResponse")));
    }
    RateResponse getRateRequest(const RateRequest &parameters) override
    {
        return LeerRateResponse(Llamar(QStringLiteral("getRateRequest"), parameters.Elemento(), QStringLiteral("RateResponse")));
    }
    DeleteResponse deleteShipmentRequest(const DeleteRequest &parameters) override
    {
        return LeerDeleteResponse(Llamar(QStringLiteral("deleteShipmentRequest"), parameters.Elemento(), QStringLiteral("DeleteResponse")));
    }

private:
    TElementoSOAP Llamar(const QString &Nombre, const TElementoSOAP &Cuerpo, const QString &Respuesta)
    {
        // Works on a copy, so the operation's name does not stay behind in the port.
        TOperacionSOAP o = m_operacion;
        o.Operacion = Nombre;
        return LlamarSOAP(o, Cuerpo, Respuesta, m_cabeceras);
    }

    TOperacionSOAP m_operacion;
    QList<TElementoSOAP> m_cabeceras;
};

} // namespace

// Any value other than REQUEST_COURIER gives REGULAR_PICKUP, so a further enumerator would need a
// case of its own. The other TextoDe functions that choose between two texts work likewise.
QString TextoDe(DropOffType Valor)
{
    return Valor == DropOffType::REQUEST_COURIER ? QStringLiteral("REQUEST_COURIER") : QStringLiteral("REGULAR_PICKUP");
}
QString TextoDe(UnitOfMeasurement Valor)
{
    return Valor == UnitOfMeasurement::SU ? QStringLiteral("SU") : QStringLiteral("SI");
}
QString TextoDe(LabelType Valor)
{
    // Indexed by the enumerator's value, so the texts must follow the enumeration's order from 0,
    // one for each enumerator: value 2 gives "EPL". An enumerator without a text would read past
    // the table.
    static const char *const k[] = {"PDF", "ZPL", "EPL", "LP2"};
    return QLatin1String(k[int(Valor)]);
}
QString TextoDe(Content Valor)
{
    return Valor == Content::DOCUMENTS ? QStringLiteral("DOCUMENTS") : QStringLiteral("NON_DOCUMENTS");
}
QString TextoDe(PaymentInfo Valor)
{
    // Same rule as for LabelType, with sixteen texts: value 5 gives "DDP" and value 15, the last,
    // "DPU".
    static const char *const k[] = {"CFR", "CIF", "CIP", "CPT", "DAF", "DDP", "DDU", "DAP",
                                    "DAT", "DEQ", "DES", "EXW", "FAS", "FCA", "FOB", "DPU"};
    return QLatin1String(k[int(Valor)]);
}
QString TextoDe(YesNo Valor)
{
    return Valor == YesNo::Y ? QStringLiteral("Y") : QStringLiteral("N");
}
QString TextoDe(InvoiceType Valor)
{
    return Valor == InvoiceType::COMMERCIAL_INVOICE ? QStringLiteral("COMMERCIAL_INVOICE") : QStringLiteral("PROFORMA_INVOICE");
}
QString TextoDe(QuantityUnitOfMeasurement Valor)
{
    // Here the table also allows a text that no enumerator could be named after, since "2GM"
    // begins with a digit; it belongs to value 1.
    static const char *const k[] = {"BOX", "2GM", "PCS"};
    return QLatin1String(k[int(Valor)]);
}

// Without a RequestedShipment the result is an empty ShipmentRequest element, not an error.
// Otherwise the children are written in the order of the statements below, so moving a statement
// changes the message.
TElementoSOAP ShipmentRequest::Elemento() const
{
    TElementoSOAP e(QStringLiteral("ShipmentRequest"));
    if (!RequestedShipment) return e;
    // The type is qualified because inside this class the plain name RequestedShipment means the
    // member.
    const dhlexpress::RequestedShipment &r = *RequestedShipment;
    TElementoSOAP &s = e.Agregar(TElementoSOAP(QStringLiteral("RequestedShipment")));
    if (r.ShipmentInfo) s.Agregar(ElementoDe(*r.ShipmentInfo));
    KRM_DHL(s, r, ShipTimestamp);
    KRM_DHL(s, r, PaymentInfo);
    if (r.InternationalDetail) s.Agregar(ElementoDe(*r.InternationalDetail));
    if (r.Ship) {
        TElementoSOAP &p = s.Agregar(TElementoSOAP(QStringLiteral("Ship")));
        if (r.Ship->Shipper) p.Agregar(ElementoDe(QStringLiteral("Shipper"), *r.Ship->Shipper));
        if (r.Ship->Recipient) p.Agregar(ElementoDe(QStringLiteral("Recipient"), *r.Ship->Recipient));
        if (r.Ship->Buyer) p.Agregar(ElementoDe(QStringLiteral("Buyer"), *r.Ship->Buyer));
    }
    if (r.Packages) {
        TElementoSOAP &p = s.Agregar(TElementoSOAP(QStringLiteral("Packages")));
        for (const RequestedPackage &q : *r.Packages) {
            TElementoSOAP &i = p.Agregar(Paquete(q.number));
            KRM_DHL(i, q, Weight);
            if (q.Dimensions) i.Agregar(ElementoDe(*q.Dimensions));
            KRM_DHL(i, q, CustomerReferences);
        }
    }
    return e;
}

// Close to the shipment's message but not interchangeable with it: the packages come before the
// timestamp, there is no buyer, and unit, content, value and account stand directly under
// RequestedShipment.
TElementoSOAP RateRequest::Elemento() const
{
    TElementoSOAP e(QStringLiteral("RateRequest"));
    if (!RequestedShipment) return e;
    const RateRequestedShipment &r = *RequestedShipment;
    TElementoSOAP &s = e.Agregar(TElementoSOAP(QStringLiteral("RequestedShipment")));
    KRM_DHL(s, r, DropOffType);
    if (r.Ship) {
        TElementoSOAP &p = s.Agregar(TElementoSOAP(QStringLiteral("Ship")));
        if (r.Ship->Shipper) p.Agregar(ElementoDe(QStringLiteral("Shipper"), *r.Ship->Shipper));
        if (r.Ship->Recipient) p.Agregar(ElementoDe(QStringLiteral("Recipient"), *r.Ship->Recipient));
    }
    if (r.Packages) {
        TElementoSOAP &p = s.Agregar(TElementoSOAP(QStringLiteral("Packages")));
        for (const RatePackage &q : *r.Packages) {
            TElementoSOAP &i = p.Agregar(Paquete(q.number));
            // The weight is nested here, as Weight holding Value, while ShipmentRequest writes it
            // directly in Weight.
            if (q.Weight) i.Agregar(TElementoSOAP(QStringLiteral("Weight"))).Agregar(QStringLiteral("Value"), *q.Weight);
            if (q.Dimensions) i.Agregar(ElementoDe(*q.Dimensions));
        }
    }
    KRM_DHL(s, r, ShipTimestamp);
    KRM_DHL(s, r, UnitOfMeasurement);
    KRM_DHL(s, r, Content);
    KRM_DHL(s, r, DeclaredValue);
    KRM_DHL(s, r, Account);
    return e;
}

// The fields stand directly under the root element, with no level between, and with none set the
// element is empty.
TElementoSOAP DeleteRequest::Elemento() const
{
    TElementoSOAP e(QStringLiteral("DeleteRequest"));
    KRM_DHL(e, *this, PickupDate);
    KRM_DHL(e, *this, PickupCountry);
    KRM_DHL(e, *this, DispatchConfirmationNumber);
    KRM_DHL(e, *this, RequestorName);
    return e;
}

// Raises nothing itself: a missing part leaves an empty list or an unset text, so the caller must
// read the notifications and check the fields before using them.
ShipmentResponse LeerShipmentResponse(const TElementoSOAP &e)
{
    ShipmentResponse r;
    r.Notification = Notificaciones(e);
    // The packages sit inside one PackagesResult element, whereas the LabelImage elements further
    // down repeat directly under the reply.
    if (const TElementoSOAP *l = e.Hijo(QStringLiteral("PackagesResult")))
        for (const TElementoSOAP *p : l->HijosDe(QStringLiteral("PackageResult")))
            r.PackagesResult.append({p->Atributo(QStringLiteral("number")), TextoOpcional(*p, QStringLiteral("TrackingNumber"))});
    r.ShipmentIdentificationNumber = TextoOpcional(e, QStringLiteral("ShipmentIdentificationNumber"));
    r.DispatchConfirmationNumber = TextoOpcional(e, QStringLiteral("DispatchConfirmationNumber"));
    for (const TElementoSOAP *i : e.HijosDe(QStringLiteral("LabelImage")))
        r.LabelImage.append({TextoOpcional(*i, QStringLiteral("GraphicImage"))});
    return r;
}

// Follows the reply's nesting of Provider, Service, Charges and Charge. Each level is filled in a
// local object before being appended to its parent, because the list stores a copy and later
// changes to the local would not reach it. Of a charge, only ChargeType is read.
RateResponse LeerRateResponse(const TElementoSOAP &e)
{
    RateResponse r;
    for (const TElementoSOAP *p : e.HijosDe(QStringLiteral("Provider"))) {
        Provider proveedor;
        proveedor.Notification = Notificaciones(*p);
        for (const TElementoSOAP *s : p->HijosDe(QStringLiteral("Service"))) {
            RateService servicio;
            servicio.type = s->Atributo(QStringLiteral("type"));
            for (const TElementoSOAP *c : s->HijosDe(QStringLiteral("Charges"))) {
                Charges cargos;
                for (const TElementoSOAP *g : c->HijosDe(QStringLiteral("Charge")))
                    cargos.Charge.append({TextoOpcional(*g, QStringLiteral("ChargeType"))});
                servicio.Charges.append(cargos);
            }
            proveedor.Service.append(servicio);
        }
        r.Provider.append(proveedor);
    }
    return r;
}

// Reads a single Notification, where the other two replies give a list; without one, the member
// keeps its initial value.
DeleteResponse LeerDeleteResponse(const TElementoSOAP &e)
{
    DeleteResponse r;
    if (const TElementoSOAP *n = e.Hijo(QStringLiteral("Notification"))) r.Notification = LeerNotificacion(*n);
    return r;
}

} // namespace dhlexpress

// The port starts with no header elements, so EnviarCabeceras has to come before the first call
// that needs them.
std::unique_ptr<dhlexpress::gblExpressRateBook> GetgblExpressRateBook(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    TOperacionSOAP o = servicios_web::Operacion(QStringLiteral("GetgblExpressRateBook"), UseWSDL, Addr,
                                                servicios_web::AjusteServicio(QStringLiteral("DHLExpress.Direccion")), Transporte,
                                                servicios_web::AjusteServicio(QStringLiteral("DHLExpress.EspacioNombres")),
                                                QString::fromLatin1(dhlexpress::kAccion));
    // Set once Operacion has returned, so it replaces any encoding already in the settings.
    o.Codificacion = QStringLiteral("utf-8");
    return std::make_unique<dhlexpress::PuertoDHL>(std::move(o));
}
