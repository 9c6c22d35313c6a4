#pragma once
// SerSEURPrint: the client of SEUR's label printing service (service ImprimirECBWebService,
// port ImprimirECBWebServiceHttpPort, document style, empty SOAPAction, parameters in0 … and
// the reply part "out"). Declared are the two operations the program calls and their replies.
//
// The service namespace and the default address are the settings "SEURImpresion.EspacioNombres"
// and "SEURImpresion.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QStringList>

#include <memory>

// A label for a label printer: the label codes (ECB), the service's message, the shipment
// references and the label in the printer's language (traza).
class ResponseImprConECBWS
{
public:
    QStringList ECB;
    QString mensaje;
    QStringList refExped;
    QString traza;
};

// A PDF label: the label codes, the document in Base64, the message and the references.
class ResponseImprPDFConECBWS
{
public:
    QStringList ECB;
    QString PDF;
    QString mensaje;
    QStringList refExped;
};

class ImprimirECBWebServicePortType
{
public:
    virtual ~ImprimirECBWebServicePortType() = default;
    // Each raises ESOAPError (ESOAPFault for a fault).
    virtual ResponseImprConECBWS impresionIntegracionConECBWS(const QString &in0, const QString &in1, const QString &in2,
                                                              const QString &in3, const QString &in4, const QString &in5,
                                                              const QString &in6, const QString &in7, int in8, int in9,
                                                              const QString &in10) = 0;
    virtual ResponseImprPDFConECBWS impresionIntegracionPDFConECBWS(const QString &in0, const QString &in1, const QString &in2,
                                                                    const QString &in3, const QString &in4, int in5, int in6,
                                                                    const QString &in7) = 0;
};

// The port at the address (empty: the setting); Transporte as in SerSEUR.h.
std::unique_ptr<ImprimirECBWebServicePortType> GetImprimirECBWebServicePortType(bool UseWSDL = false, const QString &Addr = QString(),
                                                                                const TOperacionSOAP *Transporte = nullptr);
