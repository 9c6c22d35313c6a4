// The DHL Express shipment and rate requests of a delivery note: the label configuration's
// keys, the special services, the customs parts, the numbers and addresses as the carrier
// takes them, and the packages from the key or from the packing list, on both engines.
#include "web_services/SWEBMODU.h"
#include "web_services/SWEBMODUDatosExpedicion.h"
#include "web_services/SerDHLExpressRateBook.h"

#include "VentasPrueba.h"

#include "../genew/EnCadaMotorPrueba.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using namespace dhlexpress;

// The note's PDF and its lines given by the test.
class ServiciosWebDHL : public TMDServiciosWeb
{
public:
    // A fixed text in place of the note's PDF; the paperless-trade test expects to find it
    // unchanged as the image of the shipment.
    void ObtenerAlbaranPDFBase64(int, QString &Resultado) override { Resultado = QStringLiteral("UERG"); }
    // One line whose figures show the conversions: the quantity has a fraction and the price two
    // decimals, while the request takes an integer and a text with three decimals.
    void ObtenerLineasDetalleExpedicionAlbaran(int, std::vector<TMDServiciosWeb_LineaDetalleExpedicion> &Lineas) override
    {
        TMDServiciosWeb_LineaDetalleExpedicion l;
        l.Numero = 1;
        l.Cantidad = 12.5;
        l.Medida = QStringLiteral("PCS");
        l.Descripcion = QStringLiteral("Tornillo");
        l.Precio = 14.52;
        l.ISOCodigoPaisFabricacion = QStringLiteral("ES");
        Lineas = {l};
    }
};

// Note 31 of customer 8 to France, without packing list (one is made with two container
// groups when asked for); customer 8's group has customer 9 as its main customer.
class EnvioDHLExpress : public EnCadaMotor<Ventas>
{
protected:
    void SetUp() override
    {
        EnCadaMotor<Ventas>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PAIS"), QStringLiteral("LPACKING"), QStringLiteral("CENTRAL"), QStringLiteral("LCENTRAL")});
        Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre, CodigoPaisISO) VALUES ('FRA', 'Francia', 'FR'), ('USA', 'EEUU', 'US'), "
                                "('POR', 'Portugal', 'PT')"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Abreviatura) VALUES (1, 'EUR')"));
        // Customer 9 has an empty RazonSocial, so the company name expected for the buyer is its
        // Nombre, "Central".
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, RazonSocial, CIF, Telefono, PersonaContacto, Direccion, Poblacion, "
                                "CodigoPostal, CodigoPais, Instrucciones) VALUES (8, 'Cli', 'Cliente SA', 'B111', '944', 'Ana', "
                                "'Calle C', 'Bilbao', '48001', 'FRA', ''), (9, 'Central', '', 'PT55', '21', 'Rui', 'Rua 1', 'Lisboa', "
                                "'1000', 'POR', '')"));
        Ejecutar(QStringLiteral("INSERT INTO CENTRAL (Codigo, Nombre, CodigoClientePrincipal) VALUES (1, 'Grupo', 9)"));
        Ejecutar(QStringLiteral("INSERT INTO LCENTRAL (Codigo, Linea, CodigoCliente) VALUES (1, 1, 8)"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Nombre, NumeroBultos, PesoBruto, "
                                "FechaTransporte, HoraTransporte) VALUES (31, '2026-03-02', 8, 1, 'O''Brien', 2, 12.5, '2026-07-04', "
                                "'1899-12-30 16:30:00')"));
        ServiciosPackingListExpedicion() = {[this](int n) {
            llamadas << QStringLiteral("Generar|%1").arg(n);
            Ejecutar(QStringLiteral("INSERT INTO LPACKING (NumeroAlbaran, Linea, NumeroEnvase, NumeroEnvaseContenedor, PesoBrutoConEnvase, "
                                    "MedidasEnvase, PesoBrutoConContenedor, MedidasEnvaseContenedor) VALUES "
                                    "(31, 1, 1, 2, 1.5, '10x10x10', 7.25, '40x30x20'), (31, 2, 2, 1, 2.5, '', 4.75, '40x30'), "
                                    "(31, 3, 3, 2, 1.5, '10x10x10', 7.25, '40x30x20')"));
        }};
        web = std::make_unique<ServiciosWebDHL>();
    }
    // The packing-list service captures this fixture and outlives it, so it has to be emptied here
    // or a later test could call into a destroyed object.
    void TearDown() override
    {
        web.reset();
        ServiciosPackingListExpedicion() = {};
        EnCadaMotor<Ventas>::TearDown();
    }
    // Builds the request for note 31. A missing shipment is recorded as a failure and an empty one
    // is returned, so the caller does not read an empty optional.
    RequestedShipment Envio(const QString &Cfg, double Valor = 12.5)
    {
        ShipmentRequest r;
        web->ObtenerDatosEnvioDHLExpress(Cfg, 31, Valor, r);
        EXPECT_TRUE(r.RequestedShipment);
        return r.RequestedShipment.value_or(RequestedShipment{});
    }
    // Overwrites the customer's whole instructions field, so each call replaces the services set
    // by the one before.
    void Especiales(const QString &Valor)
    {
        Ejecutar(QStringLiteral("UPDATE CLIENTE SET Instrucciones = 'ServicioEspecialTransporte=%1' WHERE Codigo = 8").arg(Valor));
    }
    std::unique_ptr<ServiciosWebDHL> web;
    // Calls made to the packing-list service; an empty list proves that no packing list was asked
    // for.
    QStringList llamadas;
};

} // namespace

KRM_ON_EVERY_ENGINE(EnvioDHLExpress);

// TipoEnvio and ShipmentInfo.DropOffType both set the pickup. The value is case-sensitive:
// "request_courier" falls back to REGULAR_PICKUP. A missing or unknown label type, such as GIF,
// gives PDF.
TEST_P(EnvioDHLExpress, ClavesDeLaEtiqueta)
{
    const struct
    {
        const char *cfg;
        DropOffType recogida;
        LabelType etiqueta;
    } casos[] = {{"TipoEnvio=REQUEST_COURIER", DropOffType::REQUEST_COURIER, LabelType::PDF},
                 {"TipoEnvio=request_courier\nTipoEtiqueta=ZPL", DropOffType::REGULAR_PICKUP, LabelType::ZPL},
                 {"TipoEtiqueta=EPL", DropOffType::REGULAR_PICKUP, LabelType::EPL},
                 {"ShipmentInfo.DropOffType=REQUEST_COURIER\nTipoEtiqueta=LP2", DropOffType::REQUEST_COURIER, LabelType::LP2},
                 {"TipoEtiqueta=GIF", DropOffType::REGULAR_PICKUP, LabelType::PDF}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cfg);
        // The length key is added so that the package comes from the configuration and the packing
        // list plays no part.
        const RequestedShipment r = Envio(QString::fromLatin1(c.cfg) + QStringLiteral("\nPackages.RequestedPackages.Dimensions.Length=1"));
        ASSERT_TRUE(r.ShipmentInfo);
        EXPECT_EQ(r.ShipmentInfo->DropOffType_, c.recogida);
        EXPECT_EQ(r.ShipmentInfo->LabelType_, c.etiqueta);
    }
}

TEST_P(EnvioDHLExpress, ServiciosEspecialesYAduanas)
{
    const QString cfg = QStringLiteral("Packages.RequestedPackages.Dimensions.Length=1");
    Especiales(QStringLiteral("PT"));
    RequestedShipment r = Envio(cfg);
    ASSERT_EQ(r.ShipmentInfo->SpecialServices.value_or(QList<Service>{}).size(), 1);
    // With PT alone the paperless-trade parts stay absent; they appear below once WY is added.
    EXPECT_FALSE(r.ShipmentInfo->LabelOptions);
    EXPECT_FALSE(r.InternationalDetail->ExportDeclaration);
    EXPECT_FALSE(r.Ship->Buyer);
    // France is inside the area: documents, no customs value.
    EXPECT_EQ(r.InternationalDetail->Content_, Content::DOCUMENTS);
    EXPECT_FALSE(r.InternationalDetail->Commodities->CustomsValue);
    EXPECT_EQ(r.PaymentInfo, PaymentInfo::CFR); // no incoterm

    // PT,WY: two services and the paperless-trade parts; the group's main customer is the buyer.
    Especiales(QStringLiteral("PT,WY"));
    r = Envio(cfg);
    ASSERT_EQ(r.ShipmentInfo->SpecialServices->size(), 2);
    EXPECT_EQ(r.ShipmentInfo->SpecialServices->at(1).ServiceType, QStringLiteral("WY"));
    EXPECT_TRUE(r.ShipmentInfo->LabelOptions);
    EXPECT_EQ(r.ShipmentInfo->PaperlessTradeEnabled, true);
    EXPECT_EQ(r.ShipmentInfo->PaperlessTradeImage, QStringLiteral("UERG"));
    const auto &items = r.InternationalDetail->ExportDeclaration->ExportLineItems;
    ASSERT_TRUE(items && items->size() == 1);
    // The quantity 12.5 is sent as 12: the fraction is lost in the integer field.
    EXPECT_EQ(items->at(0).Quantity, 12);
    EXPECT_EQ(items->at(0).UnitPrice, QStringLiteral("14.520"));
    EXPECT_EQ(TextoDe(items->at(0).QuantityUnitOfMeasurement_), QStringLiteral("PCS"));
    ASSERT_TRUE(r.Ship->Buyer);
    EXPECT_EQ(r.Ship->Buyer->Contact->CompanyName, QStringLiteral("Central"));
    EXPECT_EQ(r.Ship->Buyer->Address->CountryCode, QStringLiteral("PT"));
}

// The United States lie outside the area, so the content is NON_DOCUMENTS and the value is
// declared. It has three decimals and no zero before the point: 0.5 gives ".500" and 0 gives
// ".000", while -181.5 keeps its sign as "-181.500".
TEST_P(EnvioDHLExpress, ValorDeclaradoFueraDelArea)
{
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoPais = 'USA' WHERE Codigo = 8"));
    const QString cfg = QStringLiteral("Packages.RequestedPackages.Dimensions.Length=1");
    const struct
    {
        double valor;
        const char *texto;
    } casos[] = {{1234.5, "1234.500"}, {0.5, ".500"}, {0, ".000"}, {-181.5, "-181.500"}};
    for (const auto &c : casos) {
        const RequestedShipment r = Envio(cfg, c.valor);
        EXPECT_EQ(r.InternationalDetail->Content_, Content::NON_DOCUMENTS);
        EXPECT_EQ(r.InternationalDetail->Commodities->CustomsValue, QString::fromLatin1(c.texto));
    }
    // Spain is inside the carrier's area.
    Ejecutar(QStringLiteral("INSERT INTO PAIS (Codigo, Nombre, CodigoPaisISO) VALUES ('ESP', 'España', 'ES')"));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET CodigoPais = 'ESP' WHERE Codigo = 8"));
    const RequestedShipment r = Envio(cfg);
    EXPECT_EQ(r.InternationalDetail->Content_, Content::DOCUMENTS);
    EXPECT_FALSE(r.InternationalDetail->Commodities->CustomsValue);
    RateRequest tarifa;
    web->ObtenerDatosTarifaDHLExpress(cfg, 31, 0.5, tarifa);
    EXPECT_EQ(tarifa.RequestedShipment->Content, Content::DOCUMENTS);
    // The rate request declares the value even inside the area, where the shipment request leaves
    // it out.
    EXPECT_EQ(tarifa.RequestedShipment->DeclaredValue, QStringLiteral(".500"));
}

TEST_P(EnvioDHLExpress, DireccionesYMarcaDeTiempo)
{
    const QString larga = QStringLiteral("Calle de la Industria 1234567890ABCDEFGHIJ01234567");
    // Guards the sample itself: the cuts below need an address longer than 40 characters.
    ASSERT_EQ(larga.size(), 50);
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Direccion = '%1' WHERE Codigo = 8").arg(larga));
    RequestedShipment r = Envio(QStringLiteral("Packages.RequestedPackages.Dimensions.Length=1"));
    EXPECT_EQ(r.Ship->Recipient->Address->StreetLines, larga.left(35));
    // The second line takes just five characters, "DEFGH", and the last ten of the address are
    // dropped.
    EXPECT_EQ(r.Ship->Recipient->Address->StreetLines2, larga.mid(35, 5));
    Ejecutar(QStringLiteral("UPDATE CLIENTE SET Direccion = '%1' WHERE Codigo = 8").arg(larga.left(35)));
    r = Envio(QStringLiteral("Packages.RequestedPackages.Dimensions.Length=1"));
    EXPECT_EQ(r.Ship->Recipient->Address->StreetLines, larga.left(35));
    // Exactly 35 characters fill the first line, and the second is then absent, not an empty text.
    EXPECT_FALSE(r.Ship->Recipient->Address->StreetLines2);
    // The offset the local time has on that day: summer time in July, winter time in March.
    const QByteArray zona = qgetenv("TZ");
    qputenv("TZ", "Europe/Madrid");
    // The C library keeps the zone it has already read, so changing TZ takes effect for certain
    // only after tzset.
    tzset();
    r = Envio(QStringLiteral("Packages.RequestedPackages.Dimensions.Length=1"));
    // The day comes from FechaTransporte and the time from HoraTransporte, whose own date,
    // 1899-12-30, is ignored.
    EXPECT_EQ(r.ShipTimestamp, QStringLiteral("2026-07-04T16:30:00GMT+02:00"));
    Ejecutar(QStringLiteral("UPDATE ALBARAN SET FechaTransporte = '2026-03-04' WHERE NumeroAlbaran = 31"));
    r = Envio(QStringLiteral("Packages.RequestedPackages.Dimensions.Length=1"));
    EXPECT_EQ(r.ShipTimestamp, QStringLiteral("2026-03-04T16:30:00GMT+01:00"));
    // A null value means that TZ was not set, which is different from set but empty, so it is
    // removed again. Later tests in the same process depend on this.
    if (zona.isNull()) qunsetenv("TZ");
    else qputenv("TZ", zona);
    tzset();
}

TEST_P(EnvioDHLExpress, BultoConfiguradoSinLeerLaListaDeEmpaque)
{
    const RequestedShipment r = Envio(QStringLiteral("Peso=2,5\nPackages.RequestedPackages.Dimensions.Length=40\n"
                                                     "Packages.RequestedPackages.Dimensions.Width=30"));
    ASSERT_EQ(r.Packages->size(), 1);
    const RequestedPackage &p = r.Packages->at(0);
    EXPECT_EQ(p.number, 1);
    // The weight is configured with a decimal comma and sent with a point.
    EXPECT_EQ(p.Weight, QStringLiteral("2.5"));
    // The reference is the note number and the package number, here 31 and 1.
    EXPECT_EQ(p.CustomerReferences, QStringLiteral("31-1"));
    EXPECT_EQ(p.Dimensions->Length, QStringLiteral("40"));
    // A measurement that was not configured is sent as an empty text, while the Dimensions part
    // itself is present.
    EXPECT_EQ(p.Dimensions->Height, QString());
    EXPECT_TRUE(llamadas.isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPACKING")), QStringLiteral("0"));
}

TEST_P(EnvioDHLExpress, BultosDeLaListaDeEmpaque)
{
    // Without packing list one is made first; with containers on it, one package per line.
    RequestedShipment r = Envio(QString());
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("Generar|31")});
    ASSERT_EQ(r.Packages->size(), 3);
    EXPECT_EQ(r.Packages->at(1).number, 2);
    EXPECT_EQ(r.Packages->at(1).CustomerReferences, QStringLiteral("31-2"));
    EXPECT_EQ(r.Packages->at(1).Weight, QStringLiteral("2.5"));
    EXPECT_EQ(r.Packages->at(0).Dimensions->Height, QStringLiteral("10"));
    EXPECT_EQ(r.Packages->at(1).Dimensions->Length, QString());
    // Without containers: one package per container group, in the order of the lines.
    Ejecutar(QStringLiteral("UPDATE LPACKING SET NumeroEnvaseContenedor = 0 WHERE Linea = 2"));
    Ejecutar(QStringLiteral("UPDATE LPACKING SET NumeroEnvaseContenedor = 0"));
    r = Envio(QString());
    ASSERT_EQ(r.Packages->size(), 1);
    // With the container number at 0 in the three lines they form a single group, hence the
    // reference 31-0. Weight and measurements come from the container columns of the first line:
    // 7.25, and 30 as the second figure of "40x30x20".
    EXPECT_EQ(r.Packages->at(0).CustomerReferences, QStringLiteral("31-0"));
    EXPECT_EQ(r.Packages->at(0).Weight, QStringLiteral("7.25"));
    EXPECT_EQ(r.Packages->at(0).Dimensions->Width, QStringLiteral("30"));
    // The second request finds packing lines already there, so the service is not called again.
    EXPECT_EQ(llamadas.size(), 1);
}

TEST_P(EnvioDHLExpress, LetrasEnPesosYMedidasSeRechazan)
{
    // The second text ends in the letter O, not a zero: a number followed by a letter is refused
    // as a whole, not read as 4.
    for (const char *cfg : {"Peso=abc\nPackages.RequestedPackages.Dimensions.Length=1",
                            "Packages.RequestedPackages.Dimensions.Length=4O"}) {
        ShipmentRequest r;
        EXPECT_THROW(web->ObtenerDatosEnvioDHLExpress(QString::fromLatin1(cfg), 31, 1, r), std::exception) << cfg;
        // The failure leaves the caller's request without a shipment, not half filled.
        EXPECT_FALSE(r.RequestedShipment);
    }
    Envio(QString());
    Ejecutar(QStringLiteral("UPDATE LPACKING SET MedidasEnvase = '10xdiez' WHERE Linea = 3"));
    ShipmentRequest r;
    // One bad measurement in the last line is enough to refuse the whole request, even though the
    // first two lines are correct.
    EXPECT_THROW(web->ObtenerDatosEnvioDHLExpress(QString(), 31, 1, r), std::exception);
}
