// The warehouse's stock functions: the running figure of the latest ledger row of each
// dimension (exact decimals included), codes compared under the database's collation, quotes kept as values, and 0 for
// what the ledger does not hold.
#include "SessionFixture.h"

#include "platform/server/sqlite/WarehouseObjects.h"

namespace {

class Existencias : public EngineSessionFixture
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
            "  Hora DATETIME NULL, CodigoAlmacen VARCHAR(8) NULL, NumeroLote VARCHAR(20) NULL, Version VARCHAR(20) NULL, "
            "  StockArticulo DECIMAL(28,8) NULL, StockAlmacen FLOAT NULL, StockLote MONEY NULL, StockVersion FLOAT NULL)\n"
            // Number order is not ledger order: row 1 is the latest of the article.
            "INSERT INTO MOVIMTO VALUES (1, 'A''1', '2026-03-02', '1899-12-30 08:00:00', 'B', 'L1', 'V1', 12, 7, 2, 9)\n"
            "INSERT INTO MOVIMTO VALUES (2, 'A''1', '2026-03-01', '1899-12-30 09:00:00', 'A', 'L2', NULL, 10, 5, 5, 1)\n"
            "INSERT INTO MOVIMTO VALUES (3, 'A''1', '2026-03-01', '1899-12-30 09:00:00', 'B', 'L1', 'V1', 11, 6, 3, 8)\n"
            "INSERT INTO MOVIMTO VALUES (4, 'OTRO', '2026-04-01', '1899-12-30 00:00:00', 'A', 'L1', 'V1', 99, 99, 99, 99)\n"
            "INSERT INTO MOVIMTO VALUES (5, 'SINCIFRA', '2026-04-01', '1899-12-30 00:00:00', 'A', '', '', NULL, NULL, NULL, NULL)"));
    }

    double numero(const QString &sql) { return session->query(sql).rows.value(0).value(0).toDouble(); }
};

TEST_P(Existencias, CifraDeLaUltimaFilaDeCadaDimension)
{
    struct Caso
    {
        const char *sql;
        double esperado;
    };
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
    session->execute(QStringLiteral("DROP TABLE MOVIMTO"));
    EXPECT_DOUBLE_EQ(numero(QStringLiteral("SELECT dbo.fnPralix_Stock('A', '1', '', 'L')")), 0);
}

KRM_ON_EVERY_ENGINE(ExistenciasCombinadas);

} // namespace
