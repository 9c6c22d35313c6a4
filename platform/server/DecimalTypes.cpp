#include "platform/server/DecimalTypes.h"

#include "platform/server/SqlDecimal.h"

#include <algorithm>

namespace server::sql::decimals {

namespace {

constexpr int kMaxPrecision = 38;

// decimal(p, s) with the scale a kept integer can carry (see the header).
TypeInfo held(int precision, int scale, int operandScale)
{
    const int integral = precision - scale;
    const int room = std::max({8, decimal::kMaxScale - integral, operandScale});
    return decimalType(precision, std::min({scale, decimal::kMaxScale, room}));
}

// Mult/div reduction when the precision passes 38 (SQL Server 2016 and later).
void reduceProduct(int *p, int *s)
{
    if (*p <= kMaxPrecision)
        return;
    const int integral = *p - *s;
    if (integral < 32)
        *s = std::min(*s, kMaxPrecision - integral);
    else if (*s > 6)
        *s = 6;
    *p = kMaxPrecision;
}

// Add/sub and common types: the integral part is kept, the scale gives way.
void reduceSum(int *p, int *s, int integral)
{
    if (*p <= kMaxPrecision)
        return;
    *s = std::max(0, std::min(*s, kMaxPrecision - integral));
    *p = kMaxPrecision;
}

bool isMoney(const TypeInfo &t)
{
    return t.type == SqlType::Money;
}

bool isDecimal(const TypeInfo &t)
{
    return t.type == SqlType::Decimal || t.type == SqlType::Numeric;
}

} // namespace

bool isScaled(SqlType type)
{
    return type == SqlType::Decimal || type == SqlType::Numeric || type == SqlType::Money;
}

int scaleOf(const TypeInfo &t)
{
    if (isMoney(t))
        return 4;
    return std::clamp(t.scale, 0, decimal::kMaxScale);
}

int precisionOf(const TypeInfo &t)
{
    if (isMoney(t))
        return 19;
    return t.precision > 0 ? t.precision : 18;
}

TypeInfo declared(TypeInfo t)
{
    if (isDecimal(t) && t.precision <= 0) {
        t.precision = 18;
        t.scale = 0;
    }
    return t;
}

TypeInfo decimalType(int precision, int scale)
{
    TypeInfo t;
    t.type = SqlType::Decimal;
    t.precision = std::clamp(precision, 1, kMaxPrecision);
    t.scale = std::clamp(scale, 0, t.precision);
    return t;
}

TypeInfo moneyType()
{
    TypeInfo t;
    t.type = SqlType::Money;
    t.precision = 19;
    t.scale = 4;
    return t;
}

TypeInfo literalType(const QString &text)
{
    TypeInfo t;
    t.nullable = false;
    if (text.contains(u'e') || text.contains(u'E')) {
        t.type = SqlType::Float;
        return t;
    }
    const qsizetype point = text.indexOf(u'.');
    const QString integer = point < 0 ? text : text.left(point);
    const int fraction = point < 0 ? 0 : int(text.size() - point - 1);
    int integerDigits = 0;
    bool leading = true;
    for (QChar c : integer) {
        if (!c.isDigit())
            continue;
        if (leading && c == u'0')
            continue;
        leading = false;
        ++integerDigits;
    }
    if (point < 0) {
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        if (ok && v >= -2147483648LL && v <= 2147483647LL) {
            t.type = SqlType::Int;
            return t;
        }
        if (integerDigits > kMaxPrecision) {
            t.type = SqlType::Float;
            return t;
        }
    }
    const int precision = std::max({integerDigits + fraction, fraction, 1});
    t = held(precision, fraction, fraction);
    t.nullable = false;
    return t;
}

TypeInfo asDecimal(const TypeInfo &t)
{
    switch (t.type) {
    case SqlType::Bit: return decimalType(1, 0);
    case SqlType::TinyInt: return decimalType(3, 0);
    case SqlType::SmallInt: return decimalType(5, 0);
    case SqlType::Int: return decimalType(10, 0);
    case SqlType::BigInt: return decimalType(19, 0);
    case SqlType::Money: return decimalType(19, 4);
    default: return decimalType(precisionOf(t), scaleOf(t));
    }
}

TypeInfo arithmetic(const TypeInfo &a, const TypeInfo &b, QChar op)
{
    if ((isMoney(a) || isMoney(b)) && !isDecimal(a) && !isDecimal(b))
        return moneyType();
    const TypeInfo x = asDecimal(a);
    const TypeInfo y = asDecimal(b);
    const int p1 = x.precision, s1 = x.scale, p2 = y.precision, s2 = y.scale;
    const int operandScale = std::max(s1, s2);
    int p = 0, s = 0;
    switch (op.unicode()) {
    case '+':
    case '-': {
        const int integral = std::max(p1 - s1, p2 - s2);
        s = std::max(s1, s2);
        p = s + integral + 1;
        reduceSum(&p, &s, integral);
        break;
    }
    case '*':
        p = p1 + p2 + 1;
        s = s1 + s2;
        reduceProduct(&p, &s);
        break;
    case '/':
        s = std::max(6, s1 + p2 + 1);
        p = p1 - s1 + s2 + s;
        reduceProduct(&p, &s);
        break;
    default: // %
        s = std::max(s1, s2);
        p = std::min(p1 - s1, p2 - s2) + s;
        break;
    }
    return held(p, s, operandScale);
}

TypeInfo common(const TypeInfo &a, const TypeInfo &b)
{
    if ((isMoney(a) || isMoney(b)) && !isDecimal(a) && !isDecimal(b))
        return moneyType();
    const TypeInfo x = isScaled(a) || a.type != SqlType::Unknown ? asDecimal(a) : b;
    const TypeInfo y = isScaled(b) || b.type != SqlType::Unknown ? asDecimal(b) : a;
    const int integral = std::max(x.precision - x.scale, y.precision - y.scale);
    int s = std::max(x.scale, y.scale);
    int p = integral + s;
    reduceSum(&p, &s, integral);
    return held(p, s, std::max(x.scale, y.scale));
}

TypeInfo sum(const TypeInfo &t)
{
    if (isMoney(t))
        return moneyType();
    return held(kMaxPrecision, scaleOf(t), scaleOf(t));
}

TypeInfo average(const TypeInfo &t)
{
    if (isMoney(t))
        return moneyType();
    return held(kMaxPrecision, std::max(scaleOf(t), 6), scaleOf(t));
}

} // namespace server::sql::decimals
