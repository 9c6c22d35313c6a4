/*
 * Turns TDateTime day numbers into the stored date-time text and back through dates::DateTime, and
 * rounds day numbers with dates::rounded(). Dates outside 0001-01-01 to 9999-12-31 give a null
 * text.
 */
#include "platform/server/Builtins.h"

#include "platform/server/SqlDateTime.h"

#include <cmath>

namespace server {

QString toStoredDateTime(double dateTime)
{
    // A coarse limit keeps NaN and huge values from the conversion; the exact calendar bounds are
    // tested on dt.day.
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6)
        return QString();
    const dates::DateTime dt = dates::fromTDateTime(dateTime);
    static const qint64 first = dates::kJulian18991230 - 693593; // 0001-01-01
    if (dt.day < first || dt.day > dates::kJulian18991230 + 2958465) // 9999-12-31
        return QString();
    return dates::toStored(dt);
}

bool fromStoredDateTime(const QString &text, double *dateTime)
{
    const QByteArray bytes = text.toLatin1();
    return fromStoredDateTime(bytes.constData(), int(bytes.size()), dateTime);
}

bool fromStoredDateTime(const char *text, int length, double *dateTime)
{
    dates::DateTime dt;
    if (!text || !dates::fromStored(text, length, &dt))
        return false;
    // A null dateTime asks only whether the text is well formed.
    if (dateTime)
        *dateTime = dates::toTDateTime(dt);
    return true;
}

double toSqlDateTime(double dateTime)
{
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3.0e6)
        return dateTime;
    return dates::toTDateTime(dates::rounded(dates::fromTDateTime(dateTime)));
}

} // namespace server
