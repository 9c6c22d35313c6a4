#pragma once
// SerSEUR: the client of SEUR's pickup service (service WSCrearRecogida, port
// WSCrearRecogidaHttpPort, document style, empty SOAPAction, text parameters in0 … and the
// reply part "out"). Declared are the operations the program calls.
//
// The service namespace and the default address are the settings "SEURRecogidas.EspacioNombres"
// and "SEURRecogidas.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <memory>

class WSCrearRecogidaPortType
{
public:
    virtual ~WSCrearRecogidaPortType() = default;
    // Each raises ESOAPError (ESOAPFault for a fault); the answer is the reply's text.
    virtual QString crearRecogida(const QString &in0) = 0;
    virtual QString anularRecogida(const QString &in0, const QString &in1, const QString &in2, const QString &in3) = 0;
};

// The port at the address (empty: the setting); Transporte, when given, lends its encoding, CA
// file, times, size limit and exchange handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<WSCrearRecogidaPortType> GetWSCrearRecogidaPortType(bool UseWSDL = false, const QString &Addr = QString(),
                                                                    const TOperacionSOAP *Transporte = nullptr);
