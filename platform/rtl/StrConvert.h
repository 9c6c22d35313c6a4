#pragma once
// Texts to numbers, dates and times as the run-time library reads them. The throwing forms
// raise EConvertError with the library's English text ("'abc' is not a valid integer value");
// the Def and Try forms never raise. Forms without a settings argument use the global
// FormatSettings.
//
// Integers: optional blanks in front, a sign, then decimal digits or hexadecimal after "$"
// or "0x"; nothing may follow; the value must fit the type (hexadecimal may use all bits).
// Floats: blanks around, a sign, digits with the settings' decimal separator, an optional
// exponent ("E" or "e", a sign, digits); no thousands separators.
// Dates: up to three numbers separated by the date separator, in the order of the short
// date format (day-month-year, month-day-year or year-month-day); without the year, the
// current year; a year of one or two digits is 2000..2049 for 0..49 and 1950..1999 for 50..99.
// Times: an hour, optionally followed by the time separator and minutes, then seconds and,
// after the decimal separator, milliseconds; an am/pm marker (the settings' texts, "AM" or
// "PM", any case) may come before or after and makes the hour a 12-hour one (1 to 12).
// Dates and times: a date optionally followed by a time, or a time alone.
#include <QString>
#include <QtGlobal>

struct TFormatSettings;
using TDateTime = double;

int StrToInt(const QString &text);
int StrToIntDef(const QString &text, int defaultValue);
bool TryStrToInt(const QString &text, int &value);

qint64 StrToInt64(const QString &text);
qint64 StrToInt64Def(const QString &text, qint64 defaultValue);
bool TryStrToInt64(const QString &text, qint64 &value);

double StrToFloat(const QString &text);
double StrToFloat(const QString &text, const TFormatSettings &settings);
double StrToFloatDef(const QString &text, double defaultValue);
double StrToFloatDef(const QString &text, double defaultValue, const TFormatSettings &settings);
bool TryStrToFloat(const QString &text, double &value);
bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &settings);

// The one reader of numbers that people and the data layer write as text (a statement's value
// read as text, parameters, option memos, grid cells): the regional form of the settings
// (global ones without the argument). Blanks around, a sign, digits with the decimal
// separator, an optional exponent, and thousands separators in the integer part, each
// followed by exactly three digits and the first group of one to three ("1.234,56");
// anything else is not a number ("", "abc", "1,2,3", "4.30" under the Spanish settings).
bool TryStrToFloatRegional(const QString &text, double &value);
bool TryStrToFloatRegional(const QString &text, double &value, const TFormatSettings &settings);

// The reader of invariant text, whose format fixes "." as the decimal point and has no
// thousands separators: SQL literals, JSON numbers, XML, fixed exchange files. "4.3" reads,
// "4,3" does not.
bool TryStrToFloatInvariant(const QString &text, double &value);

TDateTime StrToDate(const QString &text);
TDateTime StrToDate(const QString &text, const TFormatSettings &settings);
TDateTime StrToDateDef(const QString &text, TDateTime defaultValue);
TDateTime StrToDateDef(const QString &text, TDateTime defaultValue,
                       const TFormatSettings &settings);
bool TryStrToDate(const QString &text, TDateTime &value);
bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &settings);

TDateTime StrToTime(const QString &text);
TDateTime StrToTime(const QString &text, const TFormatSettings &settings);
TDateTime StrToTimeDef(const QString &text, TDateTime defaultValue);
TDateTime StrToTimeDef(const QString &text, TDateTime defaultValue,
                       const TFormatSettings &settings);
bool TryStrToTime(const QString &text, TDateTime &value);
bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &settings);

TDateTime StrToDateTime(const QString &text);
TDateTime StrToDateTime(const QString &text, const TFormatSettings &settings);
TDateTime StrToDateTimeDef(const QString &text, TDateTime defaultValue);
TDateTime StrToDateTimeDef(const QString &text, TDateTime defaultValue,
                           const TFormatSettings &settings);
bool TryStrToDateTime(const QString &text, TDateTime &value);
bool TryStrToDateTime(const QString &text, TDateTime &value, const TFormatSettings &settings);
