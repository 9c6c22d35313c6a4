/*
 * Checks two yes-or-no questions about a piece of SQL text: whether it is one single reading
 * SELECT, and whether it is one query that gives rows back, comments allowed. Each test walks a
 * table of texts with the expected answer, and no database is involved. The two tables share
 * several texts, and the answers part over comments: "SELECT 1 -- note" fails the first question
 * and passes the second.
 */
#include "platform/server/SentenciaSelect.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct CasoSentencia
{
    const char *Texto;
    // The answer expected from whichever function the test calls, so in the second table it
    // belongs to EsConsultaUnica.
    bool EsSelectUnica;
};

} // namespace

TEST(SentenciaSelect, AcceptsOnlyOneReadingSelect)
{
    // The last text is one SELECT: after the opening quote, the doubled quote is a character of
    // the literal, which runs on to the final quote and takes in the semicolon, the DROP and the
    // dashes.
    const CasoSentencia Casos[] = {
        {"SELECT A.CODIGO, B.NOMBRE FROM ARTICULO A INNER JOIN COMPONEN B ON  A.CODIGO = B.CODIGO "
         "WHERE A.CODIGO = 'X' ORDER BY 1 DESC", true},
        {"SELECT CLIENTE, SUM(IMPORTE) FROM FACTURAS GROUP BY CLIENTE HAVING SUM(IMPORTE) > 0", true},
        {"SELECT 1 UNION ALL SELECT 2", true},
        {"WITH C AS (SELECT 1 AS N) SELECT N FROM C", true},
        {"  SELECT 1;  ", true},
        // Texts inside literals and quoted names are data, not statements or comments.
        {"SELECT 'a -- b; DELETE FROM T /* x */' AS [X--Y] FROM T", true},
        {"SELECT * FROM T WHERE N IN (SELECT N FROM U)", true},
        // Bound parameters, as the data layer sends them.
        {"SELECT Codigo FROM PROVEEDR WHERE Nombre = :__prm0 AND Codigo > :__prm1", true},
        {"", false},
        {"   ", false},
        {"SELECT 1; SELECT 2", false},
        {"SELECT 1 SELECT 2", false},
        {"SELECT 1; DELETE FROM T", false},
        {"SELECT 1 -- note", false},
        {"SELECT /* note */ 1", false},
        {"SELECT * INTO COPIA FROM T", false},
        {"SELECT 1 UNION SELECT * INTO COPIA FROM T", false},
        {"SELECT @N = 1", false},
        {"UPDATE T SET A = 1", false},
        {"INSERT INTO T VALUES (1)", false},
        {"DELETE FROM T", false},
        {"DROP TABLE T", false},
        {"EXEC sp_algo", false},
        {"TRUNCATE TABLE T", false},
        {"DECLARE @N INT", false},
        {"SELECT FROM", false},
        {"SELECT 'sin cerrar", false},
        {"SELECT 1 WHERE 'x' = ''' ; DROP TABLE T --'", true},
    };
    for (const CasoSentencia &Caso : Casos)
        EXPECT_EQ(server::EsSentenciaSelectUnica(QString::fromUtf8(Caso.Texto)), Caso.EsSelectUnica)
            << Caso.Texto;
}

// Comments are allowed when the question is only whether the text gives rows back.
TEST(SentenciaSelect, AConsultaMayCarryComments)
{
    // A leading WITH decides nothing by itself: the statement after it does, so a WITH before
    // DELETE is refused.
    const CasoSentencia Casos[] = {
        {"SELECT 1 -- note", true},
        {"-- proveedores\nSELECT Nombre FROM PROVEEDR", true},
        {"SELECT /* note */ 1", true},
        {"WITH C AS (SELECT 1 AS N) SELECT N FROM C", true},
        {"WITH P AS (SELECT 1 AS N) DELETE FROM REGACCES", false},
        {"SELECT 1; UPDATE PROVEEDR SET Nombre = 'X'", false},
        {"SELECT * INTO COPIA FROM T", false},
        {"SELECT @N = 1", false},
        {"UPDATE T SET A = 1 -- note", false},
        {"SELECT FROM WHERE", false},
        {"", false},
    };
    for (const CasoSentencia &Caso : Casos)
        EXPECT_EQ(server::EsConsultaUnica(QString::fromUtf8(Caso.Texto)), Caso.EsSelectUnica) << Caso.Texto;
}
