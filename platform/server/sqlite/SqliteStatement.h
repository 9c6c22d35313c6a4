#pragma once
// A prepared SQLite statement as the layer's EngineStatement: bindings by position, steps,
// and columns read by the SQL Server type of the translation (decimals and money are kept as
// integers at their scale, dates as "yyyy-mm-dd hh:nn:ss.zzz" text).
#include "platform/server/engine/EngineStatement.h"

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStatement final : public EngineStatement
{
public:
    // Takes `stmt` over (finalized by the destructor), or only uses it when `owned` is false
    // (its keeper finalizes it).
    SqliteStatement(sqlite3 *db, sqlite3_stmt *stmt, bool owned = true);
    ~SqliteStatement() override;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    int parameterCount() const override;
    void bindNull(int index) override;
    void bindInteger(int index, qint64 value) override;
    void bindDouble(int index, double value) override;
    void bindText(int index, const QString &value) override;
    void bindBlob(int index, const QByteArray &value) override;

    bool next() override;
    void reset() override;

    int columnCount() const override;
    QString columnName(int column) const override;
    Variant value(int column, const ColumnReading &reading, bool raw = false) const override;
    void readValue(int column, const ColumnReading &reading, bool raw, Variant &into) const override;
    void readRow(const ColumnReading *readings, int count, bool raw, Variant *into,
                 const Variant *previous = nullptr) const override;

    qint64 rowsChanged() const override;
    int runCount() const override;
    int recompileCount() const override;

    // Running for a caller (stepped and not reset yet).
    bool busy() const;
    // Reset with its bindings cleared, for a new caller.
    void clear();
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    // Room of 64 bytes for the short ASCII text bound to a parameter, made on its first such
    // binding and written over by the next: SQLite reads it there until the parameter is bound
    // again or the statement is finalized, without a copy of its own.
    char *textRoom(int index);

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    bool m_owned;
    std::vector<std::unique_ptr<char[]>> m_texts;
};

} // namespace server
