#pragma once
// SerDACHSEREtiqueta: the client of Dachser's result service (service ObtencionResultadosWS,
// port ObtencionResultadosWSPort), whose one operation answers how an uploaded file was
// integrated: its expeditions, erroneous lines and labels (Base64 PDF). Shared shape and
// settings: SerDACHSERComun.h (unit name "DACHSEREtiqueta").
#include "web_services/SerDACHSERComun.h"

#include <memory>

namespace dachser {

struct DatosObtencionIntegracionVO
{
    std::optional<QString> clienteEtiqueta;
    std::optional<QString> idPeticion;
    std::optional<QString> password;
    std::optional<QString> usuario;
    TElementoSOAP Elemento() const;
};

struct ExpedicionWSVO
{
    QString fechaExpedicion;
    QString numExpedicion;
    QString numUnico;
    QString referencia;
    QString referencia2;
};

struct LineasErroneasVO
{
    QString error;
    QString linea;
};

struct ResultadoObtencionIntegracionVO
{
    QStringList etiquetas;
    QList<ExpedicionWSVO> expediciones;
    QList<LineasErroneasVO> lineasErroneas;
    ResultadoOperacionVO resultadoOperacion;
    int totaLineasProcesadas = 0;
    int totalBultosIntegrados = 0;
    int totalExpedicionesCorrectas = 0;
    int totalExpedicionesIntegradas = 0;
    int totalExpedicionesRechazadas = 0;
    int totalLineasErroneas = 0;
};

class ObtencionResultadosWSPortType
{
public:
    virtual ~ObtencionResultadosWSPortType() = default;
    virtual ResultadoObtencionIntegracionVO consultaIntegracion(const DatosOperacionVO &arg0, const DatosObtencionIntegracionVO &arg1) = 0;
};

} // namespace dachser

// The port at the address (empty: the setting), as GetCargarFicheroExpedicionesWSPortType.
std::unique_ptr<dachser::ObtencionResultadosWSPortType>
GetObtencionResultadosWSPortType(bool UseWSDL = false, const QString &Addr = QString(), const TOperacionSOAP *Transporte = nullptr);
