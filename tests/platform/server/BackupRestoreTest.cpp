#include "platform/server/Catalog.h"
#include "platform/server/sqlite/SqliteConnection.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace server;

namespace {

class BackupRestore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(backups.isValid());
        srv = Server::open(dir.path());
        srv->createDatabase("EMP7");
        SqliteConnection c(srv, "EMP7", nullptr);
        TableDef t;
        t.name = "FACTURA";
        ColumnDef n;
        n.name = "Numero";
        n.type = SqlType::Int;
        t.columns = {n};
        c.catalog().createTable(t);
        c.exec("INSERT INTO FACTURA VALUES (1)");
    }

    static QStringList rows(SqliteConnection &c, const QString &sql)
    {
        QStringList out;
        sqlite3_stmt *st = c.prepareHandle(sql);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            out << (t ? QString::fromUtf8(t) : QStringLiteral("NULL"));
        }
        sqlite3_reset(st);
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

    QTemporaryDir dir;
    QTemporaryDir backups;
    std::shared_ptr<Server> srv;
};

} // namespace

TEST_F(BackupRestore, BackupIsConsistentWhileAnotherConnectionWrites)
{
    SqliteConnection writer(srv, "EMP7", nullptr);
    writer.exec("BEGIN IMMEDIATE; INSERT INTO FACTURA VALUES (2)");
    const QString file = backupFile("dbb_EMP7.bak");
    srv->backupDatabase("emp7", file); // does not wait for the writer
    writer.exec("INSERT INTO FACTURA VALUES (3); COMMIT");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + "-wal"));

    srv->restoreDatabase("COPIA", file, false);
    EXPECT_TRUE(srv->databaseExists("COPIA"));
    EXPECT_GT(srv->databaseId("COPIA"), 4);
    SqliteConnection copy(srv, "COPIA", nullptr);
    EXPECT_EQ(rows(copy, "SELECT Numero FROM FACTURA ORDER BY Numero"), QStringList{"1"});
    // The restored database knows its new name and keeps the catalogue.
    EXPECT_EQ(rows(copy, "SELECT TABLE_CATALOG FROM information_schema_columns"),
              QStringList{"COPIA"});
    EXPECT_TRUE(copy.catalog().table("FACTURA"));
    SqliteConnection original(srv, "EMP7", nullptr);
    EXPECT_EQ(rows(original, "SELECT COUNT(*) FROM FACTURA"), QStringList{"3"});
}

TEST_F(BackupRestore, RestoreOverAnExistingDatabaseNeedsReplace)
{
    const QString file = backupFile("emp7.bak");
    srv->backupDatabase("EMP7", file);
    SqliteConnection c(srv, "EMP7", nullptr);
    c.exec("DELETE FROM FACTURA; INSERT INTO FACTURA VALUES (99)");

    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP7", file, false); }), 3159);
    srv->createDatabase("EMP8");
    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP8", file, false); }), 3154);
    EXPECT_EQ(rows(c, "SELECT Numero FROM FACTURA"), QStringList{"99"});

    // WITH REPLACE: a connection that stays open sees the restored content.
    srv->restoreDatabase("emp7", file, true);
    EXPECT_EQ(rows(c, "SELECT Numero FROM FACTURA"), QStringList{"1"});
    EXPECT_TRUE(c.catalog().table("FACTURA"));

    // And over another database (RESTORE … WITH REPLACE, MOVE): it takes that name.
    srv->restoreDatabase("EMP8", file, true);
    SqliteConnection e8(srv, "EMP8", nullptr);
    EXPECT_EQ(rows(e8, "SELECT Numero FROM FACTURA"), QStringList{"1"});
    EXPECT_EQ(rows(e8, "SELECT TABLE_CATALOG FROM information_schema_tables"), QStringList{"EMP8"});
}

TEST_F(BackupRestore, FileListNamesTheDataAndLogFiles)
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
    EXPECT_TRUE(rs.rows.at(0).at(1).toString().endsWith("EMP7.db"));

    // sys.sysaltfiles of the database gives the same logical names.
    SqliteConnection msdb(srv, "msdb", nullptr);
    EXPECT_EQ(rows(msdb, "SELECT name FROM sys_sysaltfiles WHERE dbid = t_db_id('EMP7') "
                         "ORDER BY fileid"),
              (QStringList{"EMP7", "EMP7_log"}));
}

TEST_F(BackupRestore, BadDevicesAreSqlServerErrors)
{
    EXPECT_EQ(errorNumber([&] { srv->backupDatabase("EMP7", backupFile("no/such/folder/x.bak")); }),
              3201);
    EXPECT_EQ(errorNumber([&] { srv->backupDatabase("NADA", backupFile("x.bak")); }), 911);
    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP9", backupFile("missing.bak"), false); }),
              3201);
    EXPECT_EQ(errorNumber([&] { srv->restoreFileList(backupFile("missing.bak")); }), 3201);
    QFile junk(backupFile("junk.bak"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(5000, 'x'));
    junk.close();
    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP9", backupFile("junk.bak"), false); }), 3241);
    EXPECT_EQ(errorNumber([&] { srv->restoreFileList(backupFile("junk.bak")); }), 3241);
    EXPECT_FALSE(srv->databaseExists("EMP9"));
    // A SQLite file that is not a backup of ours.
    {
        sqlite3 *db = nullptr;
        sqlite3_open(backupFile("plain.bak").toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_EQ(errorNumber([&] { srv->restoreDatabase("EMP9", backupFile("plain.bak"), false); }), 3241);
    // A relative device name is taken in the data folder.
    srv->backupDatabase("EMP7", "rel.bak");
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("rel.bak")));
    EXPECT_FALSE(srv->databases().contains("rel"));
}
