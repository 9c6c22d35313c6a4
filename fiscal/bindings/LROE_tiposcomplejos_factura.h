#pragma once
// The invoice of a chapter 1.2 record, types of the LROE schema of complex types written once
// as templates over the unit that carries them (see LROE_tiposcomplejos.h for the rule): the
// recipients, the invoice header with its rectification data, the invoice data with its keys,
// and the invoice itself, whose elements the model 240 record and the model 140 "Factura"
// share.
//
// The issued-invoice variant of the invoice data and keys (model 240) and the income variant
// (model 140) have the same elements; each unit carries only its own, under its own names.
// Every simple element is text, written and read unchanged.
#include "fiscal/bindings/LROE_tiposcomplejos_desglose.h"

namespace XMLBinding::LROE {

inline constexpr char16_t kIDClave[] = u"IDClave";
inline constexpr char16_t kIDDestinatario[] = u"IDDestinatario";
inline constexpr char16_t kIDFacturaRectificadaSustituida[] = u"IDFacturaRectificadaSustituida";

// ---- Recipients -----------------------------------------------------------------------------

// "IDOtro": an identification other than a NIF.
template <class U>
class IXMLIDOtroType : public virtual IXMLNode
{
public:
    virtual QString CodigoPais() = 0;
    virtual QString IDType() = 0;
    virtual QString ID() = 0;
    virtual void SetCodigoPais(const QString &value) = 0;
    virtual void SetIDType(const QString &value) = 0;
    virtual void SetID(const QString &value) = 0;
};

template <class U>
class TXMLIDOtroType : public TXMLNode, public IXMLIDOtroType<U>
{
public:
    QString CodigoPais() override { return ChildText(QStringLiteral("CodigoPais")); }
    QString IDType() override { return ChildText(QStringLiteral("IDType")); }
    QString ID() override { return ChildText(QStringLiteral("ID")); }
    void SetCodigoPais(const QString &value) override { SetChildText(QStringLiteral("CodigoPais"), value); }
    void SetIDType(const QString &value) override { SetChildText(QStringLiteral("IDType"), value); }
    void SetID(const QString &value) override { SetChildText(QStringLiteral("ID"), value); }
};

// "IDDestinatario": a recipient, identified by "NIF" or by "IDOtro" (the caller writes one;
// reading the other adds it).
template <class U>
class IXMLDocumentoPersonaCodigoPostalType : public virtual IXMLNode
{
public:
    virtual QString NIF() = 0;
    virtual IXMLIDOtroType<U> *IDOtro() = 0;
    virtual QString ApellidosNombreRazonSocial() = 0;
    virtual QString CodigoPostal() = 0;
    virtual void SetNIF(const QString &value) = 0;
    virtual void SetApellidosNombreRazonSocial(const QString &value) = 0;
    virtual void SetCodigoPostal(const QString &value) = 0;
};

template <class U>
class TXMLDocumentoPersonaCodigoPostalType : public TXMLNode, public IXMLDocumentoPersonaCodigoPostalType<U>
{
public:
    QString NIF() override { return ChildText(QStringLiteral("NIF")); }
    IXMLIDOtroType<U> *IDOtro() override { return ChildAs<IXMLIDOtroType<U>>(QStringLiteral("IDOtro")); }
    QString ApellidosNombreRazonSocial() override { return ChildText(QStringLiteral("ApellidosNombreRazonSocial")); }
    QString CodigoPostal() override { return ChildText(QStringLiteral("CodigoPostal")); }
    void SetNIF(const QString &value) override { SetChildText(QStringLiteral("NIF"), value); }
    void SetApellidosNombreRazonSocial(const QString &value) override
    {
        SetChildText(QStringLiteral("ApellidosNombreRazonSocial"), value);
    }
    void SetCodigoPostal(const QString &value) override { SetChildText(QStringLiteral("CodigoPostal"), value); }

protected:
    void AfterConstruction() override { RegisterChildNode<TXMLIDOtroType<U>>(QStringLiteral("IDOtro")); }
};

// "Destinatarios": items "IDDestinatario".
template <class U>
class IXMLDestinatariosType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLDocumentoPersonaCodigoPostalType<U> *IDDestinatario(int index) = 0;
    virtual IXMLDocumentoPersonaCodigoPostalType<U> *Add() = 0;
    virtual IXMLDocumentoPersonaCodigoPostalType<U> *Insert(int index) = 0;
};

template <class U>
class TXMLDestinatariosType
    : public TXMLListaLROE<IXMLDocumentoPersonaCodigoPostalType<U>, TXMLDocumentoPersonaCodigoPostalType<U>, kIDDestinatario>,
      public IXMLDestinatariosType<U>
{
public:
    IXMLDocumentoPersonaCodigoPostalType<U> *IDDestinatario(int index) override { return this->Item(index); }
    IXMLDocumentoPersonaCodigoPostalType<U> *Add() override { return this->Append(); }
    IXMLDocumentoPersonaCodigoPostalType<U> *Insert(int index) override { return this->InsertAt(index); }
};

// ---- Invoice data and keys ----------------------------------------------------------------

// "IDClave": a key of the VAT regime or of the operation of tax relevance.
template <class U>
class IXMLIDClaveType : public virtual IXMLNode
{
public:
    virtual QString ClaveRegimenIvaOpTrascendencia() = 0;
    virtual void SetClaveRegimenIvaOpTrascendencia(const QString &value) = 0;
};

template <class U>
class TXMLIDClaveType : public TXMLNode, public IXMLIDClaveType<U>
{
public:
    QString ClaveRegimenIvaOpTrascendencia() override { return ChildText(QStringLiteral("ClaveRegimenIvaOpTrascendencia")); }
    void SetClaveRegimenIvaOpTrascendencia(const QString &value) override
    {
        SetChildText(QStringLiteral("ClaveRegimenIvaOpTrascendencia"), value);
    }
};

// "Claves": items "IDClave".
template <class U>
class IXMLClavesType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLIDClaveType<U> *IDClave(int index) = 0;
    virtual IXMLIDClaveType<U> *Add() = 0;
    virtual IXMLIDClaveType<U> *Insert(int index) = 0;
};

template <class U>
class TXMLClavesType : public TXMLListaLROE<IXMLIDClaveType<U>, TXMLIDClaveType<U>, kIDClave>, public IXMLClavesType<U>
{
public:
    IXMLIDClaveType<U> *IDClave(int index) override { return this->Item(index); }
    IXMLIDClaveType<U> *Add() override { return this->Append(); }
    IXMLIDClaveType<U> *Insert(int index) override { return this->InsertAt(index); }
};

// "DatosFactura".
template <class U>
class IXMLDatosFacturaType : public virtual IXMLNode
{
public:
    virtual QString FechaOperacion() = 0;
    virtual QString DescripcionFactura() = 0;
    virtual QString ImporteTotalFactura() = 0;
    virtual QString RetencionSoportada() = 0;
    virtual QString BaseImponibleACoste() = 0;
    virtual IXMLClavesType<U> *Claves() = 0;
    virtual void SetFechaOperacion(const QString &value) = 0;
    virtual void SetDescripcionFactura(const QString &value) = 0;
    virtual void SetImporteTotalFactura(const QString &value) = 0;
    virtual void SetRetencionSoportada(const QString &value) = 0;
    virtual void SetBaseImponibleACoste(const QString &value) = 0;
};

template <class U>
class TXMLDatosFacturaType : public TXMLNode, public IXMLDatosFacturaType<U>
{
public:
    QString FechaOperacion() override { return ChildText(QStringLiteral("FechaOperacion")); }
    QString DescripcionFactura() override { return ChildText(QStringLiteral("DescripcionFactura")); }
    QString ImporteTotalFactura() override { return ChildText(QStringLiteral("ImporteTotalFactura")); }
    QString RetencionSoportada() override { return ChildText(QStringLiteral("RetencionSoportada")); }
    QString BaseImponibleACoste() override { return ChildText(QStringLiteral("BaseImponibleACoste")); }
    IXMLClavesType<U> *Claves() override { return ChildAs<IXMLClavesType<U>>(QStringLiteral("Claves")); }
    void SetFechaOperacion(const QString &value) override { SetChildText(QStringLiteral("FechaOperacion"), value); }
    void SetDescripcionFactura(const QString &value) override { SetChildText(QStringLiteral("DescripcionFactura"), value); }
    void SetImporteTotalFactura(const QString &value) override { SetChildText(QStringLiteral("ImporteTotalFactura"), value); }
    void SetRetencionSoportada(const QString &value) override { SetChildText(QStringLiteral("RetencionSoportada"), value); }
    void SetBaseImponibleACoste(const QString &value) override { SetChildText(QStringLiteral("BaseImponibleACoste"), value); }

protected:
    void AfterConstruction() override { RegisterChildNode<TXMLClavesType<U>>(QStringLiteral("Claves")); }
};

// ---- Invoice header and rectification -------------------------------------------------------

// "ImporteRectificacionSustitutiva": the amounts of a rectification by substitution.
template <class U>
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

template <class U>
class TXMLImporteRectificacionSustitutivaType : public TXMLNode, public IXMLImporteRectificacionSustitutivaType<U>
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

// "FacturaRectificativa": the rectification data.
template <class U>
class IXMLFacturaRectificativaImporteType : public virtual IXMLNode
{
public:
    virtual QString Codigo() = 0;
    virtual QString Tipo() = 0;
    virtual IXMLImporteRectificacionSustitutivaType<U> *ImporteRectificacionSustitutiva() = 0;
    virtual void SetCodigo(const QString &value) = 0;
    virtual void SetTipo(const QString &value) = 0;
};

template <class U>
class TXMLFacturaRectificativaImporteType : public TXMLNode, public IXMLFacturaRectificativaImporteType<U>
{
public:
    QString Codigo() override { return ChildText(QStringLiteral("Codigo")); }
    QString Tipo() override { return ChildText(QStringLiteral("Tipo")); }
    IXMLImporteRectificacionSustitutivaType<U> *ImporteRectificacionSustitutiva() override
    {
        return ChildAs<IXMLImporteRectificacionSustitutivaType<U>>(QStringLiteral("ImporteRectificacionSustitutiva"));
    }
    void SetCodigo(const QString &value) override { SetChildText(QStringLiteral("Codigo"), value); }
    void SetTipo(const QString &value) override { SetChildText(QStringLiteral("Tipo"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLImporteRectificacionSustitutivaType<U>>(QStringLiteral("ImporteRectificacionSustitutiva"));
    }
};

// "FacturasRectificadasSustituidas": items "IDFacturaRectificadaSustituida", each the series,
// number and issue date of a rectified or substituted invoice.
template <class U>
class IXMLFacturasRectificadasSustituidasType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLIDFacturaType<U> *IDFacturaRectificadaSustituida(int index) = 0;
    virtual IXMLIDFacturaType<U> *Add() = 0;
    virtual IXMLIDFacturaType<U> *Insert(int index) = 0;
};

template <class U>
class TXMLFacturasRectificadasSustituidasType
    : public TXMLListaLROE<IXMLIDFacturaType<U>, TXMLIDFacturaType<U>, kIDFacturaRectificadaSustituida>,
      public IXMLFacturasRectificadasSustituidasType<U>
{
public:
    IXMLIDFacturaType<U> *IDFacturaRectificadaSustituida(int index) override { return this->Item(index); }
    IXMLIDFacturaType<U> *Add() override { return this->Append(); }
    IXMLIDFacturaType<U> *Insert(int index) override { return this->InsertAt(index); }
};

// "CabeceraFactura": the invoice header.
template <class U>
class IXMLCabeceraFacturaType : public virtual IXMLNode
{
public:
    virtual QString SerieFactura() = 0;
    virtual QString NumFactura() = 0;
    virtual QString FechaExpedicionFactura() = 0;
    virtual QString FacturaSimplificada() = 0;
    virtual QString FacturaEmitidaSustitucionSimplificada() = 0;
    virtual QString AsientoResumen() = 0;
    virtual QString NumFacturaFin() = 0;
    virtual IXMLFacturaRectificativaImporteType<U> *FacturaRectificativa() = 0;
    virtual IXMLFacturasRectificadasSustituidasType<U> *FacturasRectificadasSustituidas() = 0;
    virtual void SetSerieFactura(const QString &value) = 0;
    virtual void SetNumFactura(const QString &value) = 0;
    virtual void SetFechaExpedicionFactura(const QString &value) = 0;
    virtual void SetFacturaSimplificada(const QString &value) = 0;
    virtual void SetFacturaEmitidaSustitucionSimplificada(const QString &value) = 0;
    virtual void SetAsientoResumen(const QString &value) = 0;
    virtual void SetNumFacturaFin(const QString &value) = 0;
};

template <class U>
class TXMLCabeceraFacturaType : public TXMLNode, public IXMLCabeceraFacturaType<U>
{
public:
    QString SerieFactura() override { return ChildText(QStringLiteral("SerieFactura")); }
    QString NumFactura() override { return ChildText(QStringLiteral("NumFactura")); }
    QString FechaExpedicionFactura() override { return ChildText(QStringLiteral("FechaExpedicionFactura")); }
    QString FacturaSimplificada() override { return ChildText(QStringLiteral("FacturaSimplificada")); }
    QString FacturaEmitidaSustitucionSimplificada() override
    {
        return ChildText(QStringLiteral("FacturaEmitidaSustitucionSimplificada"));
    }
    QString AsientoResumen() override { return ChildText(QStringLiteral("AsientoResumen")); }
    QString NumFacturaFin() override { return ChildText(QStringLiteral("NumFacturaFin")); }
    IXMLFacturaRectificativaImporteType<U> *FacturaRectificativa() override
    {
        return ChildAs<IXMLFacturaRectificativaImporteType<U>>(QStringLiteral("FacturaRectificativa"));
    }
    IXMLFacturasRectificadasSustituidasType<U> *FacturasRectificadasSustituidas() override
    {
        return ChildAs<IXMLFacturasRectificadasSustituidasType<U>>(QStringLiteral("FacturasRectificadasSustituidas"));
    }
    void SetSerieFactura(const QString &value) override { SetChildText(QStringLiteral("SerieFactura"), value); }
    void SetNumFactura(const QString &value) override { SetChildText(QStringLiteral("NumFactura"), value); }
    void SetFechaExpedicionFactura(const QString &value) override
    {
        SetChildText(QStringLiteral("FechaExpedicionFactura"), value);
    }
    void SetFacturaSimplificada(const QString &value) override { SetChildText(QStringLiteral("FacturaSimplificada"), value); }
    void SetFacturaEmitidaSustitucionSimplificada(const QString &value) override
    {
        SetChildText(QStringLiteral("FacturaEmitidaSustitucionSimplificada"), value);
    }
    void SetAsientoResumen(const QString &value) override { SetChildText(QStringLiteral("AsientoResumen"), value); }
    void SetNumFacturaFin(const QString &value) override { SetChildText(QStringLiteral("NumFacturaFin"), value); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLFacturaRectificativaImporteType<U>>(QStringLiteral("FacturaRectificativa"));
        RegisterChildNode<TXMLFacturasRectificadasSustituidasType<U>>(QStringLiteral("FacturasRectificadasSustituidas"));
    }
};

// ---- The invoice ----------------------------------------------------------------------------

// The six elements of a chapter 1.2 invoice: the model 140 "Factura" as it is, and the first
// six of the model 240 record. IDatosFactura is the unit's variant of the invoice data.
template <class U, class IDatosFactura>
class IXMLFacturaSinSGType : public virtual IXMLNode
{
public:
    virtual IXMLDestinatariosType<U> *Destinatarios() = 0;
    virtual QString VariosDestinatarios() = 0;
    virtual QString EmitidaPorTercerosODestinatario() = 0;
    virtual IXMLCabeceraFacturaType<U> *CabeceraFactura() = 0;
    virtual IDatosFactura *DatosFactura() = 0;
    virtual IXMLTipoDesgloseType<U> *TipoDesglose() = 0;
    virtual void SetVariosDestinatarios(const QString &value) = 0;
    virtual void SetEmitidaPorTercerosODestinatario(const QString &value) = 0;
};

// The binding of the six elements; I is the interface that the class implements (the six
// elements' interface, or a record's interface that extends it).
template <class U, class IDatosFactura, class TDatosFactura, class I = IXMLFacturaSinSGType<U, IDatosFactura>>
class TXMLFacturaSinSGType : public TXMLNode, public I
{
public:
    IXMLDestinatariosType<U> *Destinatarios() override
    {
        return ChildAs<IXMLDestinatariosType<U>>(QStringLiteral("Destinatarios"));
    }
    QString VariosDestinatarios() override { return ChildText(QStringLiteral("VariosDestinatarios")); }
    QString EmitidaPorTercerosODestinatario() override { return ChildText(QStringLiteral("EmitidaPorTercerosODestinatario")); }
    IXMLCabeceraFacturaType<U> *CabeceraFactura() override
    {
        return ChildAs<IXMLCabeceraFacturaType<U>>(QStringLiteral("CabeceraFactura"));
    }
    IDatosFactura *DatosFactura() override { return ChildAs<IDatosFactura>(QStringLiteral("DatosFactura")); }
    IXMLTipoDesgloseType<U> *TipoDesglose() override { return ChildAs<IXMLTipoDesgloseType<U>>(QStringLiteral("TipoDesglose")); }
    void SetVariosDestinatarios(const QString &value) override { SetChildText(QStringLiteral("VariosDestinatarios"), value); }
    void SetEmitidaPorTercerosODestinatario(const QString &value) override
    {
        SetChildText(QStringLiteral("EmitidaPorTercerosODestinatario"), value);
    }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLDestinatariosType<U>>(QStringLiteral("Destinatarios"));
        RegisterChildNode<TXMLCabeceraFacturaType<U>>(QStringLiteral("CabeceraFactura"));
        RegisterChildNode<TDatosFactura>(QStringLiteral("DatosFactura"));
        RegisterChildNode<TXMLTipoDesgloseType<U>>(QStringLiteral("TipoDesglose"));
    }
};

} // namespace XMLBinding::LROE
