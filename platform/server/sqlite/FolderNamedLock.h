#pragma once
// The embedded engine's named lock: an OFD write lock on one byte of the database's lock file
// in the data folder's "locks" folder.
#include "platform/server/NamedLock.h"

namespace server {

class FolderNamedLock final : public NamedLock
{
public:
    // See NamedLock::acquire; `dataFolder` is the server's folder.
    static std::unique_ptr<NamedLock> acquire(const QString &dataFolder, const QString &database,
                                              const QString &name, int waitMs);
    ~FolderNamedLock() override;

    QString name() const override;

private:
    FolderNamedLock(int fd, const QString &name) : m_fd(fd), m_name(name) {}
    int m_fd;
    QString m_name;
};

} // namespace server
