// The PostgreSQL driver: the site's list of databases (krm.databases, one schema each), the
// lock connection of the process with the session advisory locks it holds for session
// numbers and named locks, and the connections of the sessions (PostgresConnection).
#include "platform/server/postgres/PostgresDriver.h"

#include "platform/server/NamedLock.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/engine/LogicalFiles.h"
#include "platform/server/SqlCollation.h"
#include "platform/server/postgres/PgBuiltins.h"
#include "platform/server/postgres/PgCollations.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"
#include "platform/server/postgres/PostgresBackup.h"
#include "platform/server/postgres/PostgresConnection.h"
#include "platform/server/postgres/PostgresCatalog.h"
#include "platform/server/postgres/PostgresDialect.h"
#include "platform/server/postgres/PostgresSite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <QThread>
#include <algorithm>
#include <mutex>
#include <unistd.h>

namespace server {

using namespace postgres;

namespace {

QString numberOf(qint64 n)
{
    return QString::number(n);
}

QString lockClass(SiteLock l)
{
    return QString::number(int(l));
}

bool pgValidCollation(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,128}$"));
    collation::Flags flags;
    return re.match(name).hasMatch() && collation::parseName(name, &flags);
}

bool isPgSystemDatabase(const QString &name)
{
    return name.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("msdb"), Qt::CaseInsensitive) == 0;
}

QString pgProgramName()
{
    if (QCoreApplication::instance() && !QCoreApplication::applicationName().isEmpty())
        return QCoreApplication::applicationName();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
}

// The session numbers a process holds, as a PostgreSQL integer array's text.
QString heldSpids(const QSet<int> &spids)
{
    QStringList held;
    for (int s : spids)
        held << QString::number(s);
    return u'{' + held.join(u',') + u'}';
}

// Makes the layer's objects of krm (collations and built-ins) once per site: the hash of the
// script that made them is kept in krm.layer, and a site made by another build of the layer
// gets this build's. Several processes may open the site at once: the first does the work
// under the setup lock, the others find it done.
void bootstrapLayer(PgConnection &site)
{
    const QString script = postgres::builtins::bootstrapScript();
    const QString hash = postgres::builtins::bootstrapHash();
    const QString current = QStringLiteral("SELECT script_hash FROM krm.layer WHERE part = 'builtins'");
    if (scalar(site, current) == hash)
        return;
    site.exec(QStringLiteral("BEGIN"));
    try {
        site.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1, 0)").arg(lockClass(SiteLock::Setup)));
        if (scalar(site, current) != hash) {
            site.exec(script);
            // Tables of a site made by an older layer get what a table is made with today.
            for (const QStringList &row : query(site, QStringLiteral("SELECT name FROM krm.databases")))
                for (const QString &sql : PostgresCatalog::missingIdentityTriggers(site, row.at(0)))
                    site.exec(sql);
            query(site,
                  QStringLiteral("INSERT INTO krm.layer (part, script_hash) VALUES ('builtins', $1) "
                                 "ON CONFLICT (part) DO UPDATE SET script_hash = EXCLUDED.script_hash"),
                  {hash});
        }
        site.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            site.exec(QStringLiteral("ROLLBACK"));
        } catch (const ServerError &) {
        }
        throw;
    }
}

// The schema of a new database and its row of krm.databases, inside the caller's transaction
// that holds the setup lock.
void addDatabase(PgConnection &c, const QString &name, const QString &collation)
{
    if (!scalar(c, QStringLiteral("SELECT 1 FROM krm.databases WHERE lower(name) = lower($1)"), {name}).isNull()
        || !scalar(c, QStringLiteral("SELECT 1 FROM pg_catalog.pg_namespace WHERE lower(nspname) = lower($1)"), {name})
                .isNull())
        throw errors::databaseExists(name);
    const QString dbid = scalar(c, QStringLiteral("SELECT coalesce(min(dbid + 1), 5) FROM krm.databases "
                                                  "WHERE dbid >= 4 AND dbid + 1 NOT IN (SELECT dbid FROM krm.databases)"));
    c.exec(QStringLiteral("CREATE SCHEMA ") + PostgresDialect::instance().quoteIdentifier(name));
    c.exec(PostgresCatalog::storeScript(name));
    query(c, QStringLiteral("INSERT INTO krm.databases (name, dbid, collation_name) VALUES ($1, $2, $3)"),
          {name, dbid, collation});
}

} // namespace

struct PostgresDriver::Impl
{
    PgSettings settings;
    // The lock connection: the driver's own statements and every session advisory lock of
    // the process. One statement at a time.
    mutable std::mutex mutex;
    std::unique_ptr<PgConnection> site;
    QSet<int> spids;           // held by sessions of this process
    QSet<qint64> namedLocks;   // held by this process (advisory locks nest within one connection)
    // Use locks of databases held here for sessions that have not opened their own connection
    // yet (holdDatabaseUse), by dbid and count, and the databases this process holds for its
    // own use alone: an advisory lock never conflicts with another of the same connection, so
    // these are checked here instead.
    QHash<int, int> lentUse;
    QSet<int> soleUse;
    mutable QHash<QString, QStringList> known; // lower-case name → name, dbid, collation as last read
    // The declared tables of each schema last read by a connection of the process.
    mutable std::mutex declaredMutex;
    QHash<QString, std::shared_ptr<const DeclaredSchema>> declared;

    // A statement of the lock connection outside any transaction.
    QList<QStringList> run(const QString &sql, const QStringList &parameters = {}) const
    {
        return query(*site, sql, parameters);
    }

    bool tryLock(SiteLock kind, qint64 id)
    {
        if (kind == SiteLock::DatabaseUse && lentUse.value(int(id)) > 0)
            return false;
        const bool taken =
            scalar(*site, QStringLiteral("SELECT pg_try_advisory_lock(%1, %2)").arg(lockClass(kind), numberOf(id)))
            == QLatin1String("t");
        if (taken && kind == SiteLock::DatabaseUse)
            soleUse.insert(int(id));
        return taken;
    }

    void unlock(SiteLock kind, qint64 id)
    {
        if (kind == SiteLock::DatabaseUse)
            soleUse.remove(int(id));
        run(QStringLiteral("SELECT pg_advisory_unlock(%1, %2)").arg(lockClass(kind), numberOf(id)));
    }

    static QString useLock(int dbid, bool take)
    {
        return QStringLiteral("SELECT %1(%2, %3)")
            .arg(take ? QStringLiteral("pg_advisory_lock_shared") : QStringLiteral("pg_advisory_unlock_shared"),
                 lockClass(SiteLock::DatabaseUse), QString::number(dbid));
    }

    // name, dbid, collation of `name` (any case) as the site lists it now; empty when there
    // is none.
    QStringList entry(const QString &name) const
    {
        return note(name, run(entryQuery(QStringLiteral("$1")), {name}));
    }

    static QString entryQuery(const QString &name)
    {
        return QStringLiteral("SELECT name, dbid, collation_name FROM krm.databases WHERE lower(name) = lower(%1)")
            .arg(name);
    }

    // The rows of entryQuery for `name`, kept as what the process read last.
    QStringList note(const QString &name, const QList<QStringList> &rows) const
    {
        const QString key = name.toLower();
        if (rows.isEmpty())
            known.remove(key);
        else
            known.insert(key, rows.first());
        return rows.isEmpty() ? QStringList() : rows.first();
    }

    // The entry of `name` this process read last (any database may have been dropped,
    // renamed or made again by another process since); read now when none was.
    QStringList knownEntry(const QString &name) const
    {
        const auto it = known.constFind(name.toLower());
        return it != known.cend() ? it.value() : entry(name);
    }
};

// A named lock of this process: the advisory lock on the lock connection, released with it.
class PostgresNamedLock final : public NamedLock
{
public:
    PostgresNamedLock(std::shared_ptr<PostgresDriver::Impl> driver, qint64 key, const QString &name)
        : m_driver(std::move(driver)), m_key(key), m_name(name)
    {
    }

    ~PostgresNamedLock() override
    {
        std::lock_guard<std::mutex> guard(m_driver->mutex);
        m_driver->namedLocks.remove(m_key);
        try {
            m_driver->run(QStringLiteral("SELECT pg_advisory_unlock(%1::bigint)").arg(numberOf(m_key)));
        } catch (const ServerError &) {
            // A lost lock connection has released it already.
        }
    }

    QString name() const override { return m_name; }

private:
    std::shared_ptr<PostgresDriver::Impl> m_driver;
    qint64 m_key;
    QString m_name;
};

PostgresDriver::PostgresDriver(const PgSettings &settings) : d(std::make_shared<Impl>())
{
    d->settings = settings;
    d->site = std::make_unique<PgConnection>(settings);
    if (siteReady(*d->site))
        return;
    prepareSite(*d->site);
    bootstrapLayer(*d->site);
    // Indexes built in an order the ICU library no longer gives would answer wrongly.
    collations::checkVersionsOncePerServerStart(*d->site);
}

PostgresDriver::~PostgresDriver() = default;

const PgSettings &PostgresDriver::settings() const
{
    return d->settings;
}

bool PostgresDriver::hasFeature(Feature feature) const
{
    switch (feature) {
    case Feature::DatabaseFiles:
        return false;
    case Feature::SnapshotBackup:
    case Feature::CrossProcessLocks:
        return true;
    }
    return false;
}

QStringList PostgresDriver::databases() const
{
    std::lock_guard<std::mutex> guard(d->mutex);
    QStringList names;
    for (const QStringList &row : d->run(QStringLiteral("SELECT name FROM krm.databases ORDER BY name")))
        names << row.at(0);
    return names;
}

QString PostgresDriver::databaseName(const QString &name) const
{
    if (!Server::validDatabaseName(name))
        return QString();
    std::lock_guard<std::mutex> guard(d->mutex);
    const QStringList e = d->entry(name);
    return e.isEmpty() ? QString() : e.at(0);
}

QString PostgresDriver::databaseFile(const QString &) const
{
    return QString();
}

std::pair<QString, int> PostgresDriver::databaseEntry(const QString &name, bool asLastRead) const
{
    if (!Server::validDatabaseName(name))
        return {};
    std::lock_guard<std::mutex> guard(d->mutex);
    const QStringList e = asLastRead ? d->knownEntry(name) : d->entry(name);
    return e.isEmpty() ? std::pair<QString, int>() : std::pair<QString, int>{e.at(0), e.at(1).toInt()};
}

QString PostgresDriver::databaseEntryQuery(const QString &name) const
{
    return Impl::entryQuery(PostgresDialect::instance().quoteLiteral(name));
}

std::pair<QString, int> PostgresDriver::noteDatabaseEntry(const QString &name, const QList<QStringList> &rows) const
{
    std::lock_guard<std::mutex> guard(d->mutex);
    const QStringList e = d->note(name, rows);
    return e.isEmpty() ? std::pair<QString, int>() : std::pair<QString, int>{e.at(0), e.at(1).toInt()};
}

QString PostgresDriver::databaseCollation(const QString &name) const
{
    if (!Server::validDatabaseName(name))
        return QString();
    std::lock_guard<std::mutex> guard(d->mutex);
    const QStringList e = d->knownEntry(name);
    return e.isEmpty() ? QString() : e.at(2);
}

int PostgresDriver::databaseId(const QString &name) const
{
    if (!Server::validDatabaseName(name))
        return 0;
    std::lock_guard<std::mutex> guard(d->mutex);
    const QStringList e = d->entry(name);
    return e.isEmpty() ? 0 : e.at(1).toInt();
}

std::pair<QString, int> PostgresDriver::holdDatabaseUse(const QString &name)
{
    if (!Server::validDatabaseName(name))
        return {};
    std::lock_guard<std::mutex> guard(d->mutex);
    QStringList tried = d->knownEntry(name);
    for (int attempt = 0; !tried.isEmpty() && attempt < 2; ++attempt) {
        const int dbid = tried.at(1).toInt();
        if (d->soleUse.contains(dbid))
            return {};
        // Outside a transaction the check reads what was committed once the lock was granted.
        const QStringList actual = d->note(
            name, d->site->execRows(Impl::useLock(dbid, true) + QLatin1String("; ")
                                    + Impl::entryQuery(PostgresDialect::instance().quoteLiteral(name))));
        if (actual == tried) {
            ++d->lentUse[dbid];
            return {actual.at(0), dbid};
        }
        d->run(Impl::useLock(dbid, false));
        tried = actual;
    }
    return {};
}

void PostgresDriver::releaseDatabaseUse(int dbid)
{
    std::lock_guard<std::mutex> guard(d->mutex);
    if (--d->lentUse[dbid] <= 0)
        d->lentUse.remove(dbid);
    try {
        d->run(Impl::useLock(dbid, false));
    } catch (const ServerError &) {
        // A lost lock connection has released it already.
    }
}

QList<DatabaseEntry> PostgresDriver::databaseEntries() const
{
    std::lock_guard<std::mutex> guard(d->mutex);
    QList<DatabaseEntry> out;
    for (const QStringList &row : d->run(QStringLiteral("SELECT name, dbid FROM krm.databases ORDER BY dbid")))
        out.append({row.at(0), row.at(1).toInt(), QString()});
    return out;
}

void PostgresDriver::createDatabase(const QString &name, const QString &collation)
{
    if (!usableDatabaseName(name))
        throw errors::syntaxNear(name);
    const QString coll = collation.isEmpty() ? Server::defaultCollation() : collation;
    if (!pgValidCollation(coll))
        throw errors::invalidCollation(coll);
    std::lock_guard<std::mutex> guard(d->mutex);
    PgConnection &c = *d->site;
    c.exec(QStringLiteral("BEGIN"));
    try {
        c.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1, 0)").arg(lockClass(SiteLock::Setup)));
        addDatabase(c, name, coll);
        c.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            c.exec(QStringLiteral("ROLLBACK"));
        } catch (const ServerError &) {
        }
        throw;
    }
}

void PostgresDriver::dropDatabase(const QString &name)
{
    if (isPgSystemDatabase(name))
        throw errors::cannotDropSystemDatabase(name);
    std::lock_guard<std::mutex> guard(d->mutex);
    const QStringList e = Server::validDatabaseName(name) ? d->entry(name) : QStringList();
    if (e.isEmpty())
        throw errors::cannotDrop(QStringLiteral("database"), name);
    const QString actual = e.at(0);
    const int dbid = e.at(1).toInt();
    // Held while the schema goes: no connection of any process opens the database meanwhile.
    if (!d->tryLock(SiteLock::DatabaseUse, dbid))
        throw errors::databaseInUse(actual);
    PgConnection &c = *d->site;
    try {
        c.exec(QStringLiteral("BEGIN"));
        try {
            c.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1, 0)").arg(lockClass(SiteLock::Setup)));
            c.exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + PostgresDialect::instance().quoteIdentifier(actual)
                   + QStringLiteral(" CASCADE"));
            query(c, QStringLiteral("DELETE FROM krm.databases WHERE name = $1"), {actual});
            c.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            try {
                c.exec(QStringLiteral("ROLLBACK"));
            } catch (const ServerError &) {
            }
            throw;
        }
    } catch (...) {
        d->unlock(SiteLock::DatabaseUse, dbid);
        throw;
    }
    d->unlock(SiteLock::DatabaseUse, dbid);
}

void PostgresDriver::backupDatabase(const QString &name, const QString &file)
{
    QStringList e;
    {
        std::lock_guard<std::mutex> guard(d->mutex);
        e = Server::validDatabaseName(name) ? d->entry(name) : QStringList();
    }
    if (e.isEmpty())
        throw errors::unknownDatabase(name);
    backup::write(d->settings, e.at(0), e.at(2), backup::devicePath(file));
}

void PostgresDriver::restoreDatabase(const QString &name, const QString &file, bool replace)
{
    if (!usableDatabaseName(name))
        throw errors::syntaxNear(name);
    const QString device = backup::devicePath(file);
    const backup::Contents contents = backup::read(device);
    const QString collation = contents.collation.isEmpty() ? Server::defaultCollation() : contents.collation;
    QStringList e;
    {
        std::lock_guard<std::mutex> guard(d->mutex);
        e = d->entry(name);
    }
    if (e.isEmpty() && isPgSystemDatabase(name))
        throw errors::cannotDropSystemDatabase(name);
    if (!e.isEmpty() && !replace) {
        if (contents.name.compare(e.at(0), Qt::CaseInsensitive) != 0)
            throw errors::backupOfOtherDatabase(e.at(0));
        throw errors::tailNotBackedUp(e.at(0));
    }
    // Over an existing database: no connection of any process has it open meanwhile.
    const int dbid = e.isEmpty() ? 0 : e.at(1).toInt();
    if (dbid) {
        std::lock_guard<std::mutex> guard(d->mutex);
        if (!d->tryLock(SiteLock::DatabaseUse, dbid))
            throw errors::databaseInUse(e.at(0));
    }
    struct Release
    {
        Impl *d;
        int dbid;
        ~Release()
        {
            if (!dbid)
                return;
            std::lock_guard<std::mutex> guard(d->mutex);
            try {
                d->unlock(SiteLock::DatabaseUse, dbid);
            } catch (const ServerError &) {
                // A lost lock connection has released it already.
            }
        }
    } release{d.get(), dbid};
    // The whole restore is one transaction of a connection of its own: it is all there, or
    // nothing changed.
    PgConnection c(d->settings);
    const PostgresDialect &dialect = PostgresDialect::instance();
    c.exec(QStringLiteral("BEGIN"));
    try {
        c.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1, 0)").arg(lockClass(SiteLock::Setup)));
        QString schema = name;
        if (dbid) {
            schema = e.at(0);
            c.exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + dialect.quoteIdentifier(schema)
                   + QStringLiteral(" CASCADE; CREATE SCHEMA ") + dialect.quoteIdentifier(schema));
            c.exec(PostgresCatalog::storeScript(schema));
            query(c, QStringLiteral("UPDATE krm.databases SET collation_name = $1 WHERE name = $2"), {collation, schema});
        } else {
            addDatabase(c, name, collation);
        }
        backup::load(c, device, schema, collation);
        // Translations of the database's former schema, in any process, are made again.
        query(c, QStringLiteral("UPDATE krm.databases SET ddl_version = ddl_version + 1 WHERE name = $1"), {schema});
        c.exec(QStringLiteral("NOTIFY krm_ddl, ") + dialect.quoteLiteral(schema));
        c.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            c.exec(QStringLiteral("ROLLBACK"));
        } catch (const ServerError &) {
        }
        throw;
    }
}

ResultSet PostgresDriver::restoreFileList(const QString &file) const
{
    return backup::fileList(backup::devicePath(file));
}

void PostgresDriver::modifyDatabaseFile(const QString &database, const QString &logicalName, const QString &newName,
                                        const QString &fileName)
{
    const QString actual = databaseName(database);
    if (actual.isEmpty())
        throw errors::unknownDatabase(database);
    // The database's "files" are its schema's logical names (sys.sysaltfiles): they follow
    // the database's name, so the rename after a restore under another name is in effect.
    if (!fileName.isEmpty())
        throw errors::general(QStringLiteral("MODIFY FILE failed. Database '%1' is a schema of the PostgreSQL site; "
                                             "FILENAME cannot move it.")
                                  .arg(actual));
    checkLogicalFileRename(actual, logicalName, newName);
}

int PostgresDriver::allocateSpid()
{
    std::lock_guard<std::mutex> guard(d->mutex);
    // The lowest number no process holds: in one statement, over a window of numbers (so that
    // it stays cheap however few sessions are open), the lock of the first of them that is
    // granted and its row of krm.sessions; a window with none free moves on to the next. The
    // locks are tried in the numbers' order, one at a time, until one is granted; a number held
    // by another process is refused at once, and the numbers this process holds already are
    // left out before their lock is tried, as it would be granted again to the same connection
    // (CASE fixes that order: the planner may reorder the conditions of an AND).
    const QString take = QStringLiteral(
        "WITH got AS MATERIALIZED (SELECT n FROM generate_series($1::int, $2::int) n "
        "WHERE CASE WHEN n = ANY ($7::int[]) THEN false ELSE pg_catalog.pg_try_advisory_lock(%1, n) END LIMIT 1) "
        "INSERT INTO krm.sessions (spid, pid, dbid, loginame, hostname, program_name, status, login_time) "
        "SELECT n, $3, 1, $4, $5, $6, 'sleeping', localtimestamp(3) FROM got "
        "ON CONFLICT (spid) DO UPDATE SET pid = EXCLUDED.pid, dbid = 1, loginame = EXCLUDED.loginame, "
        "hostname = EXCLUDED.hostname, program_name = EXCLUDED.program_name, status = 'sleeping', "
        "login_time = EXCLUDED.login_time RETURNING spid")
                             .arg(lockClass(SiteLock::Spid));
    for (int from = kFirstSessionNumber; from <= kLastSessionNumber; from += kSessionNumberWindow) {
        const int to = std::min(from + kSessionNumberWindow - 1, kLastSessionNumber);
        QString spid;
        try {
            spid = scalar(*d->site, take,
                          {QString::number(from), QString::number(to), QString::number(::getpid()), d->settings.user,
                           QSysInfo::machineHostName(), pgProgramName(), heldSpids(d->spids)});
        } catch (const ServerError &) {
            // A lock survives the failed statement: the numbers this process does not know it
            // holds are let go.
            try {
                d->run(QStringLiteral("SELECT pg_catalog.pg_advisory_unlock(%1, objid::int) FROM pg_catalog.pg_locks "
                                      "WHERE locktype = 'advisory' AND pid = pg_catalog.pg_backend_pid() "
                                      "AND classid = %1 AND objsubid = 2 AND NOT objid::text::int = ANY ($1::int[])")
                           .arg(lockClass(SiteLock::Spid)),
                       {heldSpids(d->spids)});
            } catch (const ServerError &) {
                // A lost lock connection has released them already.
            }
            throw;
        }
        if (!spid.isNull()) {
            d->spids.insert(spid.toInt());
            return spid.toInt();
        }
    }
    throw errors::general(QStringLiteral("No session number is free: %1 sessions are open on the site.")
                              .arg(kLastSessionNumber - kFirstSessionNumber + 1));
}

void PostgresDriver::releaseSpid(int spid)
{
    std::lock_guard<std::mutex> guard(d->mutex);
    if (!d->spids.remove(spid))
        return;
    try {
        // The row goes first, in the same round trip: a process that takes the number next
        // writes its row after this one is gone.
        d->site->exec(QStringLiteral("DELETE FROM krm.sessions WHERE spid = %1; SELECT pg_advisory_unlock(%2, %1)")
                          .arg(spid)
                          .arg(lockClass(SiteLock::Spid)));
    } catch (const ServerError &) {
        // A lost lock connection has released the number already.
    }
}

bool PostgresDriver::spidAlive(int spid) const
{
    std::lock_guard<std::mutex> guard(d->mutex);
    if (d->spids.contains(spid))
        return true;
    return scalar(*d->site,
                  QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_locks l WHERE l.locktype = 'advisory' "
                                 "AND l.database = (SELECT oid FROM pg_catalog.pg_database WHERE datname = current_database()) "
                                 "AND l.classid = %1 AND l.objid = %2 AND l.objsubid = 2 AND l.granted)")
                      .arg(lockClass(SiteLock::Spid))
                      .arg(spid))
        == QLatin1String("t");
}

void PostgresDriver::setSessionDatabase(int spid, const QString &database)
{
    // The connection that tells has just checked the database under its use lock.
    const int dbid = databaseEntry(database, true).second;
    std::lock_guard<std::mutex> guard(d->mutex);
    d->run(QStringLiteral("UPDATE krm.sessions SET dbid = $1 WHERE spid = $2"),
           {QString::number(dbid), QString::number(spid)});
}

std::unique_ptr<EngineConnection> PostgresDriver::connect(std::shared_ptr<Server> server, const QString &database,
                                                          const BuiltinContext *context)
{
    return std::make_unique<PostgresConnection>(std::move(server), *this, database, context);
}

std::unique_ptr<NamedLock> PostgresDriver::acquireLock(const QString &database, const QString &name, int waitMs)
{
    const QString db = database.isEmpty() ? QStringLiteral("master") : database;
    if (!Server::validDatabaseName(db))
        throw errors::unknownDatabase(database);
    const qint64 key = namedLockKey(db, name);
    auto attempt = [&]() -> std::unique_ptr<NamedLock> {
        std::lock_guard<std::mutex> guard(d->mutex);
        if (d->namedLocks.contains(key))
            return nullptr;
        if (scalar(*d->site, QStringLiteral("SELECT pg_try_advisory_lock(%1::bigint)").arg(numberOf(key)))
            != QLatin1String("t"))
            return nullptr;
        d->namedLocks.insert(key);
        return std::make_unique<PostgresNamedLock>(d, key, name);
    };
    if (auto lock = attempt())
        return lock;
    // The holder usually keeps a lock for the time of one edit: poll with a growing pause up
    // to the caller's limit (for ever when it is negative).
    QElapsedTimer timer;
    timer.start();
    int pauseMs = 1;
    while (waitMs < 0 || timer.elapsed() < waitMs) {
        const qint64 left = waitMs < 0 ? pauseMs : qMax<qint64>(1, waitMs - timer.elapsed());
        QThread::msleep(qMin<qint64>(pauseMs, left));
        if (auto lock = attempt())
            return lock;
        pauseMs = qMin(pauseMs * 2, 50);
    }
    return nullptr;
}

bool PostgresDriver::loginWithoutPassword() const
{
    std::lock_guard<std::mutex> guard(d->mutex);
    return !d->site->usedPassword();
}

std::shared_ptr<const DeclaredSchema> PostgresDriver::declaredSchema(const QString &schema, qint64 generation) const
{
    std::lock_guard<std::mutex> guard(d->declaredMutex);
    std::shared_ptr<const DeclaredSchema> kept = d->declared.value(schema);
    return kept && kept->generation == generation ? kept : nullptr;
}

void PostgresDriver::keepDeclaredSchema(const QString &schema, std::shared_ptr<const DeclaredSchema> declared)
{
    std::lock_guard<std::mutex> guard(d->declaredMutex);
    d->declared.insert(schema, std::move(declared));
}

} // namespace server
