/*
 * Turns a variant into one of the typed binds that each engine implements, so an engine need not
 * know the variant's kinds.
 */
#include "platform/server/engine/EngineStatement.h"

#include "platform/server/Builtins.h"
#include "platform/server/SqlDecimal.h"

namespace server {

void EngineStatement::bind(int index, const Variant &v)
{
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
    case VarType::Array:
        bindNull(index);
        return;
    // These kinds share one 64-bit bind, so the width of the integer is not passed on to the
    // engine.
    case VarType::Byte:
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Int64:
        bindInteger(index, v.toInt64());
        return;
    case VarType::Boolean:
        bindInteger(index, v.toBool() ? 1 : 0);
        return;
    case VarType::Double:
    case VarType::Currency:
        bindDouble(index, v.toDouble());
        return;
    case VarType::Decimal:
        // Its digits, which the statement reads exactly where it wants a decimal.
        bindText(index, decimal::text(decimal::Int128(v.decimalUnits()), v.decimalScale()));
        return;
    case VarType::String:
        bindText(index, v.toString());
        return;
    case VarType::Date:
        // Converted before it is written, so the text holds the moment as toSqlDateTime leaves it.
        bindText(index, toStoredDateTime(toSqlDateTime(v.toDateTime())));
        return;
    case VarType::Bytes:
        bindBlob(index, v.toBytes());
        return;
    }
}

} // namespace server
