#pragma once
// BACKUP DATABASE / RESTORE DATABASE / RESTORE FILELISTONLY on database files: a backup is a
// consistent copy of the database file made with SQLite's backup API.
#include "platform/server/sqlite/CatalogStore.h"
#include "platform/server/ServerTypes.h"

#include <QString>

namespace server::backuprestore {

// The file a backup device names; a relative name is taken in the data folder.
QString devicePath(const QString &dataFolder, const QString &file);

// Copies the database file `source` into the backup file `device` (replaced when it exists)
// while other connections keep working. 3201 when the device cannot be written.
void backup(const QString &source, const QString &device);

// The database a backup holds: 3201 when the file cannot be read, 3241 when it is no backup.
catalogstore::DatabaseInfo readBackup(const QString &device);

// Copies the backup over the existing database file `target` (other connections see the
// restored content once it is done) and gives it the declared name `name`.
void restoreOver(const QString &device, const QString &target, const QString &name);
// Makes the new database file `target` from the backup (1801 when the file appeared meanwhile).
void restoreNew(const QString &device, const QString &target, const QString &name,
                const QString &dataFolder);

// RESTORE FILELISTONLY: LogicalName, PhysicalName, Type ('D' data, 'L' log), FileGroupName,
// Size, MaxSize, FileId.
ResultSet fileList(const QString &device, const QString &dataFolder);

} // namespace server::backuprestore
