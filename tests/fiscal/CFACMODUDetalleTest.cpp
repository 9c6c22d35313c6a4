// The invoice's detail lines for the tax documents: goods lines, shared discounts and
// surcharges, charges at the freight rate, the rounding line and the extension hook.
#include "FacturaFiscalPrueba.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The invoice number shared by the tests; lines and header are tied together by it.
constexpr int N = 100001;

// Reduces the lines to their descriptions, so one comparison checks their number, order and
// wording.
QStringList Descripciones(const TListaLineasDetalleTicketBAI &l)
{
    QStringList d;
    for (const auto &x : l) d << x.Descripcion;
    return d;
}

} // namespace

using DetalleTicketBAI = FacturaFiscal;

TEST_P(DetalleTicketBAI, DescuentoComercialRepartidoPorTiposDeIVA)
{
    Serie(1, QString());
    Linea(N, 1, QStringLiteral("Tornillo 'M6'"), 2.5, 40.2, 100.5, 21);
    Linea(N, 2, QStringLiteral("Tuerca"), 10, 5.5, 50.25, 10);
    // The total equals the sum of the expected lines, 121.605 + 55.275 − 11 − 24.2 = 141.68, so no
    // rounding line joins the list.
    Factura(QStringLiteral("FACTURA"), N, 141.68, QStringLiteral("ImporteDtoComercial = 30"));
    const auto l = Lineas(N);
    // The discount lines come by ascending rate, 10% before 21%, although the goods at 21% are
    // entered first.
    ASSERT_EQ(Descripciones(l), QStringList({QStringLiteral("Tornillo 'M6'"), QStringLiteral("Tuerca"),
                                             QStringLiteral("Descuento Comercial al 10% de IVA"),
                                             QStringLiteral("Descuento Comercial al 21% de IVA")}));
    EXPECT_DOUBLE_EQ(l[0].Cantidad, 2.5);
    EXPECT_DOUBLE_EQ(l[0].PrecioSinIVA, 40.2);
    EXPECT_NEAR(l[0].ImporteDescuentoSinIVA, 0, 1e-9);
    // Goods lines keep their decimals: 100.5 × 1.21 = 121.605 is not rounded to cents, unlike the
    // totals of the discounts and charges.
    EXPECT_NEAR(l[0].ImporteTotalConIVA, 121.605, 1e-9);
    // The discount of a goods line is quantity times price less its amount: 10 × 5.5 − 50.25 =
    // 4.75.
    EXPECT_NEAR(l[1].ImporteDescuentoSinIVA, 4.75, 1e-9);
    EXPECT_NEAR(l[1].ImporteTotalConIVA, 55.275, 1e-9);
    // Each group takes −30 times its share of the total base 150,75.
    EXPECT_NEAR(l[2].PrecioSinIVA, -10, 1e-9);
    EXPECT_NEAR(l[2].ImporteTotalConIVA, -11, 1e-9);
    EXPECT_DOUBLE_EQ(l[2].Cantidad, 1);
    EXPECT_DOUBLE_EQ(l[2].ImporteDescuentoSinIVA, 0);
    EXPECT_NEAR(l[3].PrecioSinIVA, -20, 1e-9);
    EXPECT_NEAR(l[3].ImporteTotalConIVA, -24.2, 1e-9);
}

// VAT and equivalence surcharge add up to one rate of 26.2%, shown as a sum in brackets. The
// discount's total is 12.5 × 1.262 = 15.775, rounded away from zero to −15.78. The lines then add
// up to 111.051, and the 0.001 over the invoice's 111.05 brings no rounding line.
TEST_P(DetalleTicketBAI, GrupoConRecargoDeEquivalencia)
{
    Serie(1, QString());
    Linea(N, 1, QStringLiteral("Tornillo"), 2.5, 40.2, 100.5, 21, 5.2);
    Factura(QStringLiteral("FACTURA"), N, 111.05, QStringLiteral("ImporteDtoPPago = 12.5"));
    const auto l = Lineas(N);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].Descripcion, QStringLiteral("Descuento por Pronto Pago al (21+5.2)% de IVA"));
    EXPECT_NEAR(l[1].PrecioSinIVA, -12.5, 1e-9);
    EXPECT_NEAR(l[1].ImporteTotalConIVA, -15.78, 1e-9);
    EXPECT_NEAR(l[0].ImporteTotalConIVA, 126.831, 1e-9);
}

TEST_P(DetalleTicketBAI, RecargoPorFinanciacion)
{
    struct Caso
    {
        const char *parametro;
        QStringList descripciones;
        double precio, total;
    };
    // With "NO" the surcharge is one line without VAT, its total equal to its price. With "SI" it
    // is shared among the VAT groups like a discount but with a positive sign: 12.5 × 1.10 =
    // 13.75.
    const Caso casos[] = {
        {"NO", {QStringLiteral("Tuerca"), QStringLiteral("Recargo por Financiación")}, 12.5, 12.5},
        {"SI", {QStringLiteral("Tuerca"), QStringLiteral("Recargo por Financiación al 10% de IVA")}, 12.5, 13.75},
    };
    Serie(1, QString());
    Linea(N, 1, QStringLiteral("Tuerca"), 10, 5.5, 50.25, 10);
    // The total fits the case without VAT. With VAT the lines exceed it by 1.25, which adds no
    // line, since an adjustment appears only when the invoice is above its lines.
    Factura(QStringLiteral("FACTURA"), N, 55.275 + 12.5, QStringLiteral("ImporteRgoFinanciacion = 12.5"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.parametro);
        ParametroGeneral("IVARgoFinanciacionVenta", QString::fromLatin1(c.parametro));
        const auto l = Lineas(N);
        ASSERT_EQ(Descripciones(l), c.descripciones);
        EXPECT_NEAR(l[1].PrecioSinIVA, c.precio, 1e-9);
        EXPECT_NEAR(l[1].ImporteTotalConIVA, c.total, 1e-9);
        EXPECT_DOUBLE_EQ(l[1].Cantidad, 1);
        EXPECT_DOUBLE_EQ(l[1].ImporteDescuentoSinIVA, 0);
    }
}

// The order is fixed: prompt payment, commercial and special discounts, then freight, packaging,
// insurance and "Fletes". Discounts follow the rate of the goods, here 10%, while all four charges
// take the freight's 21 + 5.2.
TEST_P(DetalleTicketBAI, DescuentosYCargosEnSuOrden)
{
    Serie(1, QString());
    Linea(N, 1, QStringLiteral("Tuerca"), 10, 5.5, 50.25, 10);
    Factura(QStringLiteral("FACTURA"), N, 0,
            QStringLiteral("ImporteDtoPPago = 1.5, ImporteDtoComercial = 2.5, ImporteDtoEspecial = 0.5, ImportePortes = 12.5, "
                           "ImporteEmbalaje = 3.25, Seguros = 2.5, Fletes = 1.75, PorcentajeIVAPortes = 21, PorcentajeRgoPortes = 5.2"));
    const auto l = Lineas(N);
    ASSERT_EQ(Descripciones(l),
              QStringList({QStringLiteral("Tuerca"), QStringLiteral("Descuento por Pronto Pago al 10% de IVA"),
                           QStringLiteral("Descuento Comercial al 10% de IVA"), QStringLiteral("Descuento Especial al 10% de IVA"),
                           QStringLiteral("Portes al (21+5.2)% de IVA"), QStringLiteral("Embalajes al (21+5.2)% de IVA"),
                           QStringLiteral("Seguros al (21+5.2)% de IVA"), QStringLiteral("Fletes al (21+5.2)% de IVA")}));
    EXPECT_NEAR(l[3].PrecioSinIVA, -0.5, 1e-9);
    EXPECT_NEAR(l[4].PrecioSinIVA, 12.5, 1e-9);
    // 12,5 × 1,262 = 15,775, rounded half away from zero.
    EXPECT_NEAR(l[4].ImporteTotalConIVA, 15.78, 1e-9);
}

// Without a surcharge the description shows the plain rate, with no brackets or sum. The total is
// 12.5 × 1.21 = 15.125, rounded to 15.13.
TEST_P(DetalleTicketBAI, PortesSinRecargo)
{
    Serie(1, QString());
    Linea(N, 1, QStringLiteral("Tuerca"), 10, 5.5, 50.25, 10);
    Factura(QStringLiteral("FACTURA"), N, 0, QStringLiteral("ImportePortes = 12.5, PorcentajeIVAPortes = 21"));
    const auto l = Lineas(N);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].Descripcion, QStringLiteral("Portes al 21% de IVA"));
    EXPECT_NEAR(l[1].ImporteTotalConIVA, 15.13, 1e-9);
}

TEST_P(DetalleTicketBAI, AjustePorRedondeo)
{
    struct Caso
    {
        double total;
        bool ajuste;
        double importe;
    };
    // The goods line comes to 10.5 × 1.10 = 11.55. An invoice of 11.57 is 0.02 above it and gets
    // that difference as a line; an equal total or a lower one, such as 11.53, gets none.
    const Caso casos[] = {{11.57, true, 0.02}, {11.56, true, 0.01}, {11.55, false, 0}, {11.53, false, 0}};
    Serie(1, QString());
    Linea(N, 1, QStringLiteral("Tuerca"), 2, 5.25, 10.5, 10);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.total);
        // Only the header is replaced in each round; the goods line stored before the loop stays
        // and is used again.
        Ejecutar(QStringLiteral("DELETE FROM FACTURA"));
        Factura(QStringLiteral("FACTURA"), N, c.total);
        const auto l = Lineas(N);
        ASSERT_EQ(l.size(), c.ajuste ? 2 : 1);
        if (!c.ajuste) continue;
        EXPECT_EQ(l[1].Descripcion, QStringLiteral("Ajuste por redondeo"));
        EXPECT_NEAR(l[1].ImporteTotalConIVA, c.importe, 1e-9);
        // The adjustment is broken down at 21% even though the goods carry 10%: 0.02 / 1.21 is
        // about 0.0165.
        EXPECT_NEAR(l[1].PrecioSinIVA, c.importe / 1.21, 1e-9);
        EXPECT_DOUBLE_EQ(l[1].Cantidad, 1);
    }
}

// In a series with VAT included, the stored price and amount already contain the tax. The net
// price is 12.1 / 1.21 = 10, the line total stays at 121, and the line discount is zero because 10
// × 10 equals the net amount 121 / 1.21.
TEST_P(DetalleTicketBAI, IVAIncluido)
{
    Serie(1, QStringLiteral("IVA Incluido"));
    Linea(N, 1, QStringLiteral("Tuerca"), 10, 12.1, 121, 21);
    Factura(QStringLiteral("FACTURA"), N, 91, QStringLiteral("ImporteDtoComercial = 30"));
    const auto l = Lineas(N);
    ASSERT_EQ(l.size(), 2);
    EXPECT_NEAR(l[0].PrecioSinIVA, 10, 1e-9);
    EXPECT_NEAR(l[0].ImporteTotalConIVA, 121, 1e-9);
    EXPECT_NEAR(l[0].ImporteDescuentoSinIVA, 0, 1e-9);
    // The discount with VAT: the group's net share of it, and a total of −30.
    EXPECT_NEAR(l[1].PrecioSinIVA, -30 / 1.21, 1e-7);
    // The discount also contains its VAT, so nothing is added to the 30, and 121 − 30 gives the
    // invoice's 91.
    EXPECT_NEAR(l[1].ImporteTotalConIVA, -30, 1e-9);
}

TEST_P(DetalleTicketBAI, CantidadEnUnidadAlternativa)
{
    struct Caso
    {
        const char *tarifas;
        double cantidad;
    };
    // With alternative-unit quantities switched on, the article's own flag decides. "NO" reports
    // the second quantity, 3.75, and "SI" keeps the 2.5 of the line.
    const Caso casos[] = {{"NO", 3.75}, {"SI", 2.5}};
    ParametroGeneral("CantidadUdAltVenta", QStringLiteral("SI"));
    Articulo(QStringLiteral("A1"), QStringLiteral("UD"), QString(), 0, QStringLiteral("KG"), 1.5);
    Serie(1, QString());
    Linea(N, 1, QStringLiteral("Tuerca"), 2.5, 40.2, 100.5, 21, 0, QStringLiteral("A1"), 3.75);
    Factura(QStringLiteral("FACTURA"), N, 121.61);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tarifas);
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET TarifasUdAltVenta = '%1'").arg(QString::fromLatin1(c.tarifas)));
        const auto l = Lineas(N);
        ASSERT_FALSE(l.isEmpty());
        EXPECT_DOUBLE_EQ(l[0].Cantidad, c.cantidad);
        // The price and amount stay the same, so the line discount follows the quantity: 3.75 ×
        // 40.2 − 100.5 = 50.25 in the first case and 2.5 × 40.2 − 100.5 = 0 in the second.
        EXPECT_NEAR(l[0].ImporteDescuentoSinIVA, c.cantidad * 40.2 - 100.5, 1e-9);
    }
}

// A goods line without an invoice header is not enough: the result is empty, and no dialog is
// raised about it.
TEST_P(DetalleTicketBAI, FacturaInexistenteDaListaVacia)
{
    Linea(N, 1, QStringLiteral("Tuerca"), 2.5, 40.2, 100.5, 21);
    EXPECT_TRUE(Lineas(N).isEmpty());
    EXPECT_TRUE(dialogos.isEmpty());
}

// One number serves a real line and a provisional one. Without the option the header is not found,
// because it is stored in FACTURA2; with it only the provisional line is read, and the discount is
// taken from that header.
TEST_P(DetalleTicketBAI, FacturaProvisional)
{
    Serie(1, QString());
    Linea(N, 1, QStringLiteral("Real"), 1, 10.5, 10.5, 21);
    Linea(N, 2, QStringLiteral("Provisional"), 1, 12.5, 12.5, 21, 0, QString(), 0, true);
    Factura(QStringLiteral("FACTURA2"), N, 12.1, QStringLiteral("ImporteDtoEspecial = 2.5"));
    EXPECT_TRUE(Lineas(N).isEmpty());
    EXPECT_EQ(Descripciones(Lineas(N, QStringLiteral("Provisional"))),
              QStringList({QStringLiteral("Provisional"), QStringLiteral("Descuento Especial al 21% de IVA")}));
}

TEST_P(DetalleTicketBAI, TablasTemporalesDeLasOpciones)
{
    Serie(1, QString());
    // The temporary header has no columns for discounts, charges or freight rates, and the
    // expected list shows that their absence simply yields no such lines.
    Ejecutar(QStringLiteral("CREATE TABLE CABTEMP (NumeroFactura INTEGER, Fecha DATE, CodigoCliente INTEGER, Cambio FLOAT, "
                            "TotalFactura FLOAT)"));
    Ejecutar(QStringLiteral("CREATE TABLE LINTEMP (NumeroAlbaran INTEGER, Linea INTEGER, CodigoArticulo VARCHAR(20), "
                            "Descripcion VARCHAR(40), Cantidad FLOAT, Cantidad2 FLOAT, Precio FLOAT, Importe FLOAT, "
                            "PorcentajeIVA FLOAT, PorcentajeRgo FLOAT, NumeroFactura INTEGER)"));
    Factura(QStringLiteral("CABTEMP"), N, 12.1);
    Ejecutar(QStringLiteral("INSERT INTO LINTEMP (NumeroAlbaran, Linea, Descripcion, Cantidad, Precio, Importe, PorcentajeIVA, "
                            "PorcentajeRgo, NumeroFactura) VALUES (1, 1, 'Temporal', 1, 10, 10, 21, 0, %1)")
                 .arg(N));
    // The options are one text of comma-ended entries; the two names replace the default header
    // and line tables.
    const auto l = Lineas(N, QStringLiteral("Provisional,TablaTemporal=CABTEMP,TablaLTemporal=LINTEMP,"));
    ASSERT_EQ(Descripciones(l), QStringList({QStringLiteral("Temporal")}));
    EXPECT_NEAR(l[0].ImporteTotalConIVA, 12.1, 1e-9);
}

// SQL cannot take a table name as a bound parameter, so the name has to be a plain identifier.
// Anything more throws, for the header table as well as for the line table.
TEST_P(DetalleTicketBAI, NombreDeTablaQueNoEsUnIdentificadorSeRechaza)
{
    Factura(QStringLiteral("FACTURA2"), N, 10);
    EXPECT_THROW(Lineas(N, QStringLiteral("Provisional,TablaTemporal=FACTURA2 WHERE 1 = 1; DELETE FROM SERIE --,")),
                 std::runtime_error);
    EXPECT_THROW(Lineas(N, QStringLiteral("Provisional,TablaLTemporal=LALBARAN; DROP TABLE FACTURA,")), std::runtime_error);
}

// The two lines cancel out, 10.5 − 10.5 = 0, so the group has no base to take a share by and the
// total base would be a zero divisor. No discount line is made, even though the invoice carries
// 2.5.
TEST_P(DetalleTicketBAI, GruposDeBaseCeroNoRepartenNada)
{
    Serie(1, QString());
    Linea(N, 1, QStringLiteral("Cargo"), 1, 10.5, 10.5, 21);
    Linea(N, 2, QStringLiteral("Abono"), -1, 10.5, -10.5, 21);
    Factura(QStringLiteral("FACTURA"), N, 0, QStringLiteral("ImporteDtoComercial = 2.5"));
    EXPECT_EQ(Descripciones(Lineas(N)), QStringList({QStringLiteral("Cargo"), QStringLiteral("Abono")}));
}

TEST_P(DetalleTicketBAI, LaExtensionImplementadaResponde)
{
    class Extension : public TMDCFacturaExt
    {
    public:
        TListaLineasDetalleTicketBAI GetLineasDetalleParaTicketBAI(int NumeroFactura) override
        {
            TLineaDetalleTicketBAI l;
            l.Descripcion = QStringLiteral("Extensión %1").arg(NumeroFactura);
            l.ImporteTotalConIVA = -181.5;
            return {l};
        }
    } extension;
    // Installing the object is not enough: until its method is named in the list of implemented
    // ones, the usual path runs and finds no invoice, hence the empty result.
    MDCFacturaExt = &extension;
    EXPECT_TRUE(Lineas(N).isEmpty());
    EXPECT_FALSE(MDCFactura().MetodoExtImplementado(QStringLiteral("GetLineasDetalleParaTicketBAI")));
    // Names stand between colons and match as a whole, so "GetLineasDetalle" is not found although
    // a listed name begins with it.
    fiscal::MetodosExtImplementados = QStringLiteral(":GetSentenciaSQLContable_CSG_240::GetLineasDetalleParaTicketBAI:");
    EXPECT_TRUE(MDCFactura().MetodoExtImplementado(QStringLiteral("GetLineasDetalleParaTicketBAI")));
    EXPECT_FALSE(MDCFactura().MetodoExtImplementado(QStringLiteral("GetLineasDetalle")));
    const auto l = Lineas(N);
    // No invoice was ever stored, so this single line can only come from the extension, with the
    // number it was passed.
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].Descripcion, QStringLiteral("Extensión 100001"));
}

// Runs once, without fixture or engine. It reads the shared list of implemented methods, so it
// needs that list to be empty when it starts; a test that fills the list must not leave it filled.
TEST(ExtensionCFactura, ElModuloPropioNoImplementaNada)
{
    EXPECT_TRUE(fiscal::MetodosExtImplementados.isEmpty());
    TMDCFacturaExt propia;
    EXPECT_TRUE(propia.GetLineasDetalleParaTicketBAI(100001).isEmpty());
    EXPECT_TRUE(propia.GetSentenciaSQLContable_CSG_240(2025, 7).isEmpty());
    EXPECT_TRUE(propia.GetSentenciaSQLContable_SSG_240(2025, 7).isEmpty());
}

// Parameterized tests run only once their suite is instantiated, so this line is what makes the
// TEST_P cases above run; the plain test before it does not depend on it.
KRM_ON_EVERY_ENGINE(DetalleTicketBAI);
