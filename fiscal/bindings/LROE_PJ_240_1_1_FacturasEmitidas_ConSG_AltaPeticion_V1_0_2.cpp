/*
 * Builds the request that registers issued invoices for model 240, where each invoice travels as
 * one block of text instead of being spelled out in elements. The root holds a header and a list,
 * and each entry of the list pairs that text with a node of further tax information. Nodes with a
 * structure of their own are registered in AfterConstruction and fetched as interfaces, while the
 * text is read and written directly by its tag.
 */
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2 {

using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

class TXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos : public TXMLNode,
                                                             public IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos
{
public:
    // Plain text needs no registered class: getter and setter reach the element through the tag
    // alone, so both must spell it the same way.
    QString TicketBai() override { return ChildText(QStringLiteral("TicketBai")); }
    IXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos *OtraInformacionTrascendenciaTributaria() override
    {
        return ChildAs<IXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos>(
            QStringLiteral("OtraInformacionTrascendenciaTributaria"));
    }
    // The string is handed on as given, with no encoding or check at this level, so the caller has
    // to supply it in the form the request is to carry.
    void SetTicketBai(const QString &value) override { SetChildText(QStringLiteral("TicketBai"), value); }

protected:
    void AfterConstruction() override
    {
        // Only this child is registered, because it has a structure of its own and is returned as
        // an interface; "TicketBai" is bare text.
        RegisterChildNode<TXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos>(
            QStringLiteral("OtraInformacionTrascendenciaTributaria"));
    }
};

class TXMLFacturasEmitidasConSGCodificadoType_tiposcomplejos : public TXMLNodeCollection,
                                                               public IXMLFacturasEmitidasConSGCodificadoType_tiposcomplejos
{
public:
    IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos *FacturaEmitida(int index) override
    {
        return ItemAs<IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos>(index);
    }
    IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos *Add() override
    {
        return AddAs<IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos>();
    }
    IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos *Insert(int index) override
    {
        return InsertAs<IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos>(index);
    }

protected:
    void AfterConstruction() override
    {
        // The list's items are tagged in the singular, "FacturaEmitida", while the list itself is
        // registered by the root as "FacturasEmitidas". The two differ by two letters and are
        // easily mixed up.
        RegisterItem<TXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos>(QStringLiteral("FacturaEmitida"));
        TXMLNodeCollection::AfterConstruction();
    }
};

class TXMLLROEPJ240FacturasEmitidasConSGAltaPeticion : public TXMLNode, public IXMLLROEPJ240FacturasEmitidasConSGAltaPeticion
{
public:
    IXMLCabecera240Type_tiposcomplejos *Cabecera() override
    {
        return ChildAs<IXMLCabecera240Type_tiposcomplejos>(QStringLiteral("Cabecera"));
    }
    IXMLFacturasEmitidasConSGCodificadoType_tiposcomplejos *FacturasEmitidas() override
    {
        return ChildAs<IXMLFacturasEmitidasConSGCodificadoType_tiposcomplejos>(QStringLiteral("FacturasEmitidas"));
    }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLCabecera240Type_tiposcomplejos>(QStringLiteral("Cabecera"));
        // The class named here must implement the interface that FacturasEmitidas() asks for,
        // since the two meet only through the tag.
        RegisterChildNode<TXMLFacturasEmitidasConSGCodificadoType_tiposcomplejos>(QStringLiteral("FacturasEmitidas"));
    }
};

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasConSGAltaPeticion> NewLROEPJ240FacturasEmitidasConSGAltaPeticion()
{
    // fromUtf16 gets no length, so it reads up to the closing zero of the constant and makes a
    // QString of it.
    return XMLBinding::NewBoundDocument<IXMLLROEPJ240FacturasEmitidasConSGAltaPeticion,
                                        TXMLLROEPJ240FacturasEmitidasConSGAltaPeticion>(QString::fromUtf16(kRaiz),
                                                                                        EspacioNombres());
}

} // namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2
