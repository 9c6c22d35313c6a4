// The tax breakdown of the chapter 1.2 invoice records: the one breakdown-node type of its
// three elements, the item tags of the lists, the order of adds and inserts, VAT lines below
// their own not-exempt line, texts kept as written, and the same subtree in both models.
#include "fiscal/bindings/EXMLBindingError.h"
#include "fiscal/bindings/LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3.h"
#include "fiscal/bindings/LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1.h"
#include "fiscal/bindings/XMLDocument.h"

#include "tests/fiscal/bindings/PruebaBindings.h"

#include <gtest/gtest.h>

namespace D240 = LROE_PJ_240_1_2_FacturasEmitidas_SinSG_AltaModifPeticion_V1_0_1;
namespace D140 = LROE_PF_140_1_2_Ingresos_ConfacturaSinSG_AltaModifPeticion_V1_0_3;

namespace PruebaDesglose {

// GoogleTest builds a new fixture object for each test, so every case starts with one invoice
// record and an empty breakdown, and nothing written by one case reaches another.
class LROEDesglose : public ::testing::Test
{
protected:
    // Must be declared before m_desglose: members are initialised in declaration order, and the
    // initialiser below goes through this pointer.
    std::shared_ptr<D240::IXMLLROEPJ240FacturasEmitidasSinSGAltaModifPeticion> m_raiz =
        D240::NewLROEPJ240FacturasEmitidasSinSGAltaModifPeticion();
    // A plain pointer into the document held by m_raiz. Add creates the invoice record, and
    // TipoDesglose then gives the breakdown element inside it.
    D240::IXMLTipoDesgloseType_tiposcomplejos *m_desglose = m_raiz->FacturasEmitidas()->Add()->TipoDesglose();
};

TEST_F(LROEDesglose, PrestacionServiciosYEntregaSonDelTipoDeDesgloseFactura)
{
    // Read before DesgloseFactura, and that order shows in the text: DesgloseTipoOperacion comes
    // first in the expected XML at the end of the case.
    auto *operacion = m_desglose->DesgloseTipoOperacion();
    // The three nodes are kept as base pointers so that one loop can ask each for its interface.
    // Reading them here also adds them to the breakdown.
    XMLBinding::IXMLNode *nodos[] = {m_desglose->DesgloseFactura(), operacion->PrestacionServicios(), operacion->Entrega()};
    for (XMLBinding::IXMLNode *nodo : nodos) {
        // A failure ends the test at once and prints the name of the node, which tells which of
        // the three was of another type.
        ASSERT_NE(XMLBinding::Supports<D240::IXMLDesgloseFacturaType_tiposcomplejos>(nodo), nullptr) << qPrintable(nodo->NodeName());
        // The interface of the same name from the model 140 namespace is a different type, and a
        // model 240 node doesn't answer to it.
        EXPECT_EQ(XMLBinding::Supports<D140::IXMLDesgloseFacturaType_tiposcomplejos>(nodo), nullptr);
    }
    // Below each, "Sujeta" and "NoSujeta" are elements of their own.
    operacion->PrestacionServicios()->NoSujeta()->Add()->SetImporte(QStringLiteral("12.50"));
    // Entrega gets a different amount from PrestacionServicios, so if both shared one NoSujeta the
    // counts and the texts below would not match.
    operacion->Entrega()->NoSujeta()->Add()->SetImporte(QStringLiteral("100.50"));
    EXPECT_EQ(operacion->PrestacionServicios()->NoSujeta()->Count(), 1);
    EXPECT_EQ(operacion->Entrega()->NoSujeta()->DetalleNoSujeta(0)->Importe(), QStringLiteral("100.50"));
    // DesgloseFactura appears as an empty element because it was read for the array and never
    // filled. No Sujeta appears at all, because nothing here asked for one.
    EXPECT_EQ(m_desglose->XML(),
              QStringLiteral("<TipoDesglose><DesgloseTipoOperacion><PrestacionServicios><NoSujeta>"
                             "<DetalleNoSujeta><Importe>12.50</Importe></DetalleNoSujeta></NoSujeta></PrestacionServicios>"
                             "<Entrega><NoSujeta><DetalleNoSujeta><Importe>100.50</Importe></DetalleNoSujeta></NoSujeta>"
                             "</Entrega></DesgloseTipoOperacion><DesgloseFactura/></TipoDesglose>"));
}

TEST_F(LROEDesglose, LasLineasDeIVASeLlamanDetalleIVA)
{
    // The tax line hangs from a row, not from the list: NoExenta()->Add() makes the
    // DetalleNoExenta, and only inside it does DesgloseIVA()->Add() make the DetalleIVA.
    auto *noExenta = m_desglose->DesgloseFactura()->Sujeta()->NoExenta()->Add();
    auto *iva = noExenta->DesgloseIVA()->Add();
    iva->SetBaseImponible(QStringLiteral("100.50"));
    // A round trip through a number would not bring back this comma and its two zeros, so the text
    // read later shows whether a conversion took place.
    iva->SetTipoImpositivo(QStringLiteral("21,00"));
    iva->SetCuotaImpuesto(QStringLiteral("21.11"));
    iva->SetTipoRecargoEquivalencia(QStringLiteral("5.2"));
    iva->SetCuotaRecargoEquivalencia(QStringLiteral("5.23"));
    iva->SetOperacionEnRecargoDeEquivalenciaORegimenSimplificado(QStringLiteral("S"));
    EXPECT_EQ(iva->LocalName(), QStringLiteral("DetalleIVA"));
    // The search covers the whole document from the root, not just this line, so the other tag may
    // not turn up at any level.
    EXPECT_FALSE(m_raiz->XML().contains(QStringLiteral("ImportesDetalleIVA")));
    // Texts stay as written: no numeric conversion either way.
    EXPECT_EQ(iva->TipoImpositivo(), QStringLiteral("21,00"));
    EXPECT_EQ(iva->TipoRecargoEquivalencia(), QStringLiteral("5.2"));
    EXPECT_EQ(iva->XML(), QStringLiteral("<DetalleIVA><BaseImponible>100.50</BaseImponible><TipoImpositivo>21,00</TipoImpositivo>"
                                         "<CuotaImpuesto>21.11</CuotaImpuesto><TipoRecargoEquivalencia>5.2"
                                         "</TipoRecargoEquivalencia><CuotaRecargoEquivalencia>5.23</CuotaRecargoEquivalencia>"
                                         "<OperacionEnRecargoDeEquivalenciaORegimenSimplificado>S"
                                         "</OperacionEnRecargoDeEquivalenciaORegimenSimplificado></DetalleIVA>"));
}

TEST_F(LROEDesglose, InsertarUnaExentaEnCeroLaPoneDelante)
{
    // exenta is the list element; Add and Insert return the new row, which is filled through the
    // returned pointer.
    auto *exenta = m_desglose->DesgloseFactura()->Sujeta()->Exenta();
    exenta->Add()->SetCausaExencion(QStringLiteral("E1"));
    exenta->Add()->SetCausaExencion(QStringLiteral("E2"));
    // Inserting at 0 moves the existing rows up by one: E1 goes from 0 to 1 and E2 from 1 to 2.
    auto *delante = exenta->Insert(0);
    delante->SetCausaExencion(QStringLiteral("E5"));
    delante->SetBaseImponible(QStringLiteral("-181.50"));
    ASSERT_EQ(exenta->Count(), 3);
    // Compares pointers: the row found at index 0 is the very object that Insert returned, not
    // another one with equal contents.
    EXPECT_EQ(exenta->DetalleExenta(0), delante);
    const char *causas[] = {"E5", "E1", "E2"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(exenta->DetalleExenta(i)->CausaExencion(), QString::fromLatin1(causas[i]));
    EXPECT_EQ(exenta->DetalleExenta(0)->BaseImponible(), QStringLiteral("-181.50"));
    // With three rows, 5 lies past the end. The call raises the binding error with the index in
    // its message, and the count after it shows that no row was added.
    EXPECT_EQ(MensajeDeError([&] { exenta->Insert(5); }), QStringLiteral("List index out of bounds (5)"));
    EXPECT_EQ(exenta->Count(), 3);
}

TEST_F(LROEDesglose, CadaNoExentaTieneSuPropioDesgloseIVA)
{
    auto *noExentas = m_desglose->DesgloseFactura()->Sujeta()->NoExenta();
    noExentas->Add()->SetTipoNoExenta(QStringLiteral("S1"));
    // The row's DesgloseIVA is fetched anew for each Add. Both calls reach the same element, so
    // the two lines gather under it and the count is 2.
    noExentas->DetalleNoExenta(0)->DesgloseIVA()->Add()->SetBaseImponible(QStringLiteral("100.50"));
    noExentas->DetalleNoExenta(0)->DesgloseIVA()->Add()->SetBaseImponible(QStringLiteral("12.50"));
    auto *segunda = noExentas->Add();
    segunda->SetTipoNoExenta(QStringLiteral("S2"));
    segunda->DesgloseIVA()->Add()->SetBaseImponible(QStringLiteral("2.50"));
    EXPECT_EQ(noExentas->DetalleNoExenta(0)->DesgloseIVA()->Count(), 2);
    EXPECT_EQ(segunda->DesgloseIVA()->Count(), 1);
    // The breakdowns of the two rows are separate nodes, so a line added to the second leaves the
    // first with its own two.
    EXPECT_NE(segunda->DesgloseIVA(), noExentas->DetalleNoExenta(0)->DesgloseIVA());
    // Each tax line is written inside the row it was added to: 100.50 and 12.50 under S1, 2.50
    // under S2.
    EXPECT_EQ(noExentas->XML(),
              QStringLiteral("<NoExenta><DetalleNoExenta><TipoNoExenta>S1</TipoNoExenta><DesgloseIVA><DetalleIVA><BaseImponible>"
                             "100.50</BaseImponible></DetalleIVA><DetalleIVA><BaseImponible>12.50</BaseImponible></DetalleIVA>"
                             "</DesgloseIVA></DetalleNoExenta><DetalleNoExenta><TipoNoExenta>S2</TipoNoExenta><DesgloseIVA>"
                             "<DetalleIVA><BaseImponible>2.50</BaseImponible></DetalleIVA></DesgloseIVA></DetalleNoExenta>"
                             "</NoExenta>"));
}

// The same steps give the same subtree in both models.
template <class ITipoDesglose>
QString DesgloseDePrueba(ITipoDesglose *desglose)
{
    // The pointers are declared with auto because the interfaces of the two models are different
    // types; the function only needs both to offer methods of the same names.
    auto *entrega = desglose->DesgloseTipoOperacion()->Entrega();
    auto *exenta = entrega->Sujeta()->Exenta()->Add();
    exenta->SetCausaExencion(QStringLiteral("E1"));
    exenta->SetBaseImponible(QStringLiteral("12.50"));
    auto *noExenta = entrega->Sujeta()->NoExenta()->Add();
    noExenta->SetTipoNoExenta(QStringLiteral("S1"));
    noExenta->DesgloseIVA()->Add()->SetCuotaImpuesto(QStringLiteral("2.63"));
    // Added after Sujeta has been read, so NoSujeta follows it in the text. Both models must go
    // through the calls in this one order for their texts to be comparable.
    auto *noSujeta = entrega->NoSujeta()->Add();
    noSujeta->SetCausaNoSujecion(QStringLiteral("RL"));
    noSujeta->SetImporte(QStringLiteral("-181.50"));
    return desglose->XML();
}

TEST_F(LROEDesglose, ElMismoDesgloseEnLosDosModelos)
{
    auto r140 = D140::NewLROEPF140IngresosConFacturaSinSGAltaModifPeticion();
    // The way down differs by model: here the breakdown sits below Ingresos, a row and its
    // Factura, while in the fixture it sits directly below the invoice row. The text starts at the
    // breakdown, so those outer levels don't enter the comparison.
    const QString en140 = DesgloseDePrueba(r140->Ingresos()->Add()->Factura()->TipoDesglose());
    EXPECT_EQ(DesgloseDePrueba(m_desglose), en140);
    // Equality alone would also hold if both models lost the same element, so a known fragment is
    // looked for in one of the texts.
    EXPECT_TRUE(en140.contains(QStringLiteral("<DetalleNoSujeta><CausaNoSujecion>RL</CausaNoSujecion><Importe>-181.50</Importe>")));
}

} // namespace PruebaDesglose
