// Inventories: the next code, lines valued at the average cost or at the supplier's price per
// stock unit, the header's time, nothing half-written; and the valuation of an article's stock
// at a date by each price base.
#include "AlmamoduPrueba.h"

namespace {

// Checks that GenerarInventario numbers, values and stores an inventory as a whole or not at all,
// and that GetInventarioArticulo values the stock held on a given day. SetUp prepares three
// articles that differ in where their price comes from: an average cost, a supplier's price, or
// nothing. The tests then call the module and read INVENT and LINVENT back as text rows, or
// compare the returned quantity, price and amount. Stock comes from movements, so these must be
// recorded before the valuation is asked for.
class Inventarios : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"INVENT", "LINVENT", "TARIFA", "PROVARTI", "PROVARTR", "PROVEEDR"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                << tabla;
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Proveedor')"));
        // A has an average cost of 2.5; B none, and its supplier sells it at 12 a box of 10;
        // C' none and no supplier.
        Articulo(QStringLiteral("A"));
        Articulo(QStringLiteral("B"));
        Articulo(QStringLiteral("C'"));
        // The factor turns the price per box into one per stock unit: 12 / 10 = 1.2, the price
        // expected on B's lines.
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoProveedor = 7, FactorConversionCompra = 10 WHERE Codigo = 'B'"));
        Ejecutar(QStringLiteral("INSERT INTO PROVARTI (CodigoProveedor, CodigoArticulo, PrecioCompra) VALUES (7, 'B', 12)"));
        // This receipt gives A its average cost: 10 units for 25. A result above 0 means the
        // movement was recorded; otherwise error holds the reason.
        EXPECT_GT(Movimiento(QStringLiteral("A"), Dia(1), Hora(8), QStringLiteral("EC"), 10, 2.5, 25), 0) << error.toStdString();
    }

    // Sorted by article, so the expected lists do not depend on the order of insertion. Columns
    // are joined by a bar and decimals use a comma, as in "A|5|2,5|12,5".
    QStringList LineasInventario(const QString &codigo)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT CodigoArticulo, Cantidad, Precio, Importe FROM LINVENT "
                                                      "WHERE Codigo = '%1' ORDER BY CodigoArticulo")
                                           .arg(codigo));
    }
    int Cabeceras() { return Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM INVENT")).value(0).toInt(); }
};

// Items are separated by a middle dot and their parts by bars, with the article first and the
// quantity third. Line amounts are quantity × price: 5 × 2.5 = 12.5 and 3 × 1.2 = 3.6. C' has no
// price and is still written, with an amount of 0.
TEST_F(Inventarios, UnInventarioNuevoValoraCadaLinea)
{
    const QString codigo = Modulo().GenerarInventario(QStringLiteral("A|x|5·B|x|3·C'|x|2"), QStringLiteral("Recuento"), QString());
    EXPECT_EQ(codigo, QStringLiteral("1"));
    EXPECT_EQ(LineasInventario(codigo), (QStringList{"A|5|2,5|12,5", "B|3|1,2|3,6", "C'|2|0|0"}));
    // The date column holds today, while the time column carries day zero of TDateTime.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Descripcion, CONVERT(VARCHAR(10), Fecha, 120), "
                                                     "CONVERT(VARCHAR(10), Hora, 120) FROM INVENT")),
              QStringList{"Recuento|" + QDate::currentDate().toString(Qt::ISODate) + "|1899-12-30"});
    // Items without their parts, or with a quantity that is no number, count 0.
    const QString otro = Modulo().GenerarInventario(QStringLiteral("A·B|x|muchos"), QString(), QString());
    EXPECT_EQ(otro, QStringLiteral("2"));
    EXPECT_EQ(LineasInventario(otro), (QStringList{"A|0|2,5|0", "B|0|1,2|0"}));
}

TEST_F(Inventarios, ElCodigoSigueAlMayorCodigoDeCifras)
{
    // Only 7 consists of digits alone, so the next code is 8. SQL Server's ISNUMERIC also accepts
    // 1.5, 1e3 and $, so that test would not be enough to pick the codes; 1e3 read as a number
    // would lead to 1001.
    Ejecutar(QStringLiteral("INSERT INTO INVENT (Codigo) VALUES ('7'), ('A3'), ('1.5'), ('1e3'), ('$')"));
    EXPECT_EQ(Modulo().GenerarInventario(QStringLiteral("A|x|1"), QString(), QString()), QStringLiteral("8"));
    EXPECT_EQ(Modulo().GenerarInventario(QStringLiteral("A|x|1"), QString(), QString()), QStringLiteral("9"));
}

TEST_F(Inventarios, UnaLineaRechazadaNoDejaNadaEscrito)
{
    // The same article twice: the second line is refused, and the inventory with it.
    EXPECT_EQ(Modulo().GenerarInventario(QStringLiteral("A|x|1·B|x|1·A|x|2"), QString(), QString()), QString());
    // The header and the lines for A and B came before the refused one, so zero rows in both
    // tables show that everything was undone.
    EXPECT_EQ(Cabeceras(), 0);
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM LINVENT")), QStringList{"0"});
}

TEST_F(Inventarios, ValoracionDelStockAUnaFecha)
{
    // Warehouse control is on before the next movement, which names W1. On day 4 the total is 20,
    // of which W1 holds 10.
    Parametros(QStringLiteral("ControlAlmacenes = 'SI'"));
    ASSERT_GT(Movimiento(QStringLiteral("A"), Dia(3), Hora(8), QStringLiteral("EC"), 10, 4.5, 45, QStringLiteral("W1")), 0)
        << error.toStdString();
    // A purchase price of 0 makes the PrecioCompra base fall back on the last purchase price.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = 3, PrecioCompra = 0 WHERE Codigo = 'A'"));
    Ejecutar(QStringLiteral("INSERT INTO TARIFA (CodigoArticulo, NumeroTarifa, Precio) VALUES ('A', 1, 6), ('A', 2, 7)"));
    const double ultimo = Modulo().UltimoPrecioCompra(QStringLiteral("A"), QString());
    // A last price of 0 would match what an unknown base returns, and the rows that expect it
    // would prove nothing.
    ASSERT_NE(ultimo, 0);
    // PrecioMedio on day 2 gives 2.5, since the receipt at 4.5 comes a day later. After
    // PrecioTarifa the whole remainder must be a number: "2; DROP TABLE TARIFA" gives 0, not rate
    // 2's price of 7. An unknown base still reports the quantity.
    const struct {
        const char *almacen, *base;
        int dia;
        double cantidad, precio;
    } casos[] = {
        {"", "PrecioStandard", 2, 10, 3},
        {"", "PrecioStandard", 4, 20, 3},
        {"W1", "PrecioStandard", 4, 10, 3},
        {"", "PrecioMedio", 2, 10, 2.5},
        {"", "PrecioTarifa 2", 4, 20, 7},
        {"", "PrecioCompra", 4, 20, ultimo},
        {"", "UltPrecioCompra", 4, 20, ultimo},
        {"", "PrecioTarifa x", 4, 20, 0},
        {"", "PrecioTarifa 2; DROP TABLE TARIFA", 4, 20, 0},
        {"", "Otro", 4, 20, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.almacen) + " " + c.base);
        // Starting at -1 shows that all three outputs are written, even when the price is 0.
        double cantidad = -1, precio = -1, importe = -1;
        const double r = Modulo().GetInventarioArticulo(QString::fromLatin1(c.almacen), QStringLiteral("A"), Dia(c.dia),
                                                        QString::fromLatin1(c.base), cantidad, precio, importe);
        EXPECT_DOUBLE_EQ(cantidad, c.cantidad);
        EXPECT_DOUBLE_EQ(precio, c.precio);
        EXPECT_DOUBLE_EQ(importe, c.cantidad * c.precio);
        EXPECT_DOUBLE_EQ(r, importe);
    }
    // The article's own purchase price when it has one.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioCompra = 5 WHERE Codigo = 'A'"));
    double cantidad = 0, precio = 0, importe = 0;
    Modulo().GetInventarioArticulo(QString(), QStringLiteral("A"), Dia(4), QStringLiteral("PrecioCompra"), cantidad, precio,
                                   importe);
    EXPECT_DOUBLE_EQ(precio, 5);
}

} // namespace
