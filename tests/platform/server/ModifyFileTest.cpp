// ALTER DATABASE … MODIFY FILE and the MOVE targets of RESTORE, as a restore of one database's
// backup over another sends them, on both engines. A database's files, as sys.sysaltfiles and
// RESTORE FILELISTONLY give them, are the logical names "X" and "X_log": on the embedded engine
// the database's file and its write-ahead log, on a PostgreSQL site the schema that holds it.
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/Session.h"
#include "platform/server/SqlAst.h"
#include "platform/server/SqlParser.h"
#include "TestSites.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace server;
using namespace server::sql;

namespace {

// Gives every test a fresh site holding EMP7, the source of the backups, and EMP8, the database
// restored over. Statements go through Run, which turns a server error into its number, and
// LogicalNames reads back the names those statements may have affected.
class ModifyFile : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        site = std::make_unique<TestSite>(GetParam());
        // The skip returns from SetUp with srv and msdb still null. The test body is then not run
        // but TearDown is, where resetting an empty pointer does nothing.
        if (!site->available())
            GTEST_SKIP() << "no PostgreSQL cluster (run under scripts/pg_cluster)";
        srv = site->open();
        srv->createDatabase("EMP7");
        srv->createDatabase("EMP8");
        // The session stands in msdb, so it is in neither of the databases that the tests back up
        // and restore.
        msdb = std::make_unique<Session>(srv, QStringLiteral("msdb"));
    }

    // The error number of the statement, 0 when it ran; the message in `message`.
    int Run(const QString &tsql, QString *message = nullptr)
    {
        // Only a ServerError becomes a number; any other exception escapes and fails the test. On
        // success the caller's message is left as it was.
        try {
            msdb->execute(tsql);
        } catch (const ServerError &e) {
            if (message)
                *message = e.message();
            return e.number();
        }
        return 0;
    }

    // The order by fileid puts the data file's name before the log's, which the comparisons rely
    // on. The database name is pasted between quotes, so it must not contain one.
    QStringList LogicalNames(const QString &database)
    {
        QStringList names;
        for (const ResultSet &rs :
             msdb->execute("SELECT name FROM sys.sysaltfiles WHERE dbid = DB_ID('" + database + "') ORDER BY fileid")
                 .resultSets)
            for (const auto &row : rs.rows)
                names << row.at(0).toString();
        return names;
    }

    void TearDown() override
    {
        // The session goes before the server it was opened on. The site is released after both,
        // when the fixture's members are destroyed.
        msdb.reset();
        srv.reset();
    }

    // Where the backups go.
    QTemporaryDir dir;
    // Members are destroyed in reverse order, so the site outlives srv and msdb, and the backup
    // folder outlives all three.
    std::unique_ptr<TestSite> site;
    std::shared_ptr<Server> srv;
    std::unique_ptr<Session> msdb;
};

KRM_ON_EVERY_ENGINE(ModifyFile);

} // namespace

TEST(ModifyFileParser, ReadsTheFileSpecification)
{
    // The three statements follow each other without separators, so the closing parenthesis must
    // end each one. Names come both quoted and bare, with and without blanks around the equals
    // sign.
    const Batch b = parseBatch(QStringLiteral(
        "ALTER DATABASE EMP8 MODIFY FILE (NAME='EMP7', NEWNAME='EMP8') "
        "ALTER DATABASE EMP8 MODIFY FILE (NAME = EMP8_log, SIZE = 10MB, MAXSIZE = UNLIMITED, FILEGROWTH = 10%) "
        "ALTER DATABASE EMP8 MODIFY FILE (NAME = 'x', FILENAME = '/otra/x.db')"));
    // An assertion, because the lines below index the statements and cast them without a run-time
    // check.
    ASSERT_EQ(b.statements.size(), 3u);
    const auto &rename = static_cast<const ModifyFileStmt &>(*b.statements[0]);
    EXPECT_EQ(rename.kind, StmtKind::ModifyFile);
    EXPECT_EQ(rename.database, "EMP8");
    EXPECT_EQ(rename.logicalName, "EMP7");
    EXPECT_EQ(rename.newName, "EMP8");
    const auto &size = static_cast<const ModifyFileStmt &>(*b.statements[1]);
    EXPECT_EQ(size.logicalName, "EMP8_log");
    // An absent NEWNAME reads as an empty string. That stays unambiguous because an explicitly
    // empty one is refused, as the next test checks.
    EXPECT_TRUE(size.newName.isEmpty());
    EXPECT_EQ(static_cast<const ModifyFileStmt &>(*b.statements[2]).fileName, "/otra/x.db");
}

TEST(ModifyFileParser, RefusesWhatIsNoFileSpecification)
{
    // The later cases are an unknown option, a repeated one, an empty new name and a file name
    // that is not a string.
    for (const char *tsql : {"ALTER DATABASE X MODIFY FILE NAME = X",       // no parentheses
                             "ALTER DATABASE X MODIFY FILE (SIZE = 10MB)",  // NAME first
                             "ALTER DATABASE X MODIFY FILE (NAME = X, COLOR = 3)",
                             "ALTER DATABASE X MODIFY FILE (NAME = X, NEWNAME = 'A', NEWNAME = 'B')",
                             "ALTER DATABASE X MODIFY FILE (NAME = X, NEWNAME = '')",
                             "ALTER DATABASE X MODIFY FILE (NAME = X, FILENAME = 3)"}) {
        EXPECT_THROW(parseBatch(QString::fromLatin1(tsql)), ServerError) << tsql;
    }
}

TEST_P(ModifyFile, TheRenameAfterARestoreUnderAnotherNameIsInEffect)
{
    const QString file = QDir(dir.path()).filePath("emp7.bak");
    ASSERT_EQ(Run("BACKUP DATABASE EMP7 TO DISK = '" + file + "' WITH FORMAT"), 0);
    const QStringList targets = LogicalNames("EMP8");
    ASSERT_EQ(targets, (QStringList{"EMP8", "EMP8_log"}));
    // MOVE names the files as the backup knows them, EMP7 and EMP7_log, not as the target does.
    // The closing quote of the path runs straight into WITH, and the parser has to accept that.
    ASSERT_EQ(Run("RESTORE DATABASE EMP8 FROM DISK = '" + file + "'WITH REPLACE , MOVE 'EMP7' TO '/datos/EMP8.db', "
                  " MOVE 'EMP7_log' TO '/datos/EMP8.db-wal'"),
              0);
    EXPECT_EQ(Run("ALTER DATABASE EMP8 MODIFY FILE (NAME='EMP7', NEWNAME='EMP8') "), 0);
    EXPECT_EQ(Run("ALTER DATABASE EMP8 MODIFY FILE (NAME='EMP7_log', NEWNAME='EMP8_log') "), 0);
    // The names must equal those read before the restore: the backup's own names do not remain on
    // EMP8.
    EXPECT_EQ(LogicalNames("EMP8"), targets);
    // The new name has to be usable at once as the NAME of another MODIFY FILE.
    EXPECT_EQ(Run("ALTER DATABASE EMP8 MODIFY FILE (NAME = EMP8, SIZE = 20MB)"), 0);
}

TEST_P(ModifyFile, NamesTheServerCannotGiveAreRefused)
{
    QString message;
    EXPECT_EQ(Run("ALTER DATABASE NADA MODIFY FILE (NAME='NADA', NEWNAME='NADA')"), 911);
    // The exact number is left open here; what matters is that the statement fails and that the
    // message names the refused name.
    EXPECT_NE(Run("ALTER DATABASE EMP8 MODIFY FILE (NAME='EMP8', NEWNAME='OTRO')", &message), 0);
    EXPECT_TRUE(message.contains("OTRO")) << message.toStdString();
    EXPECT_NE(Run("ALTER DATABASE EMP8 MODIFY FILE (NAME='EMP8', FILENAME='/tmp/otro.db')"), 0);
    // The refused statements must leave no partial rename behind.
    EXPECT_EQ(LogicalNames("EMP8"), (QStringList{"EMP8", "EMP8_log"}));
}

TEST_P(ModifyFile, AnEmptyMoveTargetIsRefusedBeforeAnythingIsRestored)
{
    const QString file = QDir(dir.path()).filePath("emp7.bak");
    ASSERT_EQ(Run("BACKUP DATABASE EMP7 TO DISK = '" + file + "'"), 0);
    // NUEVA does not exist beforehand, so its absence afterwards shows that the empty path was
    // refused before the database was created.
    EXPECT_EQ(Run("RESTORE DATABASE NUEVA FROM DISK = '" + file
                  + "'WITH REPLACE , MOVE 'EMP7' TO '', MOVE 'EMP7_log' TO ''"),
              5105);
    EXPECT_FALSE(srv->databaseExists("NUEVA"));
}

TEST_P(ModifyFile, TheDatabasesFilesAsARestoreReadsThem)
{
    const ExecResult r = msdb->execute("SELECT * FROM sys.sysaltfiles WHERE dbid = DB_ID('EMP7')");
    ASSERT_EQ(r.resultSets.size(), 1);
    const ResultSet &rs = r.resultSets.first();
    QStringList columns;
    for (const ColumnInfo &c : rs.columns)
        columns << c.name;
    // The order matters as well as the names, since a reader may take the columns by position, as
    // the checks below do with 0 for fileid and 7 for name.
    EXPECT_EQ(columns, (QStringList{"fileid", "groupid", "size", "maxsize", "growth", "status", "dbid", "name",
                                    "filename"}));
    ASSERT_EQ(rs.rows.size(), 2);
    EXPECT_EQ(rs.rows.at(0).at(0).toInt(), 1);
    EXPECT_EQ(rs.rows.at(0).at(7).toString(), "EMP7");
    EXPECT_EQ(rs.rows.at(1).at(7).toString(), "EMP7_log");
    // The view answers to the name it was written with.
    EXPECT_EQ(msdb->execute("SELECT sysaltfiles.name FROM sys.sysaltfiles WHERE sysaltfiles.fileid = 1 "
                            "AND dbid = DB_ID('EMP7')")
                  .resultSets.first().rows.size(),
              1);
}
