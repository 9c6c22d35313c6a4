#pragma once
// SerASM: the client of ASM's B2B service (service b2b, port b2bSoap, document style, encoding
// utf-8, SOAPAction the namespace followed by the operation's name). Its operations take and
// return whole XML documents: the argument docIn carries the document's root element, the
// result element the reply's root. Declared are the operations the program calls.
//
// The service namespace and the default address are the settings "ASM.EspacioNombres" and
// "ASM.Direccion" (PuertoSOAP.h).
#include "platform/net/ClienteSOAP.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// An element of a document of the service: its local name, attributes, text and children.
struct TNodoASM
{
    QString Nombre;
    QHash<QString, QString> Atributos;
    QString Texto;
    QList<TNodoASM> Hijos;
};

class b2bSoap
{
public:
    virtual ~b2bSoap() = default;
    // Each sends the document text as docIn (a text that is not one well-formed element raises
    // before anything is sent) and answers the reply's root element; raises ESOAPError (ESOAPFault
    // for a fault) and when the result does not hold exactly one element.
    virtual TNodoASM GrabaServicios(const QString &docIn) = 0;
    virtual TNodoASM Anula(const QString &docIn) = 0;
};

// The port at the address (empty: the setting); Transporte, when given, lends its encoding, CA
// file, times, size limit and exchange handlers. UseWSDL raises ENoDisponible.
std::unique_ptr<b2bSoap> Getb2bSoap(bool UseWSDL = false, const QString &Addr = QString(), const TOperacionSOAP *Transporte = nullptr);
