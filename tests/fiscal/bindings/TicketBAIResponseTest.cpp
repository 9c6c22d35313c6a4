// The TicketBAI service reply: the output and its validation results read by local tag name,
// absent elements as empty text, the list's operations, and texts that do not bind.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/TicketBAIResponse.h"
#include "fiscal/bindings/XMLDocument.h"

#include <gtest/gtest.h>

using namespace TicketBAIResponse;

namespace {

std::shared_ptr<IXMLTicketBaiResponse> Leer(const QByteArray &xml)
{
    return GetTicketBaiResponse(XMLBinding::TXMLDocument::LoadXML(xml));
}

const QByteArray kRespuesta =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TicketBaiResponse xmlns=\"urn:ticketbai:emision\"><Salida>"
    "<IdentificadorTBAI>TBAI-B00000000-010325-abc-123</IdentificadorTBAI><FechaRecepcion>01-03-2025 10:00:00</FechaRecepcion>"
    "<Estado>00</Estado><Descripcion>Recibido</Descripcion><Azalpena>Jasota</Azalpena>"
    "<ResultadosValidacion><Codigo>B4_1000001</Codigo><Descripcion>a</Descripcion><Azalpena>a eu</Azalpena></ResultadosValidacion>"
    "<ResultadosValidacion><Codigo>B4_1000002</Codigo><Descripcion>b &amp; c</Descripcion></ResultadosValidacion>"
    "<CSV>CSV123</CSV></Salida></TicketBaiResponse>";

} // namespace

TEST(TicketBAIResponse, LeeLaSalidaYSusResultados)
{
    const auto r = Leer(kRespuesta);
    IXMLSalida *s = r->Salida();
    EXPECT_EQ(s->IdentificadorTBAI(), QStringLiteral("TBAI-B00000000-010325-abc-123"));
    EXPECT_EQ(s->FechaRecepcion(), QStringLiteral("01-03-2025 10:00:00"));
    EXPECT_EQ(s->Estado(), QStringLiteral("00"));
    EXPECT_EQ(s->Descripcion(), QStringLiteral("Recibido"));
    EXPECT_EQ(s->Azalpena(), QStringLiteral("Jasota"));
    EXPECT_EQ(s->CSV(), QStringLiteral("CSV123"));
    IXMLResultadosValidacionList *lista = s->ResultadosValidacion();
    ASSERT_EQ(lista->Count(), 2);
    EXPECT_EQ(lista->Items(0)->Codigo(), QStringLiteral("B4_1000001"));
    EXPECT_EQ(lista->Items(0)->Azalpena(), QStringLiteral("a eu"));
    EXPECT_EQ(lista->Items(1)->Descripcion(), QStringLiteral("b & c"));
    EXPECT_EQ(lista->Items(1)->Azalpena(), QString());
}

// A reply whose prefix was removed by the sender, and one without results or Estado.
TEST(TicketBAIResponse, ElementosAusentesYRespuestaSinPrefijo)
{
    const auto r = Leer("<TicketBaiResponse xmlns=\"urn:ticketbai:emision\"><Salida><Descripcion>Sin estado</Descripcion></Salida>"
                        "</TicketBaiResponse>");
    EXPECT_EQ(r->Salida()->Estado(), QString());
    EXPECT_EQ(r->Salida()->Descripcion(), QStringLiteral("Sin estado"));
    EXPECT_EQ(r->Salida()->ResultadosValidacion()->Count(), 0);
    EXPECT_EQ(r->NamespaceURI(), QStringLiteral("urn:ticketbai:emision"));
    EXPECT_EQ(r->LocalName(), QStringLiteral("TicketBaiResponse"));
}

TEST(TicketBAIResponse, AnadirEInsertarResultados)
{
    const auto r = Leer(kRespuesta);
    IXMLResultadosValidacionList *lista = r->Salida()->ResultadosValidacion();
    lista->Add()->SetCodigo(QStringLiteral("005"));
    lista->Insert(2)->SetCodigo(QStringLiteral("001"));
    ASSERT_EQ(lista->Count(), 4);
    QStringList codigos;
    for (int i = 0; i < lista->Count(); ++i) codigos << lista->Items(i)->Codigo();
    // Insert places the item among all of Salida's children: before the first result.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("001"), QStringLiteral("B4_1000001"), QStringLiteral("B4_1000002"), QStringLiteral("005")}));
    r->Salida()->SetEstado(QStringLiteral("01"));
    EXPECT_EQ(r->Salida()->Estado(), QStringLiteral("01"));
}

// Another root, another namespace, a document type, text that is not XML: nothing binds.
TEST(TicketBAIResponse, TextosQueNoSeVinculan)
{
    const QByteArray casos[] = {
        "<Otra xmlns=\"urn:ticketbai:emision\"/>",
        "<TicketBaiResponse xmlns=\"urn:otro\"/>",
        "<!DOCTYPE r [<!ENTITY e \"x\">]><TicketBaiResponse xmlns=\"urn:ticketbai:emision\"><Salida><Estado>&e;</Estado></Salida>"
        "</TicketBaiResponse>",
        "no es XML",
        "",
    };
    for (const QByteArray &c : casos) EXPECT_THROW(Leer(c), XMLBinding::EXMLBindingError) << c.constData();
}
