#pragma once
// The registration request of LROE model 240, chapter 1.1: the issued invoices of a legal
// person, each record carrying the invoice's TicketBAI document whole, as Base64 text, and
// its other information of tax relevance. Only created: the entry function makes a new
// document whose root stands in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposcomplejos.h"

#include <memory>

namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2";
inline constexpr char16_t kRaiz[] = u"LROEPJ240FacturasEmitidasConSGAltaPeticion";

using IXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::IXMLNIFPersonaType<Unidad>;
using TXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::TXMLNIFPersonaType<Unidad>;
using IXMLCabecera240Type_tiposcomplejos = XMLBinding::LROE::IXMLCabeceraType<Unidad, 240>;
using TXMLCabecera240Type_tiposcomplejos = XMLBinding::LROE::TXMLCabeceraType<Unidad, 240>;
using IXMLDetalleInmuebleType_tiposcomplejos = XMLBinding::LROE::IXMLDetalleInmuebleType<Unidad>;
using TXMLDetalleInmuebleType_tiposcomplejos = XMLBinding::LROE::TXMLDetalleInmuebleType<Unidad>;
using IXMLInmueblesType_tiposcomplejos = XMLBinding::LROE::IXMLInmueblesType<Unidad>;
using TXMLInmueblesType_tiposcomplejos = XMLBinding::LROE::TXMLInmueblesType<Unidad>;
using IXMLEntidadSucedidaType_tiposcomplejos = XMLBinding::LROE::IXMLEntidadSucedidaType<Unidad>;
using TXMLEntidadSucedidaType_tiposcomplejos = XMLBinding::LROE::TXMLEntidadSucedidaType<Unidad>;
using IXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos =
    XMLBinding::LROE::IXMLOtraInformacionTrascendenciaTributariaType<Unidad>;
using TXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos =
    XMLBinding::LROE::TXMLOtraInformacionTrascendenciaTributariaType<Unidad>;

// A record "FacturaEmitida".
class IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos : public virtual XMLBinding::IXMLNode
{
public:
    virtual QString TicketBai() = 0;
    virtual IXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos *OtraInformacionTrascendenciaTributaria() = 0;
    virtual void SetTicketBai(const QString &value) = 0;
};

// The list "FacturasEmitidas" of records "FacturaEmitida".
class IXMLFacturasEmitidasConSGCodificadoType_tiposcomplejos : public virtual XMLBinding::IXMLNodeCollection
{
public:
    virtual IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos *FacturaEmitida(int index) = 0;
    virtual IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos *Add() = 0;
    virtual IXMLDetalleEmitidaConSGCodificadoType_tiposcomplejos *Insert(int index) = 0;
};

// The root "LROEPJ240FacturasEmitidasConSGAltaPeticion".
class IXMLLROEPJ240FacturasEmitidasConSGAltaPeticion : public virtual XMLBinding::IXMLNode
{
public:
    virtual IXMLCabecera240Type_tiposcomplejos *Cabecera() = 0;
    virtual IXMLFacturasEmitidasConSGCodificadoType_tiposcomplejos *FacturasEmitidas() = 0;
};

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasConSGAltaPeticion> NewLROEPJ240FacturasEmitidasConSGAltaPeticion();

} // namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2
