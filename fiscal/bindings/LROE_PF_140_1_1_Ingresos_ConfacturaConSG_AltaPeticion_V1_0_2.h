#pragma once
// The registration request of LROE model 140, chapter 1.1: the income with invoice of a
// natural person, each record carrying the invoice's TicketBAI document whole, as Base64
// text, and its income details. Only created: the entry function makes a new document whose
// root stands in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposcomplejos.h"

#include <memory>

namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2";
inline constexpr char16_t kRaiz[] = u"LROEPF140IngresosConFacturaConSGAltaPeticion";

using IXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::IXMLNIFPersonaType<Unidad>;
using TXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::TXMLNIFPersonaType<Unidad>;
using IXMLCabecera140Type_tiposcomplejos = XMLBinding::LROE::IXMLCabeceraType<Unidad, 140>;
using TXMLCabecera140Type_tiposcomplejos = XMLBinding::LROE::TXMLCabeceraType<Unidad, 140>;
using IXMLDetalleRentaIngresosType_tiposcomplejos = XMLBinding::LROE::IXMLDetalleRentaIngresosType<Unidad>;
using TXMLDetalleRentaIngresosType_tiposcomplejos = XMLBinding::LROE::TXMLDetalleRentaIngresosType<Unidad>;
using IXMLRentaIngresosType_tiposcomplejos = XMLBinding::LROE::IXMLRentaIngresosType<Unidad>;
using TXMLRentaIngresosType_tiposcomplejos = XMLBinding::LROE::TXMLRentaIngresosType<Unidad>;

// A record "Ingreso".
class IXMLIngresoConSGCodificadoType_tiposcomplejos : public virtual XMLBinding::IXMLNode
{
public:
    virtual QString TicketBai() = 0;
    virtual IXMLRentaIngresosType_tiposcomplejos *Renta() = 0;
    virtual void SetTicketBai(const QString &value) = 0;
};

// The list "Ingresos" of records "Ingreso".
class IXMLIngresosConSGCodificadoType_tiposcomplejos : public virtual XMLBinding::IXMLNodeCollection
{
public:
    virtual IXMLIngresoConSGCodificadoType_tiposcomplejos *Ingreso(int index) = 0;
    virtual IXMLIngresoConSGCodificadoType_tiposcomplejos *Add() = 0;
    virtual IXMLIngresoConSGCodificadoType_tiposcomplejos *Insert(int index) = 0;
};

// The root "LROEPF140IngresosConFacturaConSGAltaPeticion".
class IXMLLROEPF140IngresosConFacturaConSGAltaPeticion : public virtual XMLBinding::IXMLNode
{
public:
    virtual IXMLCabecera140Type_tiposcomplejos *Cabecera() = 0;
    virtual IXMLIngresosConSGCodificadoType_tiposcomplejos *Ingresos() = 0;
};

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPF140IngresosConFacturaConSGAltaPeticion> NewLROEPF140IngresosConFacturaConSGAltaPeticion();

} // namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2
