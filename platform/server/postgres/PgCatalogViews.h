#pragma once
// SQL Server's catalogue views of one database of a PostgreSQL site (sysobjects, sysindexes,
// sysindexkeys, syscolumns, sys.objects, sys.views, INFORMATION_SCHEMA.TABLES, .COLUMNS and
// .VIEWS; in master also sysdatabases and sysprocesses), written in T-SQL over the tables that
// describe the database's declared objects (PostgresCatalog.h) and, for master's, over the
// site's rows (PostgresSite.h): the translator reads them as views and writes them in the
// engine's SQL like any other.
#include "platform/server/SchemaTypes.h"

#include <QStringList>
#include <memory>

namespace server::postgres::catalogviews {

// The catalogue view `name` (as the translator maps it: "sys_objects",
// "information_schema_columns" …, any case) of the database `databaseName`; null for a name
// that is none of them (sysdatabases and sysprocesses: of any database but master).
std::shared_ptr<const TableDef> view(const QString &name, const QString &databaseName);

QStringList names();

} // namespace server::postgres::catalogviews
