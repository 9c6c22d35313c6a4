#include "platform/server/engine/SqlDialect.h"

namespace server {

QString SqlDialect::tableName(const QString &schema, const QString &name) const
{
    if (schema.isEmpty())
        return quoteIdentifier(name);
    return quoteIdentifier(schema) + u'.' + quoteIdentifier(name);
}

QString SqlDialect::ceiling(const QString &value) const
{
    return QStringLiteral("CAST(%1 AS INTEGER) + (%1 > CAST(%1 AS INTEGER))").arg(value);
}

QString SqlDialect::numberLiteral(const QString &text, SqlType) const
{
    return text;
}

// The embedded engine's collations ignore trailing blanks (SqlCollation.h).
QString SqlDialect::blankPadded(const QString &text) const
{
    return text;
}

QString SqlDialect::groupedText(const QString &collated) const
{
    return blankPadded(collated);
}

QString SqlDialect::concatenate(const QStringList &operands) const
{
    return u'(' + operands.join(QLatin1String(" || ")) + u')';
}

QString SqlDialect::like(const QString &value, const QString &pattern, const QString &escape, bool negated,
                         const QString &) const
{
    return u'(' + value + (negated ? QLatin1String(" NOT LIKE ") : QLatin1String(" LIKE ")) + pattern
        + (escape.isEmpty() ? QString() : QLatin1String(" ESCAPE ") + escape) + u')';
}

QString SqlDialect::returningIdentity(const QString &) const
{
    return QString();
}

QString SqlDialect::variableParameter(const QString &parameter, SqlType, int, int) const
{
    return parameter;
}

// The embedded engine's writing transaction holds the database's write lock from its BEGIN.
QString SqlDialect::lockTableForTransaction(const QString &, const QString &) const
{
    return QString();
}

// NULLs sort first going up and last going down, as on SQL Server, in the engines whose
// dialect keeps this form.
QString SqlDialect::orderTerm(const QString &term, bool descending, bool) const
{
    return descending ? term + QLatin1String(" DESC") : term;
}

} // namespace server
