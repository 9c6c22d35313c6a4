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

// A decimal value kept as an integer at `scale`, as the server's clients read it: a float
// while it has at most 15 significant digits (trailing zeros of its decimals not counted),
// which a float holds; beyond, the exact value that a float would round: the integer of a
// NUMERIC(p,0) (999999999999999999), else the exact decimal (9999999999999999.99 in a
// DECIMAL(18,2)).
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
