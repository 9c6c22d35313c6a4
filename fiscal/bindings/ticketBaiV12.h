#pragma once
// The TicketBAI invoice document, schema version 1.2: the root "TicketBai" in the namespace
// "urn:ticketbai:emision", its header, and the entry function that creates a document. The
// document is only created and written: the fiscal reporting fills it, takes its root's XML
// text and has it signed outside the bindings. Every element below the root stands in the
// root's namespace, unprefixed and without a declaration of its own; an element that is never
// touched is absent, and one read before it is written is added, empty, at the end of its
// parent, so a writer fills each type in the order of its elements.
//
// The unit's types, by theme: the subjects (ticketBaiV12_Sujetos.h), the invoice and its tax
// breakdown (ticketBaiV12_Factura.h, ticketBaiV12_Desglose.h), the fingerprint and the
// software (ticketBaiV12_Huella.h) and the signature (ticketBaiV12_ds.h).
#include "fiscal/bindings/ticketBaiV12_Factura.h"
#include "fiscal/bindings/ticketBaiV12_Huella.h"
#include "fiscal/bindings/ticketBaiV12_Sujetos.h"
#include "fiscal/bindings/ticketBaiV12_ds.h"

#include <memory>

namespace ticketBaiV12 {

inline constexpr char16_t kEspacioNombres[] = u"urn:ticketbai:emision";
inline constexpr char16_t kRaiz[] = u"TicketBai";

// "Cabecera".
class IXMLCabecera : public virtual IXMLNode
{
public:
    virtual QString IDVersionTBAI() = 0;
    virtual void SetIDVersionTBAI(const QString &value) = 0;
};

class TXMLCabecera : public TXMLNode, public IXMLCabecera
{
public:
    QString IDVersionTBAI() override { return ChildText(QStringLiteral("IDVersionTBAI")); }
    void SetIDVersionTBAI(const QString &value) override { SetChildText(QStringLiteral("IDVersionTBAI"), value); }
};

// The root "TicketBai".
class IXMLTicketBai : public virtual IXMLNode
{
public:
    virtual IXMLCabecera *Cabecera() = 0;
    virtual IXMLSujetos *Sujetos() = 0;
    virtual IXMLFactura *Factura() = 0;
    virtual IXMLHuellaTBAI *HuellaTBAI() = 0;
    virtual IXMLSignatureType_ds *Signature() = 0;
};

class TXMLTicketBai : public TXMLNode, public IXMLTicketBai
{
public:
    IXMLCabecera *Cabecera() override { return ChildAs<IXMLCabecera>(QStringLiteral("Cabecera")); }
    IXMLSujetos *Sujetos() override { return ChildAs<IXMLSujetos>(QStringLiteral("Sujetos")); }
    IXMLFactura *Factura() override { return ChildAs<IXMLFactura>(QStringLiteral("Factura")); }
    IXMLHuellaTBAI *HuellaTBAI() override { return ChildAs<IXMLHuellaTBAI>(QStringLiteral("HuellaTBAI")); }
    IXMLSignatureType_ds *Signature() override { return ChildAs<IXMLSignatureType_ds>(QStringLiteral("Signature")); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLCabecera>(QStringLiteral("Cabecera"));
        RegisterChildNode<TXMLSujetos>(QStringLiteral("Sujetos"));
        RegisterChildNode<TXMLFactura>(QStringLiteral("Factura"));
        RegisterChildNode<TXMLHuellaTBAI>(QStringLiteral("HuellaTBAI"));
        RegisterChildNode<TXMLSignatureType_ds>(QStringLiteral("Signature"));
    }
};

// A new document of XML version "1.0" holding the root element alone; the returned reference
// holds the document.
std::shared_ptr<IXMLTicketBai> NewTicketBai();

} // namespace ticketBaiV12
