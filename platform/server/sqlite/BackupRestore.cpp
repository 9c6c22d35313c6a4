/*
 * Copies whole databases with SQLite's backup API, in either direction. A backup and a restore to
 * a new file are first built under a temporary name in the destination folder and appear under the
 * final name only when complete; a restore over an existing database writes into that file
 * directly. Both restores and the file list first have readBackup check the device, so a bad file
 * is refused before anything is written.
 */
#include "platform/server/sqlite/BackupRestore.h"

#include "platform/server/sqlite/SqliteConnection.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/sqlite/SqliteAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <sqlite3.h>
#include <unistd.h>

namespace server::backuprestore {

namespace {

// Closes on every way out, including a failed open, for which SQLite usually still hands back a
// connection; closing null does nothing. Pass it by reference, as a copy would close the same
// connection twice.
struct Handle
{
    sqlite3 *db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
};

void openPlain(Handle &h, const QString &file, int flags, const QString &device)
{
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &h.db, flags | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK)
        throw errors::cannotOpenBackupDevice(device, errno ? errno : EIO);
    sqlite3_busy_timeout(h.db, sqlite::kBusyTimeoutMs);
}

// Copies every page of `from` into `to`, retrying while the destination is busy; the whole
// copy is one read transaction on `from`, so it is consistent while others write.
void copyPages(sqlite3 *from, sqlite3 *to)
{
    // A failed start leaves its error in the destination connection, hence the error is read from
    // `to`.
    sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        throw errorFromSqlite(to, sqlite3_errcode(to));
    int rc = SQLITE_OK;
    int waitedMs = 0;
    for (;;) {
        // -1 asks for all remaining pages in one step, so success is SQLITE_DONE, and only a busy
        // or locked database is worth another try.
        rc = sqlite3_backup_step(b, -1);
        if (rc == SQLITE_DONE || (rc != SQLITE_BUSY && rc != SQLITE_LOCKED))
            break;
        // Counts only the sleeps, not the time spent inside a step. With a limit of 100 ms there
        // would be five sleeps and six tries.
        if (waitedMs >= sqlite::kBusyTimeoutMs)
            break;
        sqlite3_sleep(20);
        waitedMs += 20;
    }
    // Has to run on failure as well: it frees the backup and rolls back an unfinished copy in the
    // destination.
    sqlite3_backup_finish(b);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw errors::lockTimeout();
    if (rc != SQLITE_DONE)
        throw errorFromSqlite(to, rc);
}

// Staying in the same folder keeps the file on one file system, which rename and link need.
// Process id and counter keep simultaneous calls apart: "/b/x.bak" in process 41 gives
// "/b/.x.bak.41.1.tmp" first.
QString temporaryBeside(const QString &file)
{
    static std::atomic<int> counter{0};
    const QFileInfo fi(file);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName()
        + QStringLiteral(".%1.%2.tmp").arg(::getpid()).arg(++counter);
}

void removeWithCompanions(const QString &file)
{
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-wal"));
    QFile::remove(file + QStringLiteral("-shm"));
    QFile::remove(file + QStringLiteral("-journal"));
}

} // namespace

QString devicePath(const QString &dataFolder, const QString &file)
{
    if (QDir::isAbsolutePath(file))
        return file;
    return QDir(dataFolder).filePath(file);
}

void backup(const QString &source, const QString &device)
{
    const QFileInfo target(device);
    if (device.isEmpty() || !QFileInfo(target.absolutePath()).isDir())
        throw errors::cannotOpenBackupDevice(device, ENOENT);
    if (target.isDir())
        throw errors::cannotOpenBackupDevice(device, EISDIR);
    Handle from;
    from.db = sqlite::open(source, false);
    const QString temporary = temporaryBeside(device);
    try {
        Handle to;
        openPlain(to, temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, device);
        // The copied header brings along the journal mode of the source, so the mode can only be
        // changed after the copy.
        copyPages(from.db, to.db);
        // A backup is a plain file that can be read anywhere, without -wal or -shm.
        sqlite::exec(to.db, QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (...) {
        removeWithCompanions(temporary);
        throw;
    }
    // `to` was closed at the end of the try block, so the file is complete by now. rename replaces
    // an older backup in one step; until then that one stays untouched.
    if (::rename(temporary.toLocal8Bit().constData(), device.toLocal8Bit().constData()) != 0) {
        // Saved at once, since removing the files can change errno.
        const int error = errno;
        removeWithCompanions(temporary);
        throw errors::cannotOpenBackupDevice(device, error);
    }
}

catalogstore::DatabaseInfo readBackup(const QString &device)
{
    const QFileInfo fi(device);
    if (!fi.exists())
        throw errors::cannotOpenBackupDevice(device, ENOENT);
    if (!fi.isFile() || !fi.isReadable())
        throw errors::cannotOpenBackupDevice(device, EACCES);
    Handle h;
    // Encoding keeps characters of the path from being read as URI syntax: "a?1.bak" becomes
    // "a%3F1.bak". With immutable SQLite takes no locks and looks for no -wal file, so the device
    // must not change while it is read.
    const QString uri = QStringLiteral("file:") + QString::fromUtf8(QUrl::toPercentEncoding(device, "/"))
        + QStringLiteral("?mode=ro&immutable=1");
    openPlain(h, uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, device);
    catalogstore::DatabaseInfo info;
    // SQLite opens a file without reading it, so something that is not a database shows up only
    // here. The 3241 thrown for a missing name passes through the catch as it is; other server
    // errors are turned into it.
    try {
        if (!catalogstore::readInfo(h.db, QStringLiteral("main"), &info) || info.name.isEmpty())
            throw errors::badMediaFamily(device);
    } catch (const ServerError &e) {
        if (e.number() == 3241)
            throw;
        throw errors::badMediaFamily(device); // not an SQLite file at all
    }
    return info;
}

void restoreOver(const QString &device, const QString &target, const QString &name)
{
    // Called only for its exceptions: a bad device has to fail before the target is opened.
    readBackup(device);
    Handle from;
    openPlain(from, device, SQLITE_OPEN_READONLY, device);
    Handle to;
    to.db = sqlite::open(target, false);
    copyPages(from.db, to.db);
    // The copy brought in the catalogue of the backup with its old name, so renaming and upgrading
    // must follow it.
    catalogstore::rename(to.db, QStringLiteral("main"), name);
    catalogstore::upgrade(to.db, QStringLiteral("main"),
                          name.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0);
}

void restoreNew(const QString &device, const QString &target, const QString &name,
                const QString &dataFolder)
{
    readBackup(device);
    const QString temporary = temporaryBeside(QDir(dataFolder).filePath(QFileInfo(target).fileName()));
    try {
        {
            // This scope closes both connections before the link. Closing the last one moves the
            // WAL content into the main file, the only file that gets linked.
            Handle from;
            openPlain(from, device, SQLITE_OPEN_READONLY, device);
            Handle to;
            openPlain(to, temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, device);
            copyPages(from.db, to.db);
            sqlite::exec(to.db, QStringLiteral("PRAGMA journal_mode = WAL"));
            catalogstore::rename(to.db, QStringLiteral("main"), name);
            catalogstore::upgrade(to.db, QStringLiteral("main"), false);
        }
        // Unlike rename, link fails when the target exists, so a database created in the meantime
        // is reported and not overwritten.
        if (::link(temporary.toLocal8Bit().constData(), target.toLocal8Bit().constData()) != 0) {
            const int error = errno;
            if (error == EEXIST)
                throw errors::databaseExists(name);
            throw errors::general(QStringLiteral("Cannot create the database file '%1': %2")
                                      .arg(target, QString::fromLocal8Bit(strerror(error))));
        }
    } catch (...) {
        removeWithCompanions(temporary);
        throw;
    }
    // Drops only the temporary name; the content lives on under `target`.
    removeWithCompanions(temporary);
}

ResultSet fileList(const QString &device, const QString &dataFolder)
{
    const catalogstore::DatabaseInfo info = readBackup(device);
    ResultSet rs;
    // The columns are declared in the order in which the rows below list their values, so change
    // both together.
    auto column = [&](const char *name, SqlType type, int size, int precision = 0) {
        ColumnInfo c;
        c.name = QString::fromLatin1(name);
        c.type = type;
        c.size = size;
        c.precision = precision;
        rs.columns.append(c);
    };
    column("LogicalName", SqlType::NVarChar, 128);
    column("PhysicalName", SqlType::NVarChar, 260);
    column("Type", SqlType::Char, 1);
    column("FileGroupName", SqlType::NVarChar, 128);
    column("Size", SqlType::Numeric, 13, 20);
    column("MaxSize", SqlType::Numeric, 13, 20);
    column("FileId", SqlType::BigInt, 8);
    // The path is made from the database name, not from the device: a backup of "Sales" lists
    // "Sales.db" and, for the log, "Sales.db-wal" in the data folder, whether or not they exist.
    const QString data = QDir(dataFolder).filePath(info.name + QStringLiteral(".db"));
    rs.rows.append({Variant(info.name), Variant(data), Variant(QStringLiteral("D")),
                    Variant(QStringLiteral("PRIMARY")), Variant(qint64(QFileInfo(device).size())),
                    Variant(qint64(35184372080640LL)), Variant(qint64(1))});
    rs.rows.append({Variant(info.name + QStringLiteral("_log")), Variant(data + QStringLiteral("-wal")),
                    Variant(QStringLiteral("L")), Variant::null(), Variant(qint64(0)),
                    Variant(qint64(2199023255552LL)), Variant(qint64(2))});
    return rs;
}

} // namespace server::backuprestore
