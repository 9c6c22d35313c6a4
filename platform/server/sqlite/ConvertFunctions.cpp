/*
 * Answers the SQL functions t_cast and t_convert, which give SQLite values the conversion rules
 * and error numbers of SQL Server's CAST and CONVERT. Both resolve the target type name first,
 * then hand over to convertValue, which classifies the source value and passes it to the converter
 * for the target's family. Decimal and money values travel as integers scaled by a power of ten,
 * so the source's scale has to come from its declared type or its subtype before the number means
 * anything. The only state kept between calls is a small per-thread store of parsed type names.
 */
#include "platform/server/sqlite/ConvertFunctions.h"

#include "platform/server/sqlite/BuiltinValues.h"
#include "platform/server/Builtins.h"
#include "platform/server/sqlite/DateFunctions.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/SqlGuid.h"
#include "platform/server/SqlNumbers.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace server::convert {

namespace {

// What the value being converted is, in SQL Server terms.
enum class Source { Null, Integer, Float, Decimal, Money, DateTime, Text, Binary };

// How the input is to be read, worked out once by classify so that the converters need not look at
// declared types or subtypes again.
struct SourceValue
{
    Source kind = Source::Null;
    // Money sets this too, to 4, so scaledValue and toInteger treat both kinds alike.
    int scale = 0;     // Decimal
    bool guid = false; // Text declared uniqueidentifier
};

// One kept name and its outcome. The text is compared byte for byte, so 'INT' and 'int' take an
// entry each. Names that fail to parse are kept as well, with valid false. The used flag tells an
// entry never filled from one kept for an empty name.
struct ParsedType
{
    QByteArray text;
    TargetType type;
    bool valid = false;
    bool used = false;
};

// The parsed type named by `v`. Parsing is a function of the name's text alone: the last few
// names parsed on this thread are kept, as a statement's conversions repeat the same few types
// on every row.
const ParsedType &parsedType(sqlite3_value *v)
{
    // A name that is not text is parsed on every call into an entry of its own, which leaves the
    // kept names alone. The next such call on the thread overwrites the returned entry.
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        thread_local ParsedType once;
        once.type = TargetType();
        once.valid = parseType(builtin::text(v), &once.type);
        return once;
    }
    // Entries are replaced in turn, however often they are used: the eighth new name after this
    // one takes its place. A caller must therefore copy the result or finish with it before other
    // names are parsed.
    constexpr int kKept = 8;
    thread_local std::array<ParsedType, kKept> kept;
    thread_local int next = 0;
    int length = 0;
    const char *p = builtin::utf8(v, &length);
    for (const ParsedType &e : kept)
        if (e.used && e.text.size() == length && std::memcmp(e.text.constData(), p, size_t(length)) == 0)
            return e;
    ParsedType &e = kept[size_t(next)];
    next = (next + 1) % kKept;
    e.text = QByteArray(p, length);
    // parseType leaves its output untouched when it fails, so without this reset the type of the
    // replaced name would stay under the new one.
    e.type = TargetType();
    e.valid = parseType(QString::fromUtf8(p, length), &e.type);
    e.used = true;
    return e;
}

// Decides by declared type first, then by subtype, and last by whether a text has the form of a
// stored date. The storage class alone is not enough: the integer 1250 is 12.50 when declared
// decimal(10,2), but 1250 without a declared type or subtype.
SourceValue classify(sqlite3_value *v, sqlite3_value *declared)
{
    SourceValue s;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return s;
    case SQLITE_INTEGER:
        s.kind = Source::Integer;
        break;
    case SQLITE_FLOAT:
        s.kind = Source::Float;
        break;
    case SQLITE_BLOB:
        // A blob stays Binary whatever type is declared for it.
        s.kind = Source::Binary;
        return s;
    default:
        s.kind = Source::Text;
        break;
    }
    if (declared && !builtin::isNull(declared)) {
        const ParsedType &parsed = parsedType(declared);
        const TargetType &t = parsed.type;
        // A declared name that does not parse is no error here: the value is then judged by its
        // subtype, as if nothing had been declared.
        if (parsed.valid) {
            switch (t.type) {
            case SqlType::Decimal: case SqlType::Numeric:
                s.kind = Source::Decimal;
                // Capped just as toDecimal caps the scale it writes with, so that a value is read
                // back at the scale it was stored at.
                s.scale = std::min(t.scale, decimal::kMaxScale);
                return s;
            case SqlType::Money:
                s.kind = Source::Money;
                s.scale = 4;
                return s;
            case SqlType::DateTime: case SqlType::Date:
                s.kind = Source::DateTime;
                return s;
            case SqlType::Float: case SqlType::Real:
                // An integer held in a float column has to be formatted and range-checked as a
                // float, while text stays Text so that it is still parsed.
                s.kind = sqlite3_value_type(v) == SQLITE_TEXT ? Source::Text : Source::Float;
                return s;
            case SqlType::UniqueIdentifier:
                s.guid = s.kind == Source::Text;
                return s;
            // A declared type such as int or varchar settles the matter: the subtype is not
            // consulted, and text that looks like a stored date stays Text.
            default:
                return s;
            }
        }
    }
    const unsigned sub = builtin::subtype(v);
    // The subtype carries the scale as an offset: kDecimalSubtype + 2 means scale 2. This is how
    // the result of an inner conversion is recognised when the outer call gets no declared type.
    if (sub >= builtin::kDecimalSubtype && sub <= builtin::kDecimalSubtype + 38 && s.kind != Source::Text) {
        s.kind = Source::Decimal;
        s.scale = int(sub - builtin::kDecimalSubtype);
    } else if (sub == builtin::kMoneySubtype && s.kind != Source::Text) {
        s.kind = Source::Money;
        s.scale = 4;
    } else if (s.kind == Source::Text) {
        int length = 0;
        const char *p = builtin::utf8(v, &length);
        dates::DateTime dt;
        // Only the form of the text matters here; the parsed date is dropped, and the converters
        // read the value again.
        if (sub == builtin::kDateTimeSubtype || dates::fromStored(p, length, &dt))
            s.kind = Source::DateTime;
    }
    return s;
}

// A decimal or money value as the integer it is kept as (its value times 10^scale). The
// server writes these as integers; a float or text (a value computed outside) is read as a
// number.
bool scaledValue(sqlite3_context *ctx, sqlite3_value *v, const SourceValue &source, qint64 *out)
{
    // An integer is already scaled and must not be multiplied again: at scale 2 the integer 1250
    // stays 1250, whereas the float 12.5 below becomes 1250.
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        *out = sqlite3_value_int64(v);
        return true;
    }
    decimal::Int128 x = 0;
    const decimal::Status status = sqlite3_value_type(v) == SQLITE_FLOAT
        ? decimal::fromDouble(sqlite3_value_double(v), source.scale, &x)
        : decimal::parse(builtin::text(v), source.scale, source.kind == Source::Money, true, &x);
    if (status != decimal::Status::Ok || !decimal::fits(x, 38)) {
        builtin::resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
        return false;
    }
    *out = qint64(x);
    return true;
}

// Cuts text to the target length and pads the fixed-length types with spaces: 'abcdef' as
// varchar(3) gives 'abc', 'ab' as char(4) gives 'ab' and two spaces. A negative length means no
// limit. Lengths count UTF-16 code units, the same measure as utf16Length, so both paths of toText
// agree on what fits.
QString fitText(const QString &text, const TargetType &t)
{
    if (t.length < 0)
        return text;
    QString s = text.left(t.length);
    if (t.type == SqlType::Char || t.type == SqlType::NChar)
        s = s.leftJustified(t.length, u' ');
    return s;
}

// The length in UTF-16 code units of `p` when it is well-formed UTF-8 without a byte order
// mark, as QString::fromUtf8 takes it unchanged; -1 otherwise.
qsizetype utf16Length(const unsigned char *p, int length)
{
    if (length >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return -1;
    qsizetype units = 0;
    int i = 0;
    while (i < length) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            ++units;
            continue;
        }
        int extra;
        char32_t c;
        // Lead bytes C0 and C1 could only begin overlong forms, and F5 and above only code points
        // past U+10FFFF, so these ranges leave them to the final refusal.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            c = b & 0x07;
        } else {
            return -1;
        }
        // The last continuation byte sits at i + extra and must lie inside the text; this keeps
        // the loop below from reading past the end of a cut-off sequence.
        if (i + extra >= length)
            return -1;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return -1;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not well-formed.
        if ((extra == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)))
            return -1;
        // A four-byte sequence becomes a surrogate pair in UTF-16, so it counts twice: 'é' takes
        // two bytes and one unit, an emoji such as U+1F600 four bytes and two units.
        units += extra == 3 ? 2 : 1;
        i += extra + 1;
    }
    return units;
}

// Each source kind has its own answer when the text is too long: an integer becomes an asterisk, a
// float, decimal or money value raises an error, and dates, binary and text are cut by fitText at
// the end.
void toText(sqlite3_context *ctx, sqlite3_value *v, const SourceValue &source,
            const TargetType &t, int style, const BuiltinContext *context)
{
    // A text that fits a variable-length type is the result as it is.
    if (source.kind == Source::Text && t.type != SqlType::Char && t.type != SqlType::NChar) {
        // Char and nchar are kept out of this path because they may need padding. Text that is too
        // long or not well-formed drops through to the QString path below.
        int length = 0;
        const char *p = builtin::utf8(v, &length);
        const qsizetype units = utf16Length(reinterpret_cast<const unsigned char *>(p), length);
        if (units >= 0 && (t.length < 0 || units <= t.length))
            return sqlite3_result_text(ctx, p, length, SQLITE_TRANSIENT);
    }
    QString s;
    switch (source.kind) {
    case Source::Integer:
        s = QString::number(sqlite3_value_int64(v));
        // 12345 as varchar(3) gives '*', and as char(3) the asterisk padded to three characters,
        // since fitText still runs on it.
        if (t.length >= 0 && s.size() > t.length)
            return builtin::resultText(ctx, fitText(QStringLiteral("*"), t));
        break;
    case Source::Float:
        s = numbers::floatText(sqlite3_value_double(v), style);
        if (t.length >= 0 && s.size() > t.length)
            return builtin::resultError(ctx, 232, QStringLiteral("Arithmetic overflow error for type %1, value = %2.")
                                                      .arg(sqlTypeName(t.type), QString::number(sqlite3_value_double(v), 'f', 6)));
        break;
    case Source::Decimal:
    case Source::Money: {
        qint64 x = 0;
        if (!scaledValue(ctx, v, source, &x))
            return;
        if (source.kind == Source::Money) {
            // Styles 0 and 1 show two decimals, rounded half away from zero.
            decimal::Int128 cents = x;
            if (style != 2)
                decimal::rescale(x, 4, 2, false, &cents);
            s = numbers::moneyText(decimal::toDouble(qint64(cents), style != 2 ? 2 : 4), style);
        } else {
            s = decimal::text(x, source.scale);
        }
        if (t.length >= 0 && s.size() > t.length)
            return builtin::resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting numeric to data type varchar."));
        break;
    }
    case Source::DateTime: {
        dates::DateTime dt;
        if (!datefn::toDateTime(ctx, v, datefn::sessionOrder(context), &dt))
            return;
        if (!dates::format(dt, style, &s))
            return builtin::resultError(ctx, 281, QStringLiteral("%1 is not a valid style number when converting from datetime to a character string.").arg(style));
        break;
    }
    case Source::Binary:
        // Latin-1 maps each byte to one character, so the target length counts bytes here: 0x41
        // 0xE9 gives 'Aé'.
        s = QString::fromLatin1(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        break;
    case Source::Text:
    // convertValue answers NULL before any converter runs; the case is here to complete the
    // switch.
    case Source::Null:
        s = builtin::text(v);
        break;
    }
    builtin::resultText(ctx, fitText(s, t));
}

// The target type sets the range, and each source kind is brought to a whole number before it is
// checked against that range. The defaults are those of bigint, so the switch names only the
// narrower types.
void toInteger(sqlite3_context *ctx, sqlite3_value *v, const SourceValue &source, const TargetType &t)
{
    qint64 min = std::numeric_limits<qint64>::min();
    qint64 max = std::numeric_limits<qint64>::max();
    QString column = QStringLiteral("bigint");
    switch (t.type) {
    case SqlType::TinyInt: min = 0; max = 255; column = QStringLiteral("INT1"); break;
    case SqlType::SmallInt: min = -32768; max = 32767; column = QStringLiteral("INT2"); break;
    case SqlType::Int: min = -2147483648LL; max = 2147483647LL; column = QStringLiteral("int"); break;
    default: break;
    }
    const QString typeName = sqlTypeName(t.type);
    const auto overflow = [&](const QString &from) {
        builtin::resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting %1 to data type %2.").arg(from, typeName));
    };
    qint64 result = 0;
    switch (source.kind) {
    case Source::Integer:
        result = sqlite3_value_int64(v);
        if (result < min || result > max)
            return overflow(QStringLiteral("expression"));
        break;
    case Source::Float: {
        // The fraction goes before the range check, so 255.9 still fits tinyint as 255, and -3.9
        // gives -3.
        const double d = std::trunc(sqlite3_value_double(v));
        // Written as a negated "inside the range" so that NaN, for which every comparison is
        // false, counts as overflow. The second bound is for bigint: its maximum rounds up to 2^63
        // as a double, which qint64 cannot hold, so the cast below needs a limit that lies truly
        // inside the range.
        if (!(d >= double(min) && d <= double(max)) || !(d >= -9.2e18 && d <= 9.2e18))
            return overflow(QStringLiteral("float"));
        result = qint64(d);
        break;
    }
    case Source::Decimal:
    case Source::Money: {
        // Decimals drop their fraction; money rounds to the nearest integer, as SQL Server does.
        qint64 x = 0;
        if (!scaledValue(ctx, v, source, &x))
            return;
        decimal::Int128 whole = 0;
        // The fourth argument asks for truncation: decimal 12.7 gives 12, while money 12.7 gives
        // 13. The range is tested on the wide integer, before it is narrowed.
        decimal::rescale(x, source.scale, 0, source.kind == Source::Decimal, &whole);
        if (whole < min || whole > max)
            return overflow(source.kind == Source::Money ? QStringLiteral("money") : QStringLiteral("numeric"));
        result = qint64(whole);
        break;
    }
    case Source::DateTime: {
        // 43200000 ms is noon, so 1900-01-02 11:59 gives 1 and 1900-01-02 12:00 gives 2.
        dates::DateTime dt;
        if (!datefn::toDateTime(ctx, v, dates::Order::MDY, &dt))
            return;
        // Day number from 1900-01-01, rounded to the nearest day.
        result = dt.day - dates::kJulian19000101 + (dt.ms >= 43200000 ? 1 : 0);
        break;
    }
    case Source::Text:
    case Source::Binary:
    case Source::Null: {
        const QString text = builtin::text(v);
        switch (numbers::parseInteger(text, min, max, &result)) {
        case numbers::IntegerParse::Ok:
            break;
        case numbers::IntegerParse::NotInteger:
            return builtin::resultError(ctx, errors::conversionFailed(QStringLiteral("varchar"), text, typeName));
        case numbers::IntegerParse::Overflow:
            // For int and bigint the message ends with the column type; for tinyint and smallint
            // it also advises a larger column. '300' to tinyint therefore gives error 244 naming
            // INT1.
            if (t.type == SqlType::Int || t.type == SqlType::BigInt)
                return builtin::resultError(ctx, 248, QStringLiteral("The conversion of the varchar value '%1' overflowed an %2 column.").arg(text, column));
            return builtin::resultError(ctx, 244, QStringLiteral("The conversion of the varchar value '%1' overflowed an %2 column. Use a larger integer column.").arg(text, column));
        }
        break;
    }
    }
    sqlite3_result_int64(ctx, result);
}

// Numbers give 1 unless they are zero; everything else is read as text, either the words true and
// false or a number.
void toBit(sqlite3_context *ctx, sqlite3_value *v, const SourceValue &source)
{
    // Scaled values need no unscaling, because zero is zero at any scale: decimal 0.5, kept as 5
    // at scale 1, gives 1.
    if (source.kind == Source::Integer || source.kind == Source::Float
        || source.kind == Source::Decimal || source.kind == Source::Money)
        return sqlite3_result_int(ctx, sqlite3_value_double(v) != 0 ? 1 : 0);
    const QString text = builtin::text(v);
    // Trimming and upper-casing serve only the comparison with the two words; the number parser
    // and the error message get the text as it came.
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("TRUE"))
        return sqlite3_result_int(ctx, 1);
    if (t == QLatin1String("FALSE"))
        return sqlite3_result_int(ctx, 0);
    double d = 0;
    if (numbers::parseFloat(text, &d))
        return sqlite3_result_int(ctx, d != 0 ? 1 : 0);
    builtin::resultError(ctx, errors::conversionFailed(QStringLiteral("varchar"), text, QStringLiteral("bit")));
}

// To DECIMAL, NUMERIC or MONEY: the integer of the value times 10^scale, rounded half away
// from zero, 8115 beyond the precision.
void toDecimal(sqlite3_context *ctx, sqlite3_value *v, const SourceValue &source, const TargetType &t)
{
    const bool money = t.type == SqlType::Money;
    // Money is handled as a decimal of 19 digits, 4 of them after the point, so from here on the
    // two differ only in messages, parsing and subtype.
    const int scale = money ? 4 : std::min(t.scale, decimal::kMaxScale);
    const int precision = money ? 19 : (t.precision > 0 ? t.precision : 18);
    const QString typeName = money ? QStringLiteral("money") : QStringLiteral("numeric");
    decimal::Int128 x = 0;
    decimal::Status status = decimal::Status::Ok;
    QString from = QStringLiteral("expression");
    switch (source.kind) {
    case Source::Integer:
        // A plain integer has scale 0 and is multiplied up: 5 to decimal(10,2) becomes 500.
        status = decimal::rescale(sqlite3_value_int64(v), 0, scale, false, &x);
        from = QStringLiteral("int");
        break;
    case Source::Float:
        status = decimal::fromDouble(sqlite3_value_double(v), scale, &x);
        if (status == decimal::Status::Invalid)
            status = decimal::Status::Overflow;
        from = QStringLiteral("float");
        break;
    case Source::Decimal:
    case Source::Money: {
        qint64 kept = 0;
        if (!scaledValue(ctx, v, source, &kept))
            return;
        // Goes straight from one scale to the other without a floating-point step: 12.345, kept as
        // 12345 at scale 3, becomes 1235 at scale 2, which is 12.35.
        status = decimal::rescale(kept, source.scale, scale, false, &x);
        from = source.kind == Source::Money ? QStringLiteral("money") : QStringLiteral("numeric");
        break;
    }
    case Source::DateTime:
        return builtin::resultError(ctx, 529, QStringLiteral("Explicit conversion from data type datetime to %1 is not allowed.")
                                                  .arg(money ? QStringLiteral("money") : QStringLiteral("numeric")));
    // Text and binary arrive here. Text that is no number gets its own error, 235 for money and
    // 8114 otherwise, apart from the overflow error below, which is for numbers that are too
    // large.
    default: {
        const QString text = builtin::text(v);
        from = QStringLiteral("varchar");
        status = decimal::parse(text, scale, money, false, &x);
        if (status == decimal::Status::Invalid) {
            if (money)
                return builtin::resultError(ctx, 235, QStringLiteral("Cannot convert a char value to money. The char value has incorrect syntax."));
            return builtin::resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to numeric."));
        }
        break;
    }
    }
    // The precision counts all digits of the scaled integer: 1000 to decimal(5,2) becomes 100000,
    // six digits, and is refused.
    if (status != decimal::Status::Ok || !decimal::fits(x, precision))
        return builtin::resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting %1 to data type %2.").arg(from, typeName));
    sqlite3_result_int64(ctx, qint64(x));
    // An enclosing conversion told nothing of the type still reads the integer as scaled.
    builtin::setSubtype(ctx, money ? builtin::kMoneySubtype : builtin::kDecimalSubtype + unsigned(scale));
}

// A date becomes its day number from 1900-01-01 with the time as a fraction: 1900-01-02 06:00
// gives 1.25. Decimal and money are divided back by their scale, so 1250 at scale 2 gives 12.5.
void toFloat(sqlite3_context *ctx, sqlite3_value *v, const SourceValue &source, const TargetType &t)
{
    double x = 0;
    if (source.kind == Source::DateTime) {
        dates::DateTime dt;
        if (!datefn::toDateTime(ctx, v, dates::Order::MDY, &dt))
            return;
        x = double(dt.day - dates::kJulian19000101) + dt.ms / 86400000.0;
    } else if (source.kind == Source::Text || source.kind == Source::Binary) {
        if (!numbers::parseFloat(builtin::text(v), &x))
            return builtin::resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to %1.").arg(sqlTypeName(t.type)));
    } else if (source.kind == Source::Decimal || source.kind == Source::Money) {
        qint64 kept = 0;
        if (!scaledValue(ctx, v, source, &kept))
            return;
        x = decimal::toDouble(kept, source.scale);
    } else {
        x = sqlite3_value_double(v);
    }
    // SQLite stores only doubles, so real is imitated by rounding to single precision and widening
    // again: 0.1 becomes about 0.100000001.
    if (t.type == SqlType::Real)
        x = double(float(x));
    sqlite3_result_double(ctx, x);
}

// Reads the value as a date and time, then reduces it to what the target keeps: the date alone,
// whole minutes, or everything.
void toDateTime(sqlite3_context *ctx, sqlite3_value *v, const SourceValue &source,
                const TargetType &t, int style, bool hasStyle, const BuiltinContext *context)
{
    dates::Order order = datefn::sessionOrder(context);
    // The style changes the order of day, month and year only for text, and only when the caller
    // gave one; hasStyle tells an explicit style 0 from none. A style without an order of its own
    // leaves the session's order in force.
    if (hasStyle && source.kind == Source::Text) {
        dates::Order styled;
        if (dates::orderOfStyle(style, &styled))
            order = styled;
    }
    dates::DateTime dt;
    if (source.kind == Source::Decimal || source.kind == Source::Money) {
        // A decimal or money value is kept times 10^scale: its day number is the quotient.
        const double days = double(sqlite3_value_int64(v)) / std::pow(10.0, source.scale);
        dt = dates::fromDayNumber(days);
        if (std::fabs(days) >= 4.0e6 || !dates::inRange(dt))
            return builtin::resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting expression to data type datetime."));
    } else if (!datefn::toDateTime(ctx, v, order, &dt)) {
        return;
    }
    if (t.dateOnly) {
        dt.ms = 0;
    } else if (t.minutes) {
        // 29.998 seconds and less round down, 29.999 and more up.
        const int minute = (dt.ms + 30001) / 60000;
        // Rounding up can pass midnight: 23:59:30 gives minute 1440, which becomes the next day at
        // 00:00.
        dt.day += minute / 1440;
        dt.ms = (minute % 1440) * 60000;
    }
    datefn::resultDateTime(ctx, dt);
}

// The parsed target type of argument `index`.
bool targetType(sqlite3_context *ctx, sqlite3_value **argv, int index, TargetType *type)
{
    // The type is copied out because classify may parse the declared type's name next and reuse
    // the same entry. On false the error is already set, so callers just return.
    const ParsedType &parsed = parsedType(argv[index]);
    if (!parsed.valid) {
        builtin::resultError(ctx, 243, QStringLiteral("Type %1 is not a defined system type.").arg(builtin::text(argv[index]).trimmed()));
        return false;
    }
    *type = parsed.type;
    return true;
}

// A uniqueidentifier from a character string (SqlGuid.h): 8169 when it is none.
void toGuid(sqlite3_context *ctx, sqlite3_value *v, const SourceValue &source)
{
    QString canonical;
    if (source.kind == Source::Text && guid::fromText(builtin::text(v), &canonical))
        return builtin::resultText(ctx, canonical);
    // Only a blob of exactly 16 bytes can be a uniqueidentifier; any other length, and any number
    // or date, ends in the error below.
    if (source.kind == Source::Binary && sqlite3_value_bytes(v) == 16)
        return builtin::resultText(ctx, guid::fromBytes(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), 16)));
    builtin::resultError(ctx, 8169, QStringLiteral("Conversion failed when converting from a character string to uniqueidentifier."));
}

// The common end of tCast and tConvert: classifies the value, answers NULL, then chooses the
// converter by target type.
void convertValue(sqlite3_context *ctx, sqlite3_value *v, const TargetType &t, int style,
                  bool hasStyle, sqlite3_value *declared)
{
    const auto *context = static_cast<const BuiltinContext *>(sqlite3_user_data(ctx));
    const SourceValue source = classify(v, declared);
    // NULL converts to NULL for every target, and answering it here lets the converters assume a
    // value.
    if (source.kind == Source::Null)
        return sqlite3_result_null(ctx);
    switch (t.type) {
    case SqlType::UniqueIdentifier:
        return toGuid(ctx, v, source);
    case SqlType::Char: case SqlType::VarChar: case SqlType::NChar: case SqlType::NVarChar:
    case SqlType::Text: case SqlType::NText:
        // A uniqueidentifier as text takes its 36 characters.
        if (source.guid && t.length >= 0 && t.length < 36)
            return builtin::resultError(ctx, 8170, QStringLiteral("Insufficient result space to convert uniqueidentifier value to char."));
        return toText(ctx, v, source, t, style, context);
    case SqlType::TinyInt: case SqlType::SmallInt: case SqlType::Int: case SqlType::BigInt:
        return toInteger(ctx, v, source, t);
    case SqlType::Bit:
        return toBit(ctx, v, source);
    case SqlType::Decimal: case SqlType::Numeric: case SqlType::Money:
        return toDecimal(ctx, v, source, t);
    case SqlType::Float: case SqlType::Real:
        return toFloat(ctx, v, source, t);
    case SqlType::DateTime: case SqlType::Date:
        return toDateTime(ctx, v, source, t, style, hasStyle, context);
    case SqlType::Image: case SqlType::VarBinary:
        if (sqlite3_value_type(v) == SQLITE_BLOB)
            return sqlite3_result_value(ctx, v);
        {
            const QByteArray bytes = builtin::text(v).toUtf8();
            return sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
    // parseType refuses Unknown, so targetType has already raised this error for a name it does
    // not recognise.
    case SqlType::Unknown:
        break;
    }
    builtin::resultError(ctx, 243, QStringLiteral("Type %1 is not a defined system type.").arg(sqlTypeName(t.type)));
}

// Arguments are the value, the target type name and, optionally, the declared type of the value.
// It passes style 0 with hasStyle false, so text dates follow the session's order.
void tCast(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    TargetType t;
    if (!targetType(ctx, argv, 1, &t))
        return;
    convertValue(ctx, argv[0], t, 0, false, argc > 2 ? argv[2] : nullptr);
}

// Arguments are the target type name, the value, then optionally the style and the declared type
// of the value; a declared type can therefore be given only together with a style. The type is
// checked first, so an undefined type is an error even when the style is NULL.
void tConvert(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    TargetType t;
    if (!targetType(ctx, argv, 0, &t))
        return;
    // A NULL style gives NULL, as in SQL Server.
    const bool hasStyle = argc > 2;
    if (hasStyle && builtin::isNull(argv[2]))
        return sqlite3_result_null(ctx);
    qint64 style = 0;
    if (hasStyle && !builtin::integer(ctx, argv[2], &style))
        return;
    // Clamping comes before the narrowing to int: 4294967297 would otherwise wrap to style 1, a
    // real style, and now becomes 1000.
    convertValue(ctx, argv[1], t, int(qBound(qint64(-1), style, qint64(1000))), hasStyle,
                 argc > 3 ? argv[3] : nullptr);
}

} // namespace

// Reads a name with an optional argument list in parentheses, ignoring spaces around the parts.
// The output is written only on success. Nothing may follow the closing parenthesis, and empty
// parentheses count as no arguments.
bool parseType(const QString &text, TargetType *type)
{
    QString t = text.trimmed();
    QString arguments;
    const qsizetype open = t.indexOf(u'(');
    if (open >= 0) {
        if (!t.endsWith(u')'))
            return false;
        arguments = t.mid(open + 1, t.size() - open - 2).trimmed();
        t = t.left(open).trimmed();
    }
    TargetType result;
    result.type = sqlTypeFromName(t);
    if (result.type == SqlType::Decimal || result.type == SqlType::Numeric) {
        result.precision = 18; // decimal without arguments is decimal(18,0)
        result.scale = 0;
    }
    result.dateOnly = result.type == SqlType::Date;
    // Taken from the name itself; toDateTime rounds to whole minutes when it is set.
    result.minutes = t.compare(QLatin1String("smalldatetime"), Qt::CaseInsensitive) == 0;
    if (result.type == SqlType::Unknown)
        return false;
    if (result.type == SqlType::Text || result.type == SqlType::NText)
        result.length = -1;
    if (!arguments.isEmpty()) {
        const QStringList parts = arguments.split(u',');
        if (parts.size() > 2)
            return false;
        bool ok = false;
        // A negative length is the mark for no limit that fitText and toText test for.
        if (parts.at(0).trimmed().compare(QLatin1String("max"), Qt::CaseInsensitive) == 0) {
            result.length = -1;
        } else {
            const int first = parts.at(0).trimmed().toInt(&ok);
            if (!ok || first < 1)
                return false;
            // The first number is stored both as length and as precision, and the target type
            // decides which one is read: varchar(20) uses the length, decimal(10) the precision
            // with scale 0.
            result.length = first;
            result.precision = qMin(first, 38);
            result.scale = 0;
        }
        if (parts.size() == 2) {
            const int second = parts.at(1).trimmed().toInt(&ok);
            // The scale cannot exceed the precision just read: decimal(5,2) passes, decimal(5,6)
            // is refused.
            if (!ok || second < 0 || second > result.precision)
                return false;
            result.scale = second;
        }
    }
    // Character types hold at most 8000 bytes (4000 Unicode characters).
    if (isTextType(result.type) && result.length > 8000)
        return false;
    *type = result;
    return true;
}

// SQLite looks functions up by name and argument count, so each accepted count is defined
// separately. convertValue reads the context back through sqlite3_user_data on every call, so it
// has to live as long as the functions can be called on this connection.
void install(sqlite3 *db, const BuiltinContext *context)
{
    builtin::define(db, "t_cast", 2, true, tCast, context);
    builtin::define(db, "t_cast", 3, true, tCast, context);
    for (int argc = 2; argc <= 4; ++argc)
        builtin::define(db, "t_convert", argc, true, tConvert, context);
}

} // namespace server::convert
