// Dachser's upload port: the request's members in the service's order, written when set.
#include "web_services/SerDACHSERExpedicion.h"

#include <utility>

namespace dachser {

namespace {

// Uploads a shipment file and returns the id of the request together with the outcome.
// GetCargarFicheroExpedicionesWSPortType builds the port, and each call passes the request as arg1
// through the shared Dachser call.
const QString kUnidadExpedicion = QStringLiteral("DACHSERExpedicion");

class PuertoCargarFicheroExpediciones : public CargarFicheroExpedicionesWSPortType
{
public:
    explicit PuertoCargarFicheroExpediciones(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    ResultadoCargarFicheroExpedicionesVO cargarFicheroExpediciones(const DatosOperacionVO &arg0,
                                                                   const DatosCargarFicheroExpedicionesVO &arg1) override
    {
        const TElementoSOAP r =
            LlamarOperacionDACHSER(m_operacion, kUnidadExpedicion, QStringLiteral("cargarFicheroExpediciones"), arg0, arg1.Elemento());
        // Filled by position, idPeticion first and the outcome second. Leer raises on a reply
        // without a readable outcome, and the id is then not returned either. With a code other
        // than 0 both reach the caller, who must check the code before relying on the id.
        return {r.TextoHijo(QStringLiteral("idPeticion")), ResultadoOperacionVO::Leer(r)};
    }

private:
    TOperacionSOAP m_operacion;
};

} // namespace

// fichero is written as it stands: no Base64 encoding is done here, so the caller must have
// encoded the content already.
TElementoSOAP DatosCargarFicheroExpedicionesVO::Elemento() const
{
    TElementoSOAP e(QStringLiteral("arg1"));
    AgregarOpcional(e, QStringLiteral("clienteEtiqueta"), clienteEtiqueta);
    AgregarOpcional(e, QStringLiteral("fichero"), fichero);
    AgregarOpcional(e, QStringLiteral("nombreFichero"), nombreFichero);
    AgregarOpcional(e, QStringLiteral("password"), password);
    AgregarOpcional(e, QStringLiteral("usuario"), usuario);
    return e;
}

} // namespace dachser

std::unique_ptr<dachser::CargarFicheroExpedicionesWSPortType> GetCargarFicheroExpedicionesWSPortType(bool UseWSDL, const QString &Addr,
                                                                                                      const TOperacionSOAP *Transporte)
{
    return std::make_unique<dachser::PuertoCargarFicheroExpediciones>(dachser::OperacionDACHSER(
        QStringLiteral("GetCargarFicheroExpedicionesWSPortType"), dachser::kUnidadExpedicion, UseWSDL, Addr, Transporte));
}
