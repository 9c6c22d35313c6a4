#include "platform/server/ColumnTypes.h"

#include "platform/server/SqlDecimal.h"

#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDateTime.h"

#include <QDateTime>
#include <QRegularExpression>

namespace server::columns {

namespace {

int decimalBytes(int precision)
{
    if (precision <= 9)
        return 5;
    if (precision <= 19)
        return 9;
    if (precision <= 28)
        return 13;
    return 17;
}

bool isUnicode(SqlType t)
{
    return t == SqlType::NChar || t == SqlType::NVarChar || t == SqlType::NText;
}

bool hasLength(SqlType t)
{
    return t == SqlType::Char || t == SqlType::VarChar || t == SqlType::NChar
        || t == SqlType::NVarChar || t == SqlType::VarBinary;
}

// The DEFAULT text without the parentheses around it: "((0))" → "0".
QString stripParentheses(QString s)
{
    s = s.trimmed();
    while (s.startsWith(QLatin1Char('(')) && s.endsWith(QLatin1Char(')'))) {
        // Only when the first parenthesis closes at the very end.
        int depth = 0;
        bool inString = false;
        int closeAt = -1;
        for (int i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('\''))
                inString = !inString;
            else if (!inString && c == QLatin1Char('('))
                ++depth;
            else if (!inString && c == QLatin1Char(')') && --depth == 0) {
                closeAt = i;
                break;
            }
        }
        if (closeAt != s.size() - 1)
            break;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    return s;
}

bool isNumberLiteral(const QString &s)
{
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return re.match(s).hasMatch();
}

// 'text' or N'text' with doubled quotes; false when `s` is not one string literal.
bool stringLiteral(const QString &s, QString *value)
{
    int i = 0;
    if (s.startsWith(QLatin1Char('N'), Qt::CaseInsensitive))
        i = 1;
    if (i >= s.size() || s.at(i) != QLatin1Char('\'') || !s.endsWith(QLatin1Char('\''))
        || s.size() - i < 2)
        return false;
    QString out;
    for (int k = i + 1; k < s.size() - 1; ++k) {
        if (s.at(k) == QLatin1Char('\'')) {
            if (k + 1 < s.size() - 1 && s.at(k + 1) == QLatin1Char('\''))
                ++k;
            else
                return false;
        }
        out += s.at(k);
    }
    *value = out;
    return true;
}

QString storedDateTime(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// A date literal of a DEFAULT in the stored form, read month first as the default session
// reads it; 241 when it is not a date, 242 when it names none of DATETIME's range.
QString dateFromText(const QString &text)
{
    dates::DateTime dt;
    bool outOfRange = false;
    if (!dates::fromText(text, dates::Order::MDY, &dt, &outOfRange))
        throw outOfRange ? errors::dateOutOfRange() : errors::dateConversionFailed();
    return dates::toStored(dt);
}

// SQL Server's number as a date: days since 01/01/1900.
QString dateFromNumber(double days)
{
    // datetime runs from 1753 to 9999: beyond that SQL Server overflows.
    if (!(days > -53691.0 && days < 2958464.0))
        throw errors::arithmeticOverflow(QStringLiteral("datetime"));
    const QDateTime base(QDate(1900, 1, 1), QTime(0, 0));
    return storedDateTime(base.addMSecs(qint64(days * 86400000.0 + (days < 0 ? -0.5 : 0.5))));
}

// GETDATE() and its synonyms, NEWID(); Kind::None for anything else.
DefaultValue::Kind functionDefault(const QString &s)
{
    static const QRegularExpression call(QStringLiteral("^([A-Za-z_]+)\\s*\\(\\s*\\)$"));
    const auto m = call.match(s);
    const QString name = m.hasMatch() ? m.captured(1).toLower() : s.toLower();
    if (name == QLatin1String("getdate") || name == QLatin1String("current_timestamp")
        || name == QLatin1String("getutcdate") || name == QLatin1String("sysdatetime"))
        return DefaultValue::Kind::CurrentTime;
    if (name == QLatin1String("newid"))
        return DefaultValue::Kind::NewId;
    return DefaultValue::Kind::None;
}

} // namespace

ColumnDef normalized(const ColumnDef &column)
{
    ColumnDef c = column;
    switch (c.type) {
    case SqlType::Char: case SqlType::VarChar: case SqlType::NChar: case SqlType::NVarChar:
    case SqlType::VarBinary:
        if (c.size == 0)
            c.size = 1;
        break;
    case SqlType::Text: case SqlType::Image: c.size = 16; break;
    case SqlType::NText: c.size = 16; break;
    case SqlType::Bit: case SqlType::TinyInt: c.size = 1; break;
    case SqlType::SmallInt: c.size = 2; break;
    case SqlType::Int: c.size = 4; break;
    case SqlType::BigInt: c.size = 8; break;
    case SqlType::Decimal: case SqlType::Numeric:
        if (c.precision <= 0)
            c.precision = 18;
        if (c.scale < 0)
            c.scale = 0;
        c.size = decimalBytes(c.precision);
        break;
    case SqlType::Money: c.size = 8; break;
    case SqlType::Float: c.size = 8; break;
    case SqlType::Real: c.size = 4; break;
    case SqlType::DateTime: c.size = 8; break;
    case SqlType::Date: c.size = 3; break;
    case SqlType::UniqueIdentifier: c.size = 16; break;
    case SqlType::Unknown: break;
    }
    if (c.type != SqlType::Decimal && c.type != SqlType::Numeric) {
        c.precision = 0;
        c.scale = 0;
    }
    if (c.identity)
        c.nullable = false;
    return c;
}

int xtype(SqlType type)
{
    switch (type) {
    case SqlType::Char: return 175;
    case SqlType::VarChar: return 167;
    case SqlType::NChar: return 239;
    case SqlType::NVarChar: return 231;
    case SqlType::Text: return 35;
    case SqlType::NText: return 99;
    case SqlType::Bit: return 104;
    case SqlType::TinyInt: return 48;
    case SqlType::SmallInt: return 52;
    case SqlType::Int: return 56;
    case SqlType::BigInt: return 127;
    case SqlType::Decimal: return 106;
    case SqlType::Numeric: return 108;
    case SqlType::Money: return 60;
    case SqlType::Float: return 62;
    case SqlType::Real: return 59;
    case SqlType::DateTime: return 61;
    case SqlType::Date: return 40;
    case SqlType::Image: return 34;
    case SqlType::VarBinary: return 165;
    case SqlType::UniqueIdentifier: return 36;
    case SqlType::Unknown: break;
    }
    return 0;
}

CatalogMetrics metrics(const ColumnDef &column)
{
    const ColumnDef c = normalized(column);
    CatalogMetrics m;
    const bool unicode = isUnicode(c.type);
    if (hasLength(c.type)) {
        m.length = c.size < 0 ? -1 : (unicode ? c.size * 2 : c.size);
        m.precision = c.size < 0 ? -1 : c.size;
        m.charMaxLength = c.size;
        m.charOctetLength = c.size < 0 ? -1 : m.length;
    } else {
        m.length = c.size;
    }
    switch (c.type) {
    case SqlType::Text: case SqlType::Image:
        m.precision = 0;
        m.charMaxLength = 2147483647;
        m.charOctetLength = 2147483647;
        break;
    case SqlType::NText:
        m.precision = 0;
        m.charMaxLength = 1073741823;
        m.charOctetLength = 2147483646;
        break;
    case SqlType::Bit:
        m.precision = 1;
        m.scale = 0;
        break;
    case SqlType::TinyInt: case SqlType::SmallInt: case SqlType::Int: case SqlType::BigInt: {
        const int p = c.type == SqlType::TinyInt ? 3 : c.type == SqlType::SmallInt ? 5
                    : c.type == SqlType::Int    ? 10 : 19;
        m.precision = p;
        m.scale = 0;
        m.numericPrecision = p;
        m.numericRadix = 10;
        m.numericScale = 0;
        break;
    }
    case SqlType::Decimal: case SqlType::Numeric: case SqlType::Money: {
        const int p = c.type == SqlType::Money ? 19 : c.precision;
        const int s = c.type == SqlType::Money ? 4 : c.scale;
        m.precision = p;
        m.scale = s;
        m.numericPrecision = p;
        m.numericRadix = 10;
        m.numericScale = s;
        break;
    }
    case SqlType::Float: case SqlType::Real: {
        const int p = c.type == SqlType::Float ? 53 : 24;
        m.precision = p;
        m.numericPrecision = p;
        m.numericRadix = 2;
        break;
    }
    case SqlType::DateTime:
        m.precision = 23;
        m.scale = 3;
        m.datetimePrecision = 3;
        break;
    case SqlType::Date:
        m.precision = 10;
        m.scale = 0;
        m.datetimePrecision = 0;
        break;
    case SqlType::UniqueIdentifier:
        m.precision = 0;
        break;
    default:
        break;
    }
    const QString d = stripParentheses(c.defaultSql);
    if (!d.isEmpty()) {
        if (isNumberLiteral(d))
            m.columnDefault = QStringLiteral("((") + d + QStringLiteral("))");
        else if (functionDefault(d) != DefaultValue::Kind::None)
            m.columnDefault = QLatin1Char('(') + d.toLower() + QLatin1Char(')');
        else
            m.columnDefault = QLatin1Char('(') + d + QLatin1Char(')');
    }
    return m;
}

DefaultValue defaultValue(const ColumnDef &column)
{
    using Kind = DefaultValue::Kind;
    const QString s = stripParentheses(column.defaultSql);
    if (s.isEmpty())
        return {};
    if (s.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return {Kind::Null, QString()};
    const Kind fn = functionDefault(s);
    if (fn != Kind::None)
        return {fn, QString()};
    QString text;
    const bool isString = stringLiteral(s, &text);
    const bool isNumber = isNumberLiteral(s);
    if (!isString && !isNumber)
        throw errors::syntaxNear(s);
    if (isDateType(column.type)) {
        QString stored = isNumber ? dateFromNumber(s.toDouble()) : dateFromText(text);
        if (column.type == SqlType::Date)
            stored = stored.left(10) + QStringLiteral(" 00:00:00.000");
        return {Kind::Text, stored};
    }
    if (isTextType(column.type) || column.type == SqlType::UniqueIdentifier)
        return {Kind::Text, isString ? text : s};
    if (column.type == SqlType::Image || column.type == SqlType::VarBinary)
        return isString ? DefaultValue{Kind::Text, text} : DefaultValue{Kind::Null, QString()};
    // Numbers: a quoted number is the number, anything else fails as SQL Server does.
    const QString n = isString ? text.trimmed() : s;
    if (!isNumberLiteral(n))
        throw errors::conversionFailed(QStringLiteral("varchar"), text, sqlTypeName(column.type));
    if (isIntegerType(column.type) || column.type == SqlType::Bit) {
        const double v = n.toDouble();
        if (column.type == SqlType::Bit)
            return {Kind::Integer, v != 0 ? QStringLiteral("1") : QStringLiteral("0")};
        if (n.contains(QLatin1Char('.')) || n.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            return {Kind::Integer, QString::number(qint64(v))};
        return {Kind::Integer, QString::number(n.toLongLong())};
    }
    if (column.type == SqlType::Decimal || column.type == SqlType::Numeric || column.type == SqlType::Money) {
        const ColumnDef c = normalized(column);
        const bool money = c.type == SqlType::Money;
        decimal::Int128 v = 0;
        if (decimal::parse(n, money ? 4 : std::min(c.scale, decimal::kMaxScale), money, true, &v)
                != decimal::Status::Ok
            || !decimal::fits(v, money ? 19 : c.precision))
            throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
        return {Kind::Integer, decimal::text(v, 0)};
    }
    return {Kind::Real, QString::number(n.toDouble(), 'g', 17)};
}

} // namespace server::columns
