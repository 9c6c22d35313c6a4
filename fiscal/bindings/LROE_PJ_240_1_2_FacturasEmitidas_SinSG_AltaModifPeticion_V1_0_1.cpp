/*
 * Builds a registration or modification request whose records spell out the invoice. The root
 * holds the header and the list, the list makes the records, and a record takes its invoice part
 * from a shared template and adds one child of its own. Names and classes are tied together in the
 * registration steps, and the accessors look nodes up by those same names.
 */
#include "fiscal/bindings/LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1 {

using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

// The last template argument is the record's interface: the shared base implements it, which is
// why this class names no interface of its own and can still override the accessor below.
class TXMLDetalleEmitidaSinSGType_tiposcomplejos
    : public XMLBinding::LROE::TXMLFacturaSinSGType<Unidad, IXMLDatosFacturaEmitidaType_tiposcomplejos,
                                                    TXMLDatosFacturaEmitidaType_tiposcomplejos,
                                                    IXMLDetalleEmitidaSinSGType_tiposcomplejos>
{
public:
    IXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos *OtraInformacionTrascendenciaTributaria() override
    {
        return ChildAs<IXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos>(
            QStringLiteral("OtraInformacionTrascendenciaTributaria"));
    }

protected:
    void AfterConstruction() override
    {
        // This override replaces the base step, so it has to call it; otherwise the registrations
        // of the shared invoice part would be skipped and only the child below would be known.
        TXMLFacturaSinSGType::AfterConstruction();
        RegisterChildNode<TXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos>(
            QStringLiteral("OtraInformacionTrascendenciaTributaria"));
    }
};

class TXMLFacturasEmitidasSinSGType_tiposcomplejos : public TXMLNodeCollection, public IXMLFacturasEmitidasSinSGType_tiposcomplejos
{
public:
    IXMLDetalleEmitidaSinSGType_tiposcomplejos *FacturaEmitida(int index) override
    {
        return ItemAs<IXMLDetalleEmitidaSinSGType_tiposcomplejos>(index);
    }
    IXMLDetalleEmitidaSinSGType_tiposcomplejos *Add() override { return AddAs<IXMLDetalleEmitidaSinSGType_tiposcomplejos>(); }
    IXMLDetalleEmitidaSinSGType_tiposcomplejos *Insert(int index) override
    {
        return InsertAs<IXMLDetalleEmitidaSinSGType_tiposcomplejos>(index);
    }

protected:
    void AfterConstruction() override
    {
        // Ties the records to their element name first, then lets the base step run with the item
        // class known.
        RegisterItem<TXMLDetalleEmitidaSinSGType_tiposcomplejos>(QStringLiteral("FacturaEmitida"));
        TXMLNodeCollection::AfterConstruction();
    }
};

class TXMLLROEPJ240FacturasEmitidasSinSGAltaModifPeticion : public TXMLNode, public IXMLLROEPJ240FacturasEmitidasSinSGAltaModifPeticion
{
public:
    IXMLCabecera240Type_tiposcomplejos *Cabecera() override
    {
        return ChildAs<IXMLCabecera240Type_tiposcomplejos>(QStringLiteral("Cabecera"));
    }
    IXMLFacturasEmitidasSinSGType_tiposcomplejos *FacturasEmitidas() override
    {
        return ChildAs<IXMLFacturasEmitidasSinSGType_tiposcomplejos>(QStringLiteral("FacturasEmitidas"));
    }

protected:
    void AfterConstruction() override
    {
        // The implementing classes are registered here, while the accessors above ask for the
        // interfaces; a renamed element has to be changed in both places.
        RegisterChildNode<TXMLCabecera240Type_tiposcomplejos>(QStringLiteral("Cabecera"));
        RegisterChildNode<TXMLFacturasEmitidasSinSGType_tiposcomplejos>(QStringLiteral("FacturasEmitidas"));
    }
};

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasSinSGAltaModifPeticion> NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion()
{
    // The namespace is worked out anew on each call, not kept from an earlier one, so a new
    // document follows the schema host in force at that moment.
    return XMLBinding::NewBoundDocument<IXMLLROEPJ240FacturasEmitidasSinSGAltaModifPeticion, TXMLLROEPJ240FacturasEmitidasSinSGAltaModifPeticion>(QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1
