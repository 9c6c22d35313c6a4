#pragma once
// The declared schema of a table in SQL Server terms: its columns, indexes and CHECK
// constraints exactly as their DDL declared them. The catalogue keeps them, the parser builds
// them from DDL, the translator and the catalogue views read them.
#include "platform/server/ServerTypes.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace server {

struct ColumnDef
{
    QString name;
    SqlType type = SqlType::Unknown;
    int size = 0;          // text length (-1 = MAX); for other types the SQL Server byte size
    int precision = 0;     // decimal/numeric precision
    int scale = 0;         // decimal/numeric scale
    bool nullable = true;
    bool identity = false;
    qint64 identitySeed = 1;
    qint64 identityIncrement = 1;
    QString defaultSql;    // DEFAULT expression as written in T-SQL, empty when none
    QString collation;     // COLLATE of the column; empty = the database's
    bool nullWritten = false; // NULL written in the declaration (not only the default)
    QString declaredType() const; // "varchar(50)", "decimal(12,2)", "int", "varchar(max)" …
};

struct IndexDef
{
    QString name;          // as declared ("FACTURA_Clave1")
    bool unique = false;
    bool primaryKey = false;
    QList<QPair<QString, bool>> columns; // column name, descending
};

struct CheckDef
{
    QString name;          // as declared, or generated as SQL Server does ("CK__T__x__1A2B3C4D")
    QString column;        // the column of a column-level constraint; empty for a table-level one
    QString expression;    // the condition as written in T-SQL
    QString sqlite;        // the condition in SQLite SQL (set before the table is created)
};

struct TableDef
{
    QString name;          // as declared, original case
    bool isView = false;   // catalogue views, registered views and views made by CREATE VIEW
    QString viewDefinition; // CREATE VIEW: its SELECT as written in T-SQL; empty otherwise
    QStringList viewColumns; // CREATE VIEW: the column list written after its name, if any
    int objectId = 0;      // stable per table, as SYSOBJECTS.id / OBJECT_ID()
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;
    QList<CheckDef> checks;

    const ColumnDef *column(const QString &name) const; // case-insensitive; null when none
    const IndexDef *primaryKey() const;                 // null when none
};

} // namespace server
