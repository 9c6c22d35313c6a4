#pragma once
// SQL Server's collations on PostgreSQL: one ICU collation in the schema krm for each kind
// of SQL Server collation, named in SQL Server's spelling. Case- and accent-insensitive ones
// compare at ICU's primary strength (und-u-ks-level1), accent-sensitive ones at the
// secondary, case-sensitive accent-insensitive ones at the primary with the case level;
// those are nondeterministic (equal texts may differ in their bytes). Case- and
// accent-sensitive ones are ICU's full order, deterministic; Spanish ones follow "es" (ñ its
// own letter after n), binary ones "C" (code points). Every SQL Server name maps to one of
// them: the flags of the name (SqlCollation.h) pick it.
//
// PostgreSQL 15 matches no pattern (LIKE, regular expressions, strpos, replace) under a
// nondeterministic collation: the built-ins fold both sides instead (PgBuiltins.h).
// An ICU upgrade may change the order the indexes were built in: staleCollationsQuery finds
// the collations whose version changed since they were made, and a connection stops there.
#include <QList>
#include <QString>
#include <QStringList>

namespace server::postgres {
class PgConnection;
}

namespace server::postgres::collations {

struct Definition
{
    QString name;        // "SQL_Latin1_General_Cp1_CI_AI"
    QString locale;      // ICU locale ("und-u-ks-level1"), or "C"
    bool icu = true;     // false: libc's "C"
    bool deterministic = false;
};

// Every collation krm holds.
QList<Definition> definitions();

// The krm collation that stands for the SQL Server collation `name` (any spelling, the
// suffixes SQL Server ignores included); the database default SQL_Latin1_General_Cp1_CI_AI
// for an empty name; a name SQL Server would refuse is binary.
QString engineName(const QString &name);

// The statements that make the schema krm and its collations; running them again changes
// nothing.
QString bootstrapScript();

// A query of the collations of krm whose version differs from the one the library now
// gives (one row per collation: name, recorded version, current version).
QString staleCollationsQuery();
// The message a connection stops with when collations are stale.
QString staleCollationsMessage(const QStringList &names);
// Stops (ServerError 50000, staleCollationsMessage) when a collation of krm on the site of
// `connection` is stale; a site without krm passes.
void checkVersions(PgConnection &connection);
// The same, once per start of the site's server: the ICU library a server uses changes only
// when it starts again. The start checked is kept in krm.layer (part "collations"); a check
// that stops keeps nothing, so that every connection stops until the collations are mended.
void checkVersionsOncePerServerStart(PgConnection &connection);

} // namespace server::postgres::collations
