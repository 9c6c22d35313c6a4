#pragma once
// A server as the layer's sessions see it: its databases, sessions and locks, answered by
// the engine's driver (EngineDriver). Server::open gives the embedded engine on a data
// folder, in which each database is one SQLite file, or a PostgreSQL site, in which each
// database is a schema.
#include "platform/server/ServerTypes.h"
#include "platform/server/engine/EngineDriver.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace server {

namespace postgres {
struct PgSettings;
}

class Server : public std::enable_shared_from_this<Server>
{
public:
    // The server of a data folder (created when missing); one instance per folder per
    // process, shared by every session. master and msdb are created on first use.
    static std::shared_ptr<Server> open(const QString &dataFolder);
    // The server of a PostgreSQL site (PostgresDriver); one instance per site and login per
    // process. Throws ServerError naming why the site cannot be reached, never the password.
    static std::shared_ptr<Server> open(const postgres::PgSettings &settings);
    ~Server();

    // The data folder of the embedded engine; empty for a PostgreSQL site.
    QString dataFolder() const { return m_dataFolder; }
    EngineDriver &driver() const { return *m_driver; }

    // Databases of the folder, "master" included. Names compare case-insensitively.
    QStringList databases() const;
    bool databaseExists(const QString &name) const;
    // The file that holds a database; empty when the name is not a valid database name
    // (letters, digits, "_", "-", "$", "#", "@", ".", at most 128 characters, no path).
    QString databaseFile(const QString &name) const;
    static bool validDatabaseName(const QString &name);

    // Default collation of new databases ("SQL_Latin1_General_Cp1_CI_AI").
    static QString defaultCollation();

    // CREATE DATABASE: 1801 "Database 'X' already exists. Choose a different database name."
    void createDatabase(const QString &name, const QString &collation = QString());
    // DROP DATABASE: 3701 "Cannot drop the database 'X', because it does not exist or you do
    // not have permission."; 3702 while a connection of any process uses it (as its current
    // database or attached); 3708 for master and msdb. Removes the .db, -wal and -shm files.
    void dropDatabase(const QString &name);
    // BACKUP DATABASE … TO DISK through the SQLite backup API (a consistent copy while
    // sessions keep working).
    void backupDatabase(const QString &name, const QString &file);
    // RESTORE DATABASE … FROM DISK; without `replace` an existing database is an error
    // (3154 "The backup set holds a backup of a database other than the existing 'X'
    // database.", 3159 when the backup is of that same database); a file that is not a
    // backup is 3241, one that cannot be read 3201. MOVE is the caller's: it names the
    // target. Connections open on the database see the restored content once it is done.
    // The restored database takes the target's name (its logical file names follow).
    void restoreDatabase(const QString &name, const QString &file, bool replace);
    // RESTORE FILELISTONLY: the logical names and physical files of a backup.
    ResultSet restoreFileList(const QString &file) const;
    // ALTER DATABASE … MODIFY FILE. A database's logical file names follow its name (data
    // file: the name; log file: the name and "_log"), and a database restored under another
    // name has the target's names at once; so the rename that follows such a restore, a
    // NEWNAME that is the name of one of the database's files, is already in effect and is
    // accepted (NAME, the file's name in the backup, is not kept here). 911 for an unknown
    // database; any other NEWNAME, and FILENAME (the files lie in the data folder), are
    // refused. SIZE, MAXSIZE and FILEGROWTH need nothing: the files grow by themselves.
    void modifyDatabaseFile(const QString &database, const QString &logicalName,
                            const QString &newName, const QString &fileName);

    // Session numbers unique among the open sessions of every process on this folder, from 51
    // up; a number held by a process that ended (however it ended) is free again.
    int allocateSpid();
    void releaseSpid(int spid);

    // The database name as the folder spells it ("emp7" → "EMP7"); empty when there is none.
    QString databaseName(const QString &name) const;
    // SQL Server's database id (DB_ID): master 1, msdb 4, user databases from 5; 0 when none.
    int databaseId(const QString &name) const;
    using DatabaseEntry = server::DatabaseEntry;
    // Every database with its id and file, in id order (sys.sysaltfiles, sysdatabases).
    QList<DatabaseEntry> databaseEntries() const;

    // master.dbo.sysprocesses: the database a session is in (after USE).
    void setSessionDatabase(int spid, const QString &database);
    // True while a session of some process on this folder holds `spid`.
    bool spidAlive(int spid) const;

private:
    Server(const QString &dataFolder, std::unique_ptr<EngineDriver> driver);
    QString m_dataFolder;
    std::unique_ptr<EngineDriver> m_driver;
};

} // namespace server
