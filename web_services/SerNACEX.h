#pragma once
// SerNACEX: the client of NACEX's service (service nacexwsImplService, port nacexwsImplPort,
// document style, empty SOAPAction, encoding UTF-8). Texts are the parameters String_n, lists
// the parameters arrayOfString_n (type authDevolucionResponse, items "return"); every reply is
// such a list. Declared are the operations the program calls.
//
// The service namespace and the default address are the settings "NACEX.EspacioNombres" and
// "NACEX.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QStringList>

#include <memory>

// authDevolucionResponse: a list of texts.
using authDevolucionResponse = QStringList;

class nacexwsSEI
{
public:
    virtual ~nacexwsSEI() = default;
    // Each raises ESOAPError (ESOAPFault for a fault); the answer is the reply's list.
    virtual authDevolucionResponse putExpedicion(const QString &String_1, const QString &String_2,
                                                 const authDevolucionResponse &arrayOfString_3) = 0;
    virtual authDevolucionResponse getEtiqueta(const QString &String_1, const QString &String_2, const QString &String_3,
                                               const QString &String_4) = 0;
    virtual authDevolucionResponse cancelExpedicion(const QString &String_1, const QString &String_2,
                                                    const authDevolucionResponse &arrayOfString_3) = 0;
};

// The port at the address (empty: the setting); Transporte, when given, lends its encoding, CA
// file, times, size limit and exchange handlers; without one the call has the client's
// defaults and no handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<nacexwsSEI> GetnacexwsSEI(bool UseWSDL = false, const QString &Addr = QString(),
                                          const TOperacionSOAP *Transporte = nullptr);
