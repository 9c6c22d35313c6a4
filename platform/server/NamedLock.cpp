#include "platform/server/NamedLock.h"

#include "platform/server/Server.h"

namespace server {

std::unique_ptr<NamedLock> NamedLock::acquire(Server &server, const QString &database,
                                              const QString &name, int waitMs)
{
    return server.driver().acquireLock(database, name, waitMs);
}

} // namespace server
