// Statements that differ only in their literal values share one translation: the values are
// bound at each run, and every result is the one SQL Server gives for the text as written.
#include "platform/server/Builtins.h"
#include "platform/server/Server.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/Session.h"
#include "platform/server/TranslationCache.h"
#include "SqlTestPrinters.h"

#include "TestSites.h"

#include <gtest/gtest.h>

using namespace server;

namespace {

// Each test gets a site for the engine it is parameterised on, a new PRUEBA database and one
// session on it. The tests check two things: the rows or error number a statement gives, read as
// text through run(), and how many translations were made meanwhile, read from TranslationCache.
// Expected results are worked out from the four rows that SetUp inserts, so a change to those rows
// changes expectations throughout.
class LiteralParameterisation : public ::testing::TestWithParam<Engine>
{
public:
    void SetUp() override
    {
        m_site = std::make_unique<TestSite>(GetParam());
        // GTEST_SKIP returns from SetUp at once, with m_server and session still null. TearDown
        // runs even then, and resetting a null pointer does nothing.
        if (!m_site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        registerFoundationObjects();
        m_server = m_site->open();
        {
            // The block ends the session on master before the one on the new database is opened.
            Session master(m_server, QStringLiteral("master"));
            master.execute(QStringLiteral("CREATE DATABASE PRUEBA"));
        }
        session = std::make_unique<Session>(m_server, QStringLiteral("PRUEBA"));
        // The rows are chosen for the cases below. CODIGO 'A0001' exists under EMPRESA '1' and
        // '2', so only both columns together identify a row. The names hold a quote, a question
        // mark and a letter beyond ASCII, and one ALTA is NULL, which no date comparison selects.
        session->execute(QStringLiteral(
            "CREATE TABLE ARTICULO (EMPRESA CHAR(1) NOT NULL, CODIGO VARCHAR(10) NOT NULL, "
            "  NOMBRE VARCHAR(30) NULL, PRECIO DECIMAL(12,2) NULL, ALTA DATETIME NULL, "
            "  CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (EMPRESA, CODIGO))\n"
            "INSERT INTO ARTICULO VALUES ('1', 'A0001', 'O''Brien', 10.50, '2020-01-02'), "
            "  ('1', 'A0002', 'Tuerca', 3, '2020-02-01'), ('1', 'A0003', 'a?b', 7.25, NULL), "
            "  ('2', 'A0001', N'Peña', 100, '2019-12-31 10:30:00')"));
    }

    // The source texts are UTF-8, so decoding them here keeps literals such as N'Peña' intact.
    QString run(const char *tsql) { return run(QString::fromUtf8(tsql)); }

    // Rows as "a,b|c,d", or "ERR n" for the SQL Server error n.
    QString run(const QString &tsql)
    {
        try {
            ExecResult r = session->execute(tsql);
            // Only the last result set is turned into text. A statement without a result set gives
            // "", and so does a query that finds no rows, so an expected "" cannot tell the two
            // apart.
            return r.resultSets.isEmpty() ? QString() : rowsText(r.resultSets.last());
        } catch (const ServerError &e) {
            return QStringLiteral("ERR %1").arg(e.number());
        }
    }

    void TearDown() override
    {
        // The session was made on the server, so it goes first; the site is left to the fixture's
        // destructor and outlives both.
        session.reset();
        m_server.reset();
    }

    // Members are destroyed in reverse order of declaration: session, server, site. This is the
    // order TearDown follows too, so keep the declarations as they are.
    std::unique_ptr<TestSite> m_site;
    std::shared_ptr<Server> m_server;
    std::unique_ptr<Session> session;
};

struct ParameterCase
{
    // Read as UTF-8, like the expected text.
    const char *tsql;
    const char *expected;
    bool reused;          // translated already by an earlier case of the same shape
};

// Runs the cases in order on the fixture's one session, so a case sees the rows and the
// translations left by those before it. Moving a case marked as reused ahead of the one that first
// has its shape makes it fail.
void runCases(LiteralParameterisation &t, std::initializer_list<ParameterCase> cases)
{
    for (const ParameterCase &c : cases) {
        // The counter belongs to the class and keeps growing across statements and tests, so only
        // the difference around one run means something.
        const qint64 before = TranslationCache::translationsMade();
        EXPECT_EQ(t.run(c.tsql), QString::fromUtf8(c.expected)) << c.tsql;
        // Only true is checked. A case marked false makes no claim, and passes whether or not a
        // translation was made for it.
        if (c.reused) {
            EXPECT_EQ(TranslationCache::translationsMade(), before) << c.tsql;
        }
    }
}

} // namespace

KRM_ON_EVERY_ENGINE(LiteralParameterisation);

TEST_P(LiteralParameterisation, KeyedWindowsOfOneShapeShareTheirTranslation)
{
    // QString::arg replaces every occurrence of the lowest numbered marker, so the three calls
    // give the row count, then EMPRESA in both places, then CODIGO. With 2, 1 and A0001 the window
    // holds the first two rows after the key (1, A0001).
    const char *shape = "SELECT TOP %1 EMPRESA, CODIGO FROM ARTICULO WHERE (EMPRESA = '%2' AND CODIGO > '%3') "
                        "OR (EMPRESA > '%2') ORDER BY EMPRESA ASC, CODIGO ASC";
    const qint64 before = TranslationCache::translationsMade();
    EXPECT_EQ(run(QString::fromLatin1(shape).arg(2).arg(1).arg(QStringLiteral("A0001"))), "1,A0002|1,A0003");
    EXPECT_EQ(TranslationCache::translationsMade(), before + 1);
    // The row count is part of the shape (an engine plans a limit it knows once): each count
    // is translated once, and shared by every window of that count.
    EXPECT_EQ(run(QString::fromLatin1(shape).arg(1000).arg(1).arg(QStringLiteral("A0002"))), "1,A0003|2,A0001");
    EXPECT_EQ(run(QString::fromLatin1(shape).arg(5).arg(2).arg(QStringLiteral("A0001"))), "");
    // One translation each for TOP 2, TOP 1000 and TOP 5. The TOP 5 window starts after the last
    // key and is empty, but its shape is counted all the same.
    EXPECT_EQ(TranslationCache::translationsMade(), before + 3);
    EXPECT_EQ(run(QString::fromLatin1(shape).arg(2).arg(1).arg(QStringLiteral("A0002"))), "1,A0003|2,A0001");
    EXPECT_EQ(run(QString::fromLatin1(shape).arg(1000).arg(1).arg(QStringLiteral("A0001"))),
              "1,A0002|1,A0003|2,A0001");
    // TOP 2 and TOP 1000 again, with other keys: the count has not moved.
    EXPECT_EQ(TranslationCache::translationsMade(), before + 3);
    // TOP 1 is a shape of its own (a query over its single row needs no ordering), shared by
    // every TOP 1 window.
    EXPECT_EQ(run(QString::fromLatin1(shape).arg(1).arg(2).arg(QString())), "2,A0001");
    EXPECT_EQ(run(QString::fromLatin1(shape).arg(1).arg(1).arg(QStringLiteral("A0001"))), "1,A0002");
    EXPECT_EQ(TranslationCache::translationsMade(), before + 4);
}

TEST_P(LiteralParameterisation, OneRowOfADerivedTableIsTheRowItsOwnOrderChose)
{
    // The outer ordering of a TOP 1 derived table is dropped: the row is still the one the
    // inner ordering picked, and a larger TOP keeps the outer ordering.
    const char *prior = "SELECT * FROM (SELECT TOP %1 EMPRESA, CODIGO FROM ARTICULO WHERE (EMPRESA = '%2' AND "
                        "CODIGO < '%3') OR (EMPRESA < '%2') ORDER BY EMPRESA DESC, CODIGO DESC) AS C "
                        "ORDER BY EMPRESA ASC, CODIGO ASC";
    // Three rows come before (2, A0001), all of EMPRESA '1'. The inner descending order picks the
    // last, A0003; an ascending order applied before the TOP would have picked A0001.
    EXPECT_EQ(run(QString::fromLatin1(prior).arg(1).arg(2).arg(QStringLiteral("A0001"))), "1,A0003");
    EXPECT_EQ(run(QString::fromLatin1(prior).arg(1).arg(1).arg(QStringLiteral("A0001"))), "");
    // The inner order takes A0003 and then A0002, and the outer one turns them round. Losing the
    // outer order would show here as a reversed result.
    EXPECT_EQ(run(QString::fromLatin1(prior).arg(2).arg(2).arg(QStringLiteral("A0001"))), "1,A0002|1,A0003");
    EXPECT_EQ(run(QString::fromLatin1(prior).arg(3).arg(2).arg(QStringLiteral("A0002"))),
              "1,A0002|1,A0003|2,A0001");
}

TEST_P(LiteralParameterisation, ValuesAreTheTextsAsWritten)
{
    // Characters with a meaning in SQL, "?" and "--", must stay plain text inside a literal. The
    // C++ literals with \x02 are split in two because a hexadecimal escape takes all the hex
    // digits that follow: "\x02b" would be the one character 0x2B. In the decimal cases PRECIO
    // 7.25 lies between 7.24 and 7.26, so a value kept from the earlier run would return A0003
    // wrongly.
    runCases(*this, {
        {"SELECT CODIGO FROM ARTICULO WHERE NOMBRE = 'O''Brien'", "A0001", false},
        {"SELECT CODIGO FROM ARTICULO WHERE NOMBRE = 'a?b'", "A0003", true},
        {"SELECT CODIGO FROM ARTICULO WHERE NOMBRE = '--'", "", true},
        {"SELECT CODIGO FROM ARTICULO WHERE NOMBRE = N'Peña'", "A0001", false},
        {"SELECT CODIGO FROM ARTICULO WHERE NOMBRE = N'Tuerca'", "A0002", true},
        // A text holding U+0002 (the shape's literal mark) is translated as it stands.
        {"SELECT CODIGO FROM ARTICULO WHERE NOMBRE = 'a\x02" "b'", "", false},
        {"SELECT CODIGO FROM ARTICULO WHERE NOMBRE = 'a\x02" "b' OR NOMBRE = 'Tuerca'", "A0002", false},
        // The same text sent again is found as it was the first time.
        {"SELECT CODIGO FROM ARTICULO WHERE NOMBRE = N'Tuerca'", "A0002", true},
        // Integer and decimal literals are different shapes; each compares by value.
        {"SELECT CODIGO FROM ARTICULO WHERE EMPRESA = 1 AND PRECIO > 8", "A0001", false},
        {"SELECT CODIGO FROM ARTICULO WHERE EMPRESA = 1 AND PRECIO > 3", "A0001|A0003", true},
        // A decimal's number of decimals is its scale, part of the shape.
        {"SELECT CODIGO FROM ARTICULO WHERE EMPRESA = 1 AND PRECIO > 7.5", "A0001", false},
        {"SELECT CODIGO FROM ARTICULO WHERE EMPRESA = 1 AND PRECIO > 7.1", "A0001|A0003", true},
        {"SELECT CODIGO FROM ARTICULO WHERE EMPRESA = 1 AND PRECIO > 7.24", "A0001|A0003", false},
        {"SELECT CODIGO FROM ARTICULO WHERE EMPRESA = 1 AND PRECIO > 7.26", "A0001", true},
        {"SELECT CODIGO FROM ARTICULO WHERE EMPRESA = 1 AND PRECIO > -1", "A0001|A0002|A0003", false},
    });
}

TEST_P(LiteralParameterisation, DateLiteralsReadInTheSessionDateFormat)
{
    // The session starts out reading the month first: '01/02/2020' is 2 January, the ALTA of
    // A0001. '31/12/2019' has no month 31 and gives error 242, yet it shares the shape of the
    // valid dates, so the error has to come from the value of that run and not from the
    // translation.
    runCases(*this, {
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA = '01/02/2020'", "A0001", false},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA = '02/01/2020'", "A0002", true},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA > '12/31/2019 10:00:00'", "A0001|A0002|A0001", false},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA > '12/31/2019 11:00:00'", "A0001|A0002", true},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA = '2020-02-01'", "A0002", true},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA = '31/12/2019'", "ERR 242", true},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA BETWEEN '01/01/2020' AND '01/31/2020'", "A0001", false},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA BETWEEN '01/01/2020' AND '02/29/2020'", "A0001|A0002", true},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA IN ('02/01/2020', '2019-12-31 10:30:00')", "A0002|A0001", false},
        {"INSERT INTO ARTICULO (EMPRESA, CODIGO, ALTA) VALUES ('4', 'C1', '12/25/2021')", "", false},
        {"INSERT INTO ARTICULO (EMPRESA, CODIGO, ALTA) VALUES ('4', 'C2', '12/26/2021 08:15:00')", "", true},
        {"SELECT CODIGO, ALTA FROM ARTICULO WHERE EMPRESA = '4'", "C1,2021-12-25 00:00:00.000|C2,2021-12-26 08:15:00.000", false},
        {"INSERT INTO ARTICULO (EMPRESA, CODIGO, ALTA) VALUES ('4', 'C3', '25/12/2021')", "ERR 242", true},
    });
    // The same texts now read day first, so the answers swap: '01/02/2020' is 1 February and finds
    // A0002. A date kept as it was converted under the former format would still find A0001.
    session->setDateFormat(QStringLiteral("dd/mm/yyyy"));
    runCases(*this, {
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA = '01/02/2020'", "A0002", false},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA = '02/01/2020'", "A0001", true},
        {"SELECT CODIGO FROM ARTICULO WHERE ALTA < '31/12/2019 11:00:00'", "A0001", false},
    });
    // An assignment converts the literal the same way.
    EXPECT_EQ(run("UPDATE ARTICULO SET ALTA = '03/04/2021' WHERE CODIGO = 'A0003'"), "");
    // Day first, '03/04/2021' is 3 April; month first it would have been stored as 4 March.
    EXPECT_EQ(run("SELECT ALTA FROM ARTICULO WHERE CODIGO = 'A0003'"), "2021-04-03 00:00:00.000");
}

TEST_P(LiteralParameterisation, PlusOfAStringLiteralFollowsTheOtherOperand)
{
    // The literal's type cannot be settled from the literal alone: '10' beside EMPRESA '1' gives
    // the text 101, while beside PRECIO 3 it gives the number 13.
    runCases(*this, {
        // A text operand makes "+" a concatenation; a number operand, an addition.
        {"SELECT '10' + EMPRESA FROM ARTICULO WHERE CODIGO = 'A0002'", "101", false},
        {"SELECT '10' + PRECIO FROM ARTICULO WHERE CODIGO = 'A0002'", "13", false},
        {"SELECT '20' + PRECIO FROM ARTICULO WHERE CODIGO = 'A0002'", "23", false},
        {"SELECT 'x' + NOMBRE FROM ARTICULO WHERE CODIGO = 'A0002'", "xTuerca", false},
        {"SELECT NOMBRE + 'y' FROM ARTICULO WHERE CODIGO = 'A0003'", "a?by", false},
    });
}

TEST_P(LiteralParameterisation, LiteralsReadByTheTranslationKeepTheirMeaning)
{
    // These literals shape the statement itself. ORDER BY 1 and ORDER BY 2 name result columns,
    // and a bound value there would be a constant that sorts nothing. The percentages are of four
    // rows: 50 gives two and 75 gives three. The items of an IN list are plain values, so two
    // lists of equal length share a translation.
    runCases(*this, {
        {"SELECT CODIGO, NOMBRE FROM ARTICULO WHERE EMPRESA = '1' ORDER BY 1 DESC", "A0003,a?b|A0002,Tuerca|A0001,O'Brien", false},
        {"SELECT CODIGO, NOMBRE FROM ARTICULO WHERE EMPRESA = '1' ORDER BY 2 DESC", "A0002,Tuerca|A0001,O'Brien|A0003,a?b", false},
        {"SELECT LEFT(NOMBRE, 2) FROM ARTICULO WHERE CODIGO = 'A0002' AND EMPRESA = '1'", "Tu", false},
        {"SELECT LEFT(NOMBRE, 3) FROM ARTICULO WHERE CODIGO = 'A0002' AND EMPRESA = '1'", "Tue", false},
        {"SELECT CODIGO FROM ARTICULO WHERE CODIGO IN ('A0001', 'A0002') AND EMPRESA = '2'", "A0001", false},
        {"SELECT CODIGO FROM ARTICULO WHERE CODIGO IN ('A0003', 'A0002') AND EMPRESA = '2'", "", true},
        {"SELECT TOP 50 PERCENT CODIGO FROM ARTICULO ORDER BY CODIGO, EMPRESA", "A0001|A0001", false},
        {"SELECT TOP 75 PERCENT CODIGO FROM ARTICULO ORDER BY CODIGO, EMPRESA", "A0001|A0001|A0002", false},
    });
}

TEST_P(LiteralParameterisation, ChangesOfOneShapeEachDoTheirOwn)
{
    // Each second statement must act on its own keys. Had the second DELETE run with the first
    // one's values, A0002 would remain and the final count for EMPRESA '1' would be 2 instead of
    // 1, the row A0003.
    runCases(*this, {
        {"INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE) VALUES ('3', 'B1', 'uno')", "", false},
        {"INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE) VALUES ('3', 'B2', 'dos')", "", true},
        {"UPDATE ARTICULO SET PRECIO = 1 WHERE EMPRESA = '3' AND CODIGO = 'B1'", "", false},
        {"UPDATE ARTICULO SET PRECIO = 2 WHERE EMPRESA = '3' AND CODIGO = 'B2'", "", true},
        {"DELETE FROM ARTICULO WHERE EMPRESA = '1' AND CODIGO = 'A0001'", "", false},
        {"DELETE FROM ARTICULO WHERE EMPRESA = '1' AND CODIGO = 'A0002'", "", true},
        {"SELECT EMPRESA, CODIGO, NOMBRE, PRECIO FROM ARTICULO WHERE EMPRESA > '1' ORDER BY EMPRESA, CODIGO",
         "2,A0001,Peña,100|3,B1,uno,1|3,B2,dos,2", false},
        {"SELECT COUNT(*) FROM ARTICULO WHERE EMPRESA = '1'", "1", false},
    });
    // The last statement was the COUNT query, whose result is a single row whatever number it
    // holds.
    EXPECT_EQ(session->lastRowCount(), 1);
}

TEST_P(LiteralParameterisation, ErrorsNameTheTokensOfTheText)
{
    // Runs the valid statement first, so that its shape is already known when the same text comes
    // back with a stray 5 behind it.
    EXPECT_EQ(run("SELECT CODIGO FROM ARTICULO WHERE CODIGO = 'A0001'"), "A0001|A0001");
    try {
        // Called directly because run() keeps only the error number, and the message is what
        // matters here: it must quote the 5 as written, not whatever stands for a literal in the
        // shape.
        session->execute(QStringLiteral("SELECT CODIGO FROM ARTICULO WHERE CODIGO = 'A0001' 5"));
        ADD_FAILURE() << "no error";
    } catch (const ServerError &e) {
        EXPECT_EQ(e.number(), 102);
        EXPECT_EQ(e.message(), QStringLiteral("Incorrect syntax near '5'."));
    }
    EXPECT_EQ(run("SELECT CODIGO FROM ARTICULO WHERE CODIGO = 'A0002' AND EMPRESA = 'x'"), "");
    // The same column compared with a number instead of a text; the CHAR value '1' equals 1 and
    // the row is found.
    EXPECT_EQ(run("SELECT CODIGO FROM ARTICULO WHERE CODIGO = 'A0002' AND EMPRESA = 1"), "A0002");
}

TEST_P(LiteralParameterisation, BackwardWindowsAndSchemaChangesBetweenRuns)
{
    const char *backward = "SELECT EMPRESA, CODIGO FROM (SELECT TOP %1 EMPRESA, CODIGO FROM ARTICULO "
                           "WHERE (EMPRESA = '%2' AND CODIGO < '%3') OR (EMPRESA < '%2') "
                           "ORDER BY EMPRESA DESC, CODIGO DESC) AS C ORDER BY EMPRESA ASC, CODIGO ASC";
    EXPECT_EQ(run(QString::fromLatin1(backward).arg(2).arg(2).arg(QStringLiteral("A0001"))), "1,A0002|1,A0003");
    // Taken after the first TOP 2 window, so that its translation is not counted below.
    const qint64 before = TranslationCache::translationsMade();
    EXPECT_EQ(run(QString::fromLatin1(backward).arg(5).arg(1).arg(QStringLiteral("A0003"))), "1,A0001|1,A0002");
    // Another row count is another shape; the same count with other keys shares it.
    EXPECT_EQ(TranslationCache::translationsMade(), before + 1);
    EXPECT_EQ(run(QString::fromLatin1(backward).arg(2).arg(1).arg(QStringLiteral("A0003"))), "1,A0001|1,A0002");
    EXPECT_EQ(TranslationCache::translationsMade(), before + 1);
    EXPECT_EQ(run("SELECT TOP 1 * FROM ARTICULO WHERE EMPRESA = '1'"), "1,A0001,O'Brien,10.5,2020-01-02 00:00:00.000");
    // A column added since: the shared translation is made again for the new table.
    EXPECT_EQ(run("ALTER TABLE ARTICULO ADD STOCK INT NULL"), "");
    // Only the value of EMPRESA differs from the query before the ALTER TABLE. The former column
    // list would return five values; the new STOCK column must appear, as NULL.
    EXPECT_EQ(run("SELECT TOP 1 * FROM ARTICULO WHERE EMPRESA = '2'"), "2,A0001,Peña,100,2019-12-31 10:30:00.000,NULL");
    EXPECT_EQ(run("UPDATE ARTICULO SET STOCK = 7 WHERE EMPRESA = '1' AND CODIGO = 'A0002'"), "");
    EXPECT_EQ(run("SELECT TOP 1 * FROM ARTICULO WHERE EMPRESA = '1' AND STOCK = 7"), "1,A0002,Tuerca,3,2020-02-01 00:00:00.000,7");
    EXPECT_EQ(run("DROP TABLE ARTICULO"), "");
    // The same shape once more, after the table is gone: a stored translation must not hide error
    // 208, SQL Server's invalid object name.
    EXPECT_EQ(run("SELECT TOP 1 * FROM ARTICULO WHERE EMPRESA = '3'"), "ERR 208");
}
