// The query service's port.
#include "web_services/SerTPVVirtualConsulta.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

// Sends one XML query to the payment gateway and returns its XML answer as text, neither of which
// is parsed here. The factory prepares the operation from the constants below, and the port passes
// it to the shared LlamarOperacion with the names of the parameter and result elements. The header
// declares these constants extern, which gives them external linkage despite const.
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
        return servicios_web::LlamarOperacion(m_operacion, QStringLiteral("consultaOperaciones"), QStringLiteral("cadenaXML"),
                                              QStringLiteral("consultaOperacionesReturn"), cadenaXML);
    }

private:
    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<SerClsWSConsulta> GetSerClsWSConsulta(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    // Namespace and default address are compiled in rather than read from settings. With a single
    // operation, its name can serve as the fixed SOAP action.
    TOperacionSOAP o = servicios_web::Operacion(QStringLiteral("GetSerClsWSConsulta"), UseWSDL, Addr, kDireccionSerClsWSConsulta,
                                                Transporte, kEspacioNombresSerClsWSConsulta, QStringLiteral("consultaOperaciones"));
    return std::make_unique<PuertoConsulta>(std::move(o));
}
