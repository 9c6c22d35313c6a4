/*
 * Hands out shared Server objects and forwards their database, backup and session calls to the
 * engine driver each one owns. The two open overloads choose that driver, and each keeps its own
 * process-wide registry of weak pointers. A Server therefore lives only while some caller holds
 * it, and a later open with the same key builds a new one. The database name rule and the default
 * collation are static and answered here without a driver.
 */
#include "platform/server/Server.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/ServerObjects.h"
#include "platform/server/postgres/PgSettings.h"
#include "platform/server/postgres/PostgresDriver.h"
#include "platform/server/sqlite/AccountingObjects.h"
#include "platform/server/sqlite/PurchasingObjects.h"
#include "platform/server/sqlite/SalesObjects.h"
#include "platform/server/sqlite/SqliteDriver.h"
#include "platform/server/sqlite/SupplierOfferObjects.h"
#include "platform/server/sqlite/WarehouseObjects.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <mutex>

namespace server {

std::shared_ptr<Server> Server::open(const QString &dataFolder)
{
    static std::mutex registryMutex;
    static QHash<QString, std::weak_ptr<Server>> registry;

    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder))
        throw errors::general(QStringLiteral("Cannot create the data folder '%1'.").arg(dataFolder));
    // Taken after mkpath because canonicalFilePath gives an empty string for a missing path. It
    // also resolves relative parts and links, so "data" and "./data" share one registry entry.
    const QString canonical = QFileInfo(dataFolder).canonicalFilePath();
    if (canonical.isEmpty())
        throw errors::general(QStringLiteral("Cannot open the data folder '%1'.").arg(dataFolder));

    // Held until the return, construction included, so two threads opening the same folder cannot
    // each build a driver on it.
    std::lock_guard<std::mutex> guard(registryMutex);
    // lock() gives null both for an unknown key and for a server already destroyed; in either case
    // the insert below stores the new one over any stale entry.
    if (auto existing = registry.value(canonical).lock())
        return existing;
    // The constructor is private, so std::make_shared cannot call it.
    std::shared_ptr<Server> server(new Server(canonical, std::make_unique<SqliteDriver>(canonical)));
    registry.insert(canonical, server);
    return server;
}

std::shared_ptr<Server> Server::open(const postgres::PgSettings &settings)
{
    static std::mutex registryMutex;
    static QHash<QString, std::weak_ptr<Server>> registry;

    // The newlines keep neighbouring parts from running together: target "ab" with user "c" gives
    // another key than target "a" with user "bc".
    const QString key = settings.target() + u'\n' + settings.user + u'\n' + settings.parameters;
    // The suite's procedures and views are resolved from the registry on every engine; the
    // embedded engine fills it when it opens a database, a PostgreSQL site here.
    registerFoundationObjects();
    registerAccountingObjects();
    registerPurchasingObjects();
    registerSalesObjects();
    registerSupplierOfferObjects();
    registerWarehouseObjects();
    // The registrations above run on each call, even when an existing server is returned, so they
    // have to tolerate repetition.
    std::lock_guard<std::mutex> guard(registryMutex);
    if (auto existing = registry.value(key).lock())
        return existing;
    std::shared_ptr<Server> server(new Server(QString(), std::make_unique<PostgresDriver>(settings)));
    registry.insert(key, server);
    return server;
}

Server::Server(const QString &dataFolder, std::unique_ptr<EngineDriver> driver)
    : m_dataFolder(dataFolder), m_driver(std::move(driver))
{
}

Server::~Server() = default;

QStringList Server::databases() const
{
    return m_driver->databases();
}

bool Server::databaseExists(const QString &name) const
{
    // The driver's lookup gives an empty string for an unknown name, which serves as the existence
    // test.
    return !m_driver->databaseName(name).isEmpty();
}

QString Server::databaseFile(const QString &name) const
{
    return m_driver->databaseFile(name);
}

bool Server::validDatabaseName(const QString &name)
{
    // A name of 128 characters passes and one of 129 does not.
    if (name.isEmpty() || name.size() > 128 || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (c.isLetterOrNumber())
            continue;
        switch (c.unicode()) {
        case '_': case '-': case '$': case '#': case '@': case '.':
            continue;
        default:
            return false;
        }
    }
    // Single inner dots are fine but two in a row are not: "emp.7" passes and "emp..7" fails. Path
    // separators were already refused by the switch.
    return !name.contains(QLatin1String(".."));
}

QString Server::defaultCollation()
{
    return QStringLiteral("SQL_Latin1_General_Cp1_CI_AI");
}

void Server::createDatabase(const QString &name, const QString &collation)
{
    m_driver->createDatabase(name, collation);
}

void Server::dropDatabase(const QString &name)
{
    m_driver->dropDatabase(name);
}

void Server::backupDatabase(const QString &name, const QString &file)
{
    m_driver->backupDatabase(name, file);
}

void Server::restoreDatabase(const QString &name, const QString &file, bool replace)
{
    m_driver->restoreDatabase(name, file, replace);
}

ResultSet Server::restoreFileList(const QString &file) const
{
    return m_driver->restoreFileList(file);
}

void Server::modifyDatabaseFile(const QString &database, const QString &logicalName,
                                const QString &newName, const QString &fileName)
{
    m_driver->modifyDatabaseFile(database, logicalName, newName, fileName);
}

int Server::allocateSpid()
{
    return m_driver->allocateSpid();
}

void Server::releaseSpid(int spid)
{
    m_driver->releaseSpid(spid);
}

QString Server::databaseName(const QString &name) const
{
    return m_driver->databaseName(name);
}

int Server::databaseId(const QString &name) const
{
    return m_driver->databaseId(name);
}

QList<Server::DatabaseEntry> Server::databaseEntries() const
{
    return m_driver->databaseEntries();
}

void Server::setSessionDatabase(int spid, const QString &database)
{
    m_driver->setSessionDatabase(spid, database);
}

bool Server::spidAlive(int spid) const
{
    return m_driver->spidAlive(spid);
}

} // namespace server
