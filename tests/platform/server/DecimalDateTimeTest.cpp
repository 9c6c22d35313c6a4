// Where a DATETIME meets a DECIMAL or MONEY value (a CAST, a comparison, an assignment to a
// column) SQL Server reads the number as days from 1900-01-01, the fraction being the time of
// day. The decimal's exact value counts, not the form it is kept in.
#include "SessionFixture.h"

#include <gtest/gtest.h>

namespace {

class DecimalDateTime : public EngineSessionFixture
{
};

TEST_P(DecimalDateTime, DecimalsAreDaysFrom1900)
{
    ASSERT_EQ(run("CREATE TABLE T (Id INT NOT NULL PRIMARY KEY, Fecha DATETIME NULL, Dias DECIMAL(10,2) NULL, "
                  "Importe MONEY NULL)\n"
                  "INSERT INTO T VALUES (1, '2024-01-31 12:00', 45320.50, 45320.25)"),
              QString());
    struct Caso
    {
        const char *tsql;
        const char *filas;
    };
    const Caso casos[] = {
        {"SELECT CAST(45320.5 AS DATETIME)", "2024-01-31 12:00:00.000"},
        {"SELECT CAST(CAST(45320 AS DECIMAL(10,2)) AS DATETIME)", "2024-01-31 00:00:00.000"},
        {"SELECT CAST(CAST(45320.25 AS MONEY) AS DATETIME)", "2024-01-31 06:00:00.000"},
        {"SELECT CASE WHEN CAST('2024-01-31 12:00' AS DATETIME) = 45320.5 THEN 1 ELSE 0 END", "1"},
        {"SELECT CASE WHEN CAST('2024-01-31' AS DATETIME) = 45320.0 THEN 1 ELSE 0 END", "1"},
        {"SELECT Id FROM T WHERE Fecha = Dias", "1"},
        {"SELECT Id FROM T WHERE Fecha > Importe", "1"},
        {"SELECT COUNT(*) FROM T WHERE Fecha < 45320.49", "0"},
        // the datetime's range still bounds the days
        {"SELECT CAST(99999999.5 AS DATETIME)", "ERR 8115"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(run(c.tsql).toStdString(), c.filas) << c.tsql;
    EXPECT_EQ(run("UPDATE T SET Fecha = Dias + 1 WHERE Id = 1\nSELECT Fecha FROM T"), QStringLiteral("2024-02-01 12:00:00.000"));
}

KRM_ON_EVERY_ENGINE(DecimalDateTime);

} // namespace
