// BACKUP DATABASE, RESTORE DATABASE and RESTORE FILELISTONLY on both engines: a backup is one
// consistent copy taken while others write, a restore takes the target's name and keeps the
// declared tables, and bad devices give SQL Server's errors.
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/Session.h"
#include "SqlTestPrinters.h"
#include "TestSites.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace server;

namespace {

class BackupRestore : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backups.isValid());
        site = std::make_unique<TestSite>(GetParam());
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
        srv->createDatabase("EMP7");
        Session s(srv, QStringLiteral("EMP7"));
        s.execute(QStringLiteral("CREATE TABLE FACTURA (Numero INT NULL) INSERT INTO FACTURA VALUES (1)"));
    }

    void TearDown() override { srv.reset(); }

    bool embedded() const { return GetParam() == Engine::Sqlite; }

    // The first column of every row of `tsql` run in `database`.
    QStringList rows(const QString &database, const QString &tsql)
    {
        Session s(srv, database);
        return rows(s, tsql);
    }

    static QStringList rows(Session &s, const QString &tsql)
    {
        QStringList out;
        const ExecResult r = s.execute(tsql);
        if (r.resultSets.isEmpty())
            return out;
        for (const auto &row : r.resultSets.last().rows)
            out << cell(row.value(0));
        return out;
    }

    static int errorNumber(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const ServerError &e) {
            return e.number();
        }
        return 0;
    }

    QString backupFile(const QString &name) const { return QDir(backups.path()).filePath(name); }

    QTemporaryDir backups;
    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
};

KRM_ON_EVERY_ENGINE(BackupRestore);

} // namespace

TEST_P(BackupRestore, BackupIsConsistentWhileAnotherConnectionWrites)
{
    Session writer(srv, QStringLiteral("EMP7"));
    writer.execute(QStringLiteral("BEGIN TRANSACTION INSERT INTO FACTURA VALUES (2)"));
    const QString file = backupFile("dbb_EMP7.bak");
    srv->backupDatabase("emp7", file); // does not wait for the writer
    writer.execute(QStringLiteral("INSERT INTO FACTURA VALUES (3) COMMIT TRANSACTION"));
    ASSERT_TRUE(QFile::exists(file));
    // The backup is one file, whatever the engine: no write-ahead log beside it.
    EXPECT_FALSE(QFile::exists(file + "-wal"));

    srv->restoreDatabase("COPIA", file, false);
    EXPECT_TRUE(srv->databaseExists("COPIA"));
    EXPECT_GT(srv->databaseId("COPIA"), 4);
    EXPECT_EQ(rows("COPIA", "SELECT Numero FROM FACTURA ORDER BY Numero"), QStringList{"1"});
    // The restored database knows its new name and keeps the catalogue.
    EXPECT_EQ(rows("COPIA", "SELECT TABLE_CATALOG FROM INFORMATION_SCHEMA.COLUMNS"), QStringList{"COPIA"});
    EXPECT_EQ(rows("COPIA", "SELECT name FROM sysobjects WHERE xtype = 'U'"), QStringList{"FACTURA"});
    EXPECT_EQ(rows("EMP7", "SELECT COUNT(*) FROM FACTURA"), QStringList{"3"});
}

TEST_P(BackupRestore, RestoreOverAnExistingDatabaseNeedsReplace)
{
    const QString file = backupFile("emp7.bak");
    srv->backupDatabase("EMP7", file);
    auto c = std::make_unique<Session>(srv, QStringLiteral("EMP7"));
    c->execute(QStringLiteral("DELETE FROM FACTURA INSERT INTO FACTURA VALUES (99)"));

    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP7", file, false); }), 3159);
    srv->createDatabase("EMP8");
    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP8", file, false); }), 3154);
    EXPECT_EQ(rows(*c, "SELECT Numero FROM FACTURA"), QStringList{"99"});

    if (embedded()) {
        // WITH REPLACE while a session stays on it: the embedded engine replaces the file and
        // the session reads the restored content.
        srv->restoreDatabase("emp7", file, true);
        EXPECT_EQ(rows(*c, "SELECT Numero FROM FACTURA"), QStringList{"1"});
    } else {
        // A PostgreSQL site refuses, as SQL Server does, while a session uses it; nothing is lost.
        EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("emp7", file, true); }), 3702);
        EXPECT_EQ(rows(*c, "SELECT Numero FROM FACTURA"), QStringList{"99"});
        c.reset();
        srv->restoreDatabase("emp7", file, true);
        c = std::make_unique<Session>(srv, QStringLiteral("EMP7"));
        EXPECT_EQ(rows(*c, "SELECT Numero FROM FACTURA"), QStringList{"1"});
    }
    EXPECT_EQ(rows(*c, "SELECT name FROM sysobjects WHERE xtype = 'U'"), QStringList{"FACTURA"});
    c.reset();

    // And over another database (RESTORE … WITH REPLACE, MOVE): it takes that name.
    srv->restoreDatabase("EMP8", file, true);
    EXPECT_EQ(rows("EMP8", "SELECT Numero FROM FACTURA"), QStringList{"1"});
    EXPECT_EQ(rows("EMP8", "SELECT TABLE_CATALOG FROM INFORMATION_SCHEMA.TABLES"), QStringList{"EMP8"});
}

TEST_P(BackupRestore, FileListNamesTheDataAndLogFiles)
{
    const QString file = backupFile("emp7.bak");
    srv->backupDatabase("EMP7", file);
    const ResultSet rs = srv->restoreFileList(file);
    QStringList names;
    for (const ColumnInfo &c : rs.columns)
        names << c.name;
    EXPECT_EQ(names.mid(0, 3), (QStringList{"LogicalName", "PhysicalName", "Type"}));
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows.at(0).at(0).toString(), "EMP7");
    EXPECT_EQ(rs.rows.at(0).at(2).toString(), "D");
    EXPECT_EQ(rs.rows.at(1).at(0).toString(), "EMP7_log");
    EXPECT_EQ(rs.rows.at(1).at(2).toString(), "L");
    // The embedded engine's data file; on a PostgreSQL site the schema, named as its file.
    EXPECT_TRUE(rs.rows.at(0).at(1).toString().endsWith(embedded() ? "EMP7.db" : "EMP7"));

    // sys.sysaltfiles of the database gives the same logical names.
    EXPECT_EQ(rows("msdb", "SELECT name FROM sys.sysaltfiles WHERE dbid = DB_ID('EMP7') ORDER BY fileid"),
              (QStringList{"EMP7", "EMP7_log"}));
}

TEST_P(BackupRestore, BadDevicesAreSqlServerErrors)
{
    EXPECT_EQ(errorNumber([&] { srv->backupDatabase("EMP7", backupFile("no/such/folder/x.bak")); }), 3201);
    EXPECT_EQ(errorNumber([&] { srv->backupDatabase("NADA", backupFile("x.bak")); }), 911);
    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP9", backupFile("missing.bak"), false); }), 3201);
    EXPECT_EQ(errorNumber([&] { srv->restoreFileList(backupFile("missing.bak")); }), 3201);
    QFile junk(backupFile("junk.bak"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'x'));
    junk.close();
    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP9", backupFile("junk.bak"), false); }), 3241);
    EXPECT_EQ(errorNumber([&] { srv->restoreFileList(backupFile("junk.bak")); }), 3241);
    EXPECT_FALSE(srv->databaseExists("EMP9"));
    // A SQLite file that is not a backup of ours (backups are of that format on both engines).
    {
        sqlite3 *db = nullptr;
        sqlite3_open(backupFile("plain.bak").toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP9", backupFile("plain.bak"), false); }), 3241);
    EXPECT_FALSE(srv->databaseExists("EMP9"));
}

// A relative device name is taken in the embedded engine's data folder (a PostgreSQL site has
// no folder of its own: there it is the program's current folder).
TEST_P(BackupRestore, ARelativeDeviceIsInTheDataFolder)
{
    if (!embedded())
        GTEST_SKIP() << "only the embedded engine has a data folder";
    srv->backupDatabase("EMP7", "rel.bak");
    EXPECT_TRUE(QFile::exists(QDir(site->folder()).filePath("rel.bak")));
    EXPECT_FALSE(srv->databases().contains("rel"));
}

// A restored table with an IDENTITY column goes on after its highest value, on either engine.
TEST_P(BackupRestore, IdentityGoesOnAfterARestore)
{
    rows("EMP7", "CREATE TABLE MOV (Id INT IDENTITY(10, 5) NOT NULL PRIMARY KEY, Txt VARCHAR(5) NULL)\n"
                 "INSERT INTO MOV (Txt) VALUES ('a'), ('b')\n"
                 "SET IDENTITY_INSERT MOV ON INSERT INTO MOV (Id, Txt) VALUES (100, 'c') SET IDENTITY_INSERT MOV OFF");
    const QString file = backupFile("mov.bak");
    srv->backupDatabase("EMP7", file);
    srv->restoreDatabase("COPIA", file, false);
    Session s(srv, QStringLiteral("COPIA"));
    EXPECT_EQ(rows(s, "INSERT INTO MOV (Txt) VALUES ('d') SELECT @@IDENTITY"), QStringList{"105"});
    EXPECT_EQ(rows(s, "SELECT Id FROM MOV ORDER BY Id"), (QStringList{"10", "15", "100", "105"}));
    EXPECT_EQ(errorNumber([&] { rows(s, "UPDATE MOV SET Id = 1 WHERE Id = 10"); }), 8102);
}
