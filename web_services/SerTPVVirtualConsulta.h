#pragma once
// SerTPVVirtualConsulta: the client of the card-payment gateway's query service
// (service SerClsWSConsultaService, port SerClsWSConsulta, document-literal, UTF-8, SOAP action
// "consultaOperaciones"): one XML query in, the gateway's XML answer out.
#include "platform/net/ClienteSOAP.h"

#include <QString>

#include <memory>

extern const QString kEspacioNombresSerClsWSConsulta;
extern const QString kDireccionSerClsWSConsulta;
extern const QString kWSDLSerClsWSConsulta;

class SerClsWSConsulta
{
public:
    virtual ~SerClsWSConsulta() = default;
    // The query document (cadenaXML) → the answer (consultaOperacionesReturn). Raises ESOAPError.
    virtual QString consultaOperaciones(const QString &cadenaXML) = 0;
};

// As GetSerClsWSEntrada, for the query service.
std::unique_ptr<SerClsWSConsulta> GetSerClsWSConsulta(bool UseWSDL = false, const QString &Addr = QString(),
                                                      const TOperacionSOAP *Transporte = nullptr);
