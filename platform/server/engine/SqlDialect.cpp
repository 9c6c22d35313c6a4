#include "platform/server/engine/SqlDialect.h"

namespace server {

QString SqlDialect::tableName(const QString &schema, const QString &name) const
{
    if (schema.isEmpty())
        return quoteIdentifier(name);
    return quoteIdentifier(schema) + u'.' + quoteIdentifier(name);
}

} // namespace server
