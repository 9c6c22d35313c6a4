// The VAT rates of the general parameters as the invoice checks read them, on every engine:
// the pairs in their order, a rate without surcharge, pairs without rate left out, and the
// checks' statements over a delivery note's lines.
#include "SessionFixture.h"
#include "SqlTestPrinters.h"

#include "platform/server/sqlite/SalesObjects.h"

namespace {

class TiposIVA : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        server::registerSalesObjects();
        EngineSessionFixture::SetUp();
        if (IsSkipped()) return;
        session->execute(QStringLiteral(
            "CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY, Iva1 FLOAT NULL, Iva2 FLOAT NULL, Iva3 FLOAT NULL, "
            "  Iva4 FLOAT NULL, Iva5 FLOAT NULL, Recargo1 FLOAT NULL, Recargo2 FLOAT NULL, Recargo3 FLOAT NULL, "
            "  Recargo4 FLOAT NULL, Recargo5 FLOAT NULL)\n"
            "INSERT INTO PARAGENE VALUES (1, 21, 10, 4, NULL, 0, 5.2, 1.4, NULL, 3, 0)\n"
            "CREATE TABLE LALBARAN (NumeroAlbaran INT NOT NULL, Linea SMALLINT NOT NULL, PorcentajeIVA FLOAT NULL, "
            "  PorcentajeRgo FLOAT NULL, CONSTRAINT LALBARAN_Clave1 PRIMARY KEY (NumeroAlbaran, Linea))\n"
            "INSERT INTO LALBARAN VALUES (7, 1, 21, 5.2), (7, 2, 10, 0), (7, 3, 7, 0), (7, 4, 21, 1.4), (7, 5, 4, 0), (8, 1, 10, 1.4)"));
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

TEST_P(TiposIVA, ParesDeLosParametrosGenerales)
{
    EXPECT_EQ(rows(QStringLiteral("SELECT IVA, Recargo FROM dbo.fnPralix_TiposIVA()")), QStringLiteral("21,5.2|10,1.4|4,0|0,0"));
    // The statements of the delivery-note checks: rates not admitted, pairs not admitted.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*)   FROM LALBARAN   WHERE NumeroAlbaran = 7    AND PorcentajeIVA <> 0 "
                                  "    AND PorcentajeIVA NOT IN (SELECT IVA FROM dbo.fnPralix_TiposIVA()) ")),
              QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*)   FROM LALBARAN   WHERE NumeroAlbaran = 7    AND PorcentajeRgo <> 0 "
                                  "    AND CAST(PorcentajeIVA AS VARCHAR) + '/' + CAST(PorcentajeRgo AS VARCHAR) "
                                  "      NOT IN (SELECT CAST(IVA AS VARCHAR) + '/' + CAST(Recargo AS VARCHAR) FROM dbo.fnPralix_TiposIVA()) ")),
              QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*)   FROM LALBARAN   WHERE NumeroAlbaran = 8    AND PorcentajeRgo <> 0 "
                                  "    AND CAST(PorcentajeIVA AS VARCHAR) + '/' + CAST(PorcentajeRgo AS VARCHAR) "
                                  "      NOT IN (SELECT CAST(IVA AS VARCHAR) + '/' + CAST(Recargo AS VARCHAR) FROM dbo.fnPralix_TiposIVA()) ")),
              QStringLiteral("0"));
}

TEST_P(TiposIVA, SinParametrosNoHayTipos)
{
    session->execute(QStringLiteral("DELETE FROM PARAGENE"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM dbo.fnPralix_TiposIVA()")), QStringLiteral("0"));
    session->execute(QStringLiteral("DROP TABLE PARAGENE"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM dbo.fnPralix_TiposIVA()")), QStringLiteral("0"));
}

KRM_ON_EVERY_ENGINE(TiposIVA);

} // namespace
