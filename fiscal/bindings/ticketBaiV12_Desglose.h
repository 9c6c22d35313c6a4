#pragma once
// The TicketBAI invoice document, schema version 1.2: the tax breakdown below "TipoDesglose",
// either of the invoice as a whole ("DesgloseFactura") or by kind of operation
// ("DesgloseTipoOperacion", with "PrestacionServicios" and "Entrega"). The three holders have
// the same two parts, "Sujeta" and "NoSujeta", bound to the same classes; each holder is a class
// with an interface of its own. Every value is text formatted by the caller.
#include "fiscal/bindings/XMLNodeCollection.h"

namespace ticketBaiV12 {

using XMLBinding::IXMLNode;
using XMLBinding::IXMLNodeCollection;
using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

// "DetalleExenta": one exempt row.
class IXMLDetalleExentaType : public virtual IXMLNode
{
public:
    virtual QString CausaExencion() = 0;
    virtual QString BaseImponible() = 0;
    virtual void SetCausaExencion(const QString &value) = 0;
    virtual void SetBaseImponible(const QString &value) = 0;
};

class TXMLDetalleExentaType : public TXMLNode, public IXMLDetalleExentaType
{
public:
    QString CausaExencion() override { return ChildText(QStringLiteral("CausaExencion")); }
    QString BaseImponible() override { return ChildText(QStringLiteral("BaseImponible")); }
    void SetCausaExencion(const QString &value) override { SetChildText(QStringLiteral("CausaExencion"), value); }
    void SetBaseImponible(const QString &value) override { SetChildText(QStringLiteral("BaseImponible"), value); }
};

// "Exenta": the list of "DetalleExenta".
class IXMLExentaType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLDetalleExentaType *DetalleExenta(int index) = 0;
    virtual IXMLDetalleExentaType *Add() = 0;
    virtual IXMLDetalleExentaType *Insert(int index) = 0;
};

class TXMLExentaType : public TXMLNodeCollection, public IXMLExentaType
{
public:
    IXMLDetalleExentaType *DetalleExenta(int index) override { return ItemAs<IXMLDetalleExentaType>(index); }
    IXMLDetalleExentaType *Add() override { return AddAs<IXMLDetalleExentaType>(); }
    IXMLDetalleExentaType *Insert(int index) override { return InsertAs<IXMLDetalleExentaType>(index); }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLDetalleExentaType>(QStringLiteral("DetalleExenta"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// "DetalleIVA": one tax row.
class IXMLDetalleIVAType : public virtual IXMLNode
{
public:
    virtual QString BaseImponible() = 0;
    virtual QString TipoImpositivo() = 0;
    virtual QString CuotaImpuesto() = 0;
    virtual QString TipoRecargoEquivalencia() = 0;
    virtual QString CuotaRecargoEquivalencia() = 0;
    virtual QString OperacionEnRecargoDeEquivalenciaORegimenSimplificado() = 0;
    virtual void SetBaseImponible(const QString &value) = 0;
    virtual void SetTipoImpositivo(const QString &value) = 0;
    virtual void SetCuotaImpuesto(const QString &value) = 0;
    virtual void SetTipoRecargoEquivalencia(const QString &value) = 0;
    virtual void SetCuotaRecargoEquivalencia(const QString &value) = 0;
    virtual void SetOperacionEnRecargoDeEquivalenciaORegimenSimplificado(const QString &value) = 0;
};

class TXMLDetalleIVAType : public TXMLNode, public IXMLDetalleIVAType
{
public:
    QString BaseImponible() override { return ChildText(QStringLiteral("BaseImponible")); }
    QString TipoImpositivo() override { return ChildText(QStringLiteral("TipoImpositivo")); }
    QString CuotaImpuesto() override { return ChildText(QStringLiteral("CuotaImpuesto")); }
    QString TipoRecargoEquivalencia() override { return ChildText(QStringLiteral("TipoRecargoEquivalencia")); }
    QString CuotaRecargoEquivalencia() override { return ChildText(QStringLiteral("CuotaRecargoEquivalencia")); }
    QString OperacionEnRecargoDeEquivalenciaORegimenSimplificado() override
    {
        return ChildText(QStringLiteral("OperacionEnRecargoDeEquivalenciaORegimenSimplificado"));
    }
    void SetBaseImponible(const QString &value) override { SetChildText(QStringLiteral("BaseImponible"), value); }
    void SetTipoImpositivo(const QString &value) override { SetChildText(QStringLiteral("TipoImpositivo"), value); }
    void SetCuotaImpuesto(const QString &value) override { SetChildText(QStringLiteral("CuotaImpuesto"), value); }
    void SetTipoRecargoEquivalencia(const QString &value) override
    {
        SetChildText(QStringLiteral("TipoRecargoEquivalencia"), value);
    }
    void SetCuotaRecargoEquivalencia(const QString &value) override
    {
        SetChildText(QStringLiteral("CuotaRecargoEquivalencia"), value);
    }
    void SetOperacionEnRecargoDeEquivalenciaORegimenSimplificado(const QString &value) override
    {
        SetChildText(QStringLiteral("OperacionEnRecargoDeEquivalenciaORegimenSimplificado"), value);
    }
};

// "DesgloseIVA": the list of "DetalleIVA".
class IXMLDesgloseIVAType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLDetalleIVAType *DetalleIVA(int index) = 0;
    virtual IXMLDetalleIVAType *Add() = 0;
    virtual IXMLDetalleIVAType *Insert(int index) = 0;
};

class TXMLDesgloseIVAType : public TXMLNodeCollection, public IXMLDesgloseIVAType
{
public:
    IXMLDetalleIVAType *DetalleIVA(int index) override { return ItemAs<IXMLDetalleIVAType>(index); }
    IXMLDetalleIVAType *Add() override { return AddAs<IXMLDetalleIVAType>(); }
    IXMLDetalleIVAType *Insert(int index) override { return InsertAs<IXMLDetalleIVAType>(index); }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLDetalleIVAType>(QStringLiteral("DetalleIVA"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// "DetalleNoExenta": one kind of non-exempt operation with its tax rows.
class IXMLDetalleNoExentaType : public virtual IXMLNode
{
public:
    virtual QString TipoNoExenta() = 0;
    virtual IXMLDesgloseIVAType *DesgloseIVA() = 0;
    virtual void SetTipoNoExenta(const QString &value) = 0;
};

class TXMLDetalleNoExentaType : public TXMLNode, public IXMLDetalleNoExentaType
{
public:
    QString TipoNoExenta() override { return ChildText(QStringLiteral("TipoNoExenta")); }
    IXMLDesgloseIVAType *DesgloseIVA() override { return ChildAs<IXMLDesgloseIVAType>(QStringLiteral("DesgloseIVA")); }
    void SetTipoNoExenta(const QString &value) override { SetChildText(QStringLiteral("TipoNoExenta"), value); }

protected:
    void AfterConstruction() override { RegisterChildNode<TXMLDesgloseIVAType>(QStringLiteral("DesgloseIVA")); }
};

// "NoExenta": the list of "DetalleNoExenta".
class IXMLNoExentaType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLDetalleNoExentaType *DetalleNoExenta(int index) = 0;
    virtual IXMLDetalleNoExentaType *Add() = 0;
    virtual IXMLDetalleNoExentaType *Insert(int index) = 0;
};

class TXMLNoExentaType : public TXMLNodeCollection, public IXMLNoExentaType
{
public:
    IXMLDetalleNoExentaType *DetalleNoExenta(int index) override { return ItemAs<IXMLDetalleNoExentaType>(index); }
    IXMLDetalleNoExentaType *Add() override { return AddAs<IXMLDetalleNoExentaType>(); }
    IXMLDetalleNoExentaType *Insert(int index) override { return InsertAs<IXMLDetalleNoExentaType>(index); }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLDetalleNoExentaType>(QStringLiteral("DetalleNoExenta"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// "Sujeta": operations subject to the tax.
class IXMLSujetaType : public virtual IXMLNode
{
public:
    virtual IXMLExentaType *Exenta() = 0;
    virtual IXMLNoExentaType *NoExenta() = 0;
};

class TXMLSujetaType : public TXMLNode, public IXMLSujetaType
{
public:
    IXMLExentaType *Exenta() override { return ChildAs<IXMLExentaType>(QStringLiteral("Exenta")); }
    IXMLNoExentaType *NoExenta() override { return ChildAs<IXMLNoExentaType>(QStringLiteral("NoExenta")); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLExentaType>(QStringLiteral("Exenta"));
        RegisterChildNode<TXMLNoExentaType>(QStringLiteral("NoExenta"));
    }
};

// "DetalleNoSujeta": one row not subject to the tax.
class IXMLDetalleNoSujeta : public virtual IXMLNode
{
public:
    virtual QString Causa() = 0;
    virtual QString Importe() = 0;
    virtual void SetCausa(const QString &value) = 0;
    virtual void SetImporte(const QString &value) = 0;
};

class TXMLDetalleNoSujeta : public TXMLNode, public IXMLDetalleNoSujeta
{
public:
    QString Causa() override { return ChildText(QStringLiteral("Causa")); }
    QString Importe() override { return ChildText(QStringLiteral("Importe")); }
    void SetCausa(const QString &value) override { SetChildText(QStringLiteral("Causa"), value); }
    void SetImporte(const QString &value) override { SetChildText(QStringLiteral("Importe"), value); }
};

// "NoSujeta": the list of "DetalleNoSujeta".
class IXMLNoSujetaType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLDetalleNoSujeta *DetalleNoSujeta(int index) = 0;
    virtual IXMLDetalleNoSujeta *Add() = 0;
    virtual IXMLDetalleNoSujeta *Insert(int index) = 0;
};

class TXMLNoSujetaType : public TXMLNodeCollection, public IXMLNoSujetaType
{
public:
    IXMLDetalleNoSujeta *DetalleNoSujeta(int index) override { return ItemAs<IXMLDetalleNoSujeta>(index); }
    IXMLDetalleNoSujeta *Add() override { return AddAs<IXMLDetalleNoSujeta>(); }
    IXMLDetalleNoSujeta *Insert(int index) override { return InsertAs<IXMLDetalleNoSujeta>(index); }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLDetalleNoSujeta>(QStringLiteral("DetalleNoSujeta"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// The three holders of "Sujeta" and "NoSujeta", written once over a mark of each holder.
template <class Holder>
class IXMLSujetaYNoSujeta : public virtual IXMLNode
{
public:
    virtual IXMLSujetaType *Sujeta() = 0;
    virtual IXMLNoSujetaType *NoSujeta() = 0;
};

template <class Holder>
class TXMLSujetaYNoSujeta : public TXMLNode, public IXMLSujetaYNoSujeta<Holder>
{
public:
    IXMLSujetaType *Sujeta() override { return ChildAs<IXMLSujetaType>(QStringLiteral("Sujeta")); }
    IXMLNoSujetaType *NoSujeta() override { return ChildAs<IXMLNoSujetaType>(QStringLiteral("NoSujeta")); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLSujetaType>(QStringLiteral("Sujeta"));
        RegisterChildNode<TXMLNoSujetaType>(QStringLiteral("NoSujeta"));
    }
};

struct MarcaDesgloseFactura;
struct MarcaPrestacionServicios;
struct MarcaEntrega;

// "DesgloseFactura": the breakdown of the invoice as a whole.
using IXMLDesgloseFacturaType = IXMLSujetaYNoSujeta<MarcaDesgloseFactura>;
using TXMLDesgloseFacturaType = TXMLSujetaYNoSujeta<MarcaDesgloseFactura>;
// "PrestacionServicios" and "Entrega" of "DesgloseTipoOperacion".
using IXMLPrestacionServicios = IXMLSujetaYNoSujeta<MarcaPrestacionServicios>;
using TXMLPrestacionServicios = TXMLSujetaYNoSujeta<MarcaPrestacionServicios>;
using IXMLEntrega = IXMLSujetaYNoSujeta<MarcaEntrega>;
using TXMLEntrega = TXMLSujetaYNoSujeta<MarcaEntrega>;

// "DesgloseTipoOperacion": the breakdown by kind of operation.
class IXMLDesgloseTipoOperacionType : public virtual IXMLNode
{
public:
    virtual IXMLPrestacionServicios *PrestacionServicios() = 0;
    virtual IXMLEntrega *Entrega() = 0;
};

class TXMLDesgloseTipoOperacionType : public TXMLNode, public IXMLDesgloseTipoOperacionType
{
public:
    IXMLPrestacionServicios *PrestacionServicios() override
    {
        return ChildAs<IXMLPrestacionServicios>(QStringLiteral("PrestacionServicios"));
    }
    IXMLEntrega *Entrega() override { return ChildAs<IXMLEntrega>(QStringLiteral("Entrega")); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLPrestacionServicios>(QStringLiteral("PrestacionServicios"));
        RegisterChildNode<TXMLEntrega>(QStringLiteral("Entrega"));
    }
};

// "TipoDesglose".
class IXMLTipoDesgloseType : public virtual IXMLNode
{
public:
    virtual IXMLDesgloseFacturaType *DesgloseFactura() = 0;
    virtual IXMLDesgloseTipoOperacionType *DesgloseTipoOperacion() = 0;
};

class TXMLTipoDesgloseType : public TXMLNode, public IXMLTipoDesgloseType
{
public:
    IXMLDesgloseFacturaType *DesgloseFactura() override
    {
        return ChildAs<IXMLDesgloseFacturaType>(QStringLiteral("DesgloseFactura"));
    }
    IXMLDesgloseTipoOperacionType *DesgloseTipoOperacion() override
    {
        return ChildAs<IXMLDesgloseTipoOperacionType>(QStringLiteral("DesgloseTipoOperacion"));
    }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLDesgloseFacturaType>(QStringLiteral("DesgloseFactura"));
        RegisterChildNode<TXMLDesgloseTipoOperacionType>(QStringLiteral("DesgloseTipoOperacion"));
    }
};

} // namespace ticketBaiV12
