#pragma once
// The tax authority's reply to a registration request of LROE model 140, chapter 1.1: header,
// presentation data and one record per invoice with its identification and its registration
// state. Only loaded: the entry function reads a reply file (outside input) whose root must
// stand in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposcomplejos.h"

#include <memory>

namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2";
inline constexpr char16_t kRaiz[] = u"LROEPF140IngresosConFacturaConSGAltaRespuesta";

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
using IXMLIdentificadorFacturaConSGType_tiposcomplejos = XMLBinding::LROE::IXMLIdentificadorFacturaConSGType<Unidad>;
using TXMLIdentificadorFacturaConSGType_tiposcomplejos = XMLBinding::LROE::TXMLIdentificadorFacturaConSGType<Unidad>;
using IXMLRegistroFacturaConSGType_tiposcomplejos = XMLBinding::LROE::IXMLRegistroFacturaConSGType<Unidad>;
using TXMLRegistroFacturaConSGType_tiposcomplejos = XMLBinding::LROE::TXMLRegistroFacturaConSGType<Unidad>;
using IXMLRegistrosFacturaConSGType_tiposcomplejos = XMLBinding::LROE::IXMLRegistrosFacturaConSGType<Unidad>;
using TXMLRegistrosFacturaConSGType_tiposcomplejos = XMLBinding::LROE::TXMLRegistrosFacturaConSGType<Unidad>;

// The root "LROEPF140IngresosConFacturaConSGAltaRespuesta".
using IXMLLROEPF140IngresosConFacturaConSGAltaRespuesta =
    XMLBinding::LROE::IXMLRespuestaAlta<Unidad, IXMLCabecera140Type_tiposcomplejos, IXMLRegistrosFacturaConSGType_tiposcomplejos>;
using TXMLLROEPF140IngresosConFacturaConSGAltaRespuesta =
    XMLBinding::LROE::TXMLRespuestaAlta<Unidad, IXMLCabecera140Type_tiposcomplejos, TXMLCabecera140Type_tiposcomplejos,
                                        IXMLRegistrosFacturaConSGType_tiposcomplejos, TXMLRegistrosFacturaConSGType_tiposcomplejos>;

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPF140IngresosConFacturaConSGAltaRespuesta> LoadLROEPF140IngresosConFacturaConSGAltaRespuesta(const QString &fileName);

} // namespace LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaRespuesta_V1_0_2
