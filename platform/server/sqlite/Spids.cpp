/*
 * Hands out session numbers by locking one byte per number in a file that processes share. The
 * locks keep processes apart, while m_held, guarded by the mutex, keeps apart the sessions of this
 * object: an OFD lock belongs to the open file description, so a second request through the same
 * descriptor would meet no conflict.
 */
#include "platform/server/sqlite/Spids.h"

#include "platform/server/ServerErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace server {

namespace {
struct flock byteLock(short type, int spid)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = spid;
    fl.l_len = 1;
    fl.l_pid = 0; // required by OFD locks
    return fl;
}
} // namespace

Spids::Spids(const QString &lockFile)
{
    m_fd = ::open(lockFile.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0)
        throw errors::general(QStringLiteral("Cannot open the session lock file '%1': %2")
                                  .arg(lockFile, QString::fromLocal8Bit(strerror(errno))));
}

Spids::~Spids()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases every number this process still holds
}

int Spids::acquire()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    for (int spid = kFirst; spid <= kLast; ++spid) {
        // Without this test the lock below would succeed again and give one number to two
        // sessions.
        if (m_held.contains(spid))
            continue;
        struct flock fl = byteLock(F_WRLCK, spid);
        if (::fcntl(m_fd, F_OFD_SETLK, &fl) == 0) {
            m_held.insert(spid);
            return spid;
        }
        // These two codes mean that another open file description holds the byte, so the search
        // moves on; anything else is a real failure.
        if (errno != EAGAIN && errno != EACCES)
            throw errors::general(QStringLiteral("Cannot lock the session number %1: %2")
                                      .arg(QString::number(spid),
                                           QString::fromLocal8Bit(strerror(errno))));
    }
    throw ServerError(17809, QStringLiteral("Could not connect because the maximum number of "
                                            "'%1' user connections has already been reached.")
                                 .arg(kLast - kFirst + 1));
}

void Spids::release(int spid)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // A number not held here is ignored, so releasing twice does no harm.
    if (!m_held.remove(spid))
        return;
    struct flock fl = byteLock(F_UNLCK, spid);
    ::fcntl(m_fd, F_OFD_SETLK, &fl);
}

bool Spids::alive(int spid) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // F_OFD_GETLK does not report locks of this same descriptor, so the set answers for them.
    if (m_held.contains(spid))
        return true;
    if (spid < kFirst || spid > kLast)
        return false;
    struct flock fl = byteLock(F_WRLCK, spid);
    if (::fcntl(m_fd, F_OFD_GETLK, &fl) != 0)
        return false;
    // The call overwrites l_type: F_UNLCK when the lock could be placed, otherwise the type of the
    // lock in its way.
    return fl.l_type != F_UNLCK;
}

} // namespace server
