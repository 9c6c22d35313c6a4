/*
 * Implements the nodes of the request and creates its document. The root gives access to the
 * header and the list of income records, and each record holds the invoice text and its income
 * details. Every class registers in AfterConstruction which class stands for each child element,
 * and its getters then return those children through their interfaces. A caller starts from the
 * entry function, fills the header and adds records through the list.
 */
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2.h"

#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/XMLDocument.h"

namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2 {

using XMLBinding::TXMLNode;
using XMLBinding::TXMLNodeCollection;

class TXMLIngresoConSGCodificadoType_tiposcomplejos : public TXMLNode, public IXMLIngresoConSGCodificadoType_tiposcomplejos
{
public:
    QString TicketBai() override { return ChildText(QStringLiteral("TicketBai")); }
    IXMLRentaIngresosType_tiposcomplejos *Renta() override
    {
        return ChildAs<IXMLRentaIngresosType_tiposcomplejos>(QStringLiteral("Renta"));
    }
    // The value is handed on unchanged, so the caller must already have encoded the invoice as
    // Base64.
    void SetTicketBai(const QString &value) override { SetChildText(QStringLiteral("TicketBai"), value); }

protected:
    // The element name must match the one in Renta(), and the class registered must implement the
    // interface requested there.
    void AfterConstruction() override { RegisterChildNode<TXMLRentaIngresosType_tiposcomplejos>(QStringLiteral("Renta")); }
};

class TXMLIngresosConSGCodificadoType_tiposcomplejos : public TXMLNodeCollection,
                                                       public IXMLIngresosConSGCodificadoType_tiposcomplejos
{
public:
    IXMLIngresoConSGCodificadoType_tiposcomplejos *Ingreso(int index) override
    {
        return ItemAs<IXMLIngresoConSGCodificadoType_tiposcomplejos>(index);
    }
    // Returns the new record through its interface, ready for the caller to fill in.
    IXMLIngresoConSGCodificadoType_tiposcomplejos *Add() override
    {
        return AddAs<IXMLIngresoConSGCodificadoType_tiposcomplejos>();
    }
    IXMLIngresoConSGCodificadoType_tiposcomplejos *Insert(int index) override
    {
        return InsertAs<IXMLIngresoConSGCodificadoType_tiposcomplejos>(index);
    }

protected:
    void AfterConstruction() override
    {
        // This names both the element and the class of the list's items; Ingreso, Add and Insert
        // rely on that class implementing the record interface. The registration comes before the
        // base class's own step.
        RegisterItem<TXMLIngresoConSGCodificadoType_tiposcomplejos>(QStringLiteral("Ingreso"));
        TXMLNodeCollection::AfterConstruction();
    }
};

class TXMLLROEPF140IngresosConFacturaConSGAltaPeticion : public TXMLNode,
                                                         public IXMLLROEPF140IngresosConFacturaConSGAltaPeticion
{
public:
    IXMLCabecera140Type_tiposcomplejos *Cabecera() override
    {
        return ChildAs<IXMLCabecera140Type_tiposcomplejos>(QStringLiteral("Cabecera"));
    }
    IXMLIngresosConSGCodificadoType_tiposcomplejos *Ingresos() override
    {
        return ChildAs<IXMLIngresosConSGCodificadoType_tiposcomplejos>(QStringLiteral("Ingresos"));
    }

protected:
    void AfterConstruction() override
    {
        // Registering a child here and reading it in the getter are tied by the literal name
        // alone, so a renamed element must change in both places.
        RegisterChildNode<TXMLCabecera140Type_tiposcomplejos>(QStringLiteral("Cabecera"));
        RegisterChildNode<TXMLIngresosConSGCodificadoType_tiposcomplejos>(QStringLiteral("Ingresos"));
    }
};

QString EspacioNombres()
{
    // The qualification is needed: inside this namespace the plain name finds this function, which
    // takes no argument.
    return XMLBinding::LROE::EspacioNombres(QString::fromUtf16(kUnidad));
}

std::shared_ptr<IXMLLROEPF140IngresosConFacturaConSGAltaPeticion> NewLROEPF140IngresosConFacturaConSGAltaPeticion()
{
    // The namespace is worked out at each call, so the host must be configured before the document
    // is created.
    return XMLBinding::NewBoundDocument<IXMLLROEPF140IngresosConFacturaConSGAltaPeticion,
                                        TXMLLROEPF140IngresosConFacturaConSGAltaPeticion>(QString::fromUtf16(kRaiz),
                                                                                          EspacioNombres());
}

} // namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2
