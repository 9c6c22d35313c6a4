#pragma once
// SerDACHSEREliminar: the client of Dachser's deletion service (service EliminarExpedicionWS,
// port EliminarExpedicionWSPort), whose one operation deletes a shipment by its unique number.
// Shared shape and settings: SerDACHSERComun.h (unit name "DACHSEREliminar").
#include "web_services/SerDACHSERComun.h"

#include <memory>

namespace dachser {

struct DatosEliminarExpedicionDTO
{
    std::optional<QString> clienteEtiqueta;
    std::optional<QString> numUnico;
    std::optional<QString> password;
    std::optional<QString> usuario;
    TElementoSOAP Elemento() const;
};

struct ResultadoEliminarExpedicionDTO
{
    ResultadoOperacionVO resultadoOperacion;
};

class EliminarExpedicionWSPortType
{
public:
    virtual ~EliminarExpedicionWSPortType() = default;
    virtual ResultadoEliminarExpedicionDTO eliminarExpedicion(const DatosOperacionVO &arg0, const DatosEliminarExpedicionDTO &arg1) = 0;
};

} // namespace dachser

// The port at the address (empty: the setting), as GetCargarFicheroExpedicionesWSPortType.
std::unique_ptr<dachser::EliminarExpedicionWSPortType>
GetEliminarExpedicionWSPortType(bool UseWSDL = false, const QString &Addr = QString(), const TOperacionSOAP *Transporte = nullptr);
