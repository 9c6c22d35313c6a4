#pragma once
// SerTPVVirtualEntrada: the client of the card-payment gateway's request service
// (service SerClsWSEntradaService, port SerClsWSEntrada, document-literal, UTF-8). Of its
// operations the program calls trataPeticion: one XML text in, the gateway's XML answer out;
// trataPeticion3DES, consultaDCC and consultaBIN take and answer texts the same way.
#include "platform/net/ClienteSOAP.h"

#include <QString>

#include <memory>

// The gateway's published namespace of the request service.
extern const QString kEspacioNombresSerClsWSEntrada;
// The service's default address and its WSDL.
extern const QString kDireccionSerClsWSEntrada;
extern const QString kWSDLSerClsWSEntrada;

class SerClsWSEntrada
{
public:
    virtual ~SerClsWSEntrada() = default;
    // The request document (datoEntrada) → the answer (trataPeticionReturn). Raises ESOAPError.
    virtual QString trataPeticion(const QString &datoEntrada) = 0;
    // The same request signed with 3DES (datoEntrada → trataPeticionReturn).
    virtual QString trataPeticion3DES(const QString &datoEntrada) = 0;
    // The currency-conversion query (datoEntrada → consultaDCCReturn).
    virtual QString consultaDCC(const QString &datoEntrada) = 0;
    // The card-number range query (datoEntrada → consultaBINReturn).
    virtual QString consultaBIN(const QString &datoEntrada) = 0;
};

// The port at the address (empty: the service's default address). UseWSDL asks for the
// service described by its WSDL, which is not read: it raises ENoDisponible. Transporte, when
// given, lends its CA file, times and size limit to the calls; else the client's defaults.
std::unique_ptr<SerClsWSEntrada> GetSerClsWSEntrada(bool UseWSDL = false, const QString &Addr = QString(),
                                                    const TOperacionSOAP *Transporte = nullptr);
