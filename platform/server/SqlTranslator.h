#pragma once
// Turns the data statements of the syntax tree (SELECT, INSERT, UPDATE, DELETE, and the
// expressions of SET, IF, EXEC …) into the engine's SQL (written by SqlPrinter in the
// engine's SqlDialect): names resolved against the declared
// catalogue (208/207 before anything runs), types inferred, and the T-SQL forms SQLite lacks
// rewritten (TOP, ISNULL and the other built-ins, "+" by operand type, date literals by the
// other side's type, three-part names, UPDATE … FROM, DELETE … FROM). Texts that carry no
// collation of a column (literals, variables, expressions) compare under the database's
// collation, as SQL Server's coercible-default rule has it: the translation says so with a
// COLLATE on the comparison.
#include "platform/server/SqlAst.h"
#include "platform/server/SqlPrinter.h"

#include <QHash>
#include <memory>

namespace server::sql {

// What the translator needs of the databases; Connection and Catalog answer it in the server,
// a fake in the tests.
class SchemaLookup
{
public:
    virtual ~SchemaLookup() = default;
    // Table or view `name` (one part, as the catalogue names it) of `database` (empty = the
    // current one); null when it does not exist. Throws 911 for an unknown database.
    virtual std::shared_ptr<const TableDef> table(const QString &database, const QString &name) = 0;
    // SQLite schema under which `database` is reached ("" for the current database).
    virtual QString schemaOf(const QString &database) = 0;
    // Server name of the current database.
    virtual QString currentDatabase() const = 0;
    // Collation of the current database; empty = SQL_Latin1_General_Cp1_CI_AI.
    virtual QString collation() const { return QString(); }
};

// The result of translating one statement.
struct Translation
{
    QString sql;
    std::vector<Binding> bindings;
    QList<ColumnInfo> columns;      // result columns (SELECT)
    bool columnsFromStatement = false; // a * over a table of unknown shape: ask SQLite
    QStringList assignTo;           // SELECT @v = …: the variable of each result column
    bool reverseRows = false;       // SELECT: the statement gives the rows in reverse order
    QStringList databases;          // databases whose catalogue the translation read (lower case)
    // (database, table) of each table read WITH (UPDLOCK), (HOLDLOCK) …: inside a transaction
    // the executor locks them for the transaction (SqlDialect::lockTableForTransaction) before
    // the statement runs.
    QList<QPair<QString, QString>> lockedTables;
    StmtKind kind = StmtKind::Select;

    // INSERT into a table with an IDENTITY column: @@IDENTITY comes from the new row.
    bool insertsIdentity = false;

    // UPDATE: SQLite checks unique keys row by row; when that fails the executor redoes the
    // statement in two phases, checking only the final rows, as SQL Server does.
    QString redoSelect;             // SELECT rowid, every column's new value
    QString redoTable;              // SQLite name of the target
    QStringList redoColumns;        // the target's columns, in order
};

class SqlTranslator
{
public:
    // `dialect`: how the engine spells the SQL written.
    // `variables`: declared variables (lower-case name with '@') and their types.
    // `dateFormat`: the session's date literal format ("mm/dd/yyyy", "dd/mm/yyyy" …).
    SqlTranslator(const SqlDialect &dialect, SchemaLookup &schema, const QHash<QString, TypeInfo> &variables,
                  const QString &dateFormat);
    ~SqlTranslator();

    // With `on`, literals whose value the translation does not depend on beyond their kind
    // (the operands of comparisons, BETWEEN and IN, values of INSERT … VALUES and UPDATE … SET,
    // TOP n) are written as parameters: their bindings are
    // Binding::Literal, named by the literal's source offset.
    void setLiteralParameters(bool on);

    // SELECT, INSERT, UPDATE or DELETE.
    Translation translate(const Stmt &statement);
    // SELECT e1, e2 … without FROM (values of SET, IF, EXEC arguments).
    Translation translateValues(const std::vector<const Expr *> &values);
    // The condition of a CHECK constraint of `table` (its columns written unqualified) as
    // SQLite SQL. Throws 207 for an unknown column, 1046 for a subquery, 128 for a variable.
    QString translateCheck(const TableDef &table, const QString &condition);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A date literal as stored text "yyyy-mm-dd hh:nn:ss.zzz": any text SQL Server reads as a
// DATETIME (dates::parse) with numeric dates in the order of the session date format
// ("mm/dd/yyyy" month first, "dd/mm/yyyy" day first, "yyyy/mm/dd" year first), rounded to
// SQL Server's 1/300 s. Empty text is 1900-01-01, as in SQL Server. Returns false when the
// text is no date; `outOfRange` then tells a valid form naming no date of DATETIME's range
// (SQL Server's 242) from a malformed one (241).
bool dateLiteralToStored(const QString &text, const QString &dateFormat, QString *stored,
                         bool *outOfRange = nullptr);

} // namespace server::sql
