#include "platform/server/CatalogRules.h"

#include "platform/server/ColumnTypes.h"
#include "platform/server/ServerErrors.h"

#include <QSet>

namespace server::catalogrules {

namespace {

// Whether `v` is a value of the IDENTITY column's type.
bool identityValueFits(const ColumnDef &c, qint64 v)
{
    switch (c.type) {
    case SqlType::TinyInt: return v >= 0 && v <= 255;
    case SqlType::SmallInt: return v >= -32768 && v <= 32767;
    case SqlType::Int: return v >= -2147483648LL && v <= 2147483647LL;
    case SqlType::Decimal:
    case SqlType::Numeric: {
        const int precision = c.precision > 0 ? c.precision : 18;
        if (precision >= 19)
            return true;
        qint64 limit = 1;
        for (int i = 0; i < precision; ++i)
            limit *= 10;
        return v > -limit && v < limit;
    }
    default: return true;
    }
}

} // namespace

void validateColumn(const QString &table, const ColumnDef &c, int position)
{
    if (c.name.isEmpty())
        throw errors::syntaxNear(QStringLiteral(","));
    if (c.type == SqlType::Unknown)
        throw errors::unknownDataType(position, c.name);
    if (c.type == SqlType::Decimal || c.type == SqlType::Numeric) {
        if (c.precision > 38)
            throw errors::precisionTooLarge(position, c.precision);
        if (c.scale < 0 || c.scale > (c.precision > 0 ? c.precision : 18))
            throw errors::scaleOutOfRange(c.scale, c.name, c.precision > 0 ? c.precision : 18);
    }
    const bool unicode = c.type == SqlType::NChar || c.type == SqlType::NVarChar;
    const bool sized = unicode || c.type == SqlType::Char || c.type == SqlType::VarChar
        || c.type == SqlType::VarBinary;
    if (sized && (c.size > (unicode ? 4000 : 8000) || c.size < -1))
        throw errors::sizeTooLarge(c.size, c.name, unicode);
    if (c.identity) {
        const bool ok = isIntegerType(c.type)
            || ((c.type == SqlType::Decimal || c.type == SqlType::Numeric) && c.scale == 0);
        if (!ok)
            throw errors::identityType(c.name);
        if (!identityValueFits(c, c.identitySeed))
            throw errors::identitySeed(c.name);
        if (c.identityIncrement == 0 || !identityValueFits(c, c.identityIncrement))
            throw errors::identityIncrement(c.name);
        if (c.nullWritten && c.nullable)
            throw ServerError(8147, QStringLiteral("Could not create IDENTITY attribute on nullable "
                                                   "column '%1', table '%2'.")
                                        .arg(c.name, table));
    }
}

TableDef validatedTable(const TableDef &definition)
{
    if (definition.name.isEmpty())
        throw errors::syntaxNear(QStringLiteral("("));
    TableDef def = definition;
    QSet<QString> seen;
    int identities = 0;
    for (int i = 0; i < def.columns.size(); ++i) {
        ColumnDef &c = def.columns[i];
        validateColumn(def.name, c, i + 1);
        if (seen.contains(c.name.toLower()))
            throw errors::duplicateColumn(c.name, def.name);
        seen.insert(c.name.toLower());
        if (c.identity && ++identities > 1)
            throw errors::multipleIdentity(def.name);
        c = columns::normalized(c);
    }
    if (def.columns.isEmpty())
        throw errors::syntaxNear(QStringLiteral(")"));
    for (CheckDef &check : def.checks) {
        if (check.column.isEmpty())
            continue;
        if (const ColumnDef *c = def.column(check.column))
            check.column = c->name;
    }
    int primaryKeys = 0;
    for (const IndexDef &i : def.indexes) {
        if (!i.primaryKey)
            continue;
        if (++primaryKeys > 1)
            throw ServerError(8110, QStringLiteral("Cannot add multiple PRIMARY KEY constraints to "
                                                   "table '%1'.")
                                        .arg(def.name));
        for (const auto &k : i.columns)
            for (ColumnDef &c : def.columns)
                if (c.name.compare(k.first, Qt::CaseInsensitive) == 0)
                    c.nullable = false; // PRIMARY KEY columns are NOT NULL, as in SQL Server
    }
    return def;
}

IndexDef validatedIndex(const TableDef &def, const IndexDef &index)
{
    if (index.name.isEmpty())
        throw errors::syntaxNear(QStringLiteral("("));
    for (const IndexDef &i : def.indexes)
        if (i.name.compare(index.name, Qt::CaseInsensitive) == 0)
            throw errors::indexExists(index.name, def.name);
    if (index.primaryKey && def.primaryKey())
        throw errors::primaryKeyExists(def.name);
    if (index.columns.isEmpty())
        throw errors::syntaxNear(QStringLiteral(")"));
    IndexDef idx = index;
    if (idx.primaryKey)
        idx.unique = true;
    QSet<QString> seen;
    for (auto &c : idx.columns) {
        const ColumnDef *col = def.column(c.first);
        if (!col)
            throw errors::indexColumnMissing(c.first);
        if (seen.contains(col->name.toLower()))
            throw errors::duplicateColumn(col->name, def.name);
        seen.insert(col->name.toLower());
        c.first = col->name;
    }
    return idx;
}

QList<IndexDef> primaryKeyFirst(const QList<IndexDef> &indexes)
{
    QList<IndexDef> ordered;
    for (const IndexDef &i : indexes)
        if (i.primaryKey)
            ordered.append(i);
    for (const IndexDef &i : indexes)
        if (!i.primaryKey)
            ordered.append(i);
    return ordered;
}

} // namespace server::catalogrules
