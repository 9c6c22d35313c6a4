#pragma once
// The TicketBAI invoice document, schema version 1.2: the types of its XML signature, element
// "Signature" down to the key information. They give typed access to the structure of a
// signature and hold no rule of their own: no algorithm, digest, key or certificate is
// computed, encoded, decoded or checked, and Base64 content is text stored unchanged. No type
// names a namespace: every element below "Signature" takes its parent's.
//
// Attributes are read and written as text; reading an absent one adds it, empty. Elements
// that repeat among other children are reached through hosted lists, and repeated simple
// elements through typed lists, made once by the node's construction hook: reading such a
// property twice gives the same list. "Transform" and "SPKIData" are binding lists of text
// items. Content that no property names (the text of "SignatureValue", the content of
// "Object") is reached through the generic node interface.
#include "fiscal/bindings/XMLHostedList.h"

namespace ticketBaiV12 {

using XMLBinding::IXMLNode;
using XMLBinding::IXMLNodeCollection;
using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

// The tag that makes this unit's typed lists its own.
struct Unidad;

using IXMLString_List = XMLBinding::IXMLTypedList<Unidad, XMLBinding::StringItems>;
using TXMLString_List = XMLBinding::TXMLTypedList<Unidad, XMLBinding::StringItems>;
using IXMLBase64BinaryList = XMLBinding::IXMLTypedList<Unidad, XMLBinding::Base64BinaryItems>;
using TXMLBase64BinaryList = XMLBinding::TXMLTypedList<Unidad, XMLBinding::Base64BinaryItems>;

// "CanonicalizationMethod"; its content is not bound.
class IXMLCanonicalizationMethodType_ds : public virtual IXMLNode
{
public:
    virtual QString Algorithm() = 0;
    virtual void SetAlgorithm(const QString &value) = 0;
};

class TXMLCanonicalizationMethodType_ds : public TXMLNode, public IXMLCanonicalizationMethodType_ds
{
public:
    QString Algorithm() override { return Attribute(QStringLiteral("Algorithm")); }
    void SetAlgorithm(const QString &value) override { SetAttribute(QStringLiteral("Algorithm"), value); }
};

// "SignatureMethod".
class IXMLSignatureMethodType_ds : public virtual IXMLNode
{
public:
    virtual QString Algorithm() = 0;
    virtual int HMACOutputLength() = 0;
    virtual void SetAlgorithm(const QString &value) = 0;
    virtual void SetHMACOutputLength(int value) = 0;
};

class TXMLSignatureMethodType_ds : public TXMLNode, public IXMLSignatureMethodType_ds
{
public:
    QString Algorithm() override { return Attribute(QStringLiteral("Algorithm")); }
    int HMACOutputLength() override { return ChildInteger(QStringLiteral("HMACOutputLength")); }
    void SetAlgorithm(const QString &value) override { SetAttribute(QStringLiteral("Algorithm"), value); }
    void SetHMACOutputLength(int value) override { SetChildInteger(QStringLiteral("HMACOutputLength"), value); }
};

// "Transform": a binding list of "XPath" text items, with the attribute "Algorithm".
class IXMLTransformType_ds : public virtual IXMLNodeCollection
{
public:
    virtual QString Algorithm() = 0;
    virtual QString XPath(int index) = 0;
    virtual void SetAlgorithm(const QString &value) = 0;
    virtual IXMLNode *Add(const QString &xpath) = 0;
    virtual IXMLNode *Insert(int index, const QString &xpath) = 0;
};

class TXMLTransformType_ds : public TXMLNodeCollection, public IXMLTransformType_ds
{
public:
    QString Algorithm() override { return Attribute(QStringLiteral("Algorithm")); }
    QString XPath(int index) override { return ItemText(index); }
    void SetAlgorithm(const QString &value) override { SetAttribute(QStringLiteral("Algorithm"), value); }
    IXMLNode *Add(const QString &xpath) override { return AddItemText(xpath); }
    IXMLNode *Insert(int index, const QString &xpath) override { return InsertItemText(index, xpath); }

protected:
    void AfterConstruction() override
    {
        SetItem(QStringLiteral("XPath"), nullptr);
        TXMLNodeCollection::AfterConstruction();
    }
};

// "Transforms" of "Reference" and of "RetrievalMethod": the list of "Transform".
class IXMLTransformsType_ds : public virtual IXMLNodeCollection
{
public:
    virtual IXMLTransformType_ds *Transform(int index) = 0;
    virtual IXMLTransformType_ds *Add() = 0;
    virtual IXMLTransformType_ds *Insert(int index) = 0;
};

class TXMLTransformsType_ds : public TXMLNodeCollection, public IXMLTransformsType_ds
{
public:
    IXMLTransformType_ds *Transform(int index) override { return ItemAs<IXMLTransformType_ds>(index); }
    IXMLTransformType_ds *Add() override { return AddAs<IXMLTransformType_ds>(); }
    IXMLTransformType_ds *Insert(int index) override { return InsertAs<IXMLTransformType_ds>(index); }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLTransformType_ds>(QStringLiteral("Transform"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// "DigestMethod"; its content is not bound.
class IXMLDigestMethodType_ds : public virtual IXMLNode
{
public:
    virtual QString Algorithm() = 0;
    virtual void SetAlgorithm(const QString &value) = 0;
};

class TXMLDigestMethodType_ds : public TXMLNode, public IXMLDigestMethodType_ds
{
public:
    QString Algorithm() override { return Attribute(QStringLiteral("Algorithm")); }
    void SetAlgorithm(const QString &value) override { SetAttribute(QStringLiteral("Algorithm"), value); }
};

// "Reference": one item of "SignedInfo".
class IXMLReferenceType_ds : public virtual IXMLNode
{
public:
    virtual QString Id() = 0;
    virtual QString URI() = 0;
    virtual QString Type() = 0;
    virtual IXMLTransformsType_ds *Transforms() = 0;
    virtual IXMLDigestMethodType_ds *DigestMethod() = 0;
    virtual QString DigestValue() = 0;
    virtual void SetId(const QString &value) = 0;
    virtual void SetURI(const QString &value) = 0;
    virtual void SetType(const QString &value) = 0;
    virtual void SetDigestValue(const QString &value) = 0;
};

class TXMLReferenceType_ds : public TXMLNode, public IXMLReferenceType_ds
{
public:
    QString Id() override { return Attribute(QStringLiteral("Id")); }
    QString URI() override { return Attribute(QStringLiteral("URI")); }
    QString Type() override { return Attribute(QStringLiteral("Type")); }
    IXMLTransformsType_ds *Transforms() override { return ChildAs<IXMLTransformsType_ds>(QStringLiteral("Transforms")); }
    IXMLDigestMethodType_ds *DigestMethod() override
    {
        return ChildAs<IXMLDigestMethodType_ds>(QStringLiteral("DigestMethod"));
    }
    QString DigestValue() override { return ChildText(QStringLiteral("DigestValue")); }
    void SetId(const QString &value) override { SetAttribute(QStringLiteral("Id"), value); }
    void SetURI(const QString &value) override { SetAttribute(QStringLiteral("URI"), value); }
    void SetType(const QString &value) override { SetAttribute(QStringLiteral("Type"), value); }
    void SetDigestValue(const QString &value) override { SetChildText(QStringLiteral("DigestValue"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLTransformsType_ds>(QStringLiteral("Transforms"));
        RegisterChildNode<TXMLDigestMethodType_ds>(QStringLiteral("DigestMethod"));
    }
};

using IXMLReferenceType_dsList = XMLBinding::IXMLHostedList<IXMLReferenceType_ds>;
using TXMLReferenceType_dsList = XMLBinding::TXMLHostedList<IXMLReferenceType_ds>;

// "SignedInfo".
class IXMLSignedInfoType_ds : public virtual IXMLNode
{
public:
    virtual QString Id() = 0;
    virtual IXMLCanonicalizationMethodType_ds *CanonicalizationMethod() = 0;
    virtual IXMLSignatureMethodType_ds *SignatureMethod() = 0;
    virtual IXMLReferenceType_dsList *Reference() = 0;
    virtual void SetId(const QString &value) = 0;
};

class TXMLSignedInfoType_ds : public TXMLNode, public IXMLSignedInfoType_ds
{
public:
    QString Id() override { return Attribute(QStringLiteral("Id")); }
    IXMLCanonicalizationMethodType_ds *CanonicalizationMethod() override
    {
        return ChildAs<IXMLCanonicalizationMethodType_ds>(QStringLiteral("CanonicalizationMethod"));
    }
    IXMLSignatureMethodType_ds *SignatureMethod() override
    {
        return ChildAs<IXMLSignatureMethodType_ds>(QStringLiteral("SignatureMethod"));
    }
    IXMLReferenceType_dsList *Reference() override { return m_reference; }
    void SetId(const QString &value) override { SetAttribute(QStringLiteral("Id"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLCanonicalizationMethodType_ds>(QStringLiteral("CanonicalizationMethod"));
        RegisterChildNode<TXMLSignatureMethodType_ds>(QStringLiteral("SignatureMethod"));
        RegisterChildNode<TXMLReferenceType_ds>(QStringLiteral("Reference"));
        m_reference = MakeHostedList<TXMLReferenceType_dsList>(QStringLiteral("Reference"), &TXMLNode::Make<TXMLReferenceType_ds>);
    }

private:
    TXMLReferenceType_dsList *m_reference = nullptr;
};

// "SignatureValue": the value is the element's own text, reached through the generic node
// interface (Text, SetText).
class IXMLSignatureValueType_ds : public virtual IXMLNode
{
public:
    virtual QString Id() = 0;
    virtual void SetId(const QString &value) = 0;
};

class TXMLSignatureValueType_ds : public TXMLNode, public IXMLSignatureValueType_ds
{
public:
    QString Id() override { return Attribute(QStringLiteral("Id")); }
    void SetId(const QString &value) override { SetAttribute(QStringLiteral("Id"), value); }
};

// "DSAKeyValue".
class IXMLDSAKeyValueType_ds : public virtual IXMLNode
{
public:
    virtual QString P() = 0;
    virtual QString Q() = 0;
    virtual QString G() = 0;
    virtual QString Y() = 0;
    virtual QString J() = 0;
    virtual QString Seed() = 0;
    virtual QString PgenCounter() = 0;
    virtual void SetP(const QString &value) = 0;
    virtual void SetQ(const QString &value) = 0;
    virtual void SetG(const QString &value) = 0;
    virtual void SetY(const QString &value) = 0;
    virtual void SetJ(const QString &value) = 0;
    virtual void SetSeed(const QString &value) = 0;
    virtual void SetPgenCounter(const QString &value) = 0;
};

class TXMLDSAKeyValueType_ds : public TXMLNode, public IXMLDSAKeyValueType_ds
{
public:
    QString P() override { return ChildText(QStringLiteral("P")); }
    QString Q() override { return ChildText(QStringLiteral("Q")); }
    QString G() override { return ChildText(QStringLiteral("G")); }
    QString Y() override { return ChildText(QStringLiteral("Y")); }
    QString J() override { return ChildText(QStringLiteral("J")); }
    QString Seed() override { return ChildText(QStringLiteral("Seed")); }
    QString PgenCounter() override { return ChildText(QStringLiteral("PgenCounter")); }
    void SetP(const QString &value) override { SetChildText(QStringLiteral("P"), value); }
    void SetQ(const QString &value) override { SetChildText(QStringLiteral("Q"), value); }
    void SetG(const QString &value) override { SetChildText(QStringLiteral("G"), value); }
    void SetY(const QString &value) override { SetChildText(QStringLiteral("Y"), value); }
    void SetJ(const QString &value) override { SetChildText(QStringLiteral("J"), value); }
    void SetSeed(const QString &value) override { SetChildText(QStringLiteral("Seed"), value); }
    void SetPgenCounter(const QString &value) override { SetChildText(QStringLiteral("PgenCounter"), value); }
};

// "RSAKeyValue".
class IXMLRSAKeyValueType_ds : public virtual IXMLNode
{
public:
    virtual QString Modulus() = 0;
    virtual QString Exponent() = 0;
    virtual void SetModulus(const QString &value) = 0;
    virtual void SetExponent(const QString &value) = 0;
};

class TXMLRSAKeyValueType_ds : public TXMLNode, public IXMLRSAKeyValueType_ds
{
public:
    QString Modulus() override { return ChildText(QStringLiteral("Modulus")); }
    QString Exponent() override { return ChildText(QStringLiteral("Exponent")); }
    void SetModulus(const QString &value) override { SetChildText(QStringLiteral("Modulus"), value); }
    void SetExponent(const QString &value) override { SetChildText(QStringLiteral("Exponent"), value); }
};

// "KeyValue": one item of "KeyInfo"; both kinds of key may be present at once.
class IXMLKeyValueType_ds : public virtual IXMLNode
{
public:
    virtual IXMLDSAKeyValueType_ds *DSAKeyValue() = 0;
    virtual IXMLRSAKeyValueType_ds *RSAKeyValue() = 0;
};

class TXMLKeyValueType_ds : public TXMLNode, public IXMLKeyValueType_ds
{
public:
    IXMLDSAKeyValueType_ds *DSAKeyValue() override { return ChildAs<IXMLDSAKeyValueType_ds>(QStringLiteral("DSAKeyValue")); }
    IXMLRSAKeyValueType_ds *RSAKeyValue() override { return ChildAs<IXMLRSAKeyValueType_ds>(QStringLiteral("RSAKeyValue")); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLDSAKeyValueType_ds>(QStringLiteral("DSAKeyValue"));
        RegisterChildNode<TXMLRSAKeyValueType_ds>(QStringLiteral("RSAKeyValue"));
    }
};

// "RetrievalMethod": one item of "KeyInfo".
class IXMLRetrievalMethodType_ds : public virtual IXMLNode
{
public:
    virtual QString URI() = 0;
    virtual QString Type() = 0;
    virtual IXMLTransformsType_ds *Transforms() = 0;
    virtual void SetURI(const QString &value) = 0;
    virtual void SetType(const QString &value) = 0;
};

class TXMLRetrievalMethodType_ds : public TXMLNode, public IXMLRetrievalMethodType_ds
{
public:
    QString URI() override { return Attribute(QStringLiteral("URI")); }
    QString Type() override { return Attribute(QStringLiteral("Type")); }
    IXMLTransformsType_ds *Transforms() override { return ChildAs<IXMLTransformsType_ds>(QStringLiteral("Transforms")); }
    void SetURI(const QString &value) override { SetAttribute(QStringLiteral("URI"), value); }
    void SetType(const QString &value) override { SetAttribute(QStringLiteral("Type"), value); }

protected:
    void AfterConstruction() override { RegisterChildNode<TXMLTransformsType_ds>(QStringLiteral("Transforms")); }
};

// "X509IssuerSerial": one item of "X509Data". The serial number is a 32-bit signed integer;
// a text beyond that range fails to read with the conversion error.
class IXMLX509IssuerSerialType_ds : public virtual IXMLNode
{
public:
    virtual QString X509IssuerName() = 0;
    virtual int X509SerialNumber() = 0;
    virtual void SetX509IssuerName(const QString &value) = 0;
    virtual void SetX509SerialNumber(int value) = 0;
};

class TXMLX509IssuerSerialType_ds : public TXMLNode, public IXMLX509IssuerSerialType_ds
{
public:
    QString X509IssuerName() override { return ChildText(QStringLiteral("X509IssuerName")); }
    int X509SerialNumber() override { return ChildInteger(QStringLiteral("X509SerialNumber")); }
    void SetX509IssuerName(const QString &value) override { SetChildText(QStringLiteral("X509IssuerName"), value); }
    void SetX509SerialNumber(int value) override { SetChildInteger(QStringLiteral("X509SerialNumber"), value); }
};

using IXMLX509IssuerSerialType_dsList = XMLBinding::IXMLHostedList<IXMLX509IssuerSerialType_ds>;
using TXMLX509IssuerSerialType_dsList = XMLBinding::TXMLHostedList<IXMLX509IssuerSerialType_ds>;

// "X509Data": one item of "KeyInfo"; one list per child element name.
class IXMLX509DataType_ds : public virtual IXMLNode
{
public:
    virtual IXMLX509IssuerSerialType_dsList *X509IssuerSerial() = 0;
    virtual IXMLBase64BinaryList *X509SKI() = 0;
    virtual IXMLString_List *X509SubjectName() = 0;
    virtual IXMLBase64BinaryList *X509Certificate() = 0;
    virtual IXMLBase64BinaryList *X509CRL() = 0;
};

class TXMLX509DataType_ds : public TXMLNode, public IXMLX509DataType_ds
{
public:
    IXMLX509IssuerSerialType_dsList *X509IssuerSerial() override { return m_x509IssuerSerial; }
    IXMLBase64BinaryList *X509SKI() override { return m_x509SKI; }
    IXMLString_List *X509SubjectName() override { return m_x509SubjectName; }
    IXMLBase64BinaryList *X509Certificate() override { return m_x509Certificate; }
    IXMLBase64BinaryList *X509CRL() override { return m_x509CRL; }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLX509IssuerSerialType_ds>(QStringLiteral("X509IssuerSerial"));
        m_x509IssuerSerial = MakeHostedList<TXMLX509IssuerSerialType_dsList>(
            QStringLiteral("X509IssuerSerial"), &TXMLNode::Make<TXMLX509IssuerSerialType_ds>);
        m_x509SKI = MakeHostedList<TXMLBase64BinaryList>(QStringLiteral("X509SKI"), nullptr);
        m_x509SubjectName = MakeHostedList<TXMLString_List>(QStringLiteral("X509SubjectName"), nullptr);
        m_x509Certificate = MakeHostedList<TXMLBase64BinaryList>(QStringLiteral("X509Certificate"), nullptr);
        m_x509CRL = MakeHostedList<TXMLBase64BinaryList>(QStringLiteral("X509CRL"), nullptr);
    }

private:
    TXMLX509IssuerSerialType_dsList *m_x509IssuerSerial = nullptr;
    TXMLBase64BinaryList *m_x509SKI = nullptr;
    TXMLString_List *m_x509SubjectName = nullptr;
    TXMLBase64BinaryList *m_x509Certificate = nullptr;
    TXMLBase64BinaryList *m_x509CRL = nullptr;
};

// "PGPData": one item of "KeyInfo".
class IXMLPGPDataType_ds : public virtual IXMLNode
{
public:
    virtual QString PGPKeyID() = 0;
    virtual QString PGPKeyPacket() = 0;
    virtual void SetPGPKeyID(const QString &value) = 0;
    virtual void SetPGPKeyPacket(const QString &value) = 0;
};

class TXMLPGPDataType_ds : public TXMLNode, public IXMLPGPDataType_ds
{
public:
    QString PGPKeyID() override { return ChildText(QStringLiteral("PGPKeyID")); }
    QString PGPKeyPacket() override { return ChildText(QStringLiteral("PGPKeyPacket")); }
    void SetPGPKeyID(const QString &value) override { SetChildText(QStringLiteral("PGPKeyID"), value); }
    void SetPGPKeyPacket(const QString &value) override { SetChildText(QStringLiteral("PGPKeyPacket"), value); }
};

// "SPKIData": one item of "KeyInfo", a binding list of "SPKISexp" text items.
class IXMLSPKIDataType_ds : public virtual IXMLNodeCollection
{
public:
    virtual QString SPKISexp(int index) = 0;
    virtual IXMLNode *Add(const QString &spkiSexp) = 0;
    virtual IXMLNode *Insert(int index, const QString &spkiSexp) = 0;
};

class TXMLSPKIDataType_ds : public TXMLNodeCollection, public IXMLSPKIDataType_ds
{
public:
    QString SPKISexp(int index) override { return ItemText(index); }
    IXMLNode *Add(const QString &spkiSexp) override { return AddItemText(spkiSexp); }
    IXMLNode *Insert(int index, const QString &spkiSexp) override { return InsertItemText(index, spkiSexp); }

protected:
    void AfterConstruction() override
    {
        SetItem(QStringLiteral("SPKISexp"), nullptr);
        TXMLNodeCollection::AfterConstruction();
    }
};

using IXMLKeyValueType_dsList = XMLBinding::IXMLHostedList<IXMLKeyValueType_ds>;
using TXMLKeyValueType_dsList = XMLBinding::TXMLHostedList<IXMLKeyValueType_ds>;
using IXMLRetrievalMethodType_dsList = XMLBinding::IXMLHostedList<IXMLRetrievalMethodType_ds>;
using TXMLRetrievalMethodType_dsList = XMLBinding::TXMLHostedList<IXMLRetrievalMethodType_ds>;
using IXMLX509DataType_dsList = XMLBinding::IXMLHostedList<IXMLX509DataType_ds>;
using TXMLX509DataType_dsList = XMLBinding::TXMLHostedList<IXMLX509DataType_ds>;
using IXMLPGPDataType_dsList = XMLBinding::IXMLHostedList<IXMLPGPDataType_ds>;
using TXMLPGPDataType_dsList = XMLBinding::TXMLHostedList<IXMLPGPDataType_ds>;
using IXMLSPKIDataType_dsList = XMLBinding::IXMLHostedList<IXMLSPKIDataType_ds>;
using TXMLSPKIDataType_dsList = XMLBinding::TXMLHostedList<IXMLSPKIDataType_ds>;

// "KeyInfo": every child element is reached through a list, one list per element name.
class IXMLKeyInfoType_ds : public virtual IXMLNode
{
public:
    virtual QString Id() = 0;
    virtual IXMLString_List *KeyName() = 0;
    virtual IXMLKeyValueType_dsList *KeyValue() = 0;
    virtual IXMLRetrievalMethodType_dsList *RetrievalMethod() = 0;
    virtual IXMLX509DataType_dsList *X509Data() = 0;
    virtual IXMLPGPDataType_dsList *PGPData() = 0;
    virtual IXMLSPKIDataType_dsList *SPKIData() = 0;
    virtual IXMLString_List *MgmtData() = 0;
    virtual void SetId(const QString &value) = 0;
};

class TXMLKeyInfoType_ds : public TXMLNode, public IXMLKeyInfoType_ds
{
public:
    QString Id() override { return Attribute(QStringLiteral("Id")); }
    IXMLString_List *KeyName() override { return m_keyName; }
    IXMLKeyValueType_dsList *KeyValue() override { return m_keyValue; }
    IXMLRetrievalMethodType_dsList *RetrievalMethod() override { return m_retrievalMethod; }
    IXMLX509DataType_dsList *X509Data() override { return m_x509Data; }
    IXMLPGPDataType_dsList *PGPData() override { return m_pgpData; }
    IXMLSPKIDataType_dsList *SPKIData() override { return m_spkiData; }
    IXMLString_List *MgmtData() override { return m_mgmtData; }
    void SetId(const QString &value) override { SetAttribute(QStringLiteral("Id"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLKeyValueType_ds>(QStringLiteral("KeyValue"));
        RegisterChildNode<TXMLRetrievalMethodType_ds>(QStringLiteral("RetrievalMethod"));
        RegisterChildNode<TXMLX509DataType_ds>(QStringLiteral("X509Data"));
        RegisterChildNode<TXMLPGPDataType_ds>(QStringLiteral("PGPData"));
        RegisterChildNode<TXMLSPKIDataType_ds>(QStringLiteral("SPKIData"));
        m_keyName = MakeHostedList<TXMLString_List>(QStringLiteral("KeyName"), nullptr);
        m_keyValue = MakeHostedList<TXMLKeyValueType_dsList>(QStringLiteral("KeyValue"), &TXMLNode::Make<TXMLKeyValueType_ds>);
        m_retrievalMethod = MakeHostedList<TXMLRetrievalMethodType_dsList>(
            QStringLiteral("RetrievalMethod"), &TXMLNode::Make<TXMLRetrievalMethodType_ds>);
        m_x509Data = MakeHostedList<TXMLX509DataType_dsList>(QStringLiteral("X509Data"), &TXMLNode::Make<TXMLX509DataType_ds>);
        m_pgpData = MakeHostedList<TXMLPGPDataType_dsList>(QStringLiteral("PGPData"), &TXMLNode::Make<TXMLPGPDataType_ds>);
        m_spkiData = MakeHostedList<TXMLSPKIDataType_dsList>(QStringLiteral("SPKIData"), &TXMLNode::Make<TXMLSPKIDataType_ds>);
        m_mgmtData = MakeHostedList<TXMLString_List>(QStringLiteral("MgmtData"), nullptr);
    }

private:
    TXMLString_List *m_keyName = nullptr;
    TXMLKeyValueType_dsList *m_keyValue = nullptr;
    TXMLRetrievalMethodType_dsList *m_retrievalMethod = nullptr;
    TXMLX509DataType_dsList *m_x509Data = nullptr;
    TXMLPGPDataType_dsList *m_pgpData = nullptr;
    TXMLSPKIDataType_dsList *m_spkiData = nullptr;
    TXMLString_List *m_mgmtData = nullptr;
};

// "Object": one item of "Signature"; its content is not bound.
class IXMLObjectType_ds : public virtual IXMLNode
{
public:
    virtual QString Id() = 0;
    virtual QString MimeType() = 0;
    virtual QString Encoding() = 0;
    virtual void SetId(const QString &value) = 0;
    virtual void SetMimeType(const QString &value) = 0;
    virtual void SetEncoding(const QString &value) = 0;
};

class TXMLObjectType_ds : public TXMLNode, public IXMLObjectType_ds
{
public:
    QString Id() override { return Attribute(QStringLiteral("Id")); }
    QString MimeType() override { return Attribute(QStringLiteral("MimeType")); }
    QString Encoding() override { return Attribute(QStringLiteral("Encoding")); }
    void SetId(const QString &value) override { SetAttribute(QStringLiteral("Id"), value); }
    void SetMimeType(const QString &value) override { SetAttribute(QStringLiteral("MimeType"), value); }
    void SetEncoding(const QString &value) override { SetAttribute(QStringLiteral("Encoding"), value); }
};

using IXMLObjectType_dsList = XMLBinding::IXMLHostedList<IXMLObjectType_ds>;
using TXMLObjectType_dsList = XMLBinding::TXMLHostedList<IXMLObjectType_ds>;

// "Signature".
class IXMLSignatureType_ds : public virtual IXMLNode
{
public:
    virtual QString Id() = 0;
    virtual IXMLSignedInfoType_ds *SignedInfo() = 0;
    virtual IXMLSignatureValueType_ds *SignatureValue() = 0;
    virtual IXMLKeyInfoType_ds *KeyInfo() = 0;
    virtual IXMLObjectType_dsList *Object() = 0;
    virtual void SetId(const QString &value) = 0;
};

class TXMLSignatureType_ds : public TXMLNode, public IXMLSignatureType_ds
{
public:
    QString Id() override { return Attribute(QStringLiteral("Id")); }
    IXMLSignedInfoType_ds *SignedInfo() override { return ChildAs<IXMLSignedInfoType_ds>(QStringLiteral("SignedInfo")); }
    IXMLSignatureValueType_ds *SignatureValue() override
    {
        return ChildAs<IXMLSignatureValueType_ds>(QStringLiteral("SignatureValue"));
    }
    IXMLKeyInfoType_ds *KeyInfo() override { return ChildAs<IXMLKeyInfoType_ds>(QStringLiteral("KeyInfo")); }
    IXMLObjectType_dsList *Object() override { return m_object; }
    void SetId(const QString &value) override { SetAttribute(QStringLiteral("Id"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLSignedInfoType_ds>(QStringLiteral("SignedInfo"));
        RegisterChildNode<TXMLSignatureValueType_ds>(QStringLiteral("SignatureValue"));
        RegisterChildNode<TXMLKeyInfoType_ds>(QStringLiteral("KeyInfo"));
        RegisterChildNode<TXMLObjectType_ds>(QStringLiteral("Object"));
        m_object = MakeHostedList<TXMLObjectType_dsList>(QStringLiteral("Object"), &TXMLNode::Make<TXMLObjectType_ds>);
    }

private:
    TXMLObjectType_dsList *m_object = nullptr;
};

} // namespace ticketBaiV12
