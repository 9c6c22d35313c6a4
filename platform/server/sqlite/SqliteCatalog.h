#pragma once
// The declared schema of one database (see Catalog.h) kept inside the database file itself (tables
// krm_database, krm_tables, krm_columns, krm_indexes, krm_index_keys, krm_identity), and the
// SQLite DDL that stands for them:
// - tables stay rowid tables; the primary key and the indexes are SQLite indexes named
//   "<table>$<index>" (SQL Server scopes index names per table), UNIQUE where declared;
// - text columns are TEXT with the collation of the column or the database, integers and
//   bit INTEGER, decimals and money INTEGER holding the value times 10^scale (exact; files
//   that kept them as REAL are changed when opened), floats REAL, datetime TEXT
//   ("yyyy-mm-dd hh:nn:ss.zzz"),
//   image and varbinary BLOB;
// - CHECK constraints are SQLite CHECK constraints of the same name (krm_checks keeps them as
//   declared), so a violation names the constraint;
// - an IDENTITY column is filled after the insert by triggers from krm_identity (values never
//   given twice, seed and increment honoured, one per row of INSERT … SELECT), each value
//   reported through the SQLite function krm_identity_inserted (Connection::lastIdentity).
#include "platform/server/Catalog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3;

namespace server {

class SqliteCatalog final : public Catalog
{
public:
    // The catalogue of the database attached as `schema` ("main" or an ATTACH alias) on
    // `db`; `databaseName` is the database's server name (for messages).
    SqliteCatalog(sqlite3 *db, const QString &schema, const QString &databaseName);
    ~SqliteCatalog() override;

    QString databaseName() const override;
    QString schema() const override;
    // The database's collation ("SQL_Latin1_General_Cp1_CI_AI" by default).
    QString collation() const override;

    // Case-insensitive look-up of a table or view; null when there is none.
    std::shared_ptr<const TableDef> table(const QString &name) const override;
    QStringList tableNames() const override;

    // DDL. Each throws ServerError with SQL Server's number and text on failure:
    // 2714 "There is already an object named 'X' in the database.",
    // 3701 "Cannot drop the table 'X', because it does not exist or you do not have permission.",
    // 1913 "The operation failed because an index or statistics with name 'I' already exists on table 'T'.",
    // 3703 "Cannot drop the index 'T.I', because it does not exist or you do not have permission.",
    // 2705 "Column names in each table must be unique. Column name 'C' in table 'T' is specified more than once."
    void createTable(const TableDef &def) override;
    void dropTable(const QString &name) override;
    void createIndex(const QString &table, const IndexDef &index) override;
    void dropIndex(const QString &table, const QString &index) override;
    // `checks`: the column's CHECK constraints, their SQLite text set. 2714 when a constraint's
    // name is taken; 8147 "Could not create IDENTITY attribute on nullable column 'x', table 'T'."
    // for an IDENTITY column declared NULL (also from createTable).
    void addColumn(const QString &table, const ColumnDef &column,
                   const QList<CheckDef> &checks = {}) override;
    // CREATE VIEW: `def` carries the view's name, its definition, its written column list and
    // the columns its SELECT gives. 2714 when the name is taken.
    void createView(const TableDef &def) override;
    // ALTER VIEW: a new definition and columns, the same object id.
    // 208 "Invalid object name 'V'." when there is no such view.
    void alterView(const TableDef &def) override;
    // 3701 "Cannot drop the view 'V', because it does not exist or you do not have permission.",
    // 3705 "Cannot use DROP VIEW with 'T' because 'T' is a table. Use DROP TABLE."
    void dropView(const QString &name) override;
    // TRUNCATE TABLE: every row goes, an IDENTITY column starts again at its seed.
    // 4701 "Cannot find the object "T" because it does not exist or you do not have permissions."
    void truncateTable(const QString &table) override;
    // ADD DEFAULT value FOR column: later INSERTs that leave the column out get `defaultSql`
    // (T-SQL, as written); the rows that exist keep their values. 4902 for an unknown table,
    // 1752 for an unknown column, 1754 for an IDENTITY column, 1781 when the column has a
    // DEFAULT already.
    void addDefault(const QString &table, const QString &column, const QString &defaultSql) override;

    // Changes whenever the schema of this database changes, in this process or another.
    qint64 generation() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace server
