#pragma once
// How a declared SQL Server column is stored on SQLite and how SQL Server's catalogue describes
// it: the SQLite column definition, the DEFAULT translated to SQLite, and the sizes the
// catalogue views report (SYSCOLUMNS, INFORMATION_SCHEMA.COLUMNS).
#include "platform/server/SchemaTypes.h"

#include <QString>
#include <QVariant>

namespace server::columns {

// Fills the sizes a declaration may leave out, as SQL Server does: text and binary length 1,
// decimal(18,0), the byte size of fixed-size types in `size`. Identity columns are not
// nullable.
ColumnDef normalized(const ColumnDef &column);

// SQL Server type number (SYSCOLUMNS.xtype): varchar 167, int 56 …
int xtype(SqlType type);

// Values of the catalogue views for a normalized column. Null QVariant = NULL.
struct CatalogMetrics
{
    int length = 0;            // SYSCOLUMNS.length (bytes; -1 for MAX)
    QVariant precision;        // SYSCOLUMNS.prec
    QVariant scale;            // SYSCOLUMNS.scale
    QVariant charMaxLength;    // INFORMATION_SCHEMA.COLUMNS.CHARACTER_MAXIMUM_LENGTH
    QVariant charOctetLength;
    QVariant numericPrecision;
    QVariant numericRadix;
    QVariant numericScale;
    QVariant datetimePrecision;
    QVariant columnDefault;    // COLUMN_DEFAULT as SQL Server shows it: ((0)), ('x'), (getdate())
};
CatalogMetrics metrics(const ColumnDef &column);

// The SQLite column definition: "\"Name\" TEXT COLLATE \"coll\" NOT NULL DEFAULT …".
// Identity columns leave out NOT NULL: their value is given after the insert.
QString sqliteDefinition(const ColumnDef &column, const QString &databaseCollation);
// SQLite type affinity word of a SQL Server type: TEXT, INTEGER, REAL or BLOB.
QString sqliteType(SqlType type);

// The SQLite DEFAULT expression of a column; empty when it has none. Throws ServerError 102
// on a DEFAULT this layer does not understand and 241 on a date it cannot read.
QString sqliteDefault(const ColumnDef &column);
// True when the DEFAULT is a constant SQLite can give rows that exist already.
bool isConstantDefault(const ColumnDef &column);

} // namespace server::columns
