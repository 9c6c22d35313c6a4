#pragma once
// What a declared SQL Server column is, whatever engine keeps it: its sizes filled in as SQL
// Server fills them, its DEFAULT read as a value, and the sizes the catalogue views report
// (SYSCOLUMNS, INFORMATION_SCHEMA.COLUMNS). Each engine writes its own column definition from
// these (sqlite/SqliteColumns.h).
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

// A column's DEFAULT read as a value: none, NULL, the time of the insert (GETDATE() and its
// synonyms), a new uniqueidentifier (NEWID()), or a constant in the form the column keeps:
// a text (a date in the stored form "yyyy-mm-dd hh:nn:ss.zzz"; binary data as its text), an
// integer (for decimals and money the integer the value is kept as, its value times
// 10^scale), a float.
struct DefaultValue
{
    enum class Kind { None, Null, CurrentTime, NewId, Text, Integer, Real };
    Kind kind = Kind::None;
    QString value; // Text, Integer, Real
    bool isConstant() const { return kind != Kind::CurrentTime && kind != Kind::NewId; }
};
// Throws ServerError 102 on a DEFAULT this layer does not understand, 241/242 on a date it
// cannot read, 245 on text for a number and 8115 on a number out of the column's range.
DefaultValue defaultValue(const ColumnDef &column);

} // namespace server::columns
