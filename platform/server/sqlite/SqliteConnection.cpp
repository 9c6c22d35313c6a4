#include "platform/server/sqlite/SqliteConnection.h"

#include "platform/server/sqlite/ConnectionStatements.h"
#include "platform/server/sqlite/SqliteCatalog.h"
#include "platform/server/sqlite/DatabaseUse.h"
#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/sqlite/ServerFunctions.h"
#include "platform/server/sqlite/SqliteAccess.h"
#include "platform/server/sqlite/SqliteBuiltins.h"
#include "platform/server/sqlite/SqliteDialect.h"
#include "platform/server/sqlite/SqliteStatement.h"

#include <QHash>
#include <limits>
#include <list>
#include <map>
#include <sqlite3.h>

namespace server {

namespace {

constexpr int kCacheCapacity = 256;

const BuiltinContext *defaultContext()
{
    static const BuiltinContext context = [] {
        BuiltinContext c;
        c.dateFormat = [] { return QStringLiteral("mm/dd/yyyy"); };
        c.defaultCollation = [] { return QStringLiteral("SQL_Latin1_General_Cp1_CI_AI"); };
        c.spid = [] { return 0; };
        c.identity = [] { return qint64(0); };
        c.rowCount = [] { return qint64(0); };
        return c;
    }();
    return &context;
}

bool onlySeparators(const char *tail)
{
    for (const char *p = tail; p && *p; ++p)
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            return false;
    return true;
}

} // namespace

struct SqliteConnection::Impl
{
    SqliteConnection *owner = nullptr;
    std::shared_ptr<Server> server;
    const BuiltinContext *context = nullptr;
    sqlite3 *db = nullptr;
    QString current;
    bool readScope = false; // a read transaction of beginReadScope is open
    QString savepointTransaction; // the savepoint that began the open transaction, if one did

    struct Attached
    {
        QString alias;
        quint64 lastUse = 0;
    };
    QHash<QString, Attached> attached; // lower-case database name
    // The in-use marks of the databases this connection has open (lower-case name).
    std::map<QString, std::unique_ptr<DatabaseUse>> uses;
    quint64 useClock = 0;
    std::map<QString, std::unique_ptr<Catalog>> catalogs; // by schema

    struct Cached
    {
        std::shared_ptr<SqliteStatement> stmt;
        std::list<QString>::iterator position;
    };
    QHash<QString, Cached> cache;
    std::list<QString> recent;            // most recently used first
    QList<std::shared_ptr<SqliteStatement>> retired; // replaced while still running
    std::function<bool()> pastDeadline;   // the interrupt check, while one is set

    qint64 lastIdentity = 0;

    ~Impl() { close(); }

    void open(const QString &database)
    {
        QString actual = server->databaseName(database);
        if (actual.isEmpty())
            throw errors::cannotOpenDatabase(database);
        auto use = DatabaseUse::shared(server->dataFolder(), actual);
        actual = server->databaseName(database); // dropped while waiting for the mark?
        if (actual.isEmpty())
            throw errors::cannotOpenDatabase(database);
        try {
            db = sqlite::open(server->databaseFile(actual), false);
        } catch (const ServerError &) {
            throw errors::cannotOpenDatabase(database);
        }
        current = actual;
        uses.clear();
        uses[actual.toLower()] = std::move(use);
        registerBuiltins(db, context);
        registerServerFunctions(db, owner);
        try {
            const int spid = context->spid ? context->spid() : 0;
            if (spid > 0)
                server->setSessionDatabase(spid, current);
        } catch (const ServerError &) {
            // sysprocesses shows the database of the session's start; nothing else depends on it.
        }
    }

    void clearCache()
    {
        cache.clear();
        recent.clear();
        retired.clear();
    }

    void close()
    {
        clearCache();
        catalogs.clear();
        attached.clear();
        sqlite::releaseConnectionStatements(db);
        sqlite3_close_v2(db);
        db = nullptr;
        uses.clear();
    }

    void sweepRetired()
    {
        for (int i = int(retired.size()) - 1; i >= 0; --i) {
            if (!retired.at(i)->busy())
                retired.removeAt(i);
        }
    }

    // Drops the least recently used statements beyond the capacity; never one that is still
    // running for a caller, nor the newest (about to be returned).
    void evict()
    {
        auto it = recent.end();
        while (int(cache.size()) > kCacheCapacity) {
            if (it == recent.begin())
                break;
            --it;
            if (it == recent.begin())
                break;
            auto found = cache.find(*it);
            if (found == cache.end() || found->stmt->busy())
                continue;
            cache.erase(found);
            it = recent.erase(it);
        }
    }

    void detachLeastUsed()
    {
        if (attached.isEmpty())
            return;
        auto victim = attached.begin();
        for (auto it = attached.begin(); it != attached.end(); ++it)
            if (it->lastUse < victim->lastUse)
                victim = it;
        owner->endReadScope();
        if (!sqlite3_get_autocommit(db))
            throw errors::general(QStringLiteral("Too many databases are in use in this "
                                                 "transaction."));
        const QString alias = victim->alias;
        clearCache(); // statements compiled against the alias would fail later
        sqlite::Statement st(db, QStringLiteral("DETACH DATABASE ?"));
        st.bind(1, alias);
        st.run();
        catalogs.erase(alias);
        uses.erase(victim.key());
        attached.erase(victim);
    }
};

SqliteConnection::SqliteConnection(std::shared_ptr<Server> server, const QString &database,
                       const BuiltinContext *context)
    : d(std::make_unique<Impl>())
{
    d->owner = this;
    d->server = std::move(server);
    d->context = context ? context : defaultContext();
    d->open(database);
}

SqliteConnection::~SqliteConnection()
{
    d->close();
}

sqlite3 *SqliteConnection::handle() const
{
    return d->db;
}

Server &SqliteConnection::server() const
{
    return *d->server;
}

QString SqliteConnection::currentDatabase() const
{
    return d->current;
}

void SqliteConnection::useDatabase(const QString &database)
{
    const QString actual = d->server->databaseName(database);
    if (actual.isEmpty())
        throw errors::unknownDatabase(database);
    if (actual == d->current)
        return;
    endReadScope();
    if (!sqlite3_get_autocommit(d->db))
        throw errors::notInTransaction(QStringLiteral("USE"));
    // The session stays where it was when the new database cannot be opened.
    auto next = std::make_unique<Impl>();
    next->owner = this;
    next->server = d->server;
    next->context = d->context;
    next->lastIdentity = d->lastIdentity;
    next->open(actual);
    d->close();
    d = std::move(next);
}

bool SqliteConnection::visitsDatabases() const
{
    return false;
}

void SqliteConnection::visitDatabase(const QString &database)
{
    throw errors::general(QStringLiteral("The current database of an embedded connection cannot change to '%1' "
                                         "for a visit; USE changes it outside a transaction.")
                              .arg(database));
}

QString SqliteConnection::schemaOf(const QString &database)
{
    if (database.isEmpty() || database.compare(d->current, Qt::CaseInsensitive) == 0)
        return QStringLiteral("main");
    const QString key = database.toLower();
    auto it = d->attached.find(key);
    if (it != d->attached.end()) {
        it->lastUse = ++d->useClock;
        return it->alias;
    }
    QString actual = d->server->databaseName(database);
    if (actual.isEmpty())
        throw errors::unknownDatabase(database);
    auto use = DatabaseUse::shared(d->server->dataFolder(), actual);
    actual = d->server->databaseName(database);
    if (actual.isEmpty())
        throw errors::unknownDatabase(database);
    endReadScope(); // SQLite attaches only outside a transaction
    const int limit = sqlite3_limit(d->db, SQLITE_LIMIT_ATTACHED, -1);
    while (d->attached.size() >= limit && !d->attached.isEmpty())
        d->detachLeastUsed();
    // The alias is the database's own name (quoted wherever it is written), so that SQLite's
    // messages name it; "main" and "temp" are taken by SQLite.
    QString alias = actual;
    if (alias.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0
        || alias.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0)
        alias = QStringLiteral("db$") + alias;
    sqlite::Statement st(d->db, QStringLiteral("ATTACH DATABASE ? AS ?"));
    st.bind(1, d->server->databaseFile(actual)).bind(2, alias);
    st.run();
    d->attached.insert(key, {alias, ++d->useClock});
    d->uses[key] = std::move(use);
    return alias;
}

QString SqliteConnection::reachableSchema(const QString &database) const
{
    if (database.isEmpty() || database.compare(d->current, Qt::CaseInsensitive) == 0)
        return QStringLiteral("main");
    auto it = d->attached.constFind(database.toLower());
    return it == d->attached.cend() ? QString() : it->alias;
}

Catalog &SqliteConnection::catalog(const QString &database)
{
    const QString schema = schemaOf(database);
    auto it = d->catalogs.find(schema);
    if (it == d->catalogs.end()) {
        const QString name = schema == QLatin1String("main")
            ? d->current
            : d->server->databaseName(database);
        it = d->catalogs.emplace(schema, std::make_unique<SqliteCatalog>(d->db, schema, name)).first;
    }
    return *it->second;
}

EngineStatement &SqliteConnection::prepare(const QString &sqliteSql)
{
    d->sweepRetired();
    auto it = d->cache.find(sqliteSql);
    if (it != d->cache.end()) {
        if (!it->stmt->busy()) {
            it->stmt->clear();
            d->recent.splice(d->recent.begin(), d->recent, it->position);
            return *it->stmt;
        }
        // Still running for an outer caller: that one keeps it, this caller gets a new one.
        d->retired.append(it->stmt);
        d->recent.erase(it->position);
        d->cache.erase(it);
    }
    const QByteArray utf8 = sqliteSql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v3(d->db, utf8.constData(), int(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) {
        EngineError error = engineErrorFromSqlite(d->db, rc);
        sqlite3_finalize(stmt);
        throw error;
    }
    if (!stmt || !onlySeparators(tail)) {
        sqlite3_finalize(stmt);
        throw errors::general(QStringLiteral("Internal error: one statement expected in '%1'.")
                                  .arg(sqliteSql));
    }
    auto statement = std::make_shared<SqliteStatement>(d->db, stmt);
    d->recent.push_front(sqliteSql);
    d->cache.insert(sqliteSql, {statement, d->recent.begin()});
    d->evict();
    return *statement;
}

sqlite3_stmt *SqliteConnection::prepareHandle(const QString &sqliteSql)
{
    return static_cast<SqliteStatement &>(prepare(sqliteSql)).handle();
}

// Runs a statement without results through the cache of prepared statements.
void SqliteConnection::runPrepared(const QString &sqliteSql)
{
    EngineStatement &st = prepare(sqliteSql);
    try {
        st.next();
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
}

void SqliteConnection::beginReadScope()
{
    if (d->readScope || !sqlite3_get_autocommit(d->db))
        return;
    runPrepared(dialect().beginReadTransaction());
    d->readScope = true;
}

void SqliteConnection::endReadScope()
{
    if (!d->readScope)
        return;
    d->readScope = false;
    if (sqlite3_get_autocommit(d->db))
        return;
    try {
        runPrepared(dialect().commit());
    } catch (const ServerError &) {
        // Only reads ran in it: letting it go loses nothing.
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool SqliteConnection::inReadScope() const
{
    return d->readScope;
}

void SqliteConnection::exec(const QString &sqliteSql)
{
    sqlite::exec(d->db, sqliteSql);
}

qint64 SqliteConnection::lastIdentity() const
{
    return d->lastIdentity;
}

void SqliteConnection::setLastIdentity(qint64 value)
{
    d->lastIdentity = value;
}

const SqlDialect &SqliteConnection::dialect() const
{
    return SqliteDialect::instance();
}

qint64 SqliteConnection::schemaGeneration(const QString &schema)
{
    return sqlite::heldSchemaVersion(d->db, schema, [&] { return readSchemaGeneration(schema); });
}

void SqliteConnection::holdSchemaGenerations()
{
    sqlite::holdSchemaVersions(d->db);
}

void SqliteConnection::releaseSchemaGenerations()
{
    sqlite::releaseSchemaVersions(d->db);
}

qint64 SqliteConnection::readSchemaGeneration(const QString &schema)
{
    EngineStatement &st = prepare(QStringLiteral("PRAGMA ") + sqlite::quoteIdentifier(schema)
                                  + QStringLiteral(".schema_version"));
    struct Reset
    {
        EngineStatement &st;
        ~Reset() { st.reset(); }
    } reset{st};
    if (!st.next())
        throw errors::general(QStringLiteral("The schema version of '%1' cannot be read.").arg(schema));
    return st.value(0, ColumnReading{SqlType::BigInt, -1}).toInt64();
}

bool SqliteConnection::inTransaction() const
{
    return !sqlite3_get_autocommit(d->db);
}

// A writing transaction takes the write lock of the connection's own database at once, so that
// two sessions never both read it and then fail to write it. The other databases attached to
// the connection are locked when the transaction first writes them, as SQL Server locks only
// what a transaction touches: SQLite's BEGIN IMMEDIATE takes the write lock of every attached
// database too, and a transaction in one database would keep every other session from writing
// any database this connection once reached.
void SqliteConnection::beginTransaction()
{
    if (d->attached.isEmpty()
        || sqlite3_table_column_metadata(d->db, "main", "krm_database", nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr) != SQLITE_OK) {
        runPrepared(dialect().beginTransaction());
        return;
    }
    runPrepared(dialect().beginReadTransaction());
    try {
        // A write that changes nothing takes the write lock of "main" alone.
        runPrepared(QStringLiteral("UPDATE main.krm_database SET name = name WHERE 0"));
    } catch (...) {
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteConnection::commit()
{
    d->savepointTransaction.clear();
    runPrepared(dialect().commit());
}

void SqliteConnection::rollback()
{
    d->savepointTransaction.clear();
    runPrepared(dialect().rollback());
}

// Outside a transaction the savepoint of a statement is a transaction of its own. It takes the
// write lock of every database it may change at once, waiting for another session's as long as
// the busy time-out, as a writing transaction does: begun deferred, the statement's first read
// would open a snapshot, and its write would then be refused at once, without waiting, whenever
// another session holds or has just released the write lock. Its release commits it.
void SqliteConnection::savepoint(const QString &name)
{
    if (sqlite3_get_autocommit(d->db) && d->savepointTransaction.isEmpty()) {
        runPrepared(dialect().beginTransaction());
        d->savepointTransaction = name;
    }
    try {
        runPrepared(dialect().savepoint(name));
    } catch (...) {
        if (d->savepointTransaction == name) {
            d->savepointTransaction.clear();
            sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw;
    }
}

void SqliteConnection::rollbackToSavepoint(const QString &name)
{
    runPrepared(dialect().rollbackToSavepoint(name));
}

void SqliteConnection::releaseSavepoint(const QString &name)
{
    runPrepared(dialect().releaseSavepoint(name));
    if (d->savepointTransaction != name) return;
    d->savepointTransaction.clear();
    try {
        runPrepared(dialect().commit());
    } catch (...) {
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteConnection::setReadOnly(bool on)
{
    exec(on ? QStringLiteral("PRAGMA query_only = ON") : QStringLiteral("PRAGMA query_only = OFF"));
}

void SqliteConnection::setLockTimeout(int ms)
{
    sqlite3_busy_timeout(d->db, ms < 0 ? std::numeric_limits<int>::max() : ms);
}

namespace {

// SQLite's progress callback while an interrupt check is set: a non-zero answer interrupts.
int pastDeadline(void *check)
{
    return (*static_cast<std::function<bool()> *>(check))() ? 1 : 0;
}

} // namespace

void SqliteConnection::setInterruptCheck(std::function<bool()> check)
{
    d->pastDeadline = std::move(check);
    if (d->pastDeadline)
        sqlite3_progress_handler(d->db, 1000, pastDeadline, &d->pastDeadline);
    else
        sqlite3_progress_handler(d->db, 0, nullptr, nullptr);
}

} // namespace server
