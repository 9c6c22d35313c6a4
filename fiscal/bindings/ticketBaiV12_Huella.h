#pragma once
// The TicketBAI invoice document, schema version 1.2: the fingerprint block "HuellaTBAI", with
// the chaining to the previous invoice, the invoicing software (element "Software", licence
// first as in the schema) and the device's serial number. Every value is text formatted by
// the caller, stored whole (the previous invoice's signature value is never shortened).
#include "fiscal/bindings/ticketBaiV12_Sujetos.h"

namespace ticketBaiV12 {

// "EncadenamientoFacturaAnterior".
class IXMLEncadenamientoFacturaAnteriorType : public virtual IXMLNode
{
public:
    virtual QString SerieFacturaAnterior() = 0;
    virtual QString NumFacturaAnterior() = 0;
    virtual QString FechaExpedicionFacturaAnterior() = 0;
    virtual QString SignatureValueFirmaFacturaAnterior() = 0;
    virtual void SetSerieFacturaAnterior(const QString &value) = 0;
    virtual void SetNumFacturaAnterior(const QString &value) = 0;
    virtual void SetFechaExpedicionFacturaAnterior(const QString &value) = 0;
    virtual void SetSignatureValueFirmaFacturaAnterior(const QString &value) = 0;
};

class TXMLEncadenamientoFacturaAnteriorType : public TXMLNode, public IXMLEncadenamientoFacturaAnteriorType
{
public:
    QString SerieFacturaAnterior() override { return ChildText(QStringLiteral("SerieFacturaAnterior")); }
    QString NumFacturaAnterior() override { return ChildText(QStringLiteral("NumFacturaAnterior")); }
    QString FechaExpedicionFacturaAnterior() override { return ChildText(QStringLiteral("FechaExpedicionFacturaAnterior")); }
    QString SignatureValueFirmaFacturaAnterior() override
    {
        return ChildText(QStringLiteral("SignatureValueFirmaFacturaAnterior"));
    }
    void SetSerieFacturaAnterior(const QString &value) override { SetChildText(QStringLiteral("SerieFacturaAnterior"), value); }
    void SetNumFacturaAnterior(const QString &value) override { SetChildText(QStringLiteral("NumFacturaAnterior"), value); }
    void SetFechaExpedicionFacturaAnterior(const QString &value) override
    {
        SetChildText(QStringLiteral("FechaExpedicionFacturaAnterior"), value);
    }
    void SetSignatureValueFirmaFacturaAnterior(const QString &value) override
    {
        SetChildText(QStringLiteral("SignatureValueFirmaFacturaAnterior"), value);
    }
};

// "EntidadDesarrolladora": the software's developer, by "NIF" or by "IDOtro".
class IXMLEntidadDesarrolladoraType : public virtual IXMLNode
{
public:
    virtual QString NIF() = 0;
    virtual IXMLIDOtro *IDOtro() = 0;
    virtual void SetNIF(const QString &value) = 0;
};

class TXMLEntidadDesarrolladoraType : public TXMLNode, public IXMLEntidadDesarrolladoraType
{
public:
    QString NIF() override { return ChildText(QStringLiteral("NIF")); }
    IXMLIDOtro *IDOtro() override { return ChildAs<IXMLIDOtro>(QStringLiteral("IDOtro")); }
    void SetNIF(const QString &value) override { SetChildText(QStringLiteral("NIF"), value); }

protected:
    void AfterConstruction() override { RegisterChildNode<TXMLIDOtro>(QStringLiteral("IDOtro")); }
};

// "Software": the invoicing software. "LicenciaTBAI" stands first, as in the schema; a writer
// that fills the block in this order writes a valid block.
class IXMLSoftwareFacturacionType : public virtual IXMLNode
{
public:
    virtual QString LicenciaTBAI() = 0;
    virtual IXMLEntidadDesarrolladoraType *EntidadDesarrolladora() = 0;
    virtual QString Nombre() = 0;
    virtual QString Version() = 0;
    virtual void SetLicenciaTBAI(const QString &value) = 0;
    virtual void SetNombre(const QString &value) = 0;
    virtual void SetVersion(const QString &value) = 0;
};

class TXMLSoftwareFacturacionType : public TXMLNode, public IXMLSoftwareFacturacionType
{
public:
    QString LicenciaTBAI() override { return ChildText(QStringLiteral("LicenciaTBAI")); }
    IXMLEntidadDesarrolladoraType *EntidadDesarrolladora() override
    {
        return ChildAs<IXMLEntidadDesarrolladoraType>(QStringLiteral("EntidadDesarrolladora"));
    }
    QString Nombre() override { return ChildText(QStringLiteral("Nombre")); }
    QString Version() override { return ChildText(QStringLiteral("Version")); }
    void SetLicenciaTBAI(const QString &value) override { SetChildText(QStringLiteral("LicenciaTBAI"), value); }
    void SetNombre(const QString &value) override { SetChildText(QStringLiteral("Nombre"), value); }
    void SetVersion(const QString &value) override { SetChildText(QStringLiteral("Version"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLEntidadDesarrolladoraType>(QStringLiteral("EntidadDesarrolladora"));
    }
};

// "HuellaTBAI".
class IXMLHuellaTBAI : public virtual IXMLNode
{
public:
    virtual IXMLEncadenamientoFacturaAnteriorType *EncadenamientoFacturaAnterior() = 0;
    virtual IXMLSoftwareFacturacionType *Software() = 0;
    virtual QString NumSerieDispositivo() = 0;
    virtual void SetNumSerieDispositivo(const QString &value) = 0;
};

class TXMLHuellaTBAI : public TXMLNode, public IXMLHuellaTBAI
{
public:
    IXMLEncadenamientoFacturaAnteriorType *EncadenamientoFacturaAnterior() override
    {
        return ChildAs<IXMLEncadenamientoFacturaAnteriorType>(QStringLiteral("EncadenamientoFacturaAnterior"));
    }
    IXMLSoftwareFacturacionType *Software() override { return ChildAs<IXMLSoftwareFacturacionType>(QStringLiteral("Software")); }
    QString NumSerieDispositivo() override { return ChildText(QStringLiteral("NumSerieDispositivo")); }
    void SetNumSerieDispositivo(const QString &value) override { SetChildText(QStringLiteral("NumSerieDispositivo"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLEncadenamientoFacturaAnteriorType>(QStringLiteral("EncadenamientoFacturaAnterior"));
        RegisterChildNode<TXMLSoftwareFacturacionType>(QStringLiteral("Software"));
    }
};

} // namespace ticketBaiV12
