// The foundation's server-side functions, as their callers use them: the user code of a
// REGACCES row (GetToken), values of memo configuration texts (GetValorLista), the base
// date-time for times (MinDATETIME) and the series of a document number (GetSerie).
#include "BuiltinsFixture.h"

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

class FoundationFunctionsInSql : public BuiltinsFixture
{
protected:
    void SetUp() override
    {
        server::registerFoundationObjects();
        BuiltinsFixture::SetUp();
    }
};

TEST_F(FoundationFunctionsInSql, CalledByTheirLowerCaseNames)
{
    EXPECT_EQ(value("fnpralix_gettoken(0, 'ADMIN|PC1', '|')"), "ADMIN");
    EXPECT_EQ(value("fnPralix_GetToken(1, 'ADMIN|PC1', '|')"), "PC1");
    EXPECT_EQ(value("fnpralix_gettoken(0, NULL, '|')"), "NULL");
    EXPECT_EQ(value("fnpralix_getvalorlista('TipoFuncionContable=3' || char(13, 10) || 'Otra=x', 'TipoFuncionContable', '')"), "3");
    EXPECT_EQ(value("fnpralix_getvalorlista(NULL, 'SituacionInmueble', '')"), "");
    EXPECT_EQ(value("fnpralix_getvalorlista('[VRX]' || char(13, 10) || 'LOGVRX=SI', 'LOGVRX', 'NO', 'VRX')"), "SI");
    EXPECT_EQ(value("fnpralix_mindatetime()"), "1899-12-30 00:00:00.000");
    EXPECT_EQ(value("t_dateadd('hh', 10, fnpralix_mindatetime())"), "1899-12-30 10:00:00.000");
}

TEST_F(FoundationFunctionsInSql, GetSerieReadsTheSeriesTable)
{
    EXPECT_EQ(value("fnpralix_getserie(230017, 'Facturas')"), "ERR 208");
    exec(QStringLiteral("CREATE TABLE SERIE (Codigo INTEGER, NumeroDigitos INTEGER, "
                        "Funcion TEXT COLLATE SQL_Latin1_General_Cp1_CI_AI)"));
    exec(QStringLiteral("INSERT INTO SERIE VALUES (23, 6, 'Facturas'), (24, 6, 'Facturas Rectificativas'), "
                        "(5, 6, 'Pedidos'), (7, 4, 'Facturas')"));
    const ExpressionCase cases[] = {
        {"fnpralix_getserie(230017, 'Facturas')", "23"},
        {"fnpralix_getserie(239999, 'facturas')", "23"},
        {"fnpralix_getserie(240001, 'Facturas')", "0"},
        {"fnpralix_getserie(240001, 'Facturas Rectificativas')", "24"},
        {"fnpralix_getserie(500001, '')", "5"},
        {"fnpralix_getserie(7001, 'Facturas')", "7"},
        {"fnpralix_getserie(123, 'Facturas')", "0"},
        {"fnpralix_getserie('230017', 'Facturas')", "23"},
        {"fnpralix_getserie(NULL, 'Facturas')", "NULL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(value(QString::fromUtf8(c.expression)), QString::fromUtf8(c.expected));
    }
    // In a join, once per row.
    exec(QStringLiteral("CREATE TABLE FACTURA (NumeroFactura INTEGER)"));
    exec(QStringLiteral("INSERT INTO FACTURA VALUES (230001), (240002), (7005)"));
    EXPECT_EQ(value("(SELECT group_concat(S.Codigo, ',') FROM FACTURA LEFT JOIN SERIE S "
                    "ON S.Codigo = fnpralix_getserie(NumeroFactura, 'Facturas'))"),
              "23,7");
}

TEST_F(FoundationFunctionsInSql, RegisteringTwiceChangesNothing)
{
    const qsizetype before = server::ServerObjects::instance().functions().size();
    server::registerFoundationObjects();
    EXPECT_EQ(server::ServerObjects::instance().functions().size(), before);
}

} // namespace
