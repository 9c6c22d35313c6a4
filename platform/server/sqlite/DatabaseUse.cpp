/*
 * Opens a database's lock file and locks its first byte, as a reader for shared use and as a
 * writer for exclusive use. The descriptor that holds the lock moves into the returned object, and
 * the destructor releases the lock by closing it.
 */
#include "platform/server/sqlite/DatabaseUse.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace server {

namespace {

int openLockFile(const QString &dataFolder, const QString &database)
{
    QDir().mkpath(dataFolder + QStringLiteral("/locks"));
    return ::open(DatabaseUse::lockFile(dataFolder, database).toLocal8Bit().constData(),
                  O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

bool lockByteZero(int fd, short type, bool wait)
{
    // Zeroing also clears l_pid, which must be 0 for the OFD commands.
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    for (;;) {
        // An OFD lock belongs to the open file description, not to the process, so two connections
        // in one process conflict just as two processes would.
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0)
            return true;
        // A signal can interrupt the wait; only that error is retried.
        if (errno != EINTR)
            return false;
    }
}

} // namespace

QString DatabaseUse::lockFile(const QString &dataFolder, const QString &database)
{
    // Lower-casing gives "Sales" and "SALES" one lock file.
    return dataFolder + QStringLiteral("/locks/") + database.toLower() + QStringLiteral(".lck");
}

std::unique_ptr<DatabaseUse> DatabaseUse::shared(const QString &dataFolder, const QString &database)
{
    const int fd = openLockFile(dataFolder, database);
    if (fd < 0)
        return nullptr;
    if (!lockByteZero(fd, F_RDLCK, true)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<DatabaseUse>(new DatabaseUse(fd));
}

std::unique_ptr<DatabaseUse> DatabaseUse::exclusive(const QString &dataFolder, const QString &database)
{
    const int fd = openLockFile(dataFolder, database);
    if (fd < 0)
        return nullptr;
    // Does not wait: one shared holder is enough to make this return null.
    if (!lockByteZero(fd, F_WRLCK, false)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<DatabaseUse>(new DatabaseUse(fd));
}

DatabaseUse::~DatabaseUse()
{
    ::close(m_fd);
}

} // namespace server
