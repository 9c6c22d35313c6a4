// Quantities and amounts of one line of a customer order, a purchase order, a customer or
// supplier offer and a request for quotation, on a small company: what was sent, received,
// accepted and offered, what is still pending and what it is worth, and when a purchase-order
// line was received.
#include "AlmamoduPrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMTable.h"

#include <functional>

namespace {

// One set of rows serves every test here. Documents are linked by number and line: delivery and
// receipt lines point to order lines, order lines to offer lines, and supplier offer lines to
// request lines. Changing one quantity can therefore move several expected values.
class Cantidades : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The four offer tables have to exist before the inserts further down.
        for (const char *tabla : {"OFERTA", "LOFERTA", "OFERTAP", "LOFERTAP"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                << tabla;
        // Removes the rows already there, so that codes 1 and 2 stand for the two currencies
        // inserted next.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        // Currency 1 is the base currency; currency 2 has 2 decimals and rate 2.
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Cambio, Decimales) VALUES "
                                "(1, 'Euros', 1, 2), (2, 'Dolares', 2, 2)"));
        // Leaves a single parameter row. With TipoCambioInvertido at NO an amount is multiplied by
        // the rate to reach the base currency: 13.50 at rate 2 is 27.00.
        Ejecutar(QStringLiteral("DELETE FROM PARAGENE"));
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, CodigoMonedaBase, TipoCambioInvertido) VALUES (1, 1, 'NO')"));
        // The parameters were replaced by SQL, and the open dataset shows them only after a
        // refresh.
        ModuloDatos->ParamGenerales->Refresh();
        Articulo(QStringLiteral("A"));
        Articulo(QStringLiteral("O'Neil"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET UnidadAlternativaVenta = 'CJ' WHERE Codigo = 'O''Neil'"));

        // Customer orders. Order 10: a pending line of 10 with 4 delivered in two notes. Order
        // 11: a planned line of 100 beside lines of 60. Order 12: lines made from the customer
        // offer 30. Order 13: a line of an article sold in its alternative unit.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, CodigoMoneda, Cambio) VALUES "
                                "(10, 1, 2, 2), (11, 1, 1, 1), (13, 1, 1, 1), (0, 1, 1, 1)"));
        // In order 11 the lines other than the planned one add up to 35 + 25 = 60, leaving 100 -
        // 60 = 40 to plan. Order 12 has no header row: its lines are there to be summed by offer
        // line, 20 + 10 for 30/1 and again for 30/2. The line numbered 0 is a valid pending line,
        // so a zero result for order 0 comes from the number and not from missing data.
        Ejecutar(QStringLiteral(
            "INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado, Precio, Dto1, Dto2, Dto3, "
            "NumeroOferta, LineaOferta) VALUES "
            "(10, 1, 'A', 10, 'Pendiente', 2.5, 10, 0, 0, 0, 0), (10, 2, 'A', 3, 'Terminado', 1, 0, 0, 0, 0, 0), "
            "(10, 3, 'A', 3, 'Anulado', 1, 0, 0, 0, 0, 0), "
            "(11, 1, 'A', 100, 'Previsto', 1, 0, 0, 0, 0, 0), (11, 2, 'A', 35, 'Pendiente', 1, 0, 0, 0, 0, 0), "
            "(11, 3, 'A', 25, 'Terminado', 1, 0, 0, 0, 0, 0), "
            "(12, 1, 'A', 20, 'Terminado', 3, 0, 0, 0, 30, 1), (12, 2, 'A', 10, 'Terminado', 3, 0, 0, 0, 30, 1), "
            "(12, 3, 'A', 20, 'Terminado', 3, 0, 0, 0, 30, 2), (12, 4, 'A', 10, 'Terminado', 3, 0, 0, 0, 30, 2), "
            "(13, 1, 'O''Neil', 10, 'Pendiente', 1, 0, 0, 0, 0, 0), "
            "(0, 1, 'A', 9, 'Pendiente', 1, 0, 0, 0, 0, 0)"));
        Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad, Cantidad2) "
                                "VALUES (1, 1, 10, 1, 3, 0), (2, 1, 10, 1, 1, 0), (2, 2, 10, 2, 3, 0), (3, 1, 13, 1, 4, 2)"));

        // Purchase order 20: a pending line of 20 at 5.00 less 10 %, received 5 on the 10th and
        // 3 on the 20th; a planned line of 10 at 3.00 with no receipt of its own; a line
        // received on the 10th and the 21st; a finished line. Order 21: lines made from the
        // supplier offers 40 and 41.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, CodigoMoneda, Cambio) VALUES "
                                "(20, 7, 2, 2), (21, 7, 1, 1), (0, 7, 1, 1)"));
        Ejecutar(QStringLiteral(
            "INSERT INTO LPEDIDOC (NumeroPedido, Linea, Cantidad, Precio, Dto1, Dto2, Dto3, Estado, NumeroOferta, LineaOferta) "
            "VALUES (20, 1, 20, 5, 10, 0, 0, 'Pendiente', 0, 0), (20, 2, 10, 3, 0, 0, 0, 'Previsto', 0, 0), "
            "(20, 3, 4, 1, 0, 0, 0, 'Pendiente', 0, 0), (20, 4, 10, 1, 0, 0, 0, 'Terminado', 0, 0), "
            "(21, 1, 20, 2.5, 0, 0, 0, 'Terminado', 40, 1), (21, 2, 10, 2.5, 0, 0, 0, 'Terminado', 40, 1), "
            "(21, 3, 30, 2.5, 0, 0, 0, 'Terminado', 40, 2), (21, 4, 30, 2.5, 0, 0, 0, 'Terminado', 40, 3), "
            "(21, 5, 30, 2.5, 0, 0, 0, 'Terminado', 41, 1), (0, 1, 9, 1, 0, 0, 0, 'Pendiente', 0, 0)"));
        // Dates are written month first: these are the 10th, 20th and 21st of March.
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha) VALUES "
                                "(1, '03/10/2026'), (2, '03/20/2026'), (3, '03/21/2026')"));
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, Cantidad, NumeroPedido, LineaPedido) VALUES "
                                "(1, 1, 5, 20, 1), (2, 1, 3, 20, 1), (1, 2, 1, 20, 3), (3, 1, 1, 20, 3)"));

        // Customer offer 30: a line of 50 still offered and one already accepted, each with 30
        // taken into orders.
        Ejecutar(QStringLiteral("INSERT INTO OFERTA (NumeroOferta, CodigoCliente, CodigoMoneda, Cambio) VALUES "
                                "(30, 1, 2, 2), (0, 1, 1, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO LOFERTA (NumeroOferta, Linea, Cantidad, Precio, Dto1, Dto2, Dto3, Estado) VALUES "
                                "(30, 1, 50, 2.5, 10, 5, 0, 'Ofertada'), (30, 2, 50, 3, 0, 0, 0, 'Aceptada'), "
                                "(0, 1, 50, 1, 0, 0, 0, 'Ofertada')"));

        // Supplier offers: 40 in the base currency, 41 in currency 2; each line at 2.50 with 30
        // taken into purchase orders; the offer lines answer lines of the request 50.
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, CodigoProveedor, CodigoMoneda, Cambio) VALUES "
                                "(40, 7, 0, 0), (41, 7, 2, 2)"));
        Ejecutar(QStringLiteral(
            "INSERT INTO LOFERTAP (NumeroOferta, Linea, Cantidad, Precio, Dto1, Dto2, Dto3, Estado, NumeroSolicitud, "
            "LineaSolicitud) VALUES (40, 1, 40, 2.5, 10, 5, 0, 'Ofertada', 50, 1), "
            "(40, 2, 40, 2.5, 10, 0, 0, 'Aceptada', 50, 1), (40, 3, 40, 2.5, 0, 0, 0, 'Ofertada', 50, 2), "
            "(41, 1, 40, 2.5, 10, 5, 0, 'Ofertada', 51, 1), (0, 1, 40, 1, 0, 0, 0, 'Ofertada', 0, 1)"));
    }
};

// A table of calls on the shared data. Each row pairs a calculation with the value worked out by
// hand from the rows of SetUp. The calculations are expected to leave the data as it is, because
// all the rows run against one company.
TEST_F(Cantidades, CantidadesEImportesDeUnaLinea)
{
    using F = std::function<double(TMDAlmacen &)>;
    struct Caso
    {
        const char *que;
        // The call is stored and not its result, so it runs inside the loop, where a failure is
        // reported with the description of its own row.
        F calculo;
        double esperado;
    };
    // Captured by reference in the lambdas, like igualar below, so both must outlive the loop that
    // calls them.
    const QString vacio;
    // Passed as the option, it makes a planned line count like a pending one: 11/1 gives 100 - 0
    // delivered = 100 instead of 100 - 60 = 40. It does not revive a finished line, which still
    // gives 0.
    const QString igualar = QStringLiteral("EquipararPrevistosAPendientes");
    // For base currency amounts the order of steps shows in the cents. The rate is applied before
    // discounts and rounding: 75.00 x 2 = 150.00, then 135.00, then 128.25. Converting the rounded
    // 64.13 instead would give 128.26. The mean reception date is that of the dates, not weighted
    // by quantity: 5 on the 10th and 3 on the 20th give the 15th, where weighting would give
    // 13.75. For the 10th and 21st, 15.5 is cut to 15.
    const Caso casos[] = {
        // Customer orders.
        {"a pending line of 10 with 4 delivered: 6 to plan", [&](TMDAlmacen &m) { return m.CantidadAPlanificarPedido(10, 1, vacio); }, 6},
        {"a planned line of 100, other lines 60: 40", [&](TMDAlmacen &m) { return m.CantidadAPlanificarPedido(11, 1, vacio); }, 40},
        {"the same planned line made equal to pending: 100", [&](TMDAlmacen &m) { return m.CantidadAPlanificarPedido(11, 1, igualar); }, 100},
        {"a pending line beside the planned one: nothing delivered", [&](TMDAlmacen &m) { return m.CantidadAPlanificarPedido(11, 2, vacio); }, 35},
        {"a finished line has nothing to plan", [&](TMDAlmacen &m) { return m.CantidadAPlanificarPedido(10, 2, igualar); }, 0},
        {"a cancelled line has nothing to plan", [&](TMDAlmacen &m) { return m.CantidadAPlanificarPedido(10, 3, vacio); }, 0},
        {"a missing line has nothing to plan", [&](TMDAlmacen &m) { return m.CantidadAPlanificarPedido(10, 9, vacio); }, 0},
        {"sent of the pending line", [&](TMDAlmacen &m) { return m.CantidadEnviadaPedido(10, 1); }, 4},
        {"still to send of the pending line", [&](TMDAlmacen &m) { return m.CantidadPteEnviarPedido(10, 1); }, 6},
        // 6 × 2.50 = 15.00, less 10 % = 13.50 in the order's currency, × 2 in the base one.
        {"amount to send in the order's currency", [&](TMDAlmacen &m) { return m.ImportePteEnviarMOriginalPedido(10, 1); }, 13.5},
        {"amount to send in the base currency", [&](TMDAlmacen &m) { return m.ImportePteEnviarPedido(10, 1, vacio); }, 27},
        {"a quote in the calculation kind is a kind like any other",
         [&](TMDAlmacen &m) { return m.ImportePteEnviarPedido(10, 1, QStringLiteral("Moneda'Original")); }, 27},

        // Purchase orders: 20 − 8 received = 12 × 5.00 = 60.00, less 10 % = 54.00.
        {"amount to receive of a pending line, order's currency", [&](TMDAlmacen &m) { return m.ImportePteRecibirMOriginalPedido(20, 1); }, 54},
        {"the same in the base currency at rate 2", [&](TMDAlmacen &m) { return m.ImportePteRecibirPedido(20, 1); }, 108},
        {"a planned line whose order has receipts on other lines keeps its whole amount",
         [&](TMDAlmacen &m) { return m.ImportePteRecibirMOriginalPedido(20, 2); }, 30},
        {"the same in the base currency", [&](TMDAlmacen &m) { return m.ImportePteRecibirPedido(20, 2); }, 60},
        {"a finished line has nothing to receive", [&](TMDAlmacen &m) { return m.ImportePteRecibirMOriginalPedido(20, 4); }, 0},
        {"a missing line has nothing to receive", [&](TMDAlmacen &m) { return m.ImportePteRecibirMOriginalPedido(20, 9); }, 0},
        {"receipts on the 10th and 20th: the first", [&](TMDAlmacen &m) { return m.FechaRecepcionPedido(20, 1, QStringLiteral("Primera")); }, Dia(10)},
        {"receipts on the 10th and 20th: the last", [&](TMDAlmacen &m) { return m.FechaRecepcionPedido(20, 1, QStringLiteral("Ultima")); }, Dia(20)},
        {"receipts on the 10th and 20th: the mean", [&](TMDAlmacen &m) { return m.FechaRecepcionPedido(20, 1, QStringLiteral("Media")); }, Dia(15)},
        {"receipts on the 10th and 21st: the mean truncated to the day",
         [&](TMDAlmacen &m) { return m.FechaRecepcionPedido(20, 3, QStringLiteral("Media")); }, Dia(15)},
        {"an unknown option gives no date", [&](TMDAlmacen &m) { return m.FechaRecepcionPedido(20, 1, QStringLiteral("Otra")); }, 0},
        {"a line without receipts has no date", [&](TMDAlmacen &m) { return m.FechaRecepcionPedido(20, 2, QStringLiteral("Ultima")); }, 0},

        // Customer offers: 50 offered, 20 + 10 ordered.
        {"accepted of a customer offer line", [&](TMDAlmacen &m) { return m.CantidadAceptadaOferta(30, 1); }, 30},
        {"still to accept of a customer offer line", [&](TMDAlmacen &m) { return m.CantidadPteAceptarOferta(30, 1); }, 20},
        {"an accepted customer offer line has nothing pending", [&](TMDAlmacen &m) { return m.CantidadPteAceptarOferta(30, 2); }, 0},
        // 30 × 2.50 = 75.00, less 10 % = 67.50, less 5 % = 64.125 → 64.13; at rate 2 150.00, 135.00, 128.25.
        {"accepted amount of a customer offer line in its currency", [&](TMDAlmacen &m) { return m.ImporteAceptadoMOriginalOferta(30, 1); }, 64.13},
        {"accepted amount of a customer offer line in the base currency", [&](TMDAlmacen &m) { return m.ImporteAceptadoOferta(30, 1); }, 128.25},

        // Supplier offers: 40 offered at 2.50, 30 ordered; discounts 10/5/0, 10/0/0 and none.
        {"accepted of a supplier offer line", [&](TMDAlmacen &m) { return m.CantidadAceptadaOfertaProveedor(40, 1); }, 30},
        {"still to accept of a supplier offer line", [&](TMDAlmacen &m) { return m.CantidadPteAceptarOfertaProveedor(40, 1); }, 10},
        {"an accepted supplier offer line has nothing pending", [&](TMDAlmacen &m) { return m.CantidadPteAceptarOfertaProveedor(40, 2); }, 0},
        {"no discount: 75.00", [&](TMDAlmacen &m) { return m.ImporteAceptadoMOriginalOfertaProveedor(40, 3); }, 75},
        {"10 %: 67.50", [&](TMDAlmacen &m) { return m.ImporteAceptadoMOriginalOfertaProveedor(40, 2); }, 67.5},
        {"10 % and 5 %: 64.13", [&](TMDAlmacen &m) { return m.ImporteAceptadoMOriginalOfertaProveedor(40, 1); }, 64.13},
        {"currency and rate 0 count as 1", [&](TMDAlmacen &m) { return m.ImporteAceptadoOfertaProveedor(40, 1); }, 64.13},
        {"in the base currency at rate 2", [&](TMDAlmacen &m) { return m.ImporteAceptadoOfertaProveedor(41, 1); }, 128.25},
        {"in the offer's currency", [&](TMDAlmacen &m) { return m.ImporteAceptadoMOriginalOfertaProveedor(41, 1); }, 64.13},
        {"a missing supplier offer line", [&](TMDAlmacen &m) { return m.ImporteAceptadoOfertaProveedor(40, 9); }, 0},
        {"a missing supplier offer line has nothing pending", [&](TMDAlmacen &m) { return m.CantidadPteAceptarOfertaProveedor(40, 9); }, 0},

        // Requests: offer lines of 40 + 40 answer request line 50/1.
        {"offered against a request line", [&](TMDAlmacen &m) { return m.CantidadOfertadaSolicitud(50, 1); }, 80},
        {"a request line nobody offered", [&](TMDAlmacen &m) { return m.CantidadOfertadaSolicitud(50, 9); }, 0},

        // Number 0: nothing, although rows numbered 0 exist.
        {"0: sent", [&](TMDAlmacen &m) { return m.CantidadEnviadaPedido(0, 1); }, 0},
        {"0: to send", [&](TMDAlmacen &m) { return m.CantidadPteEnviarPedido(0, 1); }, 0},
        {"0: amount to send", [&](TMDAlmacen &m) { return m.ImportePteEnviarPedido(0, 1, vacio); }, 0},
        {"0: amount to send, order's currency", [&](TMDAlmacen &m) { return m.ImportePteEnviarMOriginalPedido(0, 1); }, 0},
        {"0: to plan", [&](TMDAlmacen &m) { return m.CantidadAPlanificarPedido(0, 1, igualar); }, 0},
        {"0: amount to receive", [&](TMDAlmacen &m) { return m.ImportePteRecibirPedido(0, 1); }, 0},
        {"0: amount to receive, order's currency", [&](TMDAlmacen &m) { return m.ImportePteRecibirMOriginalPedido(0, 1); }, 0},
        {"0: reception date", [&](TMDAlmacen &m) { return m.FechaRecepcionPedido(0, 1, QStringLiteral("Ultima")); }, 0},
        {"0: customer offer accepted", [&](TMDAlmacen &m) { return m.CantidadAceptadaOferta(0, 1); }, 0},
        {"0: customer offer pending", [&](TMDAlmacen &m) { return m.CantidadPteAceptarOferta(0, 1); }, 0},
        {"0: customer offer amount", [&](TMDAlmacen &m) { return m.ImporteAceptadoOferta(0, 1); }, 0},
        {"0: customer offer amount, its currency", [&](TMDAlmacen &m) { return m.ImporteAceptadoMOriginalOferta(0, 1); }, 0},
        {"0: supplier offer accepted", [&](TMDAlmacen &m) { return m.CantidadAceptadaOfertaProveedor(0, 1); }, 0},
        {"0: supplier offer pending", [&](TMDAlmacen &m) { return m.CantidadPteAceptarOfertaProveedor(0, 1); }, 0},
        {"0: supplier offer amount", [&](TMDAlmacen &m) { return m.ImporteAceptadoOfertaProveedor(0, 1); }, 0},
        {"0: supplier offer amount, its currency", [&](TMDAlmacen &m) { return m.ImporteAceptadoMOriginalOfertaProveedor(0, 1); }, 0},
        {"0: request offered", [&](TMDAlmacen &m) { return m.CantidadOfertadaSolicitud(0, 1); }, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // Dates are compared as numbers like the quantities, with 0 for no date. The tolerance
        // absorbs binary rounding and is far below a cent, so a rounding difference in an amount
        // still fails.
        EXPECT_NEAR(c.calculo(Modulo()), c.esperado, 1e-9);
    }
}

// The delivery has two quantities, and the parameters decide which is subtracted from the 10
// ordered. With SI and NO it is the 2 alternative units, 10 - 2 = 8; in the other two combinations
// tried it is the 4 measuring units, 10 - 4 = 6. The article's alternative sale unit is set in
// SetUp, and its quoted code also passes through the calculation.
TEST_F(Cantidades, PlanificarCuentaLaUnidadAlternativaDeVentaSiLosPedidosNoLaUsan)
{
    // Article "O'Neil" has an alternative sale unit; its line of 10 had 4 measuring units, 2
    // alternative units delivered.
    struct Caso
    {
        // Values of the parameters CantidadUdAltVenta and UdAltVentaEnPedido, in that order.
        const char *cantidadUdAlt, *udAltEnPedido;
        double aPlanificar;
    } casos[] = {
        {"SI", "NO", 8},
        {"SI", "SI", 6},
        {"NO", "NO", 6},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.cantidadUdAlt << "/" << c.udAltEnPedido);
        // Without a WHERE, which is enough because SetUp leaves one parameter row. Both fields are
        // written each time, so no case inherits a value from the one before.
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CantidadUdAltVenta = '%1', UdAltVentaEnPedido = '%2'")
                     .arg(QLatin1String(c.cantidadUdAlt), QLatin1String(c.udAltEnPedido)));
        // Without this the module would calculate with the parameters of the previous case.
        ModuloDatos->ParamGenerales->Refresh();
        EXPECT_DOUBLE_EQ(Modulo().CantidadAPlanificarPedido(13, 1, QString()), c.aPlanificar);
    }
}

// Working out a reception date needs the receipt lines of one order line in date order. The
// dataset used is a shared member of the module, so any range or index set for the calculation
// must be gone afterwards.
TEST_F(Cantidades, LaFechaDeRecepcionNoCambiaElOrdenDeLasLineasDeEntrada)
{
    // Runs the calculation first, and with a line that has receipts, so that there is something to
    // restore.
    EXPECT_DOUBLE_EQ(Modulo().FechaRecepcionPedido(20, 1, QStringLiteral("Ultima")), Dia(20));
    ASSERT_NE(Modulo().LEntrada, nullptr);
    // The receipt lines are whole again, in the order they had.
    int filas = 0;
    for (Modulo().LEntrada->First(); !Modulo().LEntrada->Eof(); Modulo().LEntrada->Next()) ++filas;
    // Four lines exist in total and two belong to 20/1. A count of 2 would mean that the dataset
    // is still limited to that order line.
    EXPECT_EQ(filas, 4);
    // An empty index name stands for the table's default order, the one by primary key.
    EXPECT_EQ(Modulo().LEntrada->IndexName(), QString());
}

} // namespace
