/*
 * Fixes the vocabulary of one request: it ties the shared invoice templates to this unit's tag and
 * adds the three interfaces that are particular to it, for a record, the list of records and the
 * root. Callers work with the IXML names only, while the TXML aliases serve the implementation,
 * which registers them as the classes behind the tags. Because the tag is part of each alias, a
 * node type of this unit does not convert to the like-named type of another unit. A request is
 * filled from the root down: first the header, then records added to the list, then the parts of
 * each record.
 */
#pragma once
// The registration-and-modification request of LROE model 140, chapter 1.2: the income with
// invoice of a natural person, each record pairing the invoice, stated element by element
// (recipients, invoice header with its rectification data, invoice data with keys and tax
// breakdown), with its income details ("Renta"). The header's "Operacion" tells a registration
// ("A00") from a modification ("M00"). Only created: the entry function makes a new document
// whose root stands in the unit's namespace (LROEEspacioNombres.h).
#include "fiscal/bindings/LROE_tiposcomplejos_factura.h"

#include <memory>

namespace LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3 {

// The tag that makes this unit's copies of the shared types its own.
struct Unidad;

// This text is data, not just a label: EspacioNombres() derives the XML namespace from it, so
// altering one character, the version at its end included, changes the namespace of the documents
// made. It repeats the name of the C++ namespace, but nothing ties the two together, so they have
// to be kept equal by hand.
inline constexpr char16_t kUnidad[] = u"LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3";
// The tag of the root element, passed as it stands when a document is made. It cannot be derived
// from kUnidad: it has no underscores, chapter or version, and it spells "ConFactura" where
// kUnidad has "Confactura". XML names are case-sensitive, so that capital matters.
inline constexpr char16_t kRaiz[] = u"LROEPF140IngresosConFacturaSinSGAltaModifPeticion";

using IXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::IXMLNIFPersonaType<Unidad>;
using TXMLNIFPersonaType_tiposcomplejos = XMLBinding::LROE::TXMLNIFPersonaType<Unidad>;
using IXMLCabecera140Type_tiposcomplejos = XMLBinding::LROE::IXMLCabeceraType<Unidad, 140>;
using TXMLCabecera140Type_tiposcomplejos = XMLBinding::LROE::TXMLCabeceraType<Unidad, 140>;
using IXMLDetalleRentaIngresosType_tiposcomplejos = XMLBinding::LROE::IXMLDetalleRentaIngresosType<Unidad>;
using TXMLDetalleRentaIngresosType_tiposcomplejos = XMLBinding::LROE::TXMLDetalleRentaIngresosType<Unidad>;
using IXMLRentaIngresosType_tiposcomplejos = XMLBinding::LROE::IXMLRentaIngresosType<Unidad>;
using TXMLRentaIngresosType_tiposcomplejos = XMLBinding::LROE::TXMLRentaIngresosType<Unidad>;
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
using IXMLDatosFacturaIngresoType_tiposcomplejos = XMLBinding::LROE::IXMLDatosFacturaType<Unidad>;
using TXMLDatosFacturaIngresoType_tiposcomplejos = XMLBinding::LROE::TXMLDatosFacturaType<Unidad>;
using IXMLClavesIngresoType_tiposcomplejos = XMLBinding::LROE::IXMLClavesType<Unidad>;
using TXMLClavesIngresoType_tiposcomplejos = XMLBinding::LROE::TXMLClavesType<Unidad>;
using IXMLIDClaveIngresoType_tiposcomplejos = XMLBinding::LROE::IXMLIDClaveType<Unidad>;
using TXMLIDClaveIngresoType_tiposcomplejos = XMLBinding::LROE::TXMLIDClaveType<Unidad>;

// "Factura": the invoice of a record.
using IXMLFacturaSinSGType_tiposcomplejos =
    XMLBinding::LROE::IXMLFacturaSinSGType<Unidad, IXMLDatosFacturaIngresoType_tiposcomplejos>;
using TXMLFacturaSinSGType_tiposcomplejos =
    XMLBinding::LROE::TXMLFacturaSinSGType<Unidad, IXMLDatosFacturaIngresoType_tiposcomplejos,
                                           TXMLDatosFacturaIngresoType_tiposcomplejos>;

// A record "Ingreso": the invoice and its income details.
class IXMLIngresoSinSGType_tiposcomplejos : public virtual XMLBinding::IXMLNode
{
public:
    // The invoice type is put together from two parts: the shared outline and, as a template
    // argument, the type of its invoice data. That argument is this unit's income variant, so the
    // data reached through the invoice has the income types aliased above.
    virtual IXMLFacturaSinSGType_tiposcomplejos *Factura() = 0;
    // The income details sit beside the invoice, not inside it. A record is therefore filled
    // through two separate branches, and filling one does not fill the other.
    virtual IXMLRentaIngresosType_tiposcomplejos *Renta() = 0;
};

// The list "Ingresos" of records "Ingreso".
class IXMLIngresosSinSGType_tiposcomplejos : public virtual XMLBinding::IXMLNodeCollection
{
public:
    // Gives access to a record already in the list by its position. A position holds only until
    // the list changes: after an insertion in front of it, the same record answers to a higher
    // index.
    virtual IXMLIngresoSinSGType_tiposcomplejos *Ingreso(int index) = 0;
    // Takes no data. The new record comes back as an interface, and the caller completes it
    // through Factura() and Renta().
    virtual IXMLIngresoSinSGType_tiposcomplejos *Add() = 0;
    // Like Add(), but the caller chooses the position, for when the order of the records in the
    // document matters.
    virtual IXMLIngresoSinSGType_tiposcomplejos *Insert(int index) = 0;
};

// The root "LROEPF140IngresosConFacturaSinSGAltaModifPeticion".
class IXMLLROEPF140IngresosConFacturaSinSGAltaModifPeticion : public virtual XMLBinding::IXMLNode
{
public:
    // There is one header for the whole document, and it carries the operation, so all records in
    // a request share it. A batch with two new invoices and one modified invoice thus needs two
    // documents: one with "A00" and two records, one with "M00" and one record. The 140 in the
    // header's type makes it distinct from the header of another model.
    virtual IXMLCabecera140Type_tiposcomplejos *Cabecera() = 0;
    // Returns the list node itself, not a record. Records are made through its Add() or Insert().
    virtual IXMLIngresosSinSGType_tiposcomplejos *Ingresos() = 0;
};

// The unit's namespace, with the schema host in force.
QString EspacioNombres();

// The caller receives the root element, not a separate document object, and each call starts
// another request. The result is a shared pointer, whereas the accessors below the root return
// plain pointers, so hold on to this one while working with the nodes reached through it.
std::shared_ptr<IXMLLROEPF140IngresosConFacturaSinSGAltaModifPeticion> NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();

} // namespace LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3
