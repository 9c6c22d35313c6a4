// Customer orders made from stored messages: open schedules replacing pending lines, the
// shipments after the last acknowledged delivery note, prices, dates, remarks, firm orders
// joining their order, and one unit of work per message.
#include "PedidosEDIPrueba.h"

namespace {

// Each test stores orders, delivery notes and a message with its lines, calls
// GenerarPedidosDeCliente with the message number, and compares the order lines that result. The
// type of the message decides the path: an open schedule replaces what is pending, a closed order
// is added to it, and another type returns false. The lines in LDELINS get the number and line of
// the order line made from them, which links the two sides. The last test starts one step earlier,
// importing an EDIFACT file and making orders from it on each engine.
TEST_F(PedidosEDI, ProgramaAbiertoReemplazaLasLineasPendientes)
{
    PedidoPendiente(500, {10, 12.5});
    Albaran(40, 500, 2, 2.5);
    Mensaje(QStringLiteral("M1"), QStringLiteral("Pedido Abierto"));
    LineaMensaje(QStringLiteral("M1"), 1, 100.5, 10);
    LineaMensaje(QStringLiteral("M1"), 2, 50, 17);
    LineaMensaje(QStringLiteral("M1"), 3, 25, 24);
    EXPECT_TRUE(MDOdette->GenerarPedidosDeCliente(QStringLiteral("M1")));
    // The untouched line goes, the partly delivered one keeps what was delivered.
    EXPECT_EQ(LineasPedido(), (QStringList{QStringLiteral("500|2|2,5|Terminado"), QStringLiteral("500|3|100,5|Pendiente"),
                                           QStringLiteral("500|4|50|Pendiente"), QStringLiteral("500|5|25|Pendiente")}));
    EXPECT_EQ(Filas(QStringLiteral("SELECT Linea, NumeroRegistro, LineaRegistro FROM LDELINS ORDER BY Linea")),
              (QStringList{QStringLiteral("1|500|3"), QStringLiteral("2|500|4"), QStringLiteral("3|500|5")}));
}

TEST_F(PedidosEDI, PrecioFechasYObservaciones)
{
    Mensaje(QStringLiteral("M2"), QStringLiteral("Pedido Abierto"));
    // The price 0 stands for a message without price: the order line then gets 100,5. The second
    // line brings 7.25 and keeps it.
    LineaMensaje(QStringLiteral("M2"), 1, 12.5, 10, QStringLiteral("SP'2"), 0, QStringLiteral("4 - Entrega Urgente"));
    LineaMensaje(QStringLiteral("M2"), 2, 2.5, 11, QStringLiteral("SP'2"), 7.25);
    EXPECT_TRUE(MDOdette->GenerarPedidosDeCliente(QStringLiteral("M2")));
    const QStringList l = LineasPedido(QStringLiteral("Precio, Dto1, FechaEntregaJIT, FechaEntrega, Observaciones"));
    // The rows are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(l.size(), 2);
    const QStringList a = l[0].split(u'|'), b = l[1].split(u'|');
    EXPECT_EQ(a[0], QStringLiteral("100,5"));
    EXPECT_EQ(a[1], QStringLiteral("2,5"));
    EXPECT_EQ(a[2], QStringLiteral("10/03/2025"));
    // Two days before the date of the message, which stays in FechaEntregaJIT.
    EXPECT_EQ(a[3], QStringLiteral("08/03/2025"));
    EXPECT_EQ(a[4], QStringLiteral("4 - Entrega Urgente  fichero_de_mensaje_"));
    EXPECT_EQ(b[0], QStringLiteral("7,25"));
    EXPECT_EQ(b[1], QStringLiteral("1,5"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT SuPedido, CodigoDireccionEnvio, Estado FROM PEDIDO")),
              QStringLiteral("SP'2|D1|Pendiente"));
}

TEST_F(PedidosEDI, EnviosTrasElUltimoAlbaranAceptado)
{
    PedidoPendiente(600, {});
    Albaran(50, 600, 0, 0, QStringLiteral("SI"));
    // Note 51 ships 40 after note 50, the last one the message acknowledges. Those 40 cover the
    // first 30 in full, so it is finished, and the remaining 10 lower the second from 50 to 40.
    Albaran(51, 0, 0, 40);
    Mensaje(QStringLiteral("M3"), QStringLiteral("Pedido Abierto"));
    LineaMensaje(QStringLiteral("M3"), 1, 30, 10, QStringLiteral("SP1"), 0, QString(), 50);
    LineaMensaje(QStringLiteral("M3"), 2, 50, 17, QStringLiteral("SP1"), 0, QString(), 50);
    EXPECT_TRUE(MDOdette->GenerarPedidosDeCliente(QStringLiteral("M3")));
    const QStringList l = LineasPedido(QStringLiteral("Cantidad, Estado"));
    EXPECT_EQ(l, (QStringList{QStringLiteral("30|Terminado"), QStringLiteral("40|Pendiente")}));
}

TEST_F(PedidosEDI, PedidoCerradoSeAnadeAlPedidoDelCliente)
{
    PedidoPendiente(700, {3});
    // With its only line numbered 4, the order tells the highest number plus one, which is 5, from
    // the count plus one, which would be 2. The pending line stays, unlike with an open schedule.
    Ejecutar(QStringLiteral("UPDATE LPEDIDO SET Linea = 4 WHERE NumeroRegistro = 700"));
    Mensaje(QStringLiteral("C1"), QStringLiteral("Pedido Cerrado"));
    LineaMensaje(QStringLiteral("C1"), 1, 12.5, 10);
    EXPECT_TRUE(MDOdette->GenerarPedidosDeCliente(QStringLiteral("C1")));
    EXPECT_EQ(LineasPedido(), (QStringList{QStringLiteral("700|4|3|Pendiente"), QStringLiteral("700|5|12,5|Pendiente")}));
}

TEST_F(PedidosEDI, FalloEnLaSegundaLineaNoDejaNada)
{
    PedidoPendiente(800, {10});
    Mensaje(QStringLiteral("M4"), QStringLiteral("Pedido Cerrado"));
    // This line fits order 800 and could be added by itself, so the test shows that the failure of
    // the next one undoes it too.
    LineaMensaje(QStringLiteral("M4"), 1, 12.5, 10, QStringLiteral("SP1"));
    LineaMensaje(QStringLiteral("M4"), 2, 2.5, 11, QStringLiteral("OTRO"));
    // The second line needs a new order, whose first line the server already holds: its
    // insert is refused.
    const int siguiente = MDPedidos->NuevoNumeroRegistro(0);
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoCliente, CodigoArticulo, Cantidad, Estado) "
                            "VALUES (%1, 1, 99, 'X', 1, 'Pendiente')").arg(siguiente));
    // Taken after the planted line, so that line belongs to the state that must remain unchanged.
    const QStringList antes = LineasPedido();
    EXPECT_FALSE(MDOdette->GenerarPedidosDeCliente(QStringLiteral("M4")));
    EXPECT_EQ(LineasPedido(), antes);
    // Only order 800 remains: the header of the new order is undone along with its lines.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("1"));
    // No line of the message may keep a link to an order that was undone.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LDELINS WHERE NumeroRegistro > 0")), QStringLiteral("0"));
    EXPECT_TRUE(Mostrado(QStringLiteral("No se han generado los pedidos del mensaje M4")));
}

TEST_F(PedidosEDI, TipoDesconocidoNoHaceNada)
{
    Mensaje(QStringLiteral("X1"), QStringLiteral("Otro"));
    EXPECT_FALSE(MDOdette->GenerarPedidosDeCliente(QStringLiteral("X1")));
}

} // namespace

#include "PedidosEDIMotoresPrueba.h"

namespace {

// The import of a schedule and its order run on the embedded engine and on a PostgreSQL site.
INSTANTIATE_TEST_SUITE_P(Motores, PedidosEDIMotores, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(PedidosEDIMotores, ImportacionYPedidos)
{
    // Confirms that the site really runs on the engine asked for: the data folder is empty for
    // PostgreSQL and only for it.
    ASSERT_EQ(nucleo->Database->Session().server().dataFolder().isEmpty(), GetParam() == Engine::Postgres);
    PedidoPendiente(500, {10, 12.5});
    Albaran(40, 500, 2, 2.5);
    // Paths are segment, element and component, counted from 1 with the segment name as the first
    // element: in QTY+1:100.5 the quantity is QTY.2.2.
    Configuracion(QStringLiteral("A1"), QStringLiteral("DELFOR"), QStringLiteral("EDIFACT"),
                  QStringLiteral("[CABECERA]\r\nNumeroMensaje=BGM.3.1\r\nFechaMensaje=BGM.4.1\r\nFormatoMensaje=UNH.3.1\r\n"
                                 "[LINEAS_CABECERA]\r\nCodigoAlternativo=LIN.4.1\r\nSuPedido=RFF.2.2\r\nPuntoDescarga=LOC.3.1\r\n"
                                 "[LINEAS_LINEAS]\r\nCantidad=QTY.2.2\r\nFechaEntrega=DTM.2.2\r\n"));
    // The question mark releases the quote after it, so the number is M'1 and the segment does not
    // end there. Each QTY with its DTM makes a line of its own under the same article and order.
    const QString f = Fichero(QStringLiteral("d.edi"), "UNH+1+DELFOR:D'BGM+241+M?'1+20250301'LIN+1++ALT-1:IN'RFF+ON:SP1'"
                                                       "LOC+11+PUERTA 5'QTY+1:100.5'DTM+2:20250310:102'QTY+1:50'DTM+2:20250317:102'");
    EXPECT_EQ(MDOdette->ImportarMensaje(QStringLiteral("A1"), f, QStringLiteral("7")), QStringLiteral("M'1"));
    // The quote in the number also has to pass through the queries that look the message up.
    EXPECT_TRUE(MDOdette->GenerarPedidosDeCliente(QStringLiteral("M'1")));
    EXPECT_EQ(LineasPedido(), (QStringList{QStringLiteral("500|2|2,5|Terminado"), QStringLiteral("500|3|100,5|Pendiente"),
                                           QStringLiteral("500|4|50|Pendiente")}));
}

} // namespace
