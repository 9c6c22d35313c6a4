// The tax breakdown of the TicketBAI invoice: the three holders and their shared parts, the
// exempt, non-exempt and not-subject rows, and the tax rows of a non-exempt row.
#include "fiscal/bindings/ticketBaiV12.h"

#include "tests/fiscal/bindings/DocumentoTicketBaiPrueba.h"
#include "tests/fiscal/bindings/PruebaBindings.h"

#include <gtest/gtest.h>

namespace PruebaTicketBai {

// The holders differ in type, but their Sujeta and NoSujeta are of the same classes. The case
// checks the classes first and then that each holder still has nodes of its own.
TEST(TicketBaiDesglose, SujetaYNoSujetaSonLasMismasClasesEnLosTresTitulares)
{
    auto raiz = NewTicketBai();
    IXMLTipoDesgloseType *desglose = raiz->Factura()->TipoDesglose();
    EXPECT_TRUE(DeClase<TXMLTipoDesgloseType>(desglose));
    IXMLDesgloseFacturaType *factura = desglose->DesgloseFactura();
    IXMLPrestacionServicios *servicios = desglose->DesgloseTipoOperacion()->PrestacionServicios();
    IXMLEntrega *entrega = desglose->DesgloseTipoOperacion()->Entrega();
    EXPECT_TRUE(DeClase<TXMLDesgloseFacturaType>(factura));
    EXPECT_TRUE(DeClase<TXMLDesgloseTipoOperacionType>(desglose->DesgloseTipoOperacion()));
    EXPECT_TRUE(DeClase<TXMLPrestacionServicios>(servicios));
    EXPECT_TRUE(DeClase<TXMLEntrega>(entrega));
    // Each holder is a type of its own.
    EXPECT_EQ(XMLBinding::Supports<IXMLEntrega>(servicios), nullptr);
    // The query is made on the node, so it shows that an Entrega can't be taken for a
    // DesgloseFactura even though both offer Sujeta and NoSujeta.
    EXPECT_EQ(XMLBinding::Supports<IXMLDesgloseFacturaType>(entrega), nullptr);

    // The order of both arrays is invoice, services, delivery, and the indexes 0, 1 and 2 keep
    // that meaning in the loops and parent checks below.
    IXMLSujetaType *sujetas[] = {factura->Sujeta(), servicios->Sujeta(), entrega->Sujeta()};
    IXMLNoSujetaType *noSujetas[] = {factura->NoSujeta(), servicios->NoSujeta(), entrega->NoSujeta()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(DeClase<TXMLSujetaType>(sujetas[i])) << i;
        EXPECT_TRUE(DeClase<TXMLNoSujetaType>(noSujetas[i])) << i;
        // Compares each node with those before it: nothing for 0, then 1 with 0, then 2 with 0 and
        // 1, which covers the three pairs once.
        for (int j = 0; j < i; ++j) EXPECT_NE(sujetas[i], sujetas[j]);
        // The index marks the row with its holder: the amounts are 0.50, 1.50 and 2.50.
        sujetas[i]->Exenta()->Add()->SetBaseImponible(QString::number(i) + QStringLiteral(".50"));
    }
    EXPECT_EQ(sujetas[0]->ParentNode()->LocalName(), QStringLiteral("DesgloseFactura"));
    EXPECT_EQ(sujetas[1]->ParentNode()->LocalName(), QStringLiteral("PrestacionServicios"));
    EXPECT_EQ(sujetas[2]->ParentNode()->LocalName(), QStringLiteral("Entrega"));
    // A second loop, run once all three rows are written. If the holders shared a node, its count
    // would be 3 here and not 1; a check inside the first loop could miss a later write.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sujetas[i]->Exenta()->Count(), 1);
        EXPECT_EQ(sujetas[i]->Exenta()->DetalleExenta(0)->BaseImponible(), QString::number(i) + QStringLiteral(".50"));
    }
}

// The exempt row and the tax row both have an element called BaseImponible. Each setter must act
// on the child of its own row, not on the first element of that name in the document.
TEST(TicketBaiDesglose, LaBaseDeUnaExentaYLaDeUnIVASonIndependientes)
{
    auto raiz = NewTicketBai();
    IXMLSujetaType *sujeta = raiz->Factura()->TipoDesglose()->DesgloseFactura()->Sujeta();
    IXMLDetalleExentaType *exenta = sujeta->Exenta()->Add();
    IXMLDetalleIVAType *iva = sujeta->NoExenta()->Add()->DesgloseIVA()->Add();
    exenta->SetBaseImponible(QStringLiteral("12.50"));
    iva->SetBaseImponible(QStringLiteral("100.50"));
    // The exempt base is rewritten after the tax base was set, so a write that reached the wrong
    // row would show in either of the two reads.
    exenta->SetBaseImponible(QStringLiteral("-181.50"));
    EXPECT_EQ(iva->BaseImponible(), QStringLiteral("100.50"));
    EXPECT_EQ(exenta->BaseImponible(), QStringLiteral("-181.50"));
    EXPECT_TRUE(DeClase<TXMLDetalleExentaType>(exenta));
    EXPECT_TRUE(DeClase<TXMLDetalleIVAType>(iva));
}

TEST(TicketBaiDesglose, LasFilasDeIVAQuedanBajoLaPrimeraNoExenta)
{
    auto raiz = NewTicketBai();
    IXMLNoExentaType *noExenta = raiz->Factura()->TipoDesglose()->DesgloseFactura()->Sujeta()->NoExenta();
    // Asking for the list adds its element but no row: the count is of rows and starts at 0.
    EXPECT_EQ(noExenta->Count(), 0);
    IXMLDetalleNoExentaType *fila = noExenta->Add();
    fila->SetTipoNoExenta(QStringLiteral("S1"));
    EXPECT_EQ(noExenta->DetalleNoExenta(0), fila);
    EXPECT_TRUE(DeClase<TXMLDetalleNoExentaType>(fila));
    const char *tipos[] = {"21.00", "10.00", "4.00"};
    for (const char *tipo : tipos) {
        // The row is looked up again by index in each pass, not through fila. All three passes
        // must reach the same DesgloseIVA, or the rates would be spread over several breakdowns.
        IXMLDetalleIVAType *iva = noExenta->DetalleNoExenta(0)->DesgloseIVA()->Add();
        iva->SetBaseImponible(QStringLiteral("100.50"));
        iva->SetTipoImpositivo(QString::fromLatin1(tipo));
    }
    IXMLDesgloseIVAType *desgloseIVA = fila->DesgloseIVA();
    EXPECT_TRUE(DeClase<TXMLDesgloseIVAType>(desgloseIVA));
    ASSERT_EQ(desgloseIVA->Count(), 3);
    // The rows keep the order of the adds: 21.00, 10.00, 4.00 at the indexes 0, 1 and 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(desgloseIVA->DetalleIVA(i)->TipoImpositivo(), QString::fromLatin1(tipos[i]));
    EXPECT_EQ(noExenta->Count(), 1);
    // The two children are TipoNoExenta and the one DesgloseIVA; the three tax rows count as
    // children of the latter, not of this row.
    EXPECT_EQ(fila->ChildCount(), 2);
    // Two steps up from a tax row: first DesgloseIVA, then the non-exempt row. The cast brings
    // fila to the base node type that ParentNode is compared as.
    EXPECT_EQ(desgloseIVA->DetalleIVA(2)->ParentNode()->ParentNode(), static_cast<XMLBinding::IXMLNode *>(fila));
}

// Each row type writes its elements as given, in the order of its table.
TEST(TicketBaiDesglose, LasFilasEscribenSusElementosEnOrden)
{
    auto raiz = NewTicketBai();
    IXMLDesgloseFacturaType *desglose = raiz->Factura()->TipoDesglose()->DesgloseFactura();
    // Only the last node of the chain is kept; the levels above it are created on the way down.
    IXMLDetalleIVAType *iva = desglose->Sujeta()->NoExenta()->Add()->DesgloseIVA()->Add();
    iva->SetBaseImponible(QStringLiteral("100.50"));
    iva->SetTipoImpositivo(QStringLiteral("5.20"));
    iva->SetCuotaImpuesto(QStringLiteral("5.23"));
    iva->SetTipoRecargoEquivalencia(QStringLiteral("0.50"));
    iva->SetCuotaRecargoEquivalencia(QStringLiteral("0.50"));
    iva->SetOperacionEnRecargoDeEquivalenciaORegimenSimplificado(QStringLiteral("S"));
    // The setters above were called in this same order, and the amounts keep their trailing zeros
    // because they are handled as text.
    EXPECT_EQ(iva->XML(), QStringLiteral("<DetalleIVA><BaseImponible>100.50</BaseImponible><TipoImpositivo>5.20</TipoImpositivo>"
                                         "<CuotaImpuesto>5.23</CuotaImpuesto><TipoRecargoEquivalencia>0.50"
                                         "</TipoRecargoEquivalencia><CuotaRecargoEquivalencia>0.50</CuotaRecargoEquivalencia>"
                                         "<OperacionEnRecargoDeEquivalenciaORegimenSimplificado>S"
                                         "</OperacionEnRecargoDeEquivalenciaORegimenSimplificado></DetalleIVA>"));
    EXPECT_EQ(iva->CuotaRecargoEquivalencia(), QStringLiteral("0.50"));
    IXMLDetalleNoSujeta *noSujeta = desglose->NoSujeta()->Add();
    noSujeta->SetCausa(QStringLiteral("OT"));
    noSujeta->SetImporte(QStringLiteral("-181.50"));
    EXPECT_TRUE(DeClase<TXMLDetalleNoSujeta>(noSujeta));
    EXPECT_EQ(noSujeta->XML(), QStringLiteral("<DetalleNoSujeta><Causa>OT</Causa><Importe>-181.50</Importe></DetalleNoSujeta>"));
    // Inserts a row ahead of the filled one. Nothing has been written to it, so its Causa reads as
    // an empty text and not as the OT of the other row.
    EXPECT_EQ(desglose->NoSujeta()->Insert(0)->Causa(), QString());
    // The filled row has moved from 0 to 1 and kept its amount.
    EXPECT_EQ(desglose->NoSujeta()->DetalleNoSujeta(1)->Importe(), QStringLiteral("-181.50"));
}

// Elements come into being when their accessor is called. A part that should stay out of the
// document must therefore not even be read.
TEST(TicketBaiDesglose, UnaParteQueNoSeLeeNoEstaEnElDocumento)
{
    auto raiz = NewTicketBai();
    // This chain creates four levels and nothing beside them: no DesgloseFactura, no Entrega and
    // no Sujeta.
    IXMLPrestacionServicios *servicios = raiz->Factura()->TipoDesglose()->DesgloseTipoOperacion()->PrestacionServicios();
    servicios->NoSujeta()->Add()->SetImporte(QStringLiteral("12.50"));
    // Taken from Factura, so the text would also show a stray header or data element next to the
    // breakdown.
    EXPECT_EQ(raiz->Factura()->XML(), QStringLiteral("<Factura><TipoDesglose><DesgloseTipoOperacion><PrestacionServicios>"
                                                     "<NoSujeta><DetalleNoSujeta><Importe>12.50</Importe></DetalleNoSujeta>"
                                                     "</NoSujeta></PrestacionServicios></DesgloseTipoOperacion></TipoDesglose>"
                                                     "</Factura>"));
}

} // namespace PruebaTicketBai
