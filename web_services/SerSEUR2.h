#pragma once
// SerSEUR2: the client of SEUR's public catalogue service (service WSServiciosWebPublicos,
// port WSServiciosWebPublicosHttpPort, document style, empty SOAPAction, text parameters in0 …
// and the reply part "out"). Declared is the operation the program calls.
//
// The service namespace and the default address are the settings "SEURConsultas.EspacioNombres"
// and "SEURConsultas.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QList>
#include <QStringList>

#include <memory>

class WSServiciosWebPublicosPortType
{
public:
    virtual ~WSServiciosWebPublicosPortType() = default;
    // The account's services: one list per entry (its items' texts in order: the code, the
    // description …). Raises ESOAPError (ESOAPFault for a fault).
    virtual QList<QStringList> infoServicio(const QString &in0, const QString &in1, const QString &in2, const QString &in3) = 0;
};

// The port at the address (empty: the setting); Transporte as in SerSEUR.h.
std::unique_ptr<WSServiciosWebPublicosPortType> GetWSServiciosWebPublicosPortType(bool UseWSDL = false, const QString &Addr = QString(),
                                                                                  const TOperacionSOAP *Transporte = nullptr);
