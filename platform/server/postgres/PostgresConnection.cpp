// A session's connection to a PostgreSQL site. The transaction state is kept here rather
// than asked of libpq, because savepoints and releases wait in `pending` until the next
// command goes to the server:
//   explicit      BEGIN TRANSACTION … COMMIT/ROLLBACK of the session
//   implicit      a savepoint asked for outside a transaction (a statement that must be
//                 atomic): `begun` once BEGIN went to the server, `autocommitted` once a
//                 statement ran on its own and succeeded, `mustBegin` once the layer rolled
//                 back to the savepoint (more statements follow that must be atomic together)
//   read scope    a read-only transaction of one snapshot: its BEGIN waits in `pending` for
//                 its first command, and its COMMIT is not waited for
//   guard         the savepoint asked for last, no statement run since: the next statement
//                 is guarded by it (the layer rolls back to it when the statement fails)
#include "platform/server/postgres/PostgresConnection.h"

#include "platform/server/Server.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/engine/EngineError.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgSettings.h"
#include "platform/server/postgres/PgStatement.h"
#include "platform/server/postgres/PostgresCatalog.h"
#include "platform/server/postgres/PostgresDialect.h"
#include "platform/server/postgres/PostgresDriver.h"
#include "platform/server/postgres/PostgresSite.h"
#include "platform/server/postgres/PostgresStatement.h"

#include <QHash>
#include <QSet>
#include <libpq-fe.h>

namespace server {

using namespace postgres;

namespace {

const QString kAutomatic = QStringLiteral("krm_auto");
const QString kPreparing = QStringLiteral("krm_prepare");

// A SELECT … INTO makes a table: its rows are no answer, and a change of the schema never has
// it run again (PgStatement::readsOnly is read from its text before it runs).
bool selectsInto(const QString &sql)
{
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
        && sql.contains(QLatin1String("INTO"), Qt::CaseInsensitive);
}

const PostgresDialect &pgDialect()
{
    return PostgresDialect::instance();
}

QString useLock(int dbid, bool take)
{
    return QStringLiteral("SELECT %1(%2, %3)")
        .arg(take ? QStringLiteral("pg_advisory_lock_shared") : QStringLiteral("pg_advisory_unlock_shared"))
        .arg(int(SiteLock::DatabaseUse))
        .arg(dbid);
}

} // namespace

struct PostgresConnection::Impl
{
    std::shared_ptr<Server> server;
    PostgresDriver *driver = nullptr;
    const BuiltinContext *context = nullptr;
    // The session's own connection, opened when a command first needs it (live()): until
    // then the lock connection holds the current database's use lock for it (`lent`).
    std::unique_ptr<PgConnection> pg;
    bool lent = false;
    int lockTimeout = -1; // set before the connection opened: sent when it opens
    QString current;
    int currentId = 0;
    QHash<QString, QString> reached;    // lower-case name → schema, other databases
    QHash<QString, int> reachedIds;     // lower-case name → dbid (its use lock is held)
    QHash<QString, std::shared_ptr<PostgresStatement>> statements;
    QHash<QString, qint64> generations; // last known, for a transaction that cannot ask
    QHash<QString, QString> generationQueries; // schema → its version's statement
    int holds = 0;                      // holdSchemaGenerations not yet released
    QHash<QString, qint64> held;        // read while held, at `heldChanges`
    int heldChanges = 0;
    QSet<const PgStatement *> readsSessionValues; // statements calling t_identity or t_rowcount
    QSet<const PgStatement *> readsDates;          // statements that may read a text as a date
    // The schema changes noted when each statement that answers rows was last prepared: the
    // server keeps its plan, and the shape of its rows, across a change of the tables it reads.
    QHash<const PgStatement *, int> preparedAt;
    bool dayFirstSent = false;                     // krm.dateformat was once set to other than the default
    QHash<QString, std::shared_ptr<PostgresCatalog>> catalogs; // lower-case schema
    int changes = 0;

    // The session's connection, opened now if it was not yet: the use lock of the current
    // database, the session's settings and LISTEN in one round trip, after which the lock
    // connection lets go of the use lock it held meanwhile.
    PgConnection *live()
    {
        if (pg)
            return pg.get();
        auto opened = std::make_unique<PgConnection>(driver->settings());
        QString start = useLock(currentId, true) + QLatin1String("; ") + searchPath(current, currentId)
            + QLatin1String("; LISTEN krm_ddl");
        if (lockTimeout >= 0)
            start += QStringLiteral("; SET lock_timeout = %1").arg(lockTimeout);
        opened->exec(start);
        if (pastDeadline)
            opened->setInterruptCheck(pastDeadline);
        pg = std::move(opened);
        if (lent) {
            lent = false;
            driver->releaseDatabaseUse(currentId);
        }
        return pg.get();
    }

    // Whether another connection announced DDL on the current or a reached database.
    bool announcedChange()
    {
        if (!pg)
            return false; // nothing read yet that a change could make stale
        PGconn *handle = pg->handle();
        PQconsumeInput(handle);
        bool changed = false;
        while (PGnotify *n = PQnotifies(handle)) {
            const QString schema = QString::fromUtf8(n->extra).toLower();
            if (n->be_pid != PQbackendPID(handle)
                && (schema == current.toLower() || reached.contains(schema)))
                changed = true;
            PQfreemem(n);
        }
        return changed;
    }

    bool explicitTransaction = false;
    bool readScope = false;
    struct
    {
        bool active = false;
        bool begun = false;
        bool autocommitted = false;
        bool mustBegin = false;
    } implicit;
    QStringList stack;     // the savepoints the layer holds
    QStringList pending;   // commands to send before the next one
    QString guard;

    qint64 lastIdentity = 0;
    bool identityGiven = false; // setLastIdentity's value is still to reach the server
    std::function<bool()> pastDeadline;

    // A transaction is open on the server (or will be, with the pending BEGIN).
    bool serverTransaction() const
    {
        return explicitTransaction || readScope || (implicit.active && implicit.begun);
    }

    // The pending commands and `sql` in one round trip.
    void flush(const QString &sql)
    {
        if (pending.isEmpty()) {
            live()->exec(sql);
            return;
        }
        const QString all = pending.join(QLatin1String("; ")) + QLatin1String("; ") + sql;
        pending.clear();
        live()->exec(all);
    }

    // A command beside the statements (a lock, a setting): with the pending commands first,
    // never changing the transaction state.
    void sideExec(const QString &sql)
    {
        flush(sql);
    }

    // The implicit transaction goes to the server with the next command.
    void beginImplicit()
    {
        pending.clear();
        pending << pgDialect().beginTransaction();
        for (const QString &name : stack)
            pending << pgDialect().savepoint(name);
        implicit.begun = true;
    }

    void resetTransaction()
    {
        explicitTransaction = false;
        implicit = {};
        stack.clear();
        pending.clear();
        guard.clear();
    }

    // COMMIT of the transaction on the server; a transaction a failure aborted is rolled back
    // and the failure reported, never a COMMIT that did nothing reported as done.
    void commitOnServer()
    {
        while (!pending.isEmpty() && pending.last().startsWith(QLatin1String("RELEASE SAVEPOINT")))
            pending.removeLast();
        if (!pending.isEmpty()) {
            const QString all = pending.join(QLatin1String("; "));
            pending.clear();
            live()->exec(all);
        }
        if (PQtransactionStatus(live()->handle()) == PQTRANS_INERROR) {
            live()->exec(pgDialect().rollback());
            throw errors::general(QStringLiteral("The transaction was rolled back: one of its statements failed "
                                                 "and was not undone."));
        }
        live()->exec(pgDialect().commit());
    }

    // Prepares `statement` again; inside a transaction under a savepoint of its own, so that
    // a refusal (a table that is gone) leaves the transaction as it was.
    void prepareAgain(PgStatement &statement)
    {
        if (!serverTransaction()) {
            live()->handle(); // nothing left unread before the statement's own commands
            statement.prepareAgain();
        } else {
            flush(pgDialect().savepoint(kPreparing));
            try {
                statement.prepareAgain();
            } catch (const ServerError &) {
                live()->exec(pgDialect().rollbackToSavepoint(kPreparing) + QLatin1String("; ")
                         + pgDialect().releaseSavepoint(kPreparing));
                throw;
            }
            pending << pgDialect().releaseSavepoint(kPreparing);
        }
        preparedAt.insert(&statement, changes);
    }

    // A statement on its own, outside a transaction: one round trip either way; through the
    // pipeline when an interrupt check must be asked while it runs.
    void runAlone(PgStatement &statement)
    {
        if (live()->hasInterruptCheck())
            live()->runPipelined({}, statement, {}, QString());
        else
            statement.run();
    }

    void checkInterrupt() const
    {
        if (pastDeadline && pastDeadline())
            throw EngineError(errors::queryTimeout(), EngineError::Kind::Interrupted, QStringLiteral("57014"),
                              QStringLiteral("canceling statement due to statement timeout"));
    }

    // Takes the shared use lock of `name`; its name and id, 911/4060 when it does not exist
    // (also when it was dropped while waiting for the lock). The id comes from what the
    // process read last and is checked against the site once the lock is held; a database
    // dropped or made again since is looked up anew. `alongside` gives the commands sent in
    // the lock's round trip for the database it locks (empty: none).
    std::pair<QString, int> openDatabase(const QString &name, bool unknownIsOpenFailure,
                                         const std::function<QString(const QString &, int)> &alongside = {})
    {
        auto fail = [&] {
            return unknownIsOpenFailure ? errors::cannotOpenDatabase(name) : errors::unknownDatabase(name);
        };
        std::pair<QString, int> tried = driver->databaseEntry(name, true);
        for (int attempt = 0; tried.second; ++attempt) {
            const QString extra = alongside ? alongside(tried.first, tried.second) : QString();
            const QString lock = useLock(tried.second, true) + (extra.isEmpty() ? QString() : QLatin1String("; ") + extra);
            std::pair<QString, int> actual;
            if (!serverTransaction() && pending.isEmpty()) {
                // The check ends the lock's round trip: outside a transaction each of its
                // statements reads what was committed when it began, the check once the lock
                // was granted.
                actual = driver->noteDatabaseEntry(
                    name, live()->execRows(lock + QLatin1String("; ") + driver->databaseEntryQuery(name)));
            } else {
                // A transaction's snapshot may be older than the lock: the lock connection checks.
                sideExec(lock);
                actual = driver->databaseEntry(name, false);
            }
            if (actual == tried)
                return actual;
            sideExec(useLock(tried.second, false));
            if (attempt > 0)
                break;
            tried = actual;
        }
        throw fail();
    }

    // The current database first on search_path, then krm; the settings the built-ins read
    // of the session: the database's collation (krm.collation) and the session number
    // (krm.spid). One round trip.
    void setSearchPath() { sideExec(searchPath(current, currentId)); }

    QString searchPath(const QString &schema, int dbid) const
    {
        const QString path = pgDialect().quoteIdentifier(schema) + QLatin1String(", ") + PostgresDialect::layerSchema();
        const int spid = context && context->spid ? context->spid() : 0;
        return QStringLiteral("SELECT set_config('search_path', %1, false), "
                              "set_config('krm.collation', coalesce((SELECT collation_name FROM krm.databases "
                              "WHERE dbid = %2), ''), false), set_config('krm.spid', '%3', false)")
            .arg(pgDialect().quoteLiteral(path))
            .arg(dbid)
            .arg(spid);
    }

    // The command that gives the server the session's @@ROWCOUNT (krm.rowcount) before a
    // statement that reads it, and @@IDENTITY (krm.identity) when the session set it itself
    // (otherwise @@IDENTITY is the server's own: the triggers of IDENTITY columns set it), and
    // the session's SET DATEFORMAT; empty when the statement needs none of them.
    QString sessionValues(const PgStatement &statement)
    {
        QStringList settings;
        if (readsSessionValues.contains(&statement)) {
            const qint64 rows = context && context->rowCount ? qMax<qint64>(context->rowCount(), 0) : 0;
            settings << QStringLiteral("set_config('krm.rowcount', '%1', false)").arg(rows);
            if (identityGiven) {
                settings << QStringLiteral("set_config('krm.identity', '%1', false)").arg(lastIdentity);
                identityGiven = false;
            }
        }
        // SET DATEFORMAT: the order texts are read in (krm.dateformat), sent with every statement
        // that may read one once the session has left the default (a rolled-back transaction
        // takes a setting made in it back, SET DATEFORMAT stays).
        if (readsDates.contains(&statement)) {
            const QString format = context && context->dateFormat ? context->dateFormat() : QString();
            const bool usual = format.isEmpty() || format == QLatin1String("mm/dd/yyyy");
            if (!usual || dayFirstSent) {
                settings << QStringLiteral("set_config('krm.dateformat', %1, false)")
                                .arg(pgDialect().quoteLiteral(usual ? QStringLiteral("mm/dd/yyyy") : format));
                dayFirstSent = true;
            }
        }
        return settings.isEmpty() ? QString() : QLatin1String("SELECT ") + settings.join(QLatin1String(", "));
    }

    void noteSessionDatabase()
    {
        try {
            const int spid = context && context->spid ? context->spid() : 0;
            if (spid > 0)
                server->setSessionDatabase(spid, current);
        } catch (const ServerError &) {
            // sysprocesses shows the database of the session's start; nothing else depends on it.
        }
    }
};

PostgresConnection::PostgresConnection(std::shared_ptr<Server> server, PostgresDriver &driver,
                                       const QString &database, const BuiltinContext *context)
    : d(std::make_unique<Impl>())
{
    d->server = std::move(server);
    d->driver = &driver;
    d->context = context;
    // A session may end without a command (a start that opens its database and closes it):
    // the lock connection takes the database's use lock for it until it opens its own.
    const auto [held, heldId] = d->driver->holdDatabaseUse(database);
    if (heldId) {
        d->lent = true;
        d->current = held;
        d->currentId = heldId;
        d->noteSessionDatabase();
        return;
    }
    // The use lock, the session's settings, LISTEN and the check of the database in one round
    // trip.
    d->pg = std::make_unique<PgConnection>(driver.settings());
    const auto [actual, dbid] = d->openDatabase(database, true, [this](const QString &schema, int id) {
        return d->searchPath(schema, id) + QLatin1String("; LISTEN krm_ddl");
    });
    d->current = actual;
    d->currentId = dbid;
    // On the lock connection, whose backend has krm.sessions at hand already.
    d->noteSessionDatabase();
}

PostgresConnection::~PostgresConnection()
{
    d->statements.clear();
    // The server ends the session a moment after the connection closes: its databases are
    // let go of now, so that a DROP DATABASE right after sees them free.
    if (!d->pg) {
        if (d->lent)
            d->driver->releaseDatabaseUse(d->currentId);
        return;
    }
    try {
        if (PQtransactionStatus(d->pg->handle()) != PQTRANS_IDLE)
            d->pg->exec(pgDialect().rollback());
        d->pg->exec(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    } catch (const ServerError &) {
        // A lost connection holds nothing any more.
    }
}

PgConnection &PostgresConnection::handle() const
{
    return *d->live();
}

PostgresDriver &PostgresConnection::driver() const
{
    return *d->driver;
}

Server &PostgresConnection::server() const
{
    return *d->server;
}

const SqlDialect &PostgresConnection::dialect() const
{
    return pgDialect();
}

QString PostgresConnection::currentDatabase() const
{
    return d->current;
}

void PostgresConnection::useDatabase(const QString &database)
{
    // As this process read it last: the current database, held by its use lock, stays as read.
    const auto [known, knownId] = d->driver->databaseEntry(database, true);
    if (!knownId)
        throw errors::unknownDatabase(database);
    if (knownId == d->currentId && known == d->current)
        return;
    endReadScope();
    if (inTransaction())
        throw errors::notInTransaction(QStringLiteral("USE"));
    const auto [name, dbid] = d->openDatabase(database, false);
    const int previousId = d->currentId;
    d->current = name;
    d->currentId = dbid;
    d->setSearchPath();
    const QString key = name.toLower();
    if (d->reachedIds.contains(key)) {
        // Reached before: its lock is now the current database's.
        d->sideExec(useLock(dbid, false));
        d->reached.remove(key);
        d->reachedIds.remove(key);
    }
    if (previousId && previousId != dbid)
        d->sideExec(useLock(previousId, false));
    d->noteSessionDatabase();
}

bool PostgresConnection::visitsDatabases() const
{
    return true;
}

void PostgresConnection::visitDatabase(const QString &database)
{
    // Held (its use lock taken) as a database reached; the database left stays held as the
    // current one was, so that nothing is let go of until USE or the end of the connection.
    const QString schema = schemaOf(database);
    if (schema == d->current)
        return;
    // Held now (its use lock taken): as this process read it last.
    const int dbid = d->driver->databaseEntry(schema, true).second;
    if (!dbid)
        throw errors::unknownDatabase(database);
    const QString previous = d->current;
    const int previousId = d->currentId;
    d->current = schema;
    d->currentId = dbid;
    try {
        d->setSearchPath();
    } catch (...) {
        d->current = previous;
        d->currentId = previousId;
        throw;
    }
}

QString PostgresConnection::schemaOf(const QString &database)
{
    if (database.isEmpty() || database.compare(d->current, Qt::CaseInsensitive) == 0)
        return d->current;
    const QString key = database.toLower();
    auto it = d->reached.constFind(key);
    if (it != d->reached.cend())
        return it.value();
    const auto [actual, dbid] = d->openDatabase(database, false);
    d->reached.insert(key, actual);
    d->reachedIds.insert(key, dbid);
    return actual;
}

QString PostgresConnection::reachableSchema(const QString &database) const
{
    if (database.isEmpty() || database.compare(d->current, Qt::CaseInsensitive) == 0)
        return d->current;
    return d->reached.value(database.toLower());
}

Catalog &PostgresConnection::catalog(const QString &database)
{
    const QString schema = schemaOf(database);
    auto &catalog = d->catalogs[schema.toLower()];
    if (!catalog) {
        // Read with the database's entry once its use lock was taken.
        catalog = std::make_shared<PostgresCatalog>(*this, schema, schema, d->driver->databaseCollation(schema));
    }
    return *catalog;
}

int PostgresConnection::schemaChanges()
{
    if (d->announcedChange())
        noteSchemaChange();
    return d->changes;
}

void PostgresConnection::noteSchemaChange()
{
    ++d->changes;
}

int PostgresConnection::schemaChangesNoted() const
{
    return d->changes;
}

QList<QStringList> PostgresConnection::query(const QString &sql, const QStringList &parameters)
{
    if (!d->pending.isEmpty()) {
        const QString all = d->pending.join(QLatin1String("; "));
        d->pending.clear();
        d->live()->exec(all);
    }
    return postgres::query(*d->live(), sql, parameters);
}

QList<QList<QStringList>> PostgresConnection::queryEach(const QStringList &statements)
{
    if (!d->pending.isEmpty()) {
        const QString all = d->pending.join(QLatin1String("; "));
        d->pending.clear();
        d->live()->exec(all);
    }
    return d->live()->execEachRows(statements);
}

qint64 PostgresConnection::schemaGeneration(const QString &schema)
{
    // An aborted transaction cannot ask, and nothing changed within it.
    if (PQtransactionStatus(d->live()->handle()) == PQTRANS_INERROR)
        return d->generations.value(schema);
    if (d->holds > 0) {
        if (d->heldChanges != d->changes) {
            d->held.clear();
            d->heldChanges = d->changes;
        }
        const auto it = d->held.constFind(schema);
        if (it != d->held.cend())
            return it.value();
    }
    // One statement per schema, its name written in the text: without parameters the server
    // plans it once for the connection, where a parameter would have it planned on every
    // check. Prepared with its first run.
    auto text = d->generationQueries.constFind(schema);
    if (text == d->generationQueries.cend()) {
        const QString name = pgDialect().quoteLiteral(schema);
        text = d->generationQueries.insert(
            schema,
            QStringLiteral("SELECT (count(*) * 4294967296 + coalesce(max(c.xmin::text::bigint), 0)) "
                           "# (coalesce((SELECT ddl_version FROM krm.databases WHERE name = %1::name::text), 0) << 44) "
                           "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE n.nspname = %1::name")
                .arg(name));
    }
    PgStatement &st = d->live()->prepareWithFirstRun(text.value());
    struct Reset
    {
        PgStatement &st;
        ~Reset() { st.reset(); }
    } reset{st};
    const qint64 generation = st.next() ? st.value(0, ColumnReading{SqlType::BigInt}).toInt64() : 0;
    d->generations.insert(schema, generation);
    if (d->holds > 0)
        d->held.insert(schema, generation);
    return generation;
}

void PostgresConnection::holdSchemaGenerations()
{
    if (d->holds++ == 0) {
        d->held.clear();
        d->heldChanges = d->changes;
    }
}

void PostgresConnection::releaseSchemaGenerations()
{
    if (d->holds > 0 && --d->holds == 0)
        d->held.clear();
}

EngineStatement &PostgresConnection::prepare(const QString &sql)
{
    schemaChanges();
    auto it = d->statements.constFind(sql);
    if (it != d->statements.cend()) {
        it.value()->reset();
        PgStatement &cached = it.value()->statement();
        // Prepared again when a refused preparation (its table gone) let its name go, or
        // when the tables it reads changed since it was planned; one still to be prepared
        // with its first run waits for it.
        if ((!cached.preparedOnServer() && !cached.preparedWithRun())
            || (cached.returnsRows() && cached.preparedOnServer() && d->preparedAt.value(&cached) != d->changes))
            d->prepareAgain(cached);
        return *it.value();
    }
    PgStatement *statement = nullptr;
    if (!sql.contains(u'$') && !d->live()->hasStatement(sql) && !selectsInto(sql)) {
        // Without parameters nothing of its first run depends on its description: prepared
        // with that run, under the savepoint that guards it inside a transaction.
        statement = &d->live()->prepareWithFirstRun(sql);
    } else if (d->serverTransaction()) {
        // A statement the server refuses to prepare would abort the transaction: under a
        // savepoint, sent with the commands waiting and the preparation in one round trip.
        QStringList before = d->pending;
        d->pending.clear();
        before << pgDialect().savepoint(kPreparing);
        bool beforeFailed = false;
        try {
            statement = &d->live()->prepare(sql, before, &beforeFailed);
        } catch (const ServerError &) {
            if (beforeFailed)
                throw;
            d->live()->exec(pgDialect().rollbackToSavepoint(kPreparing) + QLatin1String("; ")
                        + pgDialect().releaseSavepoint(kPreparing));
            throw;
        }
        d->pending << pgDialect().releaseSavepoint(kPreparing);
    } else {
        statement = &d->live()->prepare(sql);
    }
    if (sql.contains(QLatin1String("t_identity")) || sql.contains(QLatin1String("t_rowcount")))
        d->readsSessionValues.insert(statement);
    if (sql.contains(QLatin1String("t_cast")) || sql.contains(QLatin1String("t_convert"))
        || sql.contains(QLatin1String("t_todate")))
        d->readsDates.insert(statement);
    if (statement->returnsRows() && !statement->preparedWithRun())
        d->preparedAt.insert(statement, d->changes);
    auto wrapper = std::make_shared<PostgresStatement>(*this, *statement);
    d->statements.insert(sql, wrapper);
    return *wrapper;
}

void PostgresConnection::run(PgStatement &statement)
{
    // A table read by the statement changed the shape of its rows since it was planned (by
    // another connection, or in a way no change noted here announced): planned again once.
    const QString guard = d->guard;
    try {
        runOnce(statement);
    } catch (const EngineError &e) {
        if (!PgStatement::isStalePlan(e))
            throw;
        if (!guard.isEmpty() && PQtransactionStatus(d->live()->handle()) == PQTRANS_INERROR) {
            // The failure left the transaction for the layer to take back to its savepoint,
            // past which nothing ran: taken back here, and the statement guarded by it again.
            d->live()->exec(pgDialect().rollbackToSavepoint(guard));
            d->guard = guard;
        }
        d->prepareAgain(statement);
        runOnce(statement);
    }
}

void PostgresConnection::runOnce(PgStatement &statement)
{
    d->checkInterrupt();
    struct Planned
    {
        Impl *d;
        PgStatement &statement;
        const bool preparing = statement.preparedWithRun();
        // Planned with this run: the changes noted now are the ones it was planned after.
        ~Planned()
        {
            if (preparing && statement.preparedOnServer())
                d->preparedAt.insert(&statement, d->changes);
        }
    } planned{d.get(), statement};
    const QString values = d->sessionValues(statement);
    auto alone = [&] {
        if (values.isEmpty())
            d->runAlone(statement);
        else
            d->live()->runPipelined({values}, statement, {}, QString());
    };
    if (d->implicit.active && !d->implicit.begun) {
        if (!d->implicit.autocommitted && !d->implicit.mustBegin) {
            // The one statement of the savepoint: atomic on its own.
            alone();
            d->implicit.autocommitted = true;
            d->guard.clear();
            return;
        }
        d->beginImplicit();
    }
    if (!d->serverTransaction()) {
        alone();
        return;
    }
    QStringList before = d->pending;
    d->pending.clear();
    if (!values.isEmpty())
        before << values;
    if (!d->guard.isEmpty()) {
        d->guard.clear();
        d->live()->runPipelined(before, statement, {}, QString());
        return;
    }
    before << pgDialect().savepoint(kAutomatic);
    d->live()->runPipelined(before, statement, {pgDialect().releaseSavepoint(kAutomatic)},
                        pgDialect().rollbackToSavepoint(kAutomatic) + QLatin1String("; ")
                            + pgDialect().releaseSavepoint(kAutomatic));
}

void PostgresConnection::exec(const QString &sql)
{
    d->checkInterrupt();
    if (d->implicit.active && !d->implicit.begun) {
        if (!d->implicit.autocommitted && !d->implicit.mustBegin) {
            d->live()->exec(sql);
            d->implicit.autocommitted = true;
            d->guard.clear();
            return;
        }
        d->beginImplicit();
    }
    if (!d->serverTransaction()) {
        d->live()->exec(sql);
        return;
    }
    if (!d->guard.isEmpty()) {
        d->guard.clear();
        d->flush(sql);
        return;
    }
    try {
        d->flush(pgDialect().savepoint(kAutomatic) + QLatin1String("; ") + sql + QLatin1String("; ")
                 + pgDialect().releaseSavepoint(kAutomatic));
    } catch (const ServerError &) {
        if (PQtransactionStatus(d->live()->handle()) == PQTRANS_INERROR)
            d->live()->exec(pgDialect().rollbackToSavepoint(kAutomatic) + QLatin1String("; ")
                        + pgDialect().releaseSavepoint(kAutomatic));
        throw;
    }
}

bool PostgresConnection::inTransaction() const
{
    return d->explicitTransaction || d->implicit.active || d->readScope;
}

void PostgresConnection::beginTransaction()
{
    endReadScope();
    if (d->explicitTransaction || d->implicit.active)
        throw errors::general(QStringLiteral("A transaction is already open on this connection."));
    d->resetTransaction();
    d->pending << pgDialect().beginTransaction();
    d->explicitTransaction = true;
}

void PostgresConnection::commit()
{
    if (!d->explicitTransaction)
        throw errors::commitWithoutBegin();
    struct Reset
    {
        Impl *d;
        ~Reset() { d->resetTransaction(); }
    } reset{d.get()};
    d->commitOnServer();
}

void PostgresConnection::rollback()
{
    const bool onServer = d->serverTransaction() && PQtransactionStatus(d->live()->handle()) != PQTRANS_IDLE;
    d->resetTransaction();
    if (d->readScope)
        d->readScope = false;
    if (onServer)
        d->live()->exec(pgDialect().rollback());
}

void PostgresConnection::savepoint(const QString &name)
{
    if (!d->explicitTransaction && !d->implicit.active) {
        endReadScope();
        d->resetTransaction();
        d->implicit.active = true;
        d->stack << name;
        d->guard = name;
        return;
    }
    d->stack << name;
    d->guard = name;
    if (d->serverTransaction())
        d->pending << pgDialect().savepoint(name);
}

void PostgresConnection::rollbackToSavepoint(const QString &name)
{
    const qsizetype at = d->stack.lastIndexOf(name);
    if (at < 0)
        throw errors::general(QStringLiteral("No savepoint named '%1' is open.").arg(name));
    d->stack.resize(at + 1);
    d->guard = name;
    if (d->implicit.active && !d->implicit.begun) {
        // Nothing of the savepoint is on the server but a statement that failed (or one that
        // committed on its own); what follows must go in one transaction.
        d->implicit.mustBegin = true;
        return;
    }
    const QString open = pgDialect().savepoint(name);
    if (!d->pending.isEmpty() && d->pending.last() == open)
        return; // nothing ran since it was asked for
    d->pending << pgDialect().rollbackToSavepoint(name);
}

void PostgresConnection::releaseSavepoint(const QString &name)
{
    const qsizetype at = d->stack.lastIndexOf(name);
    if (at < 0)
        throw errors::general(QStringLiteral("No savepoint named '%1' is open.").arg(name));
    d->stack.resize(at);
    d->guard.clear();
    if (d->implicit.active && d->stack.isEmpty()) {
        const bool begun = d->implicit.begun;
        struct Reset
        {
            Impl *d;
            ~Reset() { d->resetTransaction(); }
        } reset{d.get()};
        if (begun)
            d->commitOnServer();
        return;
    }
    if (!d->serverTransaction())
        return;
    const QString open = pgDialect().savepoint(name);
    if (!d->pending.isEmpty() && d->pending.last() == open) {
        d->pending.removeLast();
        return;
    }
    d->pending << pgDialect().releaseSavepoint(name);
}

void PostgresConnection::beginReadScope()
{
    if (d->readScope || d->explicitTransaction || d->implicit.active)
        return;
    // BEGIN goes to the server with the scope's first command.
    d->pending.prepend(pgDialect().beginReadTransaction());
    d->readScope = true;
}

void PostgresConnection::endReadScope()
{
    if (!d->readScope)
        return;
    d->readScope = false;
    const bool begun = !d->pending.contains(pgDialect().beginReadTransaction());
    d->pending.clear();
    if (!begun)
        return; // no command ran in it: nothing reached the server
    // Only reads ran in it: its end is not waited for, and a failure there loses nothing (a
    // COMMIT of a transaction a failure aborted rolls it back).
    try {
        d->live()->sendWithoutWaiting(pgDialect().commit());
    } catch (const ServerError &) {
    }
}

bool PostgresConnection::inReadScope() const
{
    return d->readScope;
}

qint64 PostgresConnection::lastIdentity() const
{
    // The server keeps it (krm.identity, which the triggers of IDENTITY columns set); an
    // aborted transaction cannot ask and keeps the last value read.
    if (!d->identityGiven && PQtransactionStatus(d->live()->handle()) != PQTRANS_INERROR) {
        try {
            if (!d->pending.isEmpty()) {
                const QString all = d->pending.join(QLatin1String("; "));
                d->pending.clear();
                d->live()->exec(all);
            }
            d->lastIdentity = scalar(*d->live(), QStringLiteral("SELECT coalesce(nullif(current_setting('krm.identity', "
                                                            "true), ''), '0')::bigint"))
                                  .toLongLong();
        } catch (const ServerError &) {
        }
    }
    return d->lastIdentity;
}

void PostgresConnection::setLastIdentity(qint64 value)
{
    d->lastIdentity = value;
    d->identityGiven = true;
}

void PostgresConnection::setReadOnly(bool on)
{
    d->sideExec(on ? QStringLiteral("SET default_transaction_read_only = on")
                   : QStringLiteral("SET default_transaction_read_only = off"));
}

void PostgresConnection::setLockTimeout(int ms)
{
    const int value = ms < 0 ? 0 : qMax(ms, 1);
    if (!d->pg && d->pending.isEmpty()) {
        d->lockTimeout = value;
        return;
    }
    d->sideExec(QStringLiteral("SET lock_timeout = %1").arg(value));
}

void PostgresConnection::setInterruptCheck(std::function<bool()> pastDeadline)
{
    d->pastDeadline = pastDeadline;
    if (d->pg)
        d->pg->setInterruptCheck(std::move(pastDeadline));
}

} // namespace server
