// The few methods of the declared-schema structs: a column's type as DDL writes it, and the
// look-ups of a table's column and primary key.
#include "platform/server/SchemaTypes.h"

namespace server {

QString ColumnDef::declaredType() const
{
    const QString base = sqlTypeName(type);
    switch (type) {
    case SqlType::Char: case SqlType::VarChar: case SqlType::NChar: case SqlType::NVarChar:
    case SqlType::VarBinary:
        return base + QLatin1Char('(')
            + (size < 0 ? QStringLiteral("max") : QString::number(size > 0 ? size : 1))
            + QLatin1Char(')');
    case SqlType::Decimal: case SqlType::Numeric:
        return base + QStringLiteral("(%1,%2)")
                          .arg(precision > 0 ? precision : 18)
                          .arg(precision > 0 ? scale : 0);
    default:
        return base;
    }
}

const ColumnDef *TableDef::column(const QString &name) const
{
    for (const ColumnDef &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const IndexDef *TableDef::primaryKey() const
{
    for (const IndexDef &i : indexes)
        if (i.primaryKey)
            return &i;
    return nullptr;
}

} // namespace server
