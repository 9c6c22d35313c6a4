#include "platform/rtl/Variant.h"

#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Currency is held as a count of ten-thousandths, so 12.34 is 123400. exactUnits() reports the
// same scale as 4, and the two must agree.
constexpr double CurrencyScale = 10000.0;
// Doubles at or beyond this magnitude do not fit a 64-bit integer.
constexpr double Int64Bound = 9223372036854775808.0;

bool isIntegerType(VarType t)
{
    return t == VarType::Byte || t == VarType::SmallInt || t == VarType::Integer
        || t == VarType::Int64;
}

// Nearest integer, a half to the even neighbour; false when it does not fit 64 bits.
bool roundHalfEven(double value, qint64 &result)
{
    if (!std::isfinite(value))
        return false;
    double rounded = std::round(value); // half away from zero
    // A tie that rounded to an odd number is pulled back one step towards zero: 2.5 gives 3 and
    // then 2, -2.5 gives -3 and then -2, while 3.5 gives 4 and stays.
    if (std::abs(value - std::trunc(value)) == 0.5 && std::fmod(rounded, 2.0) != 0)
        rounded -= std::copysign(1.0, value);
    // The bounds differ because 2^63 is one past the largest qint64, while -2^63 is itself a valid
    // value.
    if (rounded >= Int64Bound || rounded < -Int64Bound)
        return false;
    result = qint64(rounded);
    return true;
}

// Units of a currency amount: 1.23456 scales to 12345.6 and gives 12346. NaN and amounts outside
// 64 bits give 0.
qint64 toCurrencyUnits(double value)
{
    const double scaled = std::round(value * CurrencyScale); // half away from zero
    if (!std::isfinite(scaled) || scaled >= Int64Bound || scaled < -Int64Bound)
        return 0;
    return qint64(scaled);
}

int family(VarType t)
{
    switch (t) {
    case VarType::Empty: return 0;
    case VarType::Null: return 1;
    case VarType::Byte:
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Decimal: return 2;
    case VarType::String: return 3;
    case VarType::Date: return 4;
    case VarType::Boolean: return 5;
    case VarType::Bytes: return 6;
    case VarType::Array: return 7;
    }
    return -1;
}

QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

using Wide = __int128;

// 10^n, or 1 when n is 0. 10^38 is the largest power a signed 128-bit integer holds, which is why
// fromDecimal() must stop at scale 38.
Wide powerOfTen(int n)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The decimal's text with "." and every decimal of its scale: "9999999999999999.99".
QByteArray decimalText(qint64 units, int scale)
{
    const bool negative = units < 0;
    // The sign is dropped in unsigned arithmetic, because negating the smallest qint64 would
    // overflow.
    QByteArray digits = QByteArray::number(negative ? quint64(0) - quint64(units) : quint64(units));
    if (scale > 0) {
        // Zeros are added until one digit stands before the point: 5 at scale 2 becomes 005, then
        // 0.05.
        if (digits.size() <= scale)
            digits.prepend(QByteArray(scale - digits.size() + 1, '0'));
        digits.insert(digits.size() - scale, '.');
    }
    return negative ? '-' + digits : digits;
}

// The nearest double of a decimal, correctly rounded from its digits.
double decimalToDouble(qint64 units, int scale)
{
    if (scale == 0)
        return double(units);
    // Reading the digits rounds once; dividing double(units) by a power of ten could round at each
    // step.
    return std::strtod(decimalText(units, scale).constData(), nullptr);
}

} // namespace

static_assert(sizeof(Variant) <= 32, "a variant is its type and one payload");

// The payload starts as a zero i, so the bytes beside b stay zero when a copy carries the whole
// payload through i.
Variant::Variant(bool v) : m_type(VarType::Boolean) { m_v.b = v; }
Variant::Variant(int v) : m_type(VarType::Integer) { m_v.i = v; }
Variant::Variant(qint64 v) : m_type(VarType::Int64) { m_v.i = v; }
Variant::Variant(long v) : m_type(VarType::Int64) { m_v.i = v; }
Variant::Variant(double v) : m_type(VarType::Double) { m_v.d = v; }
// No QString lives in the union yet, so it is built in place; assigning to m_v.s would use an
// object that does not exist.
Variant::Variant(const QString &v) : m_type(VarType::String) { new (&m_v.s) QString(v); }
Variant::Variant(QString &&v) noexcept : m_type(VarType::String) { new (&m_v.s) QString(std::move(v)); }
// Without this overload a string literal would choose the bool constructor, since a pointer
// converts to bool ahead of any class conversion.
Variant::Variant(const char *utf8) : m_type(VarType::String) { new (&m_v.s) QString(QString::fromUtf8(utf8)); }
Variant::Variant(const QByteArray &bytes) : m_type(VarType::Bytes) { new (&m_v.bytes) QByteArray(bytes); }

Variant &Variant::operator=(const Variant &other)
{
    if (this != &other) {
        // Copied first: the other may live inside this one's items.
        Variant copy(other);
        release();
        movePayload(std::move(copy));
    }
    return *this;
}

Variant &Variant::operator=(Variant &&other) noexcept
{
    if (this != &other) {
        // Taken out first, as the other may be an item of this one's array, which release()
        // destroys.
        Variant taken(std::move(other));
        release();
        movePayload(std::move(taken));
    }
    return *this;
}

// The union's destructor is empty, so the live member is ended by hand. Resetting the tag to Empty
// keeps the destructor from ending it a second time.
void Variant::release() noexcept
{
    switch (m_type) {
    case VarType::String: m_v.s.~QString(); break;
    case VarType::Bytes: m_v.bytes.~QByteArray(); break;
    case VarType::Array: m_v.items.~QList<Variant>(); break;
    default: break;
    }
    m_type = VarType::Empty;
    m_scale = 0;
    m_v.i = 0;
}

// Needs a variant with no live payload, since whatever it held would be overwritten without being
// destroyed.
void Variant::copyPayload(const Variant &other)
{
    switch (other.m_type) {
    case VarType::String: new (&m_v.s) QString(other.m_v.s); break;
    case VarType::Bytes: new (&m_v.bytes) QByteArray(other.m_v.bytes); break;
    case VarType::Array: new (&m_v.items) QList<Variant>(other.m_v.items); break;
    default: m_v.i = other.m_v.i; break; // the widest of the numbers
    }
    m_type = other.m_type;
    m_scale = other.m_scale;
}

// This one holds no payload; the other is left empty.
void Variant::movePayload(Variant &&other) noexcept
{
    switch (other.m_type) {
    case VarType::String: new (&m_v.s) QString(std::move(other.m_v.s)); break;
    case VarType::Bytes: new (&m_v.bytes) QByteArray(std::move(other.m_v.bytes)); break;
    case VarType::Array: new (&m_v.items) QList<Variant>(std::move(other.m_v.items)); break;
    default: m_v.i = other.m_v.i; break;
    }
    m_type = other.m_type;
    m_scale = other.m_scale;
    // A moved-from text or list is still an object to be destroyed; release() ends it and marks
    // the other Empty.
    other.release();
}

Variant Variant::null()
{
    Variant v;
    v.m_type = VarType::Null;
    return v;
}

// A quint8 given to the constructors would promote to int and become an Integer, so the narrow
// types have factories.
Variant Variant::fromByte(quint8 v)
{
    Variant r;
    r.m_type = VarType::Byte;
    r.m_v.i = v;
    return r;
}

Variant Variant::fromSmallInt(qint16 v)
{
    Variant r;
    r.m_type = VarType::SmallInt;
    r.m_v.i = v;
    return r;
}

Variant Variant::fromCurrency(double v)
{
    Variant r;
    r.m_type = VarType::Currency;
    r.m_v.i = toCurrencyUnits(v);
    return r;
}

Variant Variant::fromDecimal(qint64 units, int scale)
{
    Variant r;
    r.m_type = VarType::Decimal;
    r.m_scale = quint8(std::clamp(scale, 0, 38));
    r.m_v.i = units;
    return r;
}

Variant Variant::fromDateTime(TDateTime v)
{
    Variant r;
    r.m_type = VarType::Date;
    r.m_v.d = v;
    return r;
}

Variant Variant::fromArray(const QList<Variant> &items)
{
    Variant r;
    new (&r.m_v.items) QList<Variant>(items);
    r.m_type = VarType::Array;
    return r;
}

bool Variant::isInteger() const
{
    return isIntegerType(m_type);
}

bool Variant::isNumeric() const
{
    return isIntegerType(m_type) || m_type == VarType::Double || m_type == VarType::Currency
        || m_type == VarType::Decimal;
}

// Both pointers must be valid, and they are left untouched on false. Currency 1.5 gives 15000 at 4
// and fromDecimal(150, 2) gives 150 at 2, the same value at different scales.
bool Variant::exactUnits(qint64 *units, int *scale) const
{
    if (isIntegerType(m_type)) {
        *units = m_v.i;
        *scale = 0;
    } else if (m_type == VarType::Currency) {
        *units = m_v.i;
        *scale = 4;
    } else if (m_type == VarType::Decimal) {
        *units = m_v.i;
        *scale = m_scale;
    } else {
        return false;
    }
    return true;
}

QString Variant::toString() const
{
    switch (m_type) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Bytes:
    case VarType::Array:
        return {};
    case VarType::Byte:
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        return QString::number(m_v.i);
    case VarType::Double:
        return FloatToStr(m_v.d);
    case VarType::Currency:
        return CurrToStr(double(m_v.i) / CurrencyScale);
    case VarType::Decimal:
        return DecimalToStr(m_v.i, m_scale);
    case VarType::String:
        return m_v.s;
    case VarType::Date:
        return DateTimeToStr(m_v.d);
    case VarType::Boolean:
        return m_v.b ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

double Variant::toDouble() const
{
    switch (m_type) {
    case VarType::Byte:
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        return double(m_v.i);
    case VarType::Double:
    case VarType::Date:
        return m_v.d;
    case VarType::Currency:
        return double(m_v.i) / CurrencyScale;
    case VarType::Decimal:
        return decimalToDouble(m_v.i, m_scale);
    case VarType::Boolean:
        return m_v.b ? -1.0 : 0.0;
    case VarType::String: {
        double value = 0;
        return TryStrToFloatRegional(m_v.s, value) ? value : 0.0;
    }
    case VarType::Empty:
    case VarType::Null:
    case VarType::Bytes:
    case VarType::Array:
        return 0;
    }
    return 0;
}

qint64 Variant::toInt64() const
{
    if (isIntegerType(m_type))
        return m_v.i;
    if (m_type == VarType::Decimal) {
        // Rounded on the exact digits, a half to the even neighbour.
        const Wide unit = powerOfTen(m_scale);
        Wide whole = m_v.i / unit;
        const Wide twice = (Wide(m_v.i) % unit) * 2;
        const Wide rest = twice < 0 ? -twice : twice;
        // With 350 at scale 2 the unit is 100, whole is 3 and rest is 100: a tie on an odd number,
        // so it becomes 4. With 250 whole is 2, already even, and stays.
        if (rest > unit || (rest == unit && whole % 2 != 0))
            whole += m_v.i < 0 ? -1 : 1;
        // Fits 64 bits: scale 0 leaves no rest to round, and any larger scale makes whole at most
        // about a tenth of the range.
        return qint64(whole);
    }
    if (m_type == VarType::String) {
        qint64 value = 0;
        // The integer reading comes first to keep every digit: 9007199254740993 would become
        // 9007199254740992 as a double.
        if (TryStrToInt64(m_v.s, value))
            return value;
    }
    qint64 result = 0;
    return roundHalfEven(toDouble(), result) ? result : 0;
}

int Variant::toInt() const
{
    const qint64 value = toInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return int(value);
}

bool Variant::toBool() const
{
    switch (m_type) {
    case VarType::Boolean:
        return m_v.b;
    case VarType::String: {
        const QString text = m_v.s.trimmed();
        if (text.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return true;
        double value = 0;
        return TryStrToFloat(text, value) && value != 0;
    }
    case VarType::Empty:
    case VarType::Null:
    case VarType::Bytes:
    case VarType::Array:
        return false;
    default:
        return toDouble() != 0;
    }
}

TDateTime Variant::toDateTime() const
{
    if (m_type == VarType::String) {
        TDateTime value = 0;
        return TryStrToDateTime(m_v.s, value) ? value : 0.0;
    }
    // Numbers count as days from 30/12/1899, so Integer 2 is 1 January 1900.
    const double value = toDouble();
    return std::isfinite(value) ? value : 0.0;
}

double Variant::toCurrency() const
{
    return double(toCurrencyUnits(toDouble())) / CurrencyScale;
}

QByteArray Variant::toBytes() const
{
    if (m_type == VarType::Bytes)
        return m_v.bytes;
    return toString().toUtf8();
}

// For an Array the reference is to this variant's own payload and lasts until that is changed or
// destroyed; otherwise it is to a shared empty list.
const QList<Variant> &Variant::items() const
{
    static const QList<Variant> none;
    return m_type == VarType::Array ? m_v.items : none;
}

int Variant::count() const
{
    return m_type == VarType::Array ? int(m_v.items.size()) : 0;
}

const Variant &Variant::operator[](int i) const
{
    static const Variant empty;
    // count() is 0 for a non-array, so this test also keeps m_v.items from being read when no list
    // lives there.
    if (i < 0 || i >= count())
        return empty;
    return m_v.items.at(i);
}

bool Variant::operator==(const Variant &other) const
{
    if (family(m_type) != family(other.m_type))
        return false;
    // Outside the numbers each family is a single type, so equal families mean other.m_v has the
    // same member alive.
    switch (m_type) {
    case VarType::Empty:
    case VarType::Null:
        return true;
    case VarType::Byte:
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Decimal: {
        qint64 units = 0;
        int scale = 0;
        if (exactUnits(&units, &scale) && other.exactUnits(&units, &scale))
            return CompareNumbers(*this, other) == 0;
        return toDouble() == other.toDouble();
    }
    case VarType::String:
        return m_v.s == other.m_v.s;
    case VarType::Date:
        return m_v.d == other.m_v.d;
    case VarType::Boolean:
        return m_v.b == other.m_v.b;
    case VarType::Bytes:
        return m_v.bytes == other.m_v.bytes;
    case VarType::Array:
        return m_v.items == other.m_v.items;
    }
    return false;
}

QString Variant::debugText() const
{
    switch (m_type) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Null: return QStringLiteral("Null");
    case VarType::Byte: return QStringLiteral("Byte(%1)").arg(m_v.i);
    case VarType::SmallInt: return QStringLiteral("SmallInt(%1)").arg(m_v.i);
    case VarType::Integer: return QStringLiteral("Integer(%1)").arg(m_v.i);
    case VarType::Int64: return QStringLiteral("Int64(%1)").arg(m_v.i);
    case VarType::Double: return QStringLiteral("Double(%1)").arg(shortest(m_v.d));
    case VarType::Currency:
        return QStringLiteral("Currency(%1)").arg(shortest(double(m_v.i) / CurrencyScale));
    case VarType::Decimal:
        // Written by decimalText() with its trailing zeros, independent of the format settings:
        // 250 at scale 2 shows as Decimal(2.50).
        return QStringLiteral("Decimal(%1)").arg(QString::fromLatin1(decimalText(m_v.i, m_scale)));
    case VarType::String: return QStringLiteral("String('%1')").arg(m_v.s);
    case VarType::Date:
        return QStringLiteral("Date(%1)").arg(FormatDateTime(
            QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz"), m_v.d, SpanishFormatSettings()));
    case VarType::Boolean:
        return m_v.b ? QStringLiteral("Boolean(true)") : QStringLiteral("Boolean(false)");
    case VarType::Bytes: return QStringLiteral("Bytes(%1)").arg(m_v.bytes.size());
    case VarType::Array: {
        QStringList parts;
        for (const Variant &item : m_v.items)
            parts << item.debugText();
        return QStringLiteral("Array[%1]").arg(parts.join(QStringLiteral(", ")));
    }
    }
    return {};
}

int CompareNumbers(const Variant &a, const Variant &b)
{
    qint64 x = 0, y = 0;
    int sx = 0, sy = 0;
    // Brought to the larger scale; beyond 19 digits apart a 128-bit product may overflow, and
    // the doubles tell such values apart anyway.
    if (a.exactUnits(&x, &sx) && b.exactUnits(&y, &sy) && std::abs(sx - sy) <= 19) {
        // One factor is always 1, so only the side with fewer decimals grows. Currency 1.5 against
        // fromDecimal(150, 2) compares 15000 * 1 with 150 * 100 and gives 0. At 19 places apart
        // the product still stays below 2^127.
        const Wide l = Wide(x) * powerOfTen(std::max(sy - sx, 0));
        const Wide r = Wide(y) * powerOfTen(std::max(sx - sy, 0));
        return l < r ? -1 : (l > r ? 1 : 0);
    }
    const double l = a.toDouble(), r = b.toDouble();
    return l < r ? -1 : (l > r ? 1 : 0);
}
