// Dachser's deletion port.
#include "web_services/SerDACHSEREliminar.h"

#include <utility>

namespace dachser {

namespace {

// Sends a deletion request through the shared Dachser call and returns only the outcome read from
// the reply. GetEliminarExpedicionWSPortType builds the port with its settings, and each call
// turns the request into arg1 and passes it on with them.
const QString kUnidadEliminar = QStringLiteral("DACHSEREliminar");

class PuertoEliminarExpedicion : public EliminarExpedicionWSPortType
{
public:
    explicit PuertoEliminarExpedicion(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    ResultadoEliminarExpedicionDTO eliminarExpedicion(const DatosOperacionVO &arg0, const DatosEliminarExpedicionDTO &arg1) override
    {
        const TElementoSOAP r =
            LlamarOperacionDACHSER(m_operacion, kUnidadEliminar, QStringLiteral("eliminarExpedicion"), arg0, arg1.Elemento());
        // A code other than 0 is returned, not raised, so the caller has to look at
        // codigoResultado; Leer raises only when the result or its number cannot be read.
        return {ResultadoOperacionVO::Leer(r)};
    }

private:
    TOperacionSOAP m_operacion;
};

} // namespace

// Unset fields are left to AgregarOpcional, and the name arg1 is given again by
// LlamarOperacionDACHSER.
TElementoSOAP DatosEliminarExpedicionDTO::Elemento() const
{
    TElementoSOAP e(QStringLiteral("arg1"));
    AgregarOpcional(e, QStringLiteral("clienteEtiqueta"), clienteEtiqueta);
    AgregarOpcional(e, QStringLiteral("numUnico"), numUnico);
    AgregarOpcional(e, QStringLiteral("password"), password);
    AgregarOpcional(e, QStringLiteral("usuario"), usuario);
    return e;
}

} // namespace dachser

std::unique_ptr<dachser::EliminarExpedicionWSPortType> GetEliminarExpedicionWSPortType(bool UseWSDL, const QString &Addr,
                                                                                        const TOperacionSOAP *Transporte)
{
    return std::make_unique<dachser::PuertoEliminarExpedicion>(dachser::OperacionDACHSER(
        QStringLiteral("GetEliminarExpedicionWSPortType"), dachser::kUnidadEliminar, UseWSDL, Addr, Transporte));
}
