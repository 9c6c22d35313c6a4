#pragma once
// CAST and CONVERT as SQLite functions: t_cast(value, 'type' [, 'source type']) and
// t_convert('type', value [, style [, 'source type']]), with SQL Server's texts for
// numbers and dates, its CONVERT styles and its conversion errors.
#include "platform/server/ServerTypes.h"

#include <QString>

struct sqlite3;

namespace server {

struct BuiltinContext;

namespace convert {

// A T-SQL type as written in CAST / CONVERT: "varchar(10)", "varchar(max)", "decimal(12,2)",
// "numeric(9)", "int" …
struct TargetType
{
    SqlType type = SqlType::Unknown;
    int length = 30;     // text types; -1 = MAX
    int precision = 18;  // decimal, numeric
    int scale = 0;
    bool dateOnly = false;   // DATE: the time is dropped
    bool minutes = false;    // SMALLDATETIME: rounded to the minute
};

// False when `text` names no type.
bool parseType(const QString &text, TargetType *type);

void install(sqlite3 *db, const BuiltinContext *context);

} // namespace convert
} // namespace server
