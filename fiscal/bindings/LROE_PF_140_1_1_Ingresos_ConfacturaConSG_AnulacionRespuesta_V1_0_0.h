#pragma once
// The tax authority's reply to a cancellation request of LROE model 140, chapter 1.1: header,
// presentation data and one record per invoice with its identification (with
// "AnulacionTicketBai" where the registration reply has "TicketBai") and the result of its
// cancellation. Only loaded: the entry function reads a reply file (outside input) whose root
// must stand in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposanulacion.h"

#include <memory>

namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0";
inline constexpr char16_t kRaiz[] = u"LROEPF140IngresosConFacturaConSGAnulacionRespuesta";

using IXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::IXMLNIFPersonaType<Unidad>;
using TXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::TXMLNIFPersonaType<Unidad>;
using IXMLCabecera140Type_tiposcomplejos = XMLBinding::LROE::IXMLCabeceraType<Unidad, 140>;
using TXMLCabecera140Type_tiposcomplejos = XMLBinding::LROE::TXMLCabeceraType<Unidad, 140>;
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

// The root "LROEPF140IngresosConFacturaConSGAnulacionRespuesta": the outline of a registration reply.
using IXMLLROEPF140IngresosConFacturaConSGAnulacionRespuesta =
    XMLBinding::LROE::IXMLRespuestaAlta<Unidad, IXMLCabecera140Type_tiposcomplejos, IXMLRegistrosAnulacionFacturaConSGType_tiposanulacion>;
using TXMLLROEPF140IngresosConFacturaConSGAnulacionRespuesta =
    XMLBinding::LROE::TXMLRespuestaAlta<Unidad, IXMLCabecera140Type_tiposcomplejos, TXMLCabecera140Type_tiposcomplejos,
                                        IXMLRegistrosAnulacionFacturaConSGType_tiposanulacion,
                                        TXMLRegistrosAnulacionFacturaConSGType_tiposanulacion>;

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPF140IngresosConFacturaConSGAnulacionRespuesta> LoadLROEPF140IngresosConFacturaConSGAnulacionRespuesta(const QString &fileName);

} // namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AnulacionRespuesta_V1_0_0
