#pragma once
// The tax authority's reply to a registration request of LROE model 240, chapter 1.1: header,
// presentation data and one record per invoice with its identification and its registration
// state. Only loaded: the entry function reads a reply file (outside input) whose root must
// stand in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposcomplejos.h"

#include <memory>

namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1";
inline constexpr char16_t kRaiz[] = u"LROEPJ240FacturasEmitidasConSGAltaRespuesta";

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
using IXMLIdentificadorFacturaConSGType_tiposcomplejos = XMLBinding::LROE::IXMLIdentificadorFacturaConSGType<Unidad>;
using TXMLIdentificadorFacturaConSGType_tiposcomplejos = XMLBinding::LROE::TXMLIdentificadorFacturaConSGType<Unidad>;
using IXMLRegistroFacturaConSGType_tiposcomplejos = XMLBinding::LROE::IXMLRegistroFacturaConSGType<Unidad>;
using TXMLRegistroFacturaConSGType_tiposcomplejos = XMLBinding::LROE::TXMLRegistroFacturaConSGType<Unidad>;
using IXMLRegistrosFacturaConSGType_tiposcomplejos = XMLBinding::LROE::IXMLRegistrosFacturaConSGType<Unidad>;
using TXMLRegistrosFacturaConSGType_tiposcomplejos = XMLBinding::LROE::TXMLRegistrosFacturaConSGType<Unidad>;

// The root "LROEPJ240FacturasEmitidasConSGAltaRespuesta".
using IXMLLROEPJ240FacturasEmitidasConSGAltaRespuesta =
    XMLBinding::LROE::IXMLRespuestaAlta<Unidad, IXMLCabecera240Type_tiposcomplejos, IXMLRegistrosFacturaConSGType_tiposcomplejos>;
using TXMLLROEPJ240FacturasEmitidasConSGAltaRespuesta =
    XMLBinding::LROE::TXMLRespuestaAlta<Unidad, IXMLCabecera240Type_tiposcomplejos, TXMLCabecera240Type_tiposcomplejos,
                                        IXMLRegistrosFacturaConSGType_tiposcomplejos, TXMLRegistrosFacturaConSGType_tiposcomplejos>;

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasConSGAltaRespuesta> LoadLROEPJ240FacturasEmitidasConSGAltaRespuesta(const QString &fileName);

} // namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaRespuesta_V1_0_1
