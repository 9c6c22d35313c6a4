#pragma once
// The embedded engine: a data folder in which each database is one SQLite file, master's
// lists of databases and sessions in master's file, session numbers and named locks as OFD
// locks on files of the folder's "locks" folder.
#include "platform/server/engine/EngineDriver.h"

namespace server {

class SqliteDriver final : public EngineDriver
{
public:
    // The folder exists; master and msdb are created on first use.
    explicit SqliteDriver(const QString &dataFolder);
    ~SqliteDriver() override;

    bool hasFeature(Feature feature) const override;

    QStringList databases() const override;
    QString databaseName(const QString &name) const override;
    // "<folder>/<name>.db".
    QString databaseFile(const QString &name) const override;
    int databaseId(const QString &name) const override;
    QList<DatabaseEntry> databaseEntries() const override;

    void createDatabase(const QString &name, const QString &collation) override;
    // Removes the .db, -wal and -shm files once no connection of any process uses it.
    void dropDatabase(const QString &name) override;
    // Through the SQLite backup API.
    void backupDatabase(const QString &name, const QString &file) override;
    void restoreDatabase(const QString &name, const QString &file, bool replace) override;
    ResultSet restoreFileList(const QString &file) const override;
    void modifyDatabaseFile(const QString &database, const QString &logicalName,
                            const QString &newName, const QString &fileName) override;

    int allocateSpid() override;
    void releaseSpid(int spid) override;
    bool spidAlive(int spid) const override;
    void setSessionDatabase(int spid, const QString &database) override;

    std::unique_ptr<EngineConnection> connect(std::shared_ptr<Server> server, const QString &database,
                                              const BuiltinContext *context) override;
    std::unique_ptr<NamedLock> acquireLock(const QString &database, const QString &name,
                                           int waitMs) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace server
