/*
 * Represents the tax breakdown of an invoice as a tree of typed nodes, from the choice of
 * breakdown down to the exempt, VAT and not-subject rows. A caller descends through the child
 * accessors and creates rows with Add or Insert on the list it reaches. Each class registers its
 * direct children alone, and the accessors cast to the interfaces of the registered classes. The
 * four lists share one template for registration and typed item access, and differ in item type
 * and tag. No totals or tax amounts are calculated: the values are those the caller sets.
 */
#pragma once
// The tax breakdown of a chapter 1.2 invoice record ("TipoDesglose" and everything below it),
// types of the LROE schema of complex types written once as templates over the unit that
// carries them (see LROE_tiposcomplejos.h for the rule).
//
// A breakdown is either by invoice ("DesgloseFactura") or by kind of operation
// ("DesgloseTipoOperacion", with "PrestacionServicios" and "Entrega"); the three are bound to
// one breakdown-node type. Every leaf is text, written and read unchanged.
#include "fiscal/bindings/LROE_tiposcomplejos.h"

namespace XMLBinding::LROE {

// ---- Rows ---------------------------------------------------------------------------------------

// "DetalleExenta": one exempt line.
template <class U>
class IXMLDetalleExentaType : public virtual IXMLNode
{
public:
    // A row has room for one cause and one base, so an invoice exempt for two causes takes two
    // rows, each with its own part of the base.
    virtual QString CausaExencion() = 0;
    virtual QString BaseImponible() = 0;
    virtual void SetCausaExencion(const QString &value) = 0;
    virtual void SetBaseImponible(const QString &value) = 0;
};

template <class U>
class TXMLDetalleExentaType : public TXMLNode, public IXMLDetalleExentaType<U>
{
public:
    QString CausaExencion() override { return ChildText(QStringLiteral("CausaExencion")); }
    QString BaseImponible() override { return ChildText(QStringLiteral("BaseImponible")); }
    void SetCausaExencion(const QString &value) override { SetChildText(QStringLiteral("CausaExencion"), value); }
    void SetBaseImponible(const QString &value) override { SetChildText(QStringLiteral("BaseImponible"), value); }
};

// "DetalleIVA": one VAT line (no element bears the type's own name).
template <class U>
class IXMLImportesDetalleIVAType : public virtual IXMLNode
{
public:
    // Base, rate and amount are independent elements. For a base of 100.00 at 21 the caller also
    // has to set CuotaImpuesto to 21.00; it does not follow from the other two.
    virtual QString BaseImponible() = 0;
    virtual QString TipoImpositivo() = 0;
    virtual QString CuotaImpuesto() = 0;
    // The surcharge has its own rate and amount beside those of the tax. A rate of 5.2 on the base
    // of 100.00 means a CuotaRecargoEquivalencia of 5.20, again worked out by the caller.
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

// Changing one value leaves the rest as they were: if the base goes from 100.00 to 200.00, the
// amount stays at 21.00 until SetCuotaImpuesto is called too.
template <class U>
class TXMLImportesDetalleIVAType : public TXMLNode, public IXMLImportesDetalleIVAType<U>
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

// "DetalleNoSujeta": one line not subject to the tax.
template <class U>
class IXMLDetalleNoSujetaType : public virtual IXMLNode
{
public:
    virtual QString CausaNoSujecion() = 0;
    virtual QString Importe() = 0;
    virtual void SetCausaNoSujecion(const QString &value) = 0;
    virtual void SetImporte(const QString &value) = 0;
};

// The amount element is "Importe" here, not "BaseImponible" as in the exempt and VAT rows, so code
// that sums bases over all row kinds needs a separate read for this one.
template <class U>
class TXMLDetalleNoSujetaType : public TXMLNode, public IXMLDetalleNoSujetaType<U>
{
public:
    QString CausaNoSujecion() override { return ChildText(QStringLiteral("CausaNoSujecion")); }
    QString Importe() override { return ChildText(QStringLiteral("Importe")); }
    void SetCausaNoSujecion(const QString &value) override { SetChildText(QStringLiteral("CausaNoSujecion"), value); }
    void SetImporte(const QString &value) override { SetChildText(QStringLiteral("Importe"), value); }
};

// ---- Lists ------------------------------------------------------------------------------------

// A binding list of the chapter 1.2 types: the item interface and class, with the item tag.
// The typed operations (item by index, add, insert) are named by each list's interface.
template <class IItem, class TItem, const char16_t *EtiquetaItem>
class TXMLListaLROE : public TXMLNodeCollection
{
protected:
    // The helpers are protected and bear names other than Add and Insert on purpose of lookup: a
    // list's Add() forwards to Append(), whereas a helper also called Add would be hidden by the
    // override, and the unqualified call would reach the override itself again.
    IItem *Item(int index) { return ItemAs<IItem>(index); }
    IItem *Append() { return AddAs<IItem>(); }
    IItem *InsertAt(int index) { return InsertAs<IItem>(index); }

    // Serves the four lists derived from this template, none of which overrides it. A list that
    // adds its own version has to call this one, or its item class is not registered.
    void AfterConstruction() override
    {
        // The tag arrives as a template argument, and QStringLiteral accepts only a literal, so
        // the string is built at run time. No length is passed: fromUtf16 reads up to the
        // terminating zero that the u"" literals include.
        RegisterItem<TItem>(QString::fromUtf16(EtiquetaItem));
        // Comes after RegisterItem so that the collection's step finds the item class known.
        TXMLNodeCollection::AfterConstruction();
    }
};

// Named arrays are needed because a string literal cannot be a template argument. With inline, the
// array is one object across all source files that include the header, so TXMLExentaType<U> has
// the same base class in each; constexpr alone would give every source file its own array and with
// it a different base type.
inline constexpr char16_t kDetalleExenta[] = u"DetalleExenta";
inline constexpr char16_t kDetalleNoExenta[] = u"DetalleNoExenta";
inline constexpr char16_t kDetalleIVA[] = u"DetalleIVA";
inline constexpr char16_t kDetalleNoSujeta[] = u"DetalleNoSujeta";

// "Exenta": items "DetalleExenta".
template <class U>
class IXMLExentaType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLDetalleExentaType<U> *DetalleExenta(int index) = 0;
    virtual IXMLDetalleExentaType<U> *Add() = 0;
    virtual IXMLDetalleExentaType<U> *Insert(int index) = 0;
};

// Interface, class and tag have to belong to the same row: the class implements the interface, and
// the tag is the element it is registered for. Swapping in another tag constant would still
// compile, as all four have a type that fits the parameter.
template <class U>
class TXMLExentaType : public TXMLListaLROE<IXMLDetalleExentaType<U>, TXMLDetalleExentaType<U>, kDetalleExenta>,
                       public IXMLExentaType<U>
{
public:
    // The base class depends on U, so its members are not found by unqualified lookup in a
    // template; this-> delays the lookup until U is known. The same holds for the other lists
    // below.
    IXMLDetalleExentaType<U> *DetalleExenta(int index) override { return this->Item(index); }
    IXMLDetalleExentaType<U> *Add() override { return this->Append(); }
    IXMLDetalleExentaType<U> *Insert(int index) override { return this->InsertAt(index); }
};

// "DesgloseIVA": items "DetalleIVA".
template <class U>
class IXMLDesgloseIVAType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLImportesDetalleIVAType<U> *DetalleIVA(int index) = 0;
    virtual IXMLImportesDetalleIVAType<U> *Add() = 0;
    virtual IXMLImportesDetalleIVAType<U> *Insert(int index) = 0;
};

// The row type is named after the schema type, ImportesDetalleIVA, while the constant passed is
// the element name, "DetalleIVA". The constant is what counts for finding rows.
template <class U>
class TXMLDesgloseIVAType : public TXMLListaLROE<IXMLImportesDetalleIVAType<U>, TXMLImportesDetalleIVAType<U>, kDetalleIVA>,
                            public IXMLDesgloseIVAType<U>
{
public:
    IXMLImportesDetalleIVAType<U> *DetalleIVA(int index) override { return this->Item(index); }
    IXMLImportesDetalleIVAType<U> *Add() override { return this->Append(); }
    IXMLImportesDetalleIVAType<U> *Insert(int index) override { return this->InsertAt(index); }
};

// "DetalleNoExenta": one not-exempt line and its VAT lines.
template <class U>
class IXMLDetalleNoExentaType : public virtual IXMLNode
{
public:
    virtual QString TipoNoExenta() = 0;
    // Rates are separated at this level: a not-exempt line taxed at 21 and at 10 is one
    // DetalleNoExenta whose DesgloseIVA has two rows.
    virtual IXMLDesgloseIVAType<U> *DesgloseIVA() = 0;
    virtual void SetTipoNoExenta(const QString &value) = 0;
};

template <class U>
class TXMLDetalleNoExentaType : public TXMLNode, public IXMLDetalleNoExentaType<U>
{
public:
    QString TipoNoExenta() override { return ChildText(QStringLiteral("TipoNoExenta")); }
    IXMLDesgloseIVAType<U> *DesgloseIVA() override { return ChildAs<IXMLDesgloseIVAType<U>>(QStringLiteral("DesgloseIVA")); }
    void SetTipoNoExenta(const QString &value) override { SetChildText(QStringLiteral("TipoNoExenta"), value); }

protected:
    // Registers a list as a child node. The rows inside it are registered by the list, through
    // TXMLListaLROE.
    void AfterConstruction() override { RegisterChildNode<TXMLDesgloseIVAType<U>>(QStringLiteral("DesgloseIVA")); }
};

// "NoExenta": items "DetalleNoExenta".
template <class U>
class IXMLNoExentaType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLDetalleNoExentaType<U> *DetalleNoExenta(int index) = 0;
    virtual IXMLDetalleNoExentaType<U> *Add() = 0;
    virtual IXMLDetalleNoExentaType<U> *Insert(int index) = 0;
};

// A list whose rows contain a further list. Reaching a VAT row takes two additions:
// NoExenta()->Add() for the line, then DesgloseIVA()->Add() on what it returns.
template <class U>
class TXMLNoExentaType : public TXMLListaLROE<IXMLDetalleNoExentaType<U>, TXMLDetalleNoExentaType<U>, kDetalleNoExenta>,
                         public IXMLNoExentaType<U>
{
public:
    IXMLDetalleNoExentaType<U> *DetalleNoExenta(int index) override { return this->Item(index); }
    IXMLDetalleNoExentaType<U> *Add() override { return this->Append(); }
    IXMLDetalleNoExentaType<U> *Insert(int index) override { return this->InsertAt(index); }
};

// "NoSujeta": items "DetalleNoSujeta".
template <class U>
class IXMLNoSujetaType : public virtual IXMLNodeCollection
{
public:
    virtual IXMLDetalleNoSujetaType<U> *DetalleNoSujeta(int index) = 0;
    virtual IXMLDetalleNoSujetaType<U> *Add() = 0;
    virtual IXMLDetalleNoSujetaType<U> *Insert(int index) = 0;
};

// Its rows are directly those of the not-subject amounts, with no node between list and row as
// there is for VAT.
template <class U>
class TXMLNoSujetaType : public TXMLListaLROE<IXMLDetalleNoSujetaType<U>, TXMLDetalleNoSujetaType<U>, kDetalleNoSujeta>,
                         public IXMLNoSujetaType<U>
{
public:
    IXMLDetalleNoSujetaType<U> *DetalleNoSujeta(int index) override { return this->Item(index); }
    IXMLDetalleNoSujetaType<U> *Add() override { return this->Append(); }
    IXMLDetalleNoSujetaType<U> *Insert(int index) override { return this->InsertAt(index); }
};

// ---- Nodes -----------------------------------------------------------------------------------

// "Sujeta": the part subject to the tax.
template <class U>
class IXMLSujetaType : public virtual IXMLNode
{
public:
    // Exempt and not-exempt parts are separate lists, so one invoice can have rows in both, for
    // instance 50.00 exempt beside 100.00 taxed.
    virtual IXMLExentaType<U> *Exenta() = 0;
    virtual IXMLNoExentaType<U> *NoExenta() = 0;
};

template <class U>
class TXMLSujetaType : public TXMLNode, public IXMLSujetaType<U>
{
public:
    IXMLExentaType<U> *Exenta() override { return ChildAs<IXMLExentaType<U>>(QStringLiteral("Exenta")); }
    IXMLNoExentaType<U> *NoExenta() override { return ChildAs<IXMLNoExentaType<U>>(QStringLiteral("NoExenta")); }

protected:
    // Both tags are registered whatever the invoice contains; registration ties a tag to a class
    // and says nothing about the element being present.
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLExentaType<U>>(QStringLiteral("Exenta"));
        RegisterChildNode<TXMLNoExentaType<U>>(QStringLiteral("NoExenta"));
    }
};

// The breakdown node: "DesgloseFactura", "PrestacionServicios" and "Entrega".
template <class U>
class IXMLDesgloseFacturaType : public virtual IXMLNode
{
public:
    // The two sides differ in depth: NoSujeta() is itself a list and takes Add() directly, while
    // under Sujeta() a caller first picks Exenta() or NoExenta().
    virtual IXMLSujetaType<U> *Sujeta() = 0;
    virtual IXMLNoSujetaType<U> *NoSujeta() = 0;
};

// Holds no tag of its own, so the parent decides which of the three elements a node is. A change
// to its children affects all three at once.
template <class U>
class TXMLDesgloseFacturaType : public TXMLNode, public IXMLDesgloseFacturaType<U>
{
public:
    IXMLSujetaType<U> *Sujeta() override { return ChildAs<IXMLSujetaType<U>>(QStringLiteral("Sujeta")); }
    IXMLNoSujetaType<U> *NoSujeta() override { return ChildAs<IXMLNoSujetaType<U>>(QStringLiteral("NoSujeta")); }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLSujetaType<U>>(QStringLiteral("Sujeta"));
        RegisterChildNode<TXMLNoSujetaType<U>>(QStringLiteral("NoSujeta"));
    }
};

// "DesgloseTipoOperacion": the breakdown by kind of operation.
template <class U>
class IXMLDesgloseOperacionType : public virtual IXMLNode
{
public:
    virtual IXMLDesgloseFacturaType<U> *PrestacionServicios() = 0;
    virtual IXMLDesgloseFacturaType<U> *Entrega() = 0;
};

// The accessors return the same type and are told apart by tag alone. Each leads to its own
// subtree, so rows added under Entrega do not appear under PrestacionServicios.
template <class U>
class TXMLDesgloseOperacionType : public TXMLNode, public IXMLDesgloseOperacionType<U>
{
public:
    IXMLDesgloseFacturaType<U> *PrestacionServicios() override
    {
        return ChildAs<IXMLDesgloseFacturaType<U>>(QStringLiteral("PrestacionServicios"));
    }
    IXMLDesgloseFacturaType<U> *Entrega() override { return ChildAs<IXMLDesgloseFacturaType<U>>(QStringLiteral("Entrega")); }

protected:
    void AfterConstruction() override
    {
        // The same class is registered twice, once for each tag; leaving out either would leave
        // its accessor without the class that implements the interface it casts to.
        RegisterChildNode<TXMLDesgloseFacturaType<U>>(QStringLiteral("PrestacionServicios"));
        RegisterChildNode<TXMLDesgloseFacturaType<U>>(QStringLiteral("Entrega"));
    }
};

// "TipoDesglose": the breakdown of one invoice.
template <class U>
class IXMLTipoDesgloseType : public virtual IXMLNode
{
public:
    // Both forms of breakdown can be reached from this node, and the choice between them is made
    // by the caller, who fills one. A reader has to be ready for either.
    virtual IXMLDesgloseFacturaType<U> *DesgloseFactura() = 0;
    virtual IXMLDesgloseOperacionType<U> *DesgloseTipoOperacion() = 0;
};

template <class U>
class TXMLTipoDesgloseType : public TXMLNode, public IXMLTipoDesgloseType<U>
{
public:
    IXMLDesgloseFacturaType<U> *DesgloseFactura() override
    {
        return ChildAs<IXMLDesgloseFacturaType<U>>(QStringLiteral("DesgloseFactura"));
    }
    IXMLDesgloseOperacionType<U> *DesgloseTipoOperacion() override
    {
        return ChildAs<IXMLDesgloseOperacionType<U>>(QStringLiteral("DesgloseTipoOperacion"));
    }

protected:
    // Top of the chain of registrations: the two branches named here register Sujeta, NoSujeta and
    // the operation kinds in turn, so a new element is added in the class of its direct parent,
    // together with an accessor there.
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLDesgloseFacturaType<U>>(QStringLiteral("DesgloseFactura"));
        RegisterChildNode<TXMLDesgloseOperacionType<U>>(QStringLiteral("DesgloseTipoOperacion"));
    }
};

} // namespace XMLBinding::LROE
