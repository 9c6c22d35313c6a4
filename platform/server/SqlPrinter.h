#pragma once
// Writes a translated syntax tree as SQLite SQL. Variables, :parameters and @@TRANCOUNT become
// numbered parameters ?N whose sources the printer lists in order of number.
#include "platform/server/SqlAst.h"

#include <QHash>
#include <vector>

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

class SqlPrinter
{
public:
    QString expr(const Expr &e);
    QString select(const Select &s);
    QString tableRef(const TableRef &t);
    // Writes a table of the translated tree: "schema"."name" or "name".
    static QString tableName(const QString &schema, const QString &name);
    static QString quoteIdentifier(const QString &name);
    // The column of a named table in FROM that holds its rowid: rowid itself, or the column
    // that carries it when the table is printed as a subquery (TableRef::exposeRowid).
    static QString rowidColumn(const TableRef &t);
    static QString quoteString(const QString &text);

    const std::vector<Binding> &bindings() const { return m_bindings; }

private:
    void printExpr(const Expr &e, QString &out);
    void printChain(const Expr &e, QString &out);
    static bool chainOperator(const QString &op);
    void printSelect(const Select &s, QString &out);
    void printCore(const SelectCore &c, QString &out, bool withLimit);
    void printTable(const TableRef &t, QString &out);
    QString bind(Binding::Kind kind, const QString &name);
    QString bindLiteral(const Expr &e);
    static QString scaledLiteral(const Expr &e);

    std::vector<Binding> m_bindings;
    QHash<QString, int> m_bindingIndex;
};

} // namespace server::sql
