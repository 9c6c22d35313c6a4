// The request service's port.
#include "web_services/SerTPVVirtualEntrada.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

// Carries payment requests and lookups to the gateway, one text in and one text out for each
// operation. The public methods differ only in the operation and result names they give to Llamar,
// which adds the common parameter name and the stored operation and passes all to LlamarOperacion.
// The texts go through as received, so building and reading their content is left to the caller.
const QString kEspacioNombresSerClsWSEntrada = QStringLiteral("http://webservice.sis.sermepa.es");
const QString kDireccionSerClsWSEntrada = QStringLiteral("https://sis.redsys.es:443/sis/services/SerClsWSEntrada");
const QString kWSDLSerClsWSEntrada =
    QStringLiteral("https://sis.redsys.es:443/sis/services/SerClsWSEntrada/wsdl/SerClsWSEntrada.wsdl");

namespace {

class PuertoEntrada : public SerClsWSEntrada
{
public:
    explicit PuertoEntrada(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    QString trataPeticion(const QString &datoEntrada) override
    {
        return Llamar(QStringLiteral("trataPeticion"), QStringLiteral("trataPeticionReturn"), datoEntrada);
    }
    QString trataPeticion3DES(const QString &datoEntrada) override
    {
        // The result element is trataPeticionReturn here too, without "3DES". That is why the
        // result name is an argument of Llamar and not derived from the operation.
        return Llamar(QStringLiteral("trataPeticion3DES"), QStringLiteral("trataPeticionReturn"), datoEntrada);
    }
    QString consultaDCC(const QString &datoEntrada) override
    {
        return Llamar(QStringLiteral("consultaDCC"), QStringLiteral("consultaDCCReturn"), datoEntrada);
    }
    QString consultaBIN(const QString &datoEntrada) override
    {
        return Llamar(QStringLiteral("consultaBIN"), QStringLiteral("consultaBINReturn"), datoEntrada);
    }

private:
    QString Llamar(const QString &Nombre, const QString &Resultado, const QString &datoEntrada)
    {
        // The four operations share the parameter element datoEntrada, so it is fixed in this one
        // place.
        return servicios_web::LlamarOperacion(m_operacion, Nombre, QStringLiteral("datoEntrada"), Resultado, datoEntrada);
    }

    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<SerClsWSEntrada> GetSerClsWSEntrada(bool UseWSDL, const QString &Addr, const TOperacionSOAP *Transporte)
{
    // The SOAP action is empty, unlike the query service, which sends its operation's name.
    TOperacionSOAP o = servicios_web::Operacion(QStringLiteral("GetSerClsWSEntrada"), UseWSDL, Addr, kDireccionSerClsWSEntrada,
                                                Transporte, kEspacioNombresSerClsWSEntrada, QString());
    return std::make_unique<PuertoEntrada>(std::move(o));
}
