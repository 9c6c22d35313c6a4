// Decimals as an order's lines use them: quantities received in parts close the line, large
// sums stay exact, and database files that kept decimals as floats are changed on opening
// without losing a value.
#include "SessionFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace server;

namespace {

class ExactDecimals : public EngineSessionFixture
{
protected:
    void SetUp() override
    {
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        session->execute(QStringLiteral(
            "CREATE TABLE PEDIDOC (Numero INT NOT NULL PRIMARY KEY, Proveedor INT NULL)\n"
            "CREATE TABLE LPEDIDOC (Numero INT NOT NULL, Linea INT NOT NULL, Cantidad DECIMAL(28,8) NULL, "
            "  CantidadRecibida DECIMAL(28,8) NULL, Precio DECIMAL(28,8) NULL, Cambio DECIMAL(28,12) NULL, "
            "  CONSTRAINT LPEDIDOC_Clave1 PRIMARY KEY (Numero, Linea))\n"
            "INSERT INTO PEDIDOC VALUES (1, 7), (2, 8)\n"
            "INSERT INTO LPEDIDOC VALUES (1, 1, 0.3, 0, 12.5, 1.5), (1, 2, 10, 0, 0.1, 1), (2, 1, 0.3, 0, 3, 1)"));
    }

    // The server and the session again, on the same folder.
    void reopen()
    {
        session.reset();
        m_server.reset();
        m_server = m_site->open();
        session = openSession();
    }
};

KRM_ON_EVERY_ENGINE(ExactDecimals);

// Files of the embedded engine as an older version wrote them.
class ExactDecimalFiles : public ExactDecimals
{
};
INSTANTIATE_TEST_SUITE_P(Engines, ExactDecimalFiles, ::testing::Values(Engine::Sqlite), engineName);

TEST_P(ExactDecimals, QuantityReceivedInPartsClosesTheLine)
{
    // 0.1 and then 0.2 received against 0.3 ordered: nothing is pending.
    run(QStringLiteral("UPDATE LPEDIDOC SET CantidadRecibida = CantidadRecibida + 0.1 WHERE Numero = 1 AND Linea = 1"));
    run(QStringLiteral("UPDATE LPEDIDOC SET CantidadRecibida = CantidadRecibida + 0.2 WHERE Numero = 1 AND Linea = 1"));
    EXPECT_EQ(run(QStringLiteral("SELECT Cantidad - CantidadRecibida FROM LPEDIDOC WHERE Numero = 1 AND Linea = 1")), "0");
    EXPECT_EQ(run(QStringLiteral("SELECT COUNT(*) FROM LPEDIDOC WHERE Cantidad - CantidadRecibida > 0")), "2");
    // The same with the quantity a client computed in floating point and sent as a parameter.
    QHash<QString, Variant> p;
    p.insert(QStringLiteral("Recibida"), Variant(0.1 + 0.2));
    run(QStringLiteral("UPDATE LPEDIDOC SET CantidadRecibida = :Recibida WHERE Numero = 2"), p);
    EXPECT_EQ(run(QStringLiteral("SELECT Numero, Linea FROM LPEDIDOC WHERE CantidadRecibida = Cantidad ORDER BY Numero")),
              "1,1|2,1");
    // Amounts: quantity × price × exchange rate, and the order total.
    EXPECT_EQ(run(QStringLiteral("SELECT SUM(Cantidad * Precio * Cambio) FROM LPEDIDOC WHERE Numero = 1")), "6.625");
    EXPECT_EQ(run(QStringLiteral("SELECT P.Proveedor, SUM(L.Cantidad) FROM PEDIDOC P JOIN LPEDIDOC L ON L.Numero = P.Numero "
                                 "GROUP BY P.Proveedor ORDER BY P.Proveedor")),
              "7,10.3|8,0.3");
}

TEST_P(ExactDecimals, SumOfAMillionRowsIsExact)
{
    run(QStringLiteral("CREATE TABLE MOVIMIEN (Id INT NOT NULL PRIMARY KEY, Importe DECIMAL(28,8) NULL)"));
    EXPECT_EQ(run(QStringLiteral("WITH n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                                 "INSERT INTO MOVIMIEN (Id, Importe) SELECT i, i * 0.01 FROM n")),
              "");
    // 0.01 + 0.02 + … + 10000.00 = 5 000 005 000 exactly; as floats it drifts.
    const ResultSet rs = session->query(QStringLiteral("SELECT SUM(Importe), COUNT(*), MAX(Importe) FROM MOVIMIEN"));
    ASSERT_EQ(rs.rows.size(), 1);
    EXPECT_EQ(rs.rows.first()[0].toDouble(), 5000005000.0);
    EXPECT_EQ(rs.columns.first().scale, 8);
    EXPECT_EQ(cell(rs.rows.first()[2]), "10000");
    EXPECT_EQ(run(QStringLiteral("SELECT CONVERT(VARCHAR(30), SUM(Importe)) FROM MOVIMIEN")), "5000005000.00000000");
}

TEST_P(ExactDecimalFiles, FilesKeepingDecimalsAsFloatsAreChangedOnOpening)
{
    // Make the file as an older version of the server wrote it: REAL columns, float values.
    QString file;
    for (const QString &name : QDir(m_site->folder()).entryList(QStringList{QStringLiteral("*.db")}))
        if (name.compare(QLatin1String("PRUEBA.db"), Qt::CaseInsensitive) == 0)
            file = QDir(m_site->folder()).filePath(name);
    session.reset();
    m_server.reset();
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    const char *older =
        "DROP TABLE LPEDIDOC;"
        "CREATE TABLE LPEDIDOC (\"Numero\" INTEGER NOT NULL, \"Linea\" INTEGER NOT NULL, \"Cantidad\" REAL, "
        "  \"CantidadRecibida\" REAL, \"Precio\" REAL, \"Cambio\" REAL);"
        "CREATE UNIQUE INDEX \"LPEDIDOC$LPEDIDOC_Clave1\" ON LPEDIDOC (\"Numero\", \"Linea\");"
        "INSERT INTO LPEDIDOC VALUES (1, 1, 0.3, 0.1, 12.5, 1.123456789012), (1, 2, 123456789.12345678, NULL, 0.07, 1);"
        "PRAGMA user_version = 0;";
    ASSERT_EQ(sqlite3_exec(db, older, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    reopen();
    EXPECT_EQ(run(QStringLiteral("SELECT Linea, CONVERT(VARCHAR(30), Cantidad), CantidadRecibida, Precio, "
                                 "CONVERT(VARCHAR(30), Cambio) FROM LPEDIDOC ORDER BY Linea")),
              "1,0.30000000,0.1,12.5,1.123456789012|2,123456789.12345678,NULL,0.07,1.000000000000");
    EXPECT_EQ(run(QStringLiteral("SELECT Linea FROM LPEDIDOC WHERE Cantidad = 0.3 AND Cambio > 1.12")), "1");
    // The key still holds.
    EXPECT_EQ(run(QStringLiteral("INSERT INTO LPEDIDOC (Numero, Linea) VALUES (1, 1)")), "ERR 2627");
}

} // namespace
