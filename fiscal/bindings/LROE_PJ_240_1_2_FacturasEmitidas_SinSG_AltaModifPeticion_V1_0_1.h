/*
 * Gives callers the interfaces for filling in the request and gives the source the classes to
 * register. The aliases come in pairs: the IXML name is the interface handed out, the TXML name
 * the class behind it. Both are shared templates stamped with this unit's tag, so the same shared
 * type taken from another unit is a different C++ type and cannot be passed here. A caller makes
 * the root, fills its header, adds records to the list and fills each one through its accessors.
 */
#pragma once
// The registration-and-modification request of LROE model 240, chapter 1.2: the issued
// invoices of a legal person, each record stating the invoice element by element (recipients,
// invoice header with its rectification data, invoice data with keys, tax breakdown and other
// information of tax relevance). The header's "Operacion" tells a registration ("A00") from a
// modification ("M00"). Only created: the entry function makes a new document whose root
// stands in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposcomplejos_factura.h"

#include <memory>

namespace LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

// The text from which the unit's namespace is derived. It repeats the name of the C++ namespace,
// but nothing in the language ties the two: a change of version, say from V1_0_1 to a later one,
// has to be made in both. It is turned into a QString without a length, so it relies on the
// terminating zero that the literal brings.
inline constexpr char16_t kUnidad[] = u"LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1";
// The name given to the root element when the document is made. It goes to the document function
// together with the namespace, and the two have to belong to the same schema version.
inline constexpr char16_t kRaiz[] = u"LROEPJ240FacturasEmitidasSinSGAltaModifPeticion";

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
using IXMLIDFacturaType_tiposcomplejos = XMLBinding::LROE::IXMLIDFacturaType<Unidad>;
using TXMLIDFacturaType_tiposcomplejos = XMLBinding::LROE::TXMLIDFacturaType<Unidad>;
using IXMLTipoDesgloseType_tiposcomplejos = XMLBinding::LROE::IXMLTipoDesgloseType<Unidad>;
using TXMLTipoDesgloseType_tiposcomplejos = XMLBinding::LROE::TXMLTipoDesgloseType<Unidad>;
using IXMLDesgloseOperacionType_tiposcomplejos = XMLBinding::LROE::IXMLDesgloseOperacionType<Unidad>;
using TXMLDesgloseOperacionType_tiposcomplejos = XMLBinding::LROE::TXMLDesgloseOperacionType<Unidad>;
using IXMLDesgloseFacturaType_tiposcomplejos = XMLBinding::LROE::IXMLDesgloseFacturaType<Unidad>;
using TXMLDesgloseFacturaType_tiposcomplejos = XMLBinding::LROE::TXMLDesgloseFacturaType<Unidad>;
using IXMLSujetaType_tiposcomplejos = XMLBinding::LROE::IXMLSujetaType<Unidad>;
using TXMLSujetaType_tiposcomplejos = XMLBinding::LROE::TXMLSujetaType<Unidad>;
using IXMLExentaType_tiposcomplejos = XMLBinding::LROE::IXMLExentaType<Unidad>;
using TXMLExentaType_tiposcomplejos = XMLBinding::LROE::TXMLExentaType<Unidad>;
using IXMLDetalleExentaType_tiposcomplejos = XMLBinding::LROE::IXMLDetalleExentaType<Unidad>;
using TXMLDetalleExentaType_tiposcomplejos = XMLBinding::LROE::TXMLDetalleExentaType<Unidad>;
using IXMLNoExentaType_tiposcomplejos = XMLBinding::LROE::IXMLNoExentaType<Unidad>;
using TXMLNoExentaType_tiposcomplejos = XMLBinding::LROE::TXMLNoExentaType<Unidad>;
using IXMLDetalleNoExentaType_tiposcomplejos = XMLBinding::LROE::IXMLDetalleNoExentaType<Unidad>;
using TXMLDetalleNoExentaType_tiposcomplejos = XMLBinding::LROE::TXMLDetalleNoExentaType<Unidad>;
using IXMLDesgloseIVAType_tiposcomplejos = XMLBinding::LROE::IXMLDesgloseIVAType<Unidad>;
using TXMLDesgloseIVAType_tiposcomplejos = XMLBinding::LROE::TXMLDesgloseIVAType<Unidad>;
using IXMLImportesDetalleIVAType_tiposcomplejos = XMLBinding::LROE::IXMLImportesDetalleIVAType<Unidad>;
using TXMLImportesDetalleIVAType_tiposcomplejos = XMLBinding::LROE::TXMLImportesDetalleIVAType<Unidad>;
using IXMLNoSujetaType_tiposcomplejos = XMLBinding::LROE::IXMLNoSujetaType<Unidad>;
using TXMLNoSujetaType_tiposcomplejos = XMLBinding::LROE::TXMLNoSujetaType<Unidad>;
using IXMLDetalleNoSujetaType_tiposcomplejos = XMLBinding::LROE::IXMLDetalleNoSujetaType<Unidad>;
using TXMLDetalleNoSujetaType_tiposcomplejos = XMLBinding::LROE::TXMLDetalleNoSujetaType<Unidad>;
using IXMLDestinatariosType_tiposcomplejos = XMLBinding::LROE::IXMLDestinatariosType<Unidad>;
using TXMLDestinatariosType_tiposcomplejos = XMLBinding::LROE::TXMLDestinatariosType<Unidad>;
using IXMLDocumentoPersonaCodigoPostalType_tiposcomplejos =
    XMLBinding::LROE::IXMLDocumentoPersonaCodigoPostalType<Unidad>;
using TXMLDocumentoPersonaCodigoPostalType_tiposcomplejos =
    XMLBinding::LROE::TXMLDocumentoPersonaCodigoPostalType<Unidad>;
using IXMLIDOtroType_tiposcomplejos = XMLBinding::LROE::IXMLIDOtroType<Unidad>;
using TXMLIDOtroType_tiposcomplejos = XMLBinding::LROE::TXMLIDOtroType<Unidad>;
using IXMLCabeceraFacturaType_tiposcomplejos = XMLBinding::LROE::IXMLCabeceraFacturaType<Unidad>;
using TXMLCabeceraFacturaType_tiposcomplejos = XMLBinding::LROE::TXMLCabeceraFacturaType<Unidad>;
using IXMLFacturaRectificativaImporteType_tiposcomplejos =
    XMLBinding::LROE::IXMLFacturaRectificativaImporteType<Unidad>;
using TXMLFacturaRectificativaImporteType_tiposcomplejos =
    XMLBinding::LROE::TXMLFacturaRectificativaImporteType<Unidad>;
using IXMLImporteRectificacionSustitutivaType_tiposcomplejos =
    XMLBinding::LROE::IXMLImporteRectificacionSustitutivaType<Unidad>;
using TXMLImporteRectificacionSustitutivaType_tiposcomplejos =
    XMLBinding::LROE::TXMLImporteRectificacionSustitutivaType<Unidad>;
using IXMLFacturasRectificadasSustituidasType_tiposcomplejos =
    XMLBinding::LROE::IXMLFacturasRectificadasSustituidasType<Unidad>;
using TXMLFacturasRectificadasSustituidasType_tiposcomplejos =
    XMLBinding::LROE::TXMLFacturasRectificadasSustituidasType<Unidad>;
using IXMLDatosFacturaEmitidaType_tiposcomplejos = XMLBinding::LROE::IXMLDatosFacturaType<Unidad>;
using TXMLDatosFacturaEmitidaType_tiposcomplejos = XMLBinding::LROE::TXMLDatosFacturaType<Unidad>;
using IXMLClavesFacturaEmitidaType_tiposcomplejos = XMLBinding::LROE::IXMLClavesType<Unidad>;
using TXMLClavesFacturaEmitidaType_tiposcomplejos = XMLBinding::LROE::TXMLClavesType<Unidad>;
using IXMLIDClaveFacturaEmitidaType_tiposcomplejos = XMLBinding::LROE::IXMLIDClaveType<Unidad>;
using TXMLIDClaveFacturaEmitidaType_tiposcomplejos = XMLBinding::LROE::TXMLIDClaveType<Unidad>;

// A record "FacturaEmitida": the invoice and its other information of tax relevance.
class IXMLDetalleEmitidaSinSGType_tiposcomplejos
    : public XMLBinding::LROE::IXMLFacturaSinSGType<Unidad, IXMLDatosFacturaEmitidaType_tiposcomplejos>
{
public:
    // The one accessor that this record adds to the shared invoice interface; the recipients, the
    // invoice header and the invoice data come from the base. A further child needs an accessor
    // here, and in the source both its override and its registration.
    virtual IXMLOtraInformacionTrascendenciaTributariaType_tiposcomplejos *OtraInformacionTrascendenciaTributaria() = 0;
};

// The list "FacturasEmitidas" of records "FacturaEmitida".
class IXMLFacturasEmitidasSinSGType_tiposcomplejos : public virtual XMLBinding::IXMLNodeCollection
{
public:
    // Reaches a record already in the list by its position. It returns the record's interface, so
    // the caller needs no cast from the general node type.
    virtual IXMLDetalleEmitidaSinSGType_tiposcomplejos *FacturaEmitida(int index) = 0;
    // Makes a new record and returns it for filling in. One call stands for one invoice: a request
    // with three invoices takes three calls, each followed by setting the values of the record it
    // returned.
    virtual IXMLDetalleEmitidaSinSGType_tiposcomplejos *Add() = 0;
    // Like Add, but the caller chooses the position of the new record. Indexes noted down earlier
    // for records at or after that position no longer point to the same records.
    virtual IXMLDetalleEmitidaSinSGType_tiposcomplejos *Insert(int index) = 0;
};

// The root "LROEPJ240FacturasEmitidasSinSGAltaModifPeticion".
class IXMLLROEPJ240FacturasEmitidasSinSGAltaModifPeticion : public virtual XMLBinding::IXMLNode
{
public:
    // The header type carries the model number 240 as a template argument, so a header type made
    // for another model number does not fit here, even within this unit.
    virtual IXMLCabecera240Type_tiposcomplejos *Cabecera() = 0;
    // The way to the records: FacturasEmitidas()->Add() yields the first one in a new request. The
    // list is a node of the root, so callers fetch it here and do not make one themselves.
    virtual IXMLFacturasEmitidasSinSGType_tiposcomplejos *FacturasEmitidas() = 0;
};

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

// Returns the root, and with it the one owning pointer this header hands out; the accessors return
// plain pointers, which the caller must not delete. Keep the returned pointer for as long as nodes
// reached through it are in use.
std::shared_ptr<IXMLLROEPJ240FacturasEmitidasSinSGAltaModifPeticion> NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();

} // namespace LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1
