// The MRW shipment port: the request elements with their "request" child, the AuthInfo header,
// and the results read into their classes.
#include "web_services/SerMRW.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

namespace mrw {

namespace {

// Turns request structures into nested SOAP elements, sends them with the stored authentication
// header and copies the reply's texts into plain structures. An operation of the port asks its
// parameter object for the body through Elemento, passes it to Llamar, and has Resultado check the
// reply before the texts are read. EnviarCabecera has to come before the first operation, since
// the port starts with no header and keeps the one it was last given. Optional members pass
// through this helper: an unset one leaves no element, while one set to an empty text is still
// added.
void AgregarMRW(TElementoSOAP &e, const QString &Nombre, const std::optional<QString> &Valor)
{
    if (Valor) e.Agregar(Nombre, *Valor);
}

// The member's name is also the element's name, so renaming a member changes what is sent:
// KRM_MRW(x, *d, Nif) adds "Nif" from (*d).Nif. The parentheses around s make the dereference come
// before the member access.
#define KRM_MRW(e, s, m) AgregarMRW(e, QStringLiteral(#m), (s).m)

// The result child of the reply element; a result without Estado is no reply of the service.
const TElementoSOAP &Resultado(const TElementoSOAP &Respuesta, const QString &Nombre)
{
    // The returned reference points into Respuesta, so the caller must keep the reply in a
    // variable for as long as it reads the result.
    const TElementoSOAP *r = Respuesta.Hijo(Nombre);
    if (!r) throw ESOAPError(QStringLiteral("La respuesta SOAP no contiene el elemento ") + Nombre + u'.');
    // Checks that Estado is present, not what it says; a refusal reported by the service reaches
    // the caller as ordinary data in Estado and Mensaje.
    if (!r->Hijo(QStringLiteral("Estado"))) throw ESOAPError(QStringLiteral("La respuesta SOAP no contiene el elemento Estado."));
    return *r;
}

class PuertoMRW : public MRWEnvioSoap
{
public:
    explicit PuertoMRW(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    void EnviarCabecera(const AuthInfo &c) override
    {
        TElementoSOAP e(QStringLiteral("AuthInfo"));
        // These five are plain texts, not optionals, so they are added even when empty.
        e.Agregar(QStringLiteral("CodigoFranquicia"), c.CodigoFranquicia);
        e.Agregar(QStringLiteral("CodigoAbonado"), c.CodigoAbonado);
        e.Agregar(QStringLiteral("CodigoDepartamento"), c.CodigoDepartamento);
        e.Agregar(QStringLiteral("UserName"), c.UserName);
        e.Agregar(QStringLiteral("Password"), c.Password);
        // Replaces the list instead of appending, so a second call changes the credentials and
        // does not send two AuthInfo elements.
        m_cabeceras = {e};
    }

    // The parameter type needs its namespace because inside this class the plain name TransmEnvio
    // means the method.
    TransmEnvioResponse2 TransmEnvio(const mrw::TransmEnvio &parameters) override
    {
        const TElementoSOAP e = Llamar(QStringLiteral("TransmEnvio"), parameters.Elemento(), QStringLiteral("TransmEnvioResponse"));
        const TElementoSOAP &r = Resultado(e, QStringLiteral("TransmEnvioResult"));
        // The values fill the structure by position and are all texts, so the compiler would not
        // notice two of them swapped; keep the order of the members.
        return {r.TextoHijo(QStringLiteral("Estado")), r.TextoHijo(QStringLiteral("Mensaje")), r.TextoHijo(QStringLiteral("NumeroEnvio"))};
    }
    EtiquetaEnvioResponse EtiquetaEnvio(const EtiquetaEnvioRequest &parameters) override
    {
        // The element and operation are called GetEtiquetaEnvio, unlike the method, and the reply
        // and result names follow the element.
        const TElementoSOAP e = Llamar(QStringLiteral("GetEtiquetaEnvio"), parameters.Elemento(), QStringLiteral("GetEtiquetaEnvioResponse"));
        const TElementoSOAP &r = Resultado(e, QStringLiteral("GetEtiquetaEnvioResult"));
        return {r.TextoHijo(QStringLiteral("Estado")), r.TextoHijo(QStringLiteral("Mensaje")), r.TextoHijo(QStringLiteral("EtiquetaFile")),
                r.TextoHijo(QStringLiteral("EtiquetaFileZpl"))};
    }
    CancelarEnvioResponse2 CancelarEnvio(const CancelarEnvioRequest &parameters) override
    {
        const TElementoSOAP e = Llamar(QStringLiteral("CancelarEnvio"), parameters.Elemento(), QStringLiteral("CancelarEnvioResponse"));
        const TElementoSOAP &r = Resultado(e, QStringLiteral("CancelarEnvioResult"));
        return {r.TextoHijo(QStringLiteral("Estado")), r.TextoHijo(QStringLiteral("Mensaje"))};
    }

private:
    TElementoSOAP Llamar(const QString &Nombre, const TElementoSOAP &Cuerpo, const QString &Respuesta)
    {
        // The copy keeps one call's operation name out of the stored template.
        TOperacionSOAP o = m_operacion;
        o.Operacion = Nombre;
        return LlamarSOAP(o, Cuerpo, Respuesta, m_cabeceras);
    }

    TOperacionSOAP m_operacion;
    QList<TElementoSOAP> m_cabeceras;
};

} // namespace

TElementoSOAP TransmEnvio::Elemento() const
{
    TElementoSOAP e(QStringLiteral("TransmEnvio"));
    // Agregar gives back the child inside its parent, so filling r fills e. In this method a
    // nested reference is finished with before its parent receives another child; keep it so, as a
    // later append may move the earlier children.
    TElementoSOAP &r = e.Agregar(TElementoSOAP(QStringLiteral("request")));
    // With no request set, the element still goes out with an empty "request" child.
    if (!request) return e;
    if (const auto &d = request->DatosEntrega) {
        TElementoSOAP &x = r.Agregar(TElementoSOAP(QStringLiteral("DatosEntrega")));
        if (d->Direccion) {
            TElementoSOAP &y = x.Agregar(TElementoSOAP(QStringLiteral("Direccion")));
            // The address parts go one level deeper than the name and telephone, and come first
            // because the service fixes the order.
            KRM_MRW(y, *d->Direccion, Via);
            KRM_MRW(y, *d->Direccion, CodigoPostal);
            KRM_MRW(y, *d->Direccion, Poblacion);
        }
        KRM_MRW(x, *d, Nif);
        KRM_MRW(x, *d, Nombre);
        KRM_MRW(x, *d, Telefono);
        KRM_MRW(x, *d, ALaAtencionDe);
    }
    if (const auto &s = request->DatosServicio) {
        TElementoSOAP &x = r.Agregar(TElementoSOAP(QStringLiteral("DatosServicio")));
        KRM_MRW(x, *s, Fecha);
        KRM_MRW(x, *s, Referencia);
        KRM_MRW(x, *s, CodigoServicio);
        KRM_MRW(x, *s, Frecuencia);
        // An unset list leaves out the element, while a set but empty one sends "Bultos" without
        // items.
        if (s->Bultos) {
            TElementoSOAP &l = x.Agregar(TElementoSOAP(QStringLiteral("Bultos")));
            for (const BultoRequest &b : *s->Bultos) {
                TElementoSOAP &i = l.Agregar(TElementoSOAP(QStringLiteral("BultoRequest")));
                KRM_MRW(i, b, Alto);
                KRM_MRW(i, b, Largo);
                KRM_MRW(i, b, Ancho);
                KRM_MRW(i, b, Referencia);
                KRM_MRW(i, b, Peso);
            }
        }
        // Sent just as the caller set it, not counted from the list above, so the caller keeps the
        // two in agreement. The Peso that follows belongs to the whole service, apart from the
        // Peso of each BultoRequest.
        KRM_MRW(x, *s, NumeroBultos);
        KRM_MRW(x, *s, Peso);
        if (s->Notificaciones) {
            TElementoSOAP &l = x.Agregar(TElementoSOAP(QStringLiteral("Notificaciones")));
            for (const NotificacionRequest &n : *s->Notificaciones) {
                TElementoSOAP &i = l.Agregar(TElementoSOAP(QStringLiteral("NotificacionRequest")));
                KRM_MRW(i, n, CanalNotificacion);
                KRM_MRW(i, n, TipoNotificacion);
                KRM_MRW(i, n, MailSMS);
            }
        }
    }
    return e;
}

TElementoSOAP EtiquetaEnvioRequest::Elemento() const
{
    TElementoSOAP e(QStringLiteral("GetEtiquetaEnvio"));
    TElementoSOAP &r = e.Agregar(TElementoSOAP(QStringLiteral("request")));
    KRM_MRW(r, *this, NumeroEnvio);
    KRM_MRW(r, *this, TipoEtiquetaEnvio);
    return e;
}

TElementoSOAP CancelarEnvioRequest::Elemento() const
{
    TElementoSOAP e(QStringLiteral("CancelarEnvio"));
    // The second Agregar acts on the child the first one returned, which puts CancelaEnvio inside
    // "request" and not beside it.
    TElementoSOAP &c = e.Agregar(TElementoSOAP(QStringLiteral("request"))).Agregar(TElementoSOAP(QStringLiteral("CancelaEnvio")));
    KRM_MRW(c, *this, NumeroEnvioOriginal);
    return e;
}

} // namespace mrw

std::unique_ptr<mrw::MRWEnvioSoap> GetMRWEnvioSoap(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    const QString espacio = servicios_web::AjusteServicio(QStringLiteral("MRW.EspacioNombres"));
    TOperacionSOAP o = servicios_web::Operacion(QStringLiteral("GetMRWEnvioSoap"), UseWSDL, Addr,
                                                servicios_web::AjusteServicio(QStringLiteral("MRW.Direccion")), Transporte, espacio,
                                                espacio + QStringLiteral("%operationName%"));
    // Set after the template is built, so it prevails over an encoding that came with Transporte.
    o.Codificacion = QStringLiteral("utf-8");
    return std::make_unique<mrw::PuertoMRW>(std::move(o));
}
