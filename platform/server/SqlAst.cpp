/*
 * Makes deep copies of syntax trees and spells out type and table names. The clone methods of
 * expressions, table references and SELECTs call one another down to the leaves, so a rewrite of
 * the copy leaves the source tree untouched. Each copies field by field into a new node: a field
 * added to one of these structs, or to a core or common table, must also be added here, or copies
 * silently carry its default.
 */
#include "platform/server/SqlAst.h"

namespace server::sql {

// Constructor and destructor are defined here because the header declares SelectStmt while
// RowAssignments is still incomplete, and a unique_ptr needs the complete type to destroy it.
SelectStmt::SelectStmt() : Stmt(StmtKind::Select) {}

SelectStmt::~SelectStmt() = default;

QString TypeName::text() const
{
    QString n = sqlTypeName(type);
    // A type without a name of its own keeps the spelling it was written with.
    if (n.isEmpty())
        n = name;
    switch (type) {
    case SqlType::Char: case SqlType::VarChar: case SqlType::NChar: case SqlType::NVarChar:
    case SqlType::VarBinary:
        // Size -1 gives "varchar(max)", 10 gives "varchar(10)", and 0, meaning no length was
        // given, gives plain "varchar".
        if (size < 0)
            return n + QStringLiteral("(max)");
        if (size > 0)
            return n + QStringLiteral("(%1)").arg(size);
        return n;
    case SqlType::Decimal: case SqlType::Numeric:
        // Without a precision the scale is dropped too: (12,2) gives "decimal(12,2)", (0,2) just
        // "decimal".
        if (precision > 0)
            return n + QStringLiteral("(%1,%2)").arg(precision).arg(scale);
        return n;
    case SqlType::DateTime:
        // smalldatetime keeps its name: converting to it rounds to the minute.
        if (name == QLatin1String("smalldatetime"))
            return name;
        return n;
    default:
        return n;
    }
}

ExprPtr Expr::make(ExprKind kind, const QString &text, int pos)
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->text = text;
    e->pos = pos;
    return e;
}

ExprPtr Expr::clone() const
{
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->pos = pos;
    e->text = text;
    e->qualifier = qualifier;
    e->args.reserve(args.size());
    // A null argument is copied as null, so the others keep their positions, which give them their
    // meaning.
    for (const auto &a : args)
        e->args.push_back(a ? a->clone() : nullptr);
    if (select)
        e->select = select->clone();
    e->castType = castType;
    e->negated = negated;
    e->distinct = distinct;
    e->star = star;
    e->hasOperand = hasOperand;
    e->hasElse = hasElse;
    e->parenthesized = parenthesized;
    e->literalPos = literalPos;
    e->national = national;
    e->printName = printName;
    e->bindLiteral = bindLiteral;
    e->literalDate = literalDate;
    e->blankPadded = blankPadded;
    e->groupedText = groupedText;
    e->typeInfo = typeInfo;
    // The column description is shared with the source, not copied; it is const, so neither tree
    // can change it for the other.
    e->origin = origin;
    return e;
}

std::unique_ptr<TableRef> TableRef::clone() const
{
    auto t = std::make_unique<TableRef>();
    t->kind = kind;
    t->pos = pos;
    t->name = name;
    // Unlike in Expr::clone, every argument must be non-null here.
    for (const ExprPtr &a : args)
        t->args.push_back(a->clone());
    t->alias = alias;
    if (select)
        t->select = select->clone();
    t->columnAliases = columnAliases;
    t->joinType = joinType;
    if (left)
        t->left = left->clone();
    if (right)
        t->right = right->clone();
    if (on)
        t->on = on->clone();
    t->engineSchema = engineSchema;
    t->engineName = engineName;
    t->exposeRowid = exposeRowid;
    t->lockRead = lockRead;
    return t;
}

QString TableRef::exposedName() const
{
    if (!alias.isEmpty())
        return alias;
    // Only the last part counts: "db..t" is exposed as "t".
    return name.isEmpty() ? QString() : name.last();
}

static ExprPtr cloneOrNull(const ExprPtr &e)
{
    return e ? e->clone() : nullptr;
}

SelectPtr Select::clone() const
{
    auto s = std::make_unique<Select>();
    for (const auto &c : with) {
        CommonTable n;
        n.name = c.name;
        n.columns = c.columns;
        n.select = c.select ? c.select->clone() : nullptr;
        s->with.push_back(std::move(n));
    }
    for (const auto &c : cores) {
        SelectCore n;
        if (c.nested)
            n.nested = c.nested->clone();
        n.distinct = c.distinct;
        n.top = cloneOrNull(c.top);
        n.topPercent = c.topPercent;
        for (const auto &i : c.items)
            n.items.push_back(SelectItem{cloneOrNull(i.expr), i.alias, i.assignTo});
        n.into = c.into;
        for (const auto &f : c.from)
            n.from.push_back(f->clone());
        n.where = cloneOrNull(c.where);
        for (const auto &g : c.groupBy)
            n.groupBy.push_back(cloneOrNull(g));
        n.having = cloneOrNull(c.having);
        s->cores.push_back(std::move(n));
    }
    s->setOps = setOps;
    for (const auto &o : orderBy)
        s->orderBy.push_back(OrderItem{cloneOrNull(o.expr), o.descending});
    s->limit = cloneOrNull(limit);
    return s;
}

} // namespace server::sql
