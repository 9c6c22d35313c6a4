/*
 * Builds the request that registers or modifies income whose invoice is written out in elements.
 * The path runs from the root to the list, from the list to a record, and from a record to its
 * invoice and its income details. Each level registers the classes of the level below under their
 * tags, and the accessors fetch them by the same tags, so the classes are defined from the
 * innermost outwards.
 */
#include "fiscal/bindings/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3 {

using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

class TXMLIngresoSinSGType_tiposcomplejos : public TXMLNode, public IXMLIngresoSinSGType_tiposcomplejos
{
public:
    IXMLFacturaSinSGType_tiposcomplejos *Factura() override
    {
        return ChildAs<IXMLFacturaSinSGType_tiposcomplejos>(QStringLiteral("Factura"));
    }
    IXMLRentaIngresosType_tiposcomplejos *Renta() override
    {
        return ChildAs<IXMLRentaIngresosType_tiposcomplejos>(QStringLiteral("Renta"));
    }

protected:
    void AfterConstruction() override
    {
        // Registration names the implementing class and the accessor above names the interface;
        // only the tag string joins the two. The compiler cannot check that pairing, so a tag or
        // class changed here must be changed in Factura() or Renta() as well.
        RegisterChildNode<TXMLFacturaSinSGType_tiposcomplejos>(QStringLiteral("Factura"));
        RegisterChildNode<TXMLRentaIngresosType_tiposcomplejos>(QStringLiteral("Renta"));
    }
};

class TXMLIngresosSinSGType_tiposcomplejos : public TXMLNodeCollection, public IXMLIngresosSinSGType_tiposcomplejos
{
public:
    IXMLIngresoSinSGType_tiposcomplejos *Ingreso(int index) override
    {
        return ItemAs<IXMLIngresoSinSGType_tiposcomplejos>(index);
    }
    IXMLIngresoSinSGType_tiposcomplejos *Add() override { return AddAs<IXMLIngresoSinSGType_tiposcomplejos>(); }
    IXMLIngresoSinSGType_tiposcomplejos *Insert(int index) override
    {
        return InsertAs<IXMLIngresoSinSGType_tiposcomplejos>(index);
    }

protected:
    void AfterConstruction() override
    {
        // The list knows a single kind of item, so the tag is given once here and Ingreso, Add and
        // Insert work without naming it.
        RegisterItem<TXMLIngresoSinSGType_tiposcomplejos>(QStringLiteral("Ingreso"));
        TXMLNodeCollection::AfterConstruction();
    }
};

class TXMLLROEPF140IngresosConFacturaSinSGAltaModifPeticion : public TXMLNode, public IXMLLROEPF140IngresosConFacturaSinSGAltaModifPeticion
{
public:
    IXMLCabecera140Type_tiposcomplejos *Cabecera() override
    {
        return ChildAs<IXMLCabecera140Type_tiposcomplejos>(QStringLiteral("Cabecera"));
    }
    IXMLIngresosSinSGType_tiposcomplejos *Ingresos() override
    {
        return ChildAs<IXMLIngresosSinSGType_tiposcomplejos>(QStringLiteral("Ingresos"));
    }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLCabecera140Type_tiposcomplejos>(QStringLiteral("Cabecera"));
        RegisterChildNode<TXMLIngresosSinSGType_tiposcomplejos>(QStringLiteral("Ingresos"));
    }
};

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPF140IngresosConFacturaSinSGAltaModifPeticion> NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion()
{
    // The interface is what the caller receives and the class is what gets built. The namespace is
    // worked out anew on each call, as nothing is kept here.
    return XMLBinding::NewBoundDocument<IXMLLROEPF140IngresosConFacturaSinSGAltaModifPeticion, TXMLLROEPF140IngresosConFacturaSinSGAltaModifPeticion>(QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3
