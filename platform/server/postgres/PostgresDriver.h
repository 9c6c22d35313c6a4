#pragma once
// The client/server engine: a server is one PostgreSQL database (the site), each of its
// databases a schema of the site listed in krm.databases, the layer's own objects in the
// schema `krm`. Session numbers (51 to 32767), databases in use and named locks are session
// advisory locks, those of the process taken on one lock connection of its own: they hold
// across the processes sharing the site and die with the process that holds them.
#include "platform/server/engine/EngineDriver.h"

#include <QList>
#include <QStringList>
#include <utility>

namespace server {

namespace postgres {
struct PgSettings;
}
struct DeclaredSchema;

class PostgresDriver final : public EngineDriver
{
public:
    // Connects the lock connection and makes the site's tables when missing. Throws
    // ServerError naming why the site cannot be reached (never the password).
    explicit PostgresDriver(const postgres::PgSettings &settings);
    ~PostgresDriver() override;

    const postgres::PgSettings &settings() const;

    bool hasFeature(Feature feature) const override;

    QStringList databases() const override;
    QString databaseName(const QString &name) const override;
    // Always empty: the databases are schemas of the site, not files.
    QString databaseFile(const QString &name) const override;
    int databaseId(const QString &name) const override;
    // The name and id of `name` as the site lists it now ({} when none); with `asLastRead`, as
    // this process read it last, which another process may have changed since: only a check
    // made afterwards (under the database's use lock) can trust it.
    std::pair<QString, int> databaseEntry(const QString &name, bool asLastRead) const;
    // The statement that reads the entry of `name` as the site lists it now, for a round trip
    // of a connection's own; noteDatabaseEntry takes its rows and keeps them as read last.
    QString databaseEntryQuery(const QString &name) const;
    std::pair<QString, int> noteDatabaseEntry(const QString &name, const QList<QStringList> &rows) const;
    // The collation of `name` as this process read it last (read now when it never was): a
    // connection that holds the database's use lock has read it under the lock.
    QString databaseCollation(const QString &name) const;
    QList<DatabaseEntry> databaseEntries() const override;
    // Takes the use lock of `name` on the lock connection and checks the database under it,
    // for a session that opens its own connection only when it first needs it: its name and
    // id, {} when the database is gone or changed (or held by this process alone), and then
    // the session opens its connection at once. releaseDatabaseUse lets go of it once the
    // session's connection holds its own (or the session ends).
    std::pair<QString, int> holdDatabaseUse(const QString &name);
    void releaseDatabaseUse(int dbid);

    // CREATE SCHEMA and its row of krm.databases, in one transaction.
    void createDatabase(const QString &name, const QString &collation) override;
    // DROP SCHEMA … CASCADE once no connection of any process has the database open (3702).
    void dropDatabase(const QString &name) override;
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
    bool loginWithoutPassword() const override;

    // The declared tables of `schema` a connection of this process read last, when it read
    // them under `generation`; null otherwise. keepDeclaredSchema replaces that reading.
    std::shared_ptr<const DeclaredSchema> declaredSchema(const QString &schema, qint64 generation) const;
    void keepDeclaredSchema(const QString &schema, std::shared_ptr<const DeclaredSchema> declared);

    struct Impl;

private:
    std::shared_ptr<Impl> d;
};

} // namespace server
