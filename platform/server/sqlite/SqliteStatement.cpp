// SQLite statements behind the layer's EngineStatement. A column is read as the variant of the
// SQL Server type the translation gave it, whatever SQLite holds: decimals and money as the
// integers they are kept as (or, in older files, a float or a text), dates as their stored
// text.
#include "platform/server/sqlite/SqliteStatement.h"

#include "platform/server/Builtins.h"
#include "platform/server/ServerTypes.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/ValueConversion.h"
#include "platform/server/engine/Utf8Values.h"
#include "platform/server/sqlite/SqliteErrors.h"

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace server {

namespace {

constexpr qsizetype kTextRoom = 64;

// The value of a column is read through its sqlite3_value: one look-up of the column, then
// plain reads of the value (the statement's connection is used by one thread at a time).
QString columnText(sqlite3_value *value)
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(p, sqlite3_value_bytes(value));
}

Variant integerVariant(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return Variant(int(v));
    return Variant(v);
}

// A decimal or money value as the integer it is kept as, from whatever SQLite holds.
bool scaledInteger(sqlite3_value *value, int storage, int scale, qint64 *out)
{
    if (storage == SQLITE_INTEGER) {
        *out = sqlite3_value_int64(value);
        return true;
    }
    decimal::Int128 v = 0;
    const decimal::Status status = storage == SQLITE_FLOAT
        ? decimal::fromDouble(sqlite3_value_double(value), scale, &v)
        : decimal::parse(columnText(value), scale, false, true, &v);
    if (status != decimal::Status::Ok || !decimal::fits(v, 38))
        return false;
    *out = qint64(v);
    return true;
}

// A value of SQLite as the variant of the column's SQL Server type.
Variant storedValue(sqlite3_value *value, int storage, const ColumnReading &column, bool raw)
{
    if (storage == SQLITE_NULL)
        return Variant::null();
    const SqlType type = column.type;
    if (column.scale >= 0) {
        qint64 v = 0;
        if (!scaledInteger(value, storage, column.scale, &v))
            return Variant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value))));
        if (raw)
            return Variant(v);
        if (type == SqlType::Money)
            return Variant::fromCurrency(decimal::toDouble(v, 4)); // exact below 900 000 million
        return decimalValue(v, column.scale);
    }
    switch (type) {
    case SqlType::Bit:
        if (storage == SQLITE_TEXT) {
            const QString t = columnText(value).trimmed();
            return Variant(t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t.toDouble() != 0);
        }
        return Variant(sqlite3_value_double(value) != 0);
    case SqlType::TinyInt:
    case SqlType::SmallInt:
    case SqlType::Int:
    case SqlType::BigInt:
        if (storage == SQLITE_INTEGER)
            return integerVariant(sqlite3_value_int64(value));
        if (storage == SQLITE_FLOAT)
            return integerVariant(qint64(std::trunc(sqlite3_value_double(value))));
        if (storage == SQLITE_TEXT) {
            bool ok = false;
            const qint64 v = columnText(value).trimmed().toLongLong(&ok);
            if (ok)
                return integerVariant(v);
            return Variant(columnText(value));
        }
        break;
    case SqlType::Decimal:
    case SqlType::Numeric:
    case SqlType::Money:
    case SqlType::Float:
    case SqlType::Real:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return Variant(sqlite3_value_double(value));
        if (storage == SQLITE_TEXT) {
            bool ok = false;
            const double v = columnText(value).trimmed().toDouble(&ok);
            if (ok)
                return Variant(v);
            return Variant(columnText(value));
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
            return Variant(columnText(value));
        break;
    case SqlType::DateTime:
    case SqlType::Date:
        if (storage == SQLITE_TEXT) {
            // The stored form is read from SQLite's own bytes; any other text is handed over.
            const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(value));
            double dt = 0;
            if (fromStoredDateTime(p, sqlite3_value_bytes(value), &dt))
                return Variant::fromDateTime(dt);
            return Variant(columnText(value));
        }
        break;
    case SqlType::Image:
    case SqlType::VarBinary: {
        const auto *p = static_cast<const char *>(sqlite3_value_blob(value));
        return Variant(QByteArray(p, sqlite3_value_bytes(value)));
    }
    case SqlType::Unknown:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return integerVariant(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return Variant(sqlite3_value_double(value));
    case SQLITE_BLOB: {
        const auto *p = static_cast<const char *>(sqlite3_value_blob(value));
        return Variant(QByteArray(p, sqlite3_value_bytes(value)));
    }
    default:
        return Variant(columnText(value));
    }
}

Variant columnValue(sqlite3_stmt *st, int i, const ColumnReading &column, bool raw)
{
    sqlite3_value *value = sqlite3_column_value(st, i);
    return storedValue(value, sqlite3_value_type(value), column, raw);
}

// Types whose stored texts columnValue reads as the text itself.
bool readsTextAsText(SqlType type)
{
    return isTextType(type) || type == SqlType::UniqueIdentifier || type == SqlType::Unknown;
}

// Types whose stored integers columnValue reads as the integer itself.
bool readsIntegerAsInteger(SqlType type)
{
    return isIntegerType(type) || type == SqlType::Unknown;
}

// A stored value written over `into`, a value no longer needed: texts read as text and whole
// numbers, most of the columns read, without a variant between (a text into the room of the
// text it replaces, Utf8Values.h); the rest as columnValue reads them.
void readInto(sqlite3_value *value, int storage, const ColumnReading &reading, bool raw, Variant &into)
{
    if (reading.scale < 0) {
        if (storage == SQLITE_TEXT && readsTextAsText(reading.type)) {
            assignUtf8(into, reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
            return;
        }
        if (storage == SQLITE_INTEGER && readsIntegerAsInteger(reading.type)) {
            replaceValue(into, integerVariant(sqlite3_value_int64(value)));
            return;
        }
    }
    replaceValue(into, storedValue(value, storage, reading, raw));
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3 *db, sqlite3_stmt *stmt, bool owned) : m_db(db), m_stmt(stmt), m_owned(owned) {}

SqliteStatement::~SqliteStatement()
{
    if (m_owned) sqlite3_finalize(m_stmt);
}

int SqliteStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

void SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

void SqliteStatement::bindInteger(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteStatement::bindDouble(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
}

void SqliteStatement::bindText(int index, const QString &value)
{
    // A short ASCII text, as most bound texts are, is handed over as the UTF-8 it already is
    // byte for byte, which SQLite takes without converting it, from the parameter's own room
    // in a statement this one finalizes (SQLite copies it otherwise).
    const qsizetype n = value.size();
    if (n <= kTextRoom) {
        const ushort *c = value.utf16();
        qsizetype i = 0;
        while (i < n && c[i] < 0x80)
            ++i;
        if (i == n) {
            char local[kTextRoom];
            char *room = m_owned ? textRoom(index) : nullptr;
            char *ascii = room ? room : local;
            for (i = 0; i < n; ++i)
                ascii[i] = char(c[i]);
            sqlite3_bind_text(m_stmt, index, ascii, int(n), room ? SQLITE_STATIC : SQLITE_TRANSIENT);
            return;
        }
    }
    sqlite3_bind_text16(m_stmt, index, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
}

char *SqliteStatement::textRoom(int index)
{
    if (index < 1 || index > parameterCount())
        return nullptr;
    if (m_texts.empty())
        m_texts.resize(size_t(parameterCount()));
    std::unique_ptr<char[]> &room = m_texts[size_t(index - 1)];
    if (!room)
        room = std::make_unique<char[]>(kTextRoom);
    return room.get();
}

void SqliteStatement::bindBlob(int index, const QByteArray &value)
{
    sqlite3_bind_blob(m_stmt, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
}

bool SqliteStatement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw engineErrorFromSqlite(m_db, rc, m_stmt);
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
}

void SqliteStatement::clear()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool SqliteStatement::busy() const
{
    return sqlite3_stmt_busy(m_stmt);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

Variant SqliteStatement::value(int column, const ColumnReading &reading, bool raw) const
{
    return columnValue(m_stmt, column, reading, raw);
}

void SqliteStatement::readValue(int column, const ColumnReading &reading, bool raw, Variant &into) const
{
    sqlite3_value *value = sqlite3_column_value(m_stmt, column);
    readInto(value, sqlite3_value_type(value), reading, raw, into);
}

void SqliteStatement::readRow(const ColumnReading *readings, int count, bool raw, Variant *into,
                              const Variant *previous) const
{
    for (int i = 0; i < count; ++i) {
        sqlite3_value *value = sqlite3_column_value(m_stmt, i);
        const int storage = sqlite3_value_type(value);
        if (previous && storage == SQLITE_TEXT && readings[i].scale < 0 && readsTextAsText(readings[i].type)
            && shareUtf8(into[i], reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value),
                         previous[i]))
            continue;
        readInto(value, storage, readings[i], raw, into[i]);
    }
}

qint64 SqliteStatement::rowsChanged() const
{
    return sqlite3_changes64(m_db);
}

int SqliteStatement::runCount() const
{
    return sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_RUN, 0);
}

int SqliteStatement::recompileCount() const
{
    return sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

} // namespace server
