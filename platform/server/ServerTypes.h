#pragma once
// Public value types of the SQL server layer: result columns, result sets and the
// SQL Server-style error every failure is reported with.
#include "platform/rtl/Variant.h"

#include <QList>
#include <QString>
#include <stdexcept>

namespace server {

// SQL Server type family of a column or expression, as the catalogue declares it.
enum class SqlType {
    Unknown,
    Char, VarChar, NChar, NVarChar, Text, NText,
    Bit, TinyInt, SmallInt, Int, BigInt,
    Decimal, Numeric, Money, Float, Real,
    DateTime, Date,
    Image, VarBinary,
    UniqueIdentifier
};

// The SQL Server name of a type ("varchar", "decimal" …), lower case.
QString sqlTypeName(SqlType t);
// Parses a SQL Server type name ("VARCHAR", "nvarchar", "INTEGER" …); Unknown when unknown.
SqlType sqlTypeFromName(const QString &name);
// Asked of every value a result row reads, so they are inline.
inline bool isTextType(SqlType t)
{
    switch (t) {
    case SqlType::Char: case SqlType::VarChar: case SqlType::NChar: case SqlType::NVarChar:
    case SqlType::Text: case SqlType::NText:
        return true;
    default:
        return false;
    }
}

inline bool isIntegerType(SqlType t)
{
    switch (t) {
    case SqlType::TinyInt: case SqlType::SmallInt: case SqlType::Int: case SqlType::BigInt:
        return true;
    default:
        return false;
    }
}

bool isNumericType(SqlType t); // integers, decimals, money and floats (not bit)
bool isDateType(SqlType t);    // datetime and date

struct ColumnInfo
{
    QString name;        // name of the result column (alias or column name)
    QString baseTable;   // table the column reads from, empty for expressions
    QString baseColumn;  // column of baseTable, empty for expressions
    QString baseDatabase;// database of baseTable
    SqlType type = SqlType::Unknown;
    int size = 0;        // declared length of text columns (-1 for MAX), bytes otherwise
    int precision = 0;   // decimal precision
    int scale = 0;       // decimal scale
    bool nullable = true;
    bool isKey = false;      // part of the base table's primary key
    bool isIdentity = false; // IDENTITY column of the base table
};

struct ResultSet
{
    QList<ColumnInfo> columns;
    QList<QList<Variant>> rows;
};

// What one batch returned: every result set in order, and the rows touched by the last
// data-changing statement (@@ROWCOUNT).
struct ExecResult
{
    QList<ResultSet> resultSets;
    qint64 rowsAffected = -1;
};

// An error with a SQL Server message text. `number` is SQL Server's error number where one
// applies (208 invalid object, 207 invalid column, 2627 primary key, 515 null, 245/8114
// conversion, 102 syntax, 1205/1222 lock), 50000 otherwise.
class ServerError : public std::runtime_error
{
public:
    ServerError(int number, const QString &message);
    int number() const { return m_number; }
    QString message() const { return m_message; }

private:
    int m_number;
    QString m_message;
};

} // namespace server
