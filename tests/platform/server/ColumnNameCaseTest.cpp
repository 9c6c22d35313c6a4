// Column names are found without regard to case, as in a case-insensitive SQL Server database,
// whatever case the engine keeps in its own names: in declared tables, catalogue views and
// derived tables, qualified or not. A result column is named as the query writes it.
#include "SessionFixture.h"

using namespace server;

namespace {

class ColumnNameCase : public EngineSessionFixture
{
};

TEST_P(ColumnNameCase, ColumnsAreFoundInAnyCaseAndNamedAsWritten)
{
    ASSERT_EQ(run("CREATE TABLE TXIDIOMA (Codigo VARCHAR(3) NOT NULL, Descripcion VARCHAR(20) NULL, "
                  "CONSTRAINT TXIDIOMA_Clave1 PRIMARY KEY (Codigo))\n"
                  "INSERT INTO TXIDIOMA VALUES ('ESP', 'Español')"),
              QString());
    struct Caso
    {
        const char *sql;
        const char *columna; // the result column's name
        const char *filas;
    };
    const Caso casos[] = {
        {"SELECT codigo FROM TXIDIOMA", "codigo", "ESP"},
        {"SELECT CODIGO, descripcion FROM TXIDIOMA WHERE codigo = 'ESP'", "CODIGO", "ESP,Español"},
        {"SELECT t.CoDiGo FROM TXIDIOMA t ORDER BY t.codigo", "CoDiGo", "ESP"},
        {"SELECT x.codigo FROM (SELECT Codigo FROM TXIDIOMA) x", "codigo", "ESP"},
        {"SELECT codigo FROM (SELECT CODIGO FROM TXIDIOMA) x", "codigo", "ESP"},
        {"SELECT Codigo FROM TXIDIOMA", "Codigo", "ESP"},
        {"SELECT codigo AS Clave FROM TXIDIOMA", "Clave", "ESP"},
        {"SELECT collation_name FROM (SELECT 'x' AS COLLATION_NAME) v", "collation_name", "x"},
        // What the program reads at its start, in the case it writes it.
        {"SELECT TOP 1 collation_name   FROM information_schema.columns   WHERE table_name = 'TXIDIOMA'",
         "collation_name", "SQL_Latin1_General_Cp1_CI_AI"},
        {"SELECT COUNT(*) FROM information_schema.columns WHERE TABLE_NAME = 'txidioma' AND column_name = 'CODIGO'",
         "", "1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        try {
            const ResultSet rs = session->query(QString::fromUtf8(c.sql));
            ASSERT_FALSE(rs.columns.isEmpty());
            if (*c.columna)
                EXPECT_EQ(rs.columns.first().name, QString::fromUtf8(c.columna));
            EXPECT_EQ(rowsText(rs), QString::fromUtf8(c.filas));
        } catch (const ServerError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    // A name that is no column still fails as on SQL Server.
    EXPECT_EQ(run("SELECT codigos FROM TXIDIOMA"), QStringLiteral("ERR 207"));
}

KRM_ON_EVERY_ENGINE(ColumnNameCase);

} // namespace
