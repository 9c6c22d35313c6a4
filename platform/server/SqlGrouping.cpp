// Columns a grouped query may not read outside an aggregate. HAVING without GROUP BY makes
// the rows of the query one group: its select list and its HAVING may read the columns of its
// own FROM only inside an aggregate (a column of an enclosing query is a constant there).
// SQL Server refuses the statement otherwise, naming the column as its table is exposed.
#include "platform/server/SqlTranslatorImpl.h"

#include "platform/server/ServerErrors.h"

#include <QSet>

namespace server::sql {

using namespace translation;

bool translation::isAggregate(const Expr &e)
{
    if (e.kind != ExprKind::Function || !e.qualifier.isEmpty())
        return false;
    static const QSet<QString> names = {
        QStringLiteral("COUNT"), QStringLiteral("COUNT_BIG"), QStringLiteral("SUM"),   QStringLiteral("MIN"),
        QStringLiteral("MAX"),   QStringLiteral("AVG"),       QStringLiteral("STDEV"), QStringLiteral("STDEVP"),
        QStringLiteral("VAR"),   QStringLiteral("VARP"),      QStringLiteral("CHECKSUM_AGG"),
        QStringLiteral("STRING_AGG"), QStringLiteral("GROUPING")};
    return names.contains(e.text.toUpper());
}

namespace {

// The column references of `e` outside aggregates and subqueries, in the order written.
void ungrouped(const Expr &e, std::vector<const Expr *> *out)
{
    if (isAggregate(e))
        return;
    if (e.kind == ExprKind::Column) {
        out->push_back(&e);
        return;
    }
    for (const ExprPtr &a : e.args)
        if (a)
            ungrouped(*a, out);
}

// How a message names the table a column was found in: its alias, or its name as written.
QString exposedAs(const Source &src)
{
    if (src.ref && src.ref->alias.isEmpty() && src.ref->kind == TableKind::Named && !src.ref->name.isEmpty())
        return writtenName(src.ref->name);
    return src.exposed;
}

} // namespace

void SqlTranslator::Impl::checkOneGroup(const SelectCore &c, const Scope &scope)
{
    // Only this query's own sources: a name that is not found there belongs to an enclosing
    // query, or is an error the typing reports afterwards.
    Scope own;
    own.sources = scope.sources;
    auto refuse = [&](const Expr &e, bool inHaving) {
        ExprPtr probe = e.clone();
        try {
            resolveColumn(probe, own);
        } catch (const ServerError &) {
            return;
        }
        for (const Source &src : own.sources) {
            bool found = false;
            if (!e.qualifier.isEmpty())
                found = !probe->qualifier.isEmpty() && sameName(probe->qualifier.first(), src.exposed);
            else if (src.def)
                found = src.def->column(e.text) != nullptr;
            else
                for (const ColumnInfo &ci : src.columns)
                    found = found || sameName(ci.name, e.text);
            if (found)
                throw errors::notGrouped(exposedAs(src) + u'.' + (probe->origin ? probe->origin->name : e.text),
                                         inHaving);
        }
    };
    std::vector<const Expr *> columns;
    ungrouped(*c.having, &columns);
    for (const Expr *e : columns)
        refuse(*e, true);
    columns.clear();
    for (const SelectItem &item : c.items)
        if (item.expr)
            ungrouped(*item.expr, &columns);
    for (const Expr *e : columns)
        refuse(*e, false);
}

} // namespace server::sql
