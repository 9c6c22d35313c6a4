// Two processes post orders on one PostgreSQL site at the same time, each order numbered from
// a counter row read WITH (UPDLOCK) in the order's unit of work (header and lines in one
// transaction): no number is given twice and none is lost. Once with the engine's statements
// as the layer sends them, once through T-SQL sessions as the data module sends its units of
// work.
#include "../ChildProcess.h"
#include "PgServerFixture.h"

#include "platform/server/Session.h"
#include "platform/server/engine/SqlDialect.h"

using namespace server;

namespace {

constexpr int kOrders = 200;
constexpr int kLines = 3;

class PostgresRaceTest : public PgServerFixture
{
protected:
    // Two children of `childTest` posting their orders at once as `role`.
    void raceOfTwo(const char *childTest, const QByteArray &role)
    {
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (int p = 1; p <= 2; ++p) {
            children.push_back(std::make_unique<ChildProcess>(
                childTest,
                QList<QPair<QByteArray, QByteArray>>{{"KRM_CHILD_ROLE", role},
                                                     {"KRM_CHILD_PROCESS", QByteArray::number(p)}}
                    + site->childEnvironment()));
            ASSERT_TRUE(children.back()->started());
            ASSERT_EQ(children.back()->waitFor("READY"), QByteArray::number(p));
        }
        // Both at once.
        for (auto &child : children)
            child->release();
        for (auto &child : children) {
            EXPECT_EQ(child->waitFor("POSTED"), QByteArray::number(kOrders));
            EXPECT_EQ(child->finish(), 0);
        }
    }

    // Every number given once, none lost, each order with its lines.
    void expectEveryOrderOnce()
    {
        const int total = 2 * kOrders;
        EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*)::text || ',' || count(DISTINCT \"Numero\")::text || ',' || "
                                        "min(\"Numero\")::text || ',' || max(\"Numero\")::text FROM \"EMP7\".\"PEDIDO\"")),
                  QStringLiteral("%1,%1,1,%1").arg(total));
        EXPECT_EQ(lookUp(QStringLiteral("SELECT \"Ultimo\" FROM \"EMP7\".\"CONTADOR\"")), QString::number(total));
        EXPECT_EQ(lookUp(QStringLiteral("SELECT string_agg(\"Proceso\"::text || ':' || n::text, ',' ORDER BY \"Proceso\") FROM "
                                        "(SELECT \"Proceso\", count(*) AS n FROM \"EMP7\".\"PEDIDO\" GROUP BY \"Proceso\") s")),
                  QStringLiteral("1:%1,2:%1").arg(kOrders));
        // Every order has its lines, none belongs to no order.
        EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM \"EMP7\".\"LPEDIDO\" l JOIN \"EMP7\".\"PEDIDO\" p USING (\"Numero\")")),
                  QString::number(total * kLines));
        EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM \"EMP7\".\"LPEDIDO\"")), QString::number(total * kLines));
    }
};

qint64 integer(EngineStatement &st)
{
    const qint64 v = st.next() ? st.value(0, ColumnReading{SqlType::BigInt}).toInt64() : -1;
    st.reset();
    return v;
}

// One order: the next number of the counter, its header and its lines, in one transaction.
void postOrder(EngineConnection &c, int process)
{
    c.beginTransaction();
    try {
        // What a read WITH (UPDLOCK) of the counter does first.
        c.exec(c.dialect().lockTableForTransaction(QStringLiteral("EMP7"), QStringLiteral("CONTADOR")));
        const qint64 number = integer(c.prepare(QStringLiteral("SELECT \"Ultimo\" + 1 FROM \"CONTADOR\" WHERE \"Serie\" = 'P'")));
        EngineStatement &update = c.prepare(QStringLiteral("UPDATE \"CONTADOR\" SET \"Ultimo\" = $1 WHERE \"Serie\" = 'P'"));
        update.bindInteger(1, number);
        update.next();
        update.reset();
        EngineStatement &header = c.prepare(QStringLiteral("INSERT INTO \"PEDIDO\" (\"Numero\", \"Proceso\") VALUES ($1, $2)"));
        header.bindInteger(1, number);
        header.bindInteger(2, process);
        header.next();
        header.reset();
        EngineStatement &line = c.prepare(QStringLiteral("INSERT INTO \"LPEDIDO\" (\"Numero\", \"Linea\") VALUES ($1, $2)"));
        for (int l = 1; l <= kLines; ++l) {
            line.bindInteger(1, number);
            line.bindInteger(2, l);
            line.next();
            line.reset();
        }
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
}

// The same unit of work in T-SQL through a session: the counter read WITH (UPDLOCK), the
// writes with the number as a parameter.
void postOrderInTsql(Session &s, int process)
{
    s.execute(QStringLiteral("BEGIN TRANSACTION"));
    try {
        const ResultSet read =
            s.query(QStringLiteral("SELECT Ultimo + 1 FROM CONTADOR WITH (UPDLOCK) WHERE Serie = 'P'"));
        if (read.rows.size() != 1)
            throw errors::general(QStringLiteral("no counter row"));
        QHash<QString, Variant> params;
        params.insert(QStringLiteral("Numero"), read.rows.first().first());
        params.insert(QStringLiteral("Proceso"), Variant(qint64(process)));
        s.execute(QStringLiteral("UPDATE CONTADOR SET Ultimo = :Numero WHERE Serie = 'P' "
                                 "INSERT INTO PEDIDO (Numero, Proceso) VALUES (:Numero, :Proceso)"),
                  params);
        for (int l = 1; l <= kLines; ++l) {
            params.insert(QStringLiteral("Linea"), Variant(qint64(l)));
            s.execute(QStringLiteral("INSERT INTO LPEDIDO (Numero, Linea) VALUES (:Numero, :Linea)"), params);
        }
        s.execute(QStringLiteral("COMMIT TRANSACTION"));
    } catch (...) {
        s.execute(QStringLiteral("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION"));
        throw;
    }
}

} // namespace

// The child side: ready, then (once the parent lets both go) its orders.
TEST(PostgresRaceChild, PostOrders)
{
    if (childRole() != "pg-orders")
        GTEST_SKIP() << "runs only as a child of TwoProcessesNumberOrdersWithoutGapsOrRepeats";
    auto srv = TestSite::openInChild();
    auto c = srv->driver().connect(srv, QStringLiteral("EMP7"), nullptr);
    const int process = qEnvironmentVariableIntValue("KRM_CHILD_PROCESS");
    reportAndHold("READY", QByteArray::number(process));
    for (int i = 0; i < kOrders; ++i)
        postOrder(*c, process);
    std::printf("POSTED %d\n", kOrders);
    std::fflush(stdout);
}

TEST(PostgresRaceChild, PostOrdersInTsql)
{
    if (childRole() != "pg-tsql-orders")
        GTEST_SKIP() << "runs only as a child of TwoProcessesNumberOrdersInTsqlWithoutGapsOrRepeats";
    auto srv = TestSite::openInChild();
    Session s(srv, QStringLiteral("EMP7"));
    const int process = qEnvironmentVariableIntValue("KRM_CHILD_PROCESS");
    reportAndHold("READY", QByteArray::number(process));
    for (int i = 0; i < kOrders; ++i)
        postOrderInTsql(s, process);
    std::printf("POSTED %d\n", kOrders);
    std::fflush(stdout);
}

TEST_F(PostgresRaceTest, TwoProcessesNumberOrdersWithoutGapsOrRepeats)
{
    look->exec(QStringLiteral("CREATE TABLE \"EMP7\".\"CONTADOR\" (\"Serie\" char(1) PRIMARY KEY, \"Ultimo\" integer NOT NULL);"
                              "INSERT INTO \"EMP7\".\"CONTADOR\" VALUES ('P', 0);"
                              "CREATE TABLE \"EMP7\".\"PEDIDO\" (\"Numero\" integer NOT NULL, \"Proceso\" integer NOT NULL);"
                              "CREATE TABLE \"EMP7\".\"LPEDIDO\" (\"Numero\" integer NOT NULL, \"Linea\" integer NOT NULL)"));
    raceOfTwo("PostgresRaceChild.PostOrders", "pg-orders");
    expectEveryOrderOnce();
}

// The same race through T-SQL sessions on declared tables.
TEST_F(PostgresRaceTest, TwoProcessesNumberOrdersInTsqlWithoutGapsOrRepeats)
{
    {
        Session s(srv, QStringLiteral("EMP7"));
        s.execute(QStringLiteral(
            "CREATE TABLE CONTADOR (Serie CHAR(1) NOT NULL PRIMARY KEY, Ultimo INT NOT NULL)\n"
            "INSERT INTO CONTADOR VALUES ('P', 0)\n"
            "CREATE TABLE PEDIDO (Numero INT NOT NULL, Proceso INT NOT NULL)\n"
            "CREATE TABLE LPEDIDO (Numero INT NOT NULL, Linea INT NOT NULL)"));
    }
    raceOfTwo("PostgresRaceChild.PostOrdersInTsql", "pg-tsql-orders");
    expectEveryOrderOnce();
}
