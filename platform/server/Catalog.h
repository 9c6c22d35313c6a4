#pragma once
// The declared schema of one database: the tables, columns, indexes, views and constraints
// exactly as their DDL declared them in SQL Server terms, and the DDL that changes them. Each
// engine keeps it its own way (sqlite/SqliteCatalog.h) and reaches it through its connection
// (EngineConnection::catalog).
#include "platform/server/SchemaTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace server {

class Catalog
{
public:
    virtual ~Catalog() = default;

    virtual QString databaseName() const = 0;
    virtual QString schema() const = 0;
    // The database's collation ("SQL_Latin1_General_Cp1_CI_AI" by default).
    virtual QString collation() const = 0;

    // Case-insensitive look-up of a table or view; null when there is none.
    virtual std::shared_ptr<const TableDef> table(const QString &name) const = 0;
    virtual QStringList tableNames() const = 0;

    // DDL. Each throws ServerError with SQL Server's number and text on failure:
    // 2714 "There is already an object named 'X' in the database.",
    // 3701 "Cannot drop the table 'X', because it does not exist or you do not have permission.",
    // 1913 "The operation failed because an index or statistics with name 'I' already exists on table 'T'.",
    // 3703 "Cannot drop the index 'T.I', because it does not exist or you do not have permission.",
    // 2705 "Column names in each table must be unique. Column name 'C' in table 'T' is specified more than once."
    virtual void createTable(const TableDef &def) = 0;
    virtual void dropTable(const QString &name) = 0;
    virtual void createIndex(const QString &table, const IndexDef &index) = 0;
    virtual void dropIndex(const QString &table, const QString &index) = 0;
    // `checks`: the column's CHECK constraints, their SQLite text set. 2714 when a constraint's
    // name is taken; 8147 "Could not create IDENTITY attribute on nullable column 'x', table 'T'."
    // for an IDENTITY column declared NULL (also from createTable).
    virtual void addColumn(const QString &table, const ColumnDef &column,
                           const QList<CheckDef> &checks = {}) = 0;
    // CREATE VIEW: `def` carries the view's name, its definition, its written column list and
    // the columns its SELECT gives. 2714 when the name is taken.
    virtual void createView(const TableDef &def) = 0;
    // ALTER VIEW: a new definition and columns, the same object id.
    // 208 "Invalid object name 'V'." when there is no such view.
    virtual void alterView(const TableDef &def) = 0;
    // 3701 "Cannot drop the view 'V', because it does not exist or you do not have permission.",
    // 3705 "Cannot use DROP VIEW with 'T' because 'T' is a table. Use DROP TABLE."
    virtual void dropView(const QString &name) = 0;
    // TRUNCATE TABLE: every row goes, an IDENTITY column starts again at its seed.
    // 4701 "Cannot find the object "T" because it does not exist or you do not have permissions."
    virtual void truncateTable(const QString &table) = 0;
    // ADD DEFAULT value FOR column: later INSERTs that leave the column out get `defaultSql`
    // (T-SQL, as written); the rows that exist keep their values. 4902 for an unknown table,
    // 1752 for an unknown column, 1754 for an IDENTITY column, 1781 when the column has a
    // DEFAULT already.
    virtual void addDefault(const QString &table, const QString &column, const QString &defaultSql) = 0;

    // Changes whenever the schema of this database changes, in this process or another.
    virtual qint64 generation() const = 0;
};

} // namespace server

