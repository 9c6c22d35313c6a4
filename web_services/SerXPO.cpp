// XPO's registration port: the request written as the body element, the members that were set
// and nothing else, and the reply element read into its class.
#include "web_services/SerXPO.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

namespace xpo {

namespace {

// A member that was set becomes a child element, in the namespace given (empty: the parent's).
void AgregarXPO(TElementoSOAP &Padre, const QString &Nombre, const std::optional<QString> &Valor, const QString &Espacio)
{
    if (!Valor) return;
    TElementoSOAP &hijo = Padre.Agregar(Nombre, *Valor);
    hijo.EspacioNombres = Espacio;
}

class PuertoXPO : public ITTService
{
public:
    PuertoXPO(TOperacionSOAP o, QString EspacioDatos) : m_operacion(std::move(o)), m_espacioDatos(std::move(EspacioDatos)) {}

    Response_RegistraExpedicion RegistraExpedicion(const RegistraExpedicionRequest &parameters) override
    {
        TOperacionSOAP o = m_operacion;
        o.Operacion = QStringLiteral("RegistraExpedicion");
        const TElementoSOAP r = LlamarSOAP(o, parameters.Elemento(m_espacioDatos), QStringLiteral("Response_RegistraExpedicion"));
        return {r.TextoHijo(QStringLiteral("Codigo")), r.TextoHijo(QStringLiteral("Descripcion")),
                r.TextoHijo(QStringLiteral("ConsignmentID")), r.TextoHijo(QStringLiteral("Cuerpo"))};
    }

private:
    TOperacionSOAP m_operacion;
    QString m_espacioDatos;
};

} // namespace

TElementoSOAP RegistraExpedicionRequest::Elemento(const QString &EspacioNombresDatos) const
{
    TElementoSOAP e(QStringLiteral("RegistraExpedicionRequest"));
#define KRM_ESCRIBIR_XPO(n) AgregarXPO(e, QStringLiteral(#n), n, QString());
    KRM_CAMPOS_PETICION_XPO(KRM_ESCRIBIR_XPO)
#undef KRM_ESCRIBIR_XPO
    if (expedicion) {
        TElementoSOAP &x = e.Agregar(TElementoSOAP(QStringLiteral("expedicion")));
#define KRM_ESCRIBIR_XPO(n) AgregarXPO(x, QStringLiteral(#n), expedicion->n, EspacioNombresDatos);
        KRM_CAMPOS_EXPEDICION_XPO(KRM_ESCRIBIR_XPO)
#undef KRM_ESCRIBIR_XPO
    }
    if (hazardous) {
        TElementoSOAP &l = e.Agregar(TElementoSOAP(QStringLiteral("hazardous")));
        for (const WSHazardous_Request2 &h : *hazardous) {
            TElementoSOAP &i = l.Agregar(TElementoSOAP(QStringLiteral("WSHazardous_Request")));
            i.EspacioNombres = EspacioNombresDatos;
#define KRM_ESCRIBIR_XPO(n) AgregarXPO(i, QStringLiteral(#n), h.n, QString());
            KRM_CAMPOS_PELIGROSAS_XPO(KRM_ESCRIBIR_XPO)
#undef KRM_ESCRIBIR_XPO
        }
    }
    return e;
}

} // namespace xpo

std::unique_ptr<xpo::ITTService> GetITTService(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    const QString espacio = servicios_web::AjusteServicio(QStringLiteral("XPO.EspacioNombres"));
    TOperacionSOAP o = servicios_web::Operacion(QStringLiteral("GetITTService"), UseWSDL, Addr,
                                                servicios_web::AjusteServicio(QStringLiteral("XPO.Direccion")), Transporte, espacio,
                                                espacio + QStringLiteral("ITTService/RegistraExpedicion"));
    o.Codificacion = QStringLiteral("utf-8");
    return std::make_unique<xpo::PuertoXPO>(std::move(o), servicios_web::AjusteServicio(QStringLiteral("XPO.EspacioNombresDatos")));
}
