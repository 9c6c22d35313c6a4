// Values between SQLite and the server's variants: a column read as the variant of its SQL
// Server type, a variant bound to a statement's parameter, and a value converted to the type
// a variable was declared with. Decimal and money values may travel as the integer they are
// kept as (at the type's scale), so that they stay exact.
#include "platform/server/ValueConversion.h"

#include "platform/server/Builtins.h"
#include "platform/server/DecimalTypes.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDateTime.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/SqlTranslator.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace server {

using namespace sql;

namespace {

QString columnText(sqlite3_stmt *st, int i)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, i));
}

Variant integerVariant(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return Variant(int(v));
    return Variant(v);
}

} // namespace

void bindValue(sqlite3_stmt *st, int index, const Variant &v)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Array:
        sqlite3_bind_null(st, index);
        return;
    case VarType::Byte:
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        sqlite3_bind_int64(st, index, v.toInt64());
        return;
    case VarType::Boolean:
        sqlite3_bind_int(st, index, v.toBool() ? 1 : 0);
        return;
    case VarType::Double:
    case VarType::Currency:
        sqlite3_bind_double(st, index, v.toDouble());
        return;
    case VarType::String: {
        const QString s = v.toString();
        sqlite3_bind_text16(st, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case VarType::Date: {
        const QByteArray s = toStoredDateTime(toSqlDateTime(v.toDateTime())).toUtf8();
        sqlite3_bind_text(st, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
        return;
    }
    case VarType::Bytes: {
        const QByteArray b = v.toBytes();
        sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

ColumnReading readingOf(const ColumnInfo &c)
{
    ColumnReading r;
    r.type = c.type;
    if (decimals::isScaled(c.type)) {
        TypeInfo t;
        t.type = c.type;
        t.scale = c.scale;
        r.scale = decimals::scaleOf(t);
    }
    return r;
}

bool scaledInteger(sqlite3_stmt *st, int i, int scale, qint64 *out)
{
    const int storage = sqlite3_column_type(st, i);
    if (storage == SQLITE_INTEGER) {
        *out = sqlite3_column_int64(st, i);
        return true;
    }
    decimal::Int128 v = 0;
    const decimal::Status status = storage == SQLITE_FLOAT
        ? decimal::fromDouble(sqlite3_column_double(st, i), scale, &v)
        : decimal::parse(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                           sqlite3_column_bytes(st, i)),
                         scale, false, true, &v);
    if (status != decimal::Status::Ok || !decimal::fits(v, 38))
        return false;
    *out = qint64(v);
    return true;
}

Variant columnValue(sqlite3_stmt *st, int i, const ColumnReading &column, bool raw)
{
    const int storage = sqlite3_column_type(st, i);
    if (storage == SQLITE_NULL)
        return Variant::null();
    const SqlType type = column.type;
    if (column.scale >= 0) {
        qint64 v = 0;
        if (!scaledInteger(st, i, column.scale, &v))
            return Variant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
        if (raw)
            return Variant(v);
        if (type == SqlType::Money)
            return Variant::fromCurrency(decimal::toDouble(v, 4)); // exact below 900 000 million
        return Variant(decimal::toDouble(v, column.scale));
    }
    switch (type) {
    case SqlType::Bit:
        if (storage == SQLITE_TEXT) {
            const QString t = columnText(st, i).trimmed();
            return Variant(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.toDouble() != 0);
        }
        return Variant(sqlite3_column_double(st, i) != 0);
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt:
        if (storage == SQLITE_INTEGER)
            return integerVariant(sqlite3_column_int64(st, i));
        if (storage == SQLITE_FLOAT)
            return integerVariant(qint64(std::trunc(sqlite3_column_double(st, i))));
        if (storage == SQLITE_TEXT) {
            bool ok = false;
            const qint64 v = columnText(st, i).trimmed().toLongLong(&ok);
            if (ok)
                return integerVariant(v);
            return Variant(columnText(st, i));
        }
        break;
    case SqlType::Decimal:
    case SqlType::Numeric:
    case SqlType::Money:
    case SqlType::Float:
    case SqlType::Real:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return Variant(sqlite3_column_double(st, i));
        if (storage == SQLITE_TEXT) {
            bool ok = false;
            const double v = columnText(st, i).trimmed().toDouble(&ok);
            if (ok)
                return Variant(v);
            return Variant(columnText(st, i));
        }
        break;
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::NChar:
    case SqlType::NVarChar:
    case SqlType::Text:
    case SqlType::NText:
    case SqlType::UniqueIdentifier:
        if (storage != SQLITE_BLOB)
            return Variant(columnText(st, i));
        break;
    case SqlType::DateTime:
    case SqlType::Date:
        if (storage == SQLITE_TEXT) {
            double dt = 0;
            const QString text = columnText(st, i);
            if (fromStoredDateTime(text, &dt))
                return Variant::fromDateTime(dt);
            return Variant(text);
        }
        break;
    case SqlType::Image:
    case SqlType::VarBinary: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(st, i));
        return Variant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    case SqlType::Unknown:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return integerVariant(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(st, i));
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(st, i));
        return Variant(QByteArray(p, sqlite3_column_bytes(st, i)));
    }
    default:
        return Variant(columnText(st, i));
    }
}

Variant scaledToDeclaredType(qint64 v, int scale, const TypeInfo &t)
{
    if (decimals::isScaled(t)) {
        decimal::Int128 x = 0;
        if (decimal::rescale(v, scale, decimals::scaleOf(t), false, &x) != decimal::Status::Ok
            || !decimal::fits(x, decimals::precisionOf(t)))
            throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
        return Variant(qint64(x));
    }
    if (isIntegerType(t.type)) {
        decimal::Int128 whole = 0;
        decimal::rescale(v, scale, 0, true, &whole);
        return t.type == SqlType::BigInt ? Variant(qint64(whole)) : Variant(int(whole));
    }
    if (t.type == SqlType::Bit)
        return Variant(v != 0);
    if (isTextType(t.type)) {
        QString s = decimal::text(v, scale);
        if (t.size > 0 && s.size() > t.size)
            throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting numeric to data type varchar."));
        return Variant(s);
    }
    return Variant(decimal::toDouble(v, scale));
}

Variant toScaled(const Variant &v, const TypeInfo &t)
{
    const int scale = decimals::scaleOf(t);
    decimal::Int128 x = 0;
    decimal::Status status;
    switch (v.type()) {
    case VarType::String:
        status = decimal::parse(v.toString(), scale, t.type == SqlType::Money, false, &x);
        if (status == decimal::Status::Invalid)
            throw ServerError(8114, QStringLiteral("Error converting data type varchar to numeric."));
        break;
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date:
        status = decimal::fromDouble(v.toDouble(), scale, &x);
        break;
    case VarType::Boolean:
        status = decimal::rescale(v.toBool() ? 1 : 0, 0, scale, false, &x);
        break;
    default:
        status = decimal::rescale(v.toInt64(), 0, scale, false, &x);
        break;
    }
    if (status != decimal::Status::Ok || !decimal::fits(x, decimals::precisionOf(t)))
        throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting expression to data type numeric."));
    return Variant(qint64(x));
}

Variant toDeclaredType(const Variant &v, const TypeInfo &t, const QString &dateFormat, int scale)
{
    if (v.isNullOrEmpty())
        return Variant::null();
    if (scale >= 0 && v.type() == VarType::Int64)
        return scaledToDeclaredType(v.toInt64(), scale, t);
    if (decimals::isScaled(t))
        return toScaled(v, t);
    switch (t.type) {
    case SqlType::Bit:
        if (v.isText()) {
            const QString s = v.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return Variant(true);
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return Variant(false);
            bool ok = false;
            const double d = s.toDouble(&ok);
            if (!ok)
                throw errors::conversionFailed(QStringLiteral("varchar"), s, QStringLiteral("bit"));
            return Variant(d != 0);
        }
        return Variant(v.toDouble() != 0);
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt: {
        qint64 n = 0;
        if (v.isText()) {
            bool ok = false;
            n = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw errors::conversionFailed(QStringLiteral("varchar"), v.toString(), sqlTypeName(t.type));
        } else if (v.type() == VarType::Double || v.type() == VarType::Currency) {
            n = qint64(std::trunc(v.toDouble()));
        } else {
            n = v.toInt64();
        }
        return t.type == SqlType::BigInt ? Variant(n) : integerVariant(n);
    }
    case SqlType::Decimal:
    case SqlType::Numeric:
    case SqlType::Money:
    case SqlType::Float:
    case SqlType::Real: {
        double x = 0;
        if (v.isText()) {
            bool ok = false;
            x = v.toString().trimmed().toDouble(&ok);
            if (!ok)
                throw ServerError(8114, QStringLiteral("Error converting data type varchar to %1.")
                                            .arg(sqlTypeName(t.type)));
        } else {
            x = v.toDouble();
        }
        if (t.type == SqlType::Decimal || t.type == SqlType::Numeric || t.type == SqlType::Money) {
            const int scale = t.type == SqlType::Money ? 4 : t.scale;
            const double f = std::pow(10.0, scale);
            x = std::round(x * f) / f;
        }
        return Variant(x);
    }
    case SqlType::Char:
    case SqlType::VarChar:
    case SqlType::NChar:
    case SqlType::NVarChar:
    case SqlType::Text:
    case SqlType::NText:
    case SqlType::UniqueIdentifier: {
        QString s;
        if (v.isDateTime())
            s = toStoredDateTime(v.toDateTime());
        else if (v.type() == VarType::Double || v.type() == VarType::Currency)
            s = QString::number(v.toDouble(), 'g', 15);
        else if (v.type() == VarType::Boolean)
            s = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else
            s = v.toString();
        if (t.size > 0 && s.size() > t.size)
            s.truncate(t.size);
        // char(n) and nchar(n) hold n characters, blank-padded (char alone is char(1)).
        if (t.type == SqlType::Char || t.type == SqlType::NChar) {
            const int n = t.size > 0 ? t.size : 1;
            if (s.size() < n)
                s += QString(n - s.size(), u' ');
        }
        return Variant(s);
    }
    case SqlType::DateTime: {
        if (v.isDateTime())
            return Variant::fromDateTime(toSqlDateTime(v.toDateTime()));
        if (v.isText()) {
            double dt = 0;
            QString stored;
            bool outOfRange = false;
            if (!dateLiteralToStored(v.toString(), dateFormat, &stored, &outOfRange)
                || !fromStoredDateTime(stored, &dt))
                throw outOfRange ? errors::dateOutOfRange() : errors::dateConversionFailed();
            return Variant::fromDateTime(dt);
        }
        // A number is days since 01/01/1900, as SQL Server reads it.
        return Variant::fromDateTime(toSqlDateTime(v.toDouble() + 2.0));
    }
    case SqlType::Date: {
        // A text reads as a date without its time (not rounded first); other values lose
        // the time of their date-time: the whole days of a TDateTime.
        if (v.isText()) {
            dates::DateTime dt;
            bool outOfRange = false;
            if (!dates::parse(v.toString(), dates::orderOfDateFormat(dateFormat), &dt, &outOfRange))
                throw outOfRange ? errors::dateOutOfRange() : errors::dateConversionFailed();
            dt.ms = 0;
            return Variant::fromDateTime(dates::toTDateTime(dt));
        }
        const Variant dt = toDeclaredType(v, TypeInfo{SqlType::DateTime, 0, 0, 0, true}, dateFormat);
        return Variant::fromDateTime(std::trunc(dt.toDateTime()));
    }
    case SqlType::Image:
    case SqlType::VarBinary:
        return Variant(v.toBytes());
    case SqlType::Unknown:
        break;
    }
    return v;
}
} // namespace server
