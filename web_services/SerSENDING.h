#pragma once
// SerSENDING: the client of Sending's customer service (service WS_clientes, port
// WS_clientesPort, document style, empty SOAPAction, encoding UTF-8): every parameter and every
// reply (element "return") is a text. Declared are the operations the program calls.
//
// The service namespace and the default address are the settings "SENDING.EspacioNombres" and
// "SENDING.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <memory>

class WS_clientes
{
public:
    virtual ~WS_clientes() = default;
    // Each raises ESOAPError (ESOAPFault for a fault); the answer is the reply's text.
    virtual QString entrada_expediciones(const QString &cliente, const QString &fichero, const QString &formato,
                                         const QString &param1) = 0;
    virtual QString etiquetarExpedicionZPL(const QString &cliente, const QString &expedicion) = 0;
    virtual QString etiquetarExpedicionPDF(const QString &cliente, const QString &expedicion, const QString &usuario,
                                           const QString &param1) = 0;
    virtual QString cancelarExpedicion(const QString &cliente, const QString &expedicion, const QString &param1) = 0;
};

// The port at the address (empty: the setting); Transporte, when given, lends its encoding, CA
// file, times, size limit and exchange handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<WS_clientes> GetWS_clientes(bool UseWSDL = false, const QString &Addr = QString(),
                                            const TOperacionSOAP *Transporte = nullptr);
