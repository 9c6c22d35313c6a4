// The server's databases, connections and session numbers on both engines: names a database
// can take, creating, listing, using and dropping databases, what a session reaches, and
// numbers unique across processes. The cases about the embedded engine's own files, statements
// and locks (a database is a SQLite file there) run on it only, through its own handle.
#include "platform/server/Catalog.h"
#include "platform/server/sqlite/SqliteConnection.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/Session.h"
#include "platform/server/engine/EngineConnection.h"

#include "ChildProcess.h"
#include "SqlTestPrinters.h"
#include "TestSites.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <thread>

using namespace server;

namespace {

// Runs each case once per engine on a site of its own. SetUp opens the server that the case works
// on. The cases reach it at three levels: the Server itself, a Session that takes T-SQL, or an
// engine connection underneath, which on the embedded engine also takes raw SQLite statements.
// Failures arrive as ServerError exceptions, which errorNumber turns into numbers to compare.
class ServerStorage : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        site = std::make_unique<TestSite>(GetParam());
        // A skip in SetUp also keeps the test body from running, so no case sees the null srv this
        // leaves behind. TearDown still runs, and resetting an empty pointer does nothing.
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
    }

    // Gives up the fixture's share of the server while the site still exists. Sessions and
    // connections made in a test body are locals and have ended by now.
    void TearDown() override { srv.reset(); }

    bool embedded() const { return GetParam() == Engine::Sqlite; }

    // Why a case runs on the embedded engine only.
    static constexpr const char *kEmbeddedOnly =
        "about the embedded engine's own statements, errors and locks (a database is a SQLite file)";

    // A connection below the Session level, for the cases that look at the engine's schema names,
    // catalog or current database.
    std::unique_ptr<EngineConnection> connect(const QString &database)
    {
        return srv->driver().connect(srv, database, nullptr);
    }

    // The rows of a T-SQL query on `s`, their cells joined by "|".
    static QStringList rows(Session &s, const QString &tsql)
    {
        const ExecResult r = s.execute(tsql);
        // Only the last result set counts, so a batch may create and fill a table before its
        // SELECT. A batch without results gives an empty list, and an error leaves as an
        // exception.
        return r.resultSets.isEmpty() ? QStringList() : rowTexts(r.resultSets.last());
    }

    QStringList rows(const QString &database, const QString &tsql)
    {
        // The session lasts for this one batch. It is closed on return, so it does not count as a
        // user of the database when the test later drops it.
        Session s(srv, database);
        return rows(s, tsql);
    }

    // The rows of a query on `c` as texts joined by "|", one string per row.
    static QStringList rows(SqliteConnection &c, const QString &sql)
    {
        QStringList out;
        sqlite3_stmt *st = c.prepareHandle(sql);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                // SQLite hands back a null pointer for a NULL cell, which becomes the text NULL
                // here.
                cols << (t ? QString::fromUtf8(t) : QStringLiteral("NULL"));
            }
            out << cols.join(QLatin1Char('|'));
        }
        // The statement belongs to the connection's cache. The reset ends its run, so it holds no
        // read open and can be handed out again for the same text.
        sqlite3_reset(st);
        return out;
    }

    // Gives 0 when nothing was thrown, so comparing with 0 checks for success. Only ServerError is
    // caught; another exception type goes through and fails the test.
    static int errorNumber(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const ServerError &e) {
            return e.number();
        }
        return 0;
    }

    QString folder() const { return site->folder(); }

    // Declared before srv, so it is destroyed after it: the server goes first, then the site it
    // lives on.
    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
};

KRM_ON_EVERY_ENGINE(ServerStorage);

} // namespace

// Each refused name is tried at three places: the check itself, the path lookup, which must give
// an empty path, and creation, which must fail. A caller that skips the check is thus still
// stopped.
TEST_P(ServerStorage, DatabaseNamesWithPathTricksAreRejected)
{
    struct Case
    {
        QString name;
        bool valid;
    };
    // The limits these cases pin down: 128 characters pass and 129 do not; a dot may stand inside
    // a name but not first or doubled; spaces, slashes, backslashes, colons, asterisks and NUL are
    // refused. The NUL is joined in as a QChar because a plain literal would end at it.
    const Case cases[] = {
        {"EMP7", true},
        {"GENERAL", true},
        {"Emp_2024-01", true},
        {"a$b#c@d", true},
        {"x.y", true},
        {QString(128, 'a'), true},
        {QString(129, 'a'), false},
        {"", false},
        {"..", false},
        {"a..b", false},
        {".hidden", false},
        {"../master", false},
        {"a/b", false},
        {"a\\b", false},
        {" EMP7", false},
        {"EMP7 ", false},
        {"EMP 7", false},
        {QString("a") + QChar(0) + "b", false},
        {"a:b", false},
        {"a*b", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Server::validDatabaseName(c.name), c.valid) << c.name.toStdString();
        if (!c.valid) {
            EXPECT_TRUE(srv->databaseFile(c.name).isEmpty()) << c.name.toStdString();
            EXPECT_NE(errorNumber([&] { srv->createDatabase(c.name); }), 0) << c.name.toStdString();
        }
    }
    // Nothing escaped the folder.
    if (embedded())
        EXPECT_FALSE(QFile::exists(QDir(folder()).filePath("../master.db")));
}

TEST_P(ServerStorage, OneServerPerFolderAndSystemDatabasesExist)
{
    if (embedded()) {
        // Compares pointers: other spellings of the same folder must give the very same Server
        // object, not a second one over the same files.
        EXPECT_EQ(Server::open(folder() + "/"), srv);
        EXPECT_EQ(Server::open(folder() + "/./"), srv);
    } else {
        EXPECT_EQ(site->open(), srv); // one per site and login
    }
    EXPECT_TRUE(srv->databaseExists("master"));
    EXPECT_TRUE(srv->databaseExists("MASTER"));
    EXPECT_TRUE(srv->databaseExists("msdb"));
    // The system databases have fixed numbers, and the databases created in these tests get 5 or
    // more.
    EXPECT_EQ(srv->databaseId("master"), 1);
    EXPECT_EQ(srv->databaseId("msdb"), 4);

    if (!embedded())
        return;
    // A data folder is made with its master database.
    QTemporaryDir fresh;
    // None of the three levels exists yet, so opening has to create the parents as well.
    const QString folder = fresh.path() + "/not/yet/there";
    auto other = Server::open(folder);
    EXPECT_NE(other, srv);
    EXPECT_TRUE(QFile::exists(folder + "/master.db"));
}

// Follows databases from creation to drop. Names are matched without regard to case but reported
// as they were created: "emp7" finds EMP7, and "GENERAL" gives back General.
TEST_P(ServerStorage, CreateListAndDropDatabases)
{
    srv->createDatabase("EMP7");
    srv->createDatabase("General");
    EXPECT_TRUE(srv->databaseExists("emp7"));
    EXPECT_EQ(srv->databaseName("emp7"), "EMP7");
    EXPECT_EQ(srv->databaseName("GENERAL"), "General");
    EXPECT_TRUE(srv->databases().contains("EMP7"));
    EXPECT_TRUE(srv->databases().contains("master"));
    if (embedded())
        EXPECT_EQ(srv->databaseFile("emp7"), QDir(folder()).filePath("EMP7.db"));
    EXPECT_GE(srv->databaseId("EMP7"), 5);
    EXPECT_NE(srv->databaseId("EMP7"), srv->databaseId("General"));

    // 1801 whatever the case of the name.
    EXPECT_EQ(errorNumber([&] { srv->createDatabase("emp7"); }), 1801);

    // master.dbo.sysdatabases follows.
    auto master = std::make_unique<Session>(srv, QStringLiteral("master"));
    EXPECT_EQ(rows(*master, "SELECT name, dbid FROM sysdatabases WHERE name = 'emp7'"),
              QStringList{QStringLiteral("EMP7|%1").arg(srv->databaseId("EMP7"))});

    srv->dropDatabase("Emp7");
    EXPECT_FALSE(srv->databaseExists("EMP7"));
    if (embedded()) {
        EXPECT_FALSE(QFile::exists(QDir(folder()).filePath("EMP7.db")));
        // SQLite's write-ahead log lies next to the database file and has to go with it.
        EXPECT_FALSE(QFile::exists(QDir(folder()).filePath("EMP7.db-wal")));
    }
    EXPECT_TRUE(rows(*master, "SELECT name FROM sysdatabases WHERE name = 'EMP7'").isEmpty());
    // Three refusals with their own numbers: 3701 for a database that is not there, 3708 for a
    // system database, and 3702 below for one in use.
    EXPECT_EQ(errorNumber([&] { srv->dropDatabase("EMP7"); }), 3701);
    EXPECT_EQ(errorNumber([&] { srv->dropDatabase("master"); }), 3708);

    // Not while a connection uses it, as its current database or an attached one.
    {
        auto user = connect("General");
        EXPECT_EQ(errorNumber([&] { srv->dropDatabase("General"); }), 3702);
        user->useDatabase("master");
        // Asking for the schema attaches General to a connection whose current database is now
        // master. That alone must keep it from being dropped.
        EXPECT_EQ(user->schemaOf("GENERAL"), "General");
        EXPECT_EQ(errorNumber([&] { srv->dropDatabase("General"); }), 3702);
    }
    // The block above has closed its connection, so the same drop now succeeds.
    srv->dropDatabase("General");
    EXPECT_FALSE(srv->databaseExists("General"));
}

TEST_P(ServerStorage, DatabaseCollationIsStoredInTheFile)
{
    srv->createDatabase("DefaultColl");
    srv->createDatabase("CaseSens", "Latin1_General_CS_AS");
    // An unknown collation fails with 448 and must leave no database behind under that name.
    EXPECT_EQ(errorNumber([&] { srv->createDatabase("Bad", "NoSuchCollation"); }), 448);
    EXPECT_FALSE(srv->databaseExists("Bad"));

    auto a = connect("DefaultColl");
    // The collation of a database created without naming one.
    EXPECT_EQ(a->catalog().collation(), "SQL_Latin1_General_Cp1_CI_AI");
    auto b = connect("casesens");
    EXPECT_EQ(b->catalog().collation(), "Latin1_General_CS_AS");
    EXPECT_EQ(b->currentDatabase(), "CaseSens");
    // Text compares under it.
    EXPECT_EQ(rows("CaseSens", "SELECT CASE WHEN 'a' = 'A' THEN 1 ELSE 0 END"), QStringList{"0"});
    EXPECT_EQ(rows("DefaultColl", "SELECT CASE WHEN 'a' = 'A' THEN 1 ELSE 0 END"), QStringList{"1"});
}

TEST_P(ServerStorage, MissingDatabaseCannotBeOpenedOrUsed)
{
    // Connecting to a missing database gives 4060, while switching to one or asking for its schema
    // on an open connection gives 911.
    EXPECT_EQ(errorNumber([&] { connect("Nope"); }), 4060);
    // SQLite can create a file when it opens a missing one, so the refusal must come before that.
    if (embedded())
        EXPECT_FALSE(QFile::exists(QDir(folder()).filePath("Nope.db")));
    EXPECT_FALSE(srv->databaseExists("Nope"));
    srv->createDatabase("A");
    auto c = connect("A");
    EXPECT_EQ(errorNumber([&] { c->useDatabase("Nope"); }), 911);
    EXPECT_EQ(errorNumber([&] { c->schemaOf("Nope"); }), 911);
    // The failed switch has left the connection where it was.
    EXPECT_EQ(c->currentDatabase(), "A");
}

// Both databases get a table t whose row names its database, so each answer shows which of the two
// was really read.
TEST_P(ServerStorage, UseSwitchesTheMainDatabaseAndAttachesOthers)
{
    srv->createDatabase("A");
    srv->createDatabase("B");
    rows("B", "CREATE TABLE t (x VARCHAR(10) NULL) INSERT INTO t VALUES ('from B')");
    Session s(srv, QStringLiteral("A"));
    rows(s, "CREATE TABLE t (x VARCHAR(10) NULL) INSERT INTO t VALUES ('from A')");
    EXPECT_EQ(rows(s, "SELECT x FROM B..t"), QStringList{"from B"});
    EXPECT_EQ(rows(s, "SELECT x FROM b.dbo.T"), QStringList{"from B"});
    // The switch outlasts its batch: the following calls on this session find t in B, and A now
    // needs its prefix.
    rows(s, "USE b");
    EXPECT_EQ(rows(s, "SELECT DB_NAME()"), QStringList{"B"});
    EXPECT_EQ(rows(s, "SELECT x FROM t"), QStringList{"from B"});
    EXPECT_EQ(rows(s, "SELECT x FROM A..t"), QStringList{"from A"});

    // The engine's names: the current database is SQLite's "main", another one attached; on a
    // PostgreSQL site every database is the schema of its name.
    auto c = connect("A");
    const QString b = c->schemaOf("b");
    // Asking again, in another case, gives the same schema name and does not attach the database a
    // second time under a new one.
    EXPECT_EQ(c->schemaOf("B"), b);
    EXPECT_EQ(c->catalog("B").databaseName(), "B");
    if (embedded()) {
        EXPECT_EQ(c->schemaOf(""), "main");
        EXPECT_EQ(c->schemaOf("a"), "main");
        EXPECT_NE(b, "main");
    } else {
        EXPECT_EQ(c->schemaOf(""), "A");
        EXPECT_EQ(b, "B");
    }
    c->useDatabase("b");
    EXPECT_EQ(c->currentDatabase(), "B");
}

// SQLite uses "main" and "temp" for schemas of its own, and "select" or the odd characters work
// only when quoted. The database must still be reachable by its name in T-SQL, whatever schema
// name the engine gives it.
TEST_P(ServerStorage, DatabasesNamedLikeKeywordsOrWithOddCharactersAttach)
{
    for (const QString name : {"select", "main", "temp", "a-b$c#d@e.f", "Año"}) {
        SCOPED_TRACE(name.toStdString());
        srv->createDatabase(name);
        rows(name, "CREATE TABLE t (x NVARCHAR(20) NULL) INSERT INTO t VALUES (N'" + name + "')");
        EXPECT_EQ(rows("master", "SELECT x FROM [" + name + "]..t"), QStringList{name});
        if (embedded()) {
            auto c = connect("master");
            const QString schema = c->schemaOf(name);
            QString quoted = schema;
            // Inside a double-quoted SQL identifier a double quote is written twice.
            quoted.replace('"', "\"\"");
            // Raw statements are offered by the SQLite connection only, not by the general
            // interface that connect returns.
            auto *sqlite = dynamic_cast<SqliteConnection *>(c.get());
            ASSERT_TRUE(sqlite);
            sqlite3_stmt *st = sqlite->prepareHandle("SELECT x FROM \"" + quoted + "\".t");
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            EXPECT_EQ(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))), name);
            sqlite3_reset(st);
        }
    }
}

// Fourteen databases are more than the ten SQLite attaches by default, and a single session reads
// them all. The second round returns to the early ones, which must still answer after the later
// ones were used. Each table holds its own index, so a mix-up would show.
TEST_P(ServerStorage, ManyAttachedDatabasesStayReachable)
{
    Session master(srv, QStringLiteral("master"));
    for (int i = 0; i < 14; ++i) {
        const QString name = QStringLiteral("D%1").arg(i);
        srv->createDatabase(name);
        rows(name, QStringLiteral("CREATE TABLE t (x INT NULL) INSERT INTO t VALUES (%1)").arg(i));
    }
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(rows(master, QStringLiteral("SELECT x FROM D%1..t").arg(i)), QStringList{QString::number(i)});
}

TEST_P(ServerStorage, PreparedStatementsAreCachedByText)
{
    if (!embedded())
        GTEST_SKIP() << kEmbeddedOnly;
    srv->createDatabase("A");
    SqliteConnection c(srv, "A", nullptr);
    c.exec("CREATE TABLE t(x)");
    // The first run ends with SQLITE_DONE, so the statement is free, and preparing the same text
    // again gives the same pointer. The 7 bound before must not remain: stepping without a new
    // binding has to insert NULL.
    sqlite3_stmt *first = c.prepareHandle("INSERT INTO t VALUES (?)");
    sqlite3_bind_int(first, 1, 7);
    ASSERT_EQ(sqlite3_step(first), SQLITE_DONE);
    sqlite3_stmt *again = c.prepareHandle("INSERT INTO t VALUES (?)");
    EXPECT_EQ(first, again);
    // Bindings were cleared: a NULL goes in.
    ASSERT_EQ(sqlite3_step(again), SQLITE_DONE);
    // quote() turns the values into SQL text, so a stored NULL can be told from an empty string.
    EXPECT_EQ(rows(c, "SELECT quote(x) FROM t ORDER BY rowid"), (QStringList{"7", "NULL"}));

    // A statement still running for an outer caller is not reset under it.
    c.exec("INSERT INTO t VALUES (8)");
    // The table now holds three rows: 7, NULL and 8. The outer statement stands on the first when
    // the same text is prepared again. Reusing it would send it back to the start, so the inner
    // caller must get a different statement and the outer one goes on to its second row.
    sqlite3_stmt *outer = c.prepareHandle("SELECT x FROM t");
    ASSERT_EQ(sqlite3_step(outer), SQLITE_ROW);
    sqlite3_stmt *inner = c.prepareHandle("SELECT x FROM t");
    EXPECT_NE(inner, outer);
    EXPECT_EQ(sqlite3_step(outer), SQLITE_ROW);

    // Many distinct texts: the cache stays bounded and keeps working.
    for (int i = 0; i < 1000; ++i) {
        // Each text returns its own number, so a wrong statement from the cache would give a wrong
        // value. Odd ones are reset and may be dropped; even ones stay on their row, as does the
        // outer statement.
        sqlite3_stmt *s = c.prepareHandle(QStringLiteral("SELECT %1").arg(i));
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(s, 0), i);
        if (i % 2)
            sqlite3_reset(s); // the others stay running: they must not be dropped
    }
    EXPECT_EQ(sqlite3_step(outer), SQLITE_ROW); // the third row, then the end
    EXPECT_EQ(sqlite3_step(outer), SQLITE_DONE);
    // A prepare takes exactly one statement: text after the first one, or no statement at all, is
    // refused with 50000.
    EXPECT_EQ(errorNumber([&] { c.prepare("SELECT 1; SELECT 2"); }), 50000);
    EXPECT_EQ(errorNumber([&] { c.prepare(""); }), 50000);
}

TEST_P(ServerStorage, SqliteErrorsBecomeSqlServerErrors)
{
    if (!embedded())
        GTEST_SKIP() << kEmbeddedOnly;
    srv->createDatabase("EMP7");
    srv->createDatabase("OTHER");
    SqliteConnection c(srv, "EMP7", nullptr);
    TableDef t;
    t.name = "FACTURA";
    ColumnDef num;
    num.name = "Numero";
    num.type = SqlType::Int;
    ColumnDef serie;
    serie.name = "Serie";
    serie.type = SqlType::VarChar;
    serie.size = 5;
    ColumnDef cliente;
    cliente.name = "Cliente";
    cliente.type = SqlType::VarChar;
    cliente.size = 10;
    cliente.nullable = false;
    // The columns are Serie, Numero, Cliente, an order different from that of the definitions
    // above.
    t.columns = {serie, num, cliente};
    // Two kinds of uniqueness, because each has its own error: a repeated Serie and Numero breaks
    // the primary key (2627), a repeated Cliente breaks the unique index (2601).
    IndexDef pk;
    pk.name = "FACTURA_Clave1";
    pk.primaryKey = true;
    pk.columns = {{"Serie", false}, {"Numero", false}};
    IndexDef uq;
    uq.name = "FACTURA_Clave2";
    uq.unique = true;
    uq.columns = {{"Cliente", false}};
    t.indexes = {pk, uq};
    c.catalog().createTable(t);
    // The first use of OTHER on this connection. The raw statements below then name it as a
    // schema.
    c.catalog("OTHER").createTable(t);
    // The one row the cases collide with. ('A', 1, 'Y') repeats its key, while ('A', 2, 'X') has a
    // new key but a Cliente already taken. OTHER stays empty, so its case inserts two rows that
    // collide with each other.
    c.exec("INSERT INTO FACTURA(Serie, Numero, Cliente) VALUES ('A', 1, 'X')");

    struct Case
    {
        const char *sql;
        int number;
        const char *messageStart;
    };
    // Messages are compared by their beginning only. In the abs case the argument is the lowest
    // 64-bit integer, which has no positive counterpart; it is written as a subtraction because
    // SQLite would read the number itself as a floating-point literal.
    const Case cases[] = {
        {"SELECT * FROM NoTable", 208, "Invalid object name 'NoTable'."},
        {"SELECT * FROM main.NoTable", 208, "Invalid object name 'NoTable'."},
        {"SELECT * FROM OTHER.NoTable", 208, "Invalid object name 'NoTable'."},
        {"SELECT Nada FROM FACTURA", 207, "Invalid column name 'Nada'."},
        {"SELECT f.Nada FROM FACTURA f", 207, "Invalid column name 'Nada'."},
        {"INSERT INTO FACTURA(Serie, Numero, Cliente) VALUES ('A', 1, 'Y')", 2627,
         "Violation of PRIMARY KEY constraint 'FACTURA_Clave1'. Cannot insert duplicate key in "
         "object 'dbo.FACTURA'."},
        {"INSERT INTO OTHER.FACTURA(Serie, Numero, Cliente) VALUES ('A', 1, 'Y'), ('A', 1, 'Z')",
         2627, "Violation of PRIMARY KEY constraint 'FACTURA_Clave1'."},
        {"INSERT INTO FACTURA(Serie, Numero, Cliente) VALUES ('A', 2, 'X')", 2601,
         "Cannot insert duplicate key row in object 'dbo.FACTURA' with unique index "
         "'FACTURA_Clave2'."},
        {"INSERT INTO FACTURA(Serie, Numero) VALUES ('B', 1)", 515,
         "Cannot insert the value NULL into column 'Cliente', table 'EMP7.dbo.FACTURA'; column "
         "does not allow nulls. INSERT fails."},
        {"UPDATE FACTURA SET Cliente = NULL", 515,
         "Cannot insert the value NULL into column 'Cliente', table 'EMP7.dbo.FACTURA'; column "
         "does not allow nulls. UPDATE fails."},
        {"SELEC 1", 102, "Incorrect syntax near 'SELEC'."},
        {"SELECT no_such_function(1)", 195, "'no_such_function' is not a recognized built-in"},
        {"SELECT abs(-9223372036854775807 - 1)", 8115, "Arithmetic overflow error"},
        {"SELECT * FROM FACTURA WHERE", 102, "Incorrect syntax near"},
    };
    // An error can appear at two points. Bad syntax or an unknown name already fails in
    // prepareHandle, which throws by itself. A broken constraint fails only in sqlite3_step, whose
    // code is converted and thrown here, so both end in the same handler. A statement that
    // succeeds stops the test.
    for (const Case &k : cases) {
        try {
            sqlite3_stmt *st = c.prepareHandle(QString::fromUtf8(k.sql));
            const int rc = sqlite3_step(st);
            ASSERT_NE(rc, SQLITE_DONE) << k.sql;
            ASSERT_NE(rc, SQLITE_ROW) << k.sql;
            throw errorFromSqlite(c.handle(), rc, st);
        } catch (const ServerError &e) {
            EXPECT_EQ(e.number(), k.number) << k.sql << " → " << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(k.messageStart)))
                << k.sql << " → " << e.message().toStdString();
        }
    }
}

TEST_P(ServerStorage, BuiltinErrorsKeepTheirNumber)
{
    if (!embedded())
        GTEST_SKIP() << kEmbeddedOnly;
    srv->createDatabase("A");
    SqliteConnection c(srv, "A", nullptr);
    // Stands in for a built-in function that fails. SQLite carries only a text out of a function,
    // so the number 241 travels inside that text and errorFromSqlite takes it out again, leaving
    // the plain message.
    sqlite3_create_function_v2(
        c.handle(), "fail_like_builtin", 0, SQLITE_UTF8, nullptr,
        [](sqlite3_context *ctx, int, sqlite3_value **) {
            const QByteArray t = builtinErrorText(241, "Conversion failed when converting date "
                                                       "and/or time from character string.");
            // SQLite copies the text, so the local byte array may go when the lambda returns.
            sqlite3_result_error(ctx, t.constData(), int(t.size()));
        },
        nullptr, nullptr, nullptr);
    sqlite3_stmt *st = c.prepareHandle("SELECT fail_like_builtin()");
    // The step is an argument and so has run before errorFromSqlite starts, when the handle
    // already holds the error.
    const ServerError e = errorFromSqlite(c.handle(), sqlite3_step(st), st);
    EXPECT_EQ(e.number(), 241);
    EXPECT_EQ(e.message(), "Conversion failed when converting date and/or time from character string.");
}

TEST_P(ServerStorage, BusyDatabaseIsALockTimeout)
{
    if (!embedded())
        GTEST_SKIP() << kEmbeddedOnly;
    srv->createDatabase("A");
    SqliteConnection writer(srv, "A", nullptr);
    SqliteConnection other(srv, "A", nullptr);
    writer.exec("CREATE TABLE t(x)");
    sqlite3_busy_timeout(other.handle(), 0); // no waiting in a test
    // IMMEDIATE takes the write lock at BEGIN, and the open transaction keeps it until the COMMIT
    // below.
    writer.exec("BEGIN IMMEDIATE; INSERT INTO t VALUES (1)");
    EXPECT_EQ(errorNumber([&] { other.exec("INSERT INTO t VALUES (2)"); }), 1222);
    writer.exec("COMMIT");
    // The same insert passes once the lock is free: the refusal has not spoiled the connection.
    other.exec("INSERT INTO t VALUES (2)");
}

// A statement outside a transaction that finds another session writing waits for its commit,
// as long as the lock time-out, instead of being refused at once after its first read, and then
// changes the row as that session left it.
TEST_P(ServerStorage, AStatementWaitsForAnotherSessionsTransaction)
{
    srv->createDatabase("A");
    rows("A", "CREATE TABLE t (x DECIMAL(9, 2) NULL)");
    rows("A", "INSERT INTO t VALUES (12.5)");
    Session a(srv, QStringLiteral("A"));
    // No COMMIT in this batch, so the transaction stays open between calls and the row stays
    // locked.
    rows(a, "BEGIN TRAN UPDATE t SET x = -181.5");
    // Differs from both success (0) and an error number, so a thread that never got that far would
    // show. It is read only after join, which makes the thread's write visible here.
    int numero = -1;
    std::thread otro([&] {
        Session b(srv, QStringLiteral("A"));
        numero = errorNumber([&] { rows(b, "UPDATE t SET x = x + 2.5"); });
    });
    // Gives the other session time to run into the lock. If it were slower, its update would
    // simply run after the commit and give the same result.
    QThread::msleep(300);
    rows(a, "COMMIT TRAN");
    otro.join();
    EXPECT_EQ(numero, 0);
    // -181.5 + 2.5 = -179. Had the waiting statement kept the value from before the commit, it
    // would be 12.5 + 2.5 = 15.
    EXPECT_EQ(rows("A", "SELECT x FROM t"), QStringList{"-179"});
}

// A transaction holds the write lock of its own database only: another database this session
// once read stays open to other writers until the transaction writes it, and what it writes
// there comes and goes with the transaction.
TEST_P(ServerStorage, ATransactionLocksAnotherDatabaseOnlyWhenItWritesIt)
{
    srv->createDatabase("A");
    srv->createDatabase("B");
    rows("A", "CREATE TABLE t (x DECIMAL(9, 2) NULL)");
    rows("B", "CREATE TABLE t (x DECIMAL(9, 2) NULL)");
    Session a(srv, QStringLiteral("A"));
    // Reading B first makes it known to this session before the transaction begins, which is the
    // state in which it could be locked along with A.
    EXPECT_EQ(rows(a, "SELECT COUNT(*) FROM B.dbo.t"), QStringList{"0"});
    rows(a, "BEGIN TRAN INSERT INTO t VALUES (12.5)");
    Session b(srv, QStringLiteral("B"));
    // With no waiting allowed, a lock on B would show at once as 1222.
    rows(b, "SET LOCK_TIMEOUT 0");
    EXPECT_EQ(errorNumber([&] { rows(b, "INSERT INTO t VALUES (100.5)"); }), 0);
    if (embedded()) {
        // The counterpart on the embedded engine: A, which the transaction has written, does
        // refuse a second writer.
        Session otherA(srv, QStringLiteral("A"));
        rows(otherA, "SET LOCK_TIMEOUT 0");
        EXPECT_EQ(errorNumber([&] { rows(otherA, "INSERT INTO t VALUES (2.5)"); }), 1222);
    }
    // From here on the transaction covers B too. The rollback removes -181.5 from B and 12.5 from
    // A, but not the 100.5 that the other session committed by itself.
    rows(a, "INSERT INTO B.dbo.t VALUES (-181.5)");
    rows(a, "ROLLBACK TRAN");
    EXPECT_EQ(rows("A", "SELECT COUNT(*) FROM t"), QStringList{"0"});
    EXPECT_EQ(rows("B", "SELECT x FROM t ORDER BY x"), QStringList{"100.5"});

    // The same two writes in one batch, this time committed: both databases keep them.
    rows(a, "BEGIN TRAN INSERT INTO t VALUES (12.5) INSERT INTO B.dbo.t VALUES (-181.5) COMMIT TRAN");
    EXPECT_EQ(rows("A", "SELECT x FROM t"), QStringList{"12.5"});
    EXPECT_EQ(rows("B", "SELECT x FROM t ORDER BY x"), (QStringList{"-181.5", "100.5"}));
}

TEST_P(ServerStorage, DbIdAndSysaltfilesAnswerForEveryDatabase)
{
    srv->createDatabase("EMP7");
    Session msdb(srv, QStringLiteral("msdb"));
    const int id = srv->databaseId("EMP7");
    // Without an argument DB_ID gives the current database, here msdb with 4, and an unknown name
    // gives NULL. Both %1 places are filled by the one id.
    EXPECT_EQ(rows(msdb, "SELECT DB_ID('EMP7'), DB_ID('emp7'), DB_ID(), DB_ID('none')"),
              QStringList{QStringLiteral("%1|%1|4|NULL").arg(id)});
    // The embedded engine's files; a PostgreSQL site's schema, named as its logical files.
    const QString file = embedded() ? QDir(folder()).filePath("EMP7.db") : QStringLiteral("EMP7");
    const QString log = embedded() ? file + "-wal" : QStringLiteral("EMP7_log");
    // File 1 is the data and file 2 the log, both listed under the id of their database.
    EXPECT_EQ(rows(msdb, QStringLiteral("SELECT fileid, name, filename FROM sys.sysaltfiles "
                                        "WHERE dbid = DB_ID('EMP7') ORDER BY fileid")),
              (QStringList{"1|EMP7|" + file, "2|EMP7_log|" + log}));
    // Every database has its two.
    EXPECT_EQ(rows(msdb, "SELECT COUNT(*) FROM sys.sysaltfiles"), QStringList{QString::number(2 * srv->databases().size())});
}

// Numbers are taken straight from the server, without sessions, and start at 51 or above. A number
// counts as alive, and appears in sysprocesses, from its allocation until its release.
TEST_P(ServerStorage, SpidsAreUniqueAndReused)
{
    QSet<int> seen;
    QList<int> spids;
    for (int i = 0; i < 5; ++i) {
        const int s = srv->allocateSpid();
        EXPECT_GE(s, 51);
        EXPECT_FALSE(seen.contains(s));
        seen.insert(s);
        spids << s;
        EXPECT_TRUE(srv->spidAlive(s));
    }
    QStringList numbers;
    for (int s : spids)
        numbers << QString::number(s);
    // The query's own session holds a number too.
    Session master(srv, QStringLiteral("master"));
    // The filter on the five numbers leaves out the one held by the asking session, so the count
    // is 5 and not 6.
    const QString ours = QStringLiteral("SELECT COUNT(*) FROM sysprocesses WHERE spid IN (%1)").arg(numbers.join(u','));
    EXPECT_EQ(rows(master, ours).value(0), "5");
    srv->releaseSpid(spids.at(2));
    EXPECT_FALSE(srv->spidAlive(spids.at(2)));
    EXPECT_EQ(rows(master, ours).value(0), "4");
    // If the five were 51 to 55, releasing the third frees 53, and 53 comes next although higher
    // numbers are in use.
    EXPECT_EQ(srv->allocateSpid(), spids.at(2)); // the lowest free number again

    srv->createDatabase("EMP7");
    // Records the current database for a number, which sysprocesses then reports as its dbid.
    srv->setSessionDatabase(spids.at(0), "EMP7");
    EXPECT_EQ(rows(master, QStringLiteral("SELECT dbid FROM sysprocesses WHERE spid = %1").arg(spids.at(0))),
              QStringList{QString::number(srv->databaseId("EMP7"))});
}

// The child side of SpidsAreUniqueAcrossProcesses.
TEST(ServerStorageChild, HoldSpid)
{
    // In an ordinary run the role is not set to this value and the case is skipped; only the
    // parent test starts it with the role.
    if (childRole() != "spid")
        GTEST_SKIP() << "runs only as the child of SpidsAreUniqueAcrossProcesses";
    auto srv = TestSite::openInChild();
    const int spid = srv->allocateSpid();
    reportAndHold("SPID", QByteArray::number(spid));
    // Reached only when the parent lets the child end normally. The parent kills it instead, so
    // the number has to become free without this call.
    srv->releaseSpid(spid);
}

TEST_P(ServerStorage, SpidsAreUniqueAcrossProcesses)
{
    // The child is this same test program, limited to the case named here, so renaming that case
    // means changing this text too. The role and the site's settings reach it through its
    // environment.
    ChildProcess child("ServerStorageChild.HoldSpid", QList<QPair<QByteArray, QByteArray>>{{"KRM_CHILD_ROLE", "spid"}}
                                                          + site->childEnvironment());
    ASSERT_TRUE(child.started());
    const int childSpid = child.waitFor("SPID").toInt();
    // Also catches a child that reported nothing usable, because toInt then gives 0.
    ASSERT_GE(childSpid, 51);
    EXPECT_TRUE(srv->spidAlive(childSpid));
    QSet<int> mine;
    for (int i = 0; i < 3; ++i)
        mine.insert(srv->allocateSpid());
    EXPECT_FALSE(mine.contains(childSpid));
    Session master(srv, QStringLiteral("master"));
    EXPECT_EQ(rows(master, QStringLiteral("SELECT COUNT(*) FROM sysprocesses WHERE spid = %1").arg(childSpid)).value(0),
              "1");

    // A process that dies without releasing leaves its number free for the others.
    child.kill();
    // A PostgreSQL backend ends when it notices its client has gone, a moment after the kill:
    // its session locks (the number among them) go with it.
    QDeadlineTimer plazo(10000);
    // Only the PostgreSQL site is given time, at most ten seconds. On the embedded engine the
    // number must be free as soon as the child is dead.
    while (site->engine() == Engine::Postgres && srv->spidAlive(childSpid) && !plazo.hasExpired())
        QThread::msleep(5);
    EXPECT_FALSE(srv->spidAlive(childSpid));
    EXPECT_TRUE(rows(master, QStringLiteral("SELECT spid FROM sysprocesses WHERE spid = %1").arg(childSpid)).isEmpty());
    // The child took its number before this process took its three, so once freed it is again the
    // lowest one available.
    EXPECT_EQ(srv->allocateSpid(), childSpid);
}

// The child side of ReadersGoOnWhileAnotherProcessWrites: writes a row in a transaction it
// keeps open until its standard input closes, then commits.
TEST(ServerStorageChild, HoldWriteTransaction)
{
    if (childRole() != "writer")
        GTEST_SKIP() << "runs only as the child of ReadersGoOnWhileAnotherProcessWrites";
    auto srv = TestSite::openInChild();
    Session s(srv, QStringLiteral("EMP7"));
    // Opens the transaction and leaves it open: the COMMIT follows only after the parent has let
    // go.
    s.execute(QStringLiteral("BEGIN TRANSACTION INSERT INTO t VALUES ('uncommitted')"));
    reportAndHold("WRITING", "yes");
    s.execute(QStringLiteral("COMMIT TRANSACTION"));
}

TEST_P(ServerStorage, ReadersGoOnWhileAnotherProcessWrites)
{
    srv->createDatabase("EMP7");
    // Held by pointer so that it can be closed in the middle of the test, before the attempt to
    // drop the database.
    auto s = std::make_unique<Session>(srv, QStringLiteral("EMP7"));
    rows(*s, "CREATE TABLE t (x VARCHAR(20) NULL) INSERT INTO t VALUES ('committed')");
    ChildProcess child("ServerStorageChild.HoldWriteTransaction",
                       QList<QPair<QByteArray, QByteArray>>{{"KRM_CHILD_ROLE", "writer"}} + site->childEnvironment());
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.waitFor("WRITING"), "yes");
    rows(*s, "SET LOCK_TIMEOUT 0"); // reading must not wait at all
    // The reader gets the last committed state, without the child's row and without an error.
    EXPECT_EQ(rows(*s, "SELECT x FROM t"), QStringList{"committed"});
    // The embedded engine writes one transaction at a time per database; PostgreSQL locks rows.
    if (embedded())
        EXPECT_EQ(errorNumber([&] { rows(*s, "INSERT INTO t VALUES ('second writer')"); }), 1222);
    // With this session closed, the refusal to drop below can only come from the other process.
    s.reset();
    EXPECT_EQ(errorNumber([&] { srv->dropDatabase("EMP7"); }), 3702); // the child uses it
    // Lets the child commit and waits for it to end; 0 means its own test case passed. Only then
    // is its row visible.
    EXPECT_EQ(child.finish(), 0);
    EXPECT_EQ(rows("EMP7", "SELECT x FROM t ORDER BY x"), (QStringList{"committed", "uncommitted"}));
}
