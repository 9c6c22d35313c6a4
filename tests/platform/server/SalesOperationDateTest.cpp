// The date of an invoice's last operation as the invoicing module asks it, on every engine:
// the latest date of the delivery notes the invoice holds, `default` for the program argument,
// NULL for an invoice without notes or a company without the tables.
#include "SessionFixture.h"
#include "SqlTestPrinters.h"

#include "platform/server/sqlite/SalesObjects.h"

namespace {

class FechaUltimaOperacion : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        server::registerSalesObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped()) return;
        session->execute(QStringLiteral(
            "CREATE TABLE ALBARAN (NumeroAlbaran INT NOT NULL PRIMARY KEY, Fecha DATETIME NULL)\n"
            "INSERT INTO ALBARAN VALUES (1, '20250105'), (2, '20250220 10:30'), (3, '20250301')\n"
            "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, NumeroFactura INT NULL, "
            "  CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (NumeroAlbaran, Linea))\n"
            "INSERT INTO LALBARAN VALUES (1, 1, 57), (2, 1, 57), (2, 2, 57), (3, 1, 58)"));
    }

    QString rows(const QString &sql)
    {
        try {
            return rowsText(session->query(sql));
        } catch (const server::ServerError &e) {
            return QStringLiteral("ERR %1 %2").arg(e.number()).arg(e.message());
        }
    }
};

TEST_P(FechaUltimaOperacion, LaUltimaFechaDeSusAlbaranes)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT CONVERT(VARCHAR(10), dbo.fnPralix_FechaUltimaOperacion(57, default), 103)")),
              QStringLiteral("20/02/2025"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CONVERT(VARCHAR(10), dbo.fnPralix_FechaUltimaOperacion(58, 'GANDRIS'), 103)")),
              QStringLiteral("01/03/2025"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) WHERE dbo.fnPralix_FechaUltimaOperacion(99, default) IS NULL")), QStringLiteral("1"));
}

TEST_P(FechaUltimaOperacion, SinTablasNoHayFecha)
{
    session->execute(QStringLiteral("DROP TABLE LALBARAN"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) WHERE dbo.fnPralix_FechaUltimaOperacion(57, default) IS NULL")), QStringLiteral("1"));
}

KRM_ON_EVERY_ENGINE(FechaUltimaOperacion);

} // namespace
