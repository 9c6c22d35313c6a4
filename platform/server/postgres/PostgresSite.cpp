/*
 * Gives the driver's own SQL one path through libpq, with text parameters in and text rows out,
 * and builds on it the setup and the check of a site. The check compares what the setup leaves
 * behind, tables, views and the recorded script hash, so an object added to one usually belongs in
 * the other too. The setup runs as one transaction under an advisory lock and can be repeated on a
 * finished site. The last two functions need no connection: they turn names into lock keys and
 * refuse names that cannot be schemas.
 */
#include "platform/server/postgres/PostgresSite.h"

#include "platform/server/Server.h"
#include "platform/server/postgres/PgBuiltins.h"
#include "platform/server/postgres/PgCollations.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgErrors.h"
#include "platform/server/postgres/PostgresCatalog.h"
#include "platform/server/postgres/PostgresDialect.h"

#include <QCryptographicHash>
#include <libpq-fe.h>
#include <vector>

namespace server::postgres {

QList<QStringList> query(PgConnection &connection, const QString &sql, const QStringList &parameters)
{
    // Owns the UTF-8 bytes that `pointers` only borrows, so it has to live until PQexecParams
    // returns.
    std::vector<QByteArray> values;
    std::vector<const char *> pointers;
    for (const QString &p : parameters) {
        values.push_back(p.toUtf8());
    }
    // A null QString becomes a null pointer, which libpq sends as SQL NULL, while an empty one is
    // sent as empty text: {"a", QString(), ""} arrives as 'a', NULL, ''.
    for (size_t i = 0; i < values.size(); ++i)
        pointers.push_back(parameters.at(qsizetype(i)).isNull() ? nullptr : values[i].constData());
    // Without parameter types the server infers them from the statement, and the final 0 asks for
    // results as text. PQexecParams takes a single command, so scripts of several statements go
    // through connection.exec instead.
    PGresult *r = PQexecParams(connection.handle(), sql.toUtf8().constData(), int(pointers.size()), nullptr,
                               pointers.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    // Statements without rows, such as the INSERT in prepareSite, end in PGRES_COMMAND_OK. A null
    // result, when libpq could not make one, reads as a fatal error and is thrown as well.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // The error is built from the result, so it must come before PQclear.
        const EngineError e = errorFromResult(connection.handle(), r);
        PQclear(r);
        throw e;
    }
    const QList<QStringList> rows = textRows(r);
    PQclear(r);
    return rows;
}

QString scalar(PgConnection &connection, const QString &sql, const QStringList &parameters)
{
    const QList<QStringList> rows = query(connection, sql, parameters);
    // No rows and an SQL NULL both come back as a null QString. The to_regclass checks below rely
    // on this: null means that the relation does not exist.
    return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
}

// Must be called outside a transaction, since it begins and ends its own. The session view needs
// no clean-up of old rows: a row with spid 51 shows only while some connection to this database
// holds the two-key lock (SiteLock::Spid, 51), and objsubid 2 is how pg_locks marks the two-key
// form.
void prepareSite(PgConnection &connection)
{
    const QString setup = QString::number(int(SiteLock::Setup));
    connection.exec(QStringLiteral("BEGIN"));
    try {
        // Held until the transaction ends. A second process waits here and then finds the tables
        // of the first, so the checks below have to come after this line.
        connection.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1, 0)").arg(setup));
        // A new site gets the layer's collations and built-ins with its tables, and krm.layer
        // says so below, so that the layer's bootstrap does not run the same script again.
        const bool fresh = scalar(connection, QStringLiteral("SELECT to_regclass('krm.databases')::text")).isNull();
        // `fresh` is read before the tables are created, as afterwards it could not tell a new
        // site from an old one.
        if (fresh)
            connection.exec(builtins::bootstrapScript());
        // Each statement tolerates what is already there, so an existing site passes through
        // unchanged. The index on lower(name) keeps 'Sales' and 'SALES' from both being listed,
        // and the ids 1 and 4 are the ones siteReady counts.
        connection.exec(QStringLiteral(
            "CREATE SCHEMA IF NOT EXISTS krm;"
            "CREATE TABLE IF NOT EXISTS krm.databases (name text PRIMARY KEY, dbid integer NOT NULL UNIQUE, "
            "  collation_name text, crdate timestamp(3) NOT NULL DEFAULT localtimestamp(3), "
            "  ddl_version bigint NOT NULL DEFAULT 0);"
            "CREATE UNIQUE INDEX IF NOT EXISTS databases_lower_name ON krm.databases (lower(name));"
            "CREATE TABLE IF NOT EXISTS krm.sessions (spid integer PRIMARY KEY, pid integer, dbid integer, "
            "  loginame text, hostname text, program_name text, status text, login_time timestamp(3));"
            "CREATE TABLE IF NOT EXISTS krm.layer (part text PRIMARY KEY, script_hash text NOT NULL);"
            "CREATE SCHEMA IF NOT EXISTS master; CREATE SCHEMA IF NOT EXISTS msdb;"
            "INSERT INTO krm.databases (name, dbid, collation_name) VALUES "
            "  ('master', 1, 'SQL_Latin1_General_Cp1_CI_AI'), ('msdb', 4, 'SQL_Latin1_General_Cp1_CI_AI') "
            "  ON CONFLICT DO NOTHING"));
        // Recorded only by the call that ran the script. An existing site keeps its old hash here,
        // so siteReady goes on refusing a site whose built-ins come from another script.
        if (fresh)
            query(connection,
                  QStringLiteral("INSERT INTO krm.layer (part, script_hash) VALUES ('builtins', $1) "
                                 "ON CONFLICT (part) DO UPDATE SET script_hash = EXCLUDED.script_hash"),
                  {builtins::bootstrapHash()});
        // What master's server-wide catalogue views read: the databases, and the sessions
        // whose number is held by a live connection.
        if (scalar(connection, QStringLiteral("SELECT to_regclass('master.krm_sessions')::text")).isNull())
            connection.exec(
                QStringLiteral(
                    "CREATE VIEW master.krm_sysdatabases AS SELECT name COLLATE krm.%1 AS name, dbid, crdate "
                    "  FROM krm.databases;"
                    "CREATE VIEW master.krm_sessions AS SELECT s.spid, s.pid, s.dbid, s.loginame COLLATE krm.%1 AS loginame, "
                    "  s.hostname COLLATE krm.%1 AS hostname, s.program_name COLLATE krm.%1 AS program_name, "
                    "  s.status COLLATE krm.%1 AS status, s.login_time FROM krm.sessions s "
                    "  WHERE EXISTS (SELECT 1 FROM pg_catalog.pg_locks l WHERE l.locktype = 'advisory' "
                    "  AND l.database = (SELECT oid FROM pg_catalog.pg_database WHERE datname = current_database()) "
                    "  AND l.classid = %2 AND l.objid = s.spid AND l.objsubid = 2)")
                    .arg(PostgresDialect::instance().quoteIdentifier(collations::engineName(QString())))
                    .arg(int(SiteLock::Spid)));
        // Each schema is looked up by itself, so a site that has only one of the two stores gets
        // just the other.
        for (const QString &schema : {QStringLiteral("master"), QStringLiteral("msdb")})
            if (scalar(connection, QStringLiteral("SELECT to_regclass($1)::text"), {schema + QLatin1String(".krm_tables")})
                    .isNull())
                connection.exec(PostgresCatalog::storeScript(schema));
        // Publishes everything at once and releases the setup lock.
        connection.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // A lost connection makes ROLLBACK fail too. That second error is dropped so that the
        // caller gets the first one, which tells the cause.
        try {
            connection.exec(QStringLiteral("ROLLBACK"));
        } catch (const ServerError &) {
        }
        throw;
    }
}

// A failing SELECT leaves an open transaction aborted in PostgreSQL, so ask this outside of one. A
// server restart changes the start time and turns the answer to false until the 'collations' row
// is written again.
bool siteReady(PgConnection &connection)
{
    QList<QStringList> rows;
    try {
        rows = query(connection,
                     QStringLiteral(
                         "SELECT to_regclass('krm.databases') IS NOT NULL AND to_regclass('krm.sessions') IS NOT NULL "
                         "  AND to_regclass('krm.databases_lower_name') IS NOT NULL "
                         "  AND to_regclass('master.krm_sysdatabases') IS NOT NULL "
                         "  AND to_regclass('master.krm_sessions') IS NOT NULL "
                         "  AND to_regclass('master.krm_tables') IS NOT NULL AND to_regclass('msdb.krm_tables') IS NOT NULL "
                         "  AND (SELECT count(*) FROM krm.databases WHERE dbid IN (1, 4)) = 2 "
                         "  AND (SELECT script_hash FROM krm.layer WHERE part = 'builtins') = $1 "
                         "  AND (SELECT script_hash FROM krm.layer WHERE part = 'collations') "
                         "      = pg_catalog.pg_postmaster_start_time()::text"),
                     {builtins::bootstrapHash()});
    } catch (const ServerError &) {
        // A new site (no krm.layer yet), or one the setup reports on with its own error.
        return false;
    }
    // A missing krm.layer row makes its comparison NULL rather than false; neither reads as "t",
    // so both mean not ready.
    return !rows.isEmpty() && rows.first().value(0) == QLatin1String("t");
}

qint64 namedLockKey(const QString &database, const QString &name)
{
    // The line break keeps the two parts apart: without it, database "AB" with lock "C" and
    // database "A" with lock "BC" would share a key.
    const QByteArray text = database.trimmed().toUpper().toUtf8() + '\n' + name.trimmed().toUpper().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    quint64 v = 0;
    // Takes the first eight bytes of the hash, highest first. Without the quint8 cast a byte such
    // as 0xFF could extend its sign and set all the higher bits of `v`.
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | quint8(hash.at(i));
    // Values from 2^63 up turn negative, which is fine for PostgreSQL's signed bigint lock keys.
    return qint64(v);
}

bool usableDatabaseName(const QString &name)
{
    // PostgreSQL cuts names at 63 bytes.
    if (!Server::validDatabaseName(name) || name.toUtf8().size() > 63)
        return false;
    // Compared in lower case, so "PUBLIC" and "Pg_temp" are refused like their lower-case forms.
    // The length above counts bytes, not characters: 40 letters "ñ" take 80 bytes and are too
    // long.
    const QString lower = name.toLower();
    return lower != PostgresDialect::layerSchema() && lower != QLatin1String("public")
        && lower != QLatin1String("information_schema") && !lower.startsWith(QLatin1String("pg_"));
}

} // namespace server::postgres
