// Web orders: their totals in the client, their state and answers, and their transfer into a
// customer order.
#include "VentasPrueba.h"

#include "genew/modulo/Genemodu.h"

namespace {

// Each case starts with web order 900 of customer 5, with two lines and series off. The web tables
// are separate from PEDIDO and LPEDIDO, which is where a transfer writes, so the cases compare
// both sides.
class PedidosWeb : public Ventas
{
protected:
    void SetUp() override
    {
        Ventas::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped or failed start must
        // be checked before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("PEDIWEB"), QStringLiteral("LPEDIWEB"), QStringLiteral("EVENTO")});
        // Kept for the suite's later cases, which find them made.
        GuardarDatos();
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Decimales, Cambio) VALUES (1, 'Euro', 2, 1)"));
        // The customer has 1 transit day and its address 3, so a delivery date shows which was
        // used.
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre, DiasTransito, CodigoFPago, Incoterms) VALUES (5, 'Cliente', 1, 4, 'EXW')"));
        Ejecutar(QStringLiteral("INSERT INTO DIRCCION (CodigoCliente, CodigoDireccion, DiasTransito) VALUES (5, 'ALM', 3)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, MasaNeta) VALUES ('A', 'Articulo A', 2), ('B', 'Articulo B', 0)"));
        // Payment method 0 leaves room for the customer's 4. The remarks contain "|" and "=",
        // which are separators in the text an order is generated from.
        Ejecutar(QStringLiteral("INSERT INTO PEDIWEB (NumeroRegistro, Fecha, Estado, Origen, CodigoCliente, CodigoDireccionEnvio, "
                                "CodigoMoneda, Cambio, CodigoFPago, Observaciones) VALUES "
                                "(900, '2026-05-10', 'Propuesto', 'Cliente', 5, 'ALM', 1, 1, 0, 'Entregar|Estado=Anulado O''Neill')"));
        // The longer description has blanks before it and a line break after it, to show that the
        // transfer trims it.
        Ejecutar(QStringLiteral("INSERT INTO LPEDIWEB (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Importe, PorcentajeIVA, "
                                "PorcentajeRgo, DescripcionAmpliada, FechaEntrega) VALUES "
                                "(900, 1, 'A', 3, 100, 21, 0, '  Con caja' + CHAR(13) + CHAR(10), '2026-05-20'), "
                                "(900, 2, 'B', 1, 50, 10, 0, NULL, '2026-05-22')"));
        Ejecutar(QStringLiteral("DELETE FROM PARAPEDI"));
        Ejecutar(QStringLiteral("INSERT INTO PARAPEDI (IdRegistro, Series) VALUES (1, 'NO')"));
    }
};

} // namespace

TEST_F(PedidosWeb, TraspasoAUnPedidoDeCliente)
{
    // A taken number 41 makes 42 the expected number of the new order.
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro) VALUES (41)"));
    ASSERT_TRUE(MDPedidos->TraspasarPedidoWeb(0, 900)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT NumeroRegistro, TipoPedido, NumeroRegistroWeb, Estado, CodigoFPago, Incoterms FROM PEDIDO "
                                   "WHERE NumeroRegistroWeb = 900")),
              "42|Web|900|Pendiente|4|EXW");
    // A "|" in a text stays in it and sets no other field.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Observaciones FROM PEDIDO WHERE NumeroRegistro = 42")), "Entregar/Estado=Anulado O'Neill");
    // Delivered at the address 3 days after shipping: shipped on the 17th for the 20th.
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, Estado, CONVERT(VARCHAR(10), FechaEntrega, 120), "
                                                     "CONVERT(VARCHAR(10), FechaEntregaJIT, 120), CodigoCliente FROM LPEDIDO "
                                                     "WHERE NumeroRegistro = 42 ORDER BY Linea")),
              (QStringList{"1|A|Articulo A|Pendiente|2026-05-17|2026-05-20|5", "2|B|Articulo B|Pendiente|2026-05-19|2026-05-22|5"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT DescripcionAmpliada FROM LPEDIDO WHERE NumeroRegistro = 42 AND Linea = 1")), "Con caja");
    // The second transfer finds the order and writes nothing.
    EXPECT_TRUE(MDPedidos->ExistePedidoClienteDelPedidoWeb(900));
    EXPECT_FALSE(MDPedidos->TraspasarPedidoWeb(0, 900));
    // The two orders are the 41 inserted above and the transferred 42.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), "2");
    EXPECT_FALSE(MDPedidos->ExistePedidoClienteDelPedidoWeb(901));
}

TEST_F(PedidosWeb, UnaLineaRechazadaNoDejaNingunPedido)
{
    // Two lines that end with the same number: the second is refused.
    Ejecutar(QStringLiteral("DELETE FROM LPEDIWEB"));
    Ejecutar(QStringLiteral("INSERT INTO LPEDIWEB (NumeroRegistro, Linea, CodigoArticulo, Cantidad) VALUES (900, 0, 'A', 1), (900, 1, 'B', 1)"));
    EXPECT_FALSE(MDPedidos->TraspasarPedidoWeb(0, 900));
    // The header is checked as well as the lines: a refusal on the second line must undo what was
    // already written.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), "0");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LPEDIDO")), "0");
    // An unknown series gives no number: nothing is written.
    Ejecutar(QStringLiteral("UPDATE PARAPEDI SET Series = 'SI'"));
    dialogos.clear();
    EXPECT_FALSE(MDPedidos->TraspasarPedidoWeb(77, 900));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), "0");
}

TEST_F(PedidosWeb, EstadoYRespuestas)
{
    EXPECT_EQ(MDPedidos->EstadoGlobalPedidoWeb(900), "Propuesto");
    // True here says that the call went through, not that the state changed.
    EXPECT_TRUE(MDPedidos->ModificarEstadoPedidoWeb(900, QStringLiteral("Pendiente de 'revisar'")));
    EXPECT_EQ(MDPedidos->EstadoGlobalPedidoWeb(900), "Propuesto"); // another text is ignored
    // Both events fall on the same day, so the later hour has to decide: "Rechazado" at 11:00 wins
    // over "Aceptado" at 10:00.
    Ejecutar(QStringLiteral("INSERT INTO EVENTO (Codigo, Fecha, Hora, Accion, ParametrosAccion, ClaveParametrosAccion) VALUES "
                            "('E1', '2026-01-01', '1899-12-30 10:00:00', 'CambiarEstadoPedidoWeb', 'Aceptado', '900'), "
                            "('E2', '2026-01-01', '1899-12-30 11:00:00', 'CambiarEstadoPedidoWeb', 'Rechazado', '900')"));
    // Removes any other event, such as one left by the ignored text, so the final count depends on
    // known rows.
    Ejecutar(QStringLiteral("DELETE FROM EVENTO WHERE Codigo NOT IN ('E1', 'E2')"));
    EXPECT_EQ(MDPedidos->EstadoGlobalPedidoWeb(900), "Rechazado");
    EXPECT_EQ(MDPedidos->EstadoGlobalPedidoWeb(0), "");
    EXPECT_TRUE(MDPedidos->ModificarEstadoPedidoWeb(900, QStringLiteral("Aceptado")));
    EXPECT_EQ(MDPedidos->EstadoGlobalPedidoWeb(900), "Aceptado");
    // A change of state adds an event and keeps the earlier ones: E1, E2 and the new one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM EVENTO WHERE ClaveParametrosAccion = '900'")), "3");
}

TEST_F(PedidosWeb, TotalesEnElCliente)
{
    Ejecutar(QStringLiteral("UPDATE PEDIWEB SET DtoComercial = 10, DtoEspecial = 5"));
    // One line remains, with 3 units, an amount of 100 and 21% tax, which keeps the figures below
    // easy to follow.
    Ejecutar(QStringLiteral("DELETE FROM LPEDIWEB WHERE Linea = 2"));
    struct Caso
    {
        const char *cascada;
        double especial, base, impuestos;
    };
    // Without cascade both discounts are taken from 100: 100 - 10 - 5 = 85, with tax 17.85. In
    // cascade the 5% applies to the remaining 90, which is 4.5, so the base is 85.5 and its tax of
    // 17.955 rounds to 17.96.
    for (const Caso &c : {Caso{"NO", 5, 85, 17.85}, Caso{"SI", 4.5, 85.5, 17.96}}) {
        SCOPED_TRACE(c.cascada);
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, DtosCascadaVenta) VALUES (1, '%1')").arg(QLatin1String(c.cascada)));
        // The parameters are read through an open dataset; it is refreshed so that the second
        // round does not calculate with the setting of the first.
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        QList<double> t;
        MDPedidos->CalculaTotalesPedidoWeb(900, false, t);
        ASSERT_EQ(t.size(), 9);
        EXPECT_EQ(t[0], 10);
        EXPECT_EQ(t[1], c.especial);
        EXPECT_EQ(t[4], 100); // subtotal
        EXPECT_EQ(t[5], c.base);
        EXPECT_DOUBLE_EQ(t[6], c.impuestos);
        EXPECT_EQ(t[8], 6); // 3 × 2
    }
    // For an order that does not exist the list is left exactly as passed, so a caller cannot
    // count on nine elements.
    QList<double> sinCambios{1, 2};
    MDPedidos->CalculaTotalesPedidoWeb(999, false, sinCambios);
    EXPECT_EQ(sinCambios, (QList<double>{1, 2}));
}
