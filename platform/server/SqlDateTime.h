#pragma once
// DATETIME values as the server layer keeps them (text "yyyy-mm-dd hh:nn:ss.zzz") and the
// date arithmetic, parts, text forms and CONVERT styles of SQL Server's DATETIME.
#include <QString>
#include <QtGlobal>

namespace server::dates {

struct DateTime
{
    qint64 day = 0; // Julian day number
    int ms = 0;     // milliseconds since midnight
    bool operator==(const DateTime &o) const { return day == o.day && ms == o.ms; }
};

// Order of day, month and year in a numeric date text.
enum class Order { MDY, DMY, YMD };

enum class Part {
    Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond,
    IsoWeek
};

constexpr qint64 kJulian18991230 = 2415019; // TDateTime 0
constexpr qint64 kJulian19000101 = 2415021; // SQL Server's day 0

// "yyyy-mm-dd hh:nn:ss.zzz"; years 1–9999.
QString toStored(const DateTime &dt);
// Reads exactly the stored form.
bool fromStored(const char *text, int length, DateTime *dt);
bool fromStored(const QString &text, DateTime *dt);

// Any text SQL Server converts to DATETIME (us_english): the stored and ISO forms
// ("yyyy-mm-dd", "yyyy-mm-ddThh:mi:ss"), unseparated "yyyymmdd" and "yymmdd", numeric dates
// in `order` ("mm/dd/yyyy", two-digit years too; a four-digit year first always reads
// year, month, day), month names and abbreviations ("18 July 2022", "Jul 18, 2022",
// "2022 Jul 18" …), each with an optional time "hh:mi[:ss[.fff|:mmm]][ AM|PM]" or
// "hh AM|PM", a time alone, or "" (1900-01-01). Two-digit years 00–49 are 20xx, 50–99 19xx.
// The time is kept to the millisecond, unrounded. `outOfRange` is set when the text has a
// valid form but names no date of 1753–9999 (month 13, 30 February …).
bool parse(const QString &text, Order order, DateTime *dt, bool *outOfRange = nullptr);
// A text as a DATETIME value: `parse`, then rounded as SQL Server keeps it.
bool fromText(const QString &text, Order order, DateTime *dt, bool *outOfRange = nullptr);
// The order of numeric dates of a session date format: "dd/mm/yyyy" DMY, "yyyy/mm/dd" YMD,
// anything else MDY.
Order orderOfDateFormat(const QString &format);
// SQL Server keeps DATETIME in ticks of 1/300 s: times round to .000, .003 or .007 of each
// hundredth (.998 → .997, .999 → the next second, crossing into the next day if need be).
DateTime rounded(const DateTime &dt);
// SQL Server's day number: 0 = 1900-01-01, fractions are the time of day.
DateTime fromDayNumber(double days);
double toTDateTime(const DateTime &dt);
DateTime fromTDateTime(double value);
// Within DATETIME's range, 1753-01-01 to 9999-12-31.
bool inRange(const DateTime &dt);

// CONVERT(varchar, datetime, style); false for a style DATETIME has not.
bool format(const DateTime &dt, int style, QString *text);
// Order of the date in a text converted with CONVERT(datetime, text, style).
bool orderOfStyle(int style, Order *order);

// Date part names and abbreviations ("year", "yy", "yyyy", "dw" …), case-insensitive.
bool parsePart(const QString &name, Part *part);
// The full name of a part ("year", "dayofyear", "iso_week" …).
QString partName(Part part);
// DATEADD; false on overflow.
bool add(Part part, qint64 n, const DateTime &dt, DateTime *result);
// DATEDIFF: boundaries of `part` crossed from a to b.
qint64 diff(Part part, const DateTime &a, const DateTime &b);
// DATEPART, with SET DATEFIRST 7.
int part(Part part, const DateTime &dt);
// DATENAME in us_english: the month and weekday by name ("July", "Monday"), any other part
// as the text of its number.
QString partText(Part part, const DateTime &dt);

} // namespace server::dates
