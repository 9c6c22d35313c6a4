#include "platform/rtl/StrConvert.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <QByteArrayView>
#include <QStringList>
#include <QVarLengthArray>

#include <charconv>

#include <cmath>
#include <limits>

namespace {

// ---- Integers --------------------------------------------------------------------------

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int v = -1;
    if (u >= '0' && u <= '9')
        v = u - '0';
    else if (base == 16 && u >= 'a' && u <= 'f')
        v = u - 'a' + 10;
    else if (base == 16 && u >= 'A' && u <= 'F')
        v = u - 'A' + 10;
    return v < base ? v : -1;
}

// Reads an integer of `bits` bits (32 or 64).
bool parseInteger(const QString &text, int bits, qint64 &result)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0')
               && (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Largest magnitude: all bits for hexadecimal, the type's range for decimal.
    const quint64 limit = base == 16
        ? (bits == 64 ? std::numeric_limits<quint64>::max() : (quint64(1) << bits) - 1)
        : (quint64(1) << (bits - 1)) - (negative ? 0 : 1);
    quint64 magnitude = 0;
    const qsizetype firstDigit = i;
    for (; i < n; ++i) {
        const int d = digitValue(text.at(i), base);
        if (d < 0)
            return false;
        if (magnitude > (limit - quint64(d)) / quint64(base))
            return false;
        magnitude = magnitude * quint64(base) + quint64(d);
    }
    if (i == firstDigit)
        return false;
    qint64 value;
    if (base == 16 && bits == 32)
        value = qint32(quint32(magnitude));
    else
        value = qint64(magnitude); // two's complement for the full 64-bit range
    result = negative ? qint64(0ULL - quint64(value)) : value;
    return true;
}

[[noreturn]] void raiseConvert(const QString &text, const char *what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

// ---- Floats ----------------------------------------------------------------------------

bool parseFloat(const QString &text, QChar decimalSeparator, double &result)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    // The number in ASCII with "." as its separator: on the stack for the usual lengths.
    QVarLengthArray<char, 64> ascii;
    qsizetype i = begin;
    auto take = [&](char c) { ascii.append(c); ++i; };
    auto digits = [&] {
        int count = 0;
        while (i < end && text.at(i).unicode() >= '0' && text.at(i).unicode() <= '9') {
            take(char(text.at(i).unicode()));
            ++count;
        }
        return count;
    };
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        take(char(text.at(i).unicode()));
    int mantissaDigits = digits();
    if (i < end && text.at(i) == decimalSeparator) {
        take('.');
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return false;
    if (i < end && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        take('e');
        if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            take(char(text.at(i).unicode()));
        if (digits() == 0)
            return false;
    }
    if (i != end)
        return false;
    // Both readings round correctly to the nearest double; QByteArray's answers what
    // std::from_chars leaves (a "+", zeros, values beyond the normal range) as it always has.
    const char *first = ascii.constData();
    const char *last = first + ascii.size();
    double value = 0;
    if (*first != '+') {
        const auto [ptr, error] = std::from_chars(first, last, value);
        if (error == std::errc() && ptr == last && std::isnormal(value)) {
            result = value;
            return true;
        }
    }
    bool ok = false;
    value = QByteArrayView(first, ascii.size()).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    result = value;
    return true;
}

// ---- Dates and times -------------------------------------------------------------------

enum class DateOrder { MDY, DMY, YMD };

DateOrder dateOrder(const QString &shortDateFormat)
{
    for (const QChar c : shortDateFormat) {
        switch (c.toUpper().unicode()) {
        case 'Y':
        case 'E':
            return DateOrder::YMD;
        case 'M':
            return DateOrder::MDY;
        case 'D':
            return DateOrder::DMY;
        default:
            break;
        }
    }
    return DateOrder::MDY;
}

// A left-to-right reader over a date or time text, with the run-time library's rules: blanks
// may come before every part.
class Scanner
{
public:
    explicit Scanner(const QString &text) : m_text(text) {}

    qsizetype position() const { return m_pos; }
    void reset() { m_pos = 0; }
    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
    }
    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_text.size();
    }
    // Digits up to a value of four digits (leading zeros do not count); `length` is the
    // number of characters read.
    bool number(int &value, int &length)
    {
        skipBlanks();
        qsizetype i = m_pos;
        int n = 0;
        while (i < m_text.size() && n < 1000 && m_text.at(i).unicode() >= '0'
               && m_text.at(i).unicode() <= '9') {
            n = n * 10 + (m_text.at(i).unicode() - '0');
            ++i;
        }
        if (i == m_pos)
            return false;
        length = int(i - m_pos);
        m_pos = i;
        value = n;
        return true;
    }
    bool number(int &value)
    {
        int length = 0;
        return number(value, length);
    }
    bool character(QChar c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool word(const QString &symbol)
    {
        if (symbol.isEmpty())
            return false;
        skipBlanks();
        if (QStringView(m_text).mid(m_pos).startsWith(symbol, Qt::CaseInsensitive)) {
            m_pos += symbol.size();
            return true;
        }
        return false;
    }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

bool scanDate(Scanner &scanner, const TFormatSettings &settings, TDateTime &result)
{
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l3 = 0;
    if (!scanner.number(n1, l1) || !scanner.character(settings.DateSeparator)
        || !scanner.number(n2))
        return false;
    const DateOrder order = dateOrder(settings.ShortDateFormat);
    int year = 0, month = 0, day = 0;
    if (scanner.character(settings.DateSeparator)) {
        if (!scanner.number(n3, l3))
            return false;
        int yearLength = l3;
        switch (order) {
        case DateOrder::MDY: year = n3; month = n1; day = n2; break;
        case DateOrder::DMY: year = n3; month = n2; day = n1; break;
        case DateOrder::YMD: year = n1; month = n2; day = n3; yearLength = l1; break;
        }
        if (yearLength <= 2)
            year = ExpandTwoDigitYear(year);
    } else {
        year = YearOf(Date());
        if (order == DateOrder::DMY) {
            day = n1;
            month = n2;
        } else {
            month = n1;
            day = n2;
        }
    }
    return TryEncodeDate(year, month, day, result);
}

bool scanTime(Scanner &scanner, const TFormatSettings &settings, TDateTime &result)
{
    auto scanMarker = [&](int &baseHour) {
        if (scanner.word(settings.TimeAMString) || scanner.word(QStringLiteral("AM")))
            baseHour = 0;
        else if (scanner.word(settings.TimePMString) || scanner.word(QStringLiteral("PM")))
            baseHour = 12;
    };
    int baseHour = -1;
    scanMarker(baseHour);
    int hour = 0, minute = 0, second = 0, msec = 0;
    if (!scanner.number(hour))
        return false;
    if (scanner.character(settings.TimeSeparator)) {
        if (!scanner.number(minute))
            return false;
        if (scanner.character(settings.TimeSeparator)) {
            if (!scanner.number(second))
                return false;
            if (scanner.character(settings.DecimalSeparator) && !scanner.number(msec))
                return false;
        }
    }
    if (baseHour < 0)
        scanMarker(baseHour);
    if (baseHour >= 0) {
        if (hour == 0 || hour > 12)
            return false;
        if (hour == 12)
            hour = 0;
        hour += baseHour;
    }
    return TryEncodeTime(hour, minute, second, msec, result);
}

} // namespace

// ---- Integers --------------------------------------------------------------------------

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        raiseConvert(text, "integer value");
    return value;
}

int StrToIntDef(const QString &text, int defaultValue)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool TryStrToInt(const QString &text, int &value)
{
    qint64 v = 0;
    if (!parseInteger(text, 32, v))
        return false;
    value = int(v);
    return true;
}

qint64 StrToInt64(const QString &text)
{
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        raiseConvert(text, "integer value");
    return value;
}

qint64 StrToInt64Def(const QString &text, qint64 defaultValue)
{
    qint64 value = 0;
    return TryStrToInt64(text, value) ? value : defaultValue;
}

bool TryStrToInt64(const QString &text, qint64 &value)
{
    return parseInteger(text, 64, value);
}

// ---- Floats ----------------------------------------------------------------------------

double StrToFloat(const QString &text)
{
    return StrToFloat(text, FormatSettings);
}

double StrToFloat(const QString &text, const TFormatSettings &settings)
{
    double value = 0;
    if (!parseFloat(text, settings.DecimalSeparator, value))
        raiseConvert(text, "floating point value");
    return value;
}

double StrToFloatDef(const QString &text, double defaultValue)
{
    return StrToFloatDef(text, defaultValue, FormatSettings);
}

double StrToFloatDef(const QString &text, double defaultValue, const TFormatSettings &settings)
{
    double value = 0;
    return parseFloat(text, settings.DecimalSeparator, value) ? value : defaultValue;
}

bool TryStrToFloat(const QString &text, double &value)
{
    return parseFloat(text, FormatSettings.DecimalSeparator, value);
}

bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &settings)
{
    return parseFloat(text, settings.DecimalSeparator, value);
}

bool TryStrToFloatRegional(const QString &text, double &value)
{
    return TryStrToFloatRegional(text, value, FormatSettings);
}

bool TryStrToFloatRegional(const QString &text, double &value, const TFormatSettings &settings)
{
    const QChar thousands = settings.ThousandSeparator;
    QString t = text.trimmed();
    if (!thousands.isNull() && thousands != settings.DecimalSeparator && t.contains(thousands)) {
        // The separators must group the integer part by threes and stand nowhere else.
        qsizetype start = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
        qsizetype end = start;
        while (end < t.size() && ((t[end] >= u'0' && t[end] <= u'9') || t[end] == thousands)) ++end;
        if (t.indexOf(thousands, end) >= 0) return false;
        const QStringList groups = t.mid(start, end - start).split(thousands);
        if (groups.first().isEmpty() || groups.first().size() > 3) return false;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3) return false;
        t = t.left(start) + groups.join(QString()) + t.mid(end);
    }
    return TryStrToFloat(t, value, settings);
}

bool TryStrToFloatInvariant(const QString &text, double &value)
{
    return parseFloat(text, QLatin1Char('.'), value);
}

// ---- Dates -----------------------------------------------------------------------------

TDateTime StrToDate(const QString &text)
{
    return StrToDate(text, FormatSettings);
}

TDateTime StrToDate(const QString &text, const TFormatSettings &settings)
{
    TDateTime value = 0;
    if (!TryStrToDate(text, value, settings))
        raiseConvert(text, "date");
    return value;
}

TDateTime StrToDateDef(const QString &text, TDateTime defaultValue)
{
    return StrToDateDef(text, defaultValue, FormatSettings);
}

TDateTime StrToDateDef(const QString &text, TDateTime defaultValue,
                       const TFormatSettings &settings)
{
    TDateTime value = 0;
    return TryStrToDate(text, value, settings) ? value : defaultValue;
}

bool TryStrToDate(const QString &text, TDateTime &value)
{
    return TryStrToDate(text, value, FormatSettings);
}

bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    Scanner scanner(text);
    TDateTime date = 0;
    if (!scanDate(scanner, settings, date) || !scanner.atEnd())
        return false;
    value = date;
    return true;
}

// ---- Times -----------------------------------------------------------------------------

TDateTime StrToTime(const QString &text)
{
    return StrToTime(text, FormatSettings);
}

TDateTime StrToTime(const QString &text, const TFormatSettings &settings)
{
    TDateTime value = 0;
    if (!TryStrToTime(text, value, settings))
        raiseConvert(text, "time");
    return value;
}

TDateTime StrToTimeDef(const QString &text, TDateTime defaultValue)
{
    return StrToTimeDef(text, defaultValue, FormatSettings);
}

TDateTime StrToTimeDef(const QString &text, TDateTime defaultValue,
                       const TFormatSettings &settings)
{
    TDateTime value = 0;
    return TryStrToTime(text, value, settings) ? value : defaultValue;
}

bool TryStrToTime(const QString &text, TDateTime &value)
{
    return TryStrToTime(text, value, FormatSettings);
}

bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    Scanner scanner(text);
    TDateTime time = 0;
    if (!scanTime(scanner, settings, time) || !scanner.atEnd())
        return false;
    value = time;
    return true;
}

// ---- Dates and times -------------------------------------------------------------------

TDateTime StrToDateTime(const QString &text)
{
    return StrToDateTime(text, FormatSettings);
}

TDateTime StrToDateTime(const QString &text, const TFormatSettings &settings)
{
    TDateTime value = 0;
    if (!TryStrToDateTime(text, value, settings))
        raiseConvert(text, "date and time");
    return value;
}

TDateTime StrToDateTimeDef(const QString &text, TDateTime defaultValue)
{
    return StrToDateTimeDef(text, defaultValue, FormatSettings);
}

TDateTime StrToDateTimeDef(const QString &text, TDateTime defaultValue,
                           const TFormatSettings &settings)
{
    TDateTime value = 0;
    return TryStrToDateTime(text, value, settings) ? value : defaultValue;
}

bool TryStrToDateTime(const QString &text, TDateTime &value)
{
    return TryStrToDateTime(text, value, FormatSettings);
}

bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &settings)
{
    Scanner scanner(text);
    TDateTime date = 0;
    TDateTime time = 0;
    if (scanDate(scanner, settings, date)) {
        if (scanner.atEnd()) {
            value = date;
            return true;
        }
        if (!scanTime(scanner, settings, time) || !scanner.atEnd())
            return false;
        value = CombineDateTime(date, time);
        return true;
    }
    scanner.reset();
    if (!scanTime(scanner, settings, time) || !scanner.atEnd())
        return false;
    value = time;
    return true;
}
