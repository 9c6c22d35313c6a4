// The Tourline Express port: the messages as body elements, the two headers, and the replies
// read into their classes.
#include "web_services/SerTOURLINE.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

namespace {

// Maps the Tourline messages between C++ classes and SOAP elements. Each request builds its own
// body in Elemento, with this macro using the member's name as the element's name, so renaming a
// member changes the message. The port sends that body with the stored headers through Llamar,
// then has LeerRespuesta check and read the common error part before it reads the fields of the
// operation itself. EnviarCabeceras has to come before the first call, since the headers are kept
// in the port and reused.
#define KRM_OPCIONAL(e, m) AgregarOpcional(e, QStringLiteral(#m), m)

// The carrier's error report; a reply without HasError is not one of its replies.
void LeerRespuesta(const TElementoSOAP &e, RespuestaTOURLINE &r)
{
    const TElementoSOAP *error = e.Hijo(QStringLiteral("HasError"));
    // HasError is false by default, so a foreign reply let through here would pass for a success.
    if (!error) throw ESOAPError(QStringLiteral("La respuesta SOAP no contiene el elemento HasError."));
    // An error the carrier reports is not thrown: it comes back in the response, and the caller
    // has to look at HasError before using the other fields.
    r.HasError = BooleanoSOAP(error->Texto);
    // An absent element leaves the optional unset, while an element that is present but empty sets
    // it to an empty text.
    if (const TElementoSOAP *c = e.Hijo(QStringLiteral("ErrorCode"))) r.ErrorCode = c->Texto;
    if (const TElementoSOAP *m = e.Hijo(QStringLiteral("ErrorMessage"))) r.ErrorMessage = m->Texto;
}

class PuertoTOURLINE : public IService1
{
public:
    explicit PuertoTOURLINE(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    void EnviarCabeceras(const UserId &Usuario, const Password &Clave) override
    {
        // The list is replaced as a whole, so a second call changes the credentials instead of
        // adding another pair. Until the first call the list is empty and requests go out without
        // the two headers.
        m_cabeceras = {TElementoSOAP(QStringLiteral("UserId"), Usuario.Value),
                       TElementoSOAP(QStringLiteral("Password"), Clave.Value)};
    }

    PutExpedicionResponse PutExpedition(const PutExpeditionRequest &parameters) override
    {
        // The reply is spelled PutExpedicionResponse although the operation is PutExpedition, so
        // the name is passed in full and cannot be built by adding "Response".
        const TElementoSOAP e = Llamar(QStringLiteral("PutExpedition"), parameters.Elemento(), QStringLiteral("PutExpedicionResponse"));
        PutExpedicionResponse r;
        LeerRespuesta(e, r);
        if (const TElementoSOAP *c = e.Hijo(QStringLiteral("ShipmentCode"))) r.ShipmentCode = c->Texto;
        return r;
    }

    AnulExpeditionResponse AnulExpedition(const AnulExpeditionRequest &parameters) override
    {
        const TElementoSOAP e =
            Llamar(QStringLiteral("AnulExpedition"), parameters.Elemento(), QStringLiteral("AnulExpeditionResponse"));
        AnulExpeditionResponse r;
        LeerRespuesta(e, r);
        // LeerRespuesta has already run, so a reply without HasError never gets this far. The flag
        // is separate from HasError, and both are handed to the caller.
        r.CancellationSuccessfull = BooleanoSOAP(e.TextoHijo(QStringLiteral("CancellationSuccessfull")));
        return r;
    }

    GetServicesResponse GetServices(const GetServicesRequest &parameters) override
    {
        const TElementoSOAP e = Llamar(QStringLiteral("GetServices"), parameters.Elemento(), QStringLiteral("GetServicesResponse"));
        GetServicesResponse r;
        LeerRespuesta(e, r);
        // A missing "Services" leaves the list empty. Each child becomes one Service whatever its
        // element name, and the braces fill the members in declaration order; all three are texts,
        // so a swapped pair would still compile.
        if (const TElementoSOAP *servicios = e.Hijo(QStringLiteral("Services")))
            for (const TElementoSOAP &s : servicios->Hijos)
                r.Services.append({s.TextoHijo(QStringLiteral("ShipmentType")), s.TextoHijo(QStringLiteral("ShippingTypeCode")),
                                   s.TextoHijo(QStringLiteral("ShippingTypeDescription"))});
        return r;
    }

    GetEtiquetaResponse GetEtiquetaTxt(const GetEtiquetaTxtRequest &parameters) override
    {
        // Another irregular reply name: the text label answers with GetEtiquetaResponse, without
        // "Txt", while the image label keeps "Img" in its reply.
        const TElementoSOAP e = Llamar(QStringLiteral("GetEtiquetaTxt"), parameters.Elemento(), QStringLiteral("GetEtiquetaResponse"));
        GetEtiquetaResponse r;
        LeerRespuesta(e, r);
        // The element is "Label"; the trailing underscore belongs to the C++ member alone.
        r.Label_ = TextosArreglo(e, QStringLiteral("Label"));
        return r;
    }

    GetEtiquetaImgResponse GetEtiquetaImg(const GetEtiquetaImgRequest &parameters) override
    {
        const TElementoSOAP e =
            Llamar(QStringLiteral("GetEtiquetaImg"), parameters.Elemento(), QStringLiteral("GetEtiquetaImgResponse"));
        GetEtiquetaImgResponse r;
        LeerRespuesta(e, r);
        r.Label_ = TextosArreglo(e, QStringLiteral("Label"));
        return r;
    }

private:
    // Works on a copy of the operation so that the name set for one call does not stay in the
    // port, and adds the current headers to each request.
    TElementoSOAP Llamar(const QString &Nombre, const TElementoSOAP &Cuerpo, const QString &Respuesta)
    {
        TOperacionSOAP o = m_operacion;
        o.Operacion = Nombre;
        return LlamarSOAP(o, Cuerpo, Respuesta, m_cabeceras);
    }

    TOperacionSOAP m_operacion;
    QList<TElementoSOAP> m_cabeceras;
};

} // namespace

TElementoSOAP PutExpeditionRequest::Elemento() const
{
    // The body element is named after the request message, not after the operation, which travels
    // separately in Llamar.
    TElementoSOAP e(QStringLiteral("PutExpeditionRequest"));
    // These lines keep the service's member order, so a new member belongs at its place in the
    // sequence and not at the end.
    KRM_OPCIONAL(e, AgencyClientCode);
    KRM_OPCIONAL(e, AgencyOriginCode);
    KRM_OPCIONAL(e, ClientCode);
    KRM_OPCIONAL(e, ClientReference);
    KRM_OPCIONAL(e, ContactName);
    KRM_OPCIONAL(e, FreightTypeCode);
    KRM_OPCIONAL(e, IgnoreError);
    KRM_OPCIONAL(e, ItemsNum);
    KRM_OPCIONAL(e, RecipientAddress);
    KRM_OPCIONAL(e, RecipientCountry);
    KRM_OPCIONAL(e, RecipientName);
    KRM_OPCIONAL(e, RecipientPhone);
    KRM_OPCIONAL(e, RecipientPostalCode);
    KRM_OPCIONAL(e, RecipientTown);
    KRM_OPCIONAL(e, ReturnRequired);
    KRM_OPCIONAL(e, SenderAddress);
    KRM_OPCIONAL(e, SenderCountry);
    KRM_OPCIONAL(e, SenderName);
    KRM_OPCIONAL(e, SenderTown);
    KRM_OPCIONAL(e, ShippingDate);
    KRM_OPCIONAL(e, ShippingType);
    KRM_OPCIONAL(e, ShippingValue);
    KRM_OPCIONAL(e, Weight);
    return e;
}

TElementoSOAP GetEtiquetaTxtRequest::Elemento() const
{
    TElementoSOAP e(QStringLiteral("GetEtiquetaTxtRequest"));
    KRM_OPCIONAL(e, AgencyClientCode);
    KRM_OPCIONAL(e, ClientCode);
    KRM_OPCIONAL(e, ShipmentCode);
    KRM_OPCIONAL(e, ShipmentLabelType);
    return e;
}

TElementoSOAP GetEtiquetaImgRequest::Elemento() const
{
    TElementoSOAP e(QStringLiteral("GetEtiquetaImgRequest"));
    KRM_OPCIONAL(e, AgencyClientCode);
    KRM_OPCIONAL(e, ClientCode);
    KRM_OPCIONAL(e, ImageFormat);
    KRM_OPCIONAL(e, ShipmentCode);
    return e;
}

TElementoSOAP AnulExpeditionRequest::Elemento() const
{
    TElementoSOAP e(QStringLiteral("AnulExpeditionRequest"));
    KRM_OPCIONAL(e, AgencyClientCode);
    KRM_OPCIONAL(e, ClientCode);
    KRM_OPCIONAL(e, ShipmentCode);
    KRM_OPCIONAL(e, ShipmentType);
    return e;
}

TElementoSOAP GetServicesRequest::Elemento() const
{
    TElementoSOAP e(QStringLiteral("GetServicesRequest"));
    KRM_OPCIONAL(e, AgencyClientCode);
    KRM_OPCIONAL(e, ClientCode);
    return e;
}

std::unique_ptr<IService1> GetIService1(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    QString espacio = servicios_web::AjusteServicio(QStringLiteral("TOURLINE.EspacioNombres"));
    // Trailing slashes are cut from this copy only, so the action gets a single slash before
    // IService1: a namespace ending in "x/" or "x" gives "x/IService1/" either way. The namespace
    // itself must go out exactly as set, hence the two variables.
    QString accion = espacio;
    while (accion.endsWith(u'/')) accion.chop(1);
    TOperacionSOAP o = servicios_web::Operacion(QStringLiteral("GetIService1"), UseWSDL, Addr,
                                                servicios_web::AjusteServicio(QStringLiteral("TOURLINE.Direccion")), Transporte,
                                                espacio, accion + QStringLiteral("/IService1/%operationName%"));
    // The default encoding applies only when the caller lends no transport; otherwise the value
    // that Operacion left in place stands.
    if (!Transporte) o.Codificacion = QStringLiteral("utf-8");
    return std::make_unique<PuertoTOURLINE>(std::move(o));
}
