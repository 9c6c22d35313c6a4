// Values of the server's variants: the reading of a result column by its SQL Server type, and
// a value converted to the type a variable was declared with. Decimal and money values may travel as the integer they are
// kept as (at the type's scale), so that they stay exact.
#include "platform/server/ValueConversion.h"

#include "platform/server/Builtins.h"
#include "platform/server/DecimalTypes.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDateTime.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/SqlTranslator.h"

#include <cmath>
#include <limits>

namespace server {

using namespace sql;

namespace {

// The narrowest variant that holds the value: 2147483647 becomes an int, 2147483648 stays 64-bit.
Variant integerVariantOf(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return Variant(int(v));
    return Variant(v);
}

} // namespace

ColumnReading readingOf(const ColumnInfo &c)
{
    ColumnReading r;
    r.type = c.type;
    // Only scaled types get a scale; for the others the reading keeps its default.
    if (decimals::isScaled(c.type)) {
        TypeInfo t;
        t.type = c.type;
        t.scale = c.scale;
        r.scale = decimals::scaleOf(t);
    }
    return r;
}

// Takes the cheapest test first: a whole number, then units short enough for a float whatever
// their zeros, and only then the count of significant digits.
Variant decimalValue(qint64 v, int scale)
{
    constexpr qint64 floatDigits = 1000000000000000LL; // 10^15
    if (scale == 0)
        return v >= floatDigits || v <= -floatDigits ? Variant(v) : Variant(decimal::toDouble(v, 0));
    // Its significant digits are those left without the trailing zeros of its decimals
    // (12345678.50000000 in a DECIMAL(28,8) has nine): never more than its own.
    if (v < floatDigits && v > -floatDigits)
        return Variant(decimal::toDouble(v, scale));
    // A copy used for measuring only; v itself is what gets converted. At most `scale` zeros are
    // removed, so zeros of the whole part still count: 100000000000000000 at scale 2 stops at
    // 10^15 after two divisions and is returned as an exact decimal.
    qint64 digits = v;
    for (int s = scale; s > 0 && digits % 10 == 0; --s)
        digits /= 10;
    if (digits >= floatDigits || digits <= -floatDigits)
        return Variant::fromDecimal(v, scale);
    return Variant(decimal::toDouble(v, scale));
}

// The value never passes through a float on its way to a scaled, integer, bit or text type; only
// the types left at the end receive a double.
Variant scaledToDeclaredType(qint64 v, int scale, const TypeInfo &t)
{
    if (decimals::isScaled(t)) {
        decimal::Int128 x = 0;
        if (decimal::rescale(v, scale, decimals::scaleOf(t), false, &x) != decimal::Status::Ok
            || !decimal::fits(x, decimals::precisionOf(t)))
            throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
        // Narrowed only after the precision was checked on the 128-bit value.
        return Variant(qint64(x));
    }
    if (isIntegerType(t.type)) {
        decimal::Int128 whole = 0;
        decimal::rescale(v, scale, 0, true, &whole);
        return t.type == SqlType::BigInt ? Variant(qint64(whole)) : Variant(int(whole));
    }
    // The scale does not matter here, since nonzero units are a nonzero value: 1 at scale 2, that
    // is 0.01, gives true.
    if (t.type == SqlType::Bit)
        return Variant(v != 0);
    if (isTextType(t.type)) {
        QString s = decimal::text(v, scale);
        // A number that does not fit raises an error instead of losing digits: 123.45 needs six
        // characters and fails for varchar(5). A size of 0 means no limit. Ordinary texts are cut
        // instead, in toDeclaredType().
        if (t.size > 0 && s.size() > t.size)
            throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting numeric to data type varchar."));
        return Variant(s);
    }
    return Variant(decimal::toDouble(v, scale));
}

// Each case brings its value to the type's scale in x and leaves a status; the check after the
// switch then covers range and precision for them all. 12 for a DECIMAL(5,2) becomes 1200, while
// 1000 becomes 100000, six digits, and raises 8115.
Variant toScaled(const Variant &v, const TypeInfo &t)
{
    const int scale = decimals::scaleOf(t);
    decimal::Int128 x = 0;
    decimal::Status status;
    switch (v.type()) {
    case VarType::String:
        status = decimal::parse(v.toString(), scale, t.type == SqlType::Money, false, &x);
        // Thrown here because text that is no number has its own error, 8114; the common check
        // below would report it as an overflow.
        if (status == decimal::Status::Invalid)
            throw ServerError(8114, QStringLiteral("Error converting data type varchar to numeric."));
        break;
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date:
        status = decimal::fromDouble(v.toDouble(), scale, &x);
        break;
    case VarType::Decimal:
        status = decimal::rescale(v.decimalUnits(), v.decimalScale(), scale, false, &x);
        break;
    case VarType::Boolean:
        status = decimal::rescale(v.toBool() ? 1 : 0, 0, scale, false, &x);
        break;
    default:
        status = decimal::rescale(v.toInt64(), 0, scale, false, &x);
        break;
    }
    if (status != decimal::Status::Ok || !decimal::fits(x, decimals::precisionOf(t)))
        throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
    return Variant(qint64(x));
}

// The order of the tests matters: null first, then the exact forms (scaled integer, decimal), then
// scaled targets, and the switch for what remains. Moving the switch up would send exact values
// through a double.
Variant toDeclaredType(const Variant &v, const TypeInfo &t, const QString &dateFormat, int scale)
{
    if (v.isNullOrEmpty())
        return Variant::null();
    // Without a scale an Int64 is a plain whole number: 1250 with scale 2 means 12.50, with the
    // default -1 it means 1250. Values of other types ignore the scale.
    if (scale >= 0 && v.type() == VarType::Int64)
        return scaledToDeclaredType(v.toInt64(), scale, t);
    // An exact decimal reaches an exact type, a whole number or a text by its digits.
    if (v.type() == VarType::Decimal
        && (decimals::isScaled(t) || isIntegerType(t.type) || t.type == SqlType::Bit || isTextType(t.type)))
        return scaledToDeclaredType(v.decimalUnits(), v.decimalScale(), t);
    if (decimals::isScaled(t))
        return toScaled(v, t);
    switch (t.type) {
    case SqlType::Bit:
        // The words are tried before the number, in any case and with blanks around them. Any
        // nonzero number counts as true, so '0.5' gives true.
        if (v.isText()) {
            const QString s = v.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return Variant(true);
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return Variant(false);
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok)
                throw errors::conversionFailed(QStringLiteral("varchar"), s, QStringLiteral("bit"));
            return Variant(d != 0);
        }
        return Variant(v.toDouble() != 0);
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt: {
        qint64 n = 0;
        if (v.isText()) {
            bool ok = false;
            // Accepts whole numbers only: the text '12.7' raises the conversion error, whereas the
            // float 12.7 is cut below.
            n = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw errors::conversionFailed(QStringLiteral("varchar"), v.toString(), sqlTypeName(t.type));
        } else if (v.type() == VarType::Double || v.type() == VarType::Currency) {
            // Cut toward zero, not rounded: 12.7 gives 12 and -12.7 gives -12.
            n = qint64(std::trunc(v.toDouble()));
        } else {
            n = v.toInt64();
        }
        // A BigInt keeps the 64-bit variant even for small values; the other integer types get an
        // int when the value fits one.
        return t.type == SqlType::BigInt ? Variant(n) : integerVariantOf(n);
    }
    case SqlType::Decimal:
    case SqlType::Numeric:
    case SqlType::Money:
    case SqlType::Float:
    case SqlType::Real: {
        double x = 0;
        if (v.isText()) {
            bool ok = false;
            x = v.toString().trimmed().toDouble(&ok);
            if (!ok)
                throw ServerError(8114, QStringLiteral("Error converting data type varchar to %1.")
                                            .arg(sqlTypeName(t.type)));
        } else {
            x = v.toDouble();
        }
        if (t.type == SqlType::Decimal || t.type == SqlType::Numeric || t.type == SqlType::Money) {
            const int scale = t.type == SqlType::Money ? 4 : t.scale;
            const double f = std::pow(10.0, scale);
            x = std::round(x * f) / f;
        }
        return Variant(x);
    }
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::NChar:
    case SqlType::NVarChar:
    case SqlType::Text:
    case SqlType::NText:
    case SqlType::UniqueIdentifier: {
        QString s;
        if (v.isDateTime())
            s = toStoredDateTime(v.toDateTime());
        else if (v.type() == VarType::Double || v.type() == VarType::Currency)
            s = QString::number(v.toDouble(), 'g', 15);
        else if (v.type() == VarType::Boolean)
            s = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else
            s = v.toString();
        // Excess characters are dropped without an error: 'abcdef' becomes 'abc' in a varchar(3).
        // This comes before the padding, which only lengthens.
        if (t.size > 0 && s.size() > t.size)
            s.truncate(t.size);
        // char(n) and nchar(n) hold n characters, blank-padded (char alone is char(1)).
        if (t.type == SqlType::Char || t.type == SqlType::NChar) {
            // 'ab' in a char(5) gains three blanks; varchar and the other types here are left
            // unpadded.
            const int n = t.size > 0 ? t.size : 1;
            if (s.size() < n)
                s += QString(n - s.size(), u' ');
        }
        return Variant(s);
    }
    // Results are TDateTime values, whose day 0 is 30 December 1899. A plain number counts from 1
    // January 1900, two days later, so 0 becomes 2.0.
    case SqlType::DateTime: {
        if (v.isDateTime())
            return Variant::fromDateTime(toSqlDateTime(v.toDateTime()));
        if (v.isText()) {
            double dt = 0;
            QString stored;
            bool outOfRange = false;
            // The session's date format decides how the text is read. Failure of either step ends
            // in an exception; outOfRange only selects which one.
            if (!dateLiteralToStored(v.toString(), dateFormat, &stored, &outOfRange)
                || !fromStoredDateTime(stored, &dt))
                throw outOfRange ? errors::dateOutOfRange() : errors::dateConversionFailed();
            return Variant::fromDateTime(dt);
        }
        // A number is days since 01/01/1900, as SQL Server reads it.
        return Variant::fromDateTime(toSqlDateTime(v.toDouble() + 2.0));
    }
    case SqlType::Date: {
        // A text reads as a date without its time (not rounded first); other values lose
        // the time of their date-time: the whole days of a TDateTime.
        if (v.isText()) {
            dates::DateTime dt;
            bool outOfRange = false;
            if (!dates::parse(v.toString(), dates::orderOfDateFormat(dateFormat), &dt, &outOfRange))
                throw outOfRange ? errors::dateOutOfRange() : errors::dateConversionFailed();
            // Cleared before the conversion, so that a time just before midnight cannot carry the
            // date into the next day.
            dt.ms = 0;
            return Variant::fromDateTime(dates::toTDateTime(dt));
        }
        // Goes through the DateTime case to share its handling of dates and numbers; texts have
        // already returned. The number 1.75 becomes 3.75 there and is cut to 3, which is 2 January
        // 1900.
        const Variant dt = toDeclaredType(v, TypeInfo{SqlType::DateTime, 0, 0, 0, true}, dateFormat);
        return Variant::fromDateTime(std::trunc(dt.toDateTime()));
    }
    case SqlType::Image:
    case SqlType::VarBinary:
        return Variant(v.toBytes());
    // With no declared type to convert to, the value is returned unchanged.
    case SqlType::Unknown:
        break;
    }
    return v;
}
} // namespace server
