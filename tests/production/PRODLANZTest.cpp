// The launch of a manufacturing order from a route: the three launch types on a two-level
// structure, reserved numbers, the delivery date's safety days, rates and inspection reports of
// operations, declined routes without operations, numbers taken meanwhile, generic routes,
// variable structures, the customer-order lines served, and a launch undone as a whole when it
// fails half-way.
#include "LanzamientoPrueba.h"

#include "genew/dialogos/Genemens.h"

#include <gtest/gtest.h>

// Launches an order for each test from a Peticion, adjusted where needed, and reads back what was
// written: the header in ORDEN, components in CORDEN, operations in OORDEN and their alternatives
// in OORDALT. Lanzar returns the number given to the order, or 0 when none was written; correcto
// then tells a launch declined or with nothing to make (true) from a failed one (false). Dialogs
// are compared through dialogos, answered by responder, and inspection reports through espia. The
// launch is one unit of work, so a failure must leave no rows behind.
TEST_F(Lanzamiento, TodosLosNivelesEscribeCadaNivelConSecuenciasSeguidas)
{
    // Started at the opposite of the value expected, as in the other tests that pass it, so a
    // launch that forgot to set it would be noticed.
    bool correcto = false;
    EXPECT_EQ(Lanzar(Peticion{}, &correcto), 57);
    EXPECT_TRUE(correcto);
    // Components carry the quantity for one unit of their parent, not for the order: 4 PATA per
    // table. Their sequence starts again at 10 under each parent.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoArticulo, NumeroSecuencia, CodigoComponente, Cantidad, Tipo, Version, "
                                          "NumeroOperacion, Descripcion, SituacionOrden FROM CORDEN WHERE NumeroOrden = 57 "
                                          "ORDER BY CodigoArticulo, NumeroSecuencia")),
              (QStringList{QStringLiteral("MESA|10|PATA|4|Conjunto|V2|10|Pata torneada|Abierta"),
                           QStringLiteral("MESA|20|TABLERO|1,5|Pieza|VT|0|Tablero|Abierta"),
                           QStringLiteral("PATA|10|TACO|2,5|Pieza||10|Taco|Abierta"),
                           QStringLiteral("PATA|20|TORNILLO|4|Pieza||10|Tornillo|Abierta")}));
    // Operations do the reverse: one sequence runs through all levels, so PATA's operation 10
    // becomes 30, and the quantity is that of the order, 12,5 x 4 = 50.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, TipoOperacion, "
                                          "SituacionOrden FROM OORDEN WHERE NumeroOrden = 57 ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("10|MESA|10|12,5|Interna|Abierta"), QStringLiteral("20|MESA|20|12,5|Externa|Abierta"),
                           QStringLiteral("30|PATA|10|50|Interna|Abierta")}));
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT Numero, CodigoArticulo, Descripcion, Cantidad, Situacion, CodigoRuta, Version, "
                                          "NumeroLote, OrdenPrincipal, Observaciones FROM ORDEN WHERE Numero = 57")),
              QStringList{QStringLiteral("57|MESA|Mesa de roble|12,5|Abierta|R1|V1|L-1|0|Línea 1\r\nLínea 2")});
}

TEST_F(Lanzamiento, NivelInmediatoConsumeLosSubconjuntosComoPiezas)
{
    Peticion p;
    p.tipo = QStringLiteral("Nivel Inmediato");
    EXPECT_EQ(Lanzar(p), 57);
    // PATA appears as a piece and not as a sub-assembly, and nothing is listed beneath it.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoArticulo, NumeroSecuencia, CodigoComponente, Tipo FROM CORDEN "
                                          "WHERE NumeroOrden = 57 ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("MESA|10|PATA|Pieza"), QStringLiteral("MESA|20|TABLERO|Pieza")}));
    // The operation of PATA, number 30 when all levels are launched, is left out too.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroSecuencia, CodigoComponente FROM OORDEN WHERE NumeroOrden = 57 "
                                          "ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("10|MESA"), QStringLiteral("20|MESA")}));
}

TEST_F(Lanzamiento, OrdenesIndependientesUnaPorNodoFabricado)
{
    Peticion p;
    p.tipo = QStringLiteral("Ordenes Independientes");
    EXPECT_EQ(Lanzar(p), 57);
    // PATA gets its own order for 12,5 x 4 = 50 legs, tied to 57 through OrdenPrincipal and
    // without the lot, which stays on the main order. TABLERO has no order, as it is a piece.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT Numero, CodigoArticulo, CodigoRuta, Cantidad, OrdenPrincipal, NumeroLote "
                                          "FROM ORDEN WHERE Numero >= 57 ORDER BY Numero")),
              (QStringList{QStringLiteral("57|MESA|R1|12,5|0|L-1"), QStringLiteral("58|PATA|R2|50|57|")}));
    // Within order 57 PATA counts as a piece, because order 58 is the one that makes it.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroOrden, CodigoArticulo, CodigoComponente, Tipo FROM CORDEN "
                                          "ORDER BY NumeroOrden, NumeroSecuencia")),
              (QStringList{QStringLiteral("57|MESA|PATA|Pieza"), QStringLiteral("57|MESA|TABLERO|Pieza"),
                           QStringLiteral("58|PATA|TACO|Pieza"), QStringLiteral("58|PATA|TORNILLO|Pieza")}));
    // Sequences start again in each order. The limit on the number leaves out operations of
    // earlier orders in the test data.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroOrden, NumeroSecuencia, Cantidad FROM OORDEN WHERE NumeroOrden >= 57 "
                                          "ORDER BY NumeroOrden, NumeroSecuencia")),
              (QStringList{QStringLiteral("57|10|12,5"), QStringLiteral("57|20|12,5"), QStringLiteral("58|10|50")}));
}

TEST_F(Lanzamiento, ReservadaEscribeSoloLaCabecera)
{
    Peticion p;
    p.situacion = QStringLiteral("Reservada");
    // CAJA has no operations, which in an open order raises a question; a reserved one must not
    // ask it, as the empty dialog list confirms.
    p.articulo = QStringLiteral("CAJA");
    EXPECT_EQ(Lanzar(p), 57);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT Numero, Situacion FROM ORDEN WHERE Numero = 57")),
              QStringList{QStringLiteral("57|Reservada")});
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM CORDEN WHERE NumeroOrden = 57")).isEmpty());
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM OORDEN WHERE NumeroOrden = 57")).isEmpty());
    // Without operations there is nothing to inspect, so no report is requested.
    EXPECT_TRUE(espia->informes.isEmpty());
}

TEST_F(Lanzamiento, EntregaMenosLosDiasDeSeguridad)
{
    // Ordered on day 45000 for delivery 10 days later; 3 safety days leave 7.
    Lanzar(Peticion{});
    // The server works out the difference in days, so the test does not depend on how a date is
    // written.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT DATEDIFF(day, Fecha, FechaEntrega) FROM ORDEN WHERE Numero = 57")),
              QStringLiteral("7"));
}

TEST_F(Lanzamiento, TarifasAlternativasEInformesDeLasOperacionesInternas)
{
    Lanzar(Peticion{});
    // Internal: process centre 30,50 + operator 18,50; external: the route's price by the factor
    // only when a price range says so, so the route's 12,5 here.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroSecuencia, Tarifa, FactorConversionCompra, CodigoGama FROM OORDEN "
                                          "WHERE NumeroOrden = 57 ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("10|49|1|G1"), QStringLiteral("20|12,5|2|"), QStringLiteral("30|20,25|1|")}));
    // Operation 10 can also be done at TORN; that alternative keeps its own rate of 20,25 beside
    // the 49 of the main one.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroSecuencia, Linea, CodigoProceso, Descripcion, Tarifa FROM OORDALT "
                                          "WHERE NumeroOrden = 57")),
              QStringList{QStringLiteral("10|1|TORN|Montaje en torno|20,25")});
    // The key is the order and the sequence, not the operation number. Sequence 20 is external and
    // asks for no report.
    EXPECT_EQ(espia->informes, (QStringList{QStringLiteral("OF:57/10|Generar"), QStringLiteral("OF:57/30|Generar")}));
}

TEST_F(Lanzamiento, PrecioDeRangoPorElFactorDeConversion)
{
    // The range matches supplier, article, route and operation 20, and its limits take in both the
    // order's date and its 12,5 units. Its price replaces the route's 12,5: 2,75 x 2 = 5,5.
    Ejecutar(QStringLiteral("INSERT INTO PROVOPER (CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, DesdeFecha, "
                            "HastaFecha, DesdeCantidad, HastaCantidad, Precio) VALUES (7, 'MESA', 'R1', 20, 1, '2000-01-01', "
                            "'2100-01-01', 0, 1000, 2.75)"));
    Lanzar(Peticion{});
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Tarifa FROM OORDEN WHERE NumeroOrden = 57 AND NumeroSecuencia = 20")),
              QStringLiteral("5,5"));
}

TEST_F(Lanzamiento, RutaSinOperacionesRehusadaNoEscribeNada)
{
    Peticion p;
    p.articulo = QStringLiteral("CAJA");
    // The line already has order 77, so a launch that touched it before the question was answered
    // would show.
    p.pedido = QStringLiteral("120/3");
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    bool correcto = false;
    EXPECT_EQ(Lanzar(p, &correcto), 0);
    // Declining is the user's choice and not an error, hence 0 together with true.
    EXPECT_TRUE(correcto);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¡El Artículo CAJA no tiene definidas operaciones!. ¿Desea lanzar la Orden?")});
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM ORDEN WHERE Numero >= 57")).isEmpty());
    // The customer-order line keeps the order it had.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroOrden FROM LPEDIDO WHERE NumeroRegistro = 120")), QStringLiteral("77"));
}

TEST_F(Lanzamiento, RutaSinOperacionesAceptadaEscribeLaCabecera)
{
    Peticion p;
    p.articulo = QStringLiteral("CAJA");
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
    EXPECT_EQ(Lanzar(p), 57);
    // Accepting is enough for the header to be written although the route has no operations to go
    // with it.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT CodigoArticulo FROM ORDEN WHERE Numero = 57")), QStringLiteral("CAJA"));
}

TEST_F(Lanzamiento, IndependienteSinNadaQueFabricarResponde0)
{
    Peticion p;
    p.articulo = QStringLiteral("TABLERO");
    p.tipo = QStringLiteral("Ordenes Independientes");
    bool correcto = false;
    // This launch type writes an order per manufactured node; TABLERO is a piece, so there is none
    // to write and the launch ends without an error.
    EXPECT_EQ(Lanzar(p, &correcto), 0);
    EXPECT_TRUE(correcto);
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM ORDEN WHERE Numero >= 57")).isEmpty());
}

TEST_F(Lanzamiento, NumeroTomadoEntretantoPasaAlSiguienteConAviso)
{
    // Another workstation launched 1001 first.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Situacion) VALUES (1001, 'OTRA', 'Abierta')"));
    Peticion p;
    // Asks for the number that has just been taken.
    p.numero = 1001;
    EXPECT_EQ(Lanzar(p), 1002);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("I|La orden será reasignada con el número: 1002")});
    // The order of the other workstation keeps its number and its article.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT CodigoArticulo FROM ORDEN WHERE Numero = 1001")), QStringLiteral("OTRA"));
    // The operations follow the new number; none may be left under 1001, where they would belong
    // to somebody else's order.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT DISTINCT NumeroOrden FROM OORDEN WHERE NumeroOrden >= 1001")),
              QStringList{QStringLiteral("1002")});
}

TEST_F(Lanzamiento, ReintentosAcotados)
{
    // Takes more numbers in a row than the launch will try, so it stops at its limit and not at a
    // free number.
    for (int n = 1001; n <= 1012; ++n)
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo) VALUES (%1, 'OTRA')").arg(n));
    Peticion p;
    p.numero = 1001;
    bool correcto = true;
    EXPECT_EQ(Lanzar(p, &correcto), 0);
    EXPECT_FALSE(correcto);
    EXPECT_EQ(dialogos.count(QStringLiteral("I|La orden será reasignada con el número: 1005")), 1);
    // One notice per reassignment, 1002 to 1011, and then the failure that names 1011. It is fatal
    // because the next line needs a last element.
    ASSERT_EQ(dialogos.size(), TfPRODLANZ::kReintentosNumero + 1);
    EXPECT_TRUE(dialogos.last().startsWith(QStringLiteral("A|¡No ha sido posible grabar la orden 1011! Motivo: ")))
        << dialogos.last().toStdString();
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM ORDEN WHERE Numero > 1000 AND CodigoArticulo = 'MESA'")).isEmpty());
}

TEST_F(Lanzamiento, OtroFalloDeLaCabeceraNoPruebaOtroNumero)
{
    Peticion p;
    p.pedido = QString(120, u'9'); // longer than ORDEN.NumeroPedido
    bool correcto = true;
    EXPECT_EQ(Lanzar(p, &correcto), 0);
    EXPECT_FALSE(correcto);
    // A single dialog means no reassignment notice: another number would not cure a value that is
    // too long, so the launch gives up at the first error.
    ASSERT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("A|¡No ha sido posible grabar la orden 57! Motivo: ")));
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM ORDEN WHERE Numero >= 57")).isEmpty());
}

TEST_F(Lanzamiento, FalloAMitadDeshaceTodoElLanzamiento)
{
    // The header and the first operation are written when the second internal operation fails.
    espia->fallarEn = QStringLiteral("OF:57/30");
    Peticion p;
    // With an order line attached, the test also covers the link back to the customer order.
    p.pedido = QStringLiteral("121/1");
    bool correcto = true;
    EXPECT_EQ(Lanzar(p, &correcto), 0);
    EXPECT_FALSE(correcto);
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM ORDEN WHERE Numero >= 57")).isEmpty());
    // CORDEN and OORDALT are empty before the launch, so they are checked whole; ORDEN and OORDEN
    // have earlier rows and are checked from 57 on.
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM CORDEN")).isEmpty());
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM OORDEN WHERE NumeroOrden >= 57")).isEmpty());
    EXPECT_TRUE(FilasEmpresa(QStringLiteral("SELECT * FROM OORDALT")).isEmpty());
    // The line still has 0, that is, no order assigned.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT NumeroOrden FROM LPEDIDO WHERE NumeroRegistro = 121")), QStringLiteral("0"));
}

TEST_F(Lanzamiento, LineasDePedidoServidas)
{
    Peticion p;
    // Several lines go in one text, separated by commas, each as register/line.
    p.pedido = QStringLiteral("120/3,121/1");
    EXPECT_EQ(Lanzar(p), 57);
    // Both lines point to the new order, including 120, whose earlier order 77 is replaced.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroRegistro, NumeroOrden FROM LPEDIDO ORDER BY NumeroRegistro")),
              (QStringList{QStringLiteral("120|57"), QStringLiteral("121|57")}));
}

TEST_F(Lanzamiento, RutaGenericaTomaElArticuloReal)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('MESA2', 'Mesa especial')"));
    Peticion p;
    p.articulo = QStringLiteral("MESA2");
    // The text after the prefix names the article that lends its structure, MESA, and then the
    // route, R1; the order itself is for MESA2.
    p.ruta = QStringLiteral("Generica:MESA;R1");
    EXPECT_EQ(Lanzar(p), 57);
    // The header keeps the plain route code without the prefix, and the description is that of
    // MESA2.
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT CodigoArticulo, CodigoRuta, Descripcion FROM ORDEN WHERE Numero = 57")),
              QStringLiteral("MESA2|R1|Mesa especial"));
    // The real article takes the place of MESA at the top level; the sub-assembly PATA keeps its
    // own code and operation.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT DISTINCT CodigoComponente FROM OORDEN WHERE NumeroOrden = 57 ORDER BY 1")),
              (QStringList{QStringLiteral("MESA2"), QStringLiteral("PATA")}));
    // The same swap applies to the parent of the components.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT DISTINCT CodigoArticulo FROM CORDEN WHERE NumeroOrden = 57 ORDER BY 1")),
              (QStringList{QStringLiteral("MESA2"), QStringLiteral("PATA")}));
}

TEST_F(Lanzamiento, EstructuraVariableCambiaComponenteYCantidad)
{
    // Order line 120/3 puts 6 legs of PATAX (a piece) instead of the 4 PATA sub-assemblies.
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('PATAX', 'Pata metálica')"));
    Ejecutar(QStringLiteral("INSERT INTO COMPOPED (NumeroRegistro, LineaRegistro, Linea, CodigoArticulo, CodigoRuta, CodigoComponente, "
                            "CodigoRutaComponente, NuevoComponente, CodigoRutaNuevoComponente, NuevaCantidad, NuevoTipo, "
                            "NuevaOperacion) VALUES (120, 3, 1, 'MESA', 'R1', 'PATA', 'R2', 'PATAX', '', 6, 'Pieza', 20)"));
    Peticion p;
    p.pedido = QStringLiteral("120/3");
    // The launch has to be told to use the line's changes, apart from being given the line.
    p.variables = true;
    EXPECT_EQ(Lanzar(p), 57);
    // TACO and TORNILLO disappear with PATA, since the new component is a piece with no structure
    // to go down into.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoArticulo, CodigoComponente, Cantidad FROM CORDEN WHERE NumeroOrden = 57 "
                                          "ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("MESA|PATAX|6"), QStringLiteral("MESA|TABLERO|1,5")}));
    // Just the two operations of MESA remain, because nobody has to make the legs.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoComponente FROM OORDEN WHERE NumeroOrden = 57 ORDER BY NumeroSecuencia")),
              (QStringList{QStringLiteral("MESA"), QStringLiteral("MESA")}));
}

TEST_F(Lanzamiento, DescripcionVaciaTomaLaDelArticuloYLargaSeCorta)
{
    Peticion p;
    // Five characters more than the 40 that are kept. Unlike an order text that is too long, the
    // description is cut before writing and the launch goes ahead.
    p.descripcion = QString(45, u'x');
    EXPECT_EQ(Lanzar(p), 57);
    EXPECT_EQ(PrimeraFilaEmpresa(QStringLiteral("SELECT Descripcion FROM ORDEN WHERE Numero = 57")), QString(40, u'x'));
}
