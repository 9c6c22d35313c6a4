// UPDATE and DELETE with a FROM clause, run through a real session on an order database: the
// target is bound to its reference in FROM (by alias, or by the table's name when FROM names the
// table once) and changes exactly the rows SQL Server changes, counted once each in @@ROWCOUNT.
#include "platform/server/Server.h"
#include "platform/server/Session.h"
#include "SqlTestPrinters.h"
#include "TestSites.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace server;

namespace {

// Orders 1, 2 and 5 are of supplier 7 (5 has no lines), 3 and 4 of supplier 8; the line of
// order 6 has no order.
class UpdateFrom : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        m_site = std::make_unique<TestSite>(GetParam());
        if (!m_site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        m_server = m_site->open();
        {
            Session master(m_server, QStringLiteral("master"));
            master.execute(QStringLiteral("CREATE DATABASE PEDIDOS"));
        }
        session = std::make_unique<Session>(m_server, QStringLiteral("PEDIDOS"));
    }

    void TearDown() override
    {
        session.reset();
        m_server.reset();
    }

    // The order tables as the fixture describes them, made again from nothing.
    void fresh()
    {
        session->execute(QStringLiteral("DROP TABLE IF EXISTS LPEDIDOC DROP TABLE IF EXISTS PEDIDOC"));
        session->execute(QStringLiteral(
            "CREATE TABLE PEDIDOC (Numero INT NOT NULL PRIMARY KEY, Proveedor INT NULL, Estado VARCHAR(20) NULL)\n"
            "INSERT INTO PEDIDOC VALUES (1, 7, 'Abierto'), (2, 7, 'Abierto'), (3, 8, 'Abierto'), "
            "  (4, 8, 'Abierto'), (5, 7, 'Abierto')\n"
            "CREATE TABLE LPEDIDOC (Numero INT NOT NULL, Linea INT NOT NULL, Articulo VARCHAR(10) NULL, "
            "  Cantidad DECIMAL(28,8) NULL, Estado VARCHAR(20) NULL, "
            "  CONSTRAINT LPEDIDOC_Clave1 PRIMARY KEY (Numero, Linea))\n"
            "INSERT INTO LPEDIDOC VALUES (1, 1, 'A', 2, 'Pendiente'), (1, 2, 'B', 3, 'Pendiente'), "
            "  (1, 3, 'C', 1, 'Pendiente'), (2, 1, 'A', 5, 'Pendiente'), (2, 2, 'C', 1, 'Pendiente'), "
            "  (3, 1, 'A', 4, 'Pendiente'), (3, 2, 'B', 2, 'Pendiente'), (4, 1, 'B', 7, 'Pendiente'), "
            "  (6, 1, 'D', 9, 'Pendiente')"));
    }

    // The last result set of the batch as text, or "ERR n" for the SQL Server error n.
    QString run(const char *tsql)
    {
        try {
            ExecResult r = session->execute(QString::fromUtf8(tsql));
            return r.resultSets.isEmpty() ? QString() : rowsText(r.resultSets.last());
        } catch (const ServerError &e) {
            return QStringLiteral("ERR %1").arg(e.number());
        }
    }

    struct Change
    {
        const char *statement;
        const char *rowCount; // @@ROWCOUNT after it, or "ERR n"
        const char *check;    // a query run afterwards
        const char *expected;
    };

    // Each case on a fresh database: the statement, @@ROWCOUNT, then what the check reads.
    void expectChanges(const std::vector<Change> &cases)
    {
        for (const Change &c : cases) {
            fresh();
            const std::string counted = std::string(c.statement) + "\nSELECT @@ROWCOUNT";
            EXPECT_EQ(run(counted.c_str()).toStdString(), c.rowCount) << c.statement;
            EXPECT_EQ(run(c.check).toStdString(), c.expected) << c.statement << "\n  then: " << c.check;
        }
    }

    std::unique_ptr<TestSite> m_site;
    std::shared_ptr<Server> m_server;
    std::unique_ptr<Session> session;
};

const char *const kFinished = "SELECT Numero, Linea FROM LPEDIDOC WHERE Estado = 'Terminado' ORDER BY 1, 2";
const char *const kFinishedOrders = "SELECT Numero FROM PEDIDOC WHERE Estado = 'Terminado' ORDER BY 1";
const char *const kLines = "SELECT Numero, Linea FROM LPEDIDOC ORDER BY 1, 2";
const char *const kOrders = "SELECT Numero FROM PEDIDOC ORDER BY 1";

const char *const kLinesOf7 = "1,1|1,2|1,3|2,1|2,2";
const char *const kLinesOf8 = "3,1|3,2|4,1";
const char *const kAllLines = "1,1|1,2|1,3|2,1|2,2|3,1|3,2|4,1|6,1";
const char *const kAllButLinesOf7 = "3,1|3,2|4,1|6,1";
const char *const kAllButLinesOf8 = "1,1|1,2|1,3|2,1|2,2|6,1";

KRM_ON_EVERY_ENGINE(UpdateFrom);

} // namespace

TEST_P(UpdateFrom, UpdateChangesTheRowsOfTheTargetReference)
{
    expectChanges({
        // the target named by the table's name, aliased in FROM
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = L.Numero "
         "WHERE P.Proveedor = 7", "5", kFinished, kLinesOf7},
        {"UPDATE dbo.LPEDIDOC SET Estado = 'Terminado' FROM PEDIDOC AS P INNER JOIN dbo.LPEDIDOC AS L "
         "ON L.Numero = P.Numero WHERE P.Proveedor = 8", "3", kFinished, kLinesOf8},
        // the target named by its alias
        {"UPDATE L SET Estado = 'Terminado' FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = L.Numero "
         "WHERE P.Proveedor = 7", "5", kFinished, kLinesOf7},
        // the target after other tables of FROM, aliased or not
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM PEDIDOC P JOIN LPEDIDOC L ON L.Numero = P.Numero "
         "WHERE P.Proveedor = 8", "3", kFinished, kLinesOf8},
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM PEDIDOC P JOIN LPEDIDOC ON LPEDIDOC.Numero = P.Numero "
         "WHERE P.Proveedor = 8", "3", kFinished, kLinesOf8},
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM LPEDIDOC JOIN PEDIDOC ON PEDIDOC.Numero = LPEDIDOC.Numero "
         "WHERE PEDIDOC.Proveedor = 7", "5", kFinished, kLinesOf7},
        // comma joins
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM PEDIDOC p, LPEDIDOC l "
         "WHERE l.Numero = p.Numero AND p.Proveedor = 7", "5", kFinished, kLinesOf7},
        {"UPDATE l SET Estado = 'Terminado' FROM LPEDIDOC l, PEDIDOC p "
         "WHERE l.Numero = p.Numero AND p.Proveedor = 8", "3", kFinished, kLinesOf8},
        // inside a join tree: on the left of a nested join, and between two joins
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM PEDIDOC P JOIN (LPEDIDOC L JOIN PEDIDOC Q "
         "ON Q.Numero = L.Numero) ON P.Numero = L.Numero WHERE Q.Proveedor = 7 AND L.Articulo <> 'C'", "3",
         kFinished, "1,1|1,2|2,1"},
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM (SELECT 'B' AS Articulo UNION ALL SELECT 'C') X "
         "JOIN LPEDIDOC L ON L.Articulo = X.Articulo JOIN PEDIDOC P ON P.Numero = L.Numero "
         "WHERE P.Proveedor = 7", "3", kFinished, "1,2|1,3|2,2"},
        // left joins, the target on either side
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM LPEDIDOC L LEFT JOIN PEDIDOC P ON P.Numero = L.Numero "
         "WHERE P.Numero IS NULL", "1", kFinished, "6,1"},
        {"UPDATE L SET Estado = ISNULL(P.Estado, 'Terminado') FROM LPEDIDOC L LEFT JOIN PEDIDOC P "
         "ON P.Numero = L.Numero AND P.Proveedor = 8", "9", kFinished, "1,1|1,2|1,3|2,1|2,2|6,1"},
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM PEDIDOC P LEFT JOIN LPEDIDOC L ON L.Numero = P.Numero "
         "WHERE P.Proveedor = 7", "5", kFinished, kLinesOf7},
        {"UPDATE L SET Estado = 'Terminado' FROM PEDIDOC P LEFT JOIN (LPEDIDOC L JOIN PEDIDOC Q "
         "ON Q.Numero = L.Numero AND L.Articulo = 'A') ON L.Numero = P.Numero WHERE P.Proveedor = 7", "2",
         kFinished, "1,1|2,1"},
        // a correlated subquery in SET
        {"UPDATE LPEDIDOC SET Cantidad = (SELECT SUM(X.Cantidad) FROM LPEDIDOC X WHERE X.Numero = L.Numero) "
         "FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = L.Numero WHERE P.Proveedor = 8", "3",
         "SELECT Numero, Linea, CAST(Cantidad AS INT) FROM LPEDIDOC WHERE Numero > 2 ORDER BY 1, 2",
         "3,1,6|3,2,6|4,1,7|6,1,9"},
        {"UPDATE L SET Cantidad = (SELECT COUNT(*) FROM LPEDIDOC X WHERE X.Numero = L.Numero) "
         "FROM LPEDIDOC L LEFT JOIN PEDIDOC P ON P.Numero = L.Numero WHERE P.Numero IS NULL OR P.Proveedor = 8", "4",
         "SELECT Numero, Linea, CAST(Cantidad AS INT) FROM LPEDIDOC WHERE Numero > 2 ORDER BY 1, 2",
         "3,1,2|3,2,2|4,1,1|6,1,1"},
        // a correlated subquery with ISNULL(SUM(...), 0) naming the target by its table's name,
        // rows chosen by LEN
        {"UPDATE PEDIDOC SET Proveedor = (SELECT ISNULL(SUM(Cantidad), 0) FROM LPEDIDOC WHERE Numero = PEDIDOC.Numero "
         "AND Articulo >= 'B') WHERE LEN(Estado) = 7", "5", "SELECT Numero, Proveedor FROM PEDIDOC ORDER BY 1",
         "1,4|2,1|3,2|4,7|5,0"},
        // the target, not in FROM, set from a grouped derived table of a self-join on a prefix
        // (LIKE column + '%') and a length
        {"UPDATE LPEDIDOC SET Cantidad = Vista.Total FROM (SELECT L.Numero, L.Linea, SUM(L2.Cantidad) Total "
         "FROM LPEDIDOC L JOIN LPEDIDOC L2 ON L.Numero <> 0 AND L2.Articulo LIKE L.Articulo + '%' AND LEN(L2.Articulo) = 1 "
         "WHERE L.Numero = 1 GROUP BY L.Numero, L.Linea) Vista "
         "WHERE LPEDIDOC.Numero = Vista.Numero AND LPEDIDOC.Linea = Vista.Linea", "3",
         "SELECT Numero, Linea, CAST(Cantidad AS INT) FROM LPEDIDOC WHERE Numero < 3 ORDER BY 1, 2",
         "1,1,11|1,2,12|1,3,2|2,1,5|2,2,1"},
        // a batch of inserts, each ended by ";"
        {"INSERT INTO PEDIDOC (Numero, Proveedor) VALUES (10, 9); INSERT INTO PEDIDOC (Numero, Proveedor) VALUES (11, 9); ",
         "1", "SELECT Numero FROM PEDIDOC WHERE Proveedor = 9 ORDER BY 1", "10|11"},
        // a target row the join matches several times is changed and counted once
        {"UPDATE P SET Estado = 'Terminado' FROM PEDIDOC P JOIN LPEDIDOC L ON L.Numero = P.Numero", "4",
         kFinishedOrders, "1|2|3|4"},
        {"UPDATE PEDIDOC SET Estado = 'Terminado' FROM PEDIDOC LEFT JOIN LPEDIDOC L ON L.Numero = PEDIDOC.Numero "
         "WHERE L.Articulo = 'A' OR L.Numero IS NULL", "4", kFinishedOrders, "1|2|3|5"},
        // a target not in FROM is a table of its own, crossed with FROM
        {"UPDATE PEDIDOC SET Estado = 'Terminado' FROM LPEDIDOC L WHERE L.Numero = PEDIDOC.Numero "
         "AND L.Articulo = 'B'", "3", kFinishedOrders, "1|3|4"},
        // a table twice: the target is its reference without an alias, or the alias named
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM LPEDIDOC JOIN LPEDIDOC B ON B.Numero = LPEDIDOC.Numero "
         "AND B.Linea = 3", "3", kFinished, "1,1|1,2|1,3"},
        {"UPDATE B SET Estado = 'Terminado' FROM LPEDIDOC A JOIN LPEDIDOC B ON B.Numero = A.Numero "
         "AND A.Articulo = 'C' AND B.Articulo <> 'C'", "3", kFinished, "1,1|1,2|2,1"},
        // ... and under two aliases the table's name is ambiguous
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM LPEDIDOC A JOIN LPEDIDOC B ON B.Numero = A.Numero",
         "ERR 8154", kFinished, ""},
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM LPEDIDOC A, PEDIDOC P, LPEDIDOC B "
         "WHERE A.Numero = P.Numero AND B.Numero = P.Numero", "ERR 8154", kFinished, ""},
        // an aliased table is known by its alias only
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = LPEDIDOC.Numero",
         "ERR 4104", kFinished, ""},
        {"UPDATE LPEDIDOC SET Estado = 'Terminado' FROM LPEDIDOC L WHERE LPEDIDOC.Numero = 1", "ERR 4104",
         kFinished, ""},
        {"UPDATE LPEDIDOC SET Cantidad = LPEDIDOC.Cantidad + 1 FROM LPEDIDOC L", "ERR 4104",
         "SELECT SUM(CAST(Cantidad AS INT)) FROM LPEDIDOC", "34"},
    });
}

TEST_P(UpdateFrom, DeleteRemovesTheRowsOfTheTargetReference)
{
    expectChanges({
        {"DELETE LPEDIDOC FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = L.Numero WHERE P.Proveedor = 7", "5",
         kLines, kAllButLinesOf7},
        {"DELETE L FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = L.Numero WHERE P.Proveedor = 7", "5",
         kLines, kAllButLinesOf7},
        {"DELETE FROM LPEDIDOC FROM PEDIDOC P JOIN LPEDIDOC L ON L.Numero = P.Numero WHERE P.Proveedor = 8", "3",
         kLines, kAllButLinesOf8},
        {"DELETE LPEDIDOC FROM PEDIDOC P JOIN LPEDIDOC ON LPEDIDOC.Numero = P.Numero WHERE P.Proveedor = 8", "3",
         kLines, kAllButLinesOf8},
        {"DELETE LPEDIDOC FROM PEDIDOC p, LPEDIDOC l WHERE l.Numero = p.Numero AND p.Proveedor = 7", "5",
         kLines, kAllButLinesOf7},
        {"DELETE l FROM LPEDIDOC l, PEDIDOC p WHERE l.Numero = p.Numero AND p.Proveedor = 8", "3",
         kLines, kAllButLinesOf8},
        {"DELETE LPEDIDOC FROM PEDIDOC P JOIN (LPEDIDOC L JOIN PEDIDOC Q ON Q.Numero = L.Numero) "
         "ON P.Numero = L.Numero WHERE Q.Proveedor = 7 AND L.Articulo <> 'C'", "3",
         kLines, "1,3|2,2|3,1|3,2|4,1|6,1"},
        {"DELETE LPEDIDOC FROM (SELECT 'B' AS Articulo UNION ALL SELECT 'C') X JOIN LPEDIDOC L "
         "ON L.Articulo = X.Articulo JOIN PEDIDOC P ON P.Numero = L.Numero WHERE P.Proveedor = 7", "3",
         kLines, "1,1|2,1|3,1|3,2|4,1|6,1"},
        {"DELETE LPEDIDOC FROM LPEDIDOC L LEFT JOIN PEDIDOC P ON P.Numero = L.Numero WHERE P.Numero IS NULL", "1",
         kLines, "1,1|1,2|1,3|2,1|2,2|3,1|3,2|4,1"},
        {"DELETE L FROM PEDIDOC P LEFT JOIN LPEDIDOC L ON L.Numero = P.Numero WHERE P.Proveedor = 7", "5",
         kLines, kAllButLinesOf7},
        {"DELETE L FROM PEDIDOC P LEFT JOIN (LPEDIDOC L JOIN PEDIDOC Q ON Q.Numero = L.Numero "
         "AND L.Articulo = 'A') ON L.Numero = P.Numero WHERE P.Proveedor = 7", "2",
         kLines, "1,2|1,3|2,2|3,1|3,2|4,1|6,1"},
        {"DELETE LPEDIDOC FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = L.Numero "
         "WHERE L.Cantidad < (SELECT MAX(X.Cantidad) FROM LPEDIDOC X WHERE X.Numero = L.Numero)", "4",
         kLines, "1,2|2,1|3,1|4,1|6,1"},
        {"DELETE P FROM PEDIDOC P JOIN LPEDIDOC L ON L.Numero = P.Numero", "4", kOrders, "5"},
        {"DELETE PEDIDOC FROM LPEDIDOC L WHERE L.Numero = PEDIDOC.Numero AND L.Articulo = 'C'", "2",
         kOrders, "3|4|5"},
        {"DELETE LPEDIDOC FROM LPEDIDOC JOIN LPEDIDOC B ON B.Numero = LPEDIDOC.Numero AND B.Linea = 3", "3",
         kLines, "2,1|2,2|3,1|3,2|4,1|6,1"},
        {"DELETE LPEDIDOC FROM LPEDIDOC A JOIN LPEDIDOC B ON B.Numero = A.Numero", "ERR 8154", kLines, kAllLines},
        {"DELETE LPEDIDOC FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = L.Numero WHERE LPEDIDOC.Numero = 1",
         "ERR 4104", kLines, kAllLines},
    });
}

// Keys that clash half-way through are checked on the final rows: the statement is redone in
// two phases, which must pick the same target rows with the same new values.
TEST_P(UpdateFrom, KeyClashesHalfWayAreCheckedOnTheFinalRows)
{
    const char *const shifted7 = "1,2|1,3|1,4|2,2|2,3|3,1|3,2|4,1|6,1";
    expectChanges({
        {"UPDATE L SET Linea = L.Linea + 1 FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = L.Numero "
         "WHERE P.Proveedor = 7", "5", kLines, shifted7},
        {"UPDATE LPEDIDOC SET Linea = L.Linea + 1 FROM PEDIDOC P JOIN LPEDIDOC L ON L.Numero = P.Numero "
         "WHERE P.Proveedor = 7", "5", kLines, shifted7},
        {"UPDATE LPEDIDOC SET Linea = l.Linea + 1 FROM PEDIDOC p, LPEDIDOC l "
         "WHERE l.Numero = p.Numero AND p.Proveedor = 7", "5", kLines, shifted7},
        // order 5 has no lines: the left join gives it a row without a target row
        {"UPDATE LPEDIDOC SET Linea = L.Linea + 1 FROM PEDIDOC P LEFT JOIN LPEDIDOC L ON L.Numero = P.Numero "
         "WHERE P.Proveedor = 7", "5", kLines, shifted7},
        {"UPDATE L SET Linea = L.Linea + 1 FROM LPEDIDOC L LEFT JOIN PEDIDOC P ON P.Numero = L.Numero "
         "WHERE P.Proveedor = 7", "5", kLines, shifted7},
        // the target inside a parenthesised join
        {"UPDATE LPEDIDOC SET Linea = L.Linea + 1 FROM PEDIDOC P JOIN (LPEDIDOC L JOIN PEDIDOC Q "
         "ON Q.Numero = L.Numero) ON P.Numero = L.Numero WHERE Q.Proveedor = 7", "5", kLines, shifted7},
        {"UPDATE L SET Linea = L.Linea + 1 FROM PEDIDOC P LEFT JOIN (LPEDIDOC L JOIN PEDIDOC Q "
         "ON Q.Numero = L.Numero) ON L.Numero = P.Numero WHERE P.Proveedor = 7", "5", kLines, shifted7},
        // each target row once, though the join matches it three times
        {"UPDATE A SET Linea = A.Linea + 1 FROM LPEDIDOC A JOIN LPEDIDOC B ON B.Numero = A.Numero "
         "WHERE A.Numero = 1", "3", kLines, "1,2|1,3|1,4|2,1|2,2|3,1|3,2|4,1|6,1"},
        {"UPDATE LPEDIDOC SET Linea = Linea + 1 FROM PEDIDOC P WHERE P.Numero = LPEDIDOC.Numero "
         "AND P.Proveedor = 7", "5", kLines, shifted7},
        // a clash that stays leaves nothing changed
        {"UPDATE L SET Linea = 1 FROM LPEDIDOC L JOIN PEDIDOC P ON P.Numero = L.Numero WHERE P.Proveedor = 7",
         "ERR 2627", kLines, kAllLines},
    });
}
