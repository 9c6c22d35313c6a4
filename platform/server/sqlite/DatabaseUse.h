#pragma once
// Marks a database as in use by a connection, across processes: a shared OFD lock on byte 0
// of the database's lock file "<folder>/locks/<database>.lck", held while the connection
// has the database open. DROP DATABASE takes the byte exclusively, so it fails while any
// connection of any process uses the database, and no connection opens it meanwhile.
#include <QString>
#include <memory>

namespace server {

class DatabaseUse
{
public:
    // Waits while a DROP DATABASE of the same database runs; null when the lock file cannot
    // be opened (the database is then used without the mark).
    static std::unique_ptr<DatabaseUse> shared(const QString &dataFolder, const QString &database);
    // Taken only when nobody uses the database; null otherwise.
    static std::unique_ptr<DatabaseUse> exclusive(const QString &dataFolder, const QString &database);
    ~DatabaseUse();

    static QString lockFile(const QString &dataFolder, const QString &database);

private:
    explicit DatabaseUse(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace server
