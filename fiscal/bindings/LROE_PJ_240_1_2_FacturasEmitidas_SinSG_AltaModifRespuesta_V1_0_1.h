#pragma once
// The tax authority's reply to a registration or modification request of LROE model 240, chapter 1.2:
// header, presentation data and one record per document with its identification ("IDFactura")
// and its registration state. Only loaded: the entry function reads a reply file (outside
// input) whose root must stand in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposcomplejos.h"

#include <memory>

namespace LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1";
inline constexpr char16_t kRaiz[] = u"LROEPJ240FacturasEmitidasSinSGAltaModifRespuesta";

using IXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::IXMLNIFPersonaType<Unidad>;
using TXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::TXMLNIFPersonaType<Unidad>;
using IXMLCabecera240Type_tiposcomplejos = XMLBinding::LROE::IXMLCabeceraType<Unidad, 240>;
using TXMLCabecera240Type_tiposcomplejos = XMLBinding::LROE::TXMLCabeceraType<Unidad, 240>;
using IXMLDatosPresentacionType_tiposcomplejos = XMLBinding::LROE::IXMLDatosPresentacionType<Unidad>;
using TXMLDatosPresentacionType_tiposcomplejos = XMLBinding::LROE::TXMLDatosPresentacionType<Unidad>;
using IXMLIDFacturaType_tiposcomplejos = XMLBinding::LROE::IXMLIDFacturaType<Unidad>;
using TXMLIDFacturaType_tiposcomplejos = XMLBinding::LROE::TXMLIDFacturaType<Unidad>;
using IXMLSituacionRegistroType_tiposcomplejos = XMLBinding::LROE::IXMLSituacionRegistroType<Unidad>;
using TXMLSituacionRegistroType_tiposcomplejos = XMLBinding::LROE::TXMLSituacionRegistroType<Unidad>;

// A record "Registro".
class IXMLRegistroFacturaSinSGType_tiposcomplejos : public virtual XMLBinding::IXMLNode
{
public:
    virtual IXMLIDFacturaType_tiposcomplejos *IDFactura() = 0;
    virtual IXMLSituacionRegistroType_tiposcomplejos *SituacionRegistro() = 0;
};

// The list "Registros" of records "Registro".
class IXMLRegistrosFacturaSinSGType_tiposcomplejos : public virtual XMLBinding::IXMLNodeCollection
{
public:
    virtual IXMLRegistroFacturaSinSGType_tiposcomplejos *Registro(int index) = 0;
    virtual IXMLRegistroFacturaSinSGType_tiposcomplejos *Add() = 0;
    virtual IXMLRegistroFacturaSinSGType_tiposcomplejos *Insert(int index) = 0;
};
class TXMLRegistrosFacturaSinSGType_tiposcomplejos;

// The root "LROEPJ240FacturasEmitidasSinSGAltaModifRespuesta".
using IXMLLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta =
    XMLBinding::LROE::IXMLRespuestaAlta<Unidad, IXMLCabecera240Type_tiposcomplejos, IXMLRegistrosFacturaSinSGType_tiposcomplejos>;
using TXMLLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta =
    XMLBinding::LROE::TXMLRespuestaAlta<Unidad, IXMLCabecera240Type_tiposcomplejos, TXMLCabecera240Type_tiposcomplejos,
                                        IXMLRegistrosFacturaSinSGType_tiposcomplejos, TXMLRegistrosFacturaSinSGType_tiposcomplejos>;

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta> LoadLROEPJ240FacturasEmitidasSinSGAltaModifRespuesta(const QString &fileName);

} // namespace LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifRespuesta_V1_0_1
