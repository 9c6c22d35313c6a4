// The PostgreSQL driver and its connections beyond what both engines share: databases as
// schemas of one site database, USE as search_path, text parameters as bpchar, a transaction
// never committed over a failure, session numbers across processes, and the failures of
// opening a site as SQL Server errors that name their cause and never the password.
#include "../ChildProcess.h"
#include "../TestSites.h"

#include "platform/server/Catalog.h"
#include "platform/server/NamedLock.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/Session.h"
#include "platform/server/engine/EngineConnection.h"
#include "platform/server/engine/EngineStatement.h"
#include "platform/server/postgres/PgStatement.h"
#include "platform/server/postgres/PostgresConnection.h"
#include "platform/server/postgres/PostgresSite.h"

#include <QTemporaryDir>

#include <algorithm>
#include <thread>
#include <vector>

using namespace server;
using namespace server::postgres;

namespace {

int errorNumber(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ServerError &e) {
        return e.number();
    }
    return 0;
}

QString errorText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ServerError &e) {
        return e.message();
    }
    return QString();
}

class PostgresDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        site = std::make_unique<TestSite>(Engine::Postgres);
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
        srv->createDatabase(QStringLiteral("EMP7"));
        look = std::make_unique<PgConnection>(siteSettings(site->database()));
    }

    void TearDown() override
    {
        look.reset();
        conn.reset();
        srv.reset();
    }

    PostgresConnection &connect(const QString &database = QStringLiteral("EMP7"))
    {
        auto c = srv->driver().connect(srv, database, nullptr);
        conn.reset(static_cast<PostgresConnection *>(c.release()));
        return *conn;
    }

    // The first column of the first row of `sql` on the site, as text.
    QString lookUp(const QString &sql)
    {
        PgStatement &st = look->prepare(sql);
        QString out;
        if (st.next())
            out = st.value(0, ColumnReading{SqlType::VarChar}).toString();
        st.reset();
        return out;
    }

    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
    std::unique_ptr<PostgresConnection> conn;
    std::unique_ptr<PgConnection> look;
};

} // namespace

TEST_F(PostgresDriverTest, EachDatabaseIsASchemaOfTheSite)
{
    const QString schemas = QStringLiteral("SELECT string_agg(nspname, ',' ORDER BY nspname) FROM pg_namespace "
                                           "WHERE nspname IN ('EMP7', 'General', 'krm', 'master', 'msdb')");
    EXPECT_EQ(lookUp(schemas), "EMP7,krm,master,msdb");
    srv->createDatabase(QStringLiteral("General"));
    EXPECT_EQ(lookUp(schemas), "EMP7,General,krm,master,msdb");
    EXPECT_EQ(lookUp(QStringLiteral("SELECT dbid FROM krm.databases WHERE name = 'General'")),
              QString::number(srv->databaseId(QStringLiteral("general"))));
    srv->dropDatabase(QStringLiteral("GENERAL"));
    EXPECT_EQ(lookUp(schemas), "EMP7,krm,master,msdb");
    EXPECT_FALSE(srv->driver().hasFeature(EngineDriver::Feature::DatabaseFiles));
    EXPECT_TRUE(srv->driver().hasFeature(EngineDriver::Feature::CrossProcessLocks));
    EXPECT_TRUE(srv->databaseFile(QStringLiteral("EMP7")).isEmpty());
}

// The schemas PostgreSQL and the layer keep for themselves, and names PostgreSQL would cut,
// are no databases.
TEST_F(PostgresDriverTest, ReservedSchemasAreNoDatabases)
{
    const QString names[] = {QStringLiteral("krm"), QStringLiteral("KRM"), QStringLiteral("public"),
                             QStringLiteral("information_schema"), QStringLiteral("pg_catalog"),
                             QStringLiteral("pg_x"), QString(64, u'a'), QStringLiteral("a;b"),
                             QStringLiteral("a\"b")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NE(errorNumber([&] { srv->createDatabase(name); }), 0);
        EXPECT_EQ(srv->databaseId(name), 0);
    }
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname LIKE 'aaaa%'")), "0");
}

TEST_F(PostgresDriverTest, UseSetsTheSearchPath)
{
    srv->createDatabase(QStringLiteral("General"));
    PostgresConnection &c = connect();
    auto searchPath = [&] {
        EngineStatement &st = c.prepare(QStringLiteral("SELECT current_setting('search_path')"));
        EXPECT_TRUE(st.next());
        const QString path = st.value(0, ColumnReading{SqlType::VarChar}).toString();
        st.reset();
        return path;
    };
    EXPECT_EQ(searchPath(), "\"EMP7\", krm");
    c.useDatabase(QStringLiteral("general"));
    EXPECT_EQ(searchPath(), "\"General\", krm");
    // The same prepared statement, planned again on the new path.
    c.exec(QStringLiteral("CREATE TABLE T (a int)"));
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'General' AND tablename = 't'")),
              "1");
}

// Texts go as bpchar: compared with a CHAR key they ignore trailing blanks, as SQL Server's do.
// A relation made by other means than the layer's DDL is read once for each version of the
// schema: made, altered and dropped by another connection, the catalogue follows it.
TEST_F(PostgresDriverTest, ARelationMadeByOtherMeansFollowsTheSchemasVersion)
{
    Catalog &catalog = connect().catalog();
    EXPECT_EQ(catalog.table(QStringLiteral("Ajena")), nullptr);
    look->exec(QStringLiteral("CREATE TABLE \"EMP7\".\"Ajena\" (a integer NOT NULL)"));
    auto t = catalog.table(QStringLiteral("ajena"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "Ajena");
    ASSERT_EQ(t->columns.size(), 1);
    EXPECT_EQ(t->columns.at(0).name, "a");
    EXPECT_FALSE(t->columns.at(0).nullable);
    EXPECT_EQ(catalog.table(QStringLiteral("AJENA")), t);
    look->exec(QStringLiteral("ALTER TABLE \"EMP7\".\"Ajena\" ADD COLUMN b text"));
    t = catalog.table(QStringLiteral("Ajena"));
    ASSERT_TRUE(t);
    ASSERT_EQ(t->columns.size(), 2);
    EXPECT_EQ(t->columns.at(1).name, "b");
    EXPECT_TRUE(t->columns.at(1).nullable);
    look->exec(QStringLiteral("DROP TABLE \"EMP7\".\"Ajena\""));
    EXPECT_EQ(catalog.table(QStringLiteral("Ajena")), nullptr);
}

// While held, a schema's version is read once: another connection's DDL shows once released;
// this connection's own DDL shows at once.
TEST_F(PostgresDriverTest, HeldSchemaVersionsAreReadOnce)
{
    PostgresConnection &c = connect();
    const QString schema = QStringLiteral("EMP7");
    c.holdSchemaGenerations();
    const qint64 before = c.schemaGeneration(schema);
    look->exec(QStringLiteral("CREATE TABLE \"EMP7\".\"Otra\" (a integer)"));
    EXPECT_EQ(c.schemaGeneration(schema), before);
    c.holdSchemaGenerations();
    c.releaseSchemaGenerations();
    EXPECT_EQ(c.schemaGeneration(schema), before);
    c.releaseSchemaGenerations();
    const qint64 after = c.schemaGeneration(schema);
    EXPECT_NE(after, before);

    c.holdSchemaGenerations();
    EXPECT_EQ(c.schemaGeneration(schema), after);
    TableDef t;
    t.name = QStringLiteral("PROPIA");
    ColumnDef column;
    column.name = QStringLiteral("Importe");
    column.type = SqlType::Decimal;
    column.precision = 12;
    column.scale = 2;
    t.columns << column;
    c.catalog().createTable(t);
    const qint64 own = c.schemaGeneration(schema);
    EXPECT_NE(own, after);
    ASSERT_TRUE(c.catalog().table(QStringLiteral("propia")));
    c.releaseSchemaGenerations();
    EXPECT_EQ(c.schemaGeneration(schema), own);
}

// A connection opens a database by the id the process read last, checked once its use lock is
// held: a database another process dropped, or dropped and made again under another id, since
// is looked up anew, and the lock held is the one of the database as the site lists it now.
TEST_F(PostgresDriverTest, ADatabaseRemadeOrDroppedByAnotherProcessIsLookedUpAnew)
{
    const QString emp7 = QStringLiteral("EMP7");
    srv->createDatabase(QStringLiteral("EMP8"));
    const QString oldId = QString::number(srv->databaseId(emp7));
    connect(emp7);
    auto useLockHeld = [&](const QString &dbid) {
        return conn->query(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_locks WHERE locktype = 'advisory' "
                                          "AND classid = %1 AND objid = %2 AND pid = pg_backend_pid() AND granted")
                               .arg(int(SiteLock::DatabaseUse))
                               .arg(dbid))
            .value(0)
            .value(0);
    };
    EXPECT_EQ(useLockHeld(oldId), "1");
    conn.reset();

    // Made again under another id, as another process would.
    look->exec(QStringLiteral("UPDATE krm.databases SET dbid = 90 WHERE name = 'EMP7'"));
    PostgresConnection &again = connect(emp7);
    EXPECT_EQ(again.currentDatabase(), emp7);
    EXPECT_EQ(useLockHeld(QStringLiteral("90")), "1");
    EXPECT_EQ(useLockHeld(oldId), "0");

    // USE of it from another database, once it is made again once more.
    again.useDatabase(QStringLiteral("EMP8"));
    look->exec(QStringLiteral("UPDATE krm.databases SET dbid = 91 WHERE name = 'EMP7'"));
    again.useDatabase(emp7);
    EXPECT_EQ(again.currentDatabase(), emp7);
    EXPECT_EQ(useLockHeld(QStringLiteral("91")), "1");
    EXPECT_EQ(useLockHeld(QStringLiteral("90")), "0");

    // Dropped: neither a new connection nor USE finds it.
    again.useDatabase(QStringLiteral("EMP8"));
    look->exec(QStringLiteral("DELETE FROM krm.databases WHERE name = 'EMP7'"));
    EXPECT_EQ(errorNumber([&] { again.useDatabase(emp7); }), 911);
    EXPECT_EQ(useLockHeld(QStringLiteral("91")), "0");
    EXPECT_EQ(errorNumber([&] { connect(emp7); }), 4060);
}

TEST_F(PostgresDriverTest, TextParametersAreBoundAsBpchar)
{
    PostgresConnection &c = connect();
    c.exec(QStringLiteral("CREATE TABLE C (c char(6) PRIMARY KEY); INSERT INTO C VALUES ('ab'), ('abc')"));
    EngineStatement &st = c.prepare(QStringLiteral("SELECT count(*) FROM C WHERE c = $1"));
    for (const QString &value : {QStringLiteral("ab"), QStringLiteral("ab   ")}) {
        st.bindText(1, value);
        ASSERT_TRUE(st.next());
        EXPECT_EQ(st.value(0, ColumnReading{SqlType::Int}).toInt64(), 1) << value.toStdString();
        st.reset();
    }
    PgStatement &types = c.handle().prepare(QStringLiteral(
        "SELECT parameter_types::text FROM pg_prepared_statements WHERE statement = 'SELECT count(*) FROM C WHERE c = $1'"));
    ASSERT_TRUE(types.next());
    EXPECT_EQ(types.value(0, ColumnReading{SqlType::VarChar}).toString(), "{character}");
    types.reset();
}

// A statement without parameters goes to the server with its first run: a refusal is that
// run's failure, with the same error, and the transaction lives on; once its table exists the
// same statement is prepared with its next run, and later runs use what the server kept.
TEST_F(PostgresDriverTest, AStatementWithoutParametersIsPreparedWithItsFirstRun)
{
    PostgresConnection &c = connect();
    c.exec(QStringLiteral("CREATE TABLE T (k int)"));
    c.beginTransaction();
    c.exec(QStringLiteral("INSERT INTO T VALUES (1)"));
    const QString sql = QStringLiteral("SELECT k * 2.5 FROM Falta");
    EngineStatement &st = c.prepare(sql);
    EXPECT_EQ(errorNumber([&] { st.next(); }), 208);
    st.reset();
    EXPECT_EQ(errorNumber([&] { c.prepare(sql).next(); }), 208);
    c.exec(QStringLiteral("CREATE TABLE Falta (k int); INSERT INTO Falta VALUES (-7)"));
    for (int run = 1; run <= 2; ++run) {
        EngineStatement &again = c.prepare(sql);
        EXPECT_EQ(&again, &st);
        ASSERT_TRUE(again.next());
        EXPECT_EQ(again.value(0, ColumnReading{SqlType::Decimal, 1}, true).toInt64(), -175) << run;
        EXPECT_FALSE(again.next());
        again.reset();
    }
    c.commit();
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM \"EMP7\".t")), "1");
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM \"EMP7\".falta")), "1");
    PgStatement &kept = c.handle().prepare(
        QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE statement = 'SELECT k * 2.5 FROM Falta'"));
    ASSERT_TRUE(kept.next());
    EXPECT_EQ(kept.value(0, ColumnReading{SqlType::Int}).toInt64(), 1);
    kept.reset();
}

// A statement that failed under the layer's savepoint and was not rolled back to it leaves the
// transaction aborted: COMMIT is refused and nothing of the transaction stays.
TEST_F(PostgresDriverTest, ATransactionWithAFailureLeftInItIsNeverReportedCommitted)
{
    PostgresConnection &c = connect();
    c.exec(QStringLiteral("CREATE TABLE T (k int PRIMARY KEY)"));
    c.beginTransaction();
    c.savepoint(QStringLiteral("krm_statement"));
    c.exec(QStringLiteral("INSERT INTO T VALUES (1)"));
    c.releaseSavepoint(QStringLiteral("krm_statement"));
    c.savepoint(QStringLiteral("krm_statement"));
    EXPECT_EQ(errorNumber([&] { c.exec(QStringLiteral("INSERT INTO T VALUES (1)")); }), 2627);
    EXPECT_NE(errorNumber([&] { c.commit(); }), 0);
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM \"EMP7\".t")), "0");
    // The connection goes on.
    c.exec(QStringLiteral("INSERT INTO T VALUES (2)"));
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM \"EMP7\".t")), "1");
}

// The child side of the cross-process tests: a session number and a named lock held until
// the parent lets go or kills it.
TEST(PostgresDriverChild, HoldSpid)
{
    if (childRole() != "pg-spid")
        GTEST_SKIP() << "runs only as the child of SessionNumbersHoldAcrossProcesses";
    auto srv = TestSite::openInChild();
    const int spid = srv->allocateSpid();
    auto lock = NamedLock::acquire(*srv, QStringLiteral("EMP7"), QStringLiteral("HOLDER"), 0);
    reportAndHold("SPID", lock ? QByteArray::number(spid) : QByteArray("0"));
    srv->releaseSpid(spid);
}

TEST_F(PostgresDriverTest, SessionNumbersHoldAcrossProcessesAndDieWithThem)
{
    ChildProcess child("PostgresDriverChild.HoldSpid",
                       QList<QPair<QByteArray, QByteArray>>{{"KRM_CHILD_ROLE", "pg-spid"}} + site->childEnvironment());
    ASSERT_TRUE(child.started());
    const int childSpid = child.waitFor("SPID").toInt();
    ASSERT_GE(childSpid, 51);
    EXPECT_TRUE(srv->spidAlive(childSpid));
    QSet<int> mine;
    for (int i = 0; i < 3; ++i)
        mine.insert(srv->allocateSpid());
    EXPECT_FALSE(mine.contains(childSpid));
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM krm.sessions WHERE spid = %1").arg(childSpid)), "1");

    child.kill();
    // Its connection ends a moment after the process: the named lock it held says when.
    EXPECT_TRUE(NamedLock::acquire(*srv, QStringLiteral("EMP7"), QStringLiteral("HOLDER"), 10000));
    EXPECT_FALSE(srv->spidAlive(childSpid));
}

// Processes starting at once look for a free session number at the same moment: each number
// goes to one of them, and each has its row of krm.sessions.
TEST_F(PostgresDriverTest, SessionNumbersTakenAtOnceByManyProcessesAreNeverShared)
{
    constexpr int kProcesses = 4;
    constexpr int kEach = 12;
    std::vector<std::shared_ptr<Server>> servers;
    for (int i = 0; i < kProcesses; ++i)
        servers.push_back(site->open()); // a lock connection of its own, as a process has
    std::vector<std::vector<int>> taken(kProcesses);
    std::vector<std::thread> threads;
    for (int i = 0; i < kProcesses; ++i)
        threads.emplace_back([&, i] {
            for (int n = 0; n < kEach; ++n)
                taken[i].push_back(servers[i]->allocateSpid());
        });
    for (std::thread &t : threads)
        t.join();
    QSet<int> all;
    for (int i = 0; i < kProcesses; ++i)
        for (int spid : taken[i]) {
            EXPECT_FALSE(all.contains(spid)) << spid;
            all.insert(spid);
            EXPECT_TRUE(servers[(i + 1) % kProcesses]->spidAlive(spid));
        }
    EXPECT_EQ(all.size(), kProcesses * kEach);
    // The lowest numbers, none skipped.
    EXPECT_EQ(*std::min_element(all.begin(), all.end()), kFirstSessionNumber);
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), kFirstSessionNumber + kProcesses * kEach - 1);
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM krm.sessions")), QString::number(kProcesses * kEach));
    // One of them ends a session: its row goes and its number is the lowest free one again.
    const int ended = taken[2][5];
    servers[2]->releaseSpid(ended);
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM krm.sessions WHERE spid = %1").arg(ended)), "0");
    EXPECT_FALSE(servers[0]->spidAlive(ended));
    EXPECT_EQ(servers[1]->allocateSpid(), ended);
}

// A number whose row cannot be written is not kept: the failure is reported and the number
// is free for the next session.
TEST_F(PostgresDriverTest, ASessionNumberWhoseRowCannotBeWrittenIsLetGo)
{
    look->exec(QStringLiteral(
        "CREATE FUNCTION krm.test_refuse() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
        "RAISE EXCEPTION 'sessions refused'; END $f$; "
        "CREATE TRIGGER refuse BEFORE INSERT ON krm.sessions FOR EACH ROW EXECUTE FUNCTION krm.test_refuse()"));
    EXPECT_NE(errorText([&] { srv->allocateSpid(); }), QString());
    EXPECT_EQ(lookUp(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_locks WHERE locktype = 'advisory' "
                                    "AND classid = %1 AND objsubid = 2 AND database = "
                                    "(SELECT oid FROM pg_catalog.pg_database WHERE datname = current_database())")
                         .arg(int(SiteLock::Spid))),
              "0");
    look->exec(QStringLiteral("DROP TRIGGER refuse ON krm.sessions; DROP FUNCTION krm.test_refuse()"));
    const int spid = srv->allocateSpid();
    EXPECT_EQ(spid, kFirstSessionNumber);
    EXPECT_EQ(lookUp(QStringLiteral("SELECT pid FROM krm.sessions WHERE spid = %1").arg(spid)),
              QString::number(QCoreApplication::applicationPid()));
}

// A session's row names the database its connection opened, and the one USE moved it to.
TEST_F(PostgresDriverTest, ASessionsRowNamesItsDatabase)
{
    Session session(srv, QStringLiteral("EMP7"));
    const QString dbid = QStringLiteral("SELECT dbid FROM krm.sessions WHERE spid = %1").arg(session.spid());
    EXPECT_EQ(lookUp(dbid), QString::number(srv->databaseId(QStringLiteral("EMP7"))));
    session.execute(QStringLiteral("USE master"));
    EXPECT_EQ(lookUp(dbid), "1");
}

// The collation a connection's catalogue compares under is the database's as the site lists
// it when the connection opens it, also after another process restored the database from a
// copy of a database with another collation.
TEST_F(PostgresDriverTest, ACatalogueTakesTheCollationOfTheDatabaseAsItIsNow)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cs.bak"));
    srv->createDatabase(QStringLiteral("CS7"), QStringLiteral("Latin1_General_CS_AS"));
    srv->backupDatabase(QStringLiteral("CS7"), file);
    EXPECT_EQ(connect().catalog().collation(), "SQL_Latin1_General_Cp1_CI_AI");
    conn.reset();
    site->open()->restoreDatabase(QStringLiteral("EMP7"), file, true); // another process's
    EXPECT_EQ(connect().catalog().collation(), "Latin1_General_CS_AS");
}

// Opening a site that cannot be reached: SQL Server's errors naming the cause, never the
// password.
TEST_F(PostgresDriverTest, SitesThatCannotBeOpenedNameTheCauseButNotThePassword)
{
    const QString password = QStringLiteral("S3cret-Pa55");
    QTemporaryDir nowhere;
    struct Case
    {
        const char *what;
        PgSettings settings;
        int number;
        QString named;
    };
    PgSettings unknownUser = siteSettings(site->database());
    unknownUser.user = QStringLiteral("no_such_login");
    unknownUser.password = password;
    PgSettings refused = siteSettings(site->database());
    refused.serverName = nowhere.path() + QStringLiteral(":5432/site");
    refused.password = password;
    PgSettings noSite = siteSettings(QStringLiteral("no_such_site"));
    noSite.password = password;
    PgSettings badName = siteSettings(site->database());
    badName.serverName = QStringLiteral("host:notaport/x");
    badName.password = password;
    const Case cases[] = {
        {"unknown login", unknownUser, 18456, QStringLiteral("no_such_login")},
        {"refused connection", refused, 53, nowhere.path()},
        {"no site database", noSite, 4060, QStringLiteral("no_such_site")},
        {"malformed server name", badName, 50000, QStringLiteral("host:notaport/x")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Server::open(c.settings);
            ADD_FAILURE() << "opened";
        } catch (const ServerError &e) {
            EXPECT_EQ(e.number(), c.number) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(password)) << e.message().toStdString();
        }
    }
}

// A site database that is not UTF8 is refused by name.
TEST_F(PostgresDriverTest, ASiteDatabaseNotInUtf8IsRefused)
{
    const QString latin = site->database() + QStringLiteral("_latin1");
    look.reset();
    PgConnection admin(siteSettings(qEnvironmentVariable("PGDATABASE", QStringLiteral("postgres"))));
    admin.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'LATIN1' LC_COLLATE 'C' LC_CTYPE 'C'")
                   .arg(latin));
    const QString message = errorText([&] { Server::open(siteSettings(latin)); });
    admin.exec(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(latin));
    EXPECT_TRUE(message.contains(QStringLiteral("UTF8"))) << message.toStdString();
    EXPECT_TRUE(message.contains(latin)) << message.toStdString();
}

// A connection the server ends (a restart, an administrator) fails with an error naming the
// cause, never a crash or a silent success.
TEST_F(PostgresDriverTest, ALostConnectionIsAnErrorNamingTheCause)
{
    PostgresConnection &c = connect();
    const QString pid = [&] {
        EngineStatement &st = c.prepare(QStringLiteral("SELECT pg_backend_pid()"));
        EXPECT_TRUE(st.next());
        const QString p = st.value(0, ColumnReading{SqlType::Int}).toString();
        st.reset();
        return p;
    }();
    EXPECT_EQ(lookUp(QStringLiteral("SELECT pg_terminate_backend(%1, 10000)::text").arg(pid)), "true");
    const QString message = errorText([&] { c.exec(QStringLiteral("SELECT 1")); });
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("connection"), Qt::CaseInsensitive)) << message.toStdString();
}

namespace {

TableDef tablaImporte(const QString &name)
{
    TableDef t;
    t.name = name;
    ColumnDef column;
    column.name = QStringLiteral("Importe");
    column.type = SqlType::Decimal;
    column.precision = 12;
    column.scale = 2;
    t.columns << column;
    return t;
}

} // namespace

// The declared tables a connection read are shared with the process's next connections to the
// same database while its schema stays as it was; DDL committed by one shows in the others, and
// what a transaction declared stays its own until it commits (and is gone after a rollback).
TEST_F(PostgresDriverTest, ConnectionsShareTheDeclaredTablesOfAnUnchangedSchema)
{
    PostgresConnection &first = connect();
    first.catalog().createTable(tablaImporte(QStringLiteral("COMUN")));
    const std::shared_ptr<const TableDef> read = first.catalog().table(QStringLiteral("comun"));
    ASSERT_TRUE(read);
    auto second = srv->driver().connect(srv, QStringLiteral("EMP7"), nullptr);
    EXPECT_EQ(second->catalog().table(QStringLiteral("COMUN")).get(), read.get());

    first.exec(QStringLiteral("BEGIN"));
    first.catalog().createTable(tablaImporte(QStringLiteral("PROPIA")));
    EXPECT_TRUE(first.catalog().table(QStringLiteral("PROPIA")));
    auto third = srv->driver().connect(srv, QStringLiteral("EMP7"), nullptr);
    EXPECT_FALSE(third->catalog().table(QStringLiteral("PROPIA")));
    EXPECT_FALSE(second->catalog().table(QStringLiteral("PROPIA")));
    first.exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(first.catalog().table(QStringLiteral("PROPIA")));
    auto fourth = srv->driver().connect(srv, QStringLiteral("EMP7"), nullptr);
    EXPECT_FALSE(fourth->catalog().table(QStringLiteral("PROPIA")));
    EXPECT_TRUE(fourth->catalog().table(QStringLiteral("COMUN")));

    second->catalog().createTable(tablaImporte(QStringLiteral("NUEVA")));
    EXPECT_TRUE(first.catalog().table(QStringLiteral("NUEVA")));
    EXPECT_TRUE(fourth->catalog().table(QStringLiteral("NUEVA")));
    // Another process's DDL too.
    look->exec(QStringLiteral("UPDATE krm.databases SET ddl_version = ddl_version + 1 WHERE name = 'EMP7'"));
    EXPECT_NE(first.catalog().table(QStringLiteral("COMUN")).get(), read.get());
}

// A database's description is read in one round trip and shared by the process's connections:
// a column or table another connection adds between two statements of a session shows in the
// second, and so does a change another process announces through the database's DDL version.
TEST_F(PostgresDriverTest, WhatAnotherConnectionAddsShowsInTheNextStatement)
{
    Session first(srv, QStringLiteral("EMP7"));
    Session other(srv, QStringLiteral("EMP7"));
    first.execute(QStringLiteral("CREATE TABLE PRECIO (Codigo INT NOT NULL PRIMARY KEY, Importe DECIMAL(12,2) NOT NULL)"));
    first.execute(QStringLiteral("INSERT INTO PRECIO (Codigo, Importe) VALUES (1, 12.5)"));
    const QString all = QStringLiteral("SELECT * FROM PRECIO");
    EXPECT_EQ(first.query(all).columns.size(), 2);

    other.execute(QStringLiteral("ALTER TABLE PRECIO ADD Descuento DECIMAL(7,2) NULL"));
    other.execute(QStringLiteral("UPDATE PRECIO SET Descuento = -181.55"));
    const ResultSet widened = first.query(all);
    ASSERT_EQ(widened.columns.size(), 3);
    EXPECT_DOUBLE_EQ(widened.rows.value(0).value(2).toDouble(), -181.55);
    other.execute(QStringLiteral("CREATE TABLE TARIFA (Codigo INT NOT NULL, Porcentaje DECIMAL(5,2) NULL)"));
    other.execute(QStringLiteral("INSERT INTO TARIFA VALUES (1, 2.5)"));
    EXPECT_DOUBLE_EQ(first.query(QStringLiteral("SELECT Porcentaje FROM TARIFA")).rows.value(0).value(0).toDouble(), 2.5);

    // Another process: its DDL bumps the version the process's connections read.
    look->exec(QStringLiteral("ALTER TABLE \"EMP7\".\"PRECIO\" ADD COLUMN \"Nota\" text; "
                              "INSERT INTO \"EMP7\".krm_columns (table_name, colid, name, type, size, prec, scale, "
                              "nullable, is_identity) VALUES ('PRECIO', 4, 'Nota', 'varchar', -1, 0, 0, 1, 0); "
                              "UPDATE krm.databases SET ddl_version = ddl_version + 1 WHERE name = 'EMP7'"));
    EXPECT_EQ(first.query(all).columns.size(), 4);
}

// The cluster of the tests lets its role in on the socket without a password (trust): the
// driver says so, whatever password the login carried.
TEST_F(PostgresDriverTest, ALoginWithoutPasswordIsTold)
{
    EXPECT_TRUE(srv->driver().loginWithoutPassword());
    auto settings = siteSettings(site->database());
    settings.password = QStringLiteral("no la pide");
    EXPECT_TRUE(Server::open(settings)->driver().loginWithoutPassword());
}
