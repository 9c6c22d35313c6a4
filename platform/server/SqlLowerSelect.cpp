// SELECT lowering: resolves and types each query of a SELECT (its WITH, every branch of a
// compound, FROM, the select list, WHERE, GROUP BY, HAVING, ORDER BY) and answers its result
// columns; a * over a table whose shape only SQLite knows leaves the columns to SQLite
// (`fromStatement`). Branches of UNION take their common decimal type; ORDER BY names a result
// alias as written. The tree is printed afterwards as it stands.
#include "platform/server/SqlTranslatorImpl.h"

#include "platform/server/DecimalCoercion.h"
#include "platform/server/ServerErrors.h"

namespace server::sql {

using namespace translation;

namespace {

// The expressions of result column `i` in every branch of `s`, those of parenthesised
// branches included; false where a branch has no such column or a * whose shape only the
// engine knows.
bool branchItems(Select &s, size_t i, std::vector<ExprPtr *> *out)
{
    for (SelectCore &core : s.cores) {
        if (core.nested) {
            if (!branchItems(*core.nested, i, out))
                return false;
            continue;
        }
        if (core.items.size() <= i)
            return false;
        for (const SelectItem &item : core.items)
            if (item.expr->kind == ExprKind::Star)
                return false;
        out->push_back(&core.items[i].expr);
    }
    return true;
}

// The columns of the branches of UNION, EXCEPT and INTERSECT take their common type where one
// is a decimal or money.
void unifyBranches(Select &s, QList<ColumnInfo> &columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        std::vector<ExprPtr *> branches;
        if (!branchItems(s, size_t(i), &branches))
            return;
        TypeInfo common;
        if (!decimals::unify(branches, &common))
            continue;
        ColumnInfo &c = columns[i];
        c.type = common.type;
        c.precision = common.precision;
        c.scale = common.scale;
        c.nullable = true;
    }
}

bool isTopOne(const SelectCore &c)
{
    return c.top && !c.topPercent && c.top->kind == ExprKind::Number && c.top->text == QLatin1String("1");
}

bool atMostOneRow(const Select &s)
{
    if (s.orderBy.empty() || s.cores.size() != 1 || s.cores[0].nested || s.cores[0].from.size() != 1)
        return false;
    const TableRef &from = *s.cores[0].from[0];
    if (from.kind != TableKind::Derived || !from.select)
        return false;
    const Select &inner = *from.select;
    return inner.cores.size() == 1 && !inner.cores[0].nested && isTopOne(inner.cores[0]);
}

// The name a result column of `core` goes by: a plain column, not renamed.
const QString *plainColumn(const SelectItem &item)
{
    if (item.expr->kind != ExprKind::Column || !item.assignTo.isEmpty()
        || (!item.alias.isEmpty() && !sameName(item.alias, item.expr->text)))
        return nullptr;
    return &item.expr->text;
}

// A column of the derived table `alias`, or of no table: what its outer query may name it by.
bool namesDerivedColumn(const Expr &e, const QString &alias, const QString &name)
{
    return e.kind == ExprKind::Column && sameName(e.text, name)
        && (e.qualifier.isEmpty() || (e.qualifier.size() == 1 && sameName(e.qualifier.first(), alias)));
}

// The window of the last rows before a point, delivered in ascending order:
//   SELECT c1, c2 FROM (SELECT TOP n c1, c2 FROM t … ORDER BY k1 DESC, k2 DESC) AS C ORDER BY k1, k2
// The outer query takes every column of the inner one as it is, in the same order, and orders
// by the inner ordering's columns each the other way. Its rows are the inner query's rows
// read backwards, which spares the engine a copy of every row into a temporary table sorted
// again. Returns the inner query to run instead, or null when `s` is not of that form.
Select *reversedWindow(Select &s)
{
    if (!s.with.empty() || s.cores.size() != 1 || s.orderBy.empty())
        return nullptr;
    const SelectCore &outer = s.cores[0];
    if (outer.nested || outer.distinct || outer.top || !outer.into.isEmpty() || outer.from.size() != 1
        || outer.where || !outer.groupBy.empty() || outer.having)
        return nullptr;
    const TableRef &from = *outer.from[0];
    if (from.kind != TableKind::Derived || !from.select || !from.columnAliases.isEmpty())
        return nullptr;
    Select &inner = *from.select;
    if (!inner.with.empty() || inner.cores.size() != 1 || inner.orderBy.size() != s.orderBy.size())
        return nullptr;
    const SelectCore &window = inner.cores[0];
    // One table, so that a column of the ordering named as a selected one is that column.
    if (window.nested || !window.top || window.topPercent || !window.into.isEmpty()
        || window.items.size() != outer.items.size() || window.from.size() != 1
        || window.from[0]->kind != TableKind::Named)
        return nullptr;
    QStringList names;
    for (size_t i = 0; i < window.items.size(); ++i) {
        const QString *name = plainColumn(window.items[i]);
        if (!name || names.contains(*name, Qt::CaseInsensitive))
            return nullptr;
        const SelectItem &item = outer.items[i];
        if (!item.assignTo.isEmpty() || (!item.alias.isEmpty() && !sameName(item.alias, *name))
            || !namesDerivedColumn(*item.expr, from.alias, *name))
            return nullptr;
        names << *name;
    }
    for (size_t i = 0; i < s.orderBy.size(); ++i) {
        const OrderItem &mine = s.orderBy[i];
        const OrderItem &theirs = inner.orderBy[i];
        if (mine.descending == theirs.descending || theirs.expr->kind != ExprKind::Column
            || !names.contains(theirs.expr->text, Qt::CaseInsensitive)
            || !namesDerivedColumn(*mine.expr, from.alias, theirs.expr->text))
            return nullptr;
    }
    return &inner;
}

} // namespace

QList<ColumnInfo> SqlTranslator::Impl::translateSelect(Select &s, const Scope *outer, bool *fromStatement)
{
    commonTables.emplace_back();
    registerCommonTables(s.with, outer);
    QList<ColumnInfo> result;
    Scope firstScope;
    const bool compound = s.cores.size() > 1;
    for (size_t i = 0; i < s.cores.size(); ++i) {
        SelectCore &core = s.cores[i];
        QList<ColumnInfo> cols;
        bool fs = false;
        if (core.nested) {
            cols = translateSelect(*core.nested, outer, &fs);
        } else if (i == 0) {
            cols = translateCore(core, outer, firstScope, &fs);
        } else {
            Scope scope;
            cols = translateCore(core, outer, scope, &fs);
        }
        if (i == 0) {
            result = cols;
            *fromStatement = fs;
        } else if (!fs && !*fromStatement && cols.size() != result.size()) {
            throw ServerError(205, QStringLiteral("All queries combined using a UNION, INTERSECT or EXCEPT operator must have an equal number of expressions in their target lists."));
        }
    }
    if (compound)
        unifyBranches(s, result);
    for (OrderItem &o : s.orderBy) {
        Expr &x = *o.expr;
        if (x.kind == ExprKind::Number)
            continue;
        // A result alias is written as the select list spells it: names compare without case
        // in T-SQL, not in every engine.
        if (x.kind == ExprKind::Column && x.qualifier.isEmpty()) {
            bool isAlias = false;
            for (const SelectItem &item : s.cores[0].items) {
                if (sameName(item.alias, x.text)) {
                    x.text = item.alias;
                    isAlias = true;
                }
            }
            if (isAlias)
                continue;
        }
        if (compound || s.cores[0].nested) {
            if (x.kind == ExprKind::Column) {
                x.qualifier.clear();
                for (const ColumnInfo &c : result) {
                    if (sameName(c.name, x.text)) {
                        x.text = c.name;
                        break;
                    }
                }
            }
            continue;
        }
        expr(o.expr, firstScope);
    }
    groupTexts(s);
    // A query over a single derived table of at most one row needs no ordering: SQLite
    // would sort that row in a temporary b-tree.
    if (atMostOneRow(s))
        s.orderBy.clear();
    commonTables.pop_back();
    return result;
}

QList<ColumnInfo> SqlTranslator::Impl::translateCore(SelectCore &c, const Scope *outer, Scope &scope, bool *fromStatement)
{
    scope.outer = outer;
    if (!c.into.isEmpty())
        throw errors::general(QStringLiteral("SELECT … INTO is not supported by this server; create the table and use INSERT … SELECT."));
    for (auto &f : c.from)
        addFrom(*f, scope);
    if (c.top) {
        Scope empty;
        empty.outer = outer;
        expr(c.top, empty);
        // The row count stays in the text, a part of the statement's shape: the translation of
        // a query over TOP 1 may rely on the single row (see atMostOneRow), and an engine plans
        // a limit it knows once, where a bound one would be planned again at every run.
    }
    if (expandStars(c, scope))
        *fromStatement = true;
    if (c.having && c.groupBy.empty())
        checkOneGroup(c, scope);
    QList<ColumnInfo> cols;
    for (SelectItem &item : c.items) {
        if (item.expr->kind == ExprKind::Star)
            continue;
        expr(item.expr, scope);
        if (!item.assignTo.isEmpty()) {
            auto v = variables.constFind(item.assignTo.toLower());
            if (v == variables.constEnd())
                throw errors::undeclaredVariable(item.assignTo);
            if (isDateType(v.value().type) && item.expr->typeInfo.type != v.value().type)
                dateSide(item.expr, v.value().type);
        }
        ColumnInfo ci;
        if (item.expr->kind == ExprKind::Column && item.expr->origin) {
            ci = *item.expr->origin;
            ci.name = item.expr->text;
        } else {
            const TypeInfo &t = item.expr->typeInfo;
            ci.type = t.type;
            ci.size = t.size;
            ci.precision = t.precision;
            ci.scale = t.scale;
            ci.nullable = t.nullable;
            if (item.expr->kind == ExprKind::Column)
                ci.name = item.expr->text;
        }
        if (!item.alias.isEmpty())
            ci.name = item.alias;
        cols.append(ci);
    }
    if (c.where)
        expr(c.where, scope);
    for (auto &g : c.groupBy)
        expr(g, scope);
    if (c.having)
        expr(c.having, scope);
    return cols;
}

Translation SqlTranslator::Impl::select(Select &s)
{
    Translation tr;
    tr.kind = StmtKind::Select;
    bool fs = false;
    tr.columns = translateSelect(s, nullptr, &fs);
    tr.columnsFromStatement = fs;
    if (s.cores.size() == 1 && !s.cores[0].nested) {
        const auto &items = s.cores[0].items;
        int assigned = 0;
        for (const SelectItem &i : items)
            if (!i.assignTo.isEmpty())
                ++assigned;
        if (assigned && assigned != int(items.size()))
            throw ServerError(141, QStringLiteral("A SELECT statement that assigns a value to a variable must not be combined with data-retrieval operations."));
        if (assigned)
            for (const SelectItem &i : items)
                tr.assignTo << i.assignTo.toLower();
    }
    const Select *printed = &s;
    if (!fs && tr.assignTo.isEmpty()) {
        if (const Select *inner = reversedWindow(s)) {
            printed = inner;
            tr.reverseRows = true;
        }
    }
    SqlPrinter printer(dialect);
    tr.sql = printer.select(*printed);
    tr.bindings = printer.bindings();
    return tr;
}

} // namespace server::sql
