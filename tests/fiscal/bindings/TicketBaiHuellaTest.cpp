// The fingerprint block of the TicketBAI invoice: the chaining to the previous invoice, the
// software block under the tag "Software" with its licence first, and the developer.
#include "fiscal/bindings/ticketBaiV12.h"

#include "tests/fiscal/bindings/DocumentoTicketBaiPrueba.h"
#include "tests/fiscal/bindings/PruebaBindings.h"

#include <gtest/gtest.h>

namespace PruebaTicketBai {

TEST(TicketBaiHuella, ElSoftwareEnElOrdenDeSuTablaEmpiezaPorLaLicencia)
{
    auto raiz = NewTicketBai();
    IXMLHuellaTBAI *huella = raiz->HuellaTBAI();
    IXMLSoftwareFacturacionType *software = huella->Software();
    EXPECT_TRUE(DeClase<TXMLSoftwareFacturacionType>(software));
    EXPECT_EQ(software->LocalName(), QStringLiteral("Software"));
    // The licence is set first because children are written in the order in which they are
    // touched. Setting the name earlier would put it ahead of the licence in the text.
    software->SetLicenciaTBAI(QStringLiteral("TBAIBI00000000PRUEBA"));
    // This check already creates the developer element, so it has to stay between the licence and
    // the name for the expected order to hold.
    EXPECT_TRUE(DeClase<TXMLEntidadDesarrolladoraType>(software->EntidadDesarrolladora()));
    software->EntidadDesarrolladora()->SetNIF(QStringLiteral("A48000000"));
    software->SetNombre(QStringLiteral("Ofertas de Proveedores"));
    software->SetVersion(QStringLiteral("6.2"));
    EXPECT_EQ(huella->XML(), QStringLiteral("<HuellaTBAI><Software><LicenciaTBAI>TBAIBI00000000PRUEBA</LicenciaTBAI>"
                                            "<EntidadDesarrolladora><NIF>A48000000</NIF></EntidadDesarrolladora>"
                                            "<Nombre>Ofertas de Proveedores</Nombre><Version>6.2</Version></Software>"
                                            "</HuellaTBAI>"));
    EXPECT_EQ(software->LicenciaTBAI(), QStringLiteral("TBAIBI00000000PRUEBA"));
    EXPECT_EQ(software->Version(), QStringLiteral("6.2"));
}

TEST(TicketBaiHuella, ElEncadenamientoSoloEstaSiSeLee)
{
    auto raiz = NewTicketBai();
    Factura f;
    f.encadenada = false;
    LlenarHuella(raiz->HuellaTBAI(), f);
    // Absence is checked on the text because calling the accessor would add the very element that
    // should be missing.
    EXPECT_FALSE(raiz->XML().contains(QStringLiteral("EncadenamientoFacturaAnterior")));
    EXPECT_FALSE(raiz->XML().contains(QStringLiteral("NumSerieDispositivo")));

    // A fresh document is needed: the first one already has its software block, so a chaining
    // block added to it now would come after that block.
    auto encadenada = NewTicketBai();
    f.encadenada = true;
    LlenarHuella(encadenada->HuellaTBAI(), f);
    // The block was already filled by LlenarHuella, so this call returns the existing element and
    // adds nothing.
    IXMLEncadenamientoFacturaAnteriorType *anterior = encadenada->HuellaTBAI()->EncadenamientoFacturaAnterior();
    EXPECT_TRUE(DeClase<TXMLEncadenamientoFacturaAnteriorType>(anterior));
    EXPECT_EQ(anterior->XML(), QStringLiteral("<EncadenamientoFacturaAnterior><SerieFacturaAnterior>A</SerieFacturaAnterior>"
                                              "<NumFacturaAnterior>2024-0011</NumFacturaAnterior>"
                                              "<FechaExpedicionFacturaAnterior>14-03-2024</FechaExpedicionFacturaAnterior>"
                                              "<SignatureValueFirmaFacturaAnterior>TWFuIGlzIGRpc3Rpbmd1aXNoZWQ="
                                              "</SignatureValueFirmaFacturaAnterior></EncadenamientoFacturaAnterior>"));
    // The chaining stands before the software, as it was touched first.
    EXPECT_EQ(encadenada->HuellaTBAI()->XML().indexOf(QStringLiteral("<EncadenamientoFacturaAnterior>")),
              QStringLiteral("<HuellaTBAI>").size());
}

TEST(TicketBaiHuella, ElValorDeFirmaAnteriorSeGuardaEntero)
{
    auto raiz = NewTicketBai();
    QString valor;
    // The alphabet repeats until there are 300 characters; the last one, at i = 299, is N, since
    // 299 % 26 is 13. The varied letters make a cut or a shifted piece show up in the comparison.
    for (int i = 0; valor.size() < 300; ++i) valor += QChar(u'A' + i % 26);
    ASSERT_EQ(valor.size(), 300);
    IXMLEncadenamientoFacturaAnteriorType *anterior = raiz->HuellaTBAI()->EncadenamientoFacturaAnterior();
    anterior->SetSignatureValueFirmaFacturaAnterior(valor);
    EXPECT_EQ(anterior->SignatureValueFirmaFacturaAnterior(), valor);
    // The angle brackets on both sides tie the value to the whole content of an element, so text
    // added before or after it would fail the check.
    EXPECT_TRUE(raiz->XML().contains(QStringLiteral(">%1<").arg(valor)));
}

TEST(TicketBaiHuella, ElDispositivoYElIDOtroDelDesarrolladorSeOfrecen)
{
    auto raiz = NewTicketBai();
    IXMLHuellaTBAI *huella = raiz->HuellaTBAI();
    // Each accessor in the chain creates its element when it is missing. Software and the
    // developer therefore appear in the text although no licence or name is ever set.
    IXMLEntidadDesarrolladoraType *desarrollador = huella->Software()->EntidadDesarrolladora();
    IXMLIDOtro *otro = desarrollador->IDOtro();
    otro->SetCodigoPais(QStringLiteral("DE"));
    otro->SetIDType(QStringLiteral("04"));
    otro->SetID(QStringLiteral("DE123456789"));
    // The device number is set after the software block was created, so its element follows that
    // block in the expected text.
    huella->SetNumSerieDispositivo(QStringLiteral("SN-0001"));
    EXPECT_EQ(huella->NumSerieDispositivo(), QStringLiteral("SN-0001"));
    EXPECT_EQ(huella->XML(), QStringLiteral("<HuellaTBAI><Software><EntidadDesarrolladora><IDOtro><CodigoPais>DE</CodigoPais>"
                                            "<IDType>04</IDType><ID>DE123456789</ID></IDOtro></EntidadDesarrolladora>"
                                            "</Software><NumSerieDispositivo>SN-0001</NumSerieDispositivo></HuellaTBAI>"));
}

} // namespace PruebaTicketBai
