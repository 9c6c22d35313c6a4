/*
 * Turns a declared column into the text of a SQLite column definition. columnDefinition joins the
 * parts, taking the DEFAULT from defaultExpression and the length CHECK from lengthCheck. No state
 * is kept between calls.
 */
#include "platform/server/sqlite/SqliteColumns.h"

#include "platform/server/sqlite/SqliteAccess.h"

namespace server::sqlite {

QString columnType(SqlType type)
{
    if (isTextType(type) || isDateType(type) || type == SqlType::UniqueIdentifier)
        return QStringLiteral("TEXT");
    if (isIntegerType(type) || type == SqlType::Bit || type == SqlType::Decimal
        || type == SqlType::Numeric || type == SqlType::Money)
        return QStringLiteral("INTEGER");
    if (type == SqlType::Image || type == SqlType::VarBinary)
        return QStringLiteral("BLOB");
    // Whatever the tests above don't name ends up here, so a new exact type must be added to them
    // or it is stored as floating point.
    return QStringLiteral("REAL");
}

QString columnDefinition(const ColumnDef &column, const QString &databaseCollation)
{
    const ColumnDef c = columns::normalized(column);
    QString out = quoteIdentifier(c.name) + QLatin1Char(' ') + columnType(c.type);
    if (isTextType(c.type)) {
        const QString coll = c.collation.isEmpty() ? databaseCollation : c.collation;
        out += QStringLiteral(" COLLATE ") + quoteIdentifier(coll);
    } else if (isDateType(c.type)) {
        // Byte order is time order for year-first, fixed-width text.
        out += QStringLiteral(" COLLATE BINARY");
    } else if (c.type == SqlType::UniqueIdentifier) {
        // GUIDs that differ only in the case of their hex digits compare equal.
        out += QStringLiteral(" COLLATE NOCASE");
    }
    if (!c.nullable && !c.identity)
        out += QStringLiteral(" NOT NULL");
    const QString def = defaultExpression(c);
    if (!def.isEmpty())
        out += QStringLiteral(" DEFAULT ") + def;
    // Brings its own leading blank, or is empty.
    out += lengthCheck(c);
    return out;
}

QString lengthCheck(const ColumnDef &column)
{
    const ColumnDef c = columns::normalized(column);
    if (c.size <= 0)
        return QString();
    QString measured;
    switch (c.type) {
    case SqlType::Char: case SqlType::VarChar: case SqlType::NChar: case SqlType::NVarChar:
        // SQL Server drops the blanks past a text's length silently.
        measured = QStringLiteral("length(rtrim(") + quoteIdentifier(c.name) + QStringLiteral(", ' '))");
        break;
    case SqlType::VarBinary:
        // On a BLOB, length counts bytes; on text it would count characters.
        measured = QStringLiteral("length(CAST(") + quoteIdentifier(c.name) + QStringLiteral(" AS BLOB))");
        break;
    default:
        return QString();
    }
    // With VarChar size 5, 'abcde  ' measures 5 and passes, while 'abcdef' measures 6 and fails.
    // NULL gives a NULL comparison, which a CHECK accepts.
    return QStringLiteral(" CONSTRAINT ") + quoteIdentifier(QLatin1String(kLengthCheckPrefix) + c.name)
        + QStringLiteral(" CHECK (") + measured + QStringLiteral(" <= ") + QString::number(c.size) + QLatin1Char(')');
}

QString defaultExpression(const ColumnDef &column)
{
    using Kind = columns::DefaultValue::Kind;
    const columns::DefaultValue d = columns::defaultValue(column);
    switch (d.kind) {
    case Kind::None: return QString();
    case Kind::Null: return QStringLiteral("NULL");
    // SQLite requires the parentheses around a call in DEFAULT, and evaluates it for each inserted
    // row.
    case Kind::CurrentTime: return QStringLiteral("(t_getdate())");
    case Kind::NewId: return QStringLiteral("(t_newid())");
    case Kind::Text: return quoteLiteral(d.value);
    case Kind::Integer:
    // Goes into the DDL unquoted, so it must already be a numeric literal.
    case Kind::Real: return d.value;
    }
    return QString();
}

} // namespace server::sqlite
