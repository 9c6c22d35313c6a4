// The sales objects as the customer-order, customer-offer and invoicing modules call them, on
// every engine: order, offer and delivery-note totals with their options and the sales rules of
// discounts, freight and financing surcharge, the order-state procedure and the delivery-note
// lines that do not count for invoicing.
#include "SessionFixture.h"

#include "platform/server/sqlite/SalesObjects.h"

#include <QHash>

namespace {

// Each test works on the tables and rows that SetUp creates, calls the server objects through SQL
// text and looks up single totals by name in the hash that totales builds. parametros replaces the
// sales rules for a test that needs others than those inserted here.
class Ventas : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        // Registered before the base SetUp, so the sales objects are known before the session runs
        // its first statement here.
        server::registerSalesObjects();
        EngineSessionFixture::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the lines
        // below would go on and use the session of an engine that is not there.
        if (IsSkipped()) return;
        // %1 is the name of the key column, so one text serves PEDIDO (NumeroRegistro) and OFERTA
        // (NumeroOferta). All other columns accept NULL, which lets an INSERT name just the
        // columns its test is about.
        const char *cabecera = "(%1 INT NOT NULL PRIMARY KEY, CodigoMoneda SMALLINT NULL, Cambio FLOAT NULL, DtoComercial FLOAT NULL, "
                               "  DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL, TipoPortes VARCHAR(10) NULL, "
                               "  ImportePortes FLOAT NULL, PorcentajeIVAPortes FLOAT NULL, PorcentajeRgoPortes FLOAT NULL, "
                               "  Estado VARCHAR(10) NULL)\n";
        // The rows below are inserted by position, without column names, so a column added or
        // moved here has to be followed in each INSERT into LPEDIDO and LOFERTA.
        const char *lineas = "(%1 INT NOT NULL, Linea SMALLINT NOT NULL, CodigoArticulo VARCHAR(30) NULL, Cantidad FLOAT NULL, "
                             "  Importe FLOAT NULL, PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, Estado VARCHAR(10) NULL)\n";
        // Each arg belongs to the fromLatin1 text right before it and runs before the + joins the
        // pieces, so every table gets its own key name. The line feed at the end of each piece
        // separates the statements.
        session->execute(QStringLiteral("CREATE TABLE PEDIDO ") + QString::fromLatin1(cabecera).arg(QStringLiteral("NumeroRegistro"))
                         + QStringLiteral("CREATE TABLE LPEDIDO ") + QString::fromLatin1(lineas).arg(QStringLiteral("NumeroRegistro"))
                         + QStringLiteral("CREATE TABLE OFERTA ") + QString::fromLatin1(cabecera).arg(QStringLiteral("NumeroOferta"))
                         + QStringLiteral("CREATE TABLE LOFERTA ") + QString::fromLatin1(lineas).arg(QStringLiteral("NumeroOferta")));
        // Order 12 (rate 2) has two VAT groups and a cancelled line whose article Z is not in
        // ARTICULO; 13 has discounts of 10 and 5 and no tax; 14 has a discount, freight and a
        // financing surcharge. Article B has no mass. The expected totals are worked out from
        // these rows, so a changed figure means recalculating them.
        session->execute(QStringLiteral(
            "CREATE TABLE ARTICULO (Codigo VARCHAR(30) NOT NULL PRIMARY KEY, MasaNeta FLOAT NULL)\n"
            "CREATE TABLE MONEDA (Codigo SMALLINT NOT NULL PRIMARY KEY, Decimales SMALLINT NULL)\n"
            "CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, CodigoMonedaBase SMALLINT NULL, "
            "  TipoCambioInvertido VARCHAR(2) NULL, DtosCascadaVenta VARCHAR(2) NULL, IVARgoFinanciacionVenta VARCHAR(2) NULL, "
            "  IncluirPortesEnDtosVenta VARCHAR(2) NULL)\n"
            "INSERT INTO MONEDA VALUES (1, 2)\n"
            "INSERT INTO PARAGENE VALUES (1, 1, 'NO', 'SI', 'NO', '')\n"
            "INSERT INTO ARTICULO VALUES ('A', 0.5), ('B', NULL)\n"
            "INSERT INTO PEDIDO (NumeroRegistro, CodigoMoneda, Cambio, Estado) VALUES (12, 1, 2, 'Pendiente')\n"
            "INSERT INTO LPEDIDO VALUES (12, 1, 'A', 4, 100, 21, 5.2, 'Pendiente'), (12, 2, 'B', 1, 50, 10, 1.4, 'Pendiente'), "
            "  (12, 3, 'Z', 2, 30, 21, 5.2, 'Anulado')\n"
            "INSERT INTO PEDIDO (NumeroRegistro, CodigoMoneda, DtoComercial, DtoEspecial, Estado) VALUES (13, 1, 10, 5, 'Pendiente')\n"
            "INSERT INTO LPEDIDO VALUES (13, 1, 'A', 1, 100, 0, 0, 'Pendiente')\n"
            "INSERT INTO PEDIDO (NumeroRegistro, CodigoMoneda, DtoComercial, RgoFinanciacion, TipoPortes, ImportePortes, "
            "  PorcentajeIVAPortes, PorcentajeRgoPortes) VALUES (14, 1, 10, 2, 'En Factura', 20, 21, 0)\n"
            "INSERT INTO LPEDIDO VALUES (14, 1, 'B', 1, 100, 21, 0, 'Pendiente')\n"
            "INSERT INTO OFERTA (NumeroOferta, CodigoMoneda) VALUES (4, 1)\n"
            "INSERT INTO LOFERTA VALUES (4, 1, 'A', 2, 100, 21, 5.2, 'Ofertada'), (4, 2, 'B', 1, 50, 10, 1.4, 'Ofertada')"));
        // Delivery notes: their lines have no state; 8 corrects an invoice, 9 names none.
        session->execute(QStringLiteral(
            "CREATE TABLE ALBARAN (NumeroAlbaran INT NOT NULL PRIMARY KEY, Fecha DATETIME NULL, CodigoMoneda SMALLINT NULL, "
            "  Cambio FLOAT NULL, DtoComercial FLOAT NULL, DtoEspecial FLOAT NULL, DtoPPago FLOAT NULL, RgoFinanciacion FLOAT NULL, "
            "  TipoPortes VARCHAR(10) NULL, ImportePortes FLOAT NULL, PorcentajeIVAPortes FLOAT NULL, "
            "  PorcentajeRgoPortes FLOAT NULL, NumeroFacturaRectificada VARCHAR(8000) NULL)\n"
            "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, CodigoArticulo VARCHAR(30) NULL, "
            "  Cantidad FLOAT NULL, Importe FLOAT NULL, PorcentajeIVA FLOAT NULL, PorcentajeRgo FLOAT NULL, "
            "  CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (NumeroAlbaran, Linea))\n"
            "INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoMoneda, Cambio) VALUES (7, '2024-10-01', 1, 2)\n"
            "INSERT INTO LALBARAN VALUES (7, 1, 'A', 2, 100, 21, 5.2), (7, 2, 'B', 1, 50, 10, 1.4)\n"
            "INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoMoneda, NumeroFacturaRectificada) VALUES (8, '2024-10-02', 1, 'A1,B''2')\n"
            "INSERT INTO LALBARAN VALUES (8, 1, 'A', -1, -100, 21, 0), (8, 2, 'A', -1, -10, 21, 0)\n"
            "INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoMoneda, NumeroFacturaRectificada) VALUES (9, '2024-10-03', 1, '  ')\n"
            "INSERT INTO LALBARAN VALUES (9, 1, 'A', 1, 10, 21, 0)"));
    }

    // Runs the function for one document and splits its answer, lines of Name=number separated by
    // CR LF, into a hash. Names are case-sensitive, and value(name) gives 0 for a name that is
    // absent; callers that expect 0 pass -1 as default to tell a real 0 from a missing total.
    QHash<QString, double> totales(const char *funcion, qint64 documento, const QString &opciones)
    {
        const server::ResultSet rs =
            session->query(QStringLiteral("SELECT dbo.%1('%2', '%3')").arg(QLatin1String(funcion)).arg(documento).arg(opciones));
        QHash<QString, double> out;
        for (const QString &linea : rs.rows.value(0).value(0).toString().split(QStringLiteral("\r\n"))) {
            const qsizetype eq = linea.indexOf(u'=');
            // Drops a line without "=" (position -1) or with an empty name (position 0). Text
            // after the "=" that is no number is stored as 0.
            if (eq > 0) out.insert(linea.left(eq), linea.mid(eq + 1).toDouble());
        }
        return out;
    }
    QHash<QString, double> pedido(qint64 n, const QString &opciones = QString())
    {
        return totales("fnPralix_CalculaTotalesPedido", n, opciones);
    }
    void parametros(const char *cascada, const char *rgoEnBase, const char *portes)
    {
        // No WHERE is needed, as SetUp puts a single row in PARAGENE.
        session->execute(QStringLiteral("UPDATE PARAGENE SET DtosCascadaVenta = '%1', IVARgoFinanciacionVenta = '%2', "
                                        "IncluirPortesEnDtosVenta = '%3'")
                             .arg(QLatin1String(cascada), QLatin1String(rgoEnBase), QLatin1String(portes)));
    }
};

} // namespace

TEST_P(Ventas, TotalesDeUnPedidoPorGrupoDeIVA)
{
    QHash<QString, double> t = pedido(12, QStringLiteral("ExcluirAnulados"));
    // The two live lines are 100 at 21 % and 5.2 %, and 50 at 10 % and 1.4 %: taxes of 21 + 5 +
    // 5.2 + 0.7 = 31.9 on 150 make 181.9.
    EXPECT_EQ(t.value("Subtotal"), 150);
    EXPECT_EQ(t.value("BaseImponible1"), 100);
    EXPECT_EQ(t.value("BaseImponible2"), 50);
    EXPECT_EQ(t.value("PorcentajeIVA1"), 21);
    EXPECT_EQ(t.value("ImporteIVA1"), 21);
    EXPECT_EQ(t.value("ImporteIVA2"), 5);
    EXPECT_EQ(t.value("ImporteRgo1"), 5.2);
    EXPECT_EQ(t.value("ImporteRgo2"), 0.7);
    EXPECT_EQ(t.value("Impuestos"), 31.9);
    EXPECT_EQ(t.value("TotalPedido"), 181.9);
    EXPECT_EQ(t.value("TotalPesoNeto"), 2); // 4 × 0.5, an article without mass counts 0
    // Groups without lines are still written, with 0; the default of -1 makes a missing name fail.
    for (int n = 3; n <= 10; ++n) EXPECT_EQ(t.value(QStringLiteral("BaseImponible%1").arg(n), -1), 0) << n;
    // The cancelled line counts without the option; in the base currency at rate 2.
    t = pedido(12);
    EXPECT_EQ(t.value("Subtotal"), 180);
    EXPECT_EQ(t.value("BaseImponible1"), 130);
    t = pedido(12, QStringLiteral("EnMonedaBase,ExcluirAnulados"));
    // 181.9 × 2. The weight is not an amount, so the rate leaves it at 2.
    EXPECT_EQ(t.value("TotalPedido"), 363.8);
    EXPECT_EQ(t.value("ImporteIVA1"), 42);
    EXPECT_EQ(t.value("TotalPesoNeto"), 2);
    // An order that does not exist, and order 0: every total 0.
    for (qint64 n : {0, 99}) {
        t = pedido(n);
        EXPECT_EQ(t.value("TotalPedido", -1), 0);
        EXPECT_EQ(t.value("Subtotal", -1), 0);
    }
}

// The currency's decimals are kept between calls only while its row stays as it was.
TEST_P(Ventas, LosDecimalesDeLaMonedaSiguenASuCambio)
{
    // This first call reads the currency with two decimals, so a value wrongly kept from it would
    // still give 0.7 after the update.
    EXPECT_EQ(pedido(12, QStringLiteral("ExcluirAnulados")).value("ImporteRgo2"), 0.7);
    session->execute(QStringLiteral("UPDATE MONEDA SET Decimales = 0 WHERE Codigo = 1"));
    const QHash<QString, double> t = pedido(12, QStringLiteral("ExcluirAnulados"));
    EXPECT_EQ(t.value("ImporteRgo2"), 1);
    // Each tax is rounded to whole units: 5.2 gives 5 and 0.7 gives 1, so 21 + 5 + 5 + 1 = 32.
    EXPECT_EQ(t.value("Impuestos"), 32);
}

TEST_P(Ventas, DescuentosPortesYRecargoFinanciero)
{
    struct Caso
    {
        // The values for parametros, in the order of its arguments.
        const char *cascada, *rgoEnBase, *portes;
        qint64 pedido;
        // The total is written in the table as base + VAT + surcharge, so each part can be
        // recognised. With the surcharge inside the base it is not added a second time.
        double dtoComercial, dtoEspecial, base, rgo, total;
    };
    // In cascade the 5 % applies to what the 10 % leaves: 5 % of 90 = 4.5, against 5 when both
    // apply to 100. With freight before the discount, 10 % of 120 = 12 leaves 108, and 2 % of that
    // is 2.16. With the surcharge inside the base, 110 + 2.2 = 112.2, whose 21 % rounds to 23.56.
    const Caso casos[] = {
        // 10 and 5 on 100: each on the base, or in cascade.
        {"NO", "NO", "", 13, 10, 5, 85, 0, 85},
        {"SI", "NO", "", 13, 10, 4.5, 85.5, 0, 85.5},
        // Freight of 20 at 21 % "En Factura": after the discount of 10 (empty or "NO"), before it
        // ("SI"), or left out; the surcharge of 2 % outside the base, or inside it.
        {"SI", "NO", "", 14, 10, 0, 110, 2.2, 110 + 23.1 + 2.2},
        {"SI", "NO", "NO", 14, 10, 0, 110, 2.2, 110 + 23.1 + 2.2},
        {"SI", "NO", "SI", 14, 12, 0, 108, 2.16, 108 + 22.68 + 2.16},
        {"SI", "NO", "XX", 14, 10, 0, 90, 1.8, 90 + 18.9 + 1.8},
        {"SI", "SI", "", 14, 10, 0, 112.2, 2.2, 112.2 + 23.56},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.cascada, c.rgoEnBase, c.portes).arg(c.pedido).toStdString());
        parametros(c.cascada, c.rgoEnBase, c.portes);
        const QHash<QString, double> t = pedido(c.pedido);
        // Compared with a tolerance of a few units in the last place, because an expected sum such
        // as 110 + 23.1 + 2.2 need not be the same double as the parsed text.
        EXPECT_DOUBLE_EQ(t.value("ImporteDtoComercial"), c.dtoComercial);
        EXPECT_DOUBLE_EQ(t.value("ImporteDtoEspecial"), c.dtoEspecial);
        EXPECT_DOUBLE_EQ(t.value("BaseImponible"), c.base);
        EXPECT_DOUBLE_EQ(t.value("ImporteRgoFinanciacion"), c.rgo);
        EXPECT_DOUBLE_EQ(t.value("TotalPedido"), c.total);
        EXPECT_EQ(t.value("Subtotal"), 100); // never the freight
    }
}

TEST_P(Ventas, TotalesDeUnaOferta)
{
    const QHash<QString, double> t = totales("fnPralix_CalculaTotalesOferta", 4, QString());
    EXPECT_EQ(t.size(), 24);
    EXPECT_EQ(t.value("Subtotal"), 150);
    EXPECT_EQ(t.value("BaseImponible1"), 100);
    EXPECT_EQ(t.value("ImporteIVA1"), 21);
    // Offers and delivery notes spell these names with RGO, orders with Rgo, and the lookup needs
    // the exact case.
    EXPECT_EQ(t.value("PorcentajeRGO2"), 1.4);
    EXPECT_EQ(t.value("ImporteRGO1"), 5.2);
    EXPECT_EQ(t.value("TotalOferta"), 181.9);
    EXPECT_EQ(t.value("TotalPesoNeto"), 1); // 2 × 0.5
    EXPECT_EQ(totales("fnPralix_CalculaTotalesOferta", 5, QString()).value("TotalOferta", -1), 0);
}

TEST_P(Ventas, TotalesDeUnAlbaran)
{
    QHash<QString, double> t = totales("fnPralix_CalculaTotalesAlbaran", 7, QStringLiteral("Todo"));
    EXPECT_EQ(t.size(), 24);
    EXPECT_EQ(t.value("Subtotal"), 150);
    EXPECT_EQ(t.value("BaseImponible1"), 100);
    EXPECT_EQ(t.value("BaseImponible2"), 50);
    EXPECT_EQ(t.value("ImporteIVA1"), 21);
    EXPECT_EQ(t.value("ImporteIVA2"), 5);
    EXPECT_EQ(t.value("ImporteRGO1"), 5.2);
    EXPECT_EQ(t.value("ImporteRGO2"), 0.7);
    EXPECT_EQ(t.value("TotalAlbaran"), 181.9);
    EXPECT_EQ(t.value("TotalPesoNeto"), 1); // 2 × 0.5
    // In the base currency at rate 2; the weight is no amount.
    t = totales("fnPralix_CalculaTotalesAlbaran", 7, QStringLiteral("Todo,EnMonedaBase"));
    EXPECT_EQ(t.value("TotalAlbaran"), 363.8);
    EXPECT_EQ(t.value("ImporteIVA1"), 42);
    EXPECT_EQ(t.value("TotalPesoNeto"), 1);
    // A note that does not exist, and note 0: every total 0.
    for (qint64 n : {0, 99}) EXPECT_EQ(totales("fnPralix_CalculaTotalesAlbaran", n, QStringLiteral("Todo")).value("TotalAlbaran", -1), 0) << n;
}

// Of the three notes only 8 names invoices to correct: 7 holds NULL and 9 only blanks, so neither
// may appear in the view.
TEST_P(Ventas, LineasDeAlbaranesQueRectificanFacturas)
{
    const server::ResultSet rs = session->query(QStringLiteral(
        "SELECT CAST(NumeroAlbaran AS VARCHAR) + '/' + CAST(Linea AS VARCHAR), NumeroFacturaRectificada "
        "FROM dbo.vwPralix_AlbaranesNoComputables WHERE Fecha >= '2024-10-01' ORDER BY NumeroAlbaran, Linea"));
    // Fatal on purpose: the lines below index rows 0 and 1 directly.
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows[0].value(0).toString(), "8/1");
    EXPECT_EQ(rs.rows[1].value(0).toString(), "8/2");
    // The doubled quote in the INSERT stands for one quote in the stored text.
    EXPECT_EQ(rs.rows[0].value(1).toString(), "A1,B'2");
    // The date range of the caller applies to the note's date.
    EXPECT_EQ(session->query(QStringLiteral("SELECT COUNT(*) FROM dbo.vwPralix_AlbaranesNoComputables WHERE Fecha < '2024-10-02'"))
                  .rows.value(0).value(0).toInt64(),
              0);
}

TEST_P(Ventas, EstadoDeUnPedidoDesdeSusLineas)
{
    // Reads the table afresh at each call, so it shows what the procedure has stored.
    auto estado = [&] { return session->query(QStringLiteral("SELECT Estado FROM PEDIDO WHERE NumeroRegistro = 12")).rows.value(0).value(0).toString(); };
    session->execute(QStringLiteral("UPDATE LPEDIDO SET Estado = 'Terminado' WHERE NumeroRegistro = 12"));
    EXPECT_EQ(session->query(QStringLiteral("EXEC dbo.spPralix_SetEstadoPedido 12")).rows.value(0).value(0).toString(), "OK");
    EXPECT_EQ(estado(), "Terminado");
    session->execute(QStringLiteral("UPDATE LPEDIDO SET Estado = 'Pendiente' WHERE NumeroRegistro = 12 AND Linea = 1"));
    session->execute(QStringLiteral("EXEC dbo.spPralix_SetEstadoPedido 12"));
    EXPECT_EQ(estado(), "Pendiente");
    // What finishing the lines in bulk leaves: finished and cancelled lines close the order;
    // only cancelled ones cancel it.
    struct Caso
    {
        const char *lineas[3];
        const char *estado;
    };
    const Caso casos[] = {
        {{"Terminado", "Terminado", "Anulado"}, "Terminado"},
        {{"Anulado", "Terminado", "Anulado"}, "Terminado"},
        {{"Anulado", "Anulado", "Anulado"}, "Anulado"},
        {{"Previsto", "Terminado", "Anulado"}, "Previsto"},
        {{"Pendiente", "Terminado", "Anulado"}, "Pendiente"},
    };
    for (const Caso &c : casos) {
        // Line numbers start at 1, hence i + 1. All three states are set again in each case, so
        // nothing remains from the case before.
        for (int i = 0; i < 3; ++i)
            session->execute(QStringLiteral("UPDATE LPEDIDO SET Estado = '%1' WHERE NumeroRegistro = 12 AND Linea = %2")
                                 .arg(QLatin1String(c.lineas[i]))
                                 .arg(i + 1));
        session->execute(QStringLiteral("EXEC dbo.spPralix_SetEstadoPedido 12"));
        EXPECT_EQ(estado(), QLatin1String(c.estado)) << c.lineas[0] << ", " << c.lineas[1] << ", " << c.lineas[2];
    }
    // An unknown order must raise a ServerError. ADD_FAILURE is reached only when the call returns
    // normally.
    try {
        session->execute(QStringLiteral("EXEC dbo.spPralix_SetEstadoPedido 99"));
        ADD_FAILURE() << "an order that does not exist";
    } catch (const server::ServerError &e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("Error"))) << e.message().toStdString();
    }
}

KRM_ON_EVERY_ENGINE(Ventas);
