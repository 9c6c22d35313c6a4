#pragma once
// Values of the server's variants: how a result column is read by its SQL Server type, and a
// value converted to the type a variable was declared with. A decimal or money value may
// travel as the integer it is kept as (an Int64 at its type's scale), so that it reaches a
// variable exactly.
#include "platform/server/ServerTypes.h"
#include "platform/server/engine/EngineStatement.h"

namespace server {

namespace sql {
struct TypeInfo;
}

ColumnReading readingOf(const ColumnInfo &c);

// A decimal value kept as an integer at `scale`, as the server's clients read it: a float,
// or the exact integer for a whole number of more than 15 digits, which a float would round
// (999999999999999999 in a NUMERIC).
Variant decimalValue(qint64 v, int scale);

// A decimal or money value kept as an integer at `scale` (see EngineStatement::value's raw form), as
// the variable type `t` holds it.
Variant scaledToDeclaredType(qint64 v, int scale, const sql::TypeInfo &t);

// A plain value as the integer a decimal or money variable of type `t` keeps.
Variant toScaled(const Variant &v, const sql::TypeInfo &t);

// A value assigned to a variable takes the variable's declared type. `scale` >= 0: `v` is a
// decimal or money value kept as an integer at that scale.
Variant toDeclaredType(const Variant &v, const sql::TypeInfo &t, const QString &dateFormat, int scale = -1);

} // namespace server
