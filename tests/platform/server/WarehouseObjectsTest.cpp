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

} // namespace
