#pragma once
// SerDACHSERExpedicion: the client of Dachser's upload service (service
// CargarFicheroExpedicionesWS, port CargarFicheroExpedicionesWSPort), whose one operation takes
// a shipment file in Base64 and answers the id of the request that integrates it. Shared shape
// and settings: SerDACHSERComun.h (unit name "DACHSERExpedicion").
#include "web_services/SerDACHSERComun.h"

#include <memory>

namespace dachser {

struct DatosCargarFicheroExpedicionesVO
{
    std::optional<QString> clienteEtiqueta;
    std::optional<QString> fichero; // the file's content in Base64
    std::optional<QString> nombreFichero;
    std::optional<QString> password;
    std::optional<QString> usuario;
    TElementoSOAP Elemento() const;
};

struct ResultadoCargarFicheroExpedicionesVO
{
    QString idPeticion;
    ResultadoOperacionVO resultadoOperacion;
};

class CargarFicheroExpedicionesWSPortType
{
public:
    virtual ~CargarFicheroExpedicionesWSPortType() = default;
    virtual ResultadoCargarFicheroExpedicionesVO cargarFicheroExpediciones(const DatosOperacionVO &arg0,
                                                                           const DatosCargarFicheroExpedicionesVO &arg1) = 0;
};

} // namespace dachser

// The port at the address (empty: the setting); Transporte lends its CA file, times, size limit
// and exchange handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<dachser::CargarFicheroExpedicionesWSPortType>
GetCargarFicheroExpedicionesWSPortType(bool UseWSDL = false, const QString &Addr = QString(), const TOperacionSOAP *Transporte = nullptr);
