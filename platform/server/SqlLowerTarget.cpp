// The target of INSERT, UPDATE and DELETE: a table of the catalogue (never a view or derived
// table), reached through the statement's WITH, whose prefix is written first. UPDATE and
// DELETE … FROM bind it as SQL Server does: to the FROM entry it names, or to the one entry
// that references its table (8154 when several do), else to a table of its own crossed with
// FROM. A target inside a parenthesised join exposes its rowid as a column.
#include "platform/server/SqlTranslatorImpl.h"

#include "platform/server/ServerErrors.h"

namespace server::sql {

using namespace translation;

namespace {

// Whether the leaf `t` lies inside a join that is the right operand of another join. Such a
// join is printed in parentheses, and SQLite sees the columns of its tables there but not their
// rowids.
bool inNestedJoin(const TableRef &node, const TableRef *t, bool nested)
{
    if (&node == t)
        return nested;
    if (node.kind != TableKind::Join)
        return false;
    return inNestedJoin(*node.left, t, nested)
        || inNestedJoin(*node.right, t, nested || node.right->kind == TableKind::Join);
}

} // namespace

void translation::flattenJoins(TableRef &t, std::vector<TableRef *> *leaves,
                               std::vector<Expr *> *conditions, bool *onlyInner)
{
    if (t.kind != TableKind::Join) {
        leaves->push_back(&t);
        return;
    }
    if (t.joinType != QLatin1String("INNER") && t.joinType != QLatin1String("CROSS"))
        *onlyInner = false;
    flattenJoins(*t.left, leaves, conditions, onlyInner);
    flattenJoins(*t.right, leaves, conditions, onlyInner);
    if (t.on)
        conditions->push_back(t.on.get());
}

std::shared_ptr<const TableDef> SqlTranslator::Impl::targetDef(const Source &src, const TableRef &t)
{
    if (!src.def || src.derived)
        throw errors::general(QStringLiteral("The target '%1' of the statement is not a table.")
                                     .arg(writtenName(t.name)));
    return src.def;
}

QString SqlTranslator::Impl::withPrefix(std::vector<CommonTable> &with, SqlPrinter &printer)
{
    if (with.empty())
        return QString();
    commonTables.emplace_back();
    registerCommonTables(with, nullptr);
    return printer.with(with);
}

// Whether two written names (table, schema.table, db.schema.table) name the same table:
// the same table name in the same database, the current one when none is written.
bool SqlTranslator::Impl::sameTable(const QStringList &a, const QStringList &b) const
{
    if (a.isEmpty() || b.isEmpty() || !sameName(a.last(), b.last()))
        return false;
    const QString current = schema.currentDatabase();
    const QString dbA = a.size() >= 3 && !a[a.size() - 3].isEmpty() ? a[a.size() - 3] : current;
    const QString dbB = b.size() >= 3 && !b[b.size() - 3].isEmpty() ? b[b.size() - 3] : current;
    return sameName(dbA, dbB);
}

// The FROM entry that is the target of UPDATE/DELETE … FROM, bound as SQL Server binds it:
// the entry whose exposed name (its alias, or its table name when it has none) the target
// is; else the one entry that references the target's table under an alias. A table
// referenced under two or more aliases is ambiguous (8154). No entry at all: the target is
// a table of its own, crossed with the FROM clause.
TableRef *SqlTranslator::Impl::targetInFrom(const TableRef &target, std::vector<TableRefPtr> &from) const
{
    std::vector<TableRef *> leaves;
    std::vector<Expr *> conditions;
    bool inner = true;
    for (auto &f : from)
        flattenJoins(*f, &leaves, &conditions, &inner);
    for (TableRef *t : leaves) {
        const bool named = !t->alias.isEmpty()
            ? target.name.size() == 1 && sameName(t->alias, target.name.first())
            : t->kind == TableKind::Named && sameTable(t->name, target.name);
        if (named)
            return t;
    }
    TableRef *found = nullptr;
    for (TableRef *t : leaves) {
        if (t->kind != TableKind::Named || !sameTable(t->name, target.name))
            continue;
        if (found)
            throw errors::ambiguousTable(writtenName(target.name));
        found = t;
    }
    return found;
}

const Source &SqlTranslator::Impl::sourceOf(const Scope &scope, const TableRef *t)
{
    for (const Source &s : scope.sources)
        if (s.ref == t)
            return s;
    throw errors::invalidObject(writtenName(t->name));
}

// The opening UPDATE and DELETE share: the WITH prefix written and its common tables
// registered, the target bound to its reference in FROM (or resolved as a table of its own),
// every FROM table resolved into the scope, and the target checked to be a table. `text` gets
// what the printer needs of it.
SqlTranslator::Impl::ChangeTarget SqlTranslator::Impl::openChange(std::vector<CommonTable> &with, TableRefPtr &target,
                                                                std::vector<TableRefPtr> &from, SqlPrinter &printer,
                                                                ChangeText *text)
{
    ChangeTarget t;
    t.frames = commonTables.size();
    text->with = withPrefix(with, printer);
    t.inFrom = from.empty() ? nullptr : targetInFrom(*target, from);
    t.target = t.inFrom ? t.inFrom : target.get();
    if (t.inFrom)
        for (auto &f : from)
            if (inNestedJoin(*f, t.inFrom, false))
                t.inFrom->exposeRowid = true;
    if (!t.inFrom)
        t.scope.sources.push_back(resolveNamed(*target, nullptr));
    for (auto &f : from)
        addFrom(*f, t.scope);
    const Source &src = sourceOf(t.scope, t.target);
    t.def = targetDef(src, *t.target);
    text->target = t.target;
    text->exposed = src.exposed;
    text->from = &from;
    text->inFrom = t.inFrom != nullptr;
    return t;
}

} // namespace server::sql
