// The TicketBAI invoice document: the new document and its namespace, the root, the subjects,
// the invoice header and data, their lists, what a filled document leaves out, and texts that
// need escaping or are long.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/XMLDocument.h"
#include "fiscal/bindings/ticketBaiV12.h"

#include "tests/fiscal/bindings/DocumentoTicketBaiPrueba.h"
#include "tests/fiscal/bindings/PruebaBindings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace PruebaTicketBai {

TEST(TicketBaiDocumento, UnDocumentoNuevoEsSoloLaRaizEnSuEspacio)
{
    auto raiz = NewTicketBai();
    // The text of the owner document includes the XML declaration; the text of the root alone,
    // used in most cases below, starts at <TicketBai.
    EXPECT_EQ(raiz->OwnerDocument()->XML(), QStringLiteral("<?xml version=\"1.0\"?><TicketBai xmlns=\"urn:ticketbai:emision\"/>"));
    EXPECT_EQ(raiz->LocalName(), QStringLiteral("TicketBai"));
    EXPECT_EQ(raiz->NamespaceURI(), QStringLiteral("urn:ticketbai:emision"));
    EXPECT_EQ(raiz->Prefix(), QString());
    // The namespace declaration doesn't count as a child, so a new root has none.
    EXPECT_EQ(raiz->ChildCount(), 0);
    // DeClase is given a plain pointer, and raiz is a smart pointer; get() lends it without giving
    // up ownership.
    EXPECT_TRUE(DeClase<TXMLTicketBai>(raiz.get()));
}

TEST(TicketBaiDocumento, LosHijosNoLlevanPrefijoNiDeclaracion)
{
    auto raiz = NewTicketBai();
    raiz->Sujetos()->Emisor()->SetNIF(QStringLiteral("B95000000"));
    raiz->Factura()->DatosFactura()->Claves()->Add()->SetClaveRegimenIvaOpTrascendencia(QStringLiteral("01"));
    const QString texto = raiz->XML();
    // The namespace is declared on the root and the first subject follows with bare tag names. On
    // failure the whole text is printed, since a prefix could have slipped in anywhere.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("<TicketBai xmlns=\"urn:ticketbai:emision\"><Sujetos><Emisor><NIF>B95000000</NIF>")))
        << qPrintable(texto);
    // One declaration in the whole text: the descendants belong to the same namespace and don't
    // repeat it.
    EXPECT_EQ(texto.count(QStringLiteral("xmlns")), 1);
    // Matches an opening or closing tag whose name has a prefix, such as <t:NIF> or </t:NIF>. Text
    // with a colon elsewhere, like the namespace value on the root, doesn't match because no tag
    // name stands right before the colon.
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("</?[A-Za-z]+:"))));
    IXMLIDClaveType *clave = raiz->Factura()->DatosFactura()->Claves()->IDClave(0);
    // A descendant several levels down reports the root's namespace although its own tag shows
    // neither prefix nor declaration.
    EXPECT_EQ(clave->NamespaceURI(), QStringLiteral("urn:ticketbai:emision"));
    EXPECT_EQ(clave->Prefix(), QString());
    EXPECT_EQ(raiz->Sujetos()->NamespaceURI(), QStringLiteral("urn:ticketbai:emision"));
}

// The five reads create the five children, each of its own class, and their order in the text is
// the order of these calls.
TEST(TicketBaiDocumento, LaRaizSoloLeeSusCincoHijos)
{
    auto raiz = NewTicketBai();
    EXPECT_TRUE(DeClase<TXMLCabecera>(raiz->Cabecera()));
    EXPECT_TRUE(DeClase<TXMLSujetos>(raiz->Sujetos()));
    EXPECT_TRUE(DeClase<TXMLFactura>(raiz->Factura()));
    EXPECT_TRUE(DeClase<TXMLHuellaTBAI>(raiz->HuellaTBAI()));
    EXPECT_TRUE(DeClase<TXMLSignatureType_ds>(raiz->Signature()));
    // Nothing was filled, so each child is an empty element. Signature too is written here without
    // a prefix or a declaration of its own.
    EXPECT_EQ(raiz->XML(), QStringLiteral("<TicketBai xmlns=\"urn:ticketbai:emision\"><Cabecera/><Sujetos/><Factura/>"
                                          "<HuellaTBAI/><Signature/></TicketBai>"));
}

TEST(TicketBaiDocumento, EscribirDosVecesDejaUnElementoConElSegundoTexto)
{
    auto raiz = NewTicketBai();
    raiz->Cabecera()->SetIDVersionTBAI(QStringLiteral("1.1"));
    // Each call goes through Cabecera() again and reaches the same header, where this second write
    // replaces 1.1 instead of adding another IDVersionTBAI.
    raiz->Cabecera()->SetIDVersionTBAI(QStringLiteral("1.2"));
    EXPECT_EQ(raiz->Cabecera()->XML(), QStringLiteral("<Cabecera><IDVersionTBAI>1.2</IDVersionTBAI></Cabecera>"));
    EXPECT_EQ(raiz->Cabecera()->IDVersionTBAI(), QStringLiteral("1.2"));
}

// Each of the four lists of the document: add after the items, insert at 0 first, both giving
// the item's interface; the marks written show the order.
TEST(TicketBaiDocumento, LasCuatroListasAnadenAlFinalEInsertanDelante)
{
    auto raiz = NewTicketBai();
    IXMLDestinatarios *destinatarios = raiz->Sujetos()->Destinatarios();
    destinatarios->Add()->SetNIF(QStringLiteral("uno"));
    destinatarios->Add()->SetNIF(QStringLiteral("dos"));
    // The pointer to the inserted item is kept to compare it with the item found at index 0 below.
    IXMLIDDestinatario *primero = destinatarios->Insert(0);
    primero->SetNIF(QStringLiteral("cero"));
    ASSERT_EQ(destinatarios->Count(), 3);
    EXPECT_EQ(destinatarios->IDDestinatario(0), primero);
    // After the insertion the order is cero, uno, dos, so the last one added is now at 2.
    EXPECT_EQ(destinatarios->IDDestinatario(2)->NIF(), QStringLiteral("dos"));
    EXPECT_TRUE(DeClase<TXMLIDDestinatario>(primero));

    // This list lies two levels below Factura, inside the invoice header, but follows the same
    // rules: 7 and 8 are added, 6 is inserted before them.
    IXMLFacturasRectificadasSustituidasType *rectificadas = raiz->Factura()->CabeceraFactura()->FacturasRectificadasSustituidas();
    rectificadas->Add()->SetNumFactura(QStringLiteral("7"));
    rectificadas->Add()->SetNumFactura(QStringLiteral("8"));
    rectificadas->Insert(0)->SetNumFactura(QStringLiteral("6"));
    ASSERT_EQ(rectificadas->Count(), 3);
    EXPECT_EQ(rectificadas->IDFacturaRectificadaSustituida(0)->NumFactura(), QStringLiteral("6"));
    EXPECT_EQ(rectificadas->IDFacturaRectificadaSustituida(2)->NumFactura(), QStringLiteral("8"));
    EXPECT_TRUE(DeClase<TXMLIDFacturaRectificadaSustituidaType>(rectificadas->IDFacturaRectificadaSustituida(1)));

    IXMLDetallesFacturaType *detalles = raiz->Factura()->DatosFactura()->DetallesFactura();
    detalles->Add()->SetImporteTotal(QStringLiteral("12.50"));
    detalles->Add()->SetImporteTotal(QStringLiteral("100.50"));
    // The amounts end as -181.50, 12.50, 100.50. They are not in ascending order of adding, so
    // index 1 holding 12.50 shows the shift by one.
    detalles->Insert(0)->SetImporteTotal(QStringLiteral("-181.50"));
    ASSERT_EQ(detalles->Count(), 3);
    EXPECT_EQ(detalles->IDDetalleFactura(0)->ImporteTotal(), QStringLiteral("-181.50"));
    EXPECT_EQ(detalles->IDDetalleFactura(1)->ImporteTotal(), QStringLiteral("12.50"));
    EXPECT_TRUE(DeClase<TXMLIDDetalleFacturaType>(detalles->IDDetalleFactura(2)));

    // Here one item is added and one inserted, which gives 02 before 01; the full text at the end
    // confirms that the order read by index is the order written.
    IXMLClavesType *claves = raiz->Factura()->DatosFactura()->Claves();
    claves->Add()->SetClaveRegimenIvaOpTrascendencia(QStringLiteral("01"));
    claves->Insert(0)->SetClaveRegimenIvaOpTrascendencia(QStringLiteral("02"));
    ASSERT_EQ(claves->Count(), 2);
    EXPECT_EQ(claves->IDClave(0)->ClaveRegimenIvaOpTrascendencia(), QStringLiteral("02"));
    EXPECT_EQ(claves->IDClave(1)->ClaveRegimenIvaOpTrascendencia(), QStringLiteral("01"));
    EXPECT_TRUE(DeClase<TXMLIDClaveType>(claves->IDClave(1)));
    EXPECT_EQ(claves->XML(), QStringLiteral("<Claves><IDClave><ClaveRegimenIvaOpTrascendencia>02</ClaveRegimenIvaOpTrascendencia>"
                                            "</IDClave><IDClave><ClaveRegimenIvaOpTrascendencia>01"
                                            "</ClaveRegimenIvaOpTrascendencia></IDClave></Claves>"));
}

TEST(TicketBaiDocumento, IndicesFueraDeLaListaFallanSinAnadirNada)
{
    auto raiz = NewTicketBai();
    IXMLDetallesFacturaType *detalles = raiz->Factura()->DatosFactura()->DetallesFactura();
    detalles->Add()->SetImporteTotal(QStringLiteral("12.50"));
    detalles->Add()->SetImporteTotal(QStringLiteral("100.50"));
    // Taken after the two adds, as the reference to prove that none of the four failing calls
    // below leaves a trace in the invoice.
    const QString antes = raiz->Factura()->XML();
    // With two rows the valid positions are 0 and 1, so 2 is the first one past the end. The
    // message repeats the index that was asked for.
    for (int i : {-2, 2})
        EXPECT_EQ(MensajeDeError([&] { detalles->IDDetalleFactura(i); }), QStringLiteral("List index out of bounds (%1)").arg(i));
    // Insert at the count appends; past it, or below -1, it fails.
    for (int i : {-2, 3})
        EXPECT_EQ(MensajeDeError([&] { detalles->Insert(i); }), QStringLiteral("List index out of bounds (%1)").arg(i));
    EXPECT_EQ(detalles->Count(), 2);
    // The texts are compared as well as the count, since a half-made row or an emptied element
    // might not change the count.
    EXPECT_EQ(raiz->Factura()->XML(), antes);
    // In an empty list even index 0 is out of bounds: the lookup raises the error and doesn't
    // create the item, unlike the accessors of single elements, which add what they don't find.
    EXPECT_EQ(MensajeDeError([&] { raiz->Sujetos()->Destinatarios()->IDDestinatario(0); }),
              QStringLiteral("List index out of bounds (0)"));
    EXPECT_EQ(raiz->Sujetos()->Destinatarios()->Count(), 0);
}

// One class serves two places in the document. The case shows that sharing the class doesn't mean
// sharing the node or its values.
TEST(TicketBaiDocumento, IDOtroDelDestinatarioYDelDesarrolladorSonLaMismaClase)
{
    auto raiz = NewTicketBai();
    IXMLIDOtro *delDestinatario = raiz->Sujetos()->Destinatarios()->Add()->IDOtro();
    IXMLIDOtro *delDesarrollador = raiz->HuellaTBAI()->Software()->EntidadDesarrolladora()->IDOtro();
    EXPECT_TRUE(DeClase<TXMLIDOtro>(delDestinatario));
    EXPECT_TRUE(DeClase<TXMLIDOtro>(delDesarrollador));
    EXPECT_NE(delDestinatario, delDesarrollador);
    delDestinatario->SetID(QStringLiteral("X1234567"));
    // The ID written for the recipient doesn't show in the developer's node, whose own ID reads as
    // empty.
    EXPECT_EQ(delDesarrollador->ID(), QString());
    // The tag name is the same in both places, so the parent is what tells the two nodes apart.
    EXPECT_EQ(delDestinatario->ParentNode()->LocalName(), QStringLiteral("IDDestinatario"));
    EXPECT_EQ(delDesarrollador->ParentNode()->LocalName(), QStringLiteral("EntidadDesarrolladora"));
}

// SerieFactura exists both in the invoice header and in each corrected invoice below it. Writing
// the inner one after the outer must leave the outer at A.
TEST(TicketBaiDocumento, LaSerieDeLaCabeceraYLaDeUnaRectificadaSonIndependientes)
{
    auto raiz = NewTicketBai();
    IXMLCabeceraFacturaType *cabecera = raiz->Factura()->CabeceraFactura();
    cabecera->SetSerieFactura(QStringLiteral("A"));
    IXMLIDFacturaRectificadaSustituidaType *rectificada = cabecera->FacturasRectificadasSustituidas()->Add();
    rectificada->SetSerieFactura(QStringLiteral("R"));
    EXPECT_EQ(cabecera->SerieFactura(), QStringLiteral("A"));
    EXPECT_EQ(rectificada->SerieFactura(), QStringLiteral("R"));
    // Neither node answers to the interface of the other, although both have a series of the same
    // name.
    EXPECT_EQ(XMLBinding::Supports<IXMLCabeceraFacturaType>(rectificada), nullptr);
    EXPECT_EQ(XMLBinding::Supports<IXMLIDFacturaRectificadaSustituidaType>(cabecera), nullptr);
    // The inner series is nested in its list row, and the list follows the header's own
    // SerieFactura because it was asked for later.
    EXPECT_EQ(cabecera->XML(), QStringLiteral("<CabeceraFactura><SerieFactura>A</SerieFactura><FacturasRectificadasSustituidas>"
                                              "<IDFacturaRectificadaSustituida><SerieFactura>R</SerieFactura>"
                                              "</IDFacturaRectificadaSustituida></FacturasRectificadasSustituidas>"
                                              "</CabeceraFactura>"));
}

TEST(TicketBaiDocumento, LaRectificacionSeEscribeEnElOrdenDeSusTablas)
{
    auto raiz = NewTicketBai();
    Factura f;
    // Set before the filling call, which receives f as it stands at that moment.
    f.rectificativa = true;
    LlenarCabeceraFactura(raiz->Factura()->CabeceraFactura(), f);
    // The filling has already made this element; the accessor returns that one, so the text below
    // shows what was filled and not a new empty node.
    IXMLFacturaRectificativaType *rectificativa = raiz->Factura()->CabeceraFactura()->FacturaRectificativa();
    EXPECT_TRUE(DeClase<TXMLFacturaRectificativaType>(rectificativa));
    EXPECT_TRUE(DeClase<TXMLImporteRectificacionSustitutivaType>(rectificativa->ImporteRectificacionSustitutiva()));
    // The texts are R1 and S, then the rectified base and quota with their minus signs, nested in
    // an element that comes after Codigo and Tipo.
    EXPECT_EQ(rectificativa->XML(), QStringLiteral("<FacturaRectificativa><Codigo>R1</Codigo><Tipo>S</Tipo>"
                                                   "<ImporteRectificacionSustitutiva><BaseRectificada>-181.50</BaseRectificada>"
                                                   "<CuotaRectificada>-38.12</CuotaRectificada>"
                                                   "</ImporteRectificacionSustitutiva></FacturaRectificativa>"));
}

// What the fiscal reporting never writes is absent, and the chaining only when it is read.
TEST(TicketBaiDocumento, UnDocumentoLlenoNoTieneLoQueNadieToco)
{
    // Run once with the chaining and once without, each on a document of its own, so the first
    // pass can't leave elements behind for the second.
    for (bool encadenada : {true, false}) {
        auto raiz = NewTicketBai();
        Factura f;
        f.encadenada = encadenada;
        LlenarTicketBai(raiz.get(), f);
        const QString texto = raiz->XML();
        // The character class after the name stands for its end: <Signature>, <Signature/> and
        // <Signature Id= match, while a longer name that starts with Signature doesn't.
        for (const char *ausente : {"Signature", "VariosDestinatarios", "NumSerieDispositivo",
                                    "FacturaEmitidaSustitucionSimplificada", "FacturaRectificativa", "DesgloseTipoOperacion"})
            EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("<%1[ />]").arg(QString::fromLatin1(ausente)))))
                << ausente;
        // The only "IDOtro" is the recipient's.
        EXPECT_EQ(texto.count(QStringLiteral("<IDOtro>")), 1);
        // The closing bracket is left out of the searched text on purpose of matching both
        // <IDOtro> and <IDOtro/>; the count above sees only the first form, so an empty element
        // added by a mere read is caught here.
        EXPECT_FALSE(texto.contains(QStringLiteral("<EntidadDesarrolladora><NIF>A48000000</NIF><IDOtro")));
        // Compares presence with the flag, so one line covers both passes: the element must be
        // there when encadenada is true and absent when it is false.
        EXPECT_EQ(texto.contains(QStringLiteral("<EncadenamientoFacturaAnterior>")), encadenada);
        EXPECT_EQ(texto.count(QStringLiteral("xmlns")), 1);
    }
}

TEST(TicketBaiDocumento, TextosConCaracteresEspecialesSeEscapanUnaVezYSeLeenIguales)
{
    // Combines the characters that XML reserves, both kinds of quotes and several scripts, among
    // them one written from right to left.
    const QString texto = QStringLiteral("Ñandú & <Cía> \"Δέλτα\" 'Ω' 漢字 مرحبا");
    auto raiz = NewTicketBai();
    raiz->Sujetos()->Emisor()->SetApellidosNombreRazonSocial(texto);
    // Id is written as an attribute while the name above is an element, so the same text goes
    // through both ways of escaping.
    raiz->Signature()->SetId(texto);
    // The getters must give back the original text, with & and < as single characters and no
    // entities.
    EXPECT_EQ(raiz->Sujetos()->Emisor()->ApellidosNombreRazonSocial(), texto);
    EXPECT_EQ(raiz->Signature()->Id(), texto);
    const QString xml = raiz->OwnerDocument()->XML();
    // In element text only &, < and > are replaced; both kinds of quotes stay as they are.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ApellidosNombreRazonSocial>Ñandú &amp; &lt;Cía&gt; \"Δέλτα\" 'Ω' 漢字 مرحبا"
                                            "</ApellidosNombreRazonSocial>")))
        << qPrintable(xml);
    // Inside the attribute the double quotes become &quot; too, because they would otherwise end
    // the value. The single quotes stay.
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"Ñandú &amp; &lt;Cía&gt; &quot;Δέλτα&quot; 'Ω' 漢字 مرحبا\""))) << qPrintable(xml);
    // This sequence would appear if an & that was already escaped were escaped a second time.
    EXPECT_FALSE(xml.contains(QStringLiteral("&amp;amp;")));
    // Letters outside ASCII are written as themselves and not as numeric references.
    EXPECT_FALSE(xml.contains(QStringLiteral("&#")));
}

TEST(TicketBaiDocumento, LosTextosLargosSeGuardanEnteros)
{
    auto raiz = NewTicketBai();
    QString descripcion;
    // Appends numbered pieces until the text has at least 5000 characters: ten of 23, ninety of 24
    // and then pieces of 25, which ends at 5015. The changing number makes a lost or repeated
    // stretch visible.
    for (int i = 0; descripcion.size() < 5000; ++i) descripcion += QStringLiteral("línea %1 de la factura; ").arg(i);
    raiz->Factura()->DatosFactura()->SetDescripcionFactura(descripcion);
    EXPECT_EQ(raiz->Factura()->DatosFactura()->DescripcionFactura(), descripcion);
    // The raw text can be searched for in the XML because it holds no character that needs
    // escaping.
    EXPECT_TRUE(raiz->XML().contains(descripcion));
}

} // namespace PruebaTicketBai
