// The chapter 1.2 registration-and-modification requests of models 240 and 140: roots and
// records, the invoice header and its rectification, the invoice data and keys, the
// recipients, each unit's own copies of the types, and validation against schemas written for
// these tests from the element tables.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3.h"
#include "fiscal/bindings/LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1.h"
#include "fiscal/bindings/XMLDocument.h"

#include "tests/fiscal/bindings/PruebaBindings.h"
#include "tests/fiscal/bindings/ValidacionEsquemaPrueba.h"

#include <gtest/gtest.h>

namespace M240 = LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1;
namespace M140 = LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3;

namespace PruebaAltaModif {

const QString kEsquema240 = QStringLiteral("LROE_PJ_240_1_2_AltaModifPeticion_escrito_para_pruebas.xsd");
const QString kEsquema140 = QStringLiteral("LROE_PF_140_1_2_AltaModifPeticion_escrito_para_pruebas.xsd");

// The header as the fiscal reporting writes it for chapter 1.2.
template <class ICabecera>
void EscribirCabecera(ICabecera *cabecera, const QString &modelo)
{
    cabecera->SetModelo(modelo);
    cabecera->SetCapitulo(QStringLiteral("1"));
    cabecera->SetSubcapitulo(QStringLiteral("1.2"));
    cabecera->SetOperacion(QStringLiteral("A00"));
    cabecera->SetVersion(QStringLiteral("1.0"));
    cabecera->SetEjercicio(2024);
    cabecera->ObligadoTributario()->SetNIF(QStringLiteral("B95000000"));
    cabecera->ObligadoTributario()->SetApellidosNombreRazonSocial(QStringLiteral("Talleres & Hijos, S.L."));
}

// An invoice of either model in table order: a NIF recipient, not issued by third parties, a
// rectification R2 by substitution with its amounts and one rectified invoice, one key, and a
// breakdown by invoice with one S1 line of two VAT lines.
template <class IFactura>
void EscribirFactura(IFactura *factura)
{
    auto *destinatario = factura->Destinatarios()->Add();
    destinatario->SetNIF(QStringLiteral("A48000000"));
    destinatario->SetApellidosNombreRazonSocial(QStringLiteral("Cliente \"Uno\" <S.A.>"));
    destinatario->SetCodigoPostal(QStringLiteral("48001"));
    factura->SetEmitidaPorTercerosODestinatario(QStringLiteral("N"));
    auto *cabecera = factura->CabeceraFactura();
    cabecera->SetSerieFactura(QStringLiteral("R"));
    cabecera->SetNumFactura(QStringLiteral("0007"));
    cabecera->SetFechaExpedicionFactura(QStringLiteral("16-12-2024"));
    auto *rectificativa = cabecera->FacturaRectificativa();
    rectificativa->SetCodigo(QStringLiteral("R2"));
    rectificativa->SetTipo(QStringLiteral("S"));
    auto *importes = rectificativa->ImporteRectificacionSustitutiva();
    importes->SetBaseRectificada(QStringLiteral("100.50"));
    importes->SetCuotaRectificada(QStringLiteral("21.11"));
    importes->SetCuotaRecargoRectificada(QStringLiteral("0.00"));
    auto *rectificada = cabecera->FacturasRectificadasSustituidas()->Add();
    rectificada->SetSerieFactura(QStringLiteral("FA"));
    rectificada->SetNumFactura(QStringLiteral("0003"));
    rectificada->SetFechaExpedicionFactura(QStringLiteral("02-12-2024"));
    auto *datos = factura->DatosFactura();
    datos->SetFechaOperacion(QStringLiteral("16-12-2024"));
    datos->SetDescripcionFactura(QStringLiteral("Rectificación & sustitución"));
    datos->SetImporteTotalFactura(QStringLiteral("-181.50"));
    datos->Claves()->Add()->SetClaveRegimenIvaOpTrascendencia(QStringLiteral("01"));
    auto *noExenta = factura->TipoDesglose()->DesgloseFactura()->Sujeta()->NoExenta()->Add();
    noExenta->SetTipoNoExenta(QStringLiteral("S1"));
    auto *iva = noExenta->DesgloseIVA()->Add();
    iva->SetBaseImponible(QStringLiteral("100.50"));
    iva->SetTipoImpositivo(QStringLiteral("21.00"));
    iva->SetCuotaImpuesto(QStringLiteral("21.11"));
    iva = noExenta->DesgloseIVA()->Add();
    iva->SetBaseImponible(QStringLiteral("-250.00"));
    iva->SetTipoImpositivo(QStringLiteral("10.00"));
    iva->SetCuotaImpuesto(QStringLiteral("-25.00"));
    iva->SetTipoRecargoEquivalencia(QStringLiteral("1.40"));
    iva->SetCuotaRecargoEquivalencia(QStringLiteral("-3.50"));
}

std::shared_ptr<M240::IXMLLROEPJ240FacturasEmitidasSinSGAltaModifPeticion> Peticion240()
{
    auto raiz = M240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();
    EscribirCabecera(raiz->Cabecera(), QStringLiteral("240"));
    auto *factura = raiz->FacturasEmitidas()->Add();
    EscribirFactura(factura);
    auto *otra = factura->OtraInformacionTrascendenciaTributaria();
    otra->SetNumRegistroAcuerdoFacturacion(QStringLiteral("AC-1"));
    otra->SetFacturacionDispAdicionalSegundaYQuinta(QStringLiteral("N"));
    return raiz;
}

// ---- Roots and records ------------------------------------------------------------------------

TEST(LROEAltaModifPeticion, UnDocumentoNuevoEsSuRaizEnElEspacioDeSuUnidad)
{
    const QString espacio240 = QStringLiteral("https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/"
                                              "LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1.xsd");
    EXPECT_EQ(M240::EspacioNombres(), espacio240);
    EXPECT_EQ(M240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion()->OwnerDocument()->XML(),
              QStringLiteral("<?xml version=\"1.0\"?><LROEPJ240FacturasEmitidasSinSGAltaModifPeticion xmlns=\"%1\"/>")
                  .arg(espacio240));
    // "ConFactura" in the root, "Confactura" in the namespace.
    EXPECT_EQ(M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion()->XML(),
              QStringLiteral("<LROEPF140IngresosConFacturaSinSGAltaModifPeticion xmlns=\"https://www.batuz.eus/fitxategiak/"
                             "batuz/LROE/esquemas/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3.xsd\"/>"));
}

TEST(LROEAltaModifPeticion, LasLecturasDeLaRaizFijanElOrden)
{
    auto a = M240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();
    a->Cabecera();
    a->FacturasEmitidas();
    auto b = M240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();
    b->FacturasEmitidas();
    b->Cabecera();
    EXPECT_TRUE(a->XML().endsWith(QStringLiteral("><Cabecera/><FacturasEmitidas/></LROEPJ240FacturasEmitidasSinSGAltaModifPeticion>")));
    EXPECT_TRUE(b->XML().endsWith(QStringLiteral("><FacturasEmitidas/><Cabecera/></LROEPJ240FacturasEmitidasSinSGAltaModifPeticion>")));
    auto c = M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    c->Ingresos();
    c->Cabecera();
    EXPECT_TRUE(c->XML().endsWith(QStringLiteral("><Ingresos/><Cabecera/></LROEPF140IngresosConFacturaSinSGAltaModifPeticion>")));
    // Each call makes a document of its own.
    EXPECT_EQ(M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion()->ChildCount(), 0);
}

TEST(LROEAltaModifPeticion, LosRegistrosSonDeLosTiposDeSuModelo)
{
    auto r240 = M240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();
    auto *primera = r240->FacturasEmitidas()->Add();
    auto *segunda = r240->FacturasEmitidas()->Add();
    ASSERT_EQ(r240->FacturasEmitidas()->Count(), 2);
    EXPECT_EQ(r240->FacturasEmitidas()->FacturaEmitida(0), primera);
    EXPECT_EQ(r240->FacturasEmitidas()->FacturaEmitida(1), segunda);
    EXPECT_EQ(primera->LocalName(), QStringLiteral("FacturaEmitida"));
    EXPECT_NE(XMLBinding::Supports<M240::IXMLDetalleEmitidaSinSGType_tiposcomplejos>(
                  static_cast<XMLBinding::IXMLNode *>(segunda)),
              nullptr);

    auto r140 = M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    auto *ingreso = r140->Ingresos()->Add();
    EXPECT_EQ(ingreso->LocalName(), QStringLiteral("Ingreso"));
    XMLBinding::IXMLNode *nodo = ingreso;
    EXPECT_NE(XMLBinding::Supports<M140::IXMLIngresoSinSGType_tiposcomplejos>(nodo), nullptr);
    EXPECT_EQ(XMLBinding::Supports<M240::IXMLDetalleEmitidaSinSGType_tiposcomplejos>(nodo), nullptr);

    // A node of one unit gives nothing as the other unit's copy of the same type.
    XMLBinding::IXMLNode *cabecera240 = primera->CabeceraFactura();
    XMLBinding::IXMLNode *cabecera140 = ingreso->Factura()->CabeceraFactura();
    EXPECT_EQ(XMLBinding::Supports<M140::IXMLCabeceraFacturaType_tiposcomplejos>(cabecera240), nullptr);
    EXPECT_EQ(XMLBinding::Supports<M240::IXMLCabeceraFacturaType_tiposcomplejos>(cabecera140), nullptr);
    EXPECT_NE(XMLBinding::Supports<M140::IXMLCabeceraFacturaType_tiposcomplejos>(cabecera140), nullptr);
    XMLBinding::IXMLNode *destinatarios = primera->Destinatarios();
    EXPECT_EQ(XMLBinding::Supports<M140::IXMLDestinatariosType_tiposcomplejos>(destinatarios), nullptr);
    EXPECT_EQ(MensajeDeError([&] { XMLBinding::AsInterface<M140::IXMLIDFacturaType_tiposcomplejos>(
                                       primera->CabeceraFactura()->FacturasRectificadasSustituidas()->Add()); }),
              QStringLiteral("Interface not supported"));
}

TEST(LROEAltaModifPeticion, UnIngresoCuyaRentaNoSeLeeNoLaTiene)
{
    auto raiz = M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    auto *ingreso = raiz->Ingresos()->Add();
    ingreso->Factura()->CabeceraFactura()->SetNumFactura(QStringLiteral("1"));
    EXPECT_EQ(ingreso->XML(), QStringLiteral("<Ingreso><Factura><CabeceraFactura><NumFactura>1</NumFactura></CabeceraFactura>"
                                             "</Factura></Ingreso>"));
    ingreso->Renta()->Add()->SetEpigrafe(QStringLiteral("501.1"));
    EXPECT_TRUE(ingreso->XML().endsWith(
        QStringLiteral("</Factura><Renta><DetalleRenta><Epigrafe>501.1</Epigrafe></DetalleRenta></Renta></Ingreso>")));
}

// ---- Invoice header and rectification ---------------------------------------------------------

TEST(LROEAltaModifPeticion, LaRectificacionTieneCodigoTipoEImportesYSusFacturas)
{
    auto raiz = M240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();
    auto *cabecera = raiz->FacturasEmitidas()->Add()->CabeceraFactura();
    auto *rectificativa = cabecera->FacturaRectificativa();
    rectificativa->SetCodigo(QStringLiteral("R1"));
    rectificativa->SetTipo(QStringLiteral("S"));
    rectificativa->ImporteRectificacionSustitutiva()->SetBaseRectificada(QStringLiteral("12.50"));
    rectificativa->ImporteRectificacionSustitutiva()->SetCuotaRectificada(QStringLiteral("2.63"));
    EXPECT_EQ(rectificativa->XML(),
              QStringLiteral("<FacturaRectificativa><Codigo>R1</Codigo><Tipo>S</Tipo><ImporteRectificacionSustitutiva>"
                             "<BaseRectificada>12.50</BaseRectificada><CuotaRectificada>2.63</CuotaRectificada>"
                             "</ImporteRectificacionSustitutiva></FacturaRectificativa>"));
    XMLBinding::IXMLNode *nodo = rectificativa;
    EXPECT_NE(XMLBinding::Supports<M240::IXMLFacturaRectificativaImporteType_tiposcomplejos>(nodo), nullptr);

    auto *rectificadas = cabecera->FacturasRectificadasSustituidas();
    rectificadas->Add()->SetNumFactura(QStringLiteral("0002"));
    auto *primera = rectificadas->Insert(0);
    primera->SetSerieFactura(QStringLiteral("FA"));
    primera->SetNumFactura(QStringLiteral("0001"));
    primera->SetFechaExpedicionFactura(QStringLiteral("01-12-2024"));
    ASSERT_EQ(rectificadas->Count(), 2);
    EXPECT_EQ(rectificadas->IDFacturaRectificadaSustituida(0), primera);
    EXPECT_EQ(rectificadas->IDFacturaRectificadaSustituida(1)->NumFactura(), QStringLiteral("0002"));
    EXPECT_EQ(primera->XML(), QStringLiteral("<IDFacturaRectificadaSustituida><SerieFactura>FA</SerieFactura>"
                                             "<NumFactura>0001</NumFactura><FechaExpedicionFactura>01-12-2024"
                                             "</FechaExpedicionFactura></IDFacturaRectificadaSustituida>"));
}

TEST(LROEAltaModifPeticion, UnaFacturaQueNoRectificaNoLlevaRectificacionSalvoSiSeLee)
{
    auto raiz = M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    auto *cabecera = raiz->Ingresos()->Add()->Factura()->CabeceraFactura();
    cabecera->SetSerieFactura(QStringLiteral("A"));
    cabecera->SetNumFactura(QStringLiteral("12"));
    cabecera->SetFechaExpedicionFactura(QStringLiteral("16-12-2024"));
    cabecera->SetFacturaSimplificada(QStringLiteral("S"));
    EXPECT_EQ(cabecera->XML(), QStringLiteral("<CabeceraFactura><SerieFactura>A</SerieFactura><NumFactura>12</NumFactura>"
                                              "<FechaExpedicionFactura>16-12-2024</FechaExpedicionFactura>"
                                              "<FacturaSimplificada>S</FacturaSimplificada></CabeceraFactura>"));
    // Reading it adds it, empty.
    EXPECT_EQ(cabecera->FacturaRectificativa()->Codigo(), QString());
    EXPECT_TRUE(cabecera->XML().endsWith(QStringLiteral("<FacturaRectificativa><Codigo></Codigo></FacturaRectificativa>"
                                                        "</CabeceraFactura>")));
}

// ---- Keys and recipients -----------------------------------------------------------------------

TEST(LROEAltaModifPeticion, LasClavesEnElOrdenDeAltaEInsertarEnCeroLaPoneDelante)
{
    auto raiz = M240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();
    auto *datos = raiz->FacturasEmitidas()->Add()->DatosFactura();
    auto *claves = datos->Claves();
    EXPECT_EQ(datos->Claves(), claves);
    claves->Add()->SetClaveRegimenIvaOpTrascendencia(QStringLiteral("01"));
    claves->Add()->SetClaveRegimenIvaOpTrascendencia(QStringLiteral("02"));
    claves->Insert(0)->SetClaveRegimenIvaOpTrascendencia(QStringLiteral("51"));
    EXPECT_EQ(datos->XML(), QStringLiteral("<DatosFactura><Claves><IDClave><ClaveRegimenIvaOpTrascendencia>51"
                                           "</ClaveRegimenIvaOpTrascendencia></IDClave><IDClave>"
                                           "<ClaveRegimenIvaOpTrascendencia>01</ClaveRegimenIvaOpTrascendencia></IDClave>"
                                           "<IDClave><ClaveRegimenIvaOpTrascendencia>02</ClaveRegimenIvaOpTrascendencia>"
                                           "</IDClave></Claves></DatosFactura>"));
    EXPECT_EQ(claves->IDClave(2)->ClaveRegimenIvaOpTrascendencia(), QStringLiteral("02"));
    EXPECT_EQ(MensajeDeError([&] { claves->IDClave(3); }), QStringLiteral("List index out of bounds (3)"));

    // The keys of each model are bound to the model's variant.
    XMLBinding::IXMLNode *clave240 = claves->IDClave(0);
    EXPECT_NE(XMLBinding::Supports<M240::IXMLIDClaveFacturaEmitidaType_tiposcomplejos>(clave240), nullptr);
    EXPECT_EQ(XMLBinding::Supports<M140::IXMLIDClaveIngresoType_tiposcomplejos>(clave240), nullptr);
    auto r140 = M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    XMLBinding::IXMLNode *clave140 = r140->Ingresos()->Add()->Factura()->DatosFactura()->Claves()->Add();
    EXPECT_NE(XMLBinding::Supports<M140::IXMLIDClaveIngresoType_tiposcomplejos>(clave140), nullptr);
    EXPECT_EQ(XMLBinding::Supports<M240::IXMLIDClaveFacturaEmitidaType_tiposcomplejos>(clave140), nullptr);
    XMLBinding::IXMLNode *claves140 = clave140->ParentNode();
    EXPECT_NE(XMLBinding::Supports<M140::IXMLClavesIngresoType_tiposcomplejos>(claves140), nullptr);
}

TEST(LROEAltaModifPeticion, LosDatosDeFacturaEnElOrdenDeLaTabla)
{
    auto raiz = M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    auto *datos = raiz->Ingresos()->Add()->Factura()->DatosFactura();
    datos->SetFechaOperacion(QStringLiteral("15-12-2024"));
    datos->SetDescripcionFactura(QStringLiteral("Servicios"));
    datos->SetImporteTotalFactura(QStringLiteral("121.00"));
    datos->SetRetencionSoportada(QStringLiteral("15.13"));
    datos->SetBaseImponibleACoste(QStringLiteral("12.50"));
    datos->Claves()->Add()->SetClaveRegimenIvaOpTrascendencia(QStringLiteral("01"));
    EXPECT_EQ(datos->XML(), QStringLiteral("<DatosFactura><FechaOperacion>15-12-2024</FechaOperacion><DescripcionFactura>"
                                           "Servicios</DescripcionFactura><ImporteTotalFactura>121.00</ImporteTotalFactura>"
                                           "<RetencionSoportada>15.13</RetencionSoportada><BaseImponibleACoste>12.50"
                                           "</BaseImponibleACoste><Claves><IDClave><ClaveRegimenIvaOpTrascendencia>01"
                                           "</ClaveRegimenIvaOpTrascendencia></IDClave></Claves></DatosFactura>"));
    EXPECT_EQ(datos->RetencionSoportada(), QStringLiteral("15.13"));
}

TEST(LROEAltaModifPeticion, LosDestinatariosEnElOrdenDeEscrituraYSinIDOtroSalvoSiSeLee)
{
    auto raiz = M240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();
    auto *factura = raiz->FacturasEmitidas()->Add();
    factura->SetEmitidaPorTercerosODestinatario(QStringLiteral("N"));
    // A record with no recipients has no "Destinatarios".
    EXPECT_EQ(factura->XML(), QStringLiteral("<FacturaEmitida><EmitidaPorTercerosODestinatario>N"
                                             "</EmitidaPorTercerosODestinatario></FacturaEmitida>"));

    auto *porNombre = factura->Destinatarios()->Add();
    porNombre->SetApellidosNombreRazonSocial(QStringLiteral("Cliente"));
    porNombre->SetNIF(QStringLiteral("A48000000"));
    EXPECT_EQ(porNombre->XML(), QStringLiteral("<IDDestinatario><ApellidosNombreRazonSocial>Cliente</ApellidosNombreRazonSocial>"
                                               "<NIF>A48000000</NIF></IDDestinatario>"));
    EXPECT_EQ(porNombre->IDOtro()->ID(), QString());
    EXPECT_EQ(porNombre->XML(), QStringLiteral("<IDDestinatario><ApellidosNombreRazonSocial>Cliente</ApellidosNombreRazonSocial>"
                                               "<NIF>A48000000</NIF><IDOtro><ID></ID></IDOtro></IDDestinatario>"));

    auto *extranjero = factura->Destinatarios()->Add();
    auto *otro = extranjero->IDOtro();
    otro->SetCodigoPais(QStringLiteral("FR"));
    otro->SetIDType(QStringLiteral("02"));
    otro->SetID(QStringLiteral("FR12345678901"));
    extranjero->SetApellidosNombreRazonSocial(QStringLiteral("Société & Cie"));
    EXPECT_EQ(extranjero->XML(), QStringLiteral("<IDDestinatario><IDOtro><CodigoPais>FR</CodigoPais><IDType>02</IDType>"
                                                "<ID>FR12345678901</ID></IDOtro><ApellidosNombreRazonSocial>Société &amp; Cie"
                                                "</ApellidosNombreRazonSocial></IDDestinatario>"));
    ASSERT_EQ(factura->Destinatarios()->Count(), 2);
    EXPECT_EQ(factura->Destinatarios()->IDDestinatario(1)->IDOtro()->CodigoPais(), QStringLiteral("FR"));
    EXPECT_EQ(factura->Destinatarios()->IDDestinatario(1)->ApellidosNombreRazonSocial(), QStringLiteral("Société & Cie"));
}

// ---- Schemas ---------------------------------------------------------------------------------

TEST(LROEAltaModifPeticion, UnaPeticion240EnElOrdenDeLaTablaCumpleElEsquema)
{
    auto raiz = Peticion240();
    const QString xml = raiz->OwnerDocument()->XML();
    EXPECT_EQ(ErroresDeValidacion(ComoSeEnvia(xml), kEsquema240), QString()) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ApellidosNombreRazonSocial>Cliente \"Uno\" &lt;S.A.&gt;</ApellidosNombreRazonSocial>")));
    auto *factura = raiz->FacturasEmitidas()->FacturaEmitida(0);
    EXPECT_EQ(factura->Destinatarios()->IDDestinatario(0)->ApellidosNombreRazonSocial(), QStringLiteral("Cliente \"Uno\" <S.A.>"));
    EXPECT_EQ(factura->DatosFactura()->ImporteTotalFactura(), QStringLiteral("-181.50"));
    // Not a 140 document.
    EXPECT_FALSE(ErroresDeValidacion(ComoSeEnvia(xml), kEsquema140).isEmpty());
    // Unprepared, every element is in the namespace, where the schema has none below the root.
    EXPECT_FALSE(ErroresDeValidacion(xml, kEsquema240).isEmpty());
}

TEST(LROEAltaModifPeticion, UnIDOtroVacioJuntoAlNIFNoCumpleElEsquema)
{
    auto raiz = Peticion240();
    raiz->FacturasEmitidas()->FacturaEmitida(0)->Destinatarios()->IDDestinatario(0)->IDOtro();
    EXPECT_FALSE(ErroresDeValidacion(ComoSeEnvia(raiz->OwnerDocument()->XML()), kEsquema240).isEmpty());
}

TEST(LROEAltaModifPeticion, UnaPeticion140ConFacturaYRentaCumpleElEsquema)
{
    auto raiz = M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    EscribirCabecera(raiz->Cabecera(), QStringLiteral("140"));
    auto *ingreso = raiz->Ingresos()->Add();
    EscribirFactura(ingreso->Factura());
    auto *renta = ingreso->Renta()->Add();
    renta->SetEpigrafe(QStringLiteral("501.1"));
    renta->SetIngresoAComputarIRPFDiferenteBaseImpoIVA(QStringLiteral("S"));
    renta->SetImporteIngresoIRPF(QStringLiteral("-181.50"));
    const QString xml = raiz->OwnerDocument()->XML();
    EXPECT_EQ(ErroresDeValidacion(ComoSeEnvia(xml), kEsquema140), QString()) << qPrintable(xml);

    // Without "Renta" the record is incomplete.
    auto sinRenta = M140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    EscribirCabecera(sinRenta->Cabecera(), QStringLiteral("140"));
    EscribirFactura(sinRenta->Ingresos()->Add()->Factura());
    EXPECT_FALSE(ErroresDeValidacion(ComoSeEnvia(sinRenta->OwnerDocument()->XML()), kEsquema140).isEmpty());
}

TEST(LROEAltaModifPeticion, ElHostEnVigorFormaElEspacioDeLaPeticion)
{
    XMLBinding::LROE::EstablecerHostEsquemas(QStringLiteral("pruebas.example"));
    const QString xml = M240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion()->XML();
    XMLBinding::LROE::EstablecerHostEsquemas(QString());
    EXPECT_TRUE(xml.contains(QStringLiteral("xmlns=\"https://pruebas.example/fitxategiak/batuz/LROE/esquemas/"
                                            "LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1.xsd\"")));
}

} // namespace PruebaAltaModif
