// Average cost, last purchase price from the goods-receipt line, and the assembly cost of an
// article from its components and route operations.
#include "AlmamoduPrueba.h"

namespace {

// Checks how the module values an article, starting from "A" with a standard price of 4.5 and a
// purchase price of 3.25, which serve as fallbacks while no movement answers the question.
// Purchases enter through InsertarMovimiento with the number and line of a receipt, so that the
// last purchase price can be traced from the movement to its LENTRADA row; that row has to exist
// before the price is asked for. The assembly cost takes another path, by article and route
// through COMPONEN, OPERCION and PROCESO.
class Costes : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested here before any statement is run.
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("A"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = 4.5, PrecioCompra = 3.25 WHERE Codigo = 'A'"));
    }

    // Books a purchase of 2 units and returns the movement number assigned to it. The receipt
    // number doubles as the day: receipt 3 falls on Dia(3) and receipt 4 after it, which the
    // questions up to a date rely on.
    int Compra(int registro, int linea, int proveedor, double precioMovimiento)
    {
        int numero = 0;
        EXPECT_TRUE(Modulo().InsertarMovimiento(QStringLiteral("A"), Dia(registro), Hora(8), QStringLiteral("EC"), proveedor,
                                                QString(), 2, precioMovimiento, 2 * precioMovimiento, registro, linea,
                                                QString(), 0, QString(), QString(), QString(), numero, error))
            << error.toStdString();
        return numero;
    }
};

TEST_F(Costes, SinMovimientosLosPreciosDelArticulo)
{
    // Without movements the plain average is 0, while the average at a date falls back on the
    // standard price.
    EXPECT_DOUBLE_EQ(Modulo().PrecioMedio(QStringLiteral("A")), 0);
    EXPECT_DOUBLE_EQ(Modulo().PrecioMedioFecha(QStringLiteral("A"), Dia(9)), 4.5);
    EXPECT_DOUBLE_EQ(Modulo().UltimoPrecioCompra(QStringLiteral("A"), QString()), 3.25);
    EXPECT_DOUBLE_EQ(Modulo().UltimoPrecioCompra(QString(), QString()), 0);
    EXPECT_EQ(Modulo().UltimoDocumentoEntrada(QStringLiteral("A")), 0);
}

TEST_F(Costes, UltimoPrecioCompraDesdeLaLineaDeEntrada)
{
    Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Cambio) VALUES (3, 1), (4, 2)"));
    // 2 boxes of 12 at 30 a box less 10 %.
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad, Cantidad2, Precio, Dto1, Dto2, Dto3) "
                            "VALUES (3, 1, 2, 24, 30, 10, 0, 0), (4, 1, 2, 0, 0, 0, 0, 0)"));
    Compra(3, 1, 77, 27);
    // 2 × 30 less 10 % is 54, and over the 24 units of Cantidad2 that makes 2.25. PrecioBruto
    // leaves the discount out: 60 / 24 = 2.5. The 27 of the movement is not used while the line
    // has a price.
    EXPECT_DOUBLE_EQ(Modulo().UltimoPrecioCompra(QStringLiteral("A"), QString()), 2.25);
    EXPECT_DOUBLE_EQ(Modulo().UltimoPrecioCompra(QStringLiteral("A"), QStringLiteral("PrecioBruto")), 2.5);
    EXPECT_EQ(Modulo().UltimoDocumentoEntrada(QStringLiteral("A")), 3);
    // A supplier that never delivered it: the article's purchase price.
    EXPECT_DOUBLE_EQ(Modulo().UltimoPrecioCompra(QStringLiteral("A"), 0, 78, QString()), 3.25);
    EXPECT_DOUBLE_EQ(Modulo().UltimoPrecioCompra(QStringLiteral("A"), 0, 77, QString()), 2.25);
    // A later receipt line without price: the movement's own price.
    Compra(4, 1, 77, 8);
    EXPECT_DOUBLE_EQ(Modulo().UltimoPrecioCompra(QStringLiteral("A"), QString()), 8);
    // Up to a date before it, the first purchase.
    EXPECT_DOUBLE_EQ(Modulo().UltimoPrecioCompra(QStringLiteral("A"), Dia(3), QString()), 2.25);
    // The average cost carried by the ledger.
    EXPECT_DOUBLE_EQ(Modulo().PrecioMedio(QStringLiteral("A")), (54 + 16) / 4.0);
    // Receipt 4 is later than Dia(3), so only the 2 units at 27 count here, against (2 × 27 + 2 ×
    // 8) / 4 = 17.5 for the whole ledger.
    EXPECT_DOUBLE_EQ(Modulo().PrecioMedioFecha(QStringLiteral("A"), Dia(3)), 27);
}

TEST_F(Costes, CosteDeMontajeDeComponentesYOperaciones)
{
    Articulo(QStringLiteral("C"));
    Articulo(QStringLiteral("D"));
    Movimiento(QStringLiteral("C"), Dia(1), Hora(8), QStringLiteral("EC"), 1, 2, 2);
    Movimiento(QStringLiteral("D"), Dia(1), Hora(8), QStringLiteral("EC"), 1, 10, 10);
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad, Tipo) "
                            "VALUES ('K', 'R1', 1, 'C', 3, 'Normal'), ('K', 'R1', 2, 'D', 0.5, 'Desperdicio')"));
    Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, TarifaCTS) VALUES ('P1', 40)"));
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, "
                            "TiempoPreparacionPrev, TiempoEjecucionPrev, UnidadTiempo) VALUES "
                            "('K', 'R1', 10, 'P1', 0.5, 20, 'P/Hora')"));
    // 3 × 2 of components, the waste not counted; 0.5 × 40 + 40 / 20 of the operation.
    EXPECT_DOUBLE_EQ(Modulo().PrecioCosteMontaje(QStringLiteral("K"), QStringLiteral("R1")), 6 + 22);
    Ejecutar(QStringLiteral("INSERT INTO PARAPROD (IdRegistro, IncluirDesperdicioEnCoste) VALUES (1, 'SI')"));
    // With IncluirDesperdicioEnCoste at 'SI' the waste lowers the cost: 0.5 × 10 of D is taken
    // off, and 28 becomes 23.
    EXPECT_DOUBLE_EQ(Modulo().PrecioCosteMontaje(QStringLiteral("K"), QStringLiteral("R1")), 6 - 5 + 22);
    // K has neither components nor operations on route R9, which gives a cost of 0.
    EXPECT_DOUBLE_EQ(Modulo().PrecioCosteMontaje(QStringLiteral("K"), QStringLiteral("R9")), 0);
}

} // namespace
