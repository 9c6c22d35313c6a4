// The chapter 1.1 registration requests of models 240 and 140: the new document, the order of
// elements, the lists, the values written, the identifier rule, and validation against
// schemas written for these tests from the element tables.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/LROEEspacioNombres.h"
#include "fiscal/bindings/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2.h"
#include "fiscal/bindings/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.h"
#include "fiscal/bindings/XMLDocument.h"

#include <QRegularExpression>

#include "tests/fiscal/bindings/PruebaBindings.h"
#include "tests/fiscal/bindings/ValidacionEsquemaPrueba.h"

#include <gtest/gtest.h>

namespace P240 = LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2;
namespace P140 = LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2;

namespace PruebaPeticion {

// Written out in full, not taken from EspacioNombres(), so the tests compare the library's
// namespace with an independent value. It holds the default host, so a test that changes the host
// has to put it back.
const QString kEspacio240 = QStringLiteral(
    "https://www.batuz.eus/fitxategiak/batuz/LROE/esquemas/LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.xsd");

// Writes the complete header in the order the schema test accepts. Elements appear in the document
// in the order they are first used, so moving a line here changes the XML and can make
// UnaPeticionEnElOrdenDeLaTablaCumpleElEsquema fail.
void Cabecera240(P240::IXMLCabecera240Type_tiposcomplejos *cabecera)
{
    cabecera->SetModelo(QStringLiteral("240"));
    cabecera->SetCapitulo(QStringLiteral("1"));
    cabecera->SetSubcapitulo(QStringLiteral("1.1"));
    cabecera->SetOperacion(QStringLiteral("A00"));
    cabecera->SetVersion(QStringLiteral("1.0"));
    cabecera->SetEjercicio(2024);
    cabecera->ObligadoTributario()->SetNIF(QStringLiteral("B95000000"));
    // The ampersand, the angle brackets and the Ñ are deliberate: the value has to be escaped to
    // keep the XML well formed. The space before the opening bracket would also trip the
    // whitespace check of ElTextoLlenoNoTieneEspaciosNiPrefijosNiOtrasDeclaraciones if that
    // bracket were written raw.
    cabecera->ObligadoTributario()->SetApellidosNombreRazonSocial(QStringLiteral("Talleres & Hijos <Ñ>"));
}

// A Base64 text of the given length (a multiple of 4).
QString Base64(int longitud)
{
    // Four Base64 characters carry three bytes, so 40 gives 30 bytes and encodes back to 40
    // characters without padding. The division drops any remainder: 42 would also give 40
    // characters. The bytes start uninitialised because the loop below writes each of them.
    QByteArray bruto(longitud / 4 * 3, Qt::Uninitialized);
    // A fixed pattern (3, 10, 17, ...) cut down to one byte, so the same length gives the same
    // text on every run.
    for (qsizetype i = 0; i < bruto.size(); ++i) bruto[i] = char(i * 7 + 3);
    return QString::fromLatin1(bruto.toBase64());
}


TEST(LROEAltaPeticion, UnDocumentoNuevoEsSuRaizEnElEspacioDeSuUnidad)
{
    auto raiz = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    EXPECT_EQ(P240::EspacioNombres(), kEspacio240);
    // The document's XML() starts with the XML declaration, while the node's XML() used for model
    // 140 below leaves it out. The root closes itself because no child has been reached yet.
    EXPECT_EQ(raiz->OwnerDocument()->XML(),
              QStringLiteral("<?xml version=\"1.0\"?><LROEPJ240FacturasEmitidasConSGAltaPeticion xmlns=\"%1\"/>").arg(kEspacio240));
    EXPECT_EQ(P140::NewLROEPF140IngresosConFacturaConSGAltaPeticion()->XML(),
              QStringLiteral("<LROEPF140IngresosConFacturaConSGAltaPeticion xmlns=\"https://www.batuz.eus/fitxategiak/batuz/"
                             "LROE/esquemas/LROE_PF_140_1_1_Ingresos_ConfacturaConSG_AltaPeticion_V1_0_2.xsd\"/>"));
}

TEST(LROEAltaPeticion, ElTextoLlenoNoTieneEspaciosNiPrefijosNiOtrasDeclaraciones)
{
    auto raiz = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    Cabecera240(raiz->Cabecera());
    auto *factura = raiz->FacturasEmitidas()->Add();
    factura->SetTicketBai(Base64(40));
    // Each accessor in the chain creates its element when it is missing, so the parents need no
    // separate step before Add().
    auto *inmueble = factura->OtraInformacionTrascendenciaTributaria()->Inmuebles()->Add();
    inmueble->SetSituacionInmueble(QStringLiteral("1"));
    inmueble->SetReferenciaCatastral(QStringLiteral("1234567AB1234C0001DE"));
    const QString texto = raiz->OwnerDocument()->XML();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("<?xml version=\"1.0\"?><LROEPJ240FacturasEmitidasConSGAltaPeticion xmlns=\"%1\"><Cabecera>")
                                     .arg(kEspacio240)))
        << qPrintable(texto);
    // One declaration on the root is enough, as the children inherit the default namespace. A
    // second one would mean some child was created in a different namespace.
    EXPECT_EQ(texto.count(QStringLiteral("xmlns")), 1);
    // Catches indentation or line breaks between tags. Spaces inside a value do not match unless
    // they touch a tag, so values used here must not begin or end with one.
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("\\s<|>\\s"))));
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("</?[A-Za-z]+:"))));
    EXPECT_TRUE(texto.endsWith(QStringLiteral("</LROEPJ240FacturasEmitidasConSGAltaPeticion>")));
    EXPECT_EQ(raiz->XML(), texto.mid(QStringLiteral("<?xml version=\"1.0\"?>").size()));
}

TEST(LROEAltaPeticion, CabeceraYFacturasEnElOrdenDeUso)
{
    auto raiz = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    // The result is ignored on purpose: merely calling the accessor adds the empty Cabecera
    // element expected below, and adds it ahead of FacturasEmitidas.
    raiz->Cabecera();
    auto *facturas = raiz->FacturasEmitidas();
    facturas->Add()->SetTicketBai(QStringLiteral("QQ=="));
    facturas->Add()->SetTicketBai(QStringLiteral("Qg=="));
    EXPECT_EQ(raiz->XML(), QStringLiteral("<LROEPJ240FacturasEmitidasConSGAltaPeticion xmlns=\"%1\"><Cabecera/><FacturasEmitidas>"
                                          "<FacturaEmitida><TicketBai>QQ==</TicketBai></FacturaEmitida>"
                                          "<FacturaEmitida><TicketBai>Qg==</TicketBai></FacturaEmitida>"
                                          "</FacturasEmitidas></LROEPJ240FacturasEmitidasConSGAltaPeticion>")
                               .arg(kEspacio240));
    EXPECT_EQ(facturas->Count(), 2);
    EXPECT_EQ(facturas->FacturaEmitida(1)->TicketBai(), QStringLiteral("Qg=="));
    // A record whose other information is never reached holds its TicketBai alone.
    EXPECT_EQ(facturas->FacturaEmitida(0)->ChildCount(), 1);
}

TEST(LROEAltaPeticion, InsertarUnInmuebleEnCeroLoPoneDelante)
{
    auto raiz = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    auto *inmuebles = raiz->FacturasEmitidas()->Add()->OtraInformacionTrascendenciaTributaria()->Inmuebles();
    inmuebles->Add()->SetReferenciaCatastral(QStringLiteral("primera"));
    inmuebles->Add()->SetReferenciaCatastral(QStringLiteral("segunda"));
    // Position 0 shifts the existing entries: "primera" moves from index 0 to 1 and "segunda" from
    // 1 to 2.
    auto *delante = inmuebles->Insert(0);
    delante->SetReferenciaCatastral(QStringLiteral("delante"));
    // Compares pointers, not contents: the list has to hand back the same node object that Insert
    // returned.
    EXPECT_EQ(inmuebles->DetalleInmueble(0), delante);
    EXPECT_EQ(inmuebles->DetalleInmueble(1)->ReferenciaCatastral(), QStringLiteral("primera"));
    // An index of -1 means append. With three entries present, the new one lands at index 3.
    inmuebles->Insert(-1)->SetReferenciaCatastral(QStringLiteral("detras"));
    ASSERT_EQ(inmuebles->Count(), 4);
    EXPECT_EQ(inmuebles->DetalleInmueble(3)->ReferenciaCatastral(), QStringLiteral("detras"));
    // With four entries the valid indexes are 0 to 3, so an index equal to Count() is already an
    // error, and the message carries the rejected index.
    EXPECT_EQ(MensajeDeError([&] { inmuebles->DetalleInmueble(4); }), QStringLiteral("List index out of bounds (4)"));
}

TEST(LROEAltaPeticion, OtraInformacionCompletaEnElOrdenDeLaTabla)
{
    auto raiz = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    auto *otra = raiz->FacturasEmitidas()->Add()->OtraInformacionTrascendenciaTributaria();
    otra->SetNIFRepresentanteDeclarado(QStringLiteral("X1234567L"));
    otra->Inmuebles()->Add()->SetSituacionInmueble(QStringLiteral("1"));
    // Amounts travel as text, so the trailing zero of 100.50 survives; a conversion to a number
    // and back could lose it.
    otra->SetImporteTransmisionInmueblesSujetoAIVA(QStringLiteral("100.50"));
    otra->SetNumRegistroAcuerdoFacturacion(QStringLiteral("AC-1"));
    otra->SetReferenciaExterna(QStringLiteral("ref"));
    otra->SetCupon(QStringLiteral("S"));
    otra->EntidadSucedida()->SetNombreRazon(QStringLiteral("Antigua, S.A."));
    // The second call to EntidadSucedida() returns the element made by the line above, so the
    // expected text has a single EntidadSucedida holding both values.
    otra->EntidadSucedida()->SetNIF(QStringLiteral("A48000000"));
    otra->SetFacturacionDispAdicionalSegundaYQuinta(QStringLiteral("N"));
    EXPECT_EQ(otra->XML(), QStringLiteral(
        "<OtraInformacionTrascendenciaTributaria><NIFRepresentanteDeclarado>X1234567L</NIFRepresentanteDeclarado>"
        "<Inmuebles><DetalleInmueble><SituacionInmueble>1</SituacionInmueble></DetalleInmueble></Inmuebles>"
        "<ImporteTransmisionInmueblesSujetoAIVA>100.50</ImporteTransmisionInmueblesSujetoAIVA>"
        "<NumRegistroAcuerdoFacturacion>AC-1</NumRegistroAcuerdoFacturacion><ReferenciaExterna>ref</ReferenciaExterna>"
        "<Cupon>S</Cupon><EntidadSucedida><NombreRazon>Antigua, S.A.</NombreRazon><NIF>A48000000</NIF></EntidadSucedida>"
        "<FacturacionDispAdicionalSegundaYQuinta>N</FacturacionDispAdicionalSegundaYQuinta>"
        "</OtraInformacionTrascendenciaTributaria>"));
    EXPECT_EQ(otra->ImporteTransmisionInmueblesSujetoAIVA(), QStringLiteral("100.50"));
    EXPECT_EQ(otra->EntidadSucedida()->NIF(), QStringLiteral("A48000000"));
}

TEST(LROEAltaPeticion, ValoresLargosYImportesSeLeenSinCambios)
{
    // 512000 characters, encoded from 384000 bytes, to show that a long value is neither cut nor
    // split when read back.
    const QString ticketBai = Base64(500 * 1024);
    auto raiz = P140::NewLROEPF140IngresosConFacturaConSGAltaPeticion();
    auto *ingreso = raiz->Ingresos()->Add();
    ingreso->SetTicketBai(ticketBai);
    auto *renta = ingreso->Renta()->Add();
    renta->SetEpigrafe(QStringLiteral("501.1"));
    renta->SetIngresoAComputarIRPFDiferenteBaseImpoIVA(QStringLiteral("S"));
    renta->SetImporteIngresoIRPF(QStringLiteral("1234.50"));
    EXPECT_EQ(ingreso->TicketBai(), ticketBai);
    EXPECT_EQ(raiz->Ingresos()->Ingreso(0)->Renta()->DetalleRenta(0)->ImporteIngresoIRPF(), QStringLiteral("1234.50"));
    // Reading a field that was not set gives an empty string, but it also adds the empty element
    // to the record. The XML expected next includes that CriterioCobrosYPagos, so this read has to
    // stay before it.
    EXPECT_EQ(renta->CriterioCobrosYPagos(), QString());
    EXPECT_EQ(renta->XML(), QStringLiteral("<DetalleRenta><Epigrafe>501.1</Epigrafe><IngresoAComputarIRPFDiferenteBaseImpoIVA>S"
                                           "</IngresoAComputarIRPFDiferenteBaseImpoIVA><ImporteIngresoIRPF>1234.50"
                                           "</ImporteIngresoIRPF><CriterioCobrosYPagos></CriterioCobrosYPagos></DetalleRenta>"));
}

// Both units declare an interface with the same name, yet they are distinct C++ types. Supports
// answers a mismatch or a null node with nullptr, whereas AsInterface raises an error on a
// mismatch.
TEST(LROEAltaPeticion, UnNodoNoSeConvierteEnLaInterfazHomonimaDeOtraUnidad)
{
    auto r240 = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    XMLBinding::IXMLNode *obligado = r240->Cabecera()->ObligadoTributario();
    EXPECT_EQ(XMLBinding::Supports<P140::IXMLNIFPersonaType_tiposcomplejos>(obligado), nullptr);
    EXPECT_EQ(XMLBinding::Supports<P240::IXMLNIFPersonaType_tiposcomplejos>(obligado), r240->Cabecera()->ObligadoTributario());
    EXPECT_EQ(XMLBinding::Supports<P240::IXMLNIFPersonaType_tiposcomplejos>(nullptr), nullptr);
    EXPECT_EQ(MensajeDeError([&] { XMLBinding::AsInterface<P140::IXMLNIFPersonaType_tiposcomplejos>(obligado); }),
              QStringLiteral("Interface not supported"));
}

TEST(LROEAltaPeticion, DosDocumentosNuevosSonIndependientes)
{
    auto uno = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    auto dos = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    uno->Cabecera()->SetModelo(QStringLiteral("240"));
    EXPECT_NE(uno->OwnerDocument(), dos->OwnerDocument());
    EXPECT_EQ(dos->ChildCount(), 0);
    // Only direct children count: Cabecera is the one child of the root, and Modelo sits inside
    // it.
    EXPECT_EQ(uno->ChildCount(), 1);
}

TEST(LROEAltaPeticion, ElHostDeLosEspaciosEsUnValorDeLaBiblioteca)
{
    EXPECT_EQ(XMLBinding::LROE::HostEsquemas(), QStringLiteral("www.batuz.eus"));
    // The host is shared by the whole library, so it must be set before the document is created
    // and its namespace built.
    XMLBinding::LROE::EstablecerHostEsquemas(QStringLiteral("pruebas.example"));
    const QString xml = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion()->XML();
    // An empty string brings back the default host. This happens before the checks, with the XML
    // already copied to text, so the tests that follow see the usual namespace even if a check
    // here fails.
    XMLBinding::LROE::EstablecerHostEsquemas(QString());
    EXPECT_TRUE(xml.contains(QStringLiteral("xmlns=\"https://pruebas.example/fitxategiak/batuz/LROE/esquemas/"
                                            "LROE_PJ_240_1_1_FacturasEmitidas_ConSG_AltaPeticion_V1_0_2.xsd\"")));
    EXPECT_EQ(XMLBinding::LROE::HostEsquemas(), QStringLiteral("www.batuz.eus"));
}

TEST(LROEAltaPeticion, UnaPeticionEnElOrdenDeLaTablaCumpleElEsquema)
{
    auto raiz = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    Cabecera240(raiz->Cabecera());
    // Two invoices, so that the schema check also covers repeated FacturaEmitida elements.
    for (int i = 0; i < 2; ++i) {
        auto *factura = raiz->FacturasEmitidas()->Add();
        factura->SetTicketBai(Base64(64));
        auto *inmueble = factura->OtraInformacionTrascendenciaTributaria()->Inmuebles()->Add();
        inmueble->SetSituacionInmueble(QStringLiteral("1"));
        inmueble->SetReferenciaCatastral(QStringLiteral("1234567AB1234C0001DE"));
    }
    // An empty result means that validation reported no errors.
    EXPECT_EQ(ErroresDeValidacion(ComoSeEnvia(raiz->OwnerDocument()->XML()), QStringLiteral("LROE_PJ_240_1_1_AltaPeticion_escrito_para_pruebas.xsd")),
              QString());

    auto p140 = P140::NewLROEPF140IngresosConFacturaConSGAltaPeticion();
    auto *cabecera = p140->Cabecera();
    cabecera->SetModelo(QStringLiteral("140"));
    cabecera->SetCapitulo(QStringLiteral("1"));
    cabecera->SetSubcapitulo(QStringLiteral("1.1"));
    cabecera->SetOperacion(QStringLiteral("A00"));
    cabecera->SetVersion(QStringLiteral("1.0"));
    cabecera->SetEjercicio(2024);
    cabecera->ObligadoTributario()->SetNIF(QStringLiteral("12345678Z"));
    cabecera->ObligadoTributario()->SetApellidosNombreRazonSocial(QStringLiteral("Ibáñez Etxeberria, Miren"));
    auto *ingreso = p140->Ingresos()->Add();
    ingreso->SetTicketBai(Base64(64));
    auto *renta = ingreso->Renta()->Add();
    renta->SetEpigrafe(QStringLiteral("501.1"));
    renta->SetIngresoAComputarIRPFDiferenteBaseImpoIVA(QStringLiteral("S"));
    // A negative amount is expected to pass the schema too. CriterioCobrosYPagos is not read in
    // this test, since reading it would leave an empty element in the request.
    renta->SetImporteIngresoIRPF(QStringLiteral("-181.50"));
    EXPECT_EQ(ErroresDeValidacion(ComoSeEnvia(p140->OwnerDocument()->XML()), QStringLiteral("LROE_PF_140_1_1_AltaPeticion_escrito_para_pruebas.xsd")),
              QString());
}

TEST(LROEAltaPeticion, ConEjercicioPrimeroNoCumpleElEsquema)
{
    auto raiz = P240::NewLROEPJ240FacturasEmitidasConSGAltaPeticion();
    // This puts Ejercicio first in the header. Cabecera240 then sets the same year again, which
    // rewrites the value where it stands, so the order becomes Ejercicio, Modelo, Capitulo and so
    // on.
    raiz->Cabecera()->SetEjercicio(2024);
    Cabecera240(raiz->Cabecera());
    raiz->FacturasEmitidas()->Add()->SetTicketBai(Base64(64));
    // Checks only that some error is reported, not its wording. The rest of the request is filled
    // in properly, so the misplaced Ejercicio is what the schema has to reject.
    EXPECT_FALSE(ErroresDeValidacion(ComoSeEnvia(raiz->OwnerDocument()->XML()), QStringLiteral("LROE_PJ_240_1_1_AltaPeticion_escrito_para_pruebas.xsd"))
                     .isEmpty());
}

} // namespace PruebaPeticion
