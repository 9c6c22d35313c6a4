// The VAT rates of the general parameters, on every engine: the pairs in their order, a rate
// without surcharge, pairs without rate left out, always as DECIMAL(28,8) whatever type the
// parameters' columns were made with. The pre-invoicing checks' statements over them are in
// the conformance table.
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
    }

    // PARAGENE with its rates and surcharges declared as `tipo` and one row.
    void Parametros(const QString &tipo, const QString &fila)
    {
        QString columnas;
        for (const char *c : {"Iva1", "Iva2", "Iva3", "Iva4", "Iva5", "Recargo1", "Recargo2", "Recargo3", "Recargo4", "Recargo5"})
            columnas += QStringLiteral(", %1 %2 NULL").arg(QLatin1String(c), tipo);
        session->execute(QStringLiteral("CREATE TABLE PARAGENE (IdRegistro SMALLINT NOT NULL PRIMARY KEY%1)\n"
                                        "INSERT INTO PARAGENE VALUES (%2)")
                             .arg(columnas, fila));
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
    // Iva4 is empty: its pair is left out; Recargo3 is empty: 4 % has no surcharge.
    const QString fila = QStringLiteral("1, 21, 10, 4, NULL, 0, 5.2, 1.4, NULL, 3, 0");
    for (const char *tipo : {"DECIMAL(28,8)", "FLOAT", "DECIMAL(9,2)", "MONEY"}) {
        Parametros(QString::fromLatin1(tipo), fila);
        EXPECT_EQ(rows(QStringLiteral("SELECT IVA, Recargo FROM dbo.fnPralix_TiposIVA()")), QStringLiteral("21,5.2|10,1.4|4,0|0,0"))
            << tipo;
        EXPECT_EQ(rows(QStringLiteral("SELECT CAST(IVA AS VARCHAR) + '/' + CAST(Recargo AS VARCHAR) FROM dbo.fnPralix_TiposIVA()")),
                  QStringLiteral("21.00000000/5.20000000|10.00000000/1.40000000|4.00000000/0.00000000|0.00000000/0.00000000"))
            << tipo;
        session->execute(QStringLiteral("DROP TABLE PARAGENE"));
    }
    // More decimals than the answer keeps are rounded half away from zero.
    Parametros(QStringLiteral("DECIMAL(28,12)"), QStringLiteral("1, 21.000000005, 10.123456784999, NULL, NULL, NULL, "
                                                                "-0.000000005, NULL, NULL, NULL, NULL"));
    EXPECT_EQ(rows(QStringLiteral("SELECT CAST(IVA AS VARCHAR) + '/' + CAST(Recargo AS VARCHAR) FROM dbo.fnPralix_TiposIVA()")),
              QStringLiteral("21.00000001/-0.00000001|10.12345678/0.00000000"));
}

TEST_P(TiposIVA, SinParametrosNoHayTipos)
{
    Parametros(QStringLiteral("DECIMAL(28,8)"), QStringLiteral("1, 21, NULL, NULL, NULL, NULL, 5.2, NULL, NULL, NULL, NULL"));
    session->execute(QStringLiteral("DELETE FROM PARAGENE"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM dbo.fnPralix_TiposIVA()")), QStringLiteral("0"));
    session->execute(QStringLiteral("DROP TABLE PARAGENE"));
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM dbo.fnPralix_TiposIVA()")), QStringLiteral("0"));
}

KRM_ON_EVERY_ENGINE(TiposIVA);

} // namespace
