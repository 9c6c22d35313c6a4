// Units of measure: conversions of articles and of subcontracted operations, alternative units
// and tariffs.
#include "AlmacenPrueba.h"

namespace {

// Adds nothing to its base; it only gives these tests a group name of their own. Articles, orders
// and parameters are created in each test.
class Unidades : public Almacen
{
};

TEST_F(Unidades, ElArticuloConvierteConSusFactoresSinRedondear)
{
    // The factor follows each alternative unit: a CAJ holds 12 UD and a PAQ holds 7.
    Articulo(QStringLiteral("TORNILLO"), QStringLiteral("UD"), QStringLiteral("CAJ"), 12, QStringLiteral("PAQ"), 7);
    Articulo(QStringLiteral("SINFACTOR"), QStringLiteral("UD"), QStringLiteral("CAJ"), 0, QStringLiteral("PAQ"), 0);
    Articulo(QStringLiteral("D'OR"), QStringLiteral("KG"), QStringLiteral("SAC"), 25);
    struct Caso
    {
        const char *articulo, *modo;
        double cantidad, resultado;
    };
    // Going to the purchase or sale unit divides by the factor and coming back multiplies: 30 / 12
    // = 2.5 and 3 × 7 = 21. Results are not rounded, so 10 / 7 keeps its decimals. A factor of 0,
    // an unknown article or an unknown mode returns the quantity unchanged, and the mode is case
    // sensitive.
    const Caso casos[] = {
        {"TORNILLO", "MedidaACompra", 30, 2.5},   {"TORNILLO", "CompraAMedida", 2.5, 30},
        {"TORNILLO", "MedidaAVenta", 10, 10.0 / 7}, {"TORNILLO", "VentaAMedida", 3, 21},
        {"TORNILLO", "Medida", 30, 30},           {"TORNILLO", "medidaacompra", 30, 30},
        {"SINFACTOR", "MedidaACompra", 30, 30},   {"SINFACTOR", "CompraAMedida", 30, 30},
        {"SINFACTOR", "MedidaAVenta", 30, 30},    {"NOEXISTE", "MedidaACompra", 30, 30},
        {"D'OR", "CompraAMedida", 2, 50},         {"TORNILLO", "MedidaACompra", -6, -0.5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + " " + c.modo);
        EXPECT_DOUBLE_EQ(Modulo().ConvertirCantidad(c.cantidad, QString::fromLatin1(c.articulo), QString::fromLatin1(c.modo)),
                         c.resultado);
    }
}

TEST_F(Unidades, LaOperacionSubcontratadaConvierteConSuFactorYRedondea)
{
    // The factor is passed as SQL text so that order 8 can store a real NULL, which behaves
    // differently from the 0 of order 6.
    OperacionOrden(5, 1, QStringLiteral("R1"), QStringLiteral("PIEZA"), 20, QStringLiteral("0.5"));
    OperacionOrden(6, 1, QStringLiteral("R1"), QStringLiteral("PIEZA"), 20, QStringLiteral("0"));
    OperacionOrden(8, 1, QStringLiteral("R1"), QStringLiteral("PIEZA"), 20, QStringLiteral("NULL"));
    OperacionOrden(7, 1, QStringLiteral("R1"), QStringLiteral("PIEZA"), 20, QStringLiteral("2.5"));
    struct Caso
    {
        const char *referencia, *modo;
        double cantidad, resultado;
    };
    // Here the factor works the other way round: going to the purchase unit multiplies, 7 × 0.5 =
    // 3.5, rounded to 4, and coming back divides, 3 / 0.5 = 6. Halves round away from zero, so
    // -3.5 gives -4. A factor of 0 yields 0 one way and skips the division the other way. A NULL
    // factor, a missing order and the sale modes leave the quantity as it is.
    const Caso casos[] = {
        {"OF:5/1", "MedidaACompra", 7, 4},  {"OF:5/1", "CompraAMedida", 3, 6},  {"OF:5/1", "MedidaACompra", -7, -4},
        {"OF:5/1", "MedidaAVenta", 7, 7},   {"OF:5/1", "VentaAMedida", 7, 7},   {"OF:6/1", "CompraAMedida", 3, 3},
        {"OF:6/1", "MedidaACompra", 3, 0},  {"OF:8/1", "MedidaACompra", 7, 7},  {"OF:9/1", "MedidaACompra", 7, 7},
        {"OF:7/1", "MedidaACompra", 7, 18}, {"OF:7/1", "CompraAMedida", 12.5, 5},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.referencia) + " " + c.modo);
        EXPECT_DOUBLE_EQ(
            Modulo().ConvertirCantidad(c.cantidad, QString::fromLatin1(c.referencia), QString::fromLatin1(c.modo)),
            c.resultado);
    }
}

TEST_F(Unidades, ConvertirCantidadListadaEnLaExtensionRespondeSuGancho)
{
    Articulo(QStringLiteral("TORNILLO"), QStringLiteral("UD"), QStringLiteral("CAJ"), 12);
    // The extension is created with the application as its parent, and by itself it changes
    // nothing: the module turns to it only for methods named in the list below.
    MDAlmacenExt = new TMDAlmacenExt(QCoreApplication::instance());
    MetodosExtImplementados = QStringLiteral(":ConvertirCantidad:");
    // The 0 is the extension's answer; the module's own conversion would have given 2.5.
    EXPECT_EQ(Modulo().ConvertirCantidad(30, QStringLiteral("TORNILLO"), QStringLiteral("MedidaACompra")), 0);
    // The name must match in full between its colons, so a longer name that starts the same way
    // does not divert the call.
    MetodosExtImplementados = QStringLiteral(":ConvertirCantidadX:");
    EXPECT_DOUBLE_EQ(Modulo().ConvertirCantidad(30, QStringLiteral("TORNILLO"), QStringLiteral("MedidaACompra")), 2.5);
}

TEST_F(Unidades, LaUnidadAlternativaRigeSoloConElParametroEnSI)
{
    Articulo(QStringLiteral("TORNILLO"), QStringLiteral("UD"), QStringLiteral("CAJ"), 12, QStringLiteral("PAQ"), 7);
    Articulo(QStringLiteral("SIMPLE"), QStringLiteral("UD"), QString(), 0);
    OperacionOrden(5, 1, QStringLiteral("R1"), QStringLiteral("PIEZA"), 20, QStringLiteral("0.5"));
    OperacionOrden(6, 1, QStringLiteral("R1"), QStringLiteral("PIEZA"), 20, QStringLiteral("0"));
    struct Caso
    {
        const char *compra, *venta, *articulo, *modo;
        bool tiene;
    };
    // For articles the parameter of the same mode must be exactly SI, in capitals, and the article
    // must have a unit of that kind. References to an operation ignore both parameters and depend
    // on their factor: 0.5 counts and 0 does not.
    const Caso casos[] = {
        {"NO", "NO", "TORNILLO", "Compra", false}, {"SI", "NO", "TORNILLO", "Compra", true},
        {"si", "NO", "TORNILLO", "Compra", false}, {"SI", "NO", "TORNILLO", "Venta", false},
        {"NO", "SI", "TORNILLO", "Venta", true},   {"SI", "SI", "SIMPLE", "Compra", false},
        {"SI", "SI", "NOEXISTE", "Compra", false}, {"NO", "NO", "OF:5/1", "Venta", true},
        {"NO", "NO", "OF:6/1", "Compra", false},   {"SI", "SI", "TORNILLO", "Medida", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.compra) + "/" + c.venta + " " + c.articulo + " " + c.modo);
        // Both parameters are written for every case, so no case depends on the values left by the
        // one before.
        ParametroGeneral("CantidadUdAltCompra", QString::fromLatin1(c.compra));
        ParametroGeneral("CantidadUdAltVenta", QString::fromLatin1(c.venta));
        EXPECT_EQ(Modulo().TieneUnidadAlternativa(QString::fromLatin1(c.articulo), QString::fromLatin1(c.modo)), c.tiene);
    }
}

TEST_F(Unidades, TextosUnidadesYTarifasEnUnidadAlternativa)
{
    Articulo(QStringLiteral("TORNILLO"), QStringLiteral("UD"), QStringLiteral("CAJ"), 12, QStringLiteral("PAQ"), 7);
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TarifasUdAltVenta = 'NO' WHERE Codigo = 'TORNILLO'"));
    Articulo(QStringLiteral("O'NEIL"), QStringLiteral("KG"), QString(), 0);
    // The quote is doubled only because this statement is written by hand; the module is given the
    // plain code O'NEIL.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET TarifasUdAltVenta = 'SI' WHERE Codigo = 'O''NEIL'"));

    QString medida, compra, venta;
    Modulo().TextosUnidades(QStringLiteral("TORNILLO"), medida, compra, venta);
    EXPECT_EQ(QStringList({medida, compra, venta}), QStringList({"UD", "CAJ", "PAQ"}));
    Modulo().TextosUnidades(QStringLiteral("O'NEIL"), medida, compra, venta);
    EXPECT_EQ(QStringList({medida, compra, venta}), QStringList({"KG", "", ""}));
    // The three variables still hold the texts of the previous article, so this also shows that an
    // unknown article clears them.
    Modulo().TextosUnidades(QStringLiteral("NOEXISTE"), medida, compra, venta);
    EXPECT_EQ(QStringList({medida, compra, venta}), QStringList({"", "", ""}));

    // Only a NO on the article combined with the sale mode gives false. The purchase mode does not
    // look at this setting, and an article that does not exist counts as true.
    EXPECT_FALSE(Modulo().TieneTarifasEnUnidadAlternativa(QStringLiteral("TORNILLO"), QStringLiteral("Venta")));
    EXPECT_TRUE(Modulo().TieneTarifasEnUnidadAlternativa(QStringLiteral("TORNILLO"), QStringLiteral("Compra")));
    EXPECT_TRUE(Modulo().TieneTarifasEnUnidadAlternativa(QStringLiteral("O'NEIL"), QStringLiteral("Venta")));
    EXPECT_TRUE(Modulo().TieneTarifasEnUnidadAlternativa(QStringLiteral("NOEXISTE"), QStringLiteral("Venta")));
}

TEST_F(Unidades, UnaLecturaFallidaNoDaNombresDeUnidad)
{
    Ejecutar(QStringLiteral("DROP TABLE ARTICULO"));
    // The table exists again but without the unit columns, so it is the reading of the units that
    // fails.
    Ejecutar(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(30))"));
    // Filled beforehand to show that a failed read empties the texts instead of leaving the
    // caller's old values.
    QString medida = QStringLiteral("x"), compra = QStringLiteral("x"), venta = QStringLiteral("x");
    Modulo().TextosUnidades(QStringLiteral("TORNILLO"), medida, compra, venta);
    EXPECT_EQ(QStringList({medida, compra, venta}), QStringList({"", "", ""}));
    // The failure is not announced to the user; empty texts are the only sign the caller gets.
    EXPECT_TRUE(dialogos.isEmpty());
}

} // namespace
