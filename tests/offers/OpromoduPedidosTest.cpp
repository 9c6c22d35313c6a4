// Purchase orders made from offer lines.
#include "OfertasPrueba.h"

namespace {

// Each test starts with order 4 already stored and offer 1 with three open lines. Generar runs the
// operation, and the checks then read the orders, their lines and the offer states from the
// database.
class PedidosDesdeOfertas : public DatosOfertas
{
protected:
    void SetUp() override
    {
        DatosOfertas::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would run on a company that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QStringLiteral("PEDIDOC"), QStringLiteral("Database"), QString()));
        // Order 4 makes the next new order number 5. Its supplier is 8 while the offers have 7,
        // which lets a test tell whose supplier an order line takes.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, CodigoProveedor, CodigoMoneda, Estado) "
                                "VALUES (4, 8, 1, 'Pendiente')"));
        OfertaCompleta(1, QStringLiteral("D''Pagados"), 2);
        LineaCompleta(1, 1, 10);
        LineaCompleta(1, 2, 5);
        LineaCompleta(1, 3, 1);
    }
    // portes is pasted into the SQL, so the caller must double its quotes: D''Pagados is stored as
    // D'Pagados. A null QString stores NULL and an empty one stores an empty text, two cases
    // tested separately.
    void OfertaCompleta(int numero, const QString &portes, int moneda)
    {
        Ejecutar(QStringLiteral("INSERT INTO OFERTAP (NumeroOferta, Fecha, CodigoProveedor, Nombre, RazonSocial, Direccion, "
                                "CodigoPostal, Poblacion, Provincia, Pais, TipoPortes, CodigoMoneda, Cambio, DtoComercial, "
                                "DtoPPago, RgoFinanciacion, CodigoTransporte, CodigoFPago, CodigoDireccionRecepcion, "
                                "EstadoGlobal) VALUES (%1, '2025-02-01', 7, 'Tornillos O''Neil', 'TON S.L.', 'C/ Mayor 1', "
                                "'28001', 'Madrid', 'Madrid', 'España', %2, %3, 1, 5, 2, 1.5, 3, 4, 'R2', 'Ofertada')")
                     .arg(numero)
                     .arg(portes.isNull() ? QStringLiteral("NULL") : u'\'' + portes + u'\'')
                     .arg(moneda));
    }
    // The amount is the quantity times 2.25, which is the price 2.5 less the 10 % of Dto1.
    void LineaCompleta(int numero, int linea, double cantidad)
    {
        Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, CodigoArticulo, Descripcion, DescripcionAmpliada, "
                                "Version, Cantidad, Precio, Dto1, Dto2, Dto3, Importe, PorcentajeIVA, PorcentajeRgo, "
                                "FechaEntrega, Estado) VALUES (%1, %2, 'TOR-10', 'Tornillo 10', 'Acero ''inox''', 'V1', %3, "
                                "2.5, 10, 0, 0, %4, 21, 5.2, '2025-03-15', 'Ofertada')")
                     .arg(numero)
                     .arg(linea)
                     .arg(cantidad)
                     .arg(cantidad * 2.25));
    }
    // Runs the operation; the outputs as "order/line".
    QString Generar(int oferta, int linea, const QString &cantidad, const QString &pedido = QString())
    {
        // The quantity is passed as text so that a test can write it with a decimal comma.
        // NumeroPedido is left out altogether when pedido is null, which asks for a new order.
        QString datos = QStringLiteral("NumeroOferta=%1\r\nLineaOferta=%2\r\nCantidad=%3\r\n").arg(oferta).arg(linea).arg(cantidad);
        if (!pedido.isNull()) datos += QStringLiteral("NumeroPedido=") + pedido + QStringLiteral("\r\n");
        // Both outputs start at -1, so an answer of "0/0" proves that the operation set them to 0
        // itself.
        int numero = -1, lineaPedido = -1;
        Modulo().GeneraPedidoComprasOfertaProveedor(datos, numero, lineaPedido);
        return QStringLiteral("%1/%2").arg(numero).arg(lineaPedido);
    }
    QString Fila(const QString &sql) { return Valor(sql); }
};

TEST_F(PedidosDesdeOfertas, ElPrimeroHaceElPedidoYLosSiguientesLeAnadenLineas)
{
    EXPECT_EQ(Generar(1, 1, QStringLiteral("6")), QStringLiteral("5/1"));
    EXPECT_EQ(Generar(1, 2, QStringLiteral("5"), QStringLiteral("5")), QStringLiteral("5/2"));
    EXPECT_EQ(Generar(1, 3, QStringLiteral("0,5"), QStringLiteral("5")), QStringLiteral("5/3"));
    // Most header values are those of the offer, but Cambio is not: the offer stores 1 and the
    // order, in currency 2, gets 1,25.
    EXPECT_EQ(Fila(QStringLiteral("SELECT CodigoProveedor, Nombre, Direccion, TipoPortes, CodigoMoneda, Cambio, DtoComercial, "
                                  "DtoPPago, RgoFinanciacion, CodigoTransporte, CodigoFPago, CodigoDireccionRecepcion, Estado "
                                  "FROM PEDIDOC WHERE NumeroPedido = 5")),
              QStringLiteral("7|Tornillos O'Neil|C/ Mayor 1|D'Pagados|2|1,25|5|2|1,5|3|4|R2|Pendiente"));
    // The ordered quantity with its own amount (10 % off 2.5), the offer line's other values.
    const QStringList lineas = Filas(nucleo->Database,
                                     QStringLiteral("SELECT Linea, CodigoProveedor, CodigoArticulo, Descripcion, Version, Cantidad, "
                                                    "Precio, Dto1, Importe, PorcentajeIVA, NumeroOferta, LineaOferta, Estado "
                                                    "FROM LPEDIDOC WHERE NumeroPedido = 5 ORDER BY Linea"));
    // Amounts follow the ordered quantity and are rounded to two decimals: 6 x 2.25 = 13,5, 5 x
    // 2.25 = 11,25 and 0.5 x 2.25 = 1.125, which becomes 1,13.
    EXPECT_EQ(lineas, (QStringList{"1|7|TOR-10|Tornillo 10|V1|6|2,5|10|13,5|21|1|1|Pendiente",
                                   "2|7|TOR-10|Tornillo 10|V1|5|2,5|10|11,25|21|1|2|Pendiente",
                                   "3|7|TOR-10|Tornillo 10|V1|0,5|2,5|10|1,13|21|1|3|Pendiente"}));
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM LOFERTAP WHERE Estado = 'Aceptada'")), QStringLiteral("3"));
    EXPECT_EQ(Modulo().CantidadPteRecibirOferta(1, 1), 0);
}

TEST_F(PedidosDesdeOfertas, PortesYCambioDelPedidoNuevo)
{
    // Null and empty carriage terms both become "Pagados", while a given text is kept. The
    // exchange rate goes with the currency: 1,25 for 2, and 1 for currencies 1 and 9.
    const struct
    {
        int oferta;
        QString portes;
        int moneda;
        const char *esperado;
    } casos[] = {{2, QString(), 1, "Pagados|1"},
                 {3, QStringLiteral(""), 2, "Pagados|1,25"},
                 {4, QStringLiteral("Debidos"), 9, "Debidos|1"}};
    for (const auto &c : casos) {
        OfertaCompleta(c.oferta, c.portes, c.moneda);
        LineaCompleta(c.oferta, 1, 1);
        // No order is named, so every case makes its own; the number before the slash tells which
        // one to read.
        const QString hecho = Generar(c.oferta, 1, QStringLiteral("1"));
        EXPECT_EQ(Fila(QStringLiteral("SELECT TipoPortes, Cambio FROM PEDIDOC WHERE NumeroPedido = ") + hecho.section(u'/', 0, 0)),
                  QString::fromLatin1(c.esperado))
            << c.oferta;
    }
}

TEST_F(PedidosDesdeOfertas, LaDescripcionAmpliadaSoloConElParametro)
{
    // Both passes order from the same offer line, which the first leaves accepted, so the second
    // also shows that an accepted line can be ordered again. Each pass makes a new order, and the
    // parameter value in force at that moment decides whether the long description is copied.
    for (const char *valor : {"NO", "SI"}) {
        ParametroGeneral("IncorporarDAmpliadaCompra", QString::fromLatin1(valor));
        const QString hecho = Generar(1, 1, QStringLiteral("1"));
        EXPECT_EQ(Fila(QStringLiteral("SELECT DescripcionAmpliada FROM LPEDIDOC WHERE NumeroPedido = ") + hecho.section(u'/', 0, 0)),
                  qstrcmp(valor, "SI") == 0 ? QStringLiteral("Acero 'inox'") : QString())
            << valor;
    }
}

TEST_F(PedidosDesdeOfertas, UnaLineaParaUnPedidoNombradoEsDeSuProveedor)
{
    EXPECT_EQ(Generar(1, 1, QStringLiteral("2"), QStringLiteral("4")), QStringLiteral("4/1"));
    EXPECT_EQ(Fila(QStringLiteral("SELECT CodigoProveedor FROM LPEDIDOC WHERE NumeroPedido = 4")), QStringLiteral("8"));
    // A named order that does not exist receives nothing.
    EXPECT_EQ(Generar(1, 2, QStringLiteral("2"), QStringLiteral("77")), QStringLiteral("0/0"));
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE NumeroPedido = 77")), QStringLiteral("0"));
}

TEST_F(PedidosDesdeOfertas, SinCabeceraOLineaDeOfertaNoSeEscribeNada)
{
    Ejecutar(QStringLiteral("INSERT INTO LOFERTAP (NumeroOferta, Linea, Cantidad, Estado) VALUES (9, 1, 3, 'Ofertada')"));
    EXPECT_EQ(Generar(9, 1, QStringLiteral("3")), QStringLiteral("0/0"));
    EXPECT_EQ(Generar(1, 8, QStringLiteral("3")), QStringLiteral("0/0"));
    // Naming order 0 changes nothing: the missing offer line is still refused.
    EXPECT_EQ(Generar(1, 8, QStringLiteral("3"), QStringLiteral("0")), QStringLiteral("0/0"));
    // The one order left is number 4 from SetUp, so no header was written before the missing row
    // was noticed, or none remained.
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("1"));
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC")), QStringLiteral("0"));
    EXPECT_EQ(Fila(QStringLiteral("SELECT Estado FROM LOFERTAP WHERE NumeroOferta = 9")), QStringLiteral("Ofertada"));
}

// The header and its first line stand or fall together: when the line cannot be stored, the new
// order must not stay behind empty.
TEST_F(PedidosDesdeOfertas, UnaLineaRechazadaDeshaceElPedido)
{
    // The server refuses every order line: the table lacks the columns the insert names.
    Ejecutar(QStringLiteral("DROP TABLE LPEDIDOC"));
    // The quantity and offer link columns are kept, but others that order lines are written with,
    // such as CodigoArticulo and Precio, are absent, so the insert itself fails.
    Ejecutar(QStringLiteral("CREATE TABLE LPEDIDOC (NumeroPedido INT NOT NULL, Linea SMALLINT NOT NULL, "
                            "Cantidad FLOAT, NumeroOferta INT, LineaOferta SMALLINT)"));
    EXPECT_EQ(Generar(1, 1, QStringLiteral("6")), QStringLiteral("0/0"));
    EXPECT_EQ(Fila(QStringLiteral("SELECT COUNT(*) FROM PEDIDOC")), QStringLiteral("1"));
    // The offer line must stay open too; if it were accepted without an order, its quantity would
    // no longer show as pending.
    EXPECT_EQ(Fila(QStringLiteral("SELECT Estado FROM LOFERTAP WHERE NumeroOferta = 1 AND Linea = 1")), QStringLiteral("Ofertada"));
}

// The order line keeps the destination of the offer line it comes from (the production unit or
// operation it serves), so that what it orders counts as ordered there.
TEST_F(PedidosDesdeOfertas, LaLineaDelPedidoConservaElDestinoDeLaLineaDeOferta)
{
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET Destino = 'UC:57/1' WHERE Linea = 1"));
    // The doubled quote stores R'1, so this value also checks that a quote inside Destino survives
    // being copied into the order line.
    Ejecutar(QStringLiteral("UPDATE LOFERTAP SET Destino = 'RU:PIEZA/R''1/10' WHERE Linea = 2"));
    EXPECT_EQ(Generar(1, 1, QStringLiteral("6")), QStringLiteral("5/1"));
    EXPECT_EQ(Generar(1, 2, QStringLiteral("5"), QStringLiteral("5")), QStringLiteral("5/2"));
    EXPECT_EQ(Generar(1, 3, QStringLiteral("1"), QStringLiteral("5")), QStringLiteral("5/3"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Linea, Destino FROM LPEDIDOC WHERE NumeroPedido = 5 ORDER BY Linea")),
              (QStringList{"1|UC:57/1", "2|RU:PIEZA/R'1/10", "3|"}));
}

} // namespace
