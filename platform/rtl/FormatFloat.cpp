#include "platform/rtl/FormatFloat.h"

#include "platform/rtl/FloatDecimal.h"
#include "platform/rtl/FormatSettings.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <cmath>

namespace {

constexpr int GeneralPrecision = 15;
constexpr int CurrencyPlaces = 4; // a currency amount keeps four decimals
// Currency amounts switch to exponent notation only beyond this many integer digits.
constexpr int CurrencyPrecision = 19;
// A mask without exponent writes at most this many integer digits; larger values fall back
// to the general format.
constexpr int MaxFixedIntegerDigits = 18;

QString specialText(const FloatDecimal &d)
{
    if (d.kind == FloatDecimal::Kind::NotANumber)
        return QStringLiteral("NAN");
    return d.negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The exponent's sign and digits: "-" when negative, "+" when positive only if asked.
QString exponentText(int exponent, bool alwaysSign, int minDigits)
{
    QString text;
    if (exponent < 0)
        text += QLatin1Char('-');
    else if (alwaysSign)
        text += QLatin1Char('+');
    const QString number = QString::number(std::abs(exponent));
    if (number.size() < minDigits)
        text += QString(minDigits - number.size(), QLatin1Char('0'));
    return text + number;
}

QString groupedDigits(const QByteArray &digits, QChar separator)
{
    QString text;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        text += QLatin1Char(digits.at(i));
        const qsizetype remaining = n - i - 1;
        if (remaining > 0 && remaining % 3 == 0)
            text += separator;
    }
    return text;
}

// The general format of a value already rounded to `precision` significant digits.
QString generalText(const FloatDecimal &d, int precision, int exponentDigits,
                    const TFormatSettings &settings)
{
    if (!d.isFinite())
        return specialText(d);
    if (d.isZero())
        return QStringLiteral("0");
    QString text = d.negative ? QStringLiteral("-") : QString();
    if (d.exponent > precision || d.exponent < -4) {
        text += QLatin1Char(d.digits.at(0));
        if (d.digits.size() > 1)
            text += settings.DecimalSeparator + QString::fromLatin1(d.digits.mid(1));
        text += QLatin1Char('E') + exponentText(d.exponent - 1, false, exponentDigits);
        return text;
    }
    const QByteArray integer = d.integerDigits();
    text += integer.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(integer);
    const QByteArray fraction = d.fractionDigits();
    if (!fraction.isEmpty())
        text += settings.DecimalSeparator + QString::fromLatin1(fraction);
    return text;
}

QString exponentFormText(const FloatDecimal &d, int precision, int exponentDigits,
                         const TFormatSettings &settings)
{
    if (!d.isFinite())
        return specialText(d);
    QByteArray digits = d.digits;
    if (digits.size() < precision)
        digits.append(QByteArray(precision - digits.size(), '0'));
    QString text = d.negative ? QStringLiteral("-") : QString();
    text += QLatin1Char(digits.at(0));
    if (precision > 1)
        text += settings.DecimalSeparator + QString::fromLatin1(digits.mid(1));
    const int exponent = d.isZero() ? 0 : d.exponent - 1;
    return text + QLatin1Char('E') + exponentText(exponent, true, exponentDigits);
}

QString currencyText(const QString &number, bool negative, const TFormatSettings &settings)
{
    const QString &c = settings.CurrencyString;
    const QString sp = QStringLiteral(" ");
    if (!negative) {
        switch (settings.CurrencyFormat) {
        case 0: return c + number;
        case 1: return number + c;
        case 2: return c + sp + number;
        default: return number + sp + c;
        }
    }
    const QString minus = QStringLiteral("-");
    switch (settings.NegCurrFormat) {
    case 0: return QLatin1Char('(') + c + number + QLatin1Char(')');
    case 1: return minus + c + number;
    case 2: return c + minus + number;
    case 3: return c + number + minus;
    case 4: return QLatin1Char('(') + number + c + QLatin1Char(')');
    case 5: return minus + number + c;
    case 6: return number + minus + c;
    case 7: return number + c + minus;
    case 9: return minus + c + sp + number;
    case 10: return number + sp + c + minus;
    case 11: return c + sp + number + minus;
    case 12: return c + sp + minus + number;
    case 13: return number + minus + sp + c;
    case 14: return QLatin1Char('(') + c + sp + number + QLatin1Char(')');
    case 15: return QLatin1Char('(') + number + sp + c + QLatin1Char(')');
    default: return minus + number + sp + c;
    }
}

// ---- Masks -----------------------------------------------------------------------------

struct MaskItem
{
    enum Type { Digit, Point, Thousands, Exponent, Text };
    Type type = Text;
    bool zero = false;       // Digit: "0" rather than "#"
    QString text;            // Text
    QChar letter;            // Exponent: "E" or "e" as written
    bool alwaysSign = false; // Exponent: "E+"
    int exponentDigits = 0;  // Exponent: zeros after the sign, at most 4
};

struct Mask
{
    QList<MaskItem> items;
    int integerPlaces = 0;
    int fractionPlaces = 0;
    int requiredInteger = 0;  // integer digits always written, from the first "0"
    int requiredFraction = 0; // decimals always written, up to the last "0"
    bool thousands = false;
    bool scientific = false;
};

// The mask's sections, split at the ";" outside quoted text.
QList<QString> splitSections(const QString &format)
{
    QList<QString> sections(1);
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

void appendText(QList<MaskItem> &items, const QString &text)
{
    if (!items.isEmpty() && items.last().type == MaskItem::Text) {
        items.last().text += text;
        return;
    }
    MaskItem item;
    item.text = text;
    items.append(item);
}

Mask parseMask(const QString &section)
{
    Mask mask;
    const qsizetype n = section.size();
    bool seenPoint = false;
    int firstIntegerZero = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = section.at(i);
        MaskItem item;
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            item.type = MaskItem::Digit;
            item.zero = c == QLatin1Char('0');
            if (!seenPoint) {
                if (item.zero && firstIntegerZero < 0)
                    firstIntegerZero = mask.integerPlaces;
                ++mask.integerPlaces;
            } else {
                ++mask.fractionPlaces;
                if (item.zero)
                    mask.requiredFraction = mask.fractionPlaces;
            }
        } else if (c == QLatin1Char('.')) {
            if (seenPoint)
                continue; // only the first point counts; later ones are not written
            seenPoint = true;
            item.type = MaskItem::Point;
        } else if (c == QLatin1Char(',')) {
            mask.thousands = true;
            item.type = MaskItem::Thousands;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < n
                   && (section.at(i + 1) == QLatin1Char('+')
                       || section.at(i + 1) == QLatin1Char('-'))) {
            item.type = MaskItem::Exponent;
            item.letter = c;
            item.alwaysSign = section.at(i + 1) == QLatin1Char('+');
            i += 1;
            int zeros = 0;
            while (i + 1 < n && section.at(i + 1) == QLatin1Char('0')) {
                ++zeros;
                ++i;
            }
            item.exponentDigits = std::min(zeros, 4);
            mask.scientific = true;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype end = section.indexOf(c, i + 1);
            if (end < 0)
                end = n;
            appendText(mask.items, section.mid(i + 1, end - i - 1));
            i = end;
            continue;
        } else {
            appendText(mask.items, QString(c));
            continue;
        }
        mask.items.append(item);
    }
    if (firstIntegerZero >= 0)
        mask.requiredInteger = mask.integerPlaces - firstIntegerZero;
    return mask;
}

// Writes `d` (already rounded for the mask) through the mask.
QString renderMask(const Mask &mask, const FloatDecimal &d, bool writeMinus,
                   const TFormatSettings &settings)
{
    QByteArray integer;
    QByteArray fraction;
    int exponent = 0;
    if (mask.scientific) {
        if (d.isZero()) {
            integer = mask.integerPlaces > 0 ? QByteArray("0") : QByteArray();
        } else {
            integer = d.digits.left(mask.integerPlaces);
            if (integer.size() < mask.integerPlaces)
                integer.append(QByteArray(mask.integerPlaces - integer.size(), '0'));
            fraction = d.digits.mid(mask.integerPlaces);
            exponent = d.exponent - mask.integerPlaces;
        }
    } else {
        integer = d.integerDigits();
        fraction = d.fractionDigits();
    }
    if (integer.size() < mask.requiredInteger)
        integer.prepend(QByteArray(mask.requiredInteger - integer.size(), '0'));
    if (fraction.size() < mask.requiredFraction)
        fraction.append(QByteArray(mask.requiredFraction - fraction.size(), '0'));

    const bool group = mask.thousands && !mask.scientific;
    const int length = int(integer.size());
    QString out;
    if (writeMinus)
        out += QLatin1Char('-');
    // Writes the integer digit at `place` (1 = units, 2 = tens …).
    auto putInteger = [&](int place) {
        out += QLatin1Char(integer.at(length - place));
        if (group && place > 1 && (place - 1) % 3 == 0)
            out += settings.ThousandSeparator;
    };
    bool firstDigit = true;
    bool inFraction = false;
    bool pointWritten = false;
    int integerIndex = 0;
    int fractionIndex = 0;
    for (const MaskItem &item : mask.items) {
        switch (item.type) {
        case MaskItem::Digit:
            if (firstDigit) {
                // Integer digits beyond the mask's places all go at its first placeholder.
                firstDigit = false;
                for (int place = length; place > mask.integerPlaces; --place)
                    putInteger(place);
            }
            if (!inFraction) {
                const int place = mask.integerPlaces - integerIndex++;
                if (place <= length)
                    putInteger(place);
            } else if (fractionIndex < fraction.size()) {
                if (!pointWritten) {
                    out += settings.DecimalSeparator;
                    pointWritten = true;
                }
                out += QLatin1Char(fraction.at(fractionIndex++));
            }
            break;
        case MaskItem::Point:
            inFraction = true;
            break;
        case MaskItem::Thousands:
            break;
        case MaskItem::Exponent:
            out += item.letter;
            out += exponentText(exponent, item.alwaysSign, item.exponentDigits);
            break;
        case MaskItem::Text:
            out += item.text;
            break;
        }
    }
    return out;
}

QString generalFallback(FloatDecimal d, const TFormatSettings &settings)
{
    d.roundToDigits(GeneralPrecision);
    return generalText(d, GeneralPrecision, 0, settings);
}

// A format's sections and their masks, parsed once.
struct ParsedFormat
{
    QList<QString> sections;
    QList<Mask> masks; // one per section; an empty section's mask is empty
};

// The parsed form of `format`. Formats are few (the fields' display formats), so each is
// parsed on its first use and kept; a thread keeps its own.
const ParsedFormat &parsedFormat(const QString &format)
{
    constexpr qsizetype MaxKept = 512;
    thread_local QHash<QString, ParsedFormat> kept;
    auto found = kept.constFind(format);
    if (found != kept.constEnd())
        return *found;
    if (kept.size() >= MaxKept)
        kept.clear();
    ParsedFormat parsed;
    parsed.sections = splitSections(format);
    for (const QString &section : parsed.sections)
        parsed.masks.append(parseMask(section));
    return *kept.insert(format, std::move(parsed));
}

QString formatMasked(const QString &format, const FloatDecimal &value,
                     const TFormatSettings &settings)
{
    if (!value.isFinite())
        return specialText(value);
    const ParsedFormat &parsed = parsedFormat(format);
    const QList<QString> &sections = parsed.sections;
    auto usable = [&](int index) {
        return index < sections.size() && !sections.at(index).isEmpty();
    };
    int index = 0;
    if (value.isZero() && usable(2))
        index = 2;
    else if (value.negative && usable(1))
        index = 1;
    if (!usable(index))
        return generalFallback(value, settings);

    const Mask *mask = &parsed.masks.at(index);
    FloatDecimal d = value;
    if (mask->scientific) {
        d.roundToDigits(std::max(1, mask->integerPlaces + mask->fractionPlaces));
    } else {
        if (d.exponent > MaxFixedIntegerDigits)
            return generalFallback(value, settings);
        d.roundToDecimals(mask->fractionPlaces);
    }
    if (d.isZero() && !value.isZero() && index != 2) {
        // Rounded to zero at the shown digits: written as a zero.
        const int zeroIndex = usable(2) ? 2 : 0;
        if (zeroIndex != index) {
            index = zeroIndex;
            mask = &parsed.masks.at(index);
        }
    }
    return renderMask(*mask, d, d.negative && index == 0, settings);
}

FloatDecimal currencyDecimal(double value)
{
    FloatDecimal d = FloatDecimal::fromDouble(value);
    d.roundToDecimals(CurrencyPlaces);
    return d;
}

} // namespace

QString FormatFloat(const QString &format, double value)
{
    return FormatFloat(format, value, FormatSettings);
}

QString FormatFloat(const QString &format, double value, const TFormatSettings &settings)
{
    return formatMasked(format, FloatDecimal::fromDouble(value), settings);
}

QString FormatCurr(const QString &format, double value)
{
    return FormatCurr(format, value, FormatSettings);
}

QString FormatCurr(const QString &format, double value, const TFormatSettings &settings)
{
    return formatMasked(format, currencyDecimal(value), settings);
}

QString FormatDecimal(const QString &format, qint64 units, int scale)
{
    return FormatDecimal(format, units, scale, FormatSettings);
}

QString FormatDecimal(const QString &format, qint64 units, int scale, const TFormatSettings &settings)
{
    if (format.isEmpty())
        return DecimalToStr(units, scale, settings);
    return formatMasked(format, FloatDecimal::fromScaled(units, scale), settings);
}

QString DecimalToStr(qint64 units, int scale)
{
    return DecimalToStr(units, scale, FormatSettings);
}

QString DecimalToStr(qint64 units, int scale, const TFormatSettings &settings)
{
    // Fixed notation always: a 64-bit integer's digits fit it at any scale.
    const FloatDecimal d = FloatDecimal::fromScaled(units, scale);
    const QByteArray integer = d.integerDigits();
    QString text = d.negative ? QStringLiteral("-") : QString();
    text += integer.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(integer);
    const QByteArray fraction = d.fractionDigits();
    if (!fraction.isEmpty())
        text += settings.DecimalSeparator + QString::fromLatin1(fraction);
    return text;
}

QString FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings);
}

QString FloatToStr(double value, const TFormatSettings &settings)
{
    FloatDecimal d = FloatDecimal::fromDouble(value);
    d.roundToDigits(GeneralPrecision);
    return generalText(d, GeneralPrecision, 0, settings);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &settings)
{
    precision = std::clamp(precision, 1, 18);
    FloatDecimal d = FloatDecimal::fromDouble(value);
    d.roundToDigits(precision);
    switch (format) {
    case ffGeneral:
        return generalText(d, precision, std::clamp(digits, 0, 4), settings);
    case ffExponent:
        return exponentFormText(d, precision, std::clamp(digits, 0, 4), settings);
    case ffFixed:
    case ffNumber:
    case ffCurrency:
        break;
    }
    if (!d.isFinite())
        return specialText(d);
    if (d.exponent > precision)
        return generalText(d, precision, 0, settings);
    const int decimals = std::clamp(digits, 0, 18);
    d.roundToDecimals(decimals);
    const QByteArray integer = d.integerDigits().isEmpty() ? QByteArray("0") : d.integerDigits();
    QString number = format == ffFixed ? QString::fromLatin1(integer)
                                       : groupedDigits(integer, settings.ThousandSeparator);
    if (decimals > 0) {
        QByteArray fraction = d.fractionDigits();
        fraction.append(QByteArray(decimals - fraction.size(), '0'));
        number += settings.DecimalSeparator + QString::fromLatin1(fraction);
    }
    if (format == ffCurrency)
        return currencyText(number, d.negative, settings);
    return d.negative ? QLatin1Char('-') + number : number;
}

QString CurrToStr(double value)
{
    return CurrToStr(value, FormatSettings);
}

QString CurrToStr(double value, const TFormatSettings &settings)
{
    return generalText(currencyDecimal(value), CurrencyPrecision, 0, settings);
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

QString IntToHex(qint64 value, int digits)
{
    QString text = QString::number(quint64(value), 16).toUpper();
    if (text.size() < digits)
        text.prepend(QString(digits - text.size(), QLatin1Char('0')));
    return text;
}
