#pragma once
// Value ↔ text conversions of fields, over the run-time library's formatting under the
// regional settings (FormatSettings), plus the ISO-8601 form in which the server keeps dates.
#include "platform/rtl/Variant.h"

#include <QString>

namespace DbFormat {

QChar DecimalSeparator();

QString FormatFloat(const QString &format, double value);
// FormatFloat on the exact decimal units / 10^scale.
QString FormatDecimal(const QString &format, qint64 units, int scale);
QString FormatDateTime(const QString &format, TDateTime value);

// Numbers in the general format with `precision` significant digits; dates in the short date
// format; times in the long time format; date-times as the date followed by the time when
// the time is not midnight.
QString FloatToText(double value, int precision = 15);
QString DateToText(TDateTime value);
QString TimeToText(TDateTime value);
QString DateTimeToText(TDateTime value);

// Readers; false when the text is not such a value (the caller raises the platform's error).
bool TextToInt(const QString &text, qint64 &value);
bool TextToFloat(const QString &text, double &value);
bool TextToDate(const QString &text, TDateTime &value);
bool TextToTime(const QString &text, TDateTime &value);
bool TextToDateTime(const QString &text, TDateTime &value);

// ISO-8601 text as the server stores dates ("yyyy-mm-dd", "yyyy-mm-dd hh:nn:ss.zzz",
// "yyyy-mm-ddThh:nn:ss").
bool IsoToDateTime(const QString &text, TDateTime &value);
QString DateTimeToIso(TDateTime value);

} // namespace DbFormat
