#pragma once
// The TicketBAI invoice document, schema version 1.2: the subjects of the invoice, its issuer
// and its recipients, and the identification of another kind that a recipient and the
// software's developer (ticketBaiV12_Huella.h) share.
//
// The types of the unit ticketBaiV12 exist once, in this unit. Interfaces list the reads in
// element order, then the writes of the text elements in the same order; complex children are
// read only. A binding list offers item by index (named after its item), add and insert.
#include "fiscal/bindings/XMLNodeCollection.h"

namespace ticketBaiV12 {

using XMLBinding::IXMLNode;
using XMLBinding::IXMLNodeCollection;
using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

// "IDOtro": a foreign identification.
class IXMLIDOtro : public virtual IXMLNode
{
public:
    virtual QString CodigoPais() = 0;
    virtual QString IDType() = 0;
    virtual QString ID() = 0;
    virtual void SetCodigoPais(const QString &value) = 0;
    virtual void SetIDType(const QString &value) = 0;
    virtual void SetID(const QString &value) = 0;
};

class TXMLIDOtro : public TXMLNode, public IXMLIDOtro
{
public:
    QString CodigoPais() override { return ChildText(QStringLiteral("CodigoPais")); }
    QString IDType() override { return ChildText(QStringLiteral("IDType")); }
    QString ID() override { return ChildText(QStringLiteral("ID")); }
    void SetCodigoPais(const QString &value) override { SetChildText(QStringLiteral("CodigoPais"), value); }
    void SetIDType(const QString &value) override { SetChildText(QStringLiteral("IDType"), value); }
    void SetID(const QString &value) override { SetChildText(QStringLiteral("ID"), value); }
};

// "Emisor".
class IXMLEmisor : public virtual IXMLNode
{
public:
    virtual QString NIF() = 0;
    virtual QString ApellidosNombreRazonSocial() = 0;
    virtual void SetNIF(const QString &value) = 0;
    virtual void SetApellidosNombreRazonSocial(const QString &value) = 0;
};

class TXMLEmisor : public TXMLNode, public IXMLEmisor
{
public:
    QString NIF() override { return ChildText(QStringLiteral("NIF")); }
    QString ApellidosNombreRazonSocial() override { return ChildText(QStringLiteral("ApellidosNombreRazonSocial")); }
    void SetNIF(const QString &value) override { SetChildText(QStringLiteral("NIF"), value); }
    void SetApellidosNombreRazonSocial(const QString &value) override
    {
        SetChildText(QStringLiteral("ApellidosNombreRazonSocial"), value);
    }
};

// "IDDestinatario": one recipient, identified by "NIF" or by "IDOtro" as the caller chooses.
class IXMLIDDestinatario : public virtual IXMLNode
{
public:
    virtual QString NIF() = 0;
    virtual IXMLIDOtro *IDOtro() = 0;
    virtual QString ApellidosNombreRazonSocial() = 0;
    virtual QString CodigoPostal() = 0;
    virtual QString Direccion() = 0;
    virtual void SetNIF(const QString &value) = 0;
    virtual void SetApellidosNombreRazonSocial(const QString &value) = 0;
    virtual void SetCodigoPostal(const QString &value) = 0;
    virtual void SetDireccion(const QString &value) = 0;
};

class TXMLIDDestinatario : public TXMLNode, public IXMLIDDestinatario
{
public:
    QString NIF() override { return ChildText(QStringLiteral("NIF")); }
    IXMLIDOtro *IDOtro() override { return ChildAs<IXMLIDOtro>(QStringLiteral("IDOtro")); }
    QString ApellidosNombreRazonSocial() override { return ChildText(QStringLiteral("ApellidosNombreRazonSocial")); }
    QString CodigoPostal() override { return ChildText(QStringLiteral("CodigoPostal")); }
    QString Direccion() override { return ChildText(QStringLiteral("Direccion")); }
    void SetNIF(const QString &value) override { SetChildText(QStringLiteral("NIF"), value); }
    void SetApellidosNombreRazonSocial(const QString &value) override
    {
        SetChildText(QStringLiteral("ApellidosNombreRazonSocial"), value);
    }
    void SetCodigoPostal(const QString &value) override { SetChildText(QStringLiteral("CodigoPostal"), value); }
    void SetDireccion(const QString &value) override { SetChildText(QStringLiteral("Direccion"), value); }

protected:
    void AfterConstruction() override { RegisterChildNode<TXMLIDOtro>(QStringLiteral("IDOtro")); }
};

// "Destinatarios": the list of "IDDestinatario".
class IXMLDestinatarios : public virtual IXMLNodeCollection
{
public:
    virtual IXMLIDDestinatario *IDDestinatario(int index) = 0;
    virtual IXMLIDDestinatario *Add() = 0;
    virtual IXMLIDDestinatario *Insert(int index) = 0;
};

class TXMLDestinatarios : public TXMLNodeCollection, public IXMLDestinatarios
{
public:
    IXMLIDDestinatario *IDDestinatario(int index) override { return ItemAs<IXMLIDDestinatario>(index); }
    IXMLIDDestinatario *Add() override { return AddAs<IXMLIDDestinatario>(); }
    IXMLIDDestinatario *Insert(int index) override { return InsertAs<IXMLIDDestinatario>(index); }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLIDDestinatario>(QStringLiteral("IDDestinatario"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// "Sujetos".
class IXMLSujetos : public virtual IXMLNode
{
public:
    virtual IXMLEmisor *Emisor() = 0;
    virtual IXMLDestinatarios *Destinatarios() = 0;
    virtual QString VariosDestinatarios() = 0;
    virtual QString EmitidaPorTercerosODestinatario() = 0;
    virtual void SetVariosDestinatarios(const QString &value) = 0;
    virtual void SetEmitidaPorTercerosODestinatario(const QString &value) = 0;
};

class TXMLSujetos : public TXMLNode, public IXMLSujetos
{
public:
    IXMLEmisor *Emisor() override { return ChildAs<IXMLEmisor>(QStringLiteral("Emisor")); }
    IXMLDestinatarios *Destinatarios() override { return ChildAs<IXMLDestinatarios>(QStringLiteral("Destinatarios")); }
    QString VariosDestinatarios() override { return ChildText(QStringLiteral("VariosDestinatarios")); }
    QString EmitidaPorTercerosODestinatario() override
    {
        return ChildText(QStringLiteral("EmitidaPorTercerosODestinatario"));
    }
    void SetVariosDestinatarios(const QString &value) override { SetChildText(QStringLiteral("VariosDestinatarios"), value); }
    void SetEmitidaPorTercerosODestinatario(const QString &value) override
    {
        SetChildText(QStringLiteral("EmitidaPorTercerosODestinatario"), value);
    }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLEmisor>(QStringLiteral("Emisor"));
        RegisterChildNode<TXMLDestinatarios>(QStringLiteral("Destinatarios"));
    }
};

} // namespace ticketBaiV12
