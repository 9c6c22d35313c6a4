#include "platform/server/sqlite/FolderNamedLock.h"

#include "platform/server/sqlite/DatabaseUse.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace server {

// Each lock is an OFD write lock on one byte of the database's lock file
// "<folder>/locks/<database>.lck" (DatabaseUse), at an offset drawn from a 62-bit hash of the
// lock name:
// two names share a byte only with a chance of one in 2^62. Every acquisition opens the file
// anew, so two holders in one process exclude each other as two processes do, and the
// kernel drops the lock when the holder closes it or its process ends.

namespace {

off_t hashOffset(const QString &key)
{
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | quint8(hash.at(i));
    return off_t(1 + (v & ((quint64(1) << 62) - 1))); // byte 0 marks the database in use
}

// A lock name's offset, its hash kept for the names taken lately (a run takes the same few
// names over and over).
off_t offsetOf(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, off_t> offsets;
    const QString key = name.trimmed().toUpper();
    {
        QMutexLocker locker(&mutex);
        const auto it = offsets.constFind(key);
        if (it != offsets.cend())
            return it.value();
    }
    const off_t offset = hashOffset(key);
    QMutexLocker locker(&mutex);
    if (offsets.size() >= 4096)
        offsets.clear();
    offsets.insert(key, offset);
    return offset;
}

// Opens (creating it) the lock file `file` in the folder `locks`; the folder is made on the
// first lock taken in it and again whenever it is found missing.
int openNamedLockFile(const QString &locks, const QString &file)
{
    static QMutex mutex;
    static QHash<QString, bool> made;
    const QByteArray path = file.toLocal8Bit();
    bool known;
    {
        QMutexLocker locker(&mutex);
        known = made.contains(locks);
    }
    if (!known) {
        QDir().mkpath(locks);
        QMutexLocker locker(&mutex);
        made.insert(locks, true);
    }
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && errno == ENOENT && known) {
        QDir().mkpath(locks);
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    return fd;
}

bool tryLock(int fd, off_t offset, bool wait)
{
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    for (;;) {
        if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        throw errors::general(QStringLiteral("Cannot take a lock: %1")
                                  .arg(QString::fromLocal8Bit(strerror(errno))));
    }
}

} // namespace

FolderNamedLock::~FolderNamedLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString FolderNamedLock::name() const
{
    return m_name;
}

std::unique_ptr<NamedLock> FolderNamedLock::acquire(const QString &dataFolder, const QString &database,
                                                    const QString &name, int waitMs)
{
    const QString db = database.isEmpty() ? QStringLiteral("master") : database;
    if (!Server::validDatabaseName(db))
        throw errors::unknownDatabase(database);
    const QString file = DatabaseUse::lockFile(dataFolder, db);
    const int fd = openNamedLockFile(dataFolder + QStringLiteral("/locks"), file);
    if (fd < 0)
        throw errors::general(QStringLiteral("Cannot open the lock file '%1': %2")
                                  .arg(file, QString::fromLocal8Bit(strerror(errno))));
    std::unique_ptr<NamedLock> lock(new FolderNamedLock(fd, name)); // closes fd whatever happens next
    const off_t offset = offsetOf(name);

    if (waitMs < 0)
        return tryLock(fd, offset, true) ? std::move(lock) : nullptr;
    if (tryLock(fd, offset, false))
        return lock;
    // Bounded wait: the holder usually keeps a lock for the time of one edit, so poll with
    // a growing pause up to the caller's limit.
    QElapsedTimer timer;
    timer.start();
    int pauseMs = 1;
    while (timer.elapsed() < waitMs) {
        QThread::msleep(qMin<qint64>(pauseMs, qMax<qint64>(1, waitMs - timer.elapsed())));
        if (tryLock(fd, offset, false))
            return lock;
        pauseMs = qMin(pauseMs * 2, 50);
    }
    return nullptr;
}

} // namespace server
