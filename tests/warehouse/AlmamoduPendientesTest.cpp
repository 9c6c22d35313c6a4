// Pending quantities of an article on open documents and the lists of the lines that make
// them up, and the consultation that shows them.
#include "AlmamoduPrueba.h"

#include "genew/modulo/GenemoduHooks.h"

namespace {

// Fills the order, delivery, production and ledger tables by SQL and checks the totals the module
// works out from them, together with the text lists that explain each total. Every test follows
// the same pattern: an ordered or needed quantity, less what has already moved, with rows that are
// closed, finished or over-served as counterexamples. The lists hold one entry per line, with
// fields parted by semicolons. The editor hook is set by one test and cleared after each, because
// its lambda refers to that test's local variables.
class Pendientes : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Articulo(QStringLiteral("A"));
    }
    void TearDown() override
    {
        HooksGenemodu().mantenimientoLista = nullptr;
        ModuloAlmacen::TearDown();
    }
    // Writes a ledger row directly, without the module's insertion. The movement number is the row
    // count plus one, which stays unique as long as no test deletes rows. The quantity is stored
    // as given, and the type tells whether it is an issue or an entry.
    void Salida(int orden, int secuencia, double cantidad, const char *tipo = "SOF")
    {
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, Fecha, Hora, TipoMovimiento, Cantidad, "
                                "NumeroDocumento, LineaDocumento) VALUES (%1, 'A', '03/01/2026', '12/30/1899 08:00:00', '%2', "
                                "%3, %4, %5)")
                     .arg(FilasMovimientos() + 1)
                     .arg(QLatin1String(tipo))
                     .arg(cantidad)
                     .arg(orden)
                     .arg(secuencia));
    }
};

TEST_F(Pendientes, PendienteDeEnviarDescuentaLosAlbaranes)
{
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDO (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Estado, FechaEntrega) VALUES "
                            "(12, 3, 'A', 10, 'Pendiente', '03/05/2026'), (12, 4, 'A', 5, 'Pendiente', '03/06/2026'), "
                            "(13, 1, 'A', 7, 'Previsto', '03/07/2026'), (14, 1, 'B', 9, 'Pendiente', '03/07/2026')"));
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, NumeroRegistro, LineaRegistro, Cantidad) VALUES "
                            "(1, 1, 12, 3, 4), (2, 1, 12, 3, 3), (2, 2, 12, 4, 6)"));
    Ejecutar(QStringLiteral("INSERT INTO PEDIDO (NumeroRegistro, CodigoCliente, Nombre) VALUES (12, 40, 'Cliente 40')"));
    // Starts with text in it to show that the call replaces the list instead of adding to it.
    QString lista = QStringLiteral("previa");
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteEnviarYLista(QStringLiteral("A"), QString(), lista), 3);
    EXPECT_EQ(lista, QStringLiteral("12/3;3"));
    EXPECT_DOUBLE_EQ(Modulo().CantidadPreEnviarYLista(QStringLiteral("A"), QString(), lista), 7);
    EXPECT_EQ(lista, QStringLiteral("13/1;7"));
    // The caller's filter restricts the order lines.
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteEnviarYLista(QStringLiteral("A"), QStringLiteral("Linea = 4"), lista), 0);
    EXPECT_EQ(lista, QString());
    // An empty article code gives 0, not the sum over all articles.
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteEnviarYLista(QString(), QString(), lista), 0);

    QString parametros, datos;
    // Captures the two texts the consultation sends to the list editor. The empty answer has no
    // effect on the checks, as the mode is "Consulta".
    HooksGenemodu().mantenimientoLista = [&](const QString &p, const QString &d) {
        parametros = p;
        datos = d;
        return QString();
    };
    Modulo().VerDetalleCantidadPendienteEnviar(QStringLiteral("A"));
    EXPECT_EQ(parametros, QStringLiteral("Titulo=Detalle de Cantidad Pendiente de Enviar del Artículo: A\r\nFormato=0,0,600,0;\r\n"
                                         "NumeroCampos=5\r\nDefinicionCampos=FechaEntrega,ftDateTime,0;Cantidad,ftFloat,0;"
                                         "NumeroRegistro,ftString,15;CodigoCliente,ftInteger,0;Nombre,ftString,40;\r\n"
                                         "Opciones=NoRedimensionarGrid\r\nModo=Consulta"));
    // The fields follow the order of DefinicionCampos, parted by bars. The date is shown day
    // first, although the SQL literal above was month first, and the customer comes from the
    // PEDIDO row.
    EXPECT_EQ(datos, QStringLiteral("05/03/2026|3|12/3|40|Cliente 40"));
}

TEST_F(Pendientes, PendienteDeFabricarEsLoPrevistoMenosLoEntrado)
{
    // Order 100 counts through its sequence 2, the one that makes A: 100 less the 30 entered
    // leaves 70. Order 101 drops out because of its report with GradoAvance '3', and 102 because
    // it is closed.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, SituacionOrden, Cantidad) VALUES "
                            "(100, 1, 'X', 'Abierta', 100), (100, 2, 'A', 'Abierta', 100), "
                            "(101, 1, 'A', 'Abierta', 40), (102, 1, 'A', 'Cerrada', 40)"));
    Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia, GradoAvance) "
                            "VALUES (1, '03/01/2026', '12/30/1899 08:00:00', 1, 101, 1, '3')"));
    Salida(100, 2, 30, "EOF");
    // Work orders: one without units, one whose every unit is finished.
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion, CodigoArticulo, Cantidad) VALUES "
                            "(7, 'Abierta', 'A', 12), (8, 'Abierta', 'A', 5)"));
    Ejecutar(QStringLiteral("INSERT INTO UDADINT (NumeroOrden, Unidad, Cantidad) VALUES (8, 1, 1)"));
    Ejecutar(QStringLiteral("INSERT INTO PARTEF (NumeroOrden, Unidad, CodigoOperario, Fecha, Hora, GradoAvance) VALUES "
                            "(8, 1, 1, '03/01/2026', '12/30/1899 08:00:00', '3')"));
    QString lista;
    // 70 from order 100 plus the 12 of work order 7. Order 8 adds nothing, as its one unit is
    // finished. The mark OT in the list tells work orders from the others.
    EXPECT_DOUBLE_EQ(Modulo().PendienteFabricacionYLista(QStringLiteral("A"), lista), 82);
    EXPECT_EQ(lista, QStringLiteral("100;70\r\n7;12;OT"));
    EXPECT_DOUBLE_EQ(Modulo().PendienteFabricacion(QStringLiteral("A")), 82);
}

TEST_F(Pendientes, ReservadoPorSecuenciaYPorOrden)
{
    // The need is the sequence's quantity times the component's quantity: 10 x 5 = 50 for 200/1, 4
    // x 5 = 20 for 200/2 and 1 x 2 = 2 for 201/1.
    Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, NumeroOperacion, CodigoComponente, SituacionOrden, "
                            "Cantidad) VALUES (200, 1, 10, 'P', 'Abierta', 10), (200, 2, 20, 'P', 'Abierta', 4), "
                            "(201, 1, 10, 'P', 'Abierta', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, NumeroOperacion, "
                            "Cantidad, SituacionOrden) VALUES (200, 'P', 1, 'A', 10, 5, 'Abierta'), "
                            "(200, 'P', 2, 'A', 20, 5, 'Abierta'), (201, 'P', 1, 'A', 10, 2, 'Abierta')"));
    Salida(200, 1, 10);
    Salida(201, 1, 3); // consumed more than needed
    QString ordenes, secuencias;
    // After the issues, 200/1 keeps 50 - 10 = 40 and 200/2 keeps 20. For 201/1, 2 - 3 is held at
    // 0, so it doesn't lower the total of 60.
    EXPECT_DOUBLE_EQ(Modulo().ListaReservadoFabricacion(QStringLiteral("A"), ordenes, secuencias), 60);
    EXPECT_EQ(secuencias, QStringLiteral("200/1;40\r\n200/2;20"));
    // The two lists treat a zero differently: the list by order keeps 201 with 0, while the list
    // by sequence leaves 201/1 out.
    EXPECT_EQ(ordenes, QStringLiteral("200;60\r\n201;0"));
    EXPECT_DOUBLE_EQ(Modulo().ReservadoFabricacion(QStringLiteral("A")), 60);
    // A result of -60 means the stock counts as 0 here, although Salida put 13 units of issues in
    // the ledger.
    EXPECT_DOUBLE_EQ(Modulo().Disponible(QStringLiteral("A"), QStringLiteral("Stock - Res.Fabricar")), -60);
}

TEST_F(Pendientes, ReservadoPorOrdenesDeTrabajo)
{
    Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion, CodigoArticulo, Cantidad) VALUES (9, 'Abierta', 'Z', 1)"));
    Ejecutar(QStringLiteral("INSERT INTO UDADCOM (NumeroOrden, Unidad, CodigoArticulo, Cantidad) VALUES (9, 1, 'A', 4), "
                            "(9, 2, 'A', 3)"));
    Salida(9, 0, 2);
    QString ordenes, secuencias;
    EXPECT_DOUBLE_EQ(Modulo().ListaReservadoFabricacion(QStringLiteral("A"), ordenes, secuencias), 5);
    EXPECT_EQ(ordenes, QStringLiteral("9;5;OT"));
    EXPECT_EQ(secuencias, QStringLiteral("9;5;OT"));
}

TEST_F(Pendientes, PendienteDeRecibir)
{
    Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, CodigoArticulo, Cantidad, Estado, FechaEntrega) VALUES "
                            "(5, 1, 'A', 10, 'Pendiente', '03/05/2026'), (5, 2, 'A', 2, 'Pendiente', '03/06/2026'), "
                            "(6, 1, 'A', 8, 'Terminado', '03/06/2026')"));
    Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, NumeroPedido, LineaPedido, Cantidad) VALUES "
                            "(1, 1, 5, 1, 6), (1, 2, 5, 2, 2)"));
    QString lista;
    EXPECT_DOUBLE_EQ(Modulo().CantidadPteRecibirYLista(QStringLiteral("A"), QString(), lista, QString()), 4);
    EXPECT_EQ(lista, QStringLiteral("5/1;4"));
}

} // namespace
