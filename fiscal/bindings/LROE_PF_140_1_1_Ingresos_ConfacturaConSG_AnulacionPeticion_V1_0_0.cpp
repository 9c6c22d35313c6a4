/*
 * Builds the cancellation request as a tree of typed nodes: the root leads to a header and to a
 * list, and the list hands out the invoice records. Each class states in AfterConstruction which
 * class stands behind a tag, and its accessors later ask for that same tag and return the node as
 * an interface. A caller starts at the New function and works down from the root it returns.
 */
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0 {

using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

class TXMLAnulacionesIngresosConSGType_tiposanulacion : public TXMLNodeCollection, public IXMLAnulacionesIngresosConSGType_tiposanulacion
{
public:
    IXMLAnulacionFacturaConSGType_tiposanulacion *Ingreso(int index) override
    {
        return ItemAs<IXMLAnulacionFacturaConSGType_tiposanulacion>(index);
    }
    IXMLAnulacionFacturaConSGType_tiposanulacion *Add() override { return AddAs<IXMLAnulacionFacturaConSGType_tiposanulacion>(); }
    IXMLAnulacionFacturaConSGType_tiposanulacion *Insert(int index) override
    {
        return InsertAs<IXMLAnulacionFacturaConSGType_tiposanulacion>(index);
    }

protected:
    void AfterConstruction() override
    {
        // The item class and its tag are registered before the base step runs, so the base class
        // starts its own setup with both already known.
        RegisterItem<TXMLAnulacionFacturaConSGType_tiposanulacion>(QStringLiteral("Ingreso"));
        TXMLNodeCollection::AfterConstruction();
    }
};

class TXMLLROEPF140IngresosConFacturaConSGAnulacionPeticion : public TXMLNode, public IXMLLROEPF140IngresosConFacturaConSGAnulacionPeticion
{
public:
    IXMLCabecera140Type_tiposcomplejos *Cabecera() override { return ChildAs<IXMLCabecera140Type_tiposcomplejos>(QStringLiteral("Cabecera")); }
    IXMLAnulacionesIngresosConSGType_tiposanulacion *Ingresos() override
    {
        return ChildAs<IXMLAnulacionesIngresosConSGType_tiposanulacion>(QStringLiteral("Ingresos"));
    }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLCabecera140Type_tiposcomplejos>(QStringLiteral("Cabecera"));
        RegisterChildNode<TXMLAnulacionesIngresosConSGType_tiposanulacion>(QStringLiteral("Ingresos"));
    }
};

QString EspacioNombres()
{
    // The full qualification is needed: inside this namespace the plain name finds the unit's own
    // function, which takes no argument and hides the shared one.
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPF140IngresosConFacturaConSGAnulacionPeticion> NewLROEPF140IngresosConFacturaConSGAnulacionPeticion()
{
    return XMLBinding::NewBoundDocument<IXMLLROEPF140IngresosConFacturaConSGAnulacionPeticion, TXMLLROEPF140IngresosConFacturaConSGAnulacionPeticion>(QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0
