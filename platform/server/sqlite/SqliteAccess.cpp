/*
 * Opens SQLite databases with one set of options and wraps prepared statements so that a failure
 * surfaces as a ServerError. A Statement is compiled by its constructor, bound by position from 1,
 * stepped with next() or run(), and read by column from 0 while it stands on a row. To run it
 * again with new values, reset() comes first. The sqlite3 handle is borrowed throughout: whoever
 * called open() closes it, after its statements are gone.
 */
#include "platform/server/sqlite/SqliteAccess.h"

#include "platform/server/sqlite/SqliteErrors.h"

#include <sqlite3.h>

#include <mutex>

namespace server::sqlite {

QString quoteIdentifier(const QString &name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString quoteLiteral(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

sqlite3 *open(const QString &file, bool create)
{
    // SQLite counts the memory it holds, under a lock of its own at every allocation, unless
    // told before it starts; nothing here asks for the count.
    static std::once_flag sinCuenta;
    // sqlite3_config is accepted only before SQLite starts, hence once per process and ahead of
    // the first open made here.
    std::call_once(sinCuenta, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX
        | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied before the handle is closed, because its text belongs to the
        // handle.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db))
                                   : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw ServerError(50000, QStringLiteral("Cannot open the database file '%1': %2")
                                     .arg(file, message));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    try {
        exec(db, QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; "
                                "PRAGMA foreign_keys = OFF"));
    } catch (...) {
        // The caller has not received the handle yet, so it must be closed here or it would leak.
        sqlite3_close_v2(db);
        throw;
    }
    return db;
}

void exec(sqlite3 *db, const QString &sql)
{
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw errorFromSqlite(db, rc);
}

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db)
{
    // Only the first statement of the text is compiled; whatever follows it is ignored. Text
    // without a statement, such as a comment alone, succeeds and leaves m_stmt null.
    const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The error is built before the finalize. The destructor does not run when a constructor
        // throws, so the statement is cleaned up here.
        ServerError error = errorFromSqlite(db, rc);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw error;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement &Statement::bind(int index, const QVariant &value)
{
    if (!m_stmt)
        return *this;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(m_stmt, index);
        break;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::Bool: case QMetaType::Long:
        sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        // SQLite copies the bytes, because the local array is gone before the statement runs.
        sqlite3_bind_blob64(m_stmt, index, b.constData(), sqlite3_uint64(b.size()),
                            SQLITE_TRANSIENT);
        break;
    }
    default:
        // A typed variant that holds no value binds NULL; any other type is bound as its text in
        // UTF-8.
        if (value.isNull()) {
            sqlite3_bind_null(m_stmt, index);
        } else {
            const QByteArray t = value.toString().toUtf8();
            sqlite3_bind_text64(m_stmt, index, t.constData(), sqlite3_uint64(t.size()),
                                SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
    return *this;
}

bool Statement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The error is taken while the statement still has it; the reset then frees its locks and lets
    // it be run again.
    ServerError error = errorFromSqlite(m_db, rc, m_stmt);
    sqlite3_reset(m_stmt);
    throw error;
}

void Statement::run()
{
    while (next()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // sqlite3_reset alone keeps the bound values, so without this a parameter not bound again
    // would carry over from the last run.
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::text(int column) const
{
    // The text first, then its byte count, because the first call may convert the column.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

QByteArray Statement::blob(int column) const
{
    const auto *p = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    return p ? QByteArray(p, sqlite3_column_bytes(m_stmt, column)) : QByteArray();
}

qint64 scalarInteger(sqlite3 *db, const QString &sql, qint64 fallback)
{
    Statement st(db, sql);
    // A first row whose value is NULL also gives the fallback, as with MAX over an empty table.
    if (st.next() && !st.isNull(0))
        return st.integer(0);
    return fallback;
}

} // namespace server::sqlite
