// Row-by-row assignments: each value of SELECT @v = … is split into the largest parts that
// read none of the variables the SELECT assigns (they become the columns of `rows`, in the
// order found) and the rest, which reads those parts through hidden variables. Parts that are
// constants or other variables stay where they are.
#include "platform/server/SqlRowAssignments.h"

#include <QSet>

namespace server::sql {

namespace {

bool isAggregate(const Expr &e)
{
    if (e.kind != ExprKind::Function || !e.qualifier.isEmpty())
        return false;
    static const QSet<QString> names = {QStringLiteral("COUNT"), QStringLiteral("COUNT_BIG"), QStringLiteral("SUM"),
                                        QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("AVG")};
    return names.contains(e.text.toUpper());
}

class Splitter
{
public:
    explicit Splitter(const QSet<QString> &assigned) : m_assigned(assigned) {}

    // Whether `e` reads an assigned variable; false when `e` is a select of its own.
    bool reads(const Expr &e) const
    {
        if (e.kind == ExprKind::Variable && m_assigned.contains(e.text.toLower()))
            return true;
        for (const ExprPtr &a : e.args)
            if (a && reads(*a))
                return true;
        return e.select && readsInSelect(*e.select);
    }

    // Moves the parts of `e` that read no assigned variable (and are no constants) into the
    // row values; false when `e` reads one where a row-by-row value cannot.
    bool split(ExprPtr &e)
    {
        if (!reads(*e)) {
            if (constant(*e))
                return true;
            const QString name = QStringLiteral("@krm row %1").arg(rowValues.size() + 1);
            auto variable = Expr::make(ExprKind::Variable, name, e->pos);
            rowValues.push_back(std::move(e));
            e = std::move(variable);
            return true;
        }
        if (isAggregate(*e) || e->select)
            return false;
        for (ExprPtr &a : e->args)
            if (a && !split(a))
                return false;
        return true;
    }

    std::vector<ExprPtr> rowValues;

private:
    static bool constant(const Expr &e)
    {
        switch (e.kind) {
        case ExprKind::Null: case ExprKind::Number: case ExprKind::String: case ExprKind::Binary:
        case ExprKind::Variable: case ExprKind::Global: case ExprKind::Parameter: case ExprKind::DatePart:
            return true;
        default:
            return false;
        }
    }

    bool readsInSelect(const Select &s) const
    {
        for (const SelectCore &c : s.cores) {
            for (const SelectItem &i : c.items)
                if (i.expr && reads(*i.expr))
                    return true;
            if ((c.where && reads(*c.where)) || (c.having && reads(*c.having)))
                return true;
            if (c.nested && readsInSelect(*c.nested))
                return true;
        }
        return false;
    }

    const QSet<QString> &m_assigned;
};

} // namespace

void planRowAssignments(SelectStmt &s)
{
    if (!s.select || s.select->cores.size() != 1 || s.select->cores[0].nested)
        return;
    const SelectCore &core = s.select->cores[0];
    QSet<QString> assigned;
    for (const SelectItem &item : core.items) {
        if (item.assignTo.isEmpty())
            return;
        assigned.insert(item.assignTo.toLower());
    }
    if (assigned.isEmpty())
        return;
    Splitter splitter(assigned);
    bool reads = false;
    for (const SelectItem &item : core.items)
        reads = reads || splitter.reads(*item.expr);
    if (!reads)
        return;
    auto plan = std::make_unique<RowAssignments>();
    for (const SelectItem &item : core.items) {
        ExprPtr value = item.expr->clone();
        if (!splitter.split(value))
            return;
        plan->assignments.push_back(RowAssignments::Assignment{item.assignTo, std::move(value)});
    }
    plan->rows = std::make_unique<SelectStmt>();
    plan->rows->pos = s.pos;
    plan->rows->endPos = s.endPos;
    plan->rows->select = s.select->clone();
    SelectCore &rows = plan->rows->select->cores[0];
    rows.items.clear();
    for (size_t i = 0; i < splitter.rowValues.size(); ++i) {
        rows.items.push_back(SelectItem{std::move(splitter.rowValues[i]), QString(), QString()});
        plan->rowVariables << QStringLiteral("@krm row %1").arg(i + 1);
    }
    // Rows that give no value still count: each one assigns.
    if (rows.items.empty())
        rows.items.push_back(SelectItem{Expr::make(ExprKind::Number, QStringLiteral("1")), QString(), QString()});
    s.rowByRow = std::move(plan);
}

} // namespace server::sql
