// Component optimisation of manufacturing orders: sub-assemblies taken from stock.
#include "OrdenFabricacionPrueba.h"

namespace {

// Fixture that writes an order's structure and operations, puts sub-assemblies in stock and runs
// the optimisation. The result is read from OORDEN, where what is taken from stock moves from
// Cantidad to CantidadReservada.
class OptimizacionComponentes : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("CORDEN"), QStringLiteral("ARTICULO")});
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo) VALUES ('A'), ('B'), ('C'), ('D')"));
    }
    // An order of 10 A: A needs 2 B (operations 10 and 20), B needs 3 C (operation 30).
    void Estructura(int orden)
    {
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion) VALUES (%1, 'A', 10, 'Abierta')")
                     .arg(orden));
        // Cantidad is per unit of the parent article. B has a component of its own and is a
        // sub-assembly; C has none.
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, "
                                "NumeroOperacion, Cantidad, Tipo) VALUES (%1, 'A', 1, 'B', 1, 2, 'Conjunto'), "
                                "(%1, 'B', 2, 'C', 1, 3, 'Pieza')")
                     .arg(orden));
        Operacion(orden, 10, QStringLiteral("B"), 1);
        Operacion(orden, 20, QStringLiteral("B"), 2);
        Operacion(orden, 30, QStringLiteral("C"), 1);
        Operacion(orden, 40, QStringLiteral("A"), 1);
        // The totals follow from the structure: 10 A need 20 B, and 20 B need 60 C. They must be
        // kept in step with the quantities per unit above, as the tests compare against them.
        Ejecutar(QStringLiteral("UPDATE OORDEN SET Cantidad = 20, CantidadReservada = 0 WHERE NumeroOrden = %1 AND "
                                "CodigoComponente = 'B'")
                     .arg(orden));
        Ejecutar(QStringLiteral("UPDATE OORDEN SET Cantidad = 60, CantidadReservada = 0 WHERE NumeroOrden = %1 AND "
                                "CodigoComponente = 'C'")
                     .arg(orden));
        Ejecutar(QStringLiteral("UPDATE OORDEN SET Cantidad = 10, CantidadReservada = 0 WHERE NumeroOrden = %1 AND "
                                "CodigoComponente = 'A'")
                     .arg(orden));
    }
    // Leaves the article with this stock through one entry movement. StockArticulo is written as
    // the same figure, so it is meant to be called once per article in a test.
    void Stock(const char *articulo, double cantidad)
    {
        // Static, so every call gets a new movement number, also when one test fills several
        // articles.
        static int numero = 100;
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, StockArticulo) "
                                "VALUES (%1, '%2', '2024-01-02', '1899-12-30 08:00:00', 'EC', %3, %3)")
                     .arg(++numero)
                     .arg(QLatin1String(articulo))
                     .arg(cantidad));
    }
    // Quantity and reserved quantity of each operation of the order, by sequence.
    QStringList Operaciones(int orden)
    {
        // Each operation reads as "sequence|to make|reserved", with a decimal comma, as in
        // "30|42,5|2,5".
        return Filas(nucleo->Database, QStringLiteral("SELECT NumeroSecuencia, Cantidad, CantidadReservada FROM OORDEN "
                                                      "WHERE NumeroOrden = %1 ORDER BY NumeroSecuencia")
                                           .arg(orden));
    }
    void Optimizar(const QString &lista) { MDProduccion->OptimizarComponentesOF(lista, QStringLiteral("Stock"), true); }
};

TEST_F(OptimizacionComponentes, ElSubconjuntoDisponibleNoSeFabrica)
{
    Estructura(60);
    Stock("B", 5);
    Optimizar(QStringLiteral("60"));
    // Of the 20 B needed 5 are in stock, so both operations of B drop to 15 and each shows the 5
    // reserved. C keeps its 60: without components of its own it is not optimised, even though
    // fewer B are made.
    EXPECT_EQ(Operaciones(60), (QStringList{QStringLiteral("10|15|5"), QStringLiteral("20|15|5"), QStringLiteral("30|60|0"),
                                            QStringLiteral("40|10|0")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(OptimizacionComponentes, SoloSeTomaLoQueSeNecesita)
{
    Estructura(60);
    Stock("B", 30);
    Optimizar(QStringLiteral("60"));
    // The stock of 30 exceeds the need, so the reservation stops at 20 and nothing is left to
    // make; it never turns negative.
    EXPECT_EQ(Operaciones(60), (QStringList{QStringLiteral("10|0|20"), QStringLiteral("20|0|20"), QStringLiteral("30|60|0"),
                                            QStringLiteral("40|10|0")}));
}

TEST_F(OptimizacionComponentes, LaCoberturaBajaALosComponentes)
{
    // C becomes a sub-assembly of its own (1 D each): the 5 B taken cover 15 C, which are not
    // made; D has no components and keeps its operation.
    Estructura(60);
    // This line is what makes C a sub-assembly, and so lets the coverage of B reach it.
    Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, NumeroOperacion, "
                            "Cantidad, Tipo) VALUES (60, 'C', 3, 'D', 1, 1, 'Pieza')"));
    Operacion(60, 50, QStringLiteral("D"), 1);
    Ejecutar(QStringLiteral("UPDATE OORDEN SET Cantidad = 60, CantidadReservada = 0 WHERE NumeroOrden = 60 AND NumeroSecuencia = 50"));
    Stock("B", 5);
    Stock("C", 2.5);
    Optimizar(QStringLiteral("60"));
    // C: 60 needed, 15 covered from above, 2,5 more taken from stock: 60 − 17,5.
    EXPECT_EQ(Operaciones(60), (QStringList{QStringLiteral("10|15|5"), QStringLiteral("20|15|5"), QStringLiteral("30|42,5|2,5"),
                                            QStringLiteral("40|10|0"), QStringLiteral("50|60|0")}));
}

TEST_F(OptimizacionComponentes, LasOrdenesDeUnaListaCompartenElDisponible)
{
    Estructura(60);
    Estructura(61);
    // Order 60 takes its full 20 and leaves 5 for order 61, which makes the other 15. The order of
    // the list therefore decides who is served first.
    Stock("B", 25);
    Optimizar(QStringLiteral("60,61"));
    EXPECT_EQ(Operaciones(60).mid(0, 2), (QStringList{QStringLiteral("10|0|20"), QStringLiteral("20|0|20")}));
    EXPECT_EQ(Operaciones(61).mid(0, 2), (QStringList{QStringLiteral("10|15|5"), QStringLiteral("20|15|5")}));
}

TEST_F(OptimizacionComponentes, LaListaTerminaEnElPrimerElementoQueNoEsUnNumero)
{
    Estructura(60);
    Estructura(61);
    Stock("B", 100);
    // Taken before any run, to prove that an order after the cut is not touched in any field.
    const QStringList intacta = Operaciones(61);
    // A 0 also ends the list, so 61 is left alone although there is B enough for both orders.
    Optimizar(QStringLiteral("60,0,61"));
    EXPECT_EQ(Operaciones(60).value(0), QStringLiteral("10|0|20"));
    EXPECT_EQ(Operaciones(61), intacta);
    // Text in the list never reaches a statement: nothing at all, or up to the text.
    Optimizar(QStringLiteral("61 OR 1=1"));
    EXPECT_EQ(Operaciones(61), intacta);
    Optimizar(QStringLiteral("12,0 OR 1=1"));
    EXPECT_EQ(Operaciones(61), intacta);
    // The valid element before the text is still optimised: 61 takes its 20 B, as the stock of 100
    // covers both orders.
    Optimizar(QStringLiteral("61,60) OR (1=1"));
    EXPECT_EQ(Operaciones(61).value(0), QStringLiteral("10|0|20"));
}

} // namespace
