#pragma once
// Session numbers shared by every process on a data folder: spid n is taken while some open
// file description holds an OFD write lock on byte n of the folder's spid lock file, so a
// number comes free again by itself when its process ends, however it ends.
#include <QSet>
#include <QString>
#include <mutex>

namespace server {

class Spids
{
public:
    static constexpr int kFirst = 51;    // SQL Server's first user session
    static constexpr int kLast = 32767;

    explicit Spids(const QString &lockFile); // throws ServerError when it cannot be opened
    ~Spids();
    Spids(const Spids &) = delete;
    Spids &operator=(const Spids &) = delete;

    // The lowest free number, held until release(); throws ServerError when none is free.
    int acquire();
    void release(int spid);
    // Held by this process or by another one.
    bool alive(int spid) const;

private:
    int m_fd = -1;
    mutable std::mutex m_mutex;
    QSet<int> m_held;
};

} // namespace server
