#pragma once
// A pessimistic lock held across processes on one server: the row lock that keeps a LOCKTAB
// row in edit. It dies with its holder, process included. Each engine's driver makes them.
#include <QString>
#include <memory>

namespace server {

class Server;

class NamedLock
{
public:
    // Takes the lock `name` within `database` of `server`. waitMs = 0 fails at once when
    // another holder has it; waitMs < 0 waits for ever. Returns null when not taken.
    static std::unique_ptr<NamedLock> acquire(Server &server, const QString &database,
                                              const QString &name, int waitMs);
    virtual ~NamedLock() = default; // releases

    virtual QString name() const = 0;

protected:
    NamedLock() = default;
};

} // namespace server
