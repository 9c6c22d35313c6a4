#pragma once
// SQL Server's catalogue views as SQLite views kept in every database file (sysobjects,
// sysindexes, syscolumns, information_schema_columns … and, in master, sysdatabases and
// sysprocesses), with the SQL Server types of their columns for the translator.
#include "platform/server/SchemaTypes.h"

#include <QStringList>
#include <memory>

struct sqlite3;

namespace server::catalogviews {

// Version of the views' definitions; a file with an older one gets them recreated.
int version();

// (Re)creates the views in `schema` of `db`; `master` adds the server-wide ones.
void create(sqlite3 *db, const QString &schema, bool master);

// The catalogue view `name` (case-insensitive) as a table definition (isView = true);
// null when `name` is not a catalogue view (of master when `master` is false).
std::shared_ptr<const TableDef> view(const QString &name, bool master);
QStringList names(bool master);

} // namespace server::catalogviews
