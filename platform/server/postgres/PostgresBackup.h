#pragma once
// BACKUP DATABASE, RESTORE DATABASE and RESTORE FILELISTONLY on a PostgreSQL site, in the
// embedded engine's backup file format, so that a backup moves between the engines: a
// backup is one snapshot of the database's schema (COPY … TO STDOUT inside a REPEATABLE READ
// READ ONLY transaction) written into a database of a temporary embedded server and backed
// up there; a restore reads the file through such a server (its declared tables and rows)
// and makes the tables again with this engine's DDL, their rows loaded by COPY … FROM STDIN.
// Values pass as the layer keeps them: decimals exact, dates at the millisecond, texts with
// their blanks, floats to the last bit.
//
// Both ways the tables, their CHECK constraints and the views are those the database
// declares (its catalogue: PostgresCatalog here, the embedded engine's there), so that a
// restored database is one T-SQL runs over; each CHECK condition is written anew from its
// T-SQL for the engine that keeps it.
#include "platform/server/ServerTypes.h"

#include <QString>

namespace server::postgres {
class PgConnection;
struct PgSettings;
}

namespace server::postgres::backup {

// The database a backup file holds, as its own catalogue names it.
struct Contents
{
    QString name;
    QString collation;
};

// The device a BACKUP or RESTORE names: a relative name is taken in the current folder.
QString devicePath(const QString &file);

// Writes the database `name` (collation `collation`) of the site `settings` names, one
// snapshot of it, into the backup file `device` (replaced when it exists). 3201 when the
// device cannot be written.
void write(const PgSettings &settings, const QString &name, const QString &collation, const QString &device);

// What the backup file `device` holds: 3201 when it cannot be read, 3241 when it is no backup.
Contents read(const QString &device);

// Makes the tables and views of the backup `device` in the schema `schema` of `site` (made
// empty with its catalogue's store by the caller, inside the caller's transaction), declared
// in its catalogue, and loads their rows.
void load(PgConnection &site, const QString &device, const QString &schema, const QString &collation);

// RESTORE FILELISTONLY: LogicalName, PhysicalName, Type, FileGroupName, Size, MaxSize, FileId.
ResultSet fileList(const QString &device);

} // namespace server::postgres::backup
