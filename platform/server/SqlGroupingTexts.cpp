// Texts grouped and ordered as SQL Server groups and orders them. GROUP BY, DISTINCT (of a query
// or of an aggregate's argument) and the set operators other than UNION ALL take two texts for
// one value when they compare equal: under their collation, with trailing blanks ignored;
// ORDER BY, MIN and MAX order texts that way. A table's text column is
// kept by every engine so that it compares that way; any other text (a function's result, a
// conversion, a concatenation, CASE, a derived table's computed column) is written under its
// collation (an explicit one inside it, or the database's) and blank-padded. An engine that
// checks what a grouped query reads (PostgreSQL) finds the select list, HAVING and ORDER BY
// reading the expression as it is grouped: each occurrence of a grouped expression there,
// outside aggregates, is written the same way.
#include "platform/server/SqlTranslatorImpl.h"

#include "platform/server/TextPadding.h"

namespace server::sql {

using namespace translation;

namespace {

bool sameTree(const Expr &a, const Expr &b);

bool sameArgs(const std::vector<ExprPtr> &a, const std::vector<ExprPtr> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i]) {
            if (a[i] || b[i])
                return false;
            continue;
        }
        if (!sameTree(*a[i], *b[i]))
            return false;
    }
    return true;
}

bool sameNames(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameName(a[i], b[i]))
            return false;
    return true;
}

// One column reference written with and without its table: the same column when both read the
// same column of the same table.
bool sameColumn(const Expr &a, const Expr &b)
{
    if (!sameName(a.text, b.text))
        return false;
    if (sameNames(a.qualifier, b.qualifier))
        return true;
    if (!a.qualifier.isEmpty() && !b.qualifier.isEmpty())
        return false;
    return a.origin && b.origin && !a.origin->baseTable.isEmpty() && sameName(a.origin->baseTable, b.origin->baseTable)
        && sameName(a.origin->baseColumn, b.origin->baseColumn)
        && sameName(a.origin->baseDatabase, b.origin->baseDatabase);
}

// Whether two typed expressions are the same expression as written (subqueries never are).
bool sameTree(const Expr &a, const Expr &b)
{
    if (a.kind != b.kind || a.select || b.select)
        return false;
    switch (a.kind) {
    case ExprKind::Column:
        return sameColumn(a, b);
    case ExprKind::String:
        if (a.text != b.text || a.national != b.national)
            return false;
        break;
    case ExprKind::Number:
    case ExprKind::Binary:
    case ExprKind::Raw:
    case ExprKind::DatePart:
        if (a.text != b.text)
            return false;
        break;
    default:
        if (!sameName(a.text, b.text))
            return false;
        break;
    }
    return sameNames(a.qualifier, b.qualifier) && a.negated == b.negated && a.distinct == b.distinct
        && a.star == b.star && a.hasOperand == b.hasOperand && a.hasElse == b.hasElse
        && a.castType.text() == b.castType.text() && sameArgs(a.args, b.args);
}

// `e` written as a grouped text: under the collation a COLLATE inside it gives it, or else
// `collation`, and blank-padded over that (an engine that moves a conversion of the value
// beneath its COLLATE still finds the grouped expression whole where the value is read); false
// when it is not a text or needs nothing (a table's column, NULL).
bool groupAsText(ExprPtr &e, const QString &collation)
{
    if (!e || !isTextType(e->typeInfo.type))
        return false;
    const Expr &inner = padding::underCollations(*e);
    if (inner.kind == ExprKind::Null || inner.kind == ExprKind::Star)
        return false;
    if (inner.kind == ExprKind::Column && (!inner.origin || !inner.origin->baseTable.isEmpty()))
        return false;
    if (e->kind != ExprKind::Collate) {
        QString name = explicitCollation(*e);
        if (name.isEmpty())
            name = collation;
        auto c = Expr::make(ExprKind::Collate, name, e->pos);
        c->typeInfo = e->typeInfo;
        c->args.push_back(std::move(e));
        e = std::move(c);
    }
    e->groupedText = true;
    return true;
}

// A select item written as a grouped text (groupAsText): a column keeps its name as the
// result's. False when it needs nothing.
bool groupItem(SelectItem &item, const QString &collation)
{
    if (!item.expr || !item.assignTo.isEmpty())
        return false;
    const bool column = item.expr->kind == ExprKind::Column;
    const QString name = item.expr->text;
    if (!groupAsText(item.expr, collation))
        return false;
    if (column && item.alias.isEmpty())
        item.alias = name;
    return true;
}

// An expression as written before it was grouped, and the collation it was grouped under
// unless it names one.
struct Grouped
{
    ExprPtr written;
    QString collation;
};

class GroupedTexts
{
public:
    explicit GroupedTexts(QString collation) : m_collation(std::move(collation)) {}

    // `e` grouped, and remembered for what reads it.
    void group(ExprPtr &e)
    {
        ExprPtr written = e ? e->clone() : nullptr;
        if (groupAsText(e, m_collation))
            m_grouped.push_back({std::move(written), m_collation});
    }

    // A select item made distinct, under `collation` unless it names one: its name stays the
    // column's it was.
    void distinctItem(SelectItem &item, const QString &collation)
    {
        ExprPtr written = item.expr ? item.expr->clone() : nullptr;
        if (groupItem(item, collation))
            m_grouped.push_back({std::move(written), collation});
    }

    // Every grouped expression `e` holds outside aggregates read as it is grouped (written as
    // the grouped one is, its column references as they are here), and the argument of every
    // aggregate of distinct values, and of MIN and MAX, grouped itself.
    void read(ExprPtr &e)
    {
        if (!e)
            return;
        for (const Grouped &g : m_grouped)
            if (g.written && sameTree(*e, *g.written)) {
                // A side of a comparison is blank-padded by the grouped form itself.
                e->blankPadded = false;
                padding::underCollations(*e).blankPadded = false;
                groupAsText(e, g.collation);
                return;
            }
        if (isAggregate(*e)) {
            if (!e->args.empty() && (e->distinct || sameName(e->text, QLatin1String("MIN"))
                                     || sameName(e->text, QLatin1String("MAX"))))
                groupAsText(e->args[0], m_collation);
            return;
        }
        for (ExprPtr &a : e->args)
            read(a);
    }

private:
    QString m_collation;
    std::vector<Grouped> m_grouped;
};

// The result columns `s` is ordered by by number or by name (an alias, or the name of a column
// of its first branch), as positions in its select lists.
std::vector<qsizetype> orderedColumns(const Select &s)
{
    std::vector<qsizetype> columns;
    if (s.cores.empty() || s.cores[0].nested)
        return columns;
    const std::vector<SelectItem> &items = s.cores[0].items;
    const bool compound = s.cores.size() > 1;
    for (const OrderItem &o : s.orderBy) {
        if (!o.expr)
            continue;
        const Expr &x = *o.expr;
        if (x.kind == ExprKind::Number) {
            bool ok = false;
            const qsizetype n = x.text.toLongLong(&ok);
            if (ok && n >= 1 && n <= qsizetype(items.size()))
                columns.push_back(n - 1);
            continue;
        }
        // A name the query resolved to a column of its own tables is ordered where it stands.
        if (x.kind != ExprKind::Column || !x.qualifier.isEmpty() || (!compound && x.origin))
            continue;
        for (size_t k = 0; k < items.size(); ++k) {
            const SelectItem &item = items[k];
            const bool named = !item.alias.isEmpty()
                ? sameName(item.alias, x.text)
                : item.expr && item.expr->kind == ExprKind::Column && sameName(item.expr->text, x.text);
            if (named) {
                columns.push_back(qsizetype(k));
                break;
            }
        }
    }
    return columns;
}

// Whether a set operator beside core `i` makes its rows distinct.
bool distinctBranch(const Select &s, size_t i)
{
    const auto distinctOp = [&](size_t op) {
        return op < s.setOps.size() && s.setOps[op].compare(QLatin1String("UNION ALL"), Qt::CaseInsensitive) != 0;
    };
    return (i > 0 && distinctOp(i - 1)) || distinctOp(i);
}

} // namespace

void SqlTranslator::Impl::groupTexts(Select &s)
{
    const bool compound = s.cores.size() > 1;
    // The collation each column of a compound query is made distinct under: the one a branch
    // names, else the one a table's column of a branch declares, else the database's.
    QStringList unitedUnder;
    if (compound)
        for (const SelectCore &c : s.cores)
            for (size_t k = 0; k < c.items.size(); ++k) {
                if (unitedUnder.size() <= qsizetype(k))
                    unitedUnder << QString();
                const Expr *e = c.items[k].expr.get();
                if (!e || !unitedUnder[k].isEmpty())
                    continue;
                unitedUnder[k] = explicitCollation(*e);
                if (unitedUnder[k].isEmpty() && e->kind == ExprKind::Column)
                    unitedUnder[k] = declaredCollation(*e);
            }
    for (size_t i = 0; i < s.cores.size(); ++i) {
        SelectCore &c = s.cores[i];
        if (c.nested)
            continue;
        GroupedTexts grouped(defaultCollation());
        for (ExprPtr &g : c.groupBy)
            grouped.group(g);
        for (SelectItem &item : c.items)
            grouped.read(item.expr);
        grouped.read(c.having);
        const bool united = compound && distinctBranch(s, i);
        if (c.distinct || united)
            for (size_t k = 0; k < c.items.size(); ++k) {
                const QString named = united && qsizetype(k) < unitedUnder.size() ? unitedUnder[k] : QString();
                grouped.distinctItem(c.items[k], named.isEmpty() ? defaultCollation() : named);
            }
        if (compound)
            continue;
        // A text the query is ordered by is ordered as it is grouped: as the select list reads
        // it where it is one of the list's, or else under its collation.
        for (OrderItem &o : s.orderBy)
            if (o.expr && o.expr->kind != ExprKind::Number) {
                grouped.read(o.expr);
                if (!o.expr->groupedText && o.expr->kind != ExprKind::Collate)
                    groupAsText(o.expr, defaultCollation());
            }
    }
    // A result column the query is ordered by by number or name is ordered as its branches
    // give it: each branch's text written under the column's collation.
    for (const qsizetype k : orderedColumns(s))
        for (SelectCore &c : s.cores) {
            if (c.nested || k >= qsizetype(c.items.size()))
                continue;
            const QString named = compound ? unitedUnder.value(k) : QString();
            groupItem(c.items[size_t(k)], named.isEmpty() ? defaultCollation() : named);
        }
}

} // namespace server::sql
