// The TicketBAI invoice as the fiscal reporting fills and sends it, validated against a schema
// written for these tests from the element tables (tests/fiscal/bindings/esquemas).
#include "fiscal/bindings/ticketBaiV12.h"

#include "tests/fiscal/bindings/DocumentoTicketBaiPrueba.h"
#include "tests/fiscal/bindings/ValidacionEsquemaPrueba.h"

#include <gtest/gtest.h>

namespace PruebaTicketBai {

const QString kEsquema = QStringLiteral("ticketBaiV12_escrito_para_pruebas.xsd");

QString Enviado(const Factura &f)
{
    auto raiz = NewTicketBai();
    LlenarTicketBai(raiz.get(), f);
    return ConPrefijoT(raiz->XML());
}

TEST(TicketBaiEsquema, LosDocumentosLlenosConLaRaizEnTSonValidos)
{
    struct Caso
    {
        const char *nombre;
        Factura factura;
    };
    const Caso casos[] = {
        {"completa", Factura{}},
        {"rectificativa", Factura{true, true, false, false}},
        {"sin encadenamiento", Factura{false, false, false, false}},
        {"por tipo de operación", Factura{false, true, true, false}},
    };
    for (const Caso &caso : casos) {
        const QString texto = Enviado(caso.factura);
        EXPECT_TRUE(texto.startsWith(QStringLiteral("<T:TicketBai xmlns:T=\"urn:ticketbai:emision\"><Cabecera>"))) << caso.nombre;
        EXPECT_EQ(ErroresDeValidacion(texto, kEsquema), QString()) << caso.nombre << "\n" << qPrintable(texto);
    }
}

TEST(TicketBaiEsquema, ElNombreAntesQueLaLicenciaNoEsValido)
{
    Factura f;
    f.licenciaTarde = true;
    const QString texto = Enviado(f);
    EXPECT_TRUE(texto.contains(QStringLiteral("<Software><Nombre>"))) << qPrintable(texto);
    EXPECT_NE(ErroresDeValidacion(texto, kEsquema), QString());
}

// The bare text, before the reporting rewrites its root, puts every element in the namespace:
// the schema, whose local elements are unqualified, refuses it.
TEST(TicketBaiEsquema, SinReescribirLaRaizNoEsValido)
{
    auto raiz = NewTicketBai();
    LlenarTicketBai(raiz.get(), Factura{});
    EXPECT_NE(ErroresDeValidacion(raiz->XML(), kEsquema), QString());
}

} // namespace PruebaTicketBai
