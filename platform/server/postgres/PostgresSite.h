#pragma once
// What every connection to a PostgreSQL site shares: the site's own tables in the schema
// `krm` (the list of databases, each one a schema, and the sessions), the keys of the
// session advisory locks that stand for session numbers, databases in use and named locks,
// and plain queries with text parameters and text results for the driver's own statements.
#include <QList>
#include <QString>
#include <QStringList>

namespace server::postgres {

class PgConnection;

// The first key of the two-key advisory locks the layer takes; the second is the number.
enum class SiteLock : int {
    Setup = 1263685889,       // making the site's tables, creating and dropping databases
    Spid = 1263685890,        // a session number is held (by the lock connection of its process)
    DatabaseUse = 1263685891  // a connection has the database open: shared; DROP: exclusive
};

// Session numbers (SQL Server's spids) the site gives; a look for a free one goes through
// windows of this many numbers.
constexpr int kFirstSessionNumber = 51;
constexpr int kLastSessionNumber = 32767;
constexpr int kSessionNumberWindow = 64;

// The rows of `sql` (parameters $1… as text), each column as text; a NULL is a null QString.
// Throws EngineError.
QList<QStringList> query(PgConnection &connection, const QString &sql, const QStringList &parameters = {});
// The first column of the first row, a null QString without rows.
QString scalar(PgConnection &connection, const QString &sql, const QStringList &parameters = {});

// Makes the site's tables and the master and msdb databases when missing; several processes
// may do it at once.
void prepareSite(PgConnection &connection);
// Whether the site was made, by this build of the layer, with everything prepareSite makes,
// and its collations were checked since the server started: read in one round trip, so that a
// connection to a site in use needs neither the setup lock nor the setup script.
bool siteReady(PgConnection &connection);

// The 64-bit key of the named lock `name` within `database`: names compare without case and
// surrounding blanks, as the embedded engine's do.
qint64 namedLockKey(const QString &database, const QString &name);

// Whether `name` may be a database (schema) of a site: a valid database name that is none of
// the schemas PostgreSQL or the layer keep for themselves.
bool usableDatabaseName(const QString &name);

} // namespace server::postgres
