#pragma once
// Readable Qt values in the failure messages of the language tests, and one cell or a whole
// result as the expected-rows tables write them.
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"
#include "platform/server/Builtins.h"
#include "platform/server/ServerTypes.h"

#include <QString>
#include <QStringList>
#include <ostream>

static inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

static inline void PrintTo(const Variant &v, std::ostream *os)
{
    *os << v.debugText().toStdString();
}

// NULL, dates as stored text, numbers without trailing zeros, booleans as 1/0.
static inline QString cell(const Variant &v)
{
    switch (v.type()) {
    case VarType::Null:
    case VarType::Empty:
        return QStringLiteral("NULL");
    case VarType::Date:
        return server::toStoredDateTime(v.toDateTime());
    case VarType::Double:
    case VarType::Currency:
        return QString::number(v.toDouble(), 'g', 15);
    case VarType::Decimal:
        return DecimalToStr(v.decimalUnits(), v.decimalScale(), PuntoDecimalFormatSettings());
    case VarType::Boolean:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case VarType::Byte:
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        return QString::number(v.toInt64());
    default:
        return v.toString();
    }
}

// Each row as one text, its cells joined by `separator`.
static inline QStringList rowTexts(const server::ResultSet &rs, QChar separator = u'|')
{
    QStringList out;
    for (const auto &row : rs.rows) {
        QStringList cells;
        for (const Variant &v : row)
            cells << cell(v);
        out << cells.join(separator);
    }
    return out;
}

// Rows as "a,b|c,d"; "" for no rows.
static inline QString rowsText(const server::ResultSet &rs)
{
    return rowTexts(rs, u',').join(u'|');
}
