// The XML signature types of the TicketBAI invoice, on signatures built through their own
// accessors: attributes, the hosted and typed lists of "KeyInfo" and "X509Data", the text
// items of "Transform" and "SPKIData", the integer elements and the generic text of
// "SignatureValue".
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/ticketBaiV12.h"

#include "tests/fiscal/bindings/DocumentoTicketBaiPrueba.h"
#include "tests/fiscal/bindings/PruebaBindings.h"

#include <gtest/gtest.h>

#include <climits>

namespace PruebaTicketBai {

// The lists share one run of children under KeyInfo. Each list filters it by its own element name,
// while the XML keeps the order in which items were added across all the lists.
TEST(TicketBaiFirma, KeyInfoDaUnaListaPorNombreEnOrdenDelDocumento)
{
    auto raiz = NewTicketBai();
    IXMLKeyInfoType_ds *clave = raiz->Signature()->KeyInfo();
    EXPECT_TRUE(DeClase<TXMLKeyInfoType_ds>(clave));
    clave->KeyName()->Add(QStringLiteral("primera"));
    // The X509Data item goes in between the two KeyName items on purpose. The expected text fails
    // if a list groups its items together instead of appending to the shared children.
    IXMLX509DataType_ds *datos = clave->X509Data()->Add();
    clave->KeyName()->Add(QStringLiteral("segunda"));
    EXPECT_EQ(clave->XML(), QStringLiteral("<KeyInfo><KeyName>primera</KeyName><X509Data/><KeyName>segunda</KeyName></KeyInfo>"));
    ASSERT_EQ(clave->KeyName()->Count(), 2);
    EXPECT_EQ(clave->KeyName()->Items(0), QStringLiteral("primera"));
    EXPECT_EQ(clave->KeyName()->Items(1), QStringLiteral("segunda"));
    ASSERT_EQ(clave->X509Data()->Count(), 1);
    EXPECT_EQ(clave->X509Data()->Items(0), datos);
    EXPECT_TRUE(DeClase<TXMLX509DataType_ds>(datos));
    // These five kinds have no element yet. If asking for a count created one, the child count of
    // 3 checked further down would be higher.
    EXPECT_EQ(clave->KeyValue()->Count(), 0);
    EXPECT_EQ(clave->RetrievalMethod()->Count(), 0);
    EXPECT_EQ(clave->PGPData()->Count(), 0);
    EXPECT_EQ(clave->SPKIData()->Count(), 0);
    EXPECT_EQ(clave->MgmtData()->Count(), 0);
    // A list is made once: reading it twice gives the same object, and reading touches nothing.
    EXPECT_EQ(clave->KeyName(), clave->KeyName());
    EXPECT_EQ(clave->ChildCount(), 3);
    EXPECT_TRUE(DeClase<TXMLString_List>(clave->KeyName()));
    EXPECT_TRUE(DeClase<TXMLString_List>(clave->MgmtData()));
    EXPECT_TRUE(DeClase<TXMLKeyValueType_dsList>(clave->KeyValue()));
    // Items are counted among their own kind; an insert's place among all the children.
    const QString antes = clave->XML();
    // KeyInfo has three children here, but only two are KeyName and one is X509Data. Index 2 is
    // therefore already past the end for the first list, and index 1 for the second.
    EXPECT_EQ(MensajeDeError([&] { clave->KeyName()->Items(2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(MensajeDeError([&] { clave->X509Data()->Items(1); }), QStringLiteral("List index out of bounds (1)"));
    // With three children the valid places to insert run from 0 to 3, so -2 and 4 are refused. The
    // PGPData list is still empty, which shows that its own count of 0 is not the limit.
    EXPECT_EQ(MensajeDeError([&] { clave->KeyName()->Insert(-2, QStringLiteral("x")); }), QStringLiteral("List index out of bounds (-2)"));
    EXPECT_EQ(MensajeDeError([&] { clave->PGPData()->Insert(4); }), QStringLiteral("List index out of bounds (4)"));
    // The refused calls must leave no half-made element behind, so the text is compared with the
    // copy taken before them.
    EXPECT_EQ(clave->XML(), antes);
    // Place 3 equals the number of children, so the insert works as an append even though the
    // MgmtData list has no items of its own.
    clave->MgmtData()->Insert(3, QStringLiteral("al final"));
    EXPECT_EQ(clave->XML(), QStringLiteral("<KeyInfo><KeyName>primera</KeyName><X509Data/><KeyName>segunda</KeyName>"
                                           "<MgmtData>al final</MgmtData></KeyInfo>"));
}

// The getter has a side effect: asking for a missing attribute writes it with an empty value. A
// test that compares XML must therefore not read attributes it expects to be absent.
TEST(TicketBaiFirma, LeerUnAtributoAusenteLoAnadeVacio)
{
    auto raiz = NewTicketBai();
    IXMLSignatureType_ds *firma = raiz->Signature();
    EXPECT_EQ(firma->Id(), QString());
    EXPECT_EQ(firma->XML(), QStringLiteral("<Signature Id=\"\"/>"));
    // Setting the value after that read fills the attribute already added, so the element still
    // carries a single Id.
    firma->SetId(QStringLiteral("Signature-1"));
    EXPECT_EQ(firma->Id(), QStringLiteral("Signature-1"));
    EXPECT_EQ(firma->XML(), QStringLiteral("<Signature Id=\"Signature-1\"/>"));
}

TEST(TicketBaiFirma, UnCertificadoX509SeAnadeConSuTextoExacto)
{
    // The sample contains the characters +, / and =, which have to come back unchanged, with no
    // escaping or re-encoding.
    const QString base64 = QStringLiteral("MIIBszCCAVmgAwIBAgIUQ+/k=");
    auto raiz = NewTicketBai();
    IXMLX509DataType_ds *datos = raiz->Signature()->KeyInfo()->X509Data()->Add();
    // Add returns the new node, while Items returns only the text. The node is kept here to check
    // its tag and its parent.
    XMLBinding::IXMLNode *certificado = datos->X509Certificate()->Add(base64);
    EXPECT_EQ(certificado->LocalName(), QStringLiteral("X509Certificate"));
    EXPECT_EQ(certificado->Text(), base64);
    EXPECT_EQ(certificado->ParentNode(), static_cast<XMLBinding::IXMLNode *>(datos));
    EXPECT_EQ(datos->X509Certificate()->Items(0), base64);
    // An empty text still makes an element, which counts as item 1. It is written with separate
    // opening and closing tags, unlike an element that was never given a text, such as the
    // X509Data written as a single tag in the KeyInfo test.
    datos->X509Certificate()->Add(QString());
    EXPECT_EQ(datos->X509Certificate()->Items(1), QString());
    EXPECT_EQ(datos->X509CRL()->Count(), 0);
    EXPECT_TRUE(DeClase<TXMLBase64BinaryList>(datos->X509Certificate()));
    EXPECT_TRUE(DeClase<TXMLString_List>(datos->X509SubjectName()));
    // The binary lists and the string lists are separate interfaces. A binary list does not answer
    // to the string one, so Supports gives null.
    EXPECT_EQ(XMLBinding::Supports<IXMLString_List>(datos->X509SKI()), nullptr);
    EXPECT_EQ(datos->XML(), QStringLiteral("<X509Data><X509Certificate>%1</X509Certificate><X509Certificate></X509Certificate>"
                                           "</X509Data>")
                                .arg(base64));
}

TEST(TicketBaiFirma, LosEnterosSonDe32BitsConSigno)
{
    auto raiz = NewTicketBai();
    IXMLX509IssuerSerialType_ds *serie = raiz->Signature()->KeyInfo()->X509Data()->Add()->X509IssuerSerial()->Add();
    EXPECT_TRUE(DeClase<TXMLX509IssuerSerialType_ds>(serie));
    serie->SetX509IssuerName(QStringLiteral("CN=Izenpe, O=IZENPE S.A."));
    serie->SetX509SerialNumber(123456);
    EXPECT_EQ(serie->X509SerialNumber(), 123456);
    EXPECT_EQ(serie->XML(), QStringLiteral("<X509IssuerSerial><X509IssuerName>CN=Izenpe, O=IZENPE S.A.</X509IssuerName>"
                                           "<X509SerialNumber>123456</X509SerialNumber></X509IssuerSerial>"));
    // INT_MIN has no positive counterpart in 32 bits, so it would expose a conversion that parses
    // the digits first and applies the sign afterwards.
    serie->SetX509SerialNumber(INT_MIN);
    EXPECT_EQ(serie->X509SerialNumber(), INT_MIN);
    // An absent serial number reads as 0 and is added, empty.
    IXMLX509IssuerSerialType_ds *otra = raiz->Signature()->KeyInfo()->X509Data()->Items(0)->X509IssuerSerial()->Add();
    EXPECT_EQ(otra->X509SerialNumber(), 0);
    // Only the serial number was read, so only that element appears; the issuer name was never
    // touched and stays out of the text.
    EXPECT_EQ(otra->XML(), QStringLiteral("<X509IssuerSerial><X509SerialNumber></X509SerialNumber></X509IssuerSerial>"));

    IXMLSignatureMethodType_ds *metodo = raiz->Signature()->SignedInfo()->SignatureMethod();
    metodo->SetAlgorithm(QStringLiteral("http://www.w3.org/2000/09/xmldsig#hmac-sha1"));
    // The negative value shows that the sign survives both writing and reading. The accessor
    // applies no range of its own to this element.
    metodo->SetHMACOutputLength(-160);
    EXPECT_EQ(metodo->HMACOutputLength(), -160);
    EXPECT_EQ(metodo->XML(), QStringLiteral("<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#hmac-sha1\">"
                                            "<HMACOutputLength>-160</HMACOutputLength></SignatureMethod>"));
}

// A serial number beyond 32 bits fails to read with the conversion error; it never wraps.
TEST(TicketBaiFirma, UnNumeroDeSerieFueraDeRangoFallaSinDarOtroNumero)
{
    auto raiz = NewTicketBai();
    IXMLX509IssuerSerialType_ds *serie = raiz->Signature()->KeyInfo()->X509Data()->Add()->X509IssuerSerial()->Add();
    // The first two texts lie one step outside the range -2147483648 to 2147483647. The other two
    // are not plain decimal integers: one contains letters and the other a comma.
    for (const char *texto : {"2147483648", "-2147483649", "1E3F", "12,5"}) {
        // The text goes in through the generic child node because the typed setter takes a number
        // and could not write these values. Each pass overwrites the same element, and the error
        // must quote the text of that pass.
        serie->ChildNodes(QStringLiteral("X509SerialNumber"))->SetText(QString::fromLatin1(texto));
        EXPECT_EQ(MensajeDeError([&] { serie->X509SerialNumber(); }),
                  QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(texto)));
    }
}

TEST(TicketBaiFirma, UnTransformGuardaSusXPathEnOrden)
{
    auto raiz = NewTicketBai();
    IXMLReferenceType_ds *referencia = raiz->Signature()->SignedInfo()->Reference()->Add();
    IXMLTransformType_ds *transformacion = referencia->Transforms()->Add();
    EXPECT_TRUE(DeClase<TXMLTransformType_ds>(transformacion));
    // This item is added first but ends up second, because the next call inserts another at place
    // 0. The node is kept to check that it is moved and not replaced.
    XMLBinding::IXMLNode *segunda = transformacion->Add(QStringLiteral("ancestor-or-self::T:TicketBai"));
    transformacion->Insert(0, QStringLiteral("not(ancestor-or-self::ds:Signature)"));
    // The attribute is set after the children and still belongs to the opening tag, so its
    // position among these calls does not affect the element order.
    transformacion->SetAlgorithm(QStringLiteral("http://www.w3.org/TR/1999/REC-xpath-19991116"));
    ASSERT_EQ(transformacion->Count(), 2);
    EXPECT_EQ(transformacion->XPath(0), QStringLiteral("not(ancestor-or-self::ds:Signature)"));
    EXPECT_EQ(transformacion->XPath(1), QStringLiteral("ancestor-or-self::T:TicketBai"));
    // Nodes gives the element itself and XPath its text, both under the same index. The pointer
    // returned by Add stays valid after the insert before it.
    EXPECT_EQ(transformacion->Nodes(1), segunda);
    EXPECT_EQ(transformacion->Algorithm(), QStringLiteral("http://www.w3.org/TR/1999/REC-xpath-19991116"));
    EXPECT_EQ(transformacion->XML(), QStringLiteral("<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xpath-19991116\">"
                                                    "<XPath>not(ancestor-or-self::ds:Signature)</XPath>"
                                                    "<XPath>ancestor-or-self::T:TicketBai</XPath></Transform>"));
    EXPECT_EQ(MensajeDeError([&] { transformacion->XPath(2); }), QStringLiteral("List index out of bounds (2)"));
    EXPECT_EQ(MensajeDeError([&] { transformacion->Insert(-2, QStringLiteral("x")); }), QStringLiteral("List index out of bounds (-2)"));
    // Neither the read past the end nor the refused insert changed the number of items.
    EXPECT_EQ(transformacion->Count(), 2);
}

TEST(TicketBaiFirma, TransformsEsLaMismaClaseEnReferenceYEnRetrievalMethod)
{
    auto raiz = NewTicketBai();
    IXMLReferenceType_ds *referencia = raiz->Signature()->SignedInfo()->Reference()->Add();
    IXMLRetrievalMethodType_ds *recuperacion = raiz->Signature()->KeyInfo()->RetrievalMethod()->Add();
    EXPECT_TRUE(DeClase<TXMLReferenceType_ds>(referencia));
    EXPECT_TRUE(DeClase<TXMLRetrievalMethodType_ds>(recuperacion));
    EXPECT_TRUE(DeClase<TXMLTransformsType_ds>(referencia->Transforms()));
    EXPECT_TRUE(DeClase<TXMLTransformsType_ds>(recuperacion->Transforms()));
    // The class is shared but the object is not: each parent has its own Transforms element, so
    // filling one leaves the other alone.
    EXPECT_NE(referencia->Transforms(), recuperacion->Transforms());
    recuperacion->SetURI(QStringLiteral("#clave"));
    recuperacion->SetType(QStringLiteral("http://www.w3.org/2000/09/xmldsig#X509Data"));
    recuperacion->Transforms()->Add()->SetAlgorithm(QStringLiteral("urn:algoritmo"));
    EXPECT_EQ(recuperacion->XML(), QStringLiteral("<RetrievalMethod URI=\"#clave\" Type=\"http://www.w3.org/2000/09/xmldsig#X509Data\">"
                                                  "<Transforms><Transform Algorithm=\"urn:algoritmo\"/></Transforms>"
                                                  "</RetrievalMethod>"));
}

TEST(TicketBaiFirma, UnaReferenciaEnElOrdenDeSuTabla)
{
    auto raiz = NewTicketBai();
    IXMLSignedInfoType_ds *firmado = raiz->Signature()->SignedInfo();
    firmado->SetId(QStringLiteral("SignedInfo-1"));
    // Children are written in the order in which they are first touched, so the calls in this test
    // follow the order wanted in the XML. Moving a call moves its element.
    firmado->CanonicalizationMethod()->SetAlgorithm(QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
    EXPECT_TRUE(DeClase<TXMLCanonicalizationMethodType_ds>(firmado->CanonicalizationMethod()));
    // This class check also creates the SignatureMethod element. SignedInfo therefore holds two
    // children before the first Reference is added.
    EXPECT_TRUE(DeClase<TXMLSignatureMethodType_ds>(firmado->SignatureMethod()));
    IXMLReferenceType_ds *referencia = firmado->Reference()->Add();
    referencia->SetId(QStringLiteral("Reference-1"));
    // Setting an empty string writes the attribute instead of leaving it out. Its place between Id
    // and Type in the expected text shows that this call added it, not the later read of URI.
    referencia->SetURI(QString());
    referencia->SetType(QStringLiteral("http://www.w3.org/2000/09/xmldsig#Object"));
    referencia->Transforms()->Add()->SetAlgorithm(QStringLiteral("http://www.w3.org/2000/09/xmldsig#enveloped-signature"));
    referencia->DigestMethod()->SetAlgorithm(QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256"));
    EXPECT_TRUE(DeClase<TXMLDigestMethodType_ds>(referencia->DigestMethod()));
    referencia->SetDigestValue(QStringLiteral("n4bQgYhMfWWaL+qgxVrQFaO/TxsrC4Is0V1sFbDwCgg="));
    EXPECT_EQ(referencia->URI(), QString());
    EXPECT_EQ(referencia->DigestValue(), QStringLiteral("n4bQgYhMfWWaL+qgxVrQFaO/TxsrC4Is0V1sFbDwCgg="));
    EXPECT_EQ(firmado->Reference()->Items(0), referencia);
    EXPECT_EQ(referencia->XML(),
              QStringLiteral("<Reference Id=\"Reference-1\" URI=\"\" Type=\"http://www.w3.org/2000/09/xmldsig#Object\"><Transforms>"
                             "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/></Transforms>"
                             "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/>"
                             "<DigestValue>n4bQgYhMfWWaL+qgxVrQFaO/TxsrC4Is0V1sFbDwCgg=</DigestValue></Reference>"));
    // Inserted at 0 among all the children of "SignedInfo": before its methods.
    firmado->Reference()->Insert(0)->SetId(QStringLiteral("Reference-0"));
    EXPECT_EQ(firmado->Reference()->Items(0)->Id(), QStringLiteral("Reference-0"));
    // The earlier reference moves from index 0 to index 1 of its list, and it is still the same
    // object.
    EXPECT_EQ(firmado->Reference()->Items(1), referencia);
    // SignedInfo now has four children, two methods and two references, so places 0 to 4 are valid
    // and 5 is the first one refused.
    EXPECT_EQ(MensajeDeError([&] { firmado->Reference()->Insert(5); }), QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(firmado->Reference()->Count(), 2);
}

TEST(TicketBaiFirma, ElValorDeFirmaEsElTextoDelElemento)
{
    auto raiz = NewTicketBai();
    IXMLSignatureValueType_ds *valor = raiz->Signature()->SignatureValue();
    EXPECT_TRUE(DeClase<TXMLSignatureValueType_ds>(valor));
    // The signature value is the element's own text, so it goes through the general node accessor.
    // Setting the Id afterwards must not disturb it.
    valor->SetText(QStringLiteral("SGVsbG8gd29ybGQ="));
    valor->SetId(QStringLiteral("SignatureValue-1"));
    EXPECT_EQ(valor->Text(), QStringLiteral("SGVsbG8gd29ybGQ="));
    EXPECT_EQ(valor->XML(), QStringLiteral("<SignatureValue Id=\"SignatureValue-1\">SGVsbG8gd29ybGQ=</SignatureValue>"));
}

TEST(TicketBaiFirma, LasClavesYLosDatosDeOtrosTipos)
{
    auto raiz = NewTicketBai();
    IXMLKeyInfoType_ds *info = raiz->Signature()->KeyInfo();
    IXMLKeyValueType_ds *valor = info->KeyValue()->Add();
    EXPECT_TRUE(DeClase<TXMLKeyValueType_ds>(valor));
    // Each call to RSAKeyValue returns the same child, so the modulus and the exponent land in one
    // element. The DSA key is then added beside it under the same KeyValue.
    valor->RSAKeyValue()->SetModulus(QStringLiteral("xA7SEU+e0yQH5rm9kbCDN9o3aPIo7HbP7tX6WOocLZAtNfyxSZDU16ksL6W"));
    valor->RSAKeyValue()->SetExponent(QStringLiteral("AQAB"));
    IXMLDSAKeyValueType_ds *dsa = valor->DSAKeyValue();
    EXPECT_TRUE(DeClase<TXMLRSAKeyValueType_ds>(valor->RSAKeyValue()));
    EXPECT_TRUE(DeClase<TXMLDSAKeyValueType_ds>(dsa));
    // These tags must stay in the order of the setter calls below. Each value is its tag in lower
    // case, so PgenCounter is expected to hold pgencounter; a new field needs both a tag here and
    // a setter call.
    const char *nombres[] = {"P", "Q", "G", "Y", "J", "Seed", "PgenCounter"};
    dsa->SetP(QStringLiteral("p"));
    dsa->SetQ(QStringLiteral("q"));
    dsa->SetG(QStringLiteral("g"));
    dsa->SetY(QStringLiteral("y"));
    dsa->SetJ(QStringLiteral("j"));
    dsa->SetSeed(QStringLiteral("seed"));
    dsa->SetPgenCounter(QStringLiteral("pgencounter"));
    QString esperado = QStringLiteral("<DSAKeyValue>");
    for (const char *n : nombres)
        esperado += QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(n), QString::fromLatin1(n).toLower());
    EXPECT_EQ(dsa->XML(), esperado + QStringLiteral("</DSAKeyValue>"));
    EXPECT_EQ(dsa->PgenCounter(), QStringLiteral("pgencounter"));
    EXPECT_EQ(valor->RSAKeyValue()->Exponent(), QStringLiteral("AQAB"));

    IXMLPGPDataType_ds *pgp = info->PGPData()->Add();
    pgp->SetPGPKeyID(QStringLiteral("A1B2"));
    pgp->SetPGPKeyPacket(QStringLiteral("mQENBF"));
    EXPECT_TRUE(DeClase<TXMLPGPDataType_ds>(pgp));
    EXPECT_EQ(pgp->XML(), QStringLiteral("<PGPData><PGPKeyID>A1B2</PGPKeyID><PGPKeyPacket>mQENBF</PGPKeyPacket></PGPData>"));

    IXMLSPKIDataType_ds *spki = info->SPKIData()->Add();
    EXPECT_TRUE(DeClase<TXMLSPKIDataType_ds>(spki));
    spki->Add(QStringLiteral("(public-key (rsa))"));
    // An empty expression is still an item: it is counted and keeps its place at the end.
    spki->Add(QString());
    // The caller gives only a place and a text; the tag comes from the type. After this insert the
    // order is the certificate, the public key and the empty item.
    XMLBinding::IXMLNode *primera = spki->Insert(0, QStringLiteral("(cert)"));
    EXPECT_EQ(primera->LocalName(), QStringLiteral("SPKISexp"));
    ASSERT_EQ(spki->Count(), 3);
    EXPECT_EQ(spki->SPKISexp(0), QStringLiteral("(cert)"));
    EXPECT_EQ(spki->SPKISexp(1), QStringLiteral("(public-key (rsa))"));
    EXPECT_EQ(spki->SPKISexp(2), QString());
    // Place 0 is ahead of all the children of KeyInfo, so the KeyValue, PGPData and SPKIData
    // elements each move down one. Their own lists still find them at index 0.
    info->MgmtData()->Insert(0, QStringLiteral("gestión"));
    EXPECT_EQ(info->MgmtData()->Items(0), QStringLiteral("gestión"));
    EXPECT_EQ(info->KeyValue()->Count(), 1);
    EXPECT_EQ(info->PGPData()->Items(0), pgp);
    EXPECT_EQ(info->SPKIData()->Items(0), spki);
}

TEST(TicketBaiFirma, LosObjetosYSusAtributos)
{
    auto raiz = NewTicketBai();
    IXMLSignatureType_ds *firma = raiz->Signature();
    // The result is dropped because the call is made for its effect: it creates an empty
    // SignedInfo, which puts Object second in the expected text.
    firma->SignedInfo();
    IXMLObjectType_ds *objeto = firma->Object()->Add();
    EXPECT_TRUE(DeClase<TXMLObjectType_ds>(objeto));
    objeto->SetId(QStringLiteral("Object-1"));
    objeto->SetMimeType(QStringLiteral("text/xml"));
    objeto->SetEncoding(QStringLiteral("UTF-8"));
    EXPECT_EQ(objeto->MimeType(), QStringLiteral("text/xml"));
    EXPECT_EQ(firma->Object()->Items(0), objeto);
    EXPECT_EQ(firma->Object(), firma->Object());
    EXPECT_EQ(firma->XML(), QStringLiteral("<Signature><SignedInfo/><Object Id=\"Object-1\" MimeType=\"text/xml\" Encoding=\"UTF-8\"/>"
                                           "</Signature>"));
    // Everything below "Signature" is in the document's namespace, unprefixed.
    EXPECT_EQ(objeto->NamespaceURI(), QStringLiteral("urn:ticketbai:emision"));
    EXPECT_EQ(objeto->Prefix(), QString());
}

} // namespace PruebaTicketBai
