#pragma once
// The cancellation request of LROE model 240, chapter 1.1: the issued invoices of a legal person
// whose registration is withdrawn, each record carrying the invoice's TicketBAI cancellation
// document whole, as Base64 text. Only created: the entry function makes a new document whose
// root stands in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposanulacion.h"

#include <memory>

namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0";
inline constexpr char16_t kRaiz[] = u"LROEPJ240FacturasEmitidasConSGAnulacionPeticion";

using IXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::IXMLNIFPersonaType<Unidad>;
using TXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::TXMLNIFPersonaType<Unidad>;
using IXMLCabecera240Type_tiposcomplejos = XMLBinding::LROE::IXMLCabeceraType<Unidad, 240>;
using TXMLCabecera240Type_tiposcomplejos = XMLBinding::LROE::TXMLCabeceraType<Unidad, 240>;
using IXMLAnulacionFacturaConSGType_tiposanulacion = XMLBinding::LROE::IXMLAnulacionFacturaConSGType<Unidad>;
using TXMLAnulacionFacturaConSGType_tiposanulacion = XMLBinding::LROE::TXMLAnulacionFacturaConSGType<Unidad>;

// The list "FacturasEmitidas" of records "FacturaEmitida".
class IXMLAnulacionesFacturasEmitidasConSGType_tiposanulacion : public virtual XMLBinding::IXMLNodeCollection
{
public:
    virtual IXMLAnulacionFacturaConSGType_tiposanulacion *FacturaEmitida(int index) = 0;
    virtual IXMLAnulacionFacturaConSGType_tiposanulacion *Add() = 0;
    virtual IXMLAnulacionFacturaConSGType_tiposanulacion *Insert(int index) = 0;
};

// The root "LROEPJ240FacturasEmitidasConSGAnulacionPeticion".
class IXMLLROEPJ240FacturasEmitidasConSGAnulacionPeticion : public virtual XMLBinding::IXMLNode
{
public:
    virtual IXMLCabecera240Type_tiposcomplejos *Cabecera() = 0;
    virtual IXMLAnulacionesFacturasEmitidasConSGType_tiposanulacion *FacturasEmitidas() = 0;
};

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasConSGAnulacionPeticion> NewLROEPJ240FacturasEmitidasConSGAnulacionPeticion();

} // namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionPeticion_V1_0_0
