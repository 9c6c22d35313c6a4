/*
 * Translates between SqlType values and SQL Server type names, sorts types into families and
 * builds the error object. Both directions of the translation read kTypeNames, so a type added
 * there is known to both.
 */
#include "platform/server/ServerTypes.h"

#include <QHash>

namespace server {

namespace {
struct TypeName
{
    SqlType type;
    const char *name;
};
constexpr TypeName kTypeNames[] = {
    {SqlType::Char, "char"},         {SqlType::VarChar, "varchar"},
    {SqlType::NChar, "nchar"},       {SqlType::NVarChar, "nvarchar"},
    {SqlType::Text, "text"},         {SqlType::NText, "ntext"},
    {SqlType::Bit, "bit"},           {SqlType::TinyInt, "tinyint"},
    {SqlType::SmallInt, "smallint"}, {SqlType::Int, "int"},
    {SqlType::BigInt, "bigint"},     {SqlType::Decimal, "decimal"},
    {SqlType::Numeric, "numeric"},   {SqlType::Money, "money"},
    {SqlType::Float, "float"},       {SqlType::Real, "real"},
    {SqlType::DateTime, "datetime"}, {SqlType::Date, "date"}, {SqlType::Image, "image"},
    {SqlType::VarBinary, "varbinary"}, {SqlType::UniqueIdentifier, "uniqueidentifier"},
};
} // namespace

// SqlType::Unknown has no entry in the table, so it gives a null string.
QString sqlTypeName(SqlType t)
{
    for (const auto &n : kTypeNames)
        if (n.type == t)
            return QString::fromLatin1(n.name);
    return QString();
}

SqlType sqlTypeFromName(const QString &name)
{
    static const QHash<QString, SqlType> byName = [] {
        QHash<QString, SqlType> h;
        for (const auto &n : kTypeNames)
            h.insert(QString::fromLatin1(n.name), n.type);
        // These spellings are only parsed, never produced: "smalldatetime" gives DateTime, which
        // sqlTypeName() writes as "datetime".
        h.insert(QStringLiteral("integer"), SqlType::Int);
        h.insert(QStringLiteral("smalldatetime"), SqlType::DateTime);
        h.insert(QStringLiteral("datetime2"), SqlType::DateTime);
        h.insert(QStringLiteral("smallmoney"), SqlType::Money);
        h.insert(QStringLiteral("double precision"), SqlType::Float);
        h.insert(QStringLiteral("binary"), SqlType::VarBinary);
        return h;
    }();
    // The whole name has to match, so "varchar(20)" gives Unknown; callers pass the name without
    // its length.
    return byName.value(name.trimmed().toLower(), SqlType::Unknown);
}

bool isNumericType(SqlType t)
{
    switch (t) {
    case SqlType::Decimal: case SqlType::Numeric: case SqlType::Money:
    case SqlType::Float: case SqlType::Real:
        return true;
    default:
        // Integers are left to isIntegerType(), so the two tests cannot disagree about them.
        return isIntegerType(t);
    }
}

bool isDateType(SqlType t)
{
    return t == SqlType::DateTime || t == SqlType::Date;
}

// The base class gets the text in UTF-8 for what(), while m_message keeps the QString for
// message().
ServerError::ServerError(int number, const QString &message)
    : std::runtime_error(message.toStdString()), m_number(number), m_message(message)
{
}

} // namespace server
