#pragma once
// Values between SQLite and the server's variants: a result column read as the variant of its
// SQL Server type, a variant bound to a statement's parameter, and a value converted to the
// type a variable was declared with. A decimal or money value may travel as the integer it is
// kept as (an Int64 at its type's scale), so that it reaches a variable exactly.
#include "platform/server/ServerTypes.h"

struct sqlite3_stmt;

namespace server {

namespace sql {
struct TypeInfo;
}

// How a result column is read: its type, and the scale of the integer a decimal or money
// value is kept as (-1 for other types).
struct ColumnReading
{
    SqlType type = SqlType::Unknown;
    int scale = -1;
};

ColumnReading readingOf(const ColumnInfo &c);

// A decimal or money value as the integer it is kept as, from whatever SQLite holds.
bool scaledInteger(sqlite3_stmt *st, int i, int scale, qint64 *out);

// A value of SQLite as the variant of the column's SQL Server type. With `raw`, a decimal or
// money value stays the integer it is kept as (an Int64 at the column's scale).
Variant columnValue(sqlite3_stmt *st, int i, const ColumnReading &column, bool raw = false);

// Binds a variant to parameter `index` (1-based): null, integer, float, text, a date as the
// stored date-time text, bytes as a blob.
void bindValue(sqlite3_stmt *st, int index, const Variant &v);

// A decimal or money value kept as an integer at `scale` (see columnValue's raw form), as
// the variable type `t` holds it.
Variant scaledToDeclaredType(qint64 v, int scale, const sql::TypeInfo &t);

// A plain value as the integer a decimal or money variable of type `t` keeps.
Variant toScaled(const Variant &v, const sql::TypeInfo &t);

// A value assigned to a variable takes the variable's declared type. `scale` >= 0: `v` is a
// decimal or money value kept as an integer at that scale.
Variant toDeclaredType(const Variant &v, const sql::TypeInfo &t, const QString &dateFormat, int scale = -1);

} // namespace server
