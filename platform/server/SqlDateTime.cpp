#include "platform/server/SqlDateTime.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace server::dates {

namespace {

constexpr qint64 kMsPerDay = 86400000;
const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kMonthNames[] = {"January", "February", "March", "April", "May", "June",
                                   "July", "August", "September", "October", "November",
                                   "December"};
const char *const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                 "Friday", "Saturday"};

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

QDate dateOf(const DateTime &dt)
{
    return QDate::fromJulianDay(dt.day);
}

QString two(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

QString three(int v)
{
    return QString::number(v).rightJustified(3, u'0');
}

QString four(int v)
{
    return QString::number(v).rightJustified(4, u'0');
}

// Whether a part of a date-time text has a form SQL Server reads; the date it names is
// checked afterwards.
enum class Read { Ok, Malformed };

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

int number(QStringView digits)
{
    int v = 0;
    for (QChar c : digits)
        v = v * 10 + (c.unicode() - '0');
    return v;
}

// A month from its name or an abbreviation of three letters or more, 1–12; 0 for none.
int monthFromName(QStringView word)
{
    if (word.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m)
        if (QLatin1String(kMonthNames[m]).startsWith(word, Qt::CaseInsensitive))
            return m + 1;
    return 0;
}

// SQL Server's two-digit year cutoff, 2049.
int fullYear(int year, qsizetype digitCount)
{
    if (digitCount <= 2)
        return year <= 49 ? 2000 + year : 1900 + year;
    return year;
}

// "AM" or "PM" at `i`, as a word of its own.
bool isMeridiem(const QString &t, qsizetype i)
{
    if (i + 2 > t.size())
        return false;
    const QStringView w = QStringView(t).mid(i, 2);
    if (w.compare(QLatin1String("AM"), Qt::CaseInsensitive) != 0
        && w.compare(QLatin1String("PM"), Qt::CaseInsensitive) != 0)
        return false;
    return i + 2 == t.size() || !t.at(i + 2).isLetter();
}

// Where the time of day starts: the hours, at the start or after a blank (or the "T" of
// the ISO form), followed by ":" or by AM/PM. -1 when the text holds no time.
qsizetype timeStart(const QString &t)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!isAsciiDigit(t.at(i)))
            continue;
        const bool starts = i == 0 || t.at(i - 1) == u' ' || t.at(i - 1) == u'T'
            || t.at(i - 1) == u't';
        qsizetype j = i;
        while (j < t.size() && isAsciiDigit(t.at(j)))
            ++j;
        if (starts) {
            if (j < t.size() && t.at(j) == u':')
                return i;
            qsizetype k = j;
            while (k < t.size() && t.at(k) == u' ')
                ++k;
            if (isMeridiem(t, k))
                return i;
        }
        i = j;
    }
    return -1;
}

// hh:mi[:ss[.fff|:mmm]][ AM|PM] or hh AM|PM. After a period one to three digits are
// tenths, hundredths or thousandths; after a colon they are thousandths.
Read parseTime(const QString &t, int *ms)
{
    qsizetype i = 0;
    const auto digits = [&](int max, int *count) {
        const qsizetype start = i;
        while (i < t.size() && i - start < max && isAsciiDigit(t.at(i)))
            ++i;
        *count = int(i - start);
        return number(QStringView(t).mid(start, i - start));
    };
    const auto at = [&](char16_t c) { return i < t.size() && t.at(i) == QChar(c); };
    int n = 0;
    int hour = digits(2, &n);
    if (n == 0)
        return Read::Malformed;
    int minute = 0;
    int second = 0;
    int millis = 0;
    bool hadMinutes = false;
    if (at(u':')) {
        ++i;
        minute = digits(2, &n);
        if (n == 0)
            return Read::Malformed;
        hadMinutes = true;
        if (at(u':')) {
            ++i;
            second = digits(2, &n);
            if (n == 0)
                return Read::Malformed;
            const bool period = at(u'.');
            if (period || at(u':')) {
                ++i;
                const int fraction = digits(3, &n);
                if (n == 0 || (i < t.size() && isAsciiDigit(t.at(i))))
                    return Read::Malformed;
                static const int scale[] = {1, 100, 10, 1};
                millis = period ? fraction * scale[n] : fraction;
            }
        }
    }
    while (at(u' '))
        ++i;
    if (isMeridiem(t, i)) {
        const bool pm = t.at(i).toUpper() == u'P';
        i += 2;
        if (hour > 12 || (hour == 0 && pm))
            return Read::Malformed;
        if (!pm && hour == 12)
            hour = 0;
        else if (pm && hour < 12)
            hour += 12;
    } else if (!hadMinutes) {
        return Read::Malformed;
    }
    while (at(u' '))
        ++i;
    if (i != t.size() || hour > 23 || minute > 59 || second > 59)
        return Read::Malformed;
    *ms = ((hour * 60 + minute) * 60 + second) * 1000 + millis;
    return Read::Ok;
}

// A date with a month name: "18 July 2022", "Jul 18, 2022", "Jul 2022", "2022 Jul 18" …
// The day is the number of one or two digits, the year the other (a two-digit year comes
// after the day); a missing day is the first.
Read parseNamedMonth(const QString &t, int *y, int *m, int *d)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,/.-]+"));
    *m = 0;
    const QStringList tokens = t.split(separators, Qt::SkipEmptyParts);
    QStringList digitTokens;
    for (const QString &token : tokens) {
        if (allDigits(token)) {
            digitTokens << token;
            continue;
        }
        const int month = monthFromName(token);
        if (month == 0 || *m != 0)
            return Read::Malformed;
        *m = month;
    }
    if (*m == 0)
        return Read::Malformed;
    if (digitTokens.size() == 1 && digitTokens[0].size() == 4) {
        *y = number(digitTokens[0]);
        *d = 1;
        return Read::Ok;
    }
    if (digitTokens.size() != 2)
        return Read::Malformed;
    const QString &first = digitTokens[0];
    const QString &second = digitTokens[1];
    if (first.size() == 4 && second.size() <= 2) {
        *y = number(first);
        *d = number(second);
    } else if (first.size() <= 2 && (second.size() == 4 || second.size() == 2)) {
        *d = number(first);
        *y = fullYear(number(second), second.size());
    } else {
        return Read::Malformed;
    }
    return Read::Ok;
}

// The date part of a text: unseparated digits, a numeric date or a month name.
Read parseDate(const QString &t, Order order, int *y, int *m, int *d)
{
    for (QChar c : t)
        if (c.isLetter())
            return parseNamedMonth(t, y, m, d);
    if (allDigits(t)) {
        const int v = t.size() <= 8 ? number(t) : 0;
        switch (t.size()) {
        case 8:
            *y = v / 10000;
            break;
        case 6:
            *y = fullYear(v / 10000, 2);
            break;
        case 4:
            *y = v;
            *m = 1;
            *d = 1;
            return Read::Ok;
        default:
            return Read::Malformed;
        }
        *m = v / 100 % 100;
        *d = v % 100;
        return Read::Ok;
    }
    qsizetype firstEnd = 0;
    while (firstEnd < t.size() && isAsciiDigit(t.at(firstEnd)))
        ++firstEnd;
    if (firstEnd == t.size())
        return Read::Malformed;
    const QChar separator = t.at(firstEnd);
    if (separator != u'/' && separator != u'-' && separator != u'.')
        return Read::Malformed;
    const QStringList fields = t.split(separator);
    if (fields.size() != 3)
        return Read::Malformed;
    for (const QString &f : fields)
        if (!allDigits(f) || f.size() > 4)
            return Read::Malformed;
    const qsizetype a = fields[0].size();
    const qsizetype b = fields[1].size();
    const qsizetype c = fields[2].size();
    const int first = number(fields[0]);
    const int second = number(fields[1]);
    const int third = number(fields[2]);
    if (b > 2)
        return Read::Malformed;
    if (a == 4 || order == Order::YMD) {
        if ((a != 4 && a > 2) || c > 2)
            return Read::Malformed;
        *y = fullYear(first, a);
        *m = second;
        *d = third;
        return Read::Ok;
    }
    if (a > 2 || c == 3 || c > 4)
        return Read::Malformed;
    *y = fullYear(third, c);
    *m = order == Order::MDY ? first : second;
    *d = order == Order::MDY ? second : first;
    return Read::Ok;
}

} // namespace

QString toStored(const DateTime &dt)
{
    int year = 0, month = 0, day = 0;
    dateOf(dt).getDate(&year, &month, &day);
    const int ms = dt.ms;
    if (year < 0 || year > 9999 || ms < 0 || ms >= kMsPerDay) {
        return four(year) + u'-' + two(month) + u'-' + two(day) + u' ' + two(ms / 3600000)
            + u':' + two(ms / 60000 % 60) + u':' + two(ms / 1000 % 60) + u'.' + three(ms % 1000);
    }
    // Every value stored is written here: the digits go straight into the text's one buffer.
    QString text(23, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto digits = [&out](int v, int count) {
        for (int i = count - 1; i >= 0; --i, v /= 10)
            out[i] = char16_t(u'0' + v % 10);
        out += count;
    };
    const auto put = [&out](char16_t c) { *out++ = c; };
    digits(year, 4);
    put(u'-');
    digits(month, 2);
    put(u'-');
    digits(day, 2);
    put(u' ');
    digits(ms / 3600000, 2);
    put(u':');
    digits(ms / 60000 % 60, 2);
    put(u':');
    digits(ms / 1000 % 60, 2);
    put(u'.');
    digits(ms % 1000, 3);
    return text;
}

bool fromStored(const char *t, int length, DateTime *dt)
{
    if (length != 23)
        return false;
    static const char pattern[] = "dddd-dd-dd dd:dd:dd.ddd";
    for (int i = 0; i < 23; ++i) {
        if (pattern[i] == 'd') {
            if (t[i] < '0' || t[i] > '9')
                return false;
        } else if (t[i] != pattern[i]) {
            return false;
        }
    }
    const auto num = [t](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i)
            v = v * 10 + (t[i] - '0');
        return v;
    };
    const QDate date(num(0, 4), num(5, 2), num(8, 2));
    const int h = num(11, 2);
    const int mi = num(14, 2);
    const int s = num(17, 2);
    if (!date.isValid() || h > 23 || mi > 59 || s > 59)
        return false;
    dt->day = date.toJulianDay();
    dt->ms = ((h * 60 + mi) * 60 + s) * 1000 + num(20, 3);
    return true;
}

bool fromStored(const QString &text, DateTime *dt)
{
    const QByteArray bytes = text.toLatin1();
    return text.size() == 23 && fromStored(bytes.constData(), int(bytes.size()), dt);
}

bool parse(const QString &text, Order order, DateTime *dt, bool *outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *dt = {kJulian19000101, 0};
        return true;
    }
    if (fromStored(t, dt))
        return true;
    const qsizetype timeAt = timeStart(t);
    QString datePart = timeAt < 0 ? t : t.left(timeAt);
    if (timeAt > 0 && (datePart.endsWith(u'T') || datePart.endsWith(u't'))) {
        // ISO 8601: the date runs up to the "T".
        datePart.chop(1);
        if (datePart.isEmpty() || !isAsciiDigit(datePart.back()))
            return false;
    }
    datePart = datePart.trimmed();
    int y = 1900;
    int m = 1;
    int d = 1;
    Read read = datePart.isEmpty() ? Read::Ok : parseDate(datePart, order, &y, &m, &d);
    int ms = 0;
    if (read == Read::Ok && timeAt >= 0)
        read = parseTime(t.mid(timeAt), &ms);
    if (read != Read::Ok)
        return false;
    const QDate date(y, m, d);
    const DateTime result{date.isValid() ? date.toJulianDay() : 0, ms};
    if (!date.isValid() || !inRange(result)) {
        if (outOfRange)
            *outOfRange = true;
        return false;
    }
    *dt = result;
    return true;
}

bool fromText(const QString &text, Order order, DateTime *dt, bool *outOfRange)
{
    DateTime read;
    if (!parse(text, order, &read, outOfRange))
        return false;
    read = rounded(read);
    if (!inRange(read)) {
        if (outOfRange)
            *outOfRange = true;
        return false;
    }
    *dt = read;
    return true;
}

Order orderOfDateFormat(const QString &format)
{
    const QString f = format.trimmed();
    if (f.startsWith(QLatin1String("dd"), Qt::CaseInsensitive))
        return Order::DMY;
    if (f.startsWith(QLatin1String("yy"), Qt::CaseInsensitive))
        return Order::YMD;
    return Order::MDY;
}

DateTime rounded(const DateTime &dt)
{
    // Milliseconds to ticks of 1/300 s (half a tick up) and back to the nearest millisecond.
    const qint64 ticks = (qint64(dt.ms) * 3 + 5) / 10;
    const qint64 ms = (ticks * 10 + 1) / 3;
    if (ms >= kMsPerDay)
        return {dt.day + 1, int(ms - kMsPerDay)};
    return {dt.day, int(ms)};
}

DateTime fromDayNumber(double days)
{
    const double whole = std::floor(days);
    qint64 ms = qint64(std::llround((days - whole) * double(kMsPerDay)));
    DateTime dt{kJulian19000101 + qint64(whole), 0};
    if (ms >= kMsPerDay) {
        ++dt.day;
        ms -= kMsPerDay;
    }
    dt.ms = int(ms);
    return dt;
}

double toTDateTime(const DateTime &dt)
{
    const double days = double(dt.day - kJulian18991230);
    const double time = double(dt.ms) / double(kMsPerDay);
    // Before day zero the time still counts forward from midnight (TDateTime convention).
    return days >= 0 ? days + time : days - time;
}

DateTime fromTDateTime(double value)
{
    const double whole = std::trunc(value);
    qint64 ms = qint64(std::llround(std::fabs(value - whole) * double(kMsPerDay)));
    DateTime dt{kJulian18991230 + qint64(whole), 0};
    if (ms >= kMsPerDay) {
        dt.day += value < 0 ? -1 : 1;
        ms -= kMsPerDay;
    }
    dt.ms = int(ms);
    return dt;
}

bool inRange(const DateTime &dt)
{
    static const qint64 first = QDate(1753, 1, 1).toJulianDay();
    static const qint64 last = QDate(9999, 12, 31).toJulianDay();
    return dt.day >= first && dt.day <= last && dt.ms >= 0 && dt.ms < kMsPerDay;
}

bool format(const DateTime &dt, int style, QString *text)
{
    const QDate date = dateOf(dt);
    if (!date.isValid() || dt.ms < 0 || dt.ms >= kMsPerDay)
        return false;
    const int y = date.year();
    const int mo = date.month();
    const int d = date.day();
    const int h = dt.ms / 3600000;
    const int mi = dt.ms / 60000 % 60;
    const int s = dt.ms / 1000 % 60;
    const int ms = dt.ms % 1000;
    const QString yy = two(y % 100);
    const QString yyyy = four(y);
    const QString mon = QLatin1String(kMonths[mo - 1]);
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const QString ampm = h < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
    const QString hms = two(h) + u':' + two(mi) + u':' + two(s);
    const bool century = style >= 100;
    const QString year = century ? yyyy : yy;
    switch (style) {
    case 0: case 100:
        *text = mon + u' ' + QString::number(d).rightJustified(2) + u' ' + yyyy + u' '
            + QString::number(h12).rightJustified(2) + u':' + two(mi) + ampm;
        return true;
    case 1: case 101: *text = two(mo) + u'/' + two(d) + u'/' + year; return true;
    case 2: case 102: *text = year + u'.' + two(mo) + u'.' + two(d); return true;
    case 3: case 103: *text = two(d) + u'/' + two(mo) + u'/' + year; return true;
    case 4: case 104: *text = two(d) + u'.' + two(mo) + u'.' + year; return true;
    case 5: case 105: *text = two(d) + u'-' + two(mo) + u'-' + year; return true;
    case 6: case 106: *text = two(d) + u' ' + mon + u' ' + year; return true;
    case 7: case 107: *text = mon + u' ' + two(d) + QStringLiteral(", ") + year; return true;
    case 8: case 108: case 24: *text = hms; return true;
    case 9: case 109:
        *text = mon + u' ' + QString::number(d).rightJustified(2) + u' ' + yyyy + u' '
            + QString::number(h12).rightJustified(2) + u':' + two(mi) + u':' + two(s) + u':'
            + three(ms) + ampm;
        return true;
    case 10: case 110: *text = two(mo) + u'-' + two(d) + u'-' + year; return true;
    case 11: case 111: *text = year + u'/' + two(mo) + u'/' + two(d); return true;
    case 12: case 112: *text = year + two(mo) + two(d); return true;
    case 13: case 113:
        *text = two(d) + u' ' + mon + u' ' + yyyy + u' ' + hms + u':' + three(ms);
        return true;
    case 14: case 114: *text = hms + u':' + three(ms); return true;
    case 20: case 120: *text = yyyy + u'-' + two(mo) + u'-' + two(d) + u' ' + hms; return true;
    case 21: case 121: case 25:
        *text = yyyy + u'-' + two(mo) + u'-' + two(d) + u' ' + hms + u'.' + three(ms);
        return true;
    case 22:
        *text = two(mo) + u'/' + two(d) + u'/' + yy + u' '
            + QString::number(h12).rightJustified(2) + u':' + two(mi) + u':' + two(s) + u' '
            + ampm;
        return true;
    case 23: *text = yyyy + u'-' + two(mo) + u'-' + two(d); return true;
    case 126: case 127:
        *text = yyyy + u'-' + two(mo) + u'-' + two(d) + u'T' + hms
            + (ms ? u'.' + three(ms) : QString());
        return true;
    default:
        return false;
    }
}

bool orderOfStyle(int style, Order *order)
{
    switch (style) {
    case 1: case 101: case 10: case 110: case 22: case 7: case 107:
        *order = Order::MDY;
        return true;
    case 3: case 103: case 4: case 104: case 5: case 105: case 6: case 106: case 13: case 113:
        *order = Order::DMY;
        return true;
    case 2: case 102: case 11: case 111: case 12: case 112: case 20: case 120: case 21:
    case 121: case 23: case 25: case 126: case 127:
        *order = Order::YMD;
        return true;
    default:
        return false;
    }
}

namespace {

struct PartName
{
    const char *name;
    Part part;
};

// Every part by its full name first, then its abbreviations.
constexpr PartName kPartNames[] = {
    {"year", Part::Year}, {"yy", Part::Year}, {"yyyy", Part::Year},
    {"quarter", Part::Quarter}, {"qq", Part::Quarter}, {"q", Part::Quarter},
    {"month", Part::Month}, {"mm", Part::Month}, {"m", Part::Month},
    {"dayofyear", Part::DayOfYear}, {"dy", Part::DayOfYear}, {"y", Part::DayOfYear},
    {"day", Part::Day}, {"dd", Part::Day}, {"d", Part::Day},
    {"week", Part::Week}, {"wk", Part::Week}, {"ww", Part::Week},
    {"weekday", Part::Weekday}, {"dw", Part::Weekday}, {"w", Part::Weekday},
    {"hour", Part::Hour}, {"hh", Part::Hour},
    {"minute", Part::Minute}, {"mi", Part::Minute}, {"n", Part::Minute},
    {"second", Part::Second}, {"ss", Part::Second}, {"s", Part::Second},
    {"millisecond", Part::Millisecond}, {"ms", Part::Millisecond},
    {"iso_week", Part::IsoWeek}, {"isowk", Part::IsoWeek}, {"isoww", Part::IsoWeek},
};

} // namespace

bool parsePart(const QString &name, Part *part)
{
    const QString n = name.trimmed();
    for (const auto &entry : kPartNames) {
        if (n.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            *part = entry.part;
            return true;
        }
    }
    return false;
}

QString partName(Part part)
{
    for (const auto &entry : kPartNames)
        if (entry.part == part)
            return QString::fromLatin1(entry.name);
    return QString();
}

bool add(Part part, qint64 n, const DateTime &dt, DateTime *result)
{
    DateTime r = dt;
    const auto addMonths = [&](qint64 months) {
        if (months > 120000 || months < -120000)
            return false;
        r.day = dateOf(dt).addMonths(int(months)).toJulianDay();
        return true;
    };
    qint64 unitMs = 0;
    switch (part) {
    case Part::Year:
        if (n >= 10000 || n <= -10000 || !addMonths(n * 12))
            return false;
        break;
    case Part::Quarter:
        if (n > 40000 || n < -40000 || !addMonths(n * 3))
            return false;
        break;
    case Part::Month:
        if (!addMonths(n))
            return false;
        break;
    case Part::DayOfYear: case Part::Day: case Part::Weekday:
        if (n > 4000000 || n < -4000000)
            return false;
        r.day += n;
        break;
    case Part::Week: case Part::IsoWeek:
        if (n > 600000 || n < -600000)
            return false;
        r.day += n * 7;
        break;
    case Part::Hour: unitMs = 3600000; break;
    case Part::Minute: unitMs = 60000; break;
    case Part::Second: unitMs = 1000; break;
    case Part::Millisecond: unitMs = 1; break;
    }
    if (unitMs) {
        if (n > 100000000000LL || n < -100000000000LL)
            return false;
        const qint64 total = dt.ms + n * unitMs;
        r.day += floorDiv(total, kMsPerDay);
        r.ms = int(total - floorDiv(total, kMsPerDay) * kMsPerDay);
    }
    if (!inRange(r))
        return false;
    *result = r;
    return true;
}

qint64 diff(Part part, const DateTime &a, const DateTime &b)
{
    const QDate da = dateOf(a);
    const QDate db = dateOf(b);
    switch (part) {
    case Part::Year:
        return db.year() - da.year();
    case Part::Quarter:
        return (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
    case Part::Month:
        return (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
    case Part::DayOfYear: case Part::Day: case Part::Weekday:
        return b.day - a.day;
    case Part::Week: case Part::IsoWeek:
        // Weeks change on Sunday (Julian day + 1 is a multiple of 7 on Sundays).
        return floorDiv(b.day + 1, 7) - floorDiv(a.day + 1, 7);
    case Part::Hour:
        return (b.day * 24 + b.ms / 3600000) - (a.day * 24 + a.ms / 3600000);
    case Part::Minute:
        return (b.day * 1440 + b.ms / 60000) - (a.day * 1440 + a.ms / 60000);
    case Part::Second:
        return (b.day * 86400 + b.ms / 1000) - (a.day * 86400 + a.ms / 1000);
    case Part::Millisecond:
        return (b.day * kMsPerDay + b.ms) - (a.day * kMsPerDay + a.ms);
    }
    return 0;
}

int part(Part p, const DateTime &dt)
{
    const QDate date = dateOf(dt);
    switch (p) {
    case Part::Year: return date.year();
    case Part::Quarter: return (date.month() - 1) / 3 + 1;
    case Part::Month: return date.month();
    case Part::DayOfYear: return date.dayOfYear();
    case Part::Day: return date.day();
    case Part::Week: {
        // Week 1 holds 1 January; weeks start on Sunday (SET DATEFIRST 7).
        const QDate first(date.year(), 1, 1);
        const int offset = first.dayOfWeek() % 7; // Sunday 0 … Saturday 6
        return (date.dayOfYear() - 1 + offset) / 7 + 1;
    }
    case Part::Weekday: return date.dayOfWeek() % 7 + 1;
    case Part::Hour: return dt.ms / 3600000;
    case Part::Minute: return dt.ms / 60000 % 60;
    case Part::Second: return dt.ms / 1000 % 60;
    case Part::Millisecond: return dt.ms % 1000;
    case Part::IsoWeek: return date.weekNumber();
    }
    return 0;
}

QString partText(Part p, const DateTime &dt)
{
    switch (p) {
    case Part::Month:
        return QString::fromLatin1(kMonthNames[dateOf(dt).month() - 1]);
    case Part::Weekday:
        return QString::fromLatin1(kDayNames[dateOf(dt).dayOfWeek() % 7]);
    default:
        return QString::number(part(p, dt));
    }
}

} // namespace server::dates
