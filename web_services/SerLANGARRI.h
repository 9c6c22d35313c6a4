#pragma once
// SerLANGARRI: the client of Langarri's integration service (service WSIntegracionesLangarri,
// port WSIntegracionesLangarriSoap, document style, encoding utf-8, SOAPAction the namespace
// followed by the operation's name). Each call's element holds one element per argument; a
// document result holds the document's root element. Declared are the operations the program
// calls.
//
// The service namespace and the default address are the settings "LANGARRI.EspacioNombres"
// and "LANGARRI.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QStringList>

#include <memory>

class WSIntegracionesLangarriSoap
{
public:
    // The names of GrabarEnvio's 58 arguments, in order (wCODCliente … wClave).
    static const QStringList &ArgumentosGrabarEnvio();

    virtual ~WSIntegracionesLangarriSoap() = default;
    // Each raises ESOAPError (ESOAPFault for a fault); a document result is its root element
    // (an empty one when the result holds none). GrabarEnvio takes the texts of its arguments
    // in order; more or fewer than 58 raise.
    virtual TElementoSOAP GrabarEnvio(const QStringList &Argumentos) = 0;
    virtual QString BorrarEnvio(const QString &wAlbaran, const QString &wReferenciaAlbaran, const QString &wUsuario,
                                const QString &wClave) = 0;
    virtual TElementoSOAP EtiquetaEnvio(const QString &wAlbaran, const QString &wReferenciaAlbaran, const QString &wUsuario,
                                        const QString &wClave) = 0;
};

// The port at the address (empty: the setting); Transporte, when given, lends its encoding, CA
// file, times, size limit and exchange handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<WSIntegracionesLangarriSoap> GetWSIntegracionesLangarriSoap(bool UseWSDL = false, const QString &Addr = QString(),
                                                                            const TOperacionSOAP *Transporte = nullptr);
