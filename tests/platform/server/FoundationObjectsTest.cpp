// The foundation's server-side functions, as their callers use them: the user code of a
// REGACCES row (GetToken), values of memo configuration texts (GetValorLista), the base
// date-time for times (MinDATETIME), the series of a document number (GetSerie) and the fiscal
// year of a date (GetEjercicio); their
// rules on their own, then called from T-SQL on both engines.
#include "SessionFixture.h"

#include "platform/server/sqlite/FoundationObjects.h"
#include "platform/server/ServerObjects.h"

namespace {

using namespace server::foundation;

TEST(GetToken, PartsCountFromZeroAndKeepEmptyOnes)
{
    EXPECT_EQ(getToken(0, QStringLiteral("ADMIN|PC1|x"), QStringLiteral("|")), "ADMIN");
    EXPECT_EQ(getToken(1, QStringLiteral("ADMIN|PC1|x"), QStringLiteral("|")), "PC1");
    EXPECT_EQ(getToken(3, QStringLiteral("ADMIN|PC1|x"), QStringLiteral("|")), "");
    EXPECT_EQ(getToken(-1, QStringLiteral("ADMIN|PC1|x"), QStringLiteral("|")), "");
    EXPECT_EQ(getToken(1, QStringLiteral("a||b"), QStringLiteral("|")), "");
    EXPECT_EQ(getToken(2, QStringLiteral("a||b"), QStringLiteral("|")), "b");
    EXPECT_EQ(getToken(1, QStringLiteral("a|b"), QString()), "b");
    EXPECT_EQ(getToken(2, QStringLiteral("a;;b;;c"), QStringLiteral(";;")), "c");
    EXPECT_EQ(getToken(0, QStringLiteral("sin separador"), QStringLiteral("|")), "sin separador");
    EXPECT_EQ(getToken(0, QString(), QStringLiteral("|")), "");
}

TEST(GetValorLista, ValuesOfNameValueLinesAndSections)
{
    const QString text = QStringLiteral("TipoFuncionContable=3\r\nSituacionInmueble=1\r\nVacio=\r\n"
                                        "Formula=a=b\r\n[VRX]\r\nLOGVRX=SI\r\n[Otra]\r\nLOGVRX=NO\r\n");
    EXPECT_EQ(getValorLista(text, QStringLiteral("TipoFuncionContable"), QString()), "3");
    EXPECT_EQ(getValorLista(text, QStringLiteral("situacioninmueble"), QString()), "1");
    EXPECT_EQ(getValorLista(text, QStringLiteral("ReferenciaCatastral"), QStringLiteral("def")), "def");
    EXPECT_EQ(getValorLista(text, QStringLiteral("Vacio"), QStringLiteral("def")), "def");
    EXPECT_EQ(getValorLista(text, QStringLiteral("Formula"), QString()), "a=b");
    // Without a section the first line of that name counts, wherever it is.
    EXPECT_EQ(getValorLista(text, QStringLiteral("LOGVRX"), QString()), "SI");
    EXPECT_EQ(getValorLista(text, QStringLiteral("LOGVRX"), QString(), QStringLiteral("Otra")), "NO");
    EXPECT_EQ(getValorLista(text, QStringLiteral("LOGVRX"), QString(), QStringLiteral("[Otra]")), "NO");
    EXPECT_EQ(getValorLista(text, QStringLiteral("LOGVRX"), QStringLiteral("?"), QStringLiteral("Falta")), "?");
    EXPECT_EQ(getValorLista(text, QStringLiteral("TipoFuncionContable"), QStringLiteral("?"), QStringLiteral("VRX")), "?");
    EXPECT_EQ(getValorLista(QStringLiteral("A=1\nB=2"), QStringLiteral("B"), QString()), "2");
    EXPECT_EQ(getValorLista(QString(), QStringLiteral("B"), QStringLiteral("x")), "x");
}

TEST(GetSerie, RangesOfSeries)
{
    qint64 low = 0, high = 0;
    serieRange(23, 6, &low, &high);
    EXPECT_EQ(low, 230000);
    EXPECT_EQ(high, 239999);
    serieRange(5, 1, &low, &high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 5);
    serieRange(123, 2, &low, &high);
    EXPECT_EQ(low, 123);
    EXPECT_EQ(high, 123);
}

// Called from T-SQL on both engines: the embedded engine's C++ bodies and the SQL bodies of a
// PostgreSQL site give the same answers.
class FoundationFunctionsInSql : public EngineSessionFixture
{
protected:
    void SetUp() override
    {
        server::registerFoundationObjects();
        EngineSessionFixture::SetUp();
    }

    // One call and the text SQL Server gives for it ("ERR n" for error n).
    struct Call
    {
        const char *expression;
        const char *expected;
    };

    void check(std::initializer_list<Call> cases)
    {
        for (const Call &c : cases) {
            SCOPED_TRACE(c.expression);
            EXPECT_EQ(run(QStringLiteral("SELECT ") + QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected));
        }
    }
};

KRM_ON_EVERY_ENGINE(FoundationFunctionsInSql);

TEST_P(FoundationFunctionsInSql, CalledByTheirNamesInAnyCase)
{
    check({
        {"dbo.fnpralix_gettoken(0, 'ADMIN|PC1', '|')", "ADMIN"},
        {"dbo.fnPralix_GetToken(1, 'ADMIN|PC1', '|')", "PC1"},
        {"dbo.fnPralix_GetToken(2, 'a;;b;;c', ';;')", "c"},
        {"dbo.fnPralix_GetToken(3, 'ADMIN|PC1|x', '|')", ""},
        {"dbo.fnpralix_gettoken(0, NULL, '|')", "NULL"},
        {"dbo.fnpralix_getvalorlista('TipoFuncionContable=3' + CHAR(13) + CHAR(10) + 'Otra=x', 'TipoFuncionContable', '')", "3"},
        {"dbo.fnpralix_getvalorlista(NULL, 'SituacionInmueble', '')", ""},
        {"dbo.fnpralix_getvalorlista('[VRX]' + CHAR(13) + CHAR(10) + 'LOGVRX=SI', 'LOGVRX', 'NO', 'VRX')", "SI"},
        {"dbo.fnpralix_mindatetime()", "1899-12-30 00:00:00.000"},
        {"DATEADD(hh, 10, dbo.fnpralix_mindatetime())", "1899-12-30 10:00:00.000"},
    });
}

TEST_P(FoundationFunctionsInSql, GetSerieReadsTheSeriesTable)
{
    EXPECT_EQ(run("SELECT dbo.fnpralix_getserie(230017, 'Facturas')"), "ERR 208");
    ASSERT_EQ(run("CREATE TABLE SERIE (Codigo INT NULL, NumeroDigitos INT NULL, Funcion VARCHAR(40) NULL)\n"
                  "INSERT INTO SERIE VALUES (23, 6, 'Facturas'), (24, 6, 'Facturas Rectificativas'), "
                  "(5, 6, 'Pedidos'), (7, 4, 'Facturas')"),
              "");
    check({
        {"dbo.fnpralix_getserie(230017, 'Facturas')", "23"},
        {"dbo.fnpralix_getserie(239999, 'facturas')", "23"},
        // A kind takes in the functions that begin with it and a blank: "Facturas" finds the
        // corrective series, the corrective kind only that one, a cut word nothing.
        {"dbo.fnpralix_getserie(240001, 'Facturas')", "24"},
        {"dbo.fnpralix_getserie(240001, 'Facturas Rectificativas')", "24"},
        {"dbo.fnpralix_getserie(240001, 'FACTURAS RECTIFICATIVAS ')", "24"},
        {"dbo.fnpralix_getserie(230017, 'Facturas Rectificativas')", "0"},
        {"dbo.fnpralix_getserie(240001, 'Facturas Rect')", "0"},
        {"dbo.fnpralix_getserie(240001, 'Factura')", "0"},
        {"dbo.fnpralix_getserie(240001, 'Pedidos')", "0"},
        {"dbo.fnpralix_getserie(240001, 'Facturas%')", "0"},
        {"dbo.fnpralix_getserie(500001, '')", "5"},
        {"dbo.fnpralix_getserie(7001, 'Facturas')", "7"},
        {"dbo.fnpralix_getserie(123, 'Facturas')", "0"},
        {"dbo.fnpralix_getserie('230017', 'Facturas')", "23"},
        {"dbo.fnpralix_getserie(NULL, 'Facturas')", "NULL"},
    });
    // In a join, once per row.
    ASSERT_EQ(run("CREATE TABLE FACTURA (NumeroFactura INT NULL)\n"
                  "INSERT INTO FACTURA VALUES (230001), (240002), (7005)"),
              "");
    EXPECT_EQ(run("SELECT F.NumeroFactura, S.Codigo FROM FACTURA F LEFT JOIN SERIE S "
                  "ON S.Codigo = dbo.fnpralix_getserie(F.NumeroFactura, 'Facturas') ORDER BY F.NumeroFactura"),
              "7005,7|230001,23|240002,24");
}

// Called again and again on one connection, the function answers from the series table as it
// stands at each call: rows this session or another one changed since, a transaction's rows and
// their rollback, the table dropped and made again with its columns in another order.
TEST_P(FoundationFunctionsInSql, GetSerieReadsTheSeriesTableAsItStandsAtEachCall)
{
    const char *serie = "SELECT dbo.fnpralix_getserie(230017, 'Facturas')";
    ASSERT_EQ(run("CREATE TABLE SERIE (Codigo INT NULL, NumeroDigitos INT NULL, Funcion VARCHAR(40) NULL)\n"
                  "INSERT INTO SERIE VALUES (2, 6, 'Facturas')"),
              "");
    EXPECT_EQ(run(serie), "2");
    ASSERT_EQ(run("INSERT INTO SERIE VALUES (23, 6, 'Facturas')"), "");
    EXPECT_EQ(run(serie), "23");

    std::unique_ptr<server::Session> otra = openSession();
    ASSERT_EQ(run(*otra, QStringLiteral("UPDATE SERIE SET Funcion = 'Pedidos' WHERE Codigo = 23")), "");
    EXPECT_EQ(run(serie), "2");
    EXPECT_EQ(run(*otra, QString::fromUtf8(serie)), "2");

    ASSERT_EQ(run("BEGIN TRANSACTION\nUPDATE SERIE SET NumeroDigitos = 5 WHERE Codigo = 2"), "");
    EXPECT_EQ(run(serie), "0");
    ASSERT_EQ(run("ROLLBACK TRANSACTION"), "");
    EXPECT_EQ(run(serie), "2");

    ASSERT_EQ(run("DROP TABLE SERIE"), "");
    EXPECT_EQ(run(serie), "ERR 208");
    ASSERT_EQ(run("CREATE TABLE SERIE (Funcion VARCHAR(40) NULL, Codigo INT NULL, NumeroDigitos INT NULL)\n"
                  "INSERT INTO SERIE VALUES ('Facturas', 230, 6)"),
              "");
    EXPECT_EQ(run(serie), "230");
    EXPECT_EQ(run(*otra, QString::fromUtf8(serie)), "230");
}

// The fiscal year of a date starts in the month the accounting parameters say, read as they
// stand at each call on one connection: rows this session or another one changed since, a
// transaction's rows and their rollback, the table dropped (the year starts in January) and
// made again with its columns in another order.
TEST_P(FoundationFunctionsInSql, GetEjercicioReadsTheAccountingParametersAsTheyStandAtEachCall)
{
    const char *ejercicio = "SELECT dbo.fnpralix_getejercicio('03/15/2026 10:00:00')";
    EXPECT_EQ(run(ejercicio), "2026");
    ASSERT_EQ(run("CREATE TABLE PARACONT (MesInicioEjercicio INT NULL)\n"
                  "INSERT INTO PARACONT VALUES (4)"),
              "");
    EXPECT_EQ(run(ejercicio), "2025");
    ASSERT_EQ(run("UPDATE PARACONT SET MesInicioEjercicio = 3"), "");
    EXPECT_EQ(run(ejercicio), "2026");

    std::unique_ptr<server::Session> otra = openSession();
    ASSERT_EQ(run(*otra, QStringLiteral("UPDATE PARACONT SET MesInicioEjercicio = 6")), "");
    EXPECT_EQ(run(ejercicio), "2025");
    EXPECT_EQ(run(*otra, QString::fromUtf8(ejercicio)), "2025");

    ASSERT_EQ(run("BEGIN TRANSACTION\nUPDATE PARACONT SET MesInicioEjercicio = NULL"), "");
    EXPECT_EQ(run(ejercicio), "2026");
    ASSERT_EQ(run("ROLLBACK TRANSACTION"), "");
    EXPECT_EQ(run(ejercicio), "2025");

    ASSERT_EQ(run("DROP TABLE PARACONT"), "");
    EXPECT_EQ(run(ejercicio), "2026");
    ASSERT_EQ(run("CREATE TABLE PARACONT (Empresa INT NULL, MesInicioEjercicio INT NULL)\n"
                  "INSERT INTO PARACONT VALUES (1, 4)"),
              "");
    EXPECT_EQ(run(ejercicio), "2025");
    EXPECT_EQ(run(*otra, QString::fromUtf8(ejercicio)), "2025");
}

TEST(FoundationObjects, RegisteringTwiceChangesNothing)
{
    server::registerFoundationObjects();
    const qsizetype before = server::ServerObjects::instance().functions().size();
    server::registerFoundationObjects();
    EXPECT_EQ(server::ServerObjects::instance().functions().size(), before);
}

} // namespace
