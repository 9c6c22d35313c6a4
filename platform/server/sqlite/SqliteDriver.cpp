/*
 * Keeps a folder of SQLite files as the server's databases, one ".db" file for each. The files
 * decide which databases exist; tables in master add their ids and the live sessions, and
 * reconcile brings the database list back in step with the folder. Names from callers are first
 * resolved to the file's own spelling. Creating, restoring and dropping change the file first and
 * master's row afterwards, so an interruption between the two leaves something reconcile can
 * repair. One mutex guards the shared master connection among threads, and immediate transactions
 * keep other processes out of each read-then-write step.
 */
#include "platform/server/sqlite/SqliteDriver.h"

#include "platform/server/sqlite/BackupRestore.h"
#include "platform/server/sqlite/CatalogStore.h"
#include "platform/server/sqlite/DatabaseUse.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/engine/LogicalFiles.h"
#include "platform/server/sqlite/FolderNamedLock.h"
#include "platform/server/sqlite/SqliteConnection.h"
#include "platform/server/sqlite/Spids.h"
#include "platform/server/SqlCollation.h"
#include "platform/server/sqlite/SqliteAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSysInfo>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <sqlite3.h>
#include <unistd.h>

namespace server {

namespace {

const QString kSuffix = QStringLiteral(".db");

bool isSystemDatabase(const QString &name)
{
    return name.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("msdb"), Qt::CaseInsensitive) == 0;
}

// The fixed ids are those SQL Server gives these databases; 0 means that the name is not a system
// database.
int systemDatabaseId(const QString &name)
{
    if (name.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0)
        return 1;
    if (name.compare(QLatin1String("msdb"), Qt::CaseInsensitive) == 0)
        return 4;
    return 0;
}

// A collation the registered SQLite collations understand; quoted wherever it is written,
// but kept to name characters all the same.
bool validCollation(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,128}$"));
    collation::Flags flags;
    return re.match(name).hasMatch() && collation::parseName(name, &flags);
}

QString programName()
{
    if (QCoreApplication::instance() && !QCoreApplication::applicationName().isEmpty())
        return QCoreApplication::applicationName();
    // Without an application object the name comes from the running executable, which Linux
    // exposes as this link.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

QString loginName()
{
    const QByteArray user = qgetenv("USER");
    return user.isEmpty() ? QStringLiteral("sa") : QString::fromLocal8Bit(user);
}

} // namespace

// Holds the folder, the master connection and the session numbers. The methods that use `master`
// take `mutex` themselves, except registerLocked, which runs inside a caller's lock and
// transaction.
struct SqliteDriver::Impl
{
    QString folder;
    mutable std::mutex mutex; // guards `master`
    sqlite3 *master = nullptr;
    std::unique_ptr<Spids> spids;

    // Closing a null handle does nothing, so this also holds when the constructor throws before
    // master is open.
    ~Impl() { sqlite3_close_v2(master); }

    QStringList files() const
    {
        // The filter leaves out the "-wal" and "-shm" companions and the ".tmp" files of
        // createFile, so a database being built is not listed.
        QStringList names;
        const QStringList entries = QDir(folder).entryList(QStringList{QStringLiteral("*.db")},
                                                           QDir::Files, QDir::Name);
        for (const QString &f : entries) {
            const QString name = f.left(f.size() - kSuffix.size());
            if (Server::validDatabaseName(name))
                names << name;
        }
        return names;
    }

    // The name as the folder spells it; empty when there is no such database file.
    QString actualName(const QString &name) const
    {
        if (!Server::validDatabaseName(name))
            return QString();
        // The exact spelling wins, which matters where the file system tells "Sales" from "sales".
        // Otherwise the first match without regard to case is taken: "SALES" finds Sales.db and
        // returns "Sales".
        if (QFileInfo::exists(folder + QLatin1Char('/') + name + kSuffix))
            return name;
        for (const QString &f : files())
            if (f.compare(name, Qt::CaseInsensitive) == 0)
                return f;
        return QString();
    }

    QString fileOf(const QString &name) const
    {
        return folder + QLatin1Char('/') + name + kSuffix;
    }

    // A new database file made aside and moved into place only when no file has the name:
    // two processes creating the same database cannot both succeed.
    bool createFile(const QString &name, const QString &collation) const
    {
        // The process id separates processes and the counter separates threads and repeated calls,
        // so no two running calls build the same temporary file.
        static std::atomic<int> counter{0};
        const QString temporary = folder + QStringLiteral("/.%1.%2.%3.tmp")
                                               .arg(name)
                                               .arg(::getpid())
                                               .arg(++counter);
        sqlite3 *db = sqlite::open(temporary, true);
        try {
            catalogstore::initialize(db, name, collation,
                                     name.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0);
        } catch (...) {
            sqlite3_close_v2(db);
            QFile::remove(temporary);
            throw;
        }
        sqlite3_close_v2(db); // checkpoints and removes the -wal file
        const QByteArray from = temporary.toLocal8Bit();
        const QByteArray to = fileOf(name).toLocal8Bit();
        // link() fails when the target exists, where rename() would silently replace it. The
        // database is closed by now, so the one file linked holds the whole content.
        const bool created = ::link(from.constData(), to.constData()) == 0;
        // Saved at once, because the clean-up calls below may overwrite errno.
        const int error = errno;
        ::unlink(from.constData());
        QFile::remove(temporary + QStringLiteral("-wal"));
        QFile::remove(temporary + QStringLiteral("-shm"));
        // An existing target is no exception but a false result: createDatabase turns it into its
        // own error, while the constructor ignores it, since another process may have made the
        // system database first.
        if (!created && error != EEXIST)
            throw errors::general(QStringLiteral("Cannot create the database file '%1': %2")
                                      .arg(fileOf(name), QString::fromLocal8Bit(strerror(error))));
        return created;
    }

    // Adds or updates a database's row of master's list; the caller holds `mutex`.
    void registerLocked(const QString &name, const QString &collation)
    {
        // The id is chosen in order: the fixed one of a system database, then the one the name
        // already has in the list, then a free one. Registering a name again therefore keeps its
        // dbid.
        int dbid = systemDatabaseId(name);
        if (!dbid) {
            sqlite::Statement st(master, QStringLiteral("SELECT dbid FROM krm_sysdatabases "
                                                        "WHERE name = ?"));
            st.bind(1, name);
            if (st.next())
                dbid = int(st.integer(0));
        }
        // Takes the lowest gap after a listed id of 4 or more. With 1, 4, 5 and 7 listed, the
        // candidates are 6 and 8, and 6 is chosen.
        if (!dbid)
            dbid = int(sqlite::scalarInteger(master,
                                             QStringLiteral("SELECT MIN(dbid + 1) FROM krm_sysdatabases "
                                                            "WHERE dbid >= 4 AND dbid + 1 NOT IN "
                                                            "(SELECT dbid FROM krm_sysdatabases)"),
                                             5));
        // Ids below 5 stay reserved for system databases, whatever the steps above found.
        if (dbid < 5 && !systemDatabaseId(name))
            dbid = 5;
        // The row is replaced as a whole, so crdate becomes the present time. An empty collation
        // is bound as a null value.
        sqlite::Statement del(master, QStringLiteral("DELETE FROM krm_sysdatabases WHERE name = ?"));
        del.bind(1, name);
        del.run();
        sqlite::Statement st(master, QStringLiteral("INSERT INTO krm_sysdatabases(name, dbid, crdate, "
                                                    "filename, collation) VALUES (?, ?, ?, ?, ?)"));
        st.bind(1, name).bind(2, dbid).bind(3, catalogstore::now()).bind(4, fileOf(name));
        st.bind(5, collation.isEmpty() ? QVariant() : QVariant(collation));
        st.run();
    }

    void registerDatabase(const QString &name, const QString &collation)
    {
        std::lock_guard<std::mutex> guard(mutex);
        // Finding a free id and inserting it must be one step across processes; otherwise two of
        // them could pick the same dbid. The mutex alone covers only the threads of this process.
        sqlite::exec(master, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            registerLocked(name, collation);
            sqlite::exec(master, QStringLiteral("COMMIT"));
        } catch (...) {
            // Called directly with its result ignored, so that a failing rollback cannot take the
            // place of the exception being rethrown.
            sqlite3_exec(master, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    void unregisterDatabase(const QString &name)
    {
        // A single DELETE is its own transaction in SQLite, so no BEGIN is needed here.
        std::lock_guard<std::mutex> guard(mutex);
        sqlite::Statement st(master, QStringLiteral("DELETE FROM krm_sysdatabases WHERE name = ?"));
        st.bind(1, name);
        st.run();
    }

    // Forgets the session rows of processes that ended without releasing their numbers.
    void purgeSessions()
    {
        std::lock_guard<std::mutex> guard(mutex);
        // In one write transaction: a process that takes a number meanwhile writes its row
        // only after this, so its row is never the one removed.
        sqlite::exec(master, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // The dead numbers are gathered first and deleted after the SELECT has ended, because
            // SQLite does not define what a running query sees of rows deleted under it.
            QList<int> dead;
            {
                sqlite::Statement st(master, QStringLiteral("SELECT spid FROM krm_sessions"));
                while (st.next())
                    if (!spids->alive(int(st.integer(0))))
                        dead << int(st.integer(0));
            }
            sqlite::Statement del(master, QStringLiteral("DELETE FROM krm_sessions WHERE spid = ?"));
            for (int spid : dead) {
                // SQLite refuses new bindings on a statement that has been stepped and not reset.
                del.reset();
                del.bind(1, spid);
                del.run();
            }
            sqlite::exec(master, QStringLiteral("COMMIT"));
        } catch (...) {
            sqlite3_exec(master, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    // Brings master's list in step with the files of the folder (files copied in or removed
    // by hand, another process that died half-way).
    void reconcile()
    {
        const QStringList present = files();
        std::lock_guard<std::mutex> guard(mutex);
        sqlite::exec(master, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // Keyed in lower case so that a file and a row differing only in case count as the
            // same database; the value keeps the row's spelling for the comparison and the DELETE.
            QHash<QString, QString> listed; // lower-case name → name
            {
                sqlite::Statement st(master, QStringLiteral("SELECT name, filename FROM krm_sysdatabases"));
                while (st.next())
                    listed.insert(st.text(0).toLower(), st.text(0));
            }
            QSet<QString> seen;
            for (const QString &name : present) {
                seen.insert(name.toLower());
                auto it = listed.constFind(name.toLower());
                // A missing row, or one spelt differently from its file, is registered under the
                // file's spelling. The collation is unknown here and passed empty.
                if (it == listed.cend() || it.value() != name)
                    registerLocked(name, QString());
            }
            // What is left are rows whose file is gone. They are deleted by the spelling stored in
            // the table.
            for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
                if (seen.contains(it.key()))
                    continue;
                sqlite::Statement st(master, QStringLiteral("DELETE FROM krm_sysdatabases WHERE name = ?"));
                st.bind(1, it.value());
                st.run();
            }
            // Rewritten for every row, since the whole folder may have been moved. With folder
            // "/data" the row "Sales" gets "/data/Sales.db".
            sqlite::Statement st(master, QStringLiteral("UPDATE krm_sysdatabases SET filename = ? "
                                                        "|| '/' || name || '.db'"));
            st.bind(1, folder);
            st.run();
            sqlite::exec(master, QStringLiteral("COMMIT"));
        } catch (...) {
            sqlite3_exec(master, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
};

// The order matters: the system files must exist before master is opened, its tables must be
// upgraded before reconcile and purgeSessions use them, and purgeSessions needs `spids` to tell
// which sessions are alive.
SqliteDriver::SqliteDriver(const QString &dataFolder) : d(std::make_unique<Impl>())
{
    d->folder = dataFolder;
    // mkpath also creates the data folder itself, which createFile needs, and the subfolder must
    // be there for the lock file of Spids.
    QDir().mkpath(dataFolder + QStringLiteral("/locks"));
    for (const QString &system : {QStringLiteral("master"), QStringLiteral("msdb")})
        if (d->actualName(system).isEmpty())
            d->createFile(system, Server::defaultCollation());
    d->master = sqlite::open(d->fileOf(QStringLiteral("master")), false);
    catalogstore::upgrade(d->master, QStringLiteral("main"), true);
    d->spids = std::make_unique<Spids>(dataFolder + QStringLiteral("/locks/spids.lck"));
    d->reconcile();
    d->purgeSessions();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
SqliteDriver::~SqliteDriver() = default;

QStringList SqliteDriver::databases() const
{
    return d->files();
}

QString SqliteDriver::databaseFile(const QString &name) const
{
    if (!Server::validDatabaseName(name))
        return QString();
    const QString actual = d->actualName(name);
    // A valid name without a file gives the path such a database would have; an invalid name has
    // already returned empty.
    return d->fileOf(actual.isEmpty() ? name : actual);
}

void SqliteDriver::createDatabase(const QString &name, const QString &collation)
{
    if (!Server::validDatabaseName(name))
        throw errors::syntaxNear(name);
    const QString coll = collation.isEmpty() ? Server::defaultCollation() : collation;
    if (!validCollation(coll))
        throw errors::invalidCollation(coll);
    // Both checks are needed. The first finds a name that differs only in case, such as "sales"
    // beside Sales.db, which link() would accept on a case-sensitive file system. The second
    // catches a file that another process created in between.
    if (!databaseName(name).isEmpty() || !d->createFile(name, coll))
        throw errors::databaseExists(name);
    d->registerDatabase(name, coll);
}

void SqliteDriver::dropDatabase(const QString &name)
{
    if (isSystemDatabase(name))
        throw errors::cannotDropSystemDatabase(name);
    const QString actual = d->actualName(name);
    if (actual.isEmpty())
        throw errors::cannotDrop(QStringLiteral("database"), name);
    // Held while the files go: no connection of any process opens the database meanwhile.
    const auto exclusive = DatabaseUse::exclusive(d->folder, actual);
    if (!exclusive)
        throw errors::databaseInUse(actual);
    const QString file = d->fileOf(actual);
    // The main file goes first: if it cannot be removed, the exception leaves the companions and
    // master's row untouched. The companions may not exist, so the results of removing them are
    // ignored.
    if (!QFile::remove(file))
        throw errors::cannotDrop(QStringLiteral("database"), name);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    d->unregisterDatabase(actual);
}

void SqliteDriver::backupDatabase(const QString &name, const QString &file)
{
    const QString actual = d->actualName(name);
    if (actual.isEmpty())
        throw errors::unknownDatabase(name);
    backuprestore::backup(d->fileOf(actual), backuprestore::devicePath(d->folder, file));
}

void SqliteDriver::restoreDatabase(const QString &name, const QString &file, bool replace)
{
    if (!Server::validDatabaseName(name))
        throw errors::syntaxNear(name);
    const QString device = backuprestore::devicePath(d->folder, file);
    // Read before the target is touched: the backup's name selects the error below, and its
    // collation goes into master's list.
    const catalogstore::DatabaseInfo info = backuprestore::readBackup(device);
    const QString actual = d->actualName(name);
    if (!actual.isEmpty()) {
        // Without `replace` an existing database is never overwritten. The error depends on
        // whether the backup carries this database's name, compared without case, or another one.
        if (!replace) {
            if (info.name.compare(actual, Qt::CaseInsensitive) != 0)
                throw errors::backupOfOtherDatabase(actual);
            throw errors::tailNotBackedUp(actual);
        }
        backuprestore::restoreOver(device, d->fileOf(actual), actual);
        // The row is found by its name, so the restored database keeps its dbid and takes the
        // backup's collation.
        d->registerDatabase(actual, info.collation);
        return;
    }
    // Reached only when no file has the name, so a system database can be restored over its
    // existing file but not created from a backup.
    if (isSystemDatabase(name))
        throw errors::cannotDropSystemDatabase(name);
    backuprestore::restoreNew(device, d->fileOf(name), name, d->folder);
    d->registerDatabase(name, info.collation);
}

ResultSet SqliteDriver::restoreFileList(const QString &file) const
{
    return backuprestore::fileList(backuprestore::devicePath(d->folder, file), d->folder);
}

void SqliteDriver::modifyDatabaseFile(const QString &database, const QString &logicalName,
                                const QString &newName, const QString &fileName)
{
    const QString actual = d->actualName(database);
    if (actual.isEmpty())
        throw errors::unknownDatabase(database);
    // A database's path is always derived from the folder and its name, so a different file
    // location has nowhere to be kept.
    if (!fileName.isEmpty())
        throw errors::general(QStringLiteral("MODIFY FILE failed. The files of database '%1' lie in "
                                             "the server's data folder; FILENAME cannot move them.")
                                  .arg(actual));
    checkLogicalFileRename(actual, logicalName, newName);
}

int SqliteDriver::allocateSpid()
{
    // The number comes first because it identifies the row. If writing the row fails, the number
    // is given back before the exception goes on.
    const int spid = d->spids->acquire();
    try {
        std::lock_guard<std::mutex> guard(d->mutex);
        // OR REPLACE lets the new session take over a row left behind under the same number. The
        // session starts with dbid 1, master, until setSessionDatabase changes it.
        sqlite::Statement st(d->master, QStringLiteral("INSERT OR REPLACE INTO krm_sessions(spid, pid, "
                                                       "dbid, loginame, hostname, program_name, "
                                                       "status, login_time) "
                                                       "VALUES (?, ?, 1, ?, ?, ?, 'sleeping', ?)"));
        st.bind(1, spid).bind(2, qint64(::getpid())).bind(3, loginName());
        st.bind(4, QSysInfo::machineHostName()).bind(5, programName()).bind(6, catalogstore::now());
        st.run();
    } catch (...) {
        d->spids->release(spid);
        throw;
    }
    return spid;
}

void SqliteDriver::releaseSpid(int spid)
{
    // The row is deleted while the number is still held. Released first, the number could be taken
    // by another process, whose new row this DELETE would then remove.
    try {
        std::lock_guard<std::mutex> guard(d->mutex);
        sqlite::Statement st(d->master, QStringLiteral("DELETE FROM krm_sessions WHERE spid = ?"));
        st.bind(1, spid);
        st.run();
    } catch (const ServerError &) {
        // The row of a session that is gone is ignored anyway (sysprocesses checks the lock).
    }
    // Runs even when the DELETE failed, so the number does not stay taken.
    d->spids->release(spid);
}

QString SqliteDriver::databaseName(const QString &name) const
{
    return d->actualName(name);
}

int SqliteDriver::databaseId(const QString &name) const
{
    const QString actual = d->actualName(name);
    if (actual.isEmpty())
        return 0;
    // A second look follows one reconcile, for a file that has no row yet. The result is 0 when
    // the name has no file or still no row.
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            // The inner block frees the mutex before reconcile locks it again; std::mutex is not
            // recursive, so holding it across that call would hang the thread.
            std::lock_guard<std::mutex> guard(d->mutex);
            sqlite::Statement st(d->master, QStringLiteral("SELECT dbid FROM krm_sysdatabases "
                                                           "WHERE name = ?"));
            st.bind(1, actual);
            if (st.next())
                return int(st.integer(0));
        }
        d->reconcile(); // a file that appeared without its row
    }
    return 0;
}

QList<DatabaseEntry> SqliteDriver::databaseEntries() const
{
    QList<DatabaseEntry> out;
    const QStringList present = d->files();
    std::lock_guard<std::mutex> guard(d->mutex);
    sqlite::Statement st(d->master, QStringLiteral("SELECT name, dbid FROM krm_sysdatabases "
                                                   "ORDER BY dbid"));
    while (st.next()) {
        const QString name = st.text(0);
        // A row can outlive its file until the next reconcile, so it is skipped here. A file
        // without a row does not appear either.
        if (!present.contains(name))
            continue;
        out.append({name, int(st.integer(1)), d->fileOf(name)});
    }
    return out;
}

void SqliteDriver::setSessionDatabase(int spid, const QString &database)
{
    // Looked up before the lock is taken, because databaseId locks the same mutex. An unknown
    // database is stored as 0.
    const int dbid = databaseId(database);
    std::lock_guard<std::mutex> guard(d->mutex);
    sqlite::Statement st(d->master, QStringLiteral("UPDATE krm_sessions SET dbid = ? WHERE spid = ?"));
    st.bind(1, dbid).bind(2, spid);
    st.run();
}

bool SqliteDriver::spidAlive(int spid) const
{
    return d->spids->alive(spid);
}

bool SqliteDriver::hasFeature(Feature feature) const
{
    // There is no default label, so a compiler that checks enum switches can point out a Feature
    // added later; until it is listed, the answer is false.
    switch (feature) {
    case Feature::DatabaseFiles:
    case Feature::SnapshotBackup:
    case Feature::CrossProcessLocks:
        return true;
    }
    return false;
}

std::unique_ptr<EngineConnection> SqliteDriver::connect(std::shared_ptr<Server> server, const QString &database,
                                                        const BuiltinContext *context)
{
    // The caller owns the new connection. A database that does not exist shows up here as
    // ServerError 4060 from its constructor.
    return std::make_unique<SqliteConnection>(std::move(server), database, context);
}

std::unique_ptr<NamedLock> SqliteDriver::acquireLock(const QString &database, const QString &name, int waitMs)
{
    return FolderNamedLock::acquire(d->folder, database, name, waitMs);
}

} // namespace server
