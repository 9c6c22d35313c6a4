// The executor's interpreter: variables and the types they were declared with, control flow,
// transactions with SQL Server's nesting count, SELECT @v = …, and EXEC of text.
#include "SessionFixture.h"

#include <gtest/gtest.h>

using namespace server;

namespace {

struct Case
{
    const char *tsql;
    const char *expected;   // the last result set's rows, "ERR n" for SQL Server error n
};

class Executor : public EngineSessionFixture
{
public:
    void SetUp() override
    {
        EngineSessionFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_EQ(run("CREATE TABLE ARTICULO (CODIGO VARCHAR(10) NOT NULL PRIMARY KEY, PRECIO DECIMAL(12,2) NULL)\n"
                      "INSERT INTO ARTICULO VALUES ('A1', 10.25), ('A2', 3), ('A3', 0.10)"),
                  QString());
    }

    void expectAll(const Case *cases, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(run(cases[i].tsql).toStdString(), cases[i].expected) << cases[i].tsql;
    }
    template <size_t N>
    void expectAll(const Case (&cases)[N])
    {
        expectAll(cases, N);
    }
};

KRM_ON_EVERY_ENGINE(Executor);

} // namespace

TEST_P(Executor, VariablesHoldTheirDeclaredType)
{
    const Case cases[] = {
        {"DECLARE @v INT SELECT @v", "NULL"},
        {"DECLARE @v INT = '12' SELECT @v", "12"},
        {"DECLARE @v INT SET @v = 12.9 SELECT @v", "12"},
        {"DECLARE @v INT SET @v = -12.9 SELECT @v", "-12"},
        {"DECLARE @v INT SET @v = 'x' SELECT @v", "ERR 245"},
        {"DECLARE @v BIGINT = 9000000000 SELECT @v", "9000000000"},
        {"DECLARE @v BIT = 5 SELECT @v", "1"},
        {"DECLARE @v BIT = 'false' SELECT @v", "0"},
        {"DECLARE @v DECIMAL(5,2) = 1.005 SELECT @v", "1.01"},
        {"DECLARE @v DECIMAL(5,2) = '2.5' SELECT @v", "2.5"},
        {"DECLARE @v DECIMAL(4,2) = 100 SELECT @v", "ERR 8115"},
        {"DECLARE @v DECIMAL(4,2) = 'x' SELECT @v", "ERR 8114"},
        {"DECLARE @v MONEY = 1.23456 SELECT @v", "1.2346"},
        {"DECLARE @v VARCHAR(3) = 'abcdef' SELECT @v", "abc"},
        {"DECLARE @v CHAR(3) = 'a' SELECT @v + '|'", "a  |"},
        {"DECLARE @v VARCHAR(10) = 12 SELECT @v + 'x'", "12x"},
        {"DECLARE @v VARCHAR(4) = 12.345 SELECT @v", "ERR 8115"},
        {"DECLARE @v DATETIME = '01/02/2020' SELECT @v", "2020-01-02 00:00:00.000"},
        {"DECLARE @v DATE = '2020-01-02 10:30' SELECT @v", "2020-01-02 00:00:00.000"},
        {"DECLARE @v DATETIME = '02/30/2020' SELECT @v", "ERR 242"},
        {"DECLARE @v INT = 1, @w INT = @v + 1 SELECT @w", "2"},
        {"DECLARE @v INT SET @v = 1 SET @v += 2 SET @v *= 5 SELECT @v", "15"},
        {"SET @v = 1", "ERR 137"},
        {"DECLARE @v INT DECLARE @V INT", "ERR 134"},
    };
    expectAll(cases);
}

TEST_P(Executor, ControlFlow)
{
    const Case cases[] = {
        {"DECLARE @n INT IF @n = 1 SELECT 'a' ELSE SELECT 'b'", "b"},
        {"IF 1 = 1 SELECT 'a' ELSE SELECT 'b'", "a"},
        {"IF EXISTS (SELECT * FROM ARTICULO WHERE PRECIO > 10) SELECT 'caro'", "caro"},
        // CONTINUE skips the rest of the body, BREAK leaves the loop.
        {"DECLARE @i INT = 0, @s INT = 0 WHILE @i < 10 BEGIN SET @i = @i + 1 IF @i = 3 CONTINUE "
         "IF @i > 5 BREAK SET @s = @s + @i END SELECT @i, @s",
         "6,12"},
        // BREAK leaves the innermost loop only.
        {"DECLARE @i INT = 0, @j INT, @s INT = 0 WHILE @i < 3 BEGIN SET @i = @i + 1 SET @j = 0 "
         "WHILE 1 = 1 BEGIN SET @j = @j + 1 IF @j > @i BREAK SET @s = @s + 1 END END SELECT @s",
         "6"},
        // A DECLARE run again in a loop keeps the variable; its initial value is set again.
        {"DECLARE @i INT = 0 WHILE @i < 3 BEGIN DECLARE @x INT SET @x = ISNULL(@x, 0) + 1 SET @i = @i + 1 END "
         "SELECT @x",
         "3"},
        {"DECLARE @i INT = 0 WHILE @i < 3 BEGIN DECLARE @x INT = 0 SET @x = @x + 1 SET @i = @i + 1 END SELECT @x",
         "1"},
        // RETURN ends the batch, from inside a loop too.
        {"SELECT 1 RETURN SELECT 2", "1"},
        {"DECLARE @i INT = 0 WHILE 1 = 1 BEGIN SET @i = @i + 1 IF @i = 4 BEGIN SELECT @i RETURN END END SELECT 0",
         "4"},
        {"WHILE (SELECT COUNT(*) FROM ARTICULO) < 5 INSERT INTO ARTICULO VALUES ('B' + "
         "CAST((SELECT COUNT(*) FROM ARTICULO) AS VARCHAR(5)), 1) SELECT COUNT(*) FROM ARTICULO",
         "5"},
    };
    expectAll(cases);
}

TEST_P(Executor, TransactionsCountTheirNesting)
{
    // Batches run one after the other on one session: @@TRANCOUNT and the table afterwards.
    const Case cases[] = {
        {"BEGIN TRAN BEGIN TRANSACTION SELECT @@TRANCOUNT", "2"},
        {"INSERT INTO ARTICULO VALUES ('T1', 1) COMMIT SELECT @@TRANCOUNT", "1"},
        {"COMMIT TRAN SELECT @@TRANCOUNT, COUNT(*) FROM ARTICULO", "0,4"},
        {"COMMIT", "ERR 3902"},
        {"ROLLBACK", "ERR 3903"},
        // A ROLLBACK undoes every level at once.
        {"BEGIN TRAN INSERT INTO ARTICULO VALUES ('T2', 1) BEGIN TRAN INSERT INTO ARTICULO VALUES ('T3', 1) "
         "COMMIT SELECT @@TRANCOUNT",
         "1"},
        {"ROLLBACK SELECT @@TRANCOUNT, COUNT(*) FROM ARTICULO", "0,4"},
        // A savepoint: ROLLBACK TRAN name undoes what followed it and keeps the count.
        {"BEGIN TRAN INSERT INTO ARTICULO VALUES ('S1', 1) SAVE TRAN antes INSERT INTO ARTICULO VALUES ('S2', 1) "
         "ROLLBACK TRAN antes SELECT @@TRANCOUNT, COUNT(*) FROM ARTICULO",
         "1,5"},
        {"COMMIT SELECT CODIGO FROM ARTICULO WHERE CODIGO LIKE 'S%'", "S1"},
        {"SAVE TRAN x", "ERR 628"},
        // A failing statement is undone alone; the transaction stays open.
        {"BEGIN TRAN INSERT INTO ARTICULO VALUES ('E1', 1)", ""},
        {"INSERT INTO ARTICULO VALUES ('E2', 1), ('E1', 1)", "ERR 2627"},
        {"SELECT @@TRANCOUNT, COUNT(*) FROM ARTICULO WHERE CODIGO LIKE 'E%'", "1,1"},
        {"ROLLBACK SELECT COUNT(*) FROM ARTICULO WHERE CODIGO LIKE 'E%'", "0"},
    };
    expectAll(cases);
    EXPECT_EQ(session->transactionCount(), 0);
}

// Reads with locking hints, as the data module writes them inside and outside its units of
// work, run and read what they name.
TEST_P(Executor, ReadsWithLockingHintsRunInAndOutOfTransactions)
{
    const Case cases[] = {
        {"SELECT PRECIO FROM ARTICULO WITH(NOLOCK) WHERE CODIGO = 'A2'", "3"},
        {"BEGIN TRAN SELECT PRECIO FROM ARTICULO WITH(UPDLOCK, HOLDLOCK) WHERE CODIGO = 'A1'", "10.25"},
        {"UPDATE ARTICULO SET PRECIO = PRECIO + 1 WHERE CODIGO = 'A1' "
         "SELECT a.PRECIO FROM ARTICULO a (UPDLOCK) WHERE a.CODIGO = 'A1'",
         "11.25"},
        {"COMMIT SELECT @@TRANCOUNT, PRECIO FROM ARTICULO WITH (HOLDLOCK) WHERE CODIGO = 'A1'", "0,11.25"},
    };
    expectAll(cases);
}

TEST_P(Executor, SelectIntoVariablesTakesTheLastRow)
{
    const Case cases[] = {
        {"DECLARE @c VARCHAR(10) = 'ninguno' SELECT @c = CODIGO FROM ARTICULO ORDER BY CODIGO SELECT @c", "A3"},
        {"DECLARE @c VARCHAR(10) = 'ninguno' SELECT @c = CODIGO FROM ARTICULO ORDER BY CODIGO DESC SELECT @c", "A1"},
        // No row leaves the variables as they were.
        {"DECLARE @c VARCHAR(10) = 'ninguno' SELECT @c = CODIGO FROM ARTICULO WHERE 1 = 0 SELECT @c", "ninguno"},
        // Several variables from one row; decimals reach them exactly, at their declared type.
        {"DECLARE @c VARCHAR(10), @p DECIMAL(12,2) SELECT @c = CODIGO, @p = PRECIO FROM ARTICULO WHERE CODIGO = 'A3' "
         "SELECT @c, @p * 3",
         "A3,0.3"},
        {"DECLARE @p INT SELECT @p = PRECIO FROM ARTICULO WHERE CODIGO = 'A1' SELECT @p", "10"},
        {"DECLARE @p VARCHAR(20) SELECT @p = PRECIO FROM ARTICULO WHERE CODIGO = 'A1' SELECT @p", "10.25"},
        // Assigning returns no result set and sets @@ROWCOUNT.
        {"DECLARE @c VARCHAR(10) SELECT @c = CODIGO FROM ARTICULO SELECT @@ROWCOUNT", "3"},
    };
    expectAll(cases);
}

TEST_P(Executor, ExecRunsTextAsANestedBatch)
{
    const Case cases[] = {
        {"EXEC ('SELECT COUNT(*) FROM ARTICULO')", "3"},
        {"EXECUTE ('SELECT ''A'' + ''B''')", "AB"},
        {"DECLARE @s VARCHAR(100) = 'SELECT CODIGO FROM ARTICULO WHERE PRECIO < ' + '5' EXEC (@s)", "A2|A3"},
        {"EXEC sp_executesql N'SELECT MAX(CODIGO) FROM ARTICULO'", "A3"},
        // The nested batch has variables of its own: the outer ones are not seen.
        {"DECLARE @a INT = 1 EXEC ('SELECT @a')", "ERR 137"},
        {"EXEC ('DECLARE @a INT = 2 SELECT @a') ", "2"},
        // It shares the session: its changes, its transactions and its date format stay.
        {"EXEC ('INSERT INTO ARTICULO VALUES (''X1'', 1)') SELECT @@ROWCOUNT, COUNT(*) FROM ARTICULO", "1,4"},
        {"EXEC ('BEGIN TRAN') SELECT @@TRANCOUNT", "1"},
        {"EXEC ('ROLLBACK') SELECT @@TRANCOUNT", "0"},
        {"EXEC ('SET DATEFORMAT dmy') DECLARE @d DATETIME = '02/01/2020' SELECT @d", "2020-01-02 00:00:00.000"},
        {"SET DATEFORMAT mdy", ""},
        {"EXEC ('SELECT FROM')", "ERR 156"},
        {"EXEC no_such_procedure", "ERR 2812"},
    };
    expectAll(cases);
}

TEST_P(Executor, ParametersBindByNameInAnyCase)
{
    QHash<QString, Variant> params;
    params.insert(QStringLiteral("Codigo"), Variant(QStringLiteral("A2")));
    params.insert(QStringLiteral("precio"), Variant(7.5));
    ExecResult r = session->execute(
        QStringLiteral("UPDATE ARTICULO SET PRECIO = :Precio WHERE CODIGO = :CODIGO "
                       "SELECT CODIGO, PRECIO FROM ARTICULO WHERE CODIGO = :codigo"),
        params);
    ASSERT_EQ(r.resultSets.size(), 1);
    EXPECT_EQ(rowsText(r.resultSets.first()), "A2,7.5");
    EXPECT_EQ(r.rowsAffected, 1);
    try {
        session->execute(QStringLiteral("SELECT :Falta"), params);
        ADD_FAILURE() << "an unknown parameter must fail";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), 137);
    }
}

// Rows whose texts repeat the row before, or nearly do, each come back with their own text.
TEST_P(Executor, TextsRepeatedFromRowToRowComeBackAsTheyAre)
{
    ASSERT_EQ(run("CREATE TABLE ESTADOS (N INT NOT NULL, ESTADO VARCHAR(20) NULL, DESTINO VARCHAR(20) NULL)\n"
                  "INSERT INTO ESTADOS VALUES (1, 'Pendiente', 'Taller'), (2, 'Pendiente', 'Taller'), "
                  "(3, 'pendiente', 'Taller '), (4, 'Pendiente', NULL), (5, 'Peña', ''), (6, 'Peña', ''), "
                  "(7, 'Pendient', 'Almacén'), (8, 'Pendiente', 'Almacén')"),
              QString());
    ExecResult r = session->execute(QStringLiteral("SELECT N, ESTADO, DESTINO FROM ESTADOS ORDER BY N"));
    ASSERT_EQ(r.resultSets.size(), 1);
    const QList<QList<Variant>> &filas = r.resultSets.first().rows;
    const QStringList estados{"Pendiente", "Pendiente", "pendiente", "Pendiente", "Peña", "Peña", "Pendient", "Pendiente"};
    const QStringList destinos{"Taller", "Taller", "Taller ", "", "", "", "Almacén", "Almacén"};
    ASSERT_EQ(filas.size(), estados.size());
    for (qsizetype i = 0; i < filas.size(); ++i) {
        EXPECT_EQ(filas[i][1], Variant(estados[i])) << i;
        if (i == 3)
            EXPECT_TRUE(filas[i][2].isNull());
        else
            EXPECT_EQ(filas[i][2], Variant(destinos[i])) << i;
    }
}
