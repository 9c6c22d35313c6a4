#pragma once
// The types of the LROE cancellation schema that several LROE units use, written once.
//
// As with the shared complex types (LROE_tiposcomplejos.h), each type is a template over the
// unit that carries it: a unit names its copies with aliases, so every copy is a class of its
// own and a node of one document casts only to the interfaces of its own unit. Interfaces list
// the reads in element order, then the writes of the simple elements in the same order.
#include "fiscal/bindings/LROE_tiposcomplejos.h"

namespace XMLBinding::LROE {

// ---- Records of the cancellation requests ---------------------------------------------------

// A record of a cancellation request ("FacturaEmitida" of model 240, "Ingreso" of model 140):
// the invoice's TicketBAI cancellation document whole, as Base64 text.
template <class U>
class IXMLAnulacionFacturaConSGType : public virtual IXMLNode
{
public:
    virtual QString AnulacionTicketBai() = 0;
    virtual void SetAnulacionTicketBai(const QString &value) = 0;
};

template <class U>
class TXMLAnulacionFacturaConSGType : public TXMLNode, public IXMLAnulacionFacturaConSGType<U>
{
public:
    QString AnulacionTicketBai() override { return ChildText(QStringLiteral("AnulacionTicketBai")); }
    void SetAnulacionTicketBai(const QString &value) override { SetChildText(QStringLiteral("AnulacionTicketBai"), value); }
};

// ---- Records of the cancellation replies ----------------------------------------------------

// "Identificador": which invoice a reply record is about.
template <class U>
class IXMLAnulacionIdentificadorFacturaConSGType : public virtual IXMLNode
{
public:
    virtual IXMLIDFacturaType<U> *IDFactura() = 0;
    virtual QString AnulacionTicketBai() = 0;
    virtual void SetAnulacionTicketBai(const QString &value) = 0;
};

template <class U>
class TXMLAnulacionIdentificadorFacturaConSGType : public TXMLNode, public IXMLAnulacionIdentificadorFacturaConSGType<U>
{
public:
    IXMLIDFacturaType<U> *IDFactura() override { return ChildAs<IXMLIDFacturaType<U>>(QStringLiteral("IDFactura")); }
    QString AnulacionTicketBai() override { return ChildText(QStringLiteral("AnulacionTicketBai")); }
    void SetAnulacionTicketBai(const QString &value) override { SetChildText(QStringLiteral("AnulacionTicketBai"), value); }

protected:
    void AfterConstruction() override { RegisterChildNode<TXMLIDFacturaType<U>>(QStringLiteral("IDFactura")); }
};

// "Registro": the invoice and the result of its cancellation.
template <class U>
class IXMLRegistroAnulacionFacturaConSGType : public virtual IXMLNode
{
public:
    virtual IXMLAnulacionIdentificadorFacturaConSGType<U> *Identificador() = 0;
    virtual IXMLSituacionRegistroType<U> *SituacionRegistro() = 0;
};

template <class U>
class TXMLRegistroAnulacionFacturaConSGType : public TXMLNode, public IXMLRegistroAnulacionFacturaConSGType<U>
{
public:
    IXMLAnulacionIdentificadorFacturaConSGType<U> *Identificador() override
    {
        return ChildAs<IXMLAnulacionIdentificadorFacturaConSGType<U>>(QStringLiteral("Identificador"));
    }
    IXMLSituacionRegistroType<U> *SituacionRegistro() override
    {
        return ChildAs<IXMLSituacionRegistroType<U>>(QStringLiteral("SituacionRegistro"));
    }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLAnulacionIdentificadorFacturaConSGType<U>>(QStringLiteral("Identificador"));
        RegisterChildNode<TXMLSituacionRegistroType<U>>(QStringLiteral("SituacionRegistro"));
    }
};

// "Registros": one "Registro" per invoice.
template <class U>
class IXMLRegistrosAnulacionFacturaConSGType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLRegistroAnulacionFacturaConSGType<U> *Registro(int index) = 0;
    virtual IXMLRegistroAnulacionFacturaConSGType<U> *Add() = 0;
    virtual IXMLRegistroAnulacionFacturaConSGType<U> *Insert(int index) = 0;
};

template <class U>
class TXMLRegistrosAnulacionFacturaConSGType : public TXMLNodeCollection, public IXMLRegistrosAnulacionFacturaConSGType<U>
{
public:
    IXMLRegistroAnulacionFacturaConSGType<U> *Registro(int index) override
    {
        return ItemAs<IXMLRegistroAnulacionFacturaConSGType<U>>(index);
    }
    IXMLRegistroAnulacionFacturaConSGType<U> *Add() override { return AddAs<IXMLRegistroAnulacionFacturaConSGType<U>>(); }
    IXMLRegistroAnulacionFacturaConSGType<U> *Insert(int index) override
    {
        return InsertAs<IXMLRegistroAnulacionFacturaConSGType<U>>(index);
    }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLRegistroAnulacionFacturaConSGType<U>>(QStringLiteral("Registro"));
        TXMLNodeCollection::AfterConstruction();
    }
};

} // namespace XMLBinding::LROE
