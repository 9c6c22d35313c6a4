#pragma once
// The rules every engine's catalogue applies to DDL before it changes anything, with SQL
// Server's numbers and texts: a column's type, size and IDENTITY, a table's columns and
// primary key, an index's name and keys.
#include "platform/server/SchemaTypes.h"

#include <QString>

namespace server::catalogrules {

// The declaration of column `c` (at `position`, from 1) of `table`: unknown type (2715),
// precision (2750) and scale (183), size (131), IDENTITY on a type that cannot hold it (2749)
// or on a column declared NULL (8147).
void validateColumn(const QString &table, const ColumnDef &c, int position);

// CREATE TABLE's checks of `def`, and the table as the catalogue keeps it: every column
// validated and normalized, no column twice (2705), one IDENTITY (2744), one primary key
// (8110) whose columns become NOT NULL, the columns of column-level CHECKs as declared.
TableDef validatedTable(const TableDef &def);

// The index `index` as it is added to `def` (the table as it is): a name (102), not taken
// (1913), one primary key (1779), columns that exist (1911) given once (2705), spelt as the
// table declares them; a primary key is unique.
IndexDef validatedIndex(const TableDef &def, const IndexDef &index);

// The order a table's declared indexes are added in: the primary key first.
QList<IndexDef> primaryKeyFirst(const QList<IndexDef> &indexes);

} // namespace server::catalogrules
