// The warehouse's stock functions: the running figure of the latest ledger row of each
// dimension (exact decimals included), codes compared under the database's collation, quotes kept as values, and 0 for
// what the ledger does not hold.
#include "SessionFixture.h"

#include "platform/server/sqlite/WarehouseObjects.h"

namespace {

// Calls the warehouse's stock and traceability functions from SQL and compares the first cell, or
// the joined rows, with figures worked out from small ledgers. Each of the three fixtures
// registers the functions, lets the base fixture prepare the session, and then creates just the
// tables its functions read. The first covers running figures read from the latest row, the second
// sums made since the last inventory, the third the text naming the documents behind a movement.
// Tests that drop tables check that a missing one gives 0 or an empty text and not an error.
class Existencias : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        // Registration comes before the base fixture prepares the session that the queries use;
        // keep that order.
        server::registerWarehouseObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        // Row 1 is the latest by date although its hour is earlier than that of rows 2 and 3, so
        // the date has to be compared before the hour. Row 4 is later still and shares warehouse
        // A, batch L1 and version V1: a lookup that forgot the article would return its 99. Row 5
        // has no figures, for the case where a row is found but its value is NULL. Hora carries
        // the same day in every row, leaving only the time to compare.
        session->execute(QStringLiteral(
            "CREATE TABLE MOVIMTO (Numero INT NOT NULL PRIMARY KEY, CodigoArticulo VARCHAR(30) NULL, Fecha DATETIME NULL, "
            "  Hora DATETIME NULL, CodigoAlmacen VARCHAR(8) NULL, NumeroLote VARCHAR(20) NULL, Version VARCHAR(20) NULL, "
            "  StockArticulo DECIMAL(28,8) NULL, StockAlmacen FLOAT NULL, StockLote MONEY NULL, StockVersion FLOAT NULL)\n"
            // Number order is not ledger order: row 1 is the latest of the article.
            "INSERT INTO MOVIMTO VALUES (1, 'A''1', '2026-03-02', '1899-12-30 08:00:00', 'B', 'L1', 'V1', 12, 7, 2, 9)\n"
            "INSERT INTO MOVIMTO VALUES (2, 'A''1', '2026-03-01', '1899-12-30 09:00:00', 'A', 'L2', NULL, 10, 5, 5, 1)\n"
            "INSERT INTO MOVIMTO VALUES (3, 'A''1', '2026-03-01', '1899-12-30 09:00:00', 'B', 'L1', 'V1', 11, 6, 3, 8)\n"
            "INSERT INTO MOVIMTO VALUES (4, 'OTRO', '2026-04-01', '1899-12-30 00:00:00', 'A', 'L1', 'V1', 99, 99, 99, 99)\n"
            "INSERT INTO MOVIMTO VALUES (5, 'SINCIFRA', '2026-04-01', '1899-12-30 00:00:00', 'A', '', '', NULL, NULL, NULL, NULL)"));
    }

    // QList::value gives a default Variant when the row or the column is not there, where an index
    // operator would assert.
    double numero(const QString &sql) { return session->query(sql).rows.value(0).value(0).toDouble(); }
};

TEST_P(Existencias, CifraDeLaUltimaFilaDeCadaDimension)
{
    struct Caso
    {
        const char *sql;
        double esperado;
    };
    // Warehouse B has 7 in row 1 and 6 in row 3, and the later date gives 7. Warehouse A and batch
    // L2 appear only in row 2 for this article, so its 5 is returned although it is not the
    // article's latest row. An empty version finds the NULL one. The code made of a quote and OR
    // 1=1 is compared as plain text and matches no row, and so gives 0.
    const Caso casos[] = {
        {"SELECT dbo.fnPralix_StockArticulo('A''1')", 12},
        {"SELECT dbo.fnPralix_StockArticulo('a''1')", 12}, // the collation ignores case
        {"SELECT dbo.fnPralix_StockAlmacen('A''1', 'A')", 5},
        {"SELECT dbo.fnPralix_StockAlmacen('A''1', 'B')", 7},
        {"SELECT dbo.fnPralix_StockLote('A''1', 'L1')", 2},
        {"SELECT dbo.fnPralix_StockLote('A''1', 'L2')", 5},
        {"SELECT dbo.fnPralix_StockVersion('A''1', 'V1')", 9},
        {"SELECT dbo.fnPralix_StockVersion('A''1', '')", 1}, // NULL version of row 2
        {"SELECT dbo.fnPralix_StockConsignacion('A''1', 'Todas')", 0},
        {"SELECT dbo.fnPralix_StockArticulo('NOEXISTE')", 0},
        {"SELECT dbo.fnPralix_StockAlmacen('A''1', 'Z')", 0},
        {"SELECT dbo.fnPralix_StockArticulo('SINCIFRA')", 0},
        {"SELECT dbo.fnPralix_StockArticulo(''' OR 1=1 --')", 0},
        {"SELECT dbo.fnPralix_StockArticulo(NULL)", 0},
    };
    for (const Caso &c : casos) EXPECT_DOUBLE_EQ(numero(QString::fromLatin1(c.sql)), c.esperado) << c.sql;
}

TEST_P(Existencias, SinLibroDeMovimientosEsCero)
{
    // The functions look for the ledger when called, so dropping it after registration has to
    // yield 0 and not a missing-table error.
    session->execute(QStringLiteral("DROP TABLE MOVIMTO"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_StockArticulo('A')")), 0);
}

KRM_ON_EVERY_ENGINE(Existencias);

// The stock of a warehouse, version and batch together, summed from the article's last
// inventory on, and the statements that read it for every warehouse and batch of an article.
class ExistenciasCombinadas : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        server::registerWarehouseObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        session->execute(QStringLiteral(
            "CREATE TABLE MOVIMTO (Numero INT NOT NULL PRIMARY KEY, CodigoArticulo VARCHAR(30) NULL, Fecha DATETIME NULL, "
            "  Hora DATETIME NULL, TipoMovimiento VARCHAR(3) NULL, CodigoAlmacen VARCHAR(8) NULL, Cantidad FLOAT NULL, "
            "  NumeroLote VARCHAR(20) NULL, Version VARCHAR(20) NULL, StockAlmacen FLOAT NULL)\n"
            "CREATE TABLE NALMACEN (Codigo VARCHAR(8) NOT NULL PRIMARY KEY, Nombre VARCHAR(40) NULL)\n"
            "CREATE TABLE ALMACEN (CodigoArticulo VARCHAR(30) NOT NULL, CodigoAlmacen VARCHAR(8) NOT NULL, "
            "  PRIMARY KEY (CodigoArticulo, CodigoAlmacen))\n"
            "INSERT INTO NALMACEN VALUES ('1', 'Central')\n"
            "INSERT INTO NALMACEN VALUES ('2', 'Norte')\n"
            "INSERT INTO NALMACEN VALUES ('3', 'Sin fila del articulo')\n"
            "INSERT INTO ALMACEN VALUES ('A''1', '1')\n"
            "INSERT INTO ALMACEN VALUES ('A''1', '2')\n"
            // Before the inventory: counted by nothing.
            "INSERT INTO MOVIMTO VALUES (1, 'A''1', '2026-01-10', '1899-12-30 08:00:00', 'EC', '1', 100, 'L''1', 'V1', 100)\n"
            // The inventory of 2026-02-01 (two movements at different times) restarts the sums.
            "INSERT INTO MOVIMTO VALUES (2, 'A''1', '2026-02-01', '1899-12-30 10:00:00', 'I', '1', 5, 'L''1', 'V1', 5)\n"
            "INSERT INTO MOVIMTO VALUES (3, 'A''1', '2026-02-01', '1899-12-30 10:00:00', 'I', '1', 2, 'L2', 'V1', 7)\n"
            "INSERT INTO MOVIMTO VALUES (4, 'A''1', '2026-02-01', '1899-12-30 09:00:00', 'SV', '2', 50, 'L2', 'V1', 0)\n"
            "INSERT INTO MOVIMTO VALUES (5, 'A''1', '2026-02-03', '1899-12-30 08:00:00', 'EC', '2', 4, 'L''1', 'V2', 4)\n"
            "INSERT INTO MOVIMTO VALUES (6, 'A''1', '2026-02-04', '1899-12-30 08:00:00', 'SV', '1', 1.5, 'L''1', 'V1', 5.5)\n"
            "INSERT INTO MOVIMTO VALUES (7, 'A''1', '2026-02-05', '1899-12-30 08:00:00', 'EDF', '1', 9, 'L''1', 'V1', 5.5)\n"
            "INSERT INTO MOVIMTO VALUES (8, 'A''1', '2026-02-06', '1899-12-30 08:00:00', 'SV', '1', 2, 'L2', 'V1', 3.5)\n"
            "INSERT INTO MOVIMTO VALUES (9, 'OTRO', '2026-02-06', '1899-12-30 08:00:00', 'EC', '1', 70, 'L''1', 'V1', 70)"));
    }

    // Flattens a result for one comparison: cells joined by a bar, rows by a slash. Numbers pass
    // through Variant::toString, which writes a decimal comma, so 3.5 is expected as 3,5.
    QString filas(const QString &sql)
    {
        QStringList lineas;
        for (const QList<Variant> &fila : session->query(sql).rows) {
            QStringList valores;
            for (const Variant &v : fila) valores << v.toString();
            lineas << valores.join(u'|');
        }
        return lineas.join(u'/');
    }
    double numero(const QString &sql) { return session->query(sql).rows.value(0).value(0).toDouble(); }
};

TEST_P(ExistenciasCombinadas, SumaDesdeElUltimoInventarioPorCombinacion)
{
    struct Caso
    {
        const char *sql;
        double esperado;
    };
    // An empty or NULL warehouse, version or batch means no filter on it. With all three open the
    // sum is 5 + 2 + 4 - 1.5 - 2 = 7.5, from rows 2, 3, 5, 6 and 8. Batch L'1 alone gives 5 + 4 -
    // 1.5, also 7.5, because L2 cancels out at 2 - 2. Version V2 has only row 5, hence 4.
    const Caso casos[] = {
        {"SELECT dbo.fnPralix_Stock('A''1', '1', '', 'L''1')", 3.5},  // 5 counted, 1.5 out, defective entry ignored
        {"SELECT dbo.fnPralix_Stock('a''1', '1', '', 'l''1')", 3.5},  // codes under the collation
        {"SELECT dbo.fnPralix_Stock('A''1', '2', '', 'L''1')", 4},
        {"SELECT dbo.fnPralix_Stock('A''1', '1', '', 'L2')", 0},       // 2 counted, 2 out
        {"SELECT dbo.fnPralix_Stock('A''1', '2', '', 'L2')", 0},       // the exit before the inventory's time
        {"SELECT dbo.fnPralix_Stock('A''1', '', '', 'L''1')", 7.5},
        {"SELECT dbo.fnPralix_Stock('A''1', '', 'V2', '')", 4},
        {"SELECT dbo.fnPralix_Stock('A''1', '', '', '')", 7.5},
        {"SELECT dbo.fnPralix_Stock('A''1', NULL, NULL, NULL)", 7.5},
        {"SELECT dbo.fnPralix_Stock('OTRO', '1', '', 'L''1')", 70},   // no inventory: every movement
        {"SELECT dbo.fnPralix_Stock('NOEXISTE', '1', '', 'L1')", 0},
        {"SELECT dbo.fnPralix_Stock(''' OR 1=1 --', '', '', '')", 0},
    };
    for (const Caso &c : casos) EXPECT_DOUBLE_EQ(numero(QString::fromLatin1(c.sql)), c.esperado) << c.sql;
}

// L'1 has stock in both warehouses, 3.5 and 4, and the outer DISTINCT folds them into one line; L2
// is 0 in each and is filtered out. In the matrix StockAlmacen is the running figure of the latest
// row, 3.5 from row 8 and 4 from row 5, while the batch columns are sums. Both ways agree here
// because L2 adds nothing. Warehouse 3 has no ALMACEN row for the article, so the inner join drops
// it.
TEST_P(ExistenciasCombinadas, LotesConStockYMatrizDeAlmacenesPorLote)
{
    // The distinct batches with stock of the article's movements since a date.
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT DISTINCT NumeroLote FROM (SELECT DISTINCT CodigoAlmacen, CodigoArticulo, NumeroLote, "
                  "dbo.fnPralix_Stock(CodigoArticulo, CodigoAlmacen, '', NumeroLote) AS Stock FROM MOVIMTO "
                  "WHERE CodigoArticulo = 'A''1' AND Fecha >= '20260201') AS Lotes "
                  "WHERE Stock <> 0 ORDER BY NumeroLote")),
              QStringLiteral("L'1"));
    // One row per warehouse of the article, a column per batch.
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT NALMACEN.Codigo, NALMACEN.Nombre, dbo.fnPralix_StockAlmacen('A''1', NALMACEN.Codigo) AS StockAlmacen, "
                  "dbo.fnPralix_Stock('A''1', NALMACEN.Codigo, '', 'L''1') AS StockLote0, "
                  "dbo.fnPralix_Stock('A''1', NALMACEN.Codigo, '', 'L2') AS StockLote1 "
                  "FROM NALMACEN INNER JOIN ALMACEN ON ALMACEN.CodigoAlmacen = NALMACEN.Codigo "
                  "AND ALMACEN.CodigoArticulo = 'A''1' ORDER BY NALMACEN.Codigo")),
              QStringLiteral("1|Central|3,5|3,5|0/2|Norte|4|4|0"));
}

TEST_P(ExistenciasCombinadas, SinLibroDeMovimientosEsCero)
{
    // The summing function follows the same rule as the running figures: no ledger, no stock.
    session->execute(QStringLiteral("DROP TABLE MOVIMTO"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_Stock('A', '1', '', 'L')")), 0);
}

KRM_ON_EVERY_ENGINE(ExistenciasCombinadas);

// The documents behind a stock movement: the receipt line and its order for purchases, the
// delivery-note line, its invoice and its order for sales, the customer order of a work order
// for manufacturing; one text of at most 100 characters.
class TrazabilidadMovimiento : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        server::registerWarehouseObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        // The length is chosen so that the limit of 100 falls inside the order's label; the text
        // expected in DocumentosDeCadaTipo depends on it.
        const QString destinoLargo = QString(88, u'D');
        // Each gap in the data serves a case: receipt 5 has no delivery-note number, line (6, 1)
        // has no receipt, and line (4, 9) named by movement 6 does not exist. Orders 7 and 9 have
        // NULL and 0 in ORDEN, which sends the lookup on to ORDENF, where the number is text and
        // may have blanks around it. The placeholder in line (5, 1) takes the long destination.
        session->execute(QStringLiteral(
            "CREATE TABLE MOVIMTO (Numero INT NOT NULL PRIMARY KEY, TipoMovimiento VARCHAR(3) NULL, "
            "  NumeroDocumento INT NULL, LineaDocumento SMALLINT NULL)\n"
            "CREATE TABLE ENTRADA (NumeroRegistro INT NOT NULL PRIMARY KEY, NumeroAlbaran VARCHAR(20) NULL)\n"
            "CREATE TABLE LENTRADA (NumeroRegistro INT NOT NULL, Linea SMALLINT NOT NULL, Destino VARCHAR(100) NULL, "
            "  NumeroPedido INT NULL, LineaPedido SMALLINT NULL, PRIMARY KEY (NumeroRegistro, Linea))\n"
            "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, NumeroFactura INT NULL, "
            "  NumeroRegistro INT NULL, LineaRegistro SMALLINT NULL, PRIMARY KEY (NumeroAlbaran, Linea))\n"
            "CREATE TABLE ORDEN (Numero INT NOT NULL PRIMARY KEY, NumeroPedido INT NULL)\n"
            "CREATE TABLE ORDENF (NumeroOrden INT NOT NULL PRIMARY KEY, NumeroPedido VARCHAR(100) NULL)\n"
            "INSERT INTO ENTRADA VALUES (4, 'A''7'), (5, NULL)\n"
            "INSERT INTO LENTRADA VALUES (4, 1, 'OF:12', 12, 3), (4, 2, NULL, NULL, NULL), (4, 3, '', 0, 1), "
            "  (5, 1, '%1', 77, 1), (6, 1, 'sin entrada', 1, 1)\n"
            "INSERT INTO LALBARAN VALUES (8, 1, 55, 9, 2), (8, 2, 0, NULL, NULL), (8, 3, -1, 0, 4)\n"
            "INSERT INTO ORDEN VALUES (6, 31), (7, NULL), (9, 0)\n"
            "INSERT INTO ORDENF VALUES (7, ' 32 '), (9, '0')\n"
            "INSERT INTO MOVIMTO VALUES (1, 'EC', 4, 1), (2, 'SDC', 4, 2), (3, 'EC', 4, 3), (4, 'EC', 5, 1), "
            "  (5, 'EC', 6, 1), (6, 'EC', 4, 9), (10, 'SV', 8, 1), (11, 'EDV', 8, 2), (12, 'SV', 8, 3), "
            "  (20, 'EOF', 6, 0), (21, 'SOF', 7, 0), (22, 'EDE', 9, 0), (23, 'EDF', 6, NULL), (30, 'EI', 4, 1), "
            "  (31, 'ec', 4, 1), (32, NULL, NULL, NULL)")
                             .arg(destinoLargo));
    }

    // QString compares a null and an empty string as equal, so an expected QString() accepts
    // either a NULL or an empty text from the function.
    QString texto(const QString &sql) { return session->query(sql).rows.value(0).value(0).toString(); }
};

TEST_P(TrazabilidadMovimiento, DocumentosDeCadaTipo)
{
    // 8 characters of label, 88 of destination and the 4 of ", N." make 100; the rest of
    // "N.Ped:77/1" is cut off.
    const QString largo = QStringLiteral("Destino:") + QString(88, u'D') + QStringLiteral(", N.");
    struct Caso
    {
        // The whole argument list as SQL, so that a case can pass NULL, a text or a decimal as the
        // movement number.
        const char *llamada;
        QString esperado;
    };
    // A part is left out when its number is NULL, 0 or negative, as with invoice -1 and register 0
    // of movement 12. Movement 22 ends empty because ORDEN has 0 and ORDENF '0'. Movement 23 has a
    // NULL line and still finds its order, since a work order is looked up by number alone.
    // Movements 30 and 31 point at the same receipt line as movement 1, so only their types, EI
    // and lower-case ec, keep the text empty. An unreadable number such as 'x' gives no text and
    // no error.
    const Caso casos[] = {
        {"1, 'ProduccionFabricacionSAT'", QStringLiteral("Destino:OF:12, N.Ped:12/3, N.Alb:A'7")},
        {"1, ''", QStringLiteral("Destino:OF:12, N.Ped:12/3, N.Alb:A'7")}, // the options change nothing
        {"2, 'ProduccionFabricacionSAT'", QStringLiteral("N.Alb:A'7")},
        {"3, NULL", QStringLiteral("N.Alb:A'7")},                          // order 0 is none
        {"4, ''", largo},                                                   // cut at 100 characters
        {"5, ''", QString()},                                               // a line without its receipt
        {"6, ''", QString()},                                               // a line that does not exist
        {"10, ''", QStringLiteral("Fra:55, Reg.Ped:9/2")},
        {"11, ''", QString()},                                              // not invoiced, no order
        {"12, ''", QString()},
        {"20, ''", QStringLiteral("Reg.Ped:31")},
        {"21, ''", QStringLiteral("Reg.Ped:32")},                           // no order on ORDEN: ORDENF's
        {"22, ''", QString()},
        {"23, ''", QStringLiteral("Reg.Ped:31")},
        {"30, ''", QString()},                                              // an internal movement
        {"31, ''", QString()},                                              // the type compares exactly
        {"32, ''", QString()},
        {"999, ''", QString()},
        {"NULL, ''", QString()},
        {"'10', ''", QStringLiteral("Fra:55, Reg.Ped:9/2")},               // a number given as text
        {"' 10 ', ''", QStringLiteral("Fra:55, Reg.Ped:9/2")},
        {"'x', ''", QString()},
        {"10.0, ''", QStringLiteral("Fra:55, Reg.Ped:9/2")},
    };
    for (const Caso &c : casos) {
        const QString sql = QStringLiteral("SELECT dbo.fnPralix_TrazabilidadMovimiento(") + QString::fromLatin1(c.llamada)
            + QStringLiteral(")");
        EXPECT_EQ(texto(sql), c.esperado) << c.llamada;
    }
    // Ties the expected text to the limit itself: if the destination's length is changed, this
    // fails and shows that the fourth case no longer measures a cut at 100.
    EXPECT_EQ(largo.size(), 100);
}

TEST_P(TrazabilidadMovimiento, ColumnaDeUnaConsulta)
{
    QStringList filas;
    // Here the movement number is a column, so the function has to answer for each row and not
    // once for the statement.
    for (const QList<Variant> &fila :
         session->query(QStringLiteral("SELECT Numero, dbo.fnPralix_TrazabilidadMovimiento(Numero, 'ProduccionFabricacionSAT') "
                                       "AS Trazabilidad FROM MOVIMTO WHERE Numero BETWEEN 10 AND 21 ORDER BY Numero"))
             .rows)
        filas << fila.value(0).toString() + u'=' + fila.value(1).toString();
    // The extra parentheses keep the commas of the braced list from being taken as separate macro
    // arguments.
    EXPECT_EQ(filas, (QStringList{"10=Fra:55, Reg.Ped:9/2", "11=", "12=", "20=Reg.Ped:31", "21=Reg.Ped:32"}));
}

TEST_P(TrazabilidadMovimiento, SinTablasDeDocumentosNoHayTexto)
{
    // Movement 1 loses its whole text, although ENTRADA still holds the delivery note, because the
    // receipt is reached through its line. Movement 21 keeps its order, since a missing ORDEN
    // counts like one without a number and ORDENF is read next.
    session->execute(QStringLiteral("DROP TABLE LENTRADA\nDROP TABLE ORDEN"));
    EXPECT_EQ(texto(QStringLiteral("SELECT dbo.fnPralix_TrazabilidadMovimiento(1, '')")), QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT dbo.fnPralix_TrazabilidadMovimiento(21, '')")), QStringLiteral("Reg.Ped:32"));
    // Without the ledger there is no type or document to start from, so movement 10 gives nothing
    // even though its LALBARAN line is still there.
    session->execute(QStringLiteral("DROP TABLE MOVIMTO"));
    EXPECT_EQ(texto(QStringLiteral("SELECT dbo.fnPralix_TrazabilidadMovimiento(10, '')")), QString());
}

KRM_ON_EVERY_ENGINE(TrazabilidadMovimiento);

} // namespace
