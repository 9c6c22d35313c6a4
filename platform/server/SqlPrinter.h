#pragma once
// Writes a translated syntax tree as the engine's SQL: expressions, SELECT, and INSERT, UPDATE
// and DELETE from what their lowering gives (InsertText, UpdateText, ChangeText). Every SQL
// text the translator hands on is written here; what differs between engines (parameters,
// calls of built-ins, COLLATE, blank-padded texts, the row identity, LIMIT, quoting) is asked
// of the engine's SqlDialect. Variables, :parameters and @@TRANCOUNT become numbered
// parameters whose sources the printer lists in order of number: a number is given the first
// time a source is written, so the order of printing fixes the numbering.
#include "platform/server/SqlAst.h"

#include <QHash>
#include <vector>

namespace server {
class SqlDialect;
}

namespace server::sql {

struct Binding
{
    enum Kind { Parameter, Variable, TranCount, Literal };
    Kind kind = Parameter;
    QString name;               // parameter name without ':', or variable name with '@' (lower case)
    int literalPos = -1;        // Literal: source offset of the literal's token
    bool date = false;          // Literal: bound as the stored date its text reads as
    int scale = -1;             // Literal: bound as the integer of its value times 10^scale
};

// What an INSERT is written from: the target, its column list, and DEFAULT VALUES, a SELECT
// or the rows of VALUES (each value written with SqlPrinter::expr as soon as it is lowered, so
// that the printer's errors and parameter numbers come in the order of the values).
struct InsertText
{
    QString with;                    // the WITH prefix (SqlPrinter::with), or empty
    const TableRef *target = nullptr;
    QStringList columns;             // not written with DEFAULT VALUES
    bool defaultValues = false;
    QString identityColumn;          // the target's IDENTITY column, or empty
    const Select *select = nullptr;
    std::vector<QStringList> rows;   // the written values of each row
};

// A column and the value it is given; a null value keeps the column's own.
struct Assignment
{
    QString column;
    const Expr *value = nullptr;
};

// What a DELETE is written from, and an UPDATE's opening. `target` is the table changed; with
// `inFrom` it is one of the FROM entries (UPDATE alias … FROM T alias), else a table of its own
// crossed with FROM when there is one.
struct ChangeText
{
    QString with;                    // the WITH prefix (SqlPrinter::with), or empty
    const TableRef *target = nullptr;
    QString exposed;                 // the target's exposed name
    const std::vector<TableRefPtr> *from = nullptr;
    bool inFrom = false;
    const Expr *where = nullptr;
};

struct UpdateText : ChangeText
{
    std::vector<Assignment> sets;
    std::vector<const TableRef *> joined;     // inFrom: the FROM tables other than the target
    std::vector<const Expr *> joinConditions; // inFrom: every ON condition of FROM
    bool outerJoin = false;                   // inFrom: FROM holds an outer join
    std::vector<Assignment> redo;             // every column of the target, in order
};

// An UPDATE as the engine runs it, and its two-phase form (see Translation::redoSelect).
struct UpdateSql
{
    QString sql;
    QString redoSelect;
    QString redoTable;
};

class SqlPrinter
{
public:
    explicit SqlPrinter(const SqlDialect &dialect);

    QString expr(const Expr &e);
    QString select(const Select &s);
    QString tableRef(const TableRef &t);
    // "WITH RECURSIVE name(columns) AS (…), … " as it opens a statement; empty without tables.
    QString with(const std::vector<CommonTable> &with);
    QString insert(const InsertText &s);
    UpdateSql update(const UpdateText &s);
    QString remove(const ChangeText &s);
    // Writes a table of the translated tree: "schema"."name" or "name".
    QString tableName(const QString &schema, const QString &name) const;
    QString quoteIdentifier(const QString &name) const;
    // The column of a named table in FROM that holds its row identity: the engine's own, or
    // the column that carries it when the table is printed as a subquery
    // (TableRef::exposeRowid).
    QString rowidColumn(const TableRef &t) const;
    QString quoteString(const QString &text) const;

    const std::vector<Binding> &bindings() const { return m_bindings; }

private:
    void printExpr(const Expr &e, QString &out);
    // `e` without its blank padding (Expr::blankPadded), which printExpr adds.
    void printValue(const Expr &e, QString &out);
    void printChain(const Expr &e, QString &out);
    static bool chainOperator(const QString &op);
    bool checkedInteger(const Expr &e) const;
    static bool oneGroupWithoutAggregates(const SelectCore &c);
    void printWith(const std::vector<CommonTable> &with, QString &out);
    void printSelect(const Select &s, QString &out);
    void printCore(const SelectCore &c, QString &out, bool withLimit);
    void printTable(const TableRef &t, QString &out);
    QString fromList(const std::vector<TableRefPtr> &from);
    QString bind(Binding::Kind kind, const QString &name);
    QString bindLiteral(const Expr &e);
    // `scaled`: as the integer of the value times 10^scale, else as the exact decimal.
    static QString scaledLiteral(const Expr &e, bool scaled);
    void concatenationOperands(const Expr &e, QStringList &operands);

    const SqlDialect &m_dialect;
    std::vector<Binding> m_bindings;
    QHash<QString, int> m_bindingIndex;
};

} // namespace server::sql
