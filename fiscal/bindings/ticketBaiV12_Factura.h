#pragma once
// The TicketBAI invoice document, schema version 1.2: "Factura", with the invoice header
// ("CabeceraFactura", the rectification data and the rectified invoices), the invoice data
// ("DatosFactura", its lines and its keys) and the tax breakdown (ticketBaiV12_Desglose.h).
// Every value is text formatted by the caller, stored whole.
#include "fiscal/bindings/ticketBaiV12_Desglose.h"

namespace ticketBaiV12 {

// "ImporteRectificacionSustitutiva".
class IXMLImporteRectificacionSustitutivaType : public virtual IXMLNode
{
public:
    virtual QString BaseRectificada() = 0;
    virtual QString CuotaRectificada() = 0;
    virtual QString CuotaRecargoRectificada() = 0;
    virtual void SetBaseRectificada(const QString &value) = 0;
    virtual void SetCuotaRectificada(const QString &value) = 0;
    virtual void SetCuotaRecargoRectificada(const QString &value) = 0;
};

class TXMLImporteRectificacionSustitutivaType : public TXMLNode, public IXMLImporteRectificacionSustitutivaType
{
public:
    QString BaseRectificada() override { return ChildText(QStringLiteral("BaseRectificada")); }
    QString CuotaRectificada() override { return ChildText(QStringLiteral("CuotaRectificada")); }
    QString CuotaRecargoRectificada() override { return ChildText(QStringLiteral("CuotaRecargoRectificada")); }
    void SetBaseRectificada(const QString &value) override { SetChildText(QStringLiteral("BaseRectificada"), value); }
    void SetCuotaRectificada(const QString &value) override { SetChildText(QStringLiteral("CuotaRectificada"), value); }
    void SetCuotaRecargoRectificada(const QString &value) override
    {
        SetChildText(QStringLiteral("CuotaRecargoRectificada"), value);
    }
};

// "FacturaRectificativa".
class IXMLFacturaRectificativaType : public virtual IXMLNode
{
public:
    virtual QString Codigo() = 0;
    virtual QString Tipo() = 0;
    virtual IXMLImporteRectificacionSustitutivaType *ImporteRectificacionSustitutiva() = 0;
    virtual void SetCodigo(const QString &value) = 0;
    virtual void SetTipo(const QString &value) = 0;
};

class TXMLFacturaRectificativaType : public TXMLNode, public IXMLFacturaRectificativaType
{
public:
    QString Codigo() override { return ChildText(QStringLiteral("Codigo")); }
    QString Tipo() override { return ChildText(QStringLiteral("Tipo")); }
    IXMLImporteRectificacionSustitutivaType *ImporteRectificacionSustitutiva() override
    {
        return ChildAs<IXMLImporteRectificacionSustitutivaType>(QStringLiteral("ImporteRectificacionSustitutiva"));
    }
    void SetCodigo(const QString &value) override { SetChildText(QStringLiteral("Codigo"), value); }
    void SetTipo(const QString &value) override { SetChildText(QStringLiteral("Tipo"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLImporteRectificacionSustitutivaType>(QStringLiteral("ImporteRectificacionSustitutiva"));
    }
};

// "IDFacturaRectificadaSustituida": one rectified or substituted invoice.
class IXMLIDFacturaRectificadaSustituidaType : public virtual IXMLNode
{
public:
    virtual QString SerieFactura() = 0;
    virtual QString NumFactura() = 0;
    virtual QString FechaExpedicionFactura() = 0;
    virtual void SetSerieFactura(const QString &value) = 0;
    virtual void SetNumFactura(const QString &value) = 0;
    virtual void SetFechaExpedicionFactura(const QString &value) = 0;
};

class TXMLIDFacturaRectificadaSustituidaType : public TXMLNode, public IXMLIDFacturaRectificadaSustituidaType
{
public:
    QString SerieFactura() override { return ChildText(QStringLiteral("SerieFactura")); }
    QString NumFactura() override { return ChildText(QStringLiteral("NumFactura")); }
    QString FechaExpedicionFactura() override { return ChildText(QStringLiteral("FechaExpedicionFactura")); }
    void SetSerieFactura(const QString &value) override { SetChildText(QStringLiteral("SerieFactura"), value); }
    void SetNumFactura(const QString &value) override { SetChildText(QStringLiteral("NumFactura"), value); }
    void SetFechaExpedicionFactura(const QString &value) override
    {
        SetChildText(QStringLiteral("FechaExpedicionFactura"), value);
    }
};

// "FacturasRectificadasSustituidas": the list of "IDFacturaRectificadaSustituida".
class IXMLFacturasRectificadasSustituidasType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLIDFacturaRectificadaSustituidaType *IDFacturaRectificadaSustituida(int index) = 0;
    virtual IXMLIDFacturaRectificadaSustituidaType *Add() = 0;
    virtual IXMLIDFacturaRectificadaSustituidaType *Insert(int index) = 0;
};

class TXMLFacturasRectificadasSustituidasType : public TXMLNodeCollection, public IXMLFacturasRectificadasSustituidasType
{
public:
    IXMLIDFacturaRectificadaSustituidaType *IDFacturaRectificadaSustituida(int index) override
    {
        return ItemAs<IXMLIDFacturaRectificadaSustituidaType>(index);
    }
    IXMLIDFacturaRectificadaSustituidaType *Add() override { return AddAs<IXMLIDFacturaRectificadaSustituidaType>(); }
    IXMLIDFacturaRectificadaSustituidaType *Insert(int index) override
    {
        return InsertAs<IXMLIDFacturaRectificadaSustituidaType>(index);
    }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLIDFacturaRectificadaSustituidaType>(QStringLiteral("IDFacturaRectificadaSustituida"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// "CabeceraFactura".
class IXMLCabeceraFacturaType : public virtual IXMLNode
{
public:
    virtual QString SerieFactura() = 0;
    virtual QString NumFactura() = 0;
    virtual QString FechaExpedicionFactura() = 0;
    virtual QString HoraExpedicionFactura() = 0;
    virtual QString FacturaSimplificada() = 0;
    virtual QString FacturaEmitidaSustitucionSimplificada() = 0;
    virtual IXMLFacturaRectificativaType *FacturaRectificativa() = 0;
    virtual IXMLFacturasRectificadasSustituidasType *FacturasRectificadasSustituidas() = 0;
    virtual void SetSerieFactura(const QString &value) = 0;
    virtual void SetNumFactura(const QString &value) = 0;
    virtual void SetFechaExpedicionFactura(const QString &value) = 0;
    virtual void SetHoraExpedicionFactura(const QString &value) = 0;
    virtual void SetFacturaSimplificada(const QString &value) = 0;
    virtual void SetFacturaEmitidaSustitucionSimplificada(const QString &value) = 0;
};

class TXMLCabeceraFacturaType : public TXMLNode, public IXMLCabeceraFacturaType
{
public:
    QString SerieFactura() override { return ChildText(QStringLiteral("SerieFactura")); }
    QString NumFactura() override { return ChildText(QStringLiteral("NumFactura")); }
    QString FechaExpedicionFactura() override { return ChildText(QStringLiteral("FechaExpedicionFactura")); }
    QString HoraExpedicionFactura() override { return ChildText(QStringLiteral("HoraExpedicionFactura")); }
    QString FacturaSimplificada() override { return ChildText(QStringLiteral("FacturaSimplificada")); }
    QString FacturaEmitidaSustitucionSimplificada() override
    {
        return ChildText(QStringLiteral("FacturaEmitidaSustitucionSimplificada"));
    }
    IXMLFacturaRectificativaType *FacturaRectificativa() override
    {
        return ChildAs<IXMLFacturaRectificativaType>(QStringLiteral("FacturaRectificativa"));
    }
    IXMLFacturasRectificadasSustituidasType *FacturasRectificadasSustituidas() override
    {
        return ChildAs<IXMLFacturasRectificadasSustituidasType>(QStringLiteral("FacturasRectificadasSustituidas"));
    }
    void SetSerieFactura(const QString &value) override { SetChildText(QStringLiteral("SerieFactura"), value); }
    void SetNumFactura(const QString &value) override { SetChildText(QStringLiteral("NumFactura"), value); }
    void SetFechaExpedicionFactura(const QString &value) override
    {
        SetChildText(QStringLiteral("FechaExpedicionFactura"), value);
    }
    void SetHoraExpedicionFactura(const QString &value) override
    {
        SetChildText(QStringLiteral("HoraExpedicionFactura"), value);
    }
    void SetFacturaSimplificada(const QString &value) override { SetChildText(QStringLiteral("FacturaSimplificada"), value); }
    void SetFacturaEmitidaSustitucionSimplificada(const QString &value) override
    {
        SetChildText(QStringLiteral("FacturaEmitidaSustitucionSimplificada"), value);
    }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLFacturaRectificativaType>(QStringLiteral("FacturaRectificativa"));
        RegisterChildNode<TXMLFacturasRectificadasSustituidasType>(QStringLiteral("FacturasRectificadasSustituidas"));
    }
};

// "IDDetalleFactura": one invoice line.
class IXMLIDDetalleFacturaType : public virtual IXMLNode
{
public:
    virtual QString DescripcionDetalle() = 0;
    virtual QString Cantidad() = 0;
    virtual QString ImporteUnitario() = 0;
    virtual QString Descuento() = 0;
    virtual QString ImporteTotal() = 0;
    virtual void SetDescripcionDetalle(const QString &value) = 0;
    virtual void SetCantidad(const QString &value) = 0;
    virtual void SetImporteUnitario(const QString &value) = 0;
    virtual void SetDescuento(const QString &value) = 0;
    virtual void SetImporteTotal(const QString &value) = 0;
};

class TXMLIDDetalleFacturaType : public TXMLNode, public IXMLIDDetalleFacturaType
{
public:
    QString DescripcionDetalle() override { return ChildText(QStringLiteral("DescripcionDetalle")); }
    QString Cantidad() override { return ChildText(QStringLiteral("Cantidad")); }
    QString ImporteUnitario() override { return ChildText(QStringLiteral("ImporteUnitario")); }
    QString Descuento() override { return ChildText(QStringLiteral("Descuento")); }
    QString ImporteTotal() override { return ChildText(QStringLiteral("ImporteTotal")); }
    void SetDescripcionDetalle(const QString &value) override { SetChildText(QStringLiteral("DescripcionDetalle"), value); }
    void SetCantidad(const QString &value) override { SetChildText(QStringLiteral("Cantidad"), value); }
    void SetImporteUnitario(const QString &value) override { SetChildText(QStringLiteral("ImporteUnitario"), value); }
    void SetDescuento(const QString &value) override { SetChildText(QStringLiteral("Descuento"), value); }
    void SetImporteTotal(const QString &value) override { SetChildText(QStringLiteral("ImporteTotal"), value); }
};

// "DetallesFactura": the list of "IDDetalleFactura".
class IXMLDetallesFacturaType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLIDDetalleFacturaType *IDDetalleFactura(int index) = 0;
    virtual IXMLIDDetalleFacturaType *Add() = 0;
    virtual IXMLIDDetalleFacturaType *Insert(int index) = 0;
};

class TXMLDetallesFacturaType : public TXMLNodeCollection, public IXMLDetallesFacturaType
{
public:
    IXMLIDDetalleFacturaType *IDDetalleFactura(int index) override { return ItemAs<IXMLIDDetalleFacturaType>(index); }
    IXMLIDDetalleFacturaType *Add() override { return AddAs<IXMLIDDetalleFacturaType>(); }
    IXMLIDDetalleFacturaType *Insert(int index) override { return InsertAs<IXMLIDDetalleFacturaType>(index); }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLIDDetalleFacturaType>(QStringLiteral("IDDetalleFactura"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// "IDClave".
class IXMLIDClaveType : public virtual IXMLNode
{
public:
    virtual QString ClaveRegimenIvaOpTrascendencia() = 0;
    virtual void SetClaveRegimenIvaOpTrascendencia(const QString &value) = 0;
};

class TXMLIDClaveType : public TXMLNode, public IXMLIDClaveType
{
public:
    QString ClaveRegimenIvaOpTrascendencia() override { return ChildText(QStringLiteral("ClaveRegimenIvaOpTrascendencia")); }
    void SetClaveRegimenIvaOpTrascendencia(const QString &value) override
    {
        SetChildText(QStringLiteral("ClaveRegimenIvaOpTrascendencia"), value);
    }
};

// "Claves": the list of "IDClave".
class IXMLClavesType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLIDClaveType *IDClave(int index) = 0;
    virtual IXMLIDClaveType *Add() = 0;
    virtual IXMLIDClaveType *Insert(int index) = 0;
};

class TXMLClavesType : public TXMLNodeCollection, public IXMLClavesType
{
public:
    IXMLIDClaveType *IDClave(int index) override { return ItemAs<IXMLIDClaveType>(index); }
    IXMLIDClaveType *Add() override { return AddAs<IXMLIDClaveType>(); }
    IXMLIDClaveType *Insert(int index) override { return InsertAs<IXMLIDClaveType>(index); }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLIDClaveType>(QStringLiteral("IDClave"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// "DatosFactura".
class IXMLDatosFacturaType : public virtual IXMLNode
{
public:
    virtual QString FechaOperacion() = 0;
    virtual QString DescripcionFactura() = 0;
    virtual IXMLDetallesFacturaType *DetallesFactura() = 0;
    virtual QString ImporteTotalFactura() = 0;
    virtual QString RetencionSoportada() = 0;
    virtual QString BaseImponibleACoste() = 0;
    virtual IXMLClavesType *Claves() = 0;
    virtual void SetFechaOperacion(const QString &value) = 0;
    virtual void SetDescripcionFactura(const QString &value) = 0;
    virtual void SetImporteTotalFactura(const QString &value) = 0;
    virtual void SetRetencionSoportada(const QString &value) = 0;
    virtual void SetBaseImponibleACoste(const QString &value) = 0;
};

class TXMLDatosFacturaType : public TXMLNode, public IXMLDatosFacturaType
{
public:
    QString FechaOperacion() override { return ChildText(QStringLiteral("FechaOperacion")); }
    QString DescripcionFactura() override { return ChildText(QStringLiteral("DescripcionFactura")); }
    IXMLDetallesFacturaType *DetallesFactura() override
    {
        return ChildAs<IXMLDetallesFacturaType>(QStringLiteral("DetallesFactura"));
    }
    QString ImporteTotalFactura() override { return ChildText(QStringLiteral("ImporteTotalFactura")); }
    QString RetencionSoportada() override { return ChildText(QStringLiteral("RetencionSoportada")); }
    QString BaseImponibleACoste() override { return ChildText(QStringLiteral("BaseImponibleACoste")); }
    IXMLClavesType *Claves() override { return ChildAs<IXMLClavesType>(QStringLiteral("Claves")); }
    void SetFechaOperacion(const QString &value) override { SetChildText(QStringLiteral("FechaOperacion"), value); }
    void SetDescripcionFactura(const QString &value) override { SetChildText(QStringLiteral("DescripcionFactura"), value); }
    void SetImporteTotalFactura(const QString &value) override { SetChildText(QStringLiteral("ImporteTotalFactura"), value); }
    void SetRetencionSoportada(const QString &value) override { SetChildText(QStringLiteral("RetencionSoportada"), value); }
    void SetBaseImponibleACoste(const QString &value) override { SetChildText(QStringLiteral("BaseImponibleACoste"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLDetallesFacturaType>(QStringLiteral("DetallesFactura"));
        RegisterChildNode<TXMLClavesType>(QStringLiteral("Claves"));
    }
};

// "Factura".
class IXMLFactura : public virtual IXMLNode
{
public:
    virtual IXMLCabeceraFacturaType *CabeceraFactura() = 0;
    virtual IXMLDatosFacturaType *DatosFactura() = 0;
    virtual IXMLTipoDesgloseType *TipoDesglose() = 0;
};

class TXMLFactura : public TXMLNode, public IXMLFactura
{
public:
    IXMLCabeceraFacturaType *CabeceraFactura() override
    {
        return ChildAs<IXMLCabeceraFacturaType>(QStringLiteral("CabeceraFactura"));
    }
    IXMLDatosFacturaType *DatosFactura() override { return ChildAs<IXMLDatosFacturaType>(QStringLiteral("DatosFactura")); }
    IXMLTipoDesgloseType *TipoDesglose() override { return ChildAs<IXMLTipoDesgloseType>(QStringLiteral("TipoDesglose")); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLCabeceraFacturaType>(QStringLiteral("CabeceraFactura"));
        RegisterChildNode<TXMLDatosFacturaType>(QStringLiteral("DatosFactura"));
        RegisterChildNode<TXMLTipoDesgloseType>(QStringLiteral("TipoDesglose"));
    }
};

} // namespace ticketBaiV12
