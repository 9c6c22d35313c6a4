#pragma once
// How a declared SQL Server column is kept in a SQLite table: its type affinity, collation,
// NOT NULL, DEFAULT and declared length (from the column as ColumnTypes.h reads it).
#include "platform/server/ColumnTypes.h"

#include <QString>

namespace server::sqlite {

// SQLite type affinity word of a SQL Server type: TEXT, INTEGER, REAL or BLOB. Decimals and
// money are kept exact, as their value times 10^scale (see SqlDecimal.h).
QString columnType(SqlType type);

// The SQLite column definition: "\"Name\" TEXT COLLATE \"coll\" NOT NULL DEFAULT …".
// Identity columns leave out NOT NULL: their value is given after the insert.
QString columnDefinition(const ColumnDef &column, const QString &databaseCollation);

// The CHECK that keeps a text or varbinary column of a declared length within it, as SQL
// Server refuses a longer value (8152); its name starts with kLengthCheckPrefix. Empty for
// other columns.
inline constexpr const char *kLengthCheckPrefix = "krm$len$";
QString lengthCheck(const ColumnDef &column);

// The SQLite DEFAULT expression of a column; empty when it has none. Throws as
// columns::defaultValue does.
QString defaultExpression(const ColumnDef &column);

} // namespace server::sqlite
