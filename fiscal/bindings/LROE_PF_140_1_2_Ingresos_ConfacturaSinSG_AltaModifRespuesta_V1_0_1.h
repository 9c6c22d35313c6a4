#pragma once
// The tax authority's reply to a registration or modification request of LROE model 140, chapter 1.2:
// header, presentation data and one record per document with its identification ("IDIngreso")
// and its registration state. Only loaded: the entry function reads a reply file (outside
// input) whose root must stand in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposcomplejos.h"

#include <memory>

namespace LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

inline constexpr char16_t kUnidad[] = u"LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1";
inline constexpr char16_t kRaiz[] = u"LROEPF140IngresosConFacturaSinSGAltaModifRespuesta";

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

// A record "Registro".
class IXMLRegistroIngresoSinSGType_tiposcomplejos : public virtual XMLBinding::IXMLNode
{
public:
    virtual IXMLIDFacturaType_tiposcomplejos *IDIngreso() = 0;
    virtual IXMLSituacionRegistroType_tiposcomplejos *SituacionRegistro() = 0;
};

// The list "Registros" of records "Registro".
class IXMLRegistrosIngresoSinSGType_tiposcomplejos : public virtual XMLBinding::IXMLNodeCollection
{
public:
    virtual IXMLRegistroIngresoSinSGType_tiposcomplejos *Registro(int index) = 0;
    virtual IXMLRegistroIngresoSinSGType_tiposcomplejos *Add() = 0;
    virtual IXMLRegistroIngresoSinSGType_tiposcomplejos *Insert(int index) = 0;
};
class TXMLRegistrosIngresoSinSGType_tiposcomplejos;

// The root "LROEPF140IngresosConFacturaSinSGAltaModifRespuesta".
using IXMLLROEPF140IngresosConFacturaSinSGAltaModifRespuesta =
    XMLBinding::LROE::IXMLRespuestaAlta<Unidad, IXMLCabecera140Type_tiposcomplejos, IXMLRegistrosIngresoSinSGType_tiposcomplejos>;
using TXMLLROEPF140IngresosConFacturaSinSGAltaModifRespuesta =
    XMLBinding::LROE::TXMLRespuestaAlta<Unidad, IXMLCabecera140Type_tiposcomplejos, TXMLCabecera140Type_tiposcomplejos,
                                        IXMLRegistrosIngresoSinSGType_tiposcomplejos, TXMLRegistrosIngresoSinSGType_tiposcomplejos>;

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

std::shared_ptr<IXMLLROEPF140IngresosConFacturaSinSGAltaModifRespuesta> LoadLROEPF140IngresosConFacturaSinSGAltaModifRespuesta(const QString &fileName);

} // namespace LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifRespuesta_V1_0_1
