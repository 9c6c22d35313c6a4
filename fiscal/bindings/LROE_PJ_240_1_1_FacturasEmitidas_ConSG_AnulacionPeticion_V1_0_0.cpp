/*
 * Builds a cancellation request as a typed tree: a root with a header and a list, and the records
 * in that list. Each class pairs a registration step, which ties an element name to an
 * implementing class, with accessors that ask for the node through its interface. The accessors
 * rely on that registration, and callers start from the function that makes the root.
 */
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0 {

using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

class TXMLAnulacionesFacturasEmitidasConSGType_tiposanulacion : public TXMLNodeCollection, public IXMLAnulacionesFacturasEmitidasConSGType_tiposanulacion
{
public:
    IXMLAnulacionFacturaConSGType_tiposanulacion *FacturaEmitida(int index) override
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
        // The item class and its element name are set before the base step runs, so the base step
        // already finds them in place.
        RegisterItem<TXMLAnulacionFacturaConSGType_tiposanulacion>(QStringLiteral("FacturaEmitida"));
        TXMLNodeCollection::AfterConstruction();
    }
};

class TXMLLROEPJ240FacturasEmitidasConSGAnulacionPeticion : public TXMLNode, public IXMLLROEPJ240FacturasEmitidasConSGAnulacionPeticion
{
public:
    IXMLCabecera240Type_tiposcomplejos *Cabecera() override { return ChildAs<IXMLCabecera240Type_tiposcomplejos>(QStringLiteral("Cabecera")); }
    IXMLAnulacionesFacturasEmitidasConSGType_tiposanulacion *FacturasEmitidas() override
    {
        return ChildAs<IXMLAnulacionesFacturasEmitidasConSGType_tiposanulacion>(QStringLiteral("FacturasEmitidas"));
    }

protected:
    void AfterConstruction() override
    {
        // Each name here must be spelled as in the accessor above that asks for it, and the class
        // must implement the interface named there. The compiler does not compare the strings.
        RegisterChildNode<TXMLCabecera240Type_tiposcomplejos>(QStringLiteral("Cabecera"));
        RegisterChildNode<TXMLAnulacionesFacturasEmitidasConSGType_tiposanulacion>(QStringLiteral("FacturasEmitidas"));
    }
};

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasConSGAnulacionPeticion> NewLROEPJ240FacturasEmitidasConSGAnulacionPeticion()
{
    // Callers get the first type, the interface; the second is the class behind it, which is
    // defined only in this source.
    return XMLBinding::NewBoundDocument<IXMLLROEPJ240FacturasEmitidasConSGAnulacionPeticion, TXMLLROEPJ240FacturasEmitidasConSGAnulacionPeticion>(QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0
