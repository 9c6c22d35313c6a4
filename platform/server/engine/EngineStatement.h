#pragma once
// One prepared statement of an engine connection, shaped like Qt's QSqlResult: parameters
// bound by position (counted from 1), rows read one at a time, each column read as the
// layer's variant of the SQL Server type the translation gave it. Failures throw EngineError.
// A statement belongs to its connection, which may hand the same object out again for the
// same SQL once the caller has reset it.
#include "platform/server/ServerTypes.h"

#include <QByteArray>
#include <QString>

namespace server {

// How a result column is read: its type, and the scale of the integer a decimal or money
// value is kept as (-1 for other types).
struct ColumnReading
{
    SqlType type = SqlType::Unknown;
    int scale = -1;
};

class EngineStatement
{
public:
    virtual ~EngineStatement() = default;

    virtual int parameterCount() const = 0;
    virtual void bindNull(int index) = 0;
    virtual void bindInteger(int index, qint64 value) = 0;
    virtual void bindDouble(int index, double value) = 0;
    virtual void bindText(int index, const QString &value) = 0;
    virtual void bindBlob(int index, const QByteArray &value) = 0;
    // A variant by its kind: null, integer, float, text, a date as the stored date-time text,
    // bytes as a blob.
    void bind(int index, const Variant &value);

    // The next row: true while there is one. Throws EngineError.
    virtual bool next() = 0;
    // Ready to run again; the bindings stay.
    virtual void reset() = 0;

    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    // A column of the current row as the variant of `reading`'s SQL Server type. With `raw`,
    // a decimal or money value stays the integer it is kept as (an Int64 at the scale).
    virtual Variant value(int column, const ColumnReading &reading, bool raw = false) const = 0;
    // The same written over `into`, a value of a row read before that is no longer needed: an
    // engine may reuse its room (Utf8Values.h).
    virtual void readValue(int column, const ColumnReading &reading, bool raw, Variant &into) const
    {
        into = value(column, reading, raw);
    }
    // The first `count` columns of the current row, column i read as `readings[i]` gives and
    // written over `into[i]` as readValue writes it. `previous`, when given, is the row read
    // just before: an engine may share a text of it that the new row repeats.
    virtual void readRow(const ColumnReading *readings, int count, bool raw, Variant *into,
                         const Variant *previous = nullptr) const
    {
        (void)previous;
        for (int i = 0; i < count; ++i)
            readValue(i, readings[i], raw, into[i]);
    }

    // Rows changed by the statement's last run.
    virtual qint64 rowsChanged() const = 0;

    // How many times the statement was run, and how many times the engine compiled it again
    // for a changed schema: while both stay as they were, nothing changed under it.
    virtual int runCount() const = 0;
    virtual int recompileCount() const = 0;
};

} // namespace server
