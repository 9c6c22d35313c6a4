/*
 * Reads the reply to a registration or modification request and gives typed access to the outcome
 * of each record. Only the record and its list are written out here; the root is an instance of
 * the shared reply template, which receives both list types as arguments. After loading, a caller
 * goes from the root to the list, picks a record by index, and reads its identification and its
 * state.
 */
#include "fiscal/bindings/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1 {

using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

class TXMLRegistroIngresoSinSGType_tiposcomplejos : public TXMLNode, public IXMLRegistroIngresoSinSGType_tiposcomplejos
{
public:
    IXMLIDFacturaType_tiposcomplejos *IDIngreso() override
    {
        return ChildAs<IXMLIDFacturaType_tiposcomplejos>(QStringLiteral("IDIngreso"));
    }
    IXMLSituacionRegistroType_tiposcomplejos *SituacionRegistro() override
    {
        return ChildAs<IXMLSituacionRegistroType_tiposcomplejos>(QStringLiteral("SituacionRegistro"));
    }

protected:
    void AfterConstruction() override
    {
        RegisterChildNode<TXMLIDFacturaType_tiposcomplejos>(QStringLiteral("IDIngreso"));
        RegisterChildNode<TXMLSituacionRegistroType_tiposcomplejos>(QStringLiteral("SituacionRegistro"));
    }
};

// The header declares this class without defining it and names it as an argument of the reply
// root. It must therefore keep this name and stay directly in this namespace, with its definition
// ahead of the Load function that puts the root to use.
class TXMLRegistrosIngresoSinSGType_tiposcomplejos : public TXMLNodeCollection, public IXMLRegistrosIngresoSinSGType_tiposcomplejos
{
public:
    IXMLRegistroIngresoSinSGType_tiposcomplejos *Registro(int index) override { return ItemAs<IXMLRegistroIngresoSinSGType_tiposcomplejos>(index); }
    // A reply is only read, yet Add and Insert have to be here: the interface declares them pure
    // virtual, and without them the class would be abstract and could not be created.
    IXMLRegistroIngresoSinSGType_tiposcomplejos *Add() override { return AddAs<IXMLRegistroIngresoSinSGType_tiposcomplejos>(); }
    IXMLRegistroIngresoSinSGType_tiposcomplejos *Insert(int index) override { return InsertAs<IXMLRegistroIngresoSinSGType_tiposcomplejos>(index); }

protected:
    void AfterConstruction() override
    {
        RegisterItem<TXMLRegistroIngresoSinSGType_tiposcomplejos>(QStringLiteral("Registro"));
        TXMLNodeCollection::AfterConstruction();
    }
};

QString EspacioNombres()
{
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPF140IngresosConFacturaSinSGAltaModifRespuesta> LoadLROEPF140IngresosConFacturaSinSGAltaModifRespuesta(const QString &fileName)
{
    return XMLBinding::LoadBoundDocument<IXMLLROEPF140IngresosConFacturaSinSGAltaModifRespuesta, TXMLLROEPF140IngresosConFacturaSinSGAltaModifRespuesta>(fileName, QString::fromUtf16(kRaiz), EspacioNombres());
}

} // namespace LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1
