// Quantity texts: the quantity mask, a quantity with the unit of a mode, and the unit of a
// subcontracted operation.
#include "AlmacenPrueba.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/rtl/FormatFloat.h"

namespace {

// TORNILLO is measured in UD, bought in CAJ of 12 and sold in PAQ of 6. SIMPLE has only its own
// unit, KG, so it shows what is written when there is no purchase or sales unit.
class TextosCantidad : public Almacen
{
protected:
    void SetUp() override
    {
        Almacen::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function; without
        // this check the articles would be written with no fixture behind them.
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("TORNILLO"), QStringLiteral("UD"), QStringLiteral("CAJ"), 12, QStringLiteral("PAQ"), 6);
        Articulo(QStringLiteral("SIMPLE"), QStringLiteral("KG"), QString(), 0);
    }
};

TEST_F(TextosCantidad, LaMascaraDejaUnBlancoTrasElNumeroYEscribeCeroComoCero)
{
    // The sections between semicolons are for positive, negative and zero. The empty middle one
    // makes negatives use the first with a minus sign: -1234.5 gives "-1.234,5 ". A value that
    // rounds to zero at two decimals takes the third, so 0.001 gives "0 ".
    EXPECT_EQ(TMDAlmacen::MascaraCantidad(), QStringLiteral("#,###.## ;;0 "));
    struct Caso
    {
        double cantidad;
        const char *texto;
    };
    const Caso casos[] = {{0, "0 "}, {1234.5, "1.234,5 "}, {-1234.5, "-1.234,5 "}, {2.5, "2,5 "}, {0.001, "0 "}, {7, "7 "}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(FormatFloat(TMDAlmacen::MascaraCantidad(), c.cantidad), QString::fromUtf8(c.texto));
    }
}

TEST_F(TextosCantidad, CadaModoEscribeSuUnidad)
{
    struct Caso
    {
        const char *parametro, *articulo, *modo;
        double cantidad;
        const char *texto;
    };
    // Two blanks stand before the unit, one from the mask and one from the join. The parameter
    // changes the unit but does not convert the quantity: 2.5 is written with UD or with CAJ.
    // SIMPLE falls back to KG, an unknown mode gives an empty text, and an unknown article keeps
    // the number and both blanks.
    const Caso casos[] = {
        {"NO", "TORNILLO", "Medida", 1234.5, "1.234,5  UD"}, {"NO", "TORNILLO", "Medida", 0, "0  UD"},
        {"NO", "TORNILLO", "Medida", -3, "-3  UD"},          {"NO", "TORNILLO", "Compra", 2.5, "2,5  UD"},
        {"SI", "TORNILLO", "Compra", 2.5, "2,5  CAJ"},       {"SI", "TORNILLO", "Venta", 4, "4  PAQ"},
        {"SI", "SIMPLE", "Compra", 4, "4  KG"},              {"SI", "TORNILLO", "Otro", 4, ""},
        {"SI", "TORNILLO", "", 4, ""},                       {"SI", "NOEXISTE", "Medida", 4, "4  "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.parametro) + " " + c.articulo + " " + c.modo);
        ParametroGeneral("CantidadUdAltCompra", QString::fromLatin1(c.parametro));
        ParametroGeneral("CantidadUdAltVenta", QString::fromLatin1(c.parametro));
        EXPECT_EQ(Modulo().TextoCantidad(QString::fromLatin1(c.articulo), c.cantidad, QString::fromLatin1(c.modo)),
                  QString::fromUtf8(c.texto));
    }
}

TEST_F(TextosCantidad, LaSubcontratacionEscribeLaUnidadDelProveedorOElNumeroSolo)
{
    // The quote in the route code checks that the lookup escapes it. Supplier 7 has a unit for the
    // operation, 9 an empty one and 8 no row.
    OperacionOrden(5, 1, QStringLiteral("R'1"), QStringLiteral("PIEZA"), 20, QStringLiteral("0.5"));
    Ejecutar(QStringLiteral("INSERT INTO PROVOPE (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, UnidadMedida) "
                            "VALUES (7, 'PIEZA', 'R''1', 20, 'HOR')"));
    Ejecutar(QStringLiteral("INSERT INTO PROVOPE (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, UnidadMedida) "
                            "VALUES (9, 'PIEZA', 'R''1', 20, '')"));
    struct Caso
    {
        const char *referencia, *modo, *texto;
    };
    // Only order 5/1 with supplier 7 reaches a unit. A missing row, a part that is not a number or
    // a mode without supplier leaves the number with the single blank of the mask.
    const Caso casos[] = {
        {"OF:5/1", "Subcontratación;7;", "3  HOR"}, {"OF:5/1", "Subcontratación;8;", "3 "},
        {"OF:5/1", "Subcontratación;9;", "3 "},     {"OF:5/2", "Subcontratación;7;", "3 "},
        {"OF:6/1", "Subcontratación;7;", "3 "},     {"OF:5/1", "Subcontratación;X7;", "3 "},
        {"OF:5/Z", "Subcontratación;7;", "3 "},     {"OF:A/1", "Subcontratación;7;", "3 "},
        {"TORNILLO", "Subcontratación;7;", "3 "},   {"OF:5/1", "Subcontratación", "3 "},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.referencia) + " " + c.modo);
        EXPECT_EQ(Modulo().TextoCantidad(QString::fromLatin1(c.referencia), 3, QString::fromUtf8(c.modo)),
                  QString::fromUtf8(c.texto));
    }
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(TextosCantidad, ElDisponibleDeUnModoDesconocidoEsVacio)
{
    // Medida is a mode for a quantity but not for the available stock, and case matters: compra is
    // not Compra.
    for (const char *modo : {"Medida", "", "compra"}) {
        SCOPED_TRACE(modo);
        EXPECT_TRUE(Modulo().TextoDisponible(QStringLiteral("TORNILLO"), QString::fromLatin1(modo)).isEmpty());
    }
}

TEST_F(TextosCantidad, ElDisponibleEnUnidadesSaleDelStock)
{
    ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("MOVIMTO"), QStringLiteral("Database"), QString()));
    Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, StockArticulo) "
                            "VALUES (1, 'TORNILLO', '03/01/2026', '12/30/1899 08:00:00', 'EC', 24, 24)"));
    ParametroGeneral("CantidadUdAltCompra", QStringLiteral("SI"));
    EXPECT_EQ(Modulo().TextoDisponible(QStringLiteral("TORNILLO"), QStringLiteral("Compra")), QStringLiteral("2  CAJ / 24  UD"));
}

// Pending to receive is in the purchase unit: 3 boxes ordered, 1 received.
TEST_F(TextosCantidad, LoPendienteDeRecibirSeEscribeEnLaUnidadDeCompra)
{
    for (const char *t : {"LPEDIDOC", "LENTRADA"})
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(t), QStringLiteral("Database"), QString())) << t;
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado) "
                            "VALUES (1, 1, 'TORNILLO', 3, 'Pendiente')"));
    // The receipt finds its order line through NumeroPedido and LineaPedido: 3 - 1 = 2 CAJ
    // pending, which at 12 each are 24 UD.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, NumeroPedido, LineaPedido, Cantidad) "
                            "VALUES (1, 1, 1, 1, 1)"));
    ParametroGeneral("CantidadUdAltCompra", QStringLiteral("SI"));
    EXPECT_EQ(Modulo().TextoPteRecibir(QStringLiteral("TORNILLO")), QStringLiteral("2  CAJ / 24  UD"));
    ParametroGeneral("CantidadUdAltCompra", QStringLiteral("NO"));
    // With the switch off the same 2 are taken as UD and no factor is applied.
    EXPECT_EQ(Modulo().TextoPteRecibir(QStringLiteral("TORNILLO")), QStringLiteral("2  UD"));
}

TEST_F(TextosCantidad, ElDisponibleListadoEnLaExtensionSeEscribeEnLasDosUnidades)
{
    // The extension's neutral answer stands for the stock queries here.
    MDAlmacenExt = new TMDAlmacenExt(QCoreApplication::instance());
    // Listing the method between colons hands it to the extension, so this test creates no MOVIMTO
    // table.
    MetodosExtImplementados = QStringLiteral(":Disponible:");
    ParametroGeneral("CantidadUdAltCompra", QStringLiteral("SI"));
    ParametroGeneral("CantidadUdAltVenta", QStringLiteral("NO"));
    EXPECT_EQ(Modulo().TextoDisponible(QStringLiteral("TORNILLO"), QStringLiteral("Compra")), QStringLiteral("0  CAJ / 0  UD"));
    // Each mode looks at its own switch: the sales one is off, so only the article's unit is
    // written.
    EXPECT_EQ(Modulo().TextoDisponible(QStringLiteral("TORNILLO"), QStringLiteral("Venta")), QStringLiteral("0  UD"));
}

} // namespace
