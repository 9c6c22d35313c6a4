#pragma once
// The tax authority's reply to a cancellation request of LROE model 240, chapter 1.1: header,
// presentation data and one record per invoice with its identification (with
// "AnulacionTicketBai" where the registration reply has "TicketBai") and the result of its
// cancellation. Only loaded: the entry function reads a reply file (outside input) whose root
// must stand in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposanulacion.h"

#include <memory>

namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0";
inline constexpr char16_t kRaiz[] = u"LROEPJ240FacturasEmitidasConSGAnulacionRespuesta";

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
using IXMLAnulacionIdentificadorFacturaConSGType_tiposanulacion =
    XMLBinding::LROE::IXMLAnulacionIdentificadorFacturaConSGType<Unidad>;
using TXMLAnulacionIdentificadorFacturaConSGType_tiposanulacion =
    XMLBinding::LROE::TXMLAnulacionIdentificadorFacturaConSGType<Unidad>;
using IXMLRegistroAnulacionFacturaConSGType_tiposanulacion = XMLBinding::LROE::IXMLRegistroAnulacionFacturaConSGType<Unidad>;
using TXMLRegistroAnulacionFacturaConSGType_tiposanulacion = XMLBinding::LROE::TXMLRegistroAnulacionFacturaConSGType<Unidad>;
using IXMLRegistrosAnulacionFacturaConSGType_tiposanulacion = XMLBinding::LROE::IXMLRegistrosAnulacionFacturaConSGType<Unidad>;
using TXMLRegistrosAnulacionFacturaConSGType_tiposanulacion = XMLBinding::LROE::TXMLRegistrosAnulacionFacturaConSGType<Unidad>;

// The root "LROEPJ240FacturasEmitidasConSGAnulacionRespuesta": the outline of a registration reply.
using IXMLLROEPJ240FacturasEmitidasConSGAnulacionRespuesta =
    XMLBinding::LROE::IXMLRespuestaAlta<Unidad, IXMLCabecera240Type_tiposcomplejos, IXMLRegistrosAnulacionFacturaConSGType_tiposanulacion>;
using TXMLLROEPJ240FacturasEmitidasConSGAnulacionRespuesta =
    XMLBinding::LROE::TXMLRespuestaAlta<Unidad, IXMLCabecera240Type_tiposcomplejos, TXMLCabecera240Type_tiposcomplejos,
                                        IXMLRegistrosAnulacionFacturaConSGType_tiposanulacion,
                                        TXMLRegistrosAnulacionFacturaConSGType_tiposanulacion>;

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPJ240FacturasEmitidasConSGAnulacionRespuesta> LoadLROEPJ240FacturasEmitidasConSGAnulacionRespuesta(const QString &fileName);

} // namespace LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AnulacionRespuesta_V1_0_0
