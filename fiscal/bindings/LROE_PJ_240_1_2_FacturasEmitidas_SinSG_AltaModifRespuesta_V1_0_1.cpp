/*
 * Loads the reply to a registration or modification request and supplies the record types that the
 * shared reply template lacks for this chapter. The template provides the root; the list and its
 * records are defined here, and each record leads to the invoice's identification and its
 * registration state. The entry function passes the file to the shared loader with the expected
 * root name and namespace.
 */
#include "fiscal/bindings/LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1 {

using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

class TXMLRegistroFacturaSinSGType_tiposcomplejos : public TXMLNode, public IXMLRegistroFacturaSinSGType_tiposcomplejos
{
public:
    IXMLIDFacturaType_tiposcomplejos *IDFactura() override
    {
        return ChildAs<IXMLIDFacturaType_tiposcomplejos>(QStringLiteral("IDFactura"));
    }
    IXMLSituacionRegistroType_tiposcomplejos *SituacionRegistro() override
    {
        return ChildAs<IXMLSituacionRegistroType_tiposcomplejos>(QStringLiteral("SituacionRegistro"));
    }

protected:
    void AfterConstruction() override
    {
        // Both children use shared classes in this unit's copies; the names must match those in
        // the accessors above.
        RegisterChildNode<TXMLIDFacturaType_tiposcomplejos>(QStringLiteral("IDFactura"));
        RegisterChildNode<TXMLSituacionRegistroType_tiposcomplejos>(QStringLiteral("SituacionRegistro"));
    }
};

// The header only declares this class, yet names it as an argument of the root type. Its full
// definition therefore has to stand in this source, ahead of the entry function that uses the
// root.
class TXMLRegistrosFacturaSinSGType_tiposcomplejos : public TXMLNodeCollection, public IXMLRegistrosFacturaSinSGType_tiposcomplejos
{
public:
    IXMLRegistroFacturaSinSGType_tiposcomplejos *Registro(int index) override { return ItemAs<IXMLRegistroFacturaSinSGType_tiposcomplejos>(index); }
    IXMLRegistroFacturaSinSGType_tiposcomplejos *Add() override { return AddAs<IXMLRegistroFacturaSinSGType_tiposcomplejos>(); }
    IXMLRegistroFacturaSinSGType_tiposcomplejos *Insert(int index) override { return InsertAs<IXMLRegistroFacturaSinSGType_tiposcomplejos>(index); }

protected:
    void AfterConstruction() override
    {
        // "Registro" is the element name of a single record, not of the list around it; it is set
        // before the base step runs.
        RegisterItem<TXMLRegistroFacturaSinSGType_tiposcomplejos>(QStringLiteral("Registro"));
        TXMLNodeCollection::AfterConstruction();
    }
};

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta> LoadLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta(const QString &fileName)
{
    return XMLBinding::LoadBoundDocument<IXMLLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta, TXMLLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta>(fileName, QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1
