#pragma once
// A database's logical files as both engines name them (sys.sysaltfiles, RESTORE FILELISTONLY):
// the data file under the database's own name and the log under that name with "_log".
#include <QString>
#include <QStringList>

namespace server {

QStringList logicalFileNames(const QString &database);

// ALTER DATABASE … MODIFY FILE (NAME = logicalName, NEWNAME = newName): the names follow the
// database's, so a NEWNAME that is one of them is in effect already; any other is refused.
void checkLogicalFileRename(const QString &database, const QString &logicalName, const QString &newName);

} // namespace server
