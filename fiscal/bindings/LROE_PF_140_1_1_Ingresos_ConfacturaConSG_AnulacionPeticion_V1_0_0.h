#pragma once
// The cancellation request of LROE model 140, chapter 1.1: the income with invoice of a natural
// person whose registration is withdrawn, each record carrying the invoice's TicketBAI
// cancellation document whole, as Base64 text. Only created: the entry function makes a new
// document whose root stands in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposanulacion.h"

#include <memory>

namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0";
inline constexpr char16_t kRaiz[] = u"LROEPF140IngresosConFacturaConSGAnulacionPeticion";

using IXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::IXMLNIFPersonaType<Unidad>;
using TXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::TXMLNIFPersonaType<Unidad>;
using IXMLCabecera140Type_tiposcomplejos = XMLBinding::LROE::IXMLCabeceraType<Unidad, 140>;
using TXMLCabecera140Type_tiposcomplejos = XMLBinding::LROE::TXMLCabeceraType<Unidad, 140>;
using IXMLAnulacionFacturaConSGType_tiposanulacion = XMLBinding::LROE::IXMLAnulacionFacturaConSGType<Unidad>;
using TXMLAnulacionFacturaConSGType_tiposanulacion = XMLBinding::LROE::TXMLAnulacionFacturaConSGType<Unidad>;

// The list "Ingresos" of records "Ingreso".
class IXMLAnulacionesIngresosConSGType_tiposanulacion : public virtual XMLBinding::IXMLNodeCollection
{
public:
    virtual IXMLAnulacionFacturaConSGType_tiposanulacion *Ingreso(int index) = 0;
    virtual IXMLAnulacionFacturaConSGType_tiposanulacion *Add() = 0;
    virtual IXMLAnulacionFacturaConSGType_tiposanulacion *Insert(int index) = 0;
};

// The root "LROEPF140IngresosConFacturaConSGAnulacionPeticion".
class IXMLLROEPF140IngresosConFacturaConSGAnulacionPeticion : public virtual XMLBinding::IXMLNode
{
public:
    virtual IXMLCabecera140Type_tiposcomplejos *Cabecera() = 0;
    virtual IXMLAnulacionesIngresosConSGType_tiposanulacion *Ingresos() = 0;
};

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPF140IngresosConFacturaConSGAnulacionPeticion> NewLROEPF140IngresosConFacturaConSGAnulacionPeticion();

} // namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionPeticion_V1_0_0
