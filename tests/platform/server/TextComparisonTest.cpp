// Texts compared as SQL Server compares them: the shorter one padded with blanks, so that
// trailing blanks never count in =, <>, <, >, <=, >=, BETWEEN, IN and CASE x WHEN, whatever
// gives the text (a column, a conversion, a function, CASE, a variable, a parameter), under
// the collation of the comparison; LIKE keeps the trailing blanks of its pattern. Every case
// runs through a session on each engine.
#include "ExpressionCase.h"
#include "SessionFixture.h"

#include <initializer_list>

namespace {

class TextComparison : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run("CREATE TABLE NOMBRES (Clave INT NOT NULL PRIMARY KEY, Texto VARCHAR(20) NULL, "
                      "Fijo CHAR(10) NULL, Nacional NVARCHAR(20) NULL)\n"
                      "CREATE INDEX NOMBRES_Texto ON NOMBRES (Texto)\n"
                      "INSERT INTO NOMBRES VALUES (1, 'Peña  ', 'Peña', N'Peña  '), (2, 'PEÑA', 'PEÑA', N'pena'), "
                      "(3, 'Pérez', 'Pérez', N'Pérez '), (4, NULL, NULL, NULL)"),
                  QString());
    }

    // Each query of a table against the rows SQL Server gives ("" for none).
    void checkRows(std::initializer_list<ExpressionCase> cases)
    {
        for (const ExpressionCase &c : cases)
            EXPECT_EQ(run(QString::fromUtf8(c.expression)).toStdString(), c.expected) << c.expression;
    }

    // The keys of the rows of NOMBRES `condition` holds for, in order.
    static QString keysWhere(const char *condition)
    {
        return QStringLiteral("SELECT Clave FROM NOMBRES WHERE %1 ORDER BY Clave").arg(QString::fromUtf8(condition));
    }
};

KRM_ON_EVERY_ENGINE(TextComparison);

TEST_P(TextComparison, ExpressionsIgnoreTrailingBlanks)
{
    const struct
    {
        const char *condition;
        const char *keys;
    } cases[] = {
        // a conversion's result against a literal with and without trailing blanks
        {"CAST(Texto AS VARCHAR(20)) = 'Peña'", "1|2"},
        {"CAST(Texto AS VARCHAR(20)) = 'peña   '", "1|2"},
        {"CONVERT(VARCHAR(20), Texto) = 'PENA'", "1|2"},
        {"CAST(Texto AS VARCHAR(20)) <> 'Peña'", "3"},
        {"NOT (CAST(Texto AS VARCHAR(20)) = 'Peña ')", "3"},
        // a function's result against a column, and a column against one
        {"LTRIM(Nacional) = Texto", "1|2|3"},
        {"Fijo = RTRIM(Texto) + '   '", "1|2|3"},
        {"Texto = SUBSTRING(Nacional, 1, 20)", "1|2|3"},
        {"ISNULL(CAST(Texto AS VARCHAR(20)), 'nadie') = 'nadie '", "4"},
        {"CASE WHEN Clave = 1 THEN Texto + ' ' ELSE 'otro' END = 'peña'", "1"},
        {"Nacional + N'  ' = Fijo + ' '", "1|2|3"},
        // order: the blanks neither lengthen a text nor come before another character
        {"CAST(Texto AS VARCHAR(20)) > 'Peña'", "3"},
        {"CAST(Texto AS VARCHAR(20)) >= 'peña '", "1|2|3"},
        {"CAST(Texto AS VARCHAR(20)) <= 'PEÑA'", "1|2"},
        {"CAST(Texto AS VARCHAR(20)) < 'Peña!'", "1|2"},
        {"LTRIM(Texto) BETWEEN 'PEÑA' AND 'peña'", "1|2"},
        {"LTRIM(Texto) NOT BETWEEN 'PEÑA' AND 'peña'", "3"},
        // lists and subqueries
        {"LTRIM(Texto) IN ('peña', 'x')", "1|2"},
        {"CAST(Texto AS VARCHAR(20)) NOT IN ('peña')", "3"},
        {"Fijo IN (CAST(Texto AS VARCHAR(20)), 'x')", "1|2|3"},
        {"CAST(Texto AS VARCHAR(20)) IN (SELECT Nacional + ' ' FROM NOMBRES WHERE Clave = 2)", "1|2"},
        {"Fijo IN (SELECT LTRIM(Nacional) FROM NOMBRES)", "1|2|3"},
        // a compound subquery: every branch compares as a single one does
        {"Fijo IN (SELECT LTRIM(Nacional) FROM NOMBRES WHERE Clave = 1 UNION ALL SELECT 'x')", "1|2"},
        {"CAST(Texto AS VARCHAR(20)) IN (SELECT Texto FROM NOMBRES WHERE Clave = 3 "
         "UNION SELECT Nacional + ' ' FROM NOMBRES WHERE Clave = 2)", "1|2|3"},
        {"LTRIM(Texto) NOT IN (SELECT 'peña ' UNION (SELECT 'x' UNION SELECT RTRIM(Fijo) FROM NOMBRES WHERE Clave = 3))", ""},
        // NULLIF compares as = does, and gives its first value unchanged when they differ
        {"NULLIF(CAST(Texto AS VARCHAR(20)), 'peña') IS NULL", "1|2|4"},
        {"NULLIF(UPPER(Nacional), 'PEREZ') IS NULL", "3|4"},
        {"NULLIF(LTRIM(Texto), 'x') = 'Pérez'", "3"},
        {"NULLIF(Fijo, RTRIM(Texto) + '  ') IS NULL", "1|2|3|4"},
        // NULL stays unknown
        {"CAST(Texto AS VARCHAR(20)) = NULL", ""},
        {"CAST(Texto AS VARCHAR(20)) <> 'x'", "1|2|3"},
        {"CAST(Texto AS VARCHAR(20)) = CAST(NULL AS VARCHAR(5))", ""},
        // LIKE keeps the pattern's trailing blanks significant, not the value's
        {"CAST(Texto AS VARCHAR(20)) LIKE 'peña'", "1|2"},
        {"RTRIM(Texto) LIKE 'peña '", ""},
        {"RTRIM(Texto) = 'peña '", "1|2"},
        {"Texto LIKE 'pérez '", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(keysWhere(c.condition)).toStdString(), c.keys) << c.condition;
}

// Variables and parameters take the other side's text, padded the same way.
TEST_P(TextComparison, VariablesAndParametersAgainstExpressions)
{
    checkRows({
        {"DECLARE @v VARCHAR(20) = 'peña   ' SELECT Clave FROM NOMBRES WHERE LTRIM(Texto) = @v ORDER BY Clave", "1|2"},
        {"DECLARE @v VARCHAR(20) = 'Pérez' SELECT Clave FROM NOMBRES WHERE @v = Nacional + ' ' ORDER BY Clave", "3"},
        {"DECLARE @v VARCHAR(20) = 'Pérez  ' SELECT Clave FROM NOMBRES WHERE Texto = @v", "3"},
        {"DECLARE @v VARCHAR(20) = 'peña' SELECT CASE WHEN RTRIM(@v) + ' ' = @v THEN 1 ELSE 0 END", "1"},
        {"DECLARE @v VARCHAR(20) = 'b ' SELECT CASE WHEN @v > LTRIM('b') THEN 1 ELSE 0 END", "0"},
        {"DECLARE @v VARCHAR(20) = 'pérez ' SELECT Clave FROM NOMBRES WHERE @v IN (Texto, 'x')", "3"},
        {"DECLARE @v VARCHAR(20) = 'pérez ' SELECT Clave FROM NOMBRES WHERE @v BETWEEN Texto AND Fijo", "3"},
        {"DECLARE @v VARCHAR(20) = 'pérez ' SELECT CASE @v WHEN Texto THEN 1 ELSE 0 END FROM NOMBRES WHERE Clave = 3",
         "1"},
    });
    const QHash<QString, Variant> name{{QStringLiteral("Nombre"), Variant(QStringLiteral("peña  "))}};
    EXPECT_EQ(run(QStringLiteral("SELECT Clave FROM NOMBRES WHERE CAST(Texto AS VARCHAR(20)) = :Nombre ORDER BY Clave"),
                  name)
                  .toStdString(),
              "1|2");
    EXPECT_EQ(run(QStringLiteral("SELECT Clave FROM NOMBRES WHERE Texto = :Nombre ORDER BY Clave"), name).toStdString(),
              "1|2");
    EXPECT_EQ(run(QStringLiteral("SELECT Clave FROM NOMBRES WHERE :Nombre IN (LTRIM(Nacional), 'x') ORDER BY Clave"),
                  name)
                  .toStdString(),
              "1|2");
}

// Literals compared with each other, a simple CASE, a derived table's computed column and a
// join on a converted column.
TEST_P(TextComparison, LiteralsCaseDerivedTablesAndJoins)
{
    checkRows({
        {"SELECT CASE WHEN 'a ' = 'a' THEN 1 ELSE 0 END, CASE WHEN 'a ' < 'a' THEN 1 ELSE 0 END, "
         "CASE WHEN 'a' >= 'A  ' THEN 1 ELSE 0 END",
         "1,0,1"},
        {"SELECT CASE CAST(Texto AS VARCHAR(20)) WHEN 'peña' THEN 'sí' ELSE 'no' END FROM NOMBRES WHERE Clave = 1", "sí"},
        {"SELECT CASE Fijo WHEN LTRIM(Nacional) THEN 'sí' ELSE 'no' END FROM NOMBRES WHERE Clave = 3", "sí"},
        {"SELECT d.Clave FROM (SELECT Clave, LTRIM(Texto) AS T FROM NOMBRES) AS d WHERE d.T = 'peña' ORDER BY d.Clave",
         "1|2"},
        {"SELECT a.Clave FROM NOMBRES a JOIN NOMBRES b ON CAST(a.Texto AS VARCHAR(20)) = b.Fijo "
         "WHERE b.Clave = 1 ORDER BY a.Clave",
         "1|2"},
        {"SELECT COUNT(*) FROM NOMBRES a JOIN NOMBRES b ON a.Texto = b.Fijo", "5"},
        // a column against the texts a subquery gives
        {"SELECT Clave FROM NOMBRES WHERE Texto IN (SELECT LTRIM(Nacional) FROM NOMBRES) ORDER BY Clave", "1|2|3"},
        {"SELECT Clave FROM NOMBRES WHERE UPPER(Texto) IN (SELECT Nacional + '  ' FROM NOMBRES) ORDER BY Clave", "1|2|3"},
        {"SELECT Clave FROM NOMBRES n WHERE EXISTS (SELECT 1 FROM NOMBRES m WHERE LTRIM(m.Nacional) = n.Texto + ' ') "
         "ORDER BY Clave",
         "1|2|3"},
        // the text a comparison reads keeps its blanks where it is a value
        {"SELECT '[' + CAST(Texto AS VARCHAR(20)) + ']' FROM NOMBRES WHERE CAST(Texto AS VARCHAR(20)) = 'Peña' "
         "AND Clave = 1",
         "[Peña  ]"},
    });
}

// Under a database collation that tells ñ from n but not case: the blanks are ignored and the
// collation still decides.
TEST_P(TextComparison, UnderTheDatabaseCollation)
{
    {
        server::Session master(m_server, QStringLiteral("master"));
        master.execute(QStringLiteral("CREATE DATABASE ESPANOL COLLATE Modern_Spanish_CI_AS"));
    }
    session = std::make_unique<server::Session>(m_server, QStringLiteral("ESPANOL"));
    ASSERT_EQ(run("CREATE TABLE GENTE (Clave INT NOT NULL PRIMARY KEY, Nombre VARCHAR(20) NULL)\n"
                  "INSERT INTO GENTE VALUES (1, 'peña  '), (2, 'pena'), (3, 'PEÑA')"),
              QString());
    checkRows({
        {"SELECT Clave FROM GENTE WHERE CAST(Nombre AS VARCHAR(20)) = 'PEÑA' ORDER BY Clave", "1|3"},
        {"SELECT Clave FROM GENTE WHERE UPPER(Nombre) = 'peña ' ORDER BY Clave", "1|3"},
        {"SELECT Clave FROM GENTE WHERE LTRIM(Nombre) > 'PENA' ORDER BY Clave", "1|3"},
        {"SELECT Clave FROM GENTE WHERE Nombre = LOWER('PEÑA  ') ORDER BY Clave", "1|3"},
        {"SELECT CASE WHEN CAST(N'PEÑA' AS NVARCHAR(10)) = LTRIM('peña  ') THEN 1 ELSE 0 END, "
         "CASE WHEN CAST('PENA' AS VARCHAR(10)) = 'peña' THEN 1 ELSE 0 END",
         "1,0"},
        {"SELECT Clave FROM GENTE WHERE CAST(Nombre AS VARCHAR(20)) = 'PEÑA' COLLATE Latin1_General_CS_AS", "3"},
        {"SELECT Clave FROM GENTE WHERE NULLIF(UPPER(Nombre), 'pena') IS NULL ORDER BY Clave", "2"},
        {"SELECT '[' + NULLIF(Nombre, 'x') + ']' FROM GENTE WHERE Clave = 1", "[peña  ]"},
        {"SELECT Clave FROM GENTE WHERE NULLIF(UPPER(Nombre), 'x') = 'PENA' COLLATE Latin1_General_CS_AS", "2"},
    });
}


// Rows grouped, made distinct or united by a text: texts that differ only in trailing blanks
// (and in what the collation ignores) are one value, whatever gives the text.
TEST_P(TextComparison, GroupsDistinctRowsAndUnionsIgnoreTrailingBlanks)
{
    checkRows({
        {"SELECT COUNT(*) FROM (SELECT Texto AS T FROM NOMBRES GROUP BY Texto) AS d", "3"},
        {"SELECT COUNT(*) FROM (SELECT LTRIM(Texto) AS T FROM NOMBRES GROUP BY LTRIM(Texto)) AS d", "3"},
        {"SELECT COUNT(*) FROM (SELECT DISTINCT LTRIM(Texto) AS T FROM NOMBRES) AS d", "3"},
        {"SELECT COUNT(*) FROM (SELECT DISTINCT Nacional + '' AS T FROM NOMBRES) AS d", "3"},
        {"SELECT RTRIM(T), N FROM (SELECT UPPER(Texto) AS T, COUNT(*) AS N FROM NOMBRES WHERE Clave < 3 "
         "GROUP BY UPPER(Texto)) AS d",
         "PEÑA,2"},
        {"SELECT UPPER(Texto) + '|', COUNT(*) FROM NOMBRES WHERE Clave = 3 GROUP BY UPPER(Texto) HAVING UPPER(Texto) = 'PÉREZ'",
         "PÉREZ|,1"},
        {"SELECT DISTINCT LOWER(Nacional) FROM NOMBRES WHERE Clave IN (1, 3) ORDER BY LOWER(Nacional)", "peña  |pérez "},
        {"SELECT COUNT(DISTINCT LTRIM(Texto)) FROM NOMBRES", "2"},
        {"SELECT COUNT(*) FROM (SELECT LTRIM(Texto) AS T FROM NOMBRES WHERE Clave = 1 UNION "
         "SELECT RTRIM(Texto) FROM NOMBRES WHERE Clave = 2) AS d",
         "1"},
        {"SELECT COUNT(*) FROM (SELECT LTRIM(Texto) AS T FROM NOMBRES WHERE Clave = 1 UNION ALL "
         "SELECT RTRIM(Texto) FROM NOMBRES WHERE Clave = 2) AS d",
         "2"},
        // the expression grouped written with and without its table, ordered, and read by name
        {"SELECT RTRIM(LOWER(NOMBRES.Texto)), COUNT(*) FROM NOMBRES WHERE Clave < 4 GROUP BY LOWER(Texto) "
         "ORDER BY LOWER(NOMBRES.Texto) DESC",
         "pérez,1|peña,2"},
        {"SELECT x.T + '|' FROM (SELECT DISTINCT d.T FROM (SELECT UPPER(Nacional) AS T FROM NOMBRES "
         "WHERE Clave < 3) AS d) AS x",
         "PEÑA  |"},
        {"SELECT COUNT(*) FROM (SELECT T FROM (SELECT RTRIM(Fijo) + ' ' AS T FROM NOMBRES) AS d GROUP BY T) AS g", "3"},
        {"SELECT COUNT(*) FROM NOMBRES n GROUP BY UPPER(n.Texto) HAVING UPPER(Texto) = 'PEÑA'", "2"},
        {"SELECT RTRIM(UPPER(a.Texto)), COUNT(*) FROM NOMBRES a JOIN NOMBRES b ON b.Clave = a.Clave "
         "WHERE a.Clave < 3 GROUP BY UPPER(a.Texto)",
         "PEÑA,2"},
        // a collation of its own decides, and the blanks still do not count
        {"SELECT COUNT(*) FROM (SELECT DISTINCT UPPER(Texto) COLLATE Latin1_General_CS_AS AS T FROM NOMBRES "
         "WHERE Clave < 3) AS d",
         "1"},
        {"SELECT COUNT(*) FROM (SELECT DISTINCT LOWER(Texto) COLLATE Latin1_General_CS_AS + '' AS T FROM NOMBRES "
         "UNION SELECT 'PEÑA') AS d",
         "4"},
    });
}

// Rows ordered by a text, and the least and greatest of texts: under the collation, trailing
// blanks ignored, whatever gives the text.
TEST_P(TextComparison, OrderingMinAndMaxFollowTheCollation)
{
    checkRows({
        {"SELECT Clave FROM NOMBRES ORDER BY LTRIM(Nacional), Clave", "4|1|2|3"},
        {"SELECT Clave FROM NOMBRES WHERE Clave < 4 ORDER BY Texto + '', Clave", "1|2|3"},
        {"SELECT T FROM (SELECT 'b' AS T UNION ALL SELECT 'C' UNION ALL SELECT 'a') AS d ORDER BY T", "a|b|C"},
        {"SELECT MAX(T), MIN(T + '') FROM (SELECT 'b' AS T UNION ALL SELECT 'C' UNION ALL SELECT 'a') AS d", "C,a"},
        // ordered by a result column, by name or by number
        {"SELECT 'b' AS T UNION ALL SELECT 'C' UNION ALL SELECT 'a' ORDER BY T", "a|b|C"},
        {"SELECT Clave, LOWER(Texto) AS T FROM NOMBRES WHERE Clave = 1 UNION ALL SELECT 9, 'PEÑA' ORDER BY 2, 1 DESC",
         "9,PEÑA|1,peña  "},
        {"SELECT Clave, LTRIM(Nacional) AS T FROM NOMBRES WHERE Clave < 4 ORDER BY T DESC, Clave", "3,Pérez |1,Peña  |2,pena"},
        {"SELECT LTRIM(Nacional), Clave FROM NOMBRES WHERE Clave < 4 ORDER BY 1, 2 DESC", "pena,2|Peña  ,1|Pérez ,3"},
        {"SELECT Clave FROM NOMBRES WHERE Clave < 3 ORDER BY RTRIM(Texto) + CASE WHEN Clave = 2 THEN '' ELSE ' ' END, "
         "Clave DESC",
         "2|1"},
        {"SELECT MAX(LOWER(Texto)) + '|', RTRIM(MIN(UPPER(Texto))) FROM NOMBRES", "pérez|,PEÑA"},
        {"SELECT TOP 1 Clave FROM (SELECT Clave, LOWER(Texto) AS T FROM NOMBRES WHERE Clave < 4) AS d ORDER BY d.T DESC",
         "3"},
        {"SELECT UPPER(Texto), COUNT(*) FROM NOMBRES WHERE Clave <> 2 GROUP BY UPPER(Texto) ORDER BY UPPER(Texto) DESC",
         "PÉREZ,1|PEÑA  ,1|NULL,1"},
    });
}

} // namespace
