// The query service's port.
#include "web_services/SerTPVVirtualConsulta.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

const QString kEspacioNombresSerClsWSConsulta = QStringLiteral("http://webservices.apl02.redsys.es");
const QString kDireccionSerClsWSConsulta = QStringLiteral("https://sis.redsys.es:443/apl02/services/SerClsWSConsulta");
const QString kWSDLSerClsWSConsulta = QStringLiteral("https://sis.redsys.es:443/apl02/services/SerClsWSConsulta?wsdl");

namespace {

class PuertoConsulta : public SerClsWSConsulta
{
public:
    explicit PuertoConsulta(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    QString consultaOperaciones(const QString &cadenaXML) override
    {
        TOperacionSOAP o = m_operacion;
        o.Operacion = QStringLiteral("consultaOperaciones");
        o.Parametro = QStringLiteral("cadenaXML");
        o.Resultado = QStringLiteral("consultaOperacionesReturn");
        return LlamarOperacionSOAP(o, cadenaXML);
    }

private:
    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<SerClsWSConsulta> GetSerClsWSConsulta(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    TOperacionSOAP o = servicios_web::Operacion(QStringLiteral("GetSerClsWSConsulta"), UseWSDL, Addr,
                                                kDireccionSerClsWSConsulta, Transporte);
    o.EspacioNombres = kEspacioNombresSerClsWSConsulta;
    o.AccionSOAP = QStringLiteral("consultaOperaciones");
    return std::make_unique<PuertoConsulta>(std::move(o));
}
