/*
 * Derives both logical names from the database name alone and checks a rename against them, so no
 * name is stored here.
 */
#include "platform/server/engine/LogicalFiles.h"

#include "platform/server/ServerErrors.h"

namespace server {

QStringList logicalFileNames(const QString &database)
{
    return {database, database + QStringLiteral("_log")};
}

void checkLogicalFileRename(const QString &database, const QString &logicalName, const QString &newName)
{
    if (newName.isEmpty())
        return;
    const QStringList names = logicalFileNames(database);
    // For database EMP7 a newName of emp7_LOG matches EMP7_log and passes, whichever file
    // logicalName names.
    for (const QString &n : names)
        if (n.compare(newName, Qt::CaseInsensitive) == 0)
            return;
    // One arg call fills all five places at once, so a %1 inside a name is not replaced again.
    throw errors::general(QStringLiteral("MODIFY FILE failed. The logical files of database '%1' are "
                                         "named '%2' and '%3'; '%4' cannot be renamed to '%5'.")
                              .arg(database, names.at(0), names.at(1), logicalName, newName));
}

} // namespace server
