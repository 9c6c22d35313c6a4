#pragma once
// Thin access to the SQLite C API for the storage side of the server layer: quoting,
// a statement that finalizes itself, and running SQL that throws SQL Server-style errors.
#include <QByteArray>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace server::sqlite {

// "name" with inner double quotes doubled: safe for any table, index or schema name.
QString quoteIdentifier(const QString &name);
// 'text' with inner single quotes doubled.
QString quoteLiteral(const QString &text);

// Opens a database file the way every connection of the server uses it: WAL, foreign keys
// off, synchronous NORMAL, a busy timeout of 10 s. `create` allows a new file. Throws
// ServerError (50000 with SQLite's text) when it cannot.
sqlite3 *open(const QString &file, bool create);
constexpr int kBusyTimeoutMs = 10000;

// Runs SQL without results (several statements allowed); throws ServerError on failure.
void exec(sqlite3 *db, const QString &sql);

// A prepared statement owned by the caller; finalized by the destructor.
class Statement
{
public:
    // Throws ServerError (through errorFromSqlite) when the SQL does not compile.
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds by position, counted from 1: null, qint64, double, QString, QByteArray (blob).
    Statement &bind(int index, const QVariant &value);
    // Next row: true while there is one; throws ServerError on failure.
    bool next();
    // Runs to the end (data-changing statements).
    void run();
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;

    sqlite3_stmt *handle() const { return m_stmt; }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// The first column of the first row of a query as an integer; `fallback` when there is none.
qint64 scalarInteger(sqlite3 *db, const QString &sql, qint64 fallback = 0);

} // namespace server::sqlite
