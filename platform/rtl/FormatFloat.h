#pragma once
// Numbers to text as the run-time library writes them. The forms without a settings argument
// use the global FormatSettings.
//
// FormatFloat masks: up to three sections separated by ";" for positive, negative and zero
// values (an empty or missing section falls back to the first, which then writes a "-" in
// front of a negative value; a value that rounds to zero at the shown digits takes the zero
// section); "0" a digit always written, "#" a digit written only when significant, "." the
// place of the decimal separator, "," anywhere asks for thousands separators, "E+" "E-"
// "e+" "e-" followed by zeros the exponent (a "+" always writes the sign, a "-" only when
// negative; the zeros give its least number of digits, at most four); text between '…' or
// "…" and any other character are written as they are. The shown digits are rounded half
// away from zero. An empty mask gives FloatToStr's general format; so does a value of 1E18
// or more under a mask without exponent.
#include <QString>
#include <QtGlobal>

struct TFormatSettings;

QString FormatFloat(const QString &format, double value);
QString FormatFloat(const QString &format, double value, const TFormatSettings &settings);

// FormatFloat on a currency amount: the value is first rounded to four decimals.
QString FormatCurr(const QString &format, double value);
QString FormatCurr(const QString &format, double value, const TFormatSettings &settings);

// FormatFloat on an exact decimal, the integer `units` at `scale` decimals (units / 10^scale):
// the mask rounds its own digits, never those of the nearest float; an empty mask writes it
// as DecimalToStr does.
QString FormatDecimal(const QString &format, qint64 units, int scale);
QString FormatDecimal(const QString &format, qint64 units, int scale, const TFormatSettings &settings);

// An exact decimal with all its significant digits (at most 19), in fixed notation without
// trailing zeros: 9999999999999999,99; 0,000000000000000005.
QString DecimalToStr(qint64 units, int scale);
QString DecimalToStr(qint64 units, int scale, const TFormatSettings &settings);

// The general format with 15 significant digits: fixed notation while the value has at most
// 15 integer digits and is at least 0.00001, else "1,5E-7" / "1E20"; "INF", "-INF", "NAN".
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings &settings);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// precision: significant digits (1 to 18). digits: ffGeneral and ffExponent, least digits of
// the exponent (0 to 4); ffFixed, ffNumber and ffCurrency, decimals (0 to 18).
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &settings);

// A currency amount (four decimals) in the general format.
QString CurrToStr(double value);
QString CurrToStr(double value, const TFormatSettings &settings);

QString IntToStr(qint64 value);
// Upper-case hexadecimal with at least `digits` digits; a negative value as its 64-bit
// two's complement.
QString IntToHex(qint64 value, int digits);
