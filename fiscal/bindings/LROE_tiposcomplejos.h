/*
 * Gives typed access to the header, presentation, property, income, invoice and reply parts of an
 * LROE XML document. Each part is a pair: an interface that callers hold, and a class that turns a
 * call into a lookup by tag or by index. The classes add no data members, so the node tree is the
 * one shared state. AfterConstruction registers the class for each nested tag, and the accessors
 * cast to the interface which that class implements, so registration has to come before access.
 * From a reply root the path runs through Registros, Registro and Identificador to IDFactura.
 */
#pragma once
// The types of the LROE schema of complex types that several LROE units use, written once.
//
// Each type is a template over the unit that carries it (U, a tag type of the unit's own): a
// unit names its copies with aliases (`using IXMLNIFPersonaType_tiposcomplejos =
// IXMLNIFPersonaType<Unidad>`), so every copy is a class of its own, a node of one document
// casts only to the interfaces of its own unit, and the registrations of a copy name the
// copies of the same unit. Interfaces list the reads in element order, then the writes of the
// simple elements in the same order (`Set` + element); complex children are read only.
#include "fiscal/bindings/XMLNodeCollection.h"

namespace XMLBinding::LROE {

// ---- Header and presentation data ------------------------------------------------------------

// A person identified by tax number and name ("ObligadoTributario" of the header).
template <class U>
class IXMLNIFPersonaType : public virtual IXMLNode
{
public:
    // Both values cross the interface as text and are not reformatted by the implementing class,
    // so a caller passes the form that is to stand in the document.
    virtual QString NIF() = 0;
    virtual QString ApellidosNombreRazonSocial() = 0;
    virtual void SetNIF(const QString &value) = 0;
    virtual void SetApellidosNombreRazonSocial(const QString &value) = 0;
};

// Reads and writes meet in the child element: SetNIF stores under the tag that NIF() looks up. The
// tag is spelled once in the getter and once in the setter, and the compiler does not compare the
// two, so a rename has to change both or a written value is no longer the one read back.
template <class U>
class TXMLNIFPersonaType : public TXMLNode, public IXMLNIFPersonaType<U>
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

// The header "Cabecera"; models 240 and 140 give the two header types, alike in all but name.
template <class U, int NumeroModelo>
class IXMLCabeceraType : public virtual IXMLNode
{
public:
    // The header codes stay text, so a value such as "01" is not reduced to 1, and comparing one
    // with an expected code is a string comparison.
    virtual QString Modelo() = 0;
    virtual QString Capitulo() = 0;
    virtual QString Subcapitulo() = 0;
    virtual QString Operacion() = 0;
    virtual QString Version() = 0;
    // The one element in these types that is exchanged as a number; amounts and codes elsewhere
    // are strings.
    virtual int Ejercicio() = 0;
    // There is no matching setter. The person is filled in through the returned node, as in
    // ObligadoTributario()->SetNIF(value).
    virtual IXMLNIFPersonaType<U> *ObligadoTributario() = 0;
    virtual void SetModelo(const QString &value) = 0;
    virtual void SetCapitulo(const QString &value) = 0;
    virtual void SetSubcapitulo(const QString &value) = 0;
    virtual void SetOperacion(const QString &value) = 0;
    virtual void SetVersion(const QString &value) = 0;
    virtual void SetEjercicio(int value) = 0;
};

// NumeroModelo is used in no method body; it only makes the headers of two models different types.
// A header built with 240 therefore does not get "240" in its Modelo element by itself: SetModelo
// has to be called. The number must agree between interface and class, since the header interface
// for 140 is unrelated to the one for 240.
template <class U, int NumeroModelo>
class TXMLCabeceraType : public TXMLNode, public IXMLCabeceraType<U, NumeroModelo>
{
public:
    QString Modelo() override { return ChildText(QStringLiteral("Modelo")); }
    QString Capitulo() override { return ChildText(QStringLiteral("Capitulo")); }
    QString Subcapitulo() override { return ChildText(QStringLiteral("Subcapitulo")); }
    QString Operacion() override { return ChildText(QStringLiteral("Operacion")); }
    QString Version() override { return ChildText(QStringLiteral("Version")); }
    // Uses the integer helper, as SetEjercicio does, so callers neither parse nor format the
    // number. Keep the two on the same kind of helper if the type ever changes.
    int Ejercicio() override { return ChildInteger(QStringLiteral("Ejercicio")); }
    IXMLNIFPersonaType<U> *ObligadoTributario() override
    {
        return ChildAs<IXMLNIFPersonaType<U>>(QStringLiteral("ObligadoTributario"));
    }
    void SetModelo(const QString &value) override { SetChildText(QStringLiteral("Modelo"), value); }
    void SetCapitulo(const QString &value) override { SetChildText(QStringLiteral("Capitulo"), value); }
    void SetSubcapitulo(const QString &value) override { SetChildText(QStringLiteral("Subcapitulo"), value); }
    void SetOperacion(const QString &value) override { SetChildText(QStringLiteral("Operacion"), value); }
    void SetVersion(const QString &value) override { SetChildText(QStringLiteral("Version"), value); }
    void SetEjercicio(int value) override { SetChildInteger(QStringLiteral("Ejercicio"), value); }

protected:
    // Just the nested element needs registering. The simple elements are reached through the text
    // and integer helpers and have no class of their own.
    void AfterConstruction() override
    {
        // The class carries the same U as the interface in ObligadoTributario(). A class made for
        // another unit's tag would implement a different interface, and the cast in the accessor
        // could not reach this one.
        RegisterChildNode<TXMLNIFPersonaType<U>>(QStringLiteral("ObligadoTributario"));
    }
};

// The presentation data "DatosPresentacion" of a reply.
template <class U>
class IXMLDatosPresentacionType : public virtual IXMLNode
{
public:
    // The date is handed over as text. Code that needs to calculate with it has to parse it first,
    // and has to write it back in the form the document expects.
    virtual QString FechaPresentacion() = 0;
    virtual QString NIFPresentador() = 0;
    virtual void SetFechaPresentacion(const QString &value) = 0;
    virtual void SetNIFPresentador(const QString &value) = 0;
};

// AfterConstruction is not overridden here because both children are simple text; an element with
// a class of its own would need a registration as well as an accessor.
template <class U>
class TXMLDatosPresentacionType : public TXMLNode, public IXMLDatosPresentacionType<U>
{
public:
    QString FechaPresentacion() override { return ChildText(QStringLiteral("FechaPresentacion")); }
    QString NIFPresentador() override { return ChildText(QStringLiteral("NIFPresentador")); }
    void SetFechaPresentacion(const QString &value) override { SetChildText(QStringLiteral("FechaPresentacion"), value); }
    void SetNIFPresentador(const QString &value) override { SetChildText(QStringLiteral("NIFPresentador"), value); }
};

// ---- Other information of tax relevance (model 240) ------------------------------------------

template <class U>
class IXMLDetalleInmuebleType : public virtual IXMLNode
{
public:
    virtual QString SituacionInmueble() = 0;
    virtual QString ReferenciaCatastral() = 0;
    virtual void SetSituacionInmueble(const QString &value) = 0;
    virtual void SetReferenciaCatastral(const QString &value) = 0;
};

// One row of the Inmuebles list. Add() and Insert() take no values, so a new row is filled
// afterwards with these setters.
template <class U>
class TXMLDetalleInmuebleType : public TXMLNode, public IXMLDetalleInmuebleType<U>
{
public:
    QString SituacionInmueble() override { return ChildText(QStringLiteral("SituacionInmueble")); }
    QString ReferenciaCatastral() override { return ChildText(QStringLiteral("ReferenciaCatastral")); }
    void SetSituacionInmueble(const QString &value) override { SetChildText(QStringLiteral("SituacionInmueble"), value); }
    void SetReferenciaCatastral(const QString &value) override { SetChildText(QStringLiteral("ReferenciaCatastral"), value); }
};

template <class U>
class IXMLInmueblesType : public virtual IXMLNodeCollection
{
public:
    // The read by index bears the tag of the repeated element, while Add and Insert have the same
    // names in every list, so code that fills lists looks alike whatever the item type.
    virtual IXMLDetalleInmuebleType<U> *DetalleInmueble(int index) = 0;
    virtual IXMLDetalleInmuebleType<U> *Add() = 0;
    virtual IXMLDetalleInmuebleType<U> *Insert(int index) = 0;
};

// The casts in the three methods rely on the class registered in AfterConstruction: it is the one
// that implements IXMLDetalleInmuebleType<U>. Changing the item type means changing the
// registration and the casts together.
template <class U>
class TXMLInmueblesType : public TXMLNodeCollection, public IXMLInmueblesType<U>
{
public:
    // The index is passed on as it is; no offset is applied and no range is tested at this level.
    IXMLDetalleInmuebleType<U> *DetalleInmueble(int index) override { return ItemAs<IXMLDetalleInmuebleType<U>>(index); }
    IXMLDetalleInmuebleType<U> *Add() override { return AddAs<IXMLDetalleInmuebleType<U>>(); }
    IXMLDetalleInmuebleType<U> *Insert(int index) override { return InsertAs<IXMLDetalleInmuebleType<U>>(index); }

protected:
    void AfterConstruction() override
    {
        // Registered ahead of the base step, so that the collection already knows the item tag and
        // its class when its own AfterConstruction runs. With the order reversed, that step would
        // run without them.
        RegisterItem<TXMLDetalleInmuebleType<U>>(QStringLiteral("DetalleInmueble"));
        // An override replaces the base method in C++, so the collection's own step has to be
        // called by name; without this line it would be skipped for this list.
        TXMLNodeCollection::AfterConstruction();
    }
};

template <class U>
class IXMLEntidadSucedidaType : public virtual IXMLNode
{
public:
    virtual QString NombreRazon() = 0;
    virtual QString NIF() = 0;
    virtual void SetNombreRazon(const QString &value) = 0;
    virtual void SetNIF(const QString &value) = 0;
};

// Carries a number and a name like TXMLNIFPersonaType, but the name element here is "NombreRazon"
// and there "ApellidosNombreRazonSocial". The classes are therefore not interchangeable: with the
// other one, the name would be looked up under the wrong tag.
template <class U>
class TXMLEntidadSucedidaType : public TXMLNode, public IXMLEntidadSucedidaType<U>
{
public:
    QString NombreRazon() override { return ChildText(QStringLiteral("NombreRazon")); }
    QString NIF() override { return ChildText(QStringLiteral("NIF")); }
    void SetNombreRazon(const QString &value) override { SetChildText(QStringLiteral("NombreRazon"), value); }
    void SetNIF(const QString &value) override { SetChildText(QStringLiteral("NIF"), value); }
};

template <class U>
class IXMLOtraInformacionTrascendenciaTributariaType : public virtual IXMLNode
{
public:
    // Eight reads stand against six writes: Inmuebles and EntidadSucedida are nested nodes and are
    // changed through their own methods, for example
    // Inmuebles()->Add()->SetReferenciaCatastral(value).
    virtual QString NIFRepresentanteDeclarado() = 0;
    virtual IXMLInmueblesType<U> *Inmuebles() = 0;
    // The amount is a string, so it does not pass through floating point and "1200.50" keeps its
    // final zero. Formatting, including the decimal separator, is up to the caller.
    virtual QString ImporteTransmisionInmueblesSujetoAIVA() = 0;
    virtual QString NumRegistroAcuerdoFacturacion() = 0;
    virtual QString ReferenciaExterna() = 0;
    virtual QString Cupon() = 0;
    virtual IXMLEntidadSucedidaType<U> *EntidadSucedida() = 0;
    virtual QString FacturacionDispAdicionalSegundaYQuinta() = 0;
    virtual void SetNIFRepresentanteDeclarado(const QString &value) = 0;
    virtual void SetImporteTransmisionInmueblesSujetoAIVA(const QString &value) = 0;
    virtual void SetNumRegistroAcuerdoFacturacion(const QString &value) = 0;
    virtual void SetReferenciaExterna(const QString &value) = 0;
    virtual void SetCupon(const QString &value) = 0;
    virtual void SetFacturacionDispAdicionalSegundaYQuinta(const QString &value) = 0;
};

// Tags are resolved from this node, so the NIF inside EntidadSucedida and the
// NIFRepresentanteDeclarado held here are separate elements, and setting one leaves the other as
// it was.
template <class U>
class TXMLOtraInformacionTrascendenciaTributariaType : public TXMLNode,
                                                       public IXMLOtraInformacionTrascendenciaTributariaType<U>
{
public:
    QString NIFRepresentanteDeclarado() override { return ChildText(QStringLiteral("NIFRepresentanteDeclarado")); }
    IXMLInmueblesType<U> *Inmuebles() override { return ChildAs<IXMLInmueblesType<U>>(QStringLiteral("Inmuebles")); }
    QString ImporteTransmisionInmueblesSujetoAIVA() override
    {
        return ChildText(QStringLiteral("ImporteTransmisionInmueblesSujetoAIVA"));
    }
    QString NumRegistroAcuerdoFacturacion() override { return ChildText(QStringLiteral("NumRegistroAcuerdoFacturacion")); }
    QString ReferenciaExterna() override { return ChildText(QStringLiteral("ReferenciaExterna")); }
    QString Cupon() override { return ChildText(QStringLiteral("Cupon")); }
    IXMLEntidadSucedidaType<U> *EntidadSucedida() override
    {
        return ChildAs<IXMLEntidadSucedidaType<U>>(QStringLiteral("EntidadSucedida"));
    }
    QString FacturacionDispAdicionalSegundaYQuinta() override
    {
        return ChildText(QStringLiteral("FacturacionDispAdicionalSegundaYQuinta"));
    }
    void SetNIFRepresentanteDeclarado(const QString &value) override
    {
        SetChildText(QStringLiteral("NIFRepresentanteDeclarado"), value);
    }
    void SetImporteTransmisionInmueblesSujetoAIVA(const QString &value) override
    {
        SetChildText(QStringLiteral("ImporteTransmisionInmueblesSujetoAIVA"), value);
    }
    void SetNumRegistroAcuerdoFacturacion(const QString &value) override
    {
        SetChildText(QStringLiteral("NumRegistroAcuerdoFacturacion"), value);
    }
    void SetReferenciaExterna(const QString &value) override { SetChildText(QStringLiteral("ReferenciaExterna"), value); }
    void SetCupon(const QString &value) override { SetChildText(QStringLiteral("Cupon"), value); }
    void SetFacturacionDispAdicionalSegundaYQuinta(const QString &value) override
    {
        SetChildText(QStringLiteral("FacturacionDispAdicionalSegundaYQuinta"), value);
    }

protected:
    // Names the direct children and no deeper level. TXMLInmueblesType registers its own
    // "DetalleInmueble" rows, so a change in the row type does not touch this method.
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLInmueblesType<U>>(QStringLiteral("Inmuebles"));
        RegisterChildNode<TXMLEntidadSucedidaType<U>>(QStringLiteral("EntidadSucedida"));
    }
};

// ---- Income details (model 140) ----------------------------------------------------------------

template <class U>
class IXMLDetalleRentaIngresosType : public virtual IXMLNode
{
public:
    virtual QString Epigrafe() = 0;
    // Independent of ImporteIngresoIRPF as far as this class goes: setting either one does not
    // fill, clear or check the other, so the caller keeps the two consistent.
    virtual QString IngresoAComputarIRPFDiferenteBaseImpoIVA() = 0;
    virtual QString ImporteIngresoIRPF() = 0;
    virtual QString CriterioCobrosYPagos() = 0;
    virtual void SetEpigrafe(const QString &value) = 0;
    virtual void SetIngresoAComputarIRPFDiferenteBaseImpoIVA(const QString &value) = 0;
    virtual void SetImporteIngresoIRPF(const QString &value) = 0;
    virtual void SetCriterioCobrosYPagos(const QString &value) = 0;
};

// All four elements are simple text, so nothing is registered. The long tags are repeated
// literally in getter and setter and have to stay equal letter for letter.
template <class U>
class TXMLDetalleRentaIngresosType : public TXMLNode, public IXMLDetalleRentaIngresosType<U>
{
public:
    QString Epigrafe() override { return ChildText(QStringLiteral("Epigrafe")); }
    QString IngresoAComputarIRPFDiferenteBaseImpoIVA() override
    {
        return ChildText(QStringLiteral("IngresoAComputarIRPFDiferenteBaseImpoIVA"));
    }
    QString ImporteIngresoIRPF() override { return ChildText(QStringLiteral("ImporteIngresoIRPF")); }
    QString CriterioCobrosYPagos() override { return ChildText(QStringLiteral("CriterioCobrosYPagos")); }
    void SetEpigrafe(const QString &value) override { SetChildText(QStringLiteral("Epigrafe"), value); }
    void SetIngresoAComputarIRPFDiferenteBaseImpoIVA(const QString &value) override
    {
        SetChildText(QStringLiteral("IngresoAComputarIRPFDiferenteBaseImpoIVA"), value);
    }
    void SetImporteIngresoIRPF(const QString &value) override { SetChildText(QStringLiteral("ImporteIngresoIRPF"), value); }
    void SetCriterioCobrosYPagos(const QString &value) override
    {
        SetChildText(QStringLiteral("CriterioCobrosYPagos"), value);
    }
};

template <class U>
class IXMLRentaIngresosType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLDetalleRentaIngresosType<U> *DetalleRenta(int index) = 0;
    virtual IXMLDetalleRentaIngresosType<U> *Add() = 0;
    virtual IXMLDetalleRentaIngresosType<U> *Insert(int index) = 0;
};

// Follows the same scheme as TXMLInmueblesType, with the rows of the model 140 income details:
// registration supplies the class, and the three methods return it through its interface.
template <class U>
class TXMLRentaIngresosType : public TXMLNodeCollection, public IXMLRentaIngresosType<U>
{
public:
    IXMLDetalleRentaIngresosType<U> *DetalleRenta(int index) override
    {
        return ItemAs<IXMLDetalleRentaIngresosType<U>>(index);
    }
    IXMLDetalleRentaIngresosType<U> *Add() override { return AddAs<IXMLDetalleRentaIngresosType<U>>(); }
    IXMLDetalleRentaIngresosType<U> *Insert(int index) override { return InsertAs<IXMLDetalleRentaIngresosType<U>>(index); }

protected:
    void AfterConstruction() override
    {
        // The tag is "DetalleRenta", shorter than the name of the row type. It is the tag that has
        // to match the document; the C++ name plays no part in finding rows.
        RegisterItem<TXMLDetalleRentaIngresosType<U>>(QStringLiteral("DetalleRenta"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// ---- Invoice identification and registration state ---------------------------------------------

// Series, number and date of issue: "IDFactura", "IDIngreso", and the rectified invoices.
template <class U>
class IXMLIDFacturaType : public virtual IXMLNode
{
public:
    // Series and number are separate elements and identify an invoice together: A/1 and B/1 have
    // the same NumFactura "1" and differ only in SerieFactura, so a comparison has to take both.
    virtual QString SerieFactura() = 0;
    // Being text, "000123" and "123" are different numbers here. Converting to an integer for a
    // comparison would make them equal.
    virtual QString NumFactura() = 0;
    // As the date is a string, comparing two of them as text follows time only if the format
    // begins with the year, then month and day at fixed width.
    virtual QString FechaExpedicionFactura() = 0;
    virtual void SetSerieFactura(const QString &value) = 0;
    virtual void SetNumFactura(const QString &value) = 0;
    virtual void SetFechaExpedicionFactura(const QString &value) = 0;
};

// The class does not know the tag it stands under; the parent gives that when it registers it, as
// TXMLIdentificadorFacturaConSGType does with "IDFactura". That is what lets one class serve
// several elements of the same content.
template <class U>
class TXMLIDFacturaType : public TXMLNode, public IXMLIDFacturaType<U>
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

// The result of one record of a reply.
template <class U>
class IXMLSituacionRegistroType : public virtual IXMLNode
{
public:
    // State and error code are returned as found, without mapping to an enumeration, so callers
    // compare strings and have to provide for values they do not know.
    virtual QString EstadoRegistro() = 0;
    virtual QString CodigoErrorRegistro() = 0;
    // The two descriptions are separate elements: writing one does not update the other, and
    // neither is derived from CodigoErrorRegistro.
    virtual QString DescripcionErrorRegistroES() = 0;
    virtual QString DescripcionErrorRegistroEU() = 0;
    virtual void SetEstadoRegistro(const QString &value) = 0;
    virtual void SetCodigoErrorRegistro(const QString &value) = 0;
    virtual void SetDescripcionErrorRegistroES(const QString &value) = 0;
    virtual void SetDescripcionErrorRegistroEU(const QString &value) = 0;
};

// Setters are present as well as getters, so the same class serves for reading a received record
// and for building one.
template <class U>
class TXMLSituacionRegistroType : public TXMLNode, public IXMLSituacionRegistroType<U>
{
public:
    QString EstadoRegistro() override { return ChildText(QStringLiteral("EstadoRegistro")); }
    QString CodigoErrorRegistro() override { return ChildText(QStringLiteral("CodigoErrorRegistro")); }
    QString DescripcionErrorRegistroES() override { return ChildText(QStringLiteral("DescripcionErrorRegistroES")); }
    QString DescripcionErrorRegistroEU() override { return ChildText(QStringLiteral("DescripcionErrorRegistroEU")); }
    void SetEstadoRegistro(const QString &value) override { SetChildText(QStringLiteral("EstadoRegistro"), value); }
    void SetCodigoErrorRegistro(const QString &value) override
    {
        SetChildText(QStringLiteral("CodigoErrorRegistro"), value);
    }
    void SetDescripcionErrorRegistroES(const QString &value) override
    {
        SetChildText(QStringLiteral("DescripcionErrorRegistroES"), value);
    }
    void SetDescripcionErrorRegistroEU(const QString &value) override
    {
        SetChildText(QStringLiteral("DescripcionErrorRegistroEU"), value);
    }
};

// ---- Records of the chapter 1.1 replies ------------------------------------------------------

template <class U>
class IXMLIdentificadorFacturaConSGType : public virtual IXMLNode
{
public:
    virtual IXMLIDFacturaType<U> *IDFactura() = 0;
    // The text is returned exactly as ChildText gives it; no decoding or parsing takes place in
    // the implementing class.
    virtual QString TicketBai() = 0;
    virtual void SetTicketBai(const QString &value) = 0;
};

// Differs from TXMLAnulacionIdentificadorFacturaConSGType in its text element, "TicketBai" instead
// of "AnulacionTicketBai". Since tags are fixed in the class, registering the wrong one of the two
// would make the text accessor look for the wrong element.
template <class U>
class TXMLIdentificadorFacturaConSGType : public TXMLNode, public IXMLIdentificadorFacturaConSGType<U>
{
public:
    IXMLIDFacturaType<U> *IDFactura() override { return ChildAs<IXMLIDFacturaType<U>>(QStringLiteral("IDFactura")); }
    QString TicketBai() override { return ChildText(QStringLiteral("TicketBai")); }
    void SetTicketBai(const QString &value) override { SetChildText(QStringLiteral("TicketBai"), value); }

protected:
    void AfterConstruction() override { RegisterChildNode<TXMLIDFacturaType<U>>(QStringLiteral("IDFactura")); }
};

template <class U>
class IXMLRegistroFacturaConSGType : public virtual IXMLNode
{
public:
    virtual IXMLIdentificadorFacturaConSGType<U> *Identificador() = 0;
    virtual IXMLSituacionRegistroType<U> *SituacionRegistro() = 0;
};

// Joins the invoice to its outcome. Code that processes a reply takes the key from
// Identificador()->IDFactura() and the result from SituacionRegistro()->EstadoRegistro() of the
// same record, and so does not depend on records coming in the order they were sent.
template <class U>
class TXMLRegistroFacturaConSGType : public TXMLNode, public IXMLRegistroFacturaConSGType<U>
{
public:
    IXMLIdentificadorFacturaConSGType<U> *Identificador() override
    {
        return ChildAs<IXMLIdentificadorFacturaConSGType<U>>(QStringLiteral("Identificador"));
    }
    IXMLSituacionRegistroType<U> *SituacionRegistro() override
    {
        return ChildAs<IXMLSituacionRegistroType<U>>(QStringLiteral("SituacionRegistro"));
    }

protected:
    void AfterConstruction() override
    {
        // The cancellation records use this same tag with another class. Each registration is made
        // by the parent node for its own children, so the two meanings of "Identificador" stay
        // apart.
        RegisterChildNode<TXMLIdentificadorFacturaConSGType<U>>(QStringLiteral("Identificador"));
        RegisterChildNode<TXMLSituacionRegistroType<U>>(QStringLiteral("SituacionRegistro"));
    }
};

template <class U>
class IXMLRegistrosFacturaConSGType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLRegistroFacturaConSGType<U> *Registro(int index) = 0;
    virtual IXMLRegistroFacturaConSGType<U> *Add() = 0;
    virtual IXMLRegistroFacturaConSGType<U> *Insert(int index) = 0;
};

// Results are per record, so a reader goes through the items and looks at each SituacionRegistro;
// this list offers no combined state.
template <class U>
class TXMLRegistrosFacturaConSGType : public TXMLNodeCollection, public IXMLRegistrosFacturaConSGType<U>
{
public:
    IXMLRegistroFacturaConSGType<U> *Registro(int index) override { return ItemAs<IXMLRegistroFacturaConSGType<U>>(index); }
    IXMLRegistroFacturaConSGType<U> *Add() override { return AddAs<IXMLRegistroFacturaConSGType<U>>(); }
    IXMLRegistroFacturaConSGType<U> *Insert(int index) override { return InsertAs<IXMLRegistroFacturaConSGType<U>>(index); }

protected:
    void AfterConstruction() override
    {
        // Item registration first, collection step second, as in the other lists: the base step
        // needs to find the row class in place.
        RegisterItem<TXMLRegistroFacturaConSGType<U>>(QStringLiteral("Registro"));
        TXMLNodeCollection::AfterConstruction();
    }
};

// ---- Root of the registration replies ----------------------------------------------------------

// The root of a registration reply: header, presentation data and records. The unit gives its
// header and records types; the root is a class of its own in every unit.
template <class U, class ICabecera, class IRegistros>
class IXMLRespuestaAlta : public virtual IXMLNode
{
public:
    // Callers see only the interface types given as parameters. The implementing classes appear as
    // parameters of TXMLRespuestaAlta alone, so code written against this interface is not tied to
    // them.
    virtual ICabecera *Cabecera() = 0;
    virtual IXMLDatosPresentacionType<U> *DatosPresentacion() = 0;
    virtual IRegistros *Registros() = 0;
};

// The parameters come in pairs, and each class has to implement the interface named before it:
// with IXMLCabeceraType<U, 240> goes TXMLCabeceraType<U, 240>. No check in this template compares
// them, and a 140 class given with the 240 interface would leave Cabecera() casting to an
// interface the node does not have. U also has to be the one used inside those types.
template <class U, class ICabecera, class TCabecera, class IRegistros, class TRegistros>
class TXMLRespuestaAlta : public TXMLNode, public IXMLRespuestaAlta<U, ICabecera, IRegistros>
{
public:
    ICabecera *Cabecera() override { return ChildAs<ICabecera>(QStringLiteral("Cabecera")); }
    IXMLDatosPresentacionType<U> *DatosPresentacion() override
    {
        return ChildAs<IXMLDatosPresentacionType<U>>(QStringLiteral("DatosPresentacion"));
    }
    IRegistros *Registros() override { return ChildAs<IRegistros>(QStringLiteral("Registros")); }

protected:
    // Ties the three tags to the classes behind the accessors. The presentation data takes its
    // class from U, while header and records come from the parameters, which is how units with
    // different record types share this root.
    void AfterConstruction() override
    {
        RegisterChildNode<TCabecera>(QStringLiteral("Cabecera"));
        RegisterChildNode<TXMLDatosPresentacionType<U>>(QStringLiteral("DatosPresentacion"));
        RegisterChildNode<TRegistros>(QStringLiteral("Registros"));
    }
};

} // namespace XMLBinding::LROE
