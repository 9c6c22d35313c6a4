#include "platform/db/DbFormat.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"

#include <QRegularExpression>

namespace DbFormat {

QChar DecimalSeparator()
{
    return ::FormatSettings.DecimalSeparator;
}

QString FormatFloat(const QString &format, double value)
{
    return ::FormatFloat(format, value);
}

QString FormatDecimal(const QString &format, qint64 units, int scale)
{
    return ::FormatDecimal(format, units, scale);
}

QString FormatDateTime(const QString &format, TDateTime value)
{
    return ::FormatDateTime(format, value);
}

QString FloatToText(double value, int precision)
{
    if (precision >= 15) return ::FloatToStr(value);
    return ::FloatToStrF(value, ffGeneral, precision, 0);
}

QString DateToText(TDateTime value) { return ::DateToStr(value); }
QString TimeToText(TDateTime value) { return ::TimeToStr(value); }
QString DateTimeToText(TDateTime value) { return ::DateTimeToStr(value); }

bool TextToInt(const QString &text, qint64 &value) { return ::TryStrToInt64(text, value); }
bool TextToFloat(const QString &text, double &value) { return ::TryStrToFloat(text, value); }
bool TextToDate(const QString &text, TDateTime &value) { return ::TryStrToDate(text, value); }
bool TextToTime(const QString &text, TDateTime &value) { return ::TryStrToTime(text, value); }
bool TextToDateTime(const QString &text, TDateTime &value) { return ::TryStrToDateTime(text, value); }

bool IsoToDateTime(const QString &text, TDateTime &value)
{
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3}))?)?)?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return false;
    const int z = m.captured(7).isEmpty() ? 0 : m.captured(7).leftJustified(3, '0').toInt();
    return ::TryEncodeDateTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                               m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), z, value);
}

QString DateTimeToIso(TDateTime value)
{
    return ::FormatDateTime(QStringLiteral("yyyy'-'mm'-'dd hh':'nn':'ss'.'zzz"), value);
}

} // namespace DbFormat
