// Views made by CREATE VIEW: read like tables, listed by the catalogue, altered and dropped,
// reached from another database, and SQL Server's errors for the usual faults.
#include "SessionFixture.h"

using namespace server;

// Sends CREATE, ALTER and DROP VIEW statements through the fixture's session and compares what
// comes back, as one text, with what SQL Server would answer. In that text a statement without
// rows gives an empty string, columns are joined by commas, rows by a bar, and a failure reads
// "ERR" with its number. SetUp leaves three articles, and the expected counts and values in the
// tests follow from them. Catalogue checks without a WHERE also rely on the test's own view being
// the only one in the database.
class UserViewTest : public EngineSessionFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because it can skip the test. A skip inside it returns only
        // from that function, so the check below is what keeps the statements from running.
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        run("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL PRIMARY KEY, "
            "Descripcion VARCHAR(40) NULL, Precio DECIMAL(12,2) NULL)");
        run("INSERT INTO ARTICULO (Codigo, Descripcion, Precio) VALUES ('A1', 'Acero', 10.50)");
        run("INSERT INTO ARTICULO (Codigo, Descripcion, Precio) VALUES ('T2', 'Tubo', 3.25)");
        // The NULL price is deliberate data for the filter: NULL > 5 is unknown, so C3 stays out
        // of VCAROS while still counting as a row of ARTICULO.
        run("INSERT INTO ARTICULO (Codigo, Descripcion, Precio) VALUES ('C3', 'Cable', NULL)");
    }
};

// A TEST_P body runs only for a suite that has been instantiated, so a new fixture needs its own
// line like this one.
KRM_ON_EVERY_ENGINE(UserViewTest);

TEST_P(UserViewTest, AViewIsReadLikeATableWithItsOwnColumnNames)
{
    // Of the prices 10.50, 3.25 and NULL only the first passes the filter, so the view starts with
    // the single row A1.
    EXPECT_EQ(run("CREATE VIEW VCAROS (Clave, Importe) AS "
                  "SELECT Codigo, Precio FROM ARTICULO WHERE Precio > 5"),
              "");
    EXPECT_EQ(run("SELECT Clave, Importe FROM VCAROS"), "A1,10.5");
    EXPECT_EQ(run("SELECT v.Clave FROM dbo.VCAROS v WHERE v.Importe > 10"), "A1");
    // joined with a table, and the comparison under the database's collation
    EXPECT_EQ(run("SELECT a.Descripcion FROM VCAROS v JOIN ARTICULO a ON a.Codigo = v.Clave "
                  "WHERE v.Clave = 'a1'"),
              "Acero");
    // rows written after the view was made are seen
    run("INSERT INTO ARTICULO (Codigo, Descripcion, Precio) VALUES ('B4', 'Barra', 7)");
    // A1 at 10.50 and the new B4 at 7 are both over 5, hence 2.
    EXPECT_EQ(run("SELECT COUNT(*) FROM VCAROS"), "2");
    // The column list hides the table's own names: Codigo is known as Clave outside the view, and
    // the old name is an invalid column.
    EXPECT_EQ(run("SELECT Codigo FROM VCAROS"), "ERR 207");
}

TEST_P(UserViewTest, TheCatalogueListsViewsLikeTables)
{
    run("CREATE VIEW VARTICULO AS SELECT Codigo, Descripcion FROM ARTICULO");
    EXPECT_EQ(run("SELECT TABLE_NAME, TABLE_TYPE FROM INFORMATION_SCHEMA.TABLES "
                  "WHERE TABLE_NAME = 'VARTICULO'"),
              "VARTICULO,VIEW");
    // The definition expected is the SELECT alone, without the CREATE VIEW head before it.
    EXPECT_EQ(run("SELECT TABLE_NAME, VIEW_DEFINITION FROM INFORMATION_SCHEMA.VIEWS"),
              "VARTICULO,SELECT Codigo, Descripcion FROM ARTICULO");
    EXPECT_EQ(run("SELECT name, type, type_desc FROM sys.views"), "VARTICULO,V,VIEW");
    EXPECT_EQ(run("SELECT type FROM sys.objects WHERE name = 'VARTICULO'"), "V");
    EXPECT_EQ(run("SELECT xtype FROM sysobjects WHERE name = 'VARTICULO'"), "V");
    // Three flags in one row: the name is found when asked for as a view, not found as a user
    // table, and its id is the one sys.views lists. The subquery must yield a single value, so a
    // second view in this database would break the statement.
    EXPECT_EQ(run("SELECT CASE WHEN OBJECT_ID('VARTICULO', 'V') IS NULL THEN 0 ELSE 1 END, "
                  "CASE WHEN OBJECT_ID('VARTICULO', 'U') IS NULL THEN 0 ELSE 1 END, "
                  "CASE WHEN OBJECT_ID('dbo.VARTICULO') = (SELECT object_id FROM sys.views) "
                  "THEN 1 ELSE 0 END"),
              "1,0,1");
    // Types and lengths come through from the table's columns: VARCHAR(10) and VARCHAR(40) give 10
    // and 40.
    EXPECT_EQ(run("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH FROM "
                  "INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'VARTICULO' "
                  "ORDER BY ORDINAL_POSITION"),
              "Codigo,varchar,10|Descripcion,varchar,40");
}

TEST_P(UserViewTest, AlterViewKeepsTheObjectAndChangesWhatItReads)
{
    run("CREATE VIEW VARTICULO AS SELECT Codigo FROM ARTICULO WHERE Codigo = 'A1'");
    // Taken before the ALTER, to show below that the view was changed in place and not dropped and
    // made again under a new id.
    const QString id = run("SELECT OBJECT_ID('VARTICULO')");
    EXPECT_EQ(run("SELECT * FROM VARTICULO"), "A1");
    EXPECT_EQ(run("ALTER VIEW VARTICULO AS SELECT Codigo, Descripcion FROM ARTICULO "
                  "WHERE Codigo = 'T2'"),
              "");
    // Two columns now come from the star, so the column list is renewed along with the filter.
    EXPECT_EQ(run("SELECT * FROM VARTICULO"), "T2,Tubo");
    EXPECT_EQ(run("SELECT OBJECT_ID('VARTICULO')"), id);
    // another session sees the new definition
    auto other = openSession();
    EXPECT_EQ(run(*other, QStringLiteral("SELECT Descripcion FROM VARTICULO")), "Tubo");
    // ALTER does not create: a name no view has gives 208.
    EXPECT_EQ(run("ALTER VIEW VNINGUNA AS SELECT 1 AS X"), "ERR 208");
}

TEST_P(UserViewTest, DropViewRemovesItEverywhere)
{
    run("CREATE VIEW VARTICULO AS SELECT Codigo FROM ARTICULO");
    EXPECT_EQ(run("SELECT COUNT(*) FROM VARTICULO"), "3");
    EXPECT_EQ(run("DROP VIEW VARTICULO"), "");
    EXPECT_EQ(run("SELECT COUNT(*) FROM VARTICULO"), "ERR 208");
    EXPECT_EQ(run("SELECT COUNT(*) FROM sys.views"), "0");
    EXPECT_EQ(run("SELECT COUNT(*) FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = 'VARTICULO'"),
              "0");
    // IF EXISTS turns the missing view into a statement that does nothing; without it the answer
    // is 3701.
    EXPECT_EQ(run("DROP VIEW IF EXISTS VARTICULO"), "");
    // the name is free again, for a table as for a view
    EXPECT_EQ(run("CREATE TABLE VARTICULO (X INT NULL)"), "");
    // Zero rows show that the name now means the new table, since the dropped view counted 3.
    EXPECT_EQ(run("SELECT COUNT(*) FROM VARTICULO"), "0");
}

TEST_P(UserViewTest, SqlServersErrorsForTheUsualFaults)
{
    run("CREATE VIEW VARTICULO AS SELECT Codigo FROM ARTICULO");
    struct Case
    {
        const char *sql;
        const char *result;
    };
    // The refused statements share the name V1 on purpose: had one of them been kept, a later one
    // could meet 2714 instead of its own error. 8159 is for more names than selected columns, 8158
    // for fewer.
    const Case cases[] = {
        {"CREATE VIEW VARTICULO AS SELECT 1 AS X", "ERR 2714"},          // view exists
        {"CREATE VIEW ARTICULO AS SELECT 1 AS X", "ERR 2714"},           // a table has the name
        {"CREATE VIEW sysobjects AS SELECT 1 AS X", "ERR 2714"},         // a catalogue view has it
        {"DROP VIEW VNINGUNA", "ERR 3701"},                              // missing view
        {"DROP VIEW ARTICULO", "ERR 3705"},                              // a table
        {"DROP TABLE VARTICULO", "ERR 3705"},                            // a view
        {"CREATE VIEW V1 AS SELECT Codigo FROM NOEXISTE", "ERR 208"},    // missing table
        {"CREATE VIEW V1 AS SELECT Nada FROM ARTICULO", "ERR 207"},      // missing column
        {"CREATE VIEW V1 AS SELECT Codigo + 'x' FROM ARTICULO", "ERR 4511"}, // unnamed column
        {"CREATE VIEW V1 AS SELECT Codigo, Codigo FROM ARTICULO", "ERR 4506"},
        {"CREATE VIEW V1 (A, B) AS SELECT Codigo FROM ARTICULO", "ERR 8159"},
        {"CREATE VIEW V1 (A) AS SELECT Codigo, Precio FROM ARTICULO", "ERR 8158"},
        {"CREATE VIEW OTRA.dbo.V1 AS SELECT 1 AS X", "ERR 166"},
        {"SELECT 1 CREATE VIEW V1 AS SELECT 1 AS X", "ERR 111"},
        {"CREATE VIEW V1 AS SELECT 1 AS X SELECT 2", "ERR 156"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.sql), QString::fromLatin1(c.result)) << c.sql;
    // nothing of the refused statements was kept
    EXPECT_EQ(run("SELECT COUNT(*) FROM sys.views"), "1");
    // Still the three articles: a first case that replaced the view with SELECT 1 would leave one
    // row here.
    EXPECT_EQ(run("SELECT COUNT(*) FROM VARTICULO"), "3");
}

TEST_P(UserViewTest, AViewThatEndsUpReadingItselfIsRefused)
{
    run("CREATE VIEW VA AS SELECT Codigo FROM ARTICULO");
    run("CREATE VIEW VB AS SELECT Codigo FROM VA");
    // Closes the loop VA, VB, VA. The outcome of this ALTER is not compared; what the test fixes
    // is that reading the view ends with the nesting error and does not recurse without end.
    run("ALTER VIEW VA AS SELECT Codigo FROM VB");
    EXPECT_EQ(run("SELECT * FROM VA"), "ERR 217");
}

TEST_P(UserViewTest, AViewOfAnotherDatabaseReadsItsOwnDatabasesTables)
{
    m_server->createDatabase(QStringLiteral("EMP2"));
    Session emp2(m_server, QStringLiteral("EMP2"));
    // EMP2 has its own ARTICULO, which its view reads without naming the database
    emp2.execute(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(10) NOT NULL, Precio INT NULL)"));
    emp2.execute(QStringLiteral("INSERT INTO ARTICULO (Codigo, Precio) VALUES ('Z9', 99)"));
    emp2.execute(QStringLiteral("CREATE VIEW V AS SELECT Codigo, Precio FROM ARTICULO"));

    EXPECT_EQ(run("SELECT Codigo, Precio FROM EMP2.dbo.V"), "Z9,99");
    // The unqualified ARTICULO here is the session's own, with A1, T2 and C3, so Z9 finds no
    // partner and the description is NULL. The table of EMP2 has no Descripcion column at all.
    EXPECT_EQ(run("SELECT v.Codigo, a.Descripcion FROM EMP2.dbo.V v "
                  "LEFT JOIN ARTICULO a ON a.Codigo = v.Codigo"),
              "Z9,NULL");
    EXPECT_EQ(run("SELECT TABLE_NAME FROM EMP2.INFORMATION_SCHEMA.VIEWS"), "V");
    EXPECT_EQ(run("SELECT COUNT(*) FROM V"), "ERR 208");
    // dropped through its three-part name from this database
    EXPECT_EQ(run("DROP VIEW EMP2.dbo.V"), "");
    EXPECT_EQ(run("SELECT * FROM EMP2.dbo.V"), "ERR 208");
}

TEST_P(UserViewTest, ViewsOutliveTheServerThatMadeThem)
{
    run("CREATE VIEW VARTICULO (Clave) AS SELECT Codigo FROM ARTICULO WHERE Codigo LIKE 'A%'");
    // The session is let go before the server it was opened on, and both before the site is opened
    // again, so the definition has to come from storage.
    session.reset();
    m_server.reset();
    m_server = m_site->open();
    session = openSession();
    // Reading by Clave shows that the column list was stored together with the SELECT.
    EXPECT_EQ(run("SELECT Clave FROM VARTICULO"), "A1");
}
