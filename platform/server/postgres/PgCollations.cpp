/*
 * Builds the list of collations the site needs, maps SQL Server names onto it, and guards against
 * a changed ICU library. definitions() and engineName() put names together from the same parts, so
 * a mapped name is one that bootstrapScript() creates. The version check runs a catalogue query
 * and throws when it returns rows. Its per-start variant first compares the server's start time
 * with the one stored in krm.layer, and stores the new one after the check has passed.
 */
#include "platform/server/postgres/PgCollations.h"

#include "platform/server/ServerTypes.h"
#include "platform/server/SqlCollation.h"
#include "platform/server/postgres/PgConnection.h"
#include "platform/server/postgres/PgStatement.h"
#include "platform/server/postgres/PostgresDialect.h"
#include "platform/server/postgres/PostgresSite.h"

namespace server::postgres::collations {

namespace {

// ICU's BCP 47 keywords of a strength: primary (base letters), secondary (accents) …
QString icuLocale(const QString &language, bool caseSensitive, bool accentSensitive)
{
    if (caseSensitive && accentSensitive)
        return language;
    // Level 1 ignores case along with accents, so the case-sensitive variant adds kc, the separate
    // case level: "und" becomes und-u-kc-ks-level1, or und-u-ks-level1 without case.
    if (!accentSensitive)
        return language + (caseSensitive ? QLatin1String("-u-kc-ks-level1") : QLatin1String("-u-ks-level1"));
    return language + QLatin1String("-u-ks-level2");
}

QString flagName(bool caseSensitive, bool accentSensitive)
{
    return QLatin1String(caseSensitive ? "_CS" : "_CI") + QLatin1String(accentSensitive ? "_AS" : "_AI");
}

const QString kBinary = QStringLiteral("Latin1_General_BIN");

} // namespace

// Two languages, two case and two accent settings give eight ICU collations; the binary one makes
// nine.
QList<Definition> definitions()
{
    QList<Definition> out;
    for (const bool spanish : {false, true})
        for (const bool cs : {false, true})
            for (const bool as : {false, true}) {
                Definition d;
                d.name = (spanish ? QLatin1String("Modern_Spanish") : QLatin1String("SQL_Latin1_General_Cp1"))
                    + flagName(cs, as);
                d.locale = icuLocale(spanish ? QStringLiteral("es") : QStringLiteral("und"), cs, as);
                d.deterministic = cs && as;
                out << d;
            }
    out << Definition{kBinary, QStringLiteral("C"), false, true};
    return out;
}

// The binary flag is tested first, so a binary name gives Latin1_General_BIN whatever its
// language. Name parts changed here must change in definitions() too.
QString engineName(const QString &name)
{
    const collation::Flags f = collation::flagsOrDefault(name);
    if (f.binary)
        return kBinary;
    return (f.spanish ? QLatin1String("Modern_Spanish") : QLatin1String("SQL_Latin1_General_Cp1"))
        + flagName(f.caseSensitive, f.accentSensitive);
}

// IF NOT EXISTS goes by name: a collation already there keeps its locale even if definitions() now
// gives another.
QString bootstrapScript()
{
    const PostgresDialect &d = PostgresDialect::instance();
    const QString schema = d.quoteIdentifier(PostgresDialect::layerSchema());
    QString sql = QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schema + QLatin1String(";\n");
    for (const Definition &c : definitions()) {
        sql += QLatin1String("CREATE COLLATION IF NOT EXISTS ") + schema + u'.' + d.quoteIdentifier(c.name);
        if (c.icu)
            sql += QLatin1String(" (provider = icu, locale = ") + d.quoteLiteral(c.locale)
                + QLatin1String(", deterministic = ") + QLatin1String(c.deterministic ? "true" : "false")
                + QLatin1String(");\n");
        else
            sql += QLatin1String(" FROM \"C\";\n");
    }
    return sql;
}

// IS DISTINCT FROM treats two nulls as equal, so a collation without a version, like "C", is not
// reported, while a version on one side only is.
QString staleCollationsQuery()
{
    return QStringLiteral("SELECT c.collname, c.collversion, pg_catalog.pg_collation_actual_version(c.oid) "
                          "FROM pg_catalog.pg_collation c JOIN pg_catalog.pg_namespace n ON n.oid = c.collnamespace "
                          "WHERE n.nspname = %1 AND c.collversion IS DISTINCT FROM "
                          "pg_catalog.pg_collation_actual_version(c.oid) ORDER BY 1")
        .arg(PostgresDialect::instance().quoteLiteral(PostgresDialect::layerSchema()));
}

QString staleCollationsMessage(const QStringList &names)
{
    return QStringLiteral("The collations %1 of the site database changed with the ICU library: their order "
                          "no longer matches the indexes. Run REINDEX DATABASE on the site database and then "
                          "ALTER COLLATION … REFRESH VERSION for each of them.")
        .arg(names.join(QLatin1String(", ")));
}

void checkVersions(PgConnection &connection)
{
    PgStatement &st = connection.prepare(staleCollationsQuery());
    QStringList stale;
    while (st.next())
        stale << st.value(0, ColumnReading{SqlType::VarChar}).toString();
    st.reset();
    if (!stale.isEmpty())
        throw ServerError(50000, staleCollationsMessage(stale));
}

void checkVersionsOncePerServerStart(PgConnection &connection)
{
    const QStringList row =
        query(connection, QStringLiteral("SELECT pg_catalog.pg_postmaster_start_time()::text, "
                                         "(SELECT script_hash FROM krm.layer WHERE part = 'collations')"))
            .value(0);
    const QString started = row.value(0);
    // An empty start time never counts as checked, so the check then runs.
    if (!started.isEmpty() && row.value(1) == started)
        return;
    // Must come before the INSERT: when it throws, the stored start stays old and the next
    // connection checks again.
    checkVersions(connection);
    query(connection,
          QStringLiteral("INSERT INTO krm.layer (part, script_hash) VALUES ('collations', $1) "
                         "ON CONFLICT (part) DO UPDATE SET script_hash = EXCLUDED.script_hash"),
          {started});
}

} // namespace server::postgres::collations
