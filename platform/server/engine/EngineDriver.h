#pragma once
// The engine behind one server, shaped like Qt's QSqlDriver: its databases (create, drop,
// back up, restore), the connections of its sessions, session numbers and named locks that
// hold across processes. Server is the layer's face of it; each engine
// (platform/server/sqlite, …) implements it. Failures throw ServerError with SQL Server's
// numbers and texts.
#include "platform/server/ServerTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace server {

struct BuiltinContext;
class EngineConnection;
class NamedLock;
class Server;

struct DatabaseEntry
{
    QString name;
    int dbid = 0;
    QString file;
};

class EngineDriver
{
public:
    enum class Feature {
        DatabaseFiles,         // each database is one file of the data folder (databaseFile)
        SnapshotBackup,        // BACKUP copies one consistent state while sessions write
        CrossProcessLocks      // named locks and session numbers hold across processes and
                               // die with their holder's process
    };

    virtual ~EngineDriver() = default;

    virtual bool hasFeature(Feature feature) const = 0;

    // Databases, "master" included; names compare case-insensitively.
    virtual QStringList databases() const = 0;
    // The database name as the engine spells it ("emp7" → "EMP7"); empty when there is none.
    virtual QString databaseName(const QString &name) const = 0;
    // The file of a database (DatabaseFiles); empty otherwise or for an invalid name.
    virtual QString databaseFile(const QString &name) const = 0;
    // SQL Server's database id (DB_ID): master 1, msdb 4, user databases from 5; 0 when none.
    virtual int databaseId(const QString &name) const = 0;
    // Every database with its id and file, in id order.
    virtual QList<DatabaseEntry> databaseEntries() const = 0;

    virtual void createDatabase(const QString &name, const QString &collation) = 0;
    virtual void dropDatabase(const QString &name) = 0;
    virtual void backupDatabase(const QString &name, const QString &file) = 0;
    virtual void restoreDatabase(const QString &name, const QString &file, bool replace) = 0;
    virtual ResultSet restoreFileList(const QString &file) const = 0;
    virtual void modifyDatabaseFile(const QString &database, const QString &logicalName,
                                    const QString &newName, const QString &fileName) = 0;

    // Session numbers unique among the open sessions of every process, from 51 up.
    virtual int allocateSpid() = 0;
    virtual void releaseSpid(int spid) = 0;
    virtual bool spidAlive(int spid) const = 0;
    // master.dbo.sysprocesses: the database a session is in.
    virtual void setSessionDatabase(int spid, const QString &database) = 0;

    // A connection of a session of `server` (this driver's server) to `database`; 4060 when
    // the database does not exist. `context` outlives the connection.
    virtual std::unique_ptr<EngineConnection> connect(std::shared_ptr<Server> server,
                                                      const QString &database,
                                                      const BuiltinContext *context) = 0;

    // The named lock `name` within `database` (see NamedLock::acquire).
    virtual std::unique_ptr<NamedLock> acquireLock(const QString &database, const QString &name,
                                                   int waitMs) = 0;

    // True when the site let this process log in without a password (a role admitted by peer
    // or trust authentication); an engine without logins answers false.
    virtual bool loginWithoutPassword() const { return false; }
};

} // namespace server
