#include "platform/server/SqlPrinter.h"

#include "platform/server/DecimalTypes.h"
#include "platform/server/ServerErrors.h"
#include "platform/server/SqlDecimal.h"
#include "platform/server/engine/SqlDialect.h"

#include <algorithm>

namespace server::sql {

namespace {

// A resolved column as its source spells it (the catalogue's name, a derived table's column):
// names compare without case in T-SQL but not in every engine's SQL.
QString columnName(const Expr &e)
{
    return e.origin && !e.origin->name.isEmpty() ? e.origin->name : e.text;
}

} // namespace

SqlPrinter::SqlPrinter(const SqlDialect &dialect) : m_dialect(dialect)
{
}

QString SqlPrinter::quoteIdentifier(const QString &name) const
{
    return m_dialect.quoteIdentifier(name);
}

QString SqlPrinter::rowidColumn(const TableRef &t) const
{
    return t.exposeRowid ? QStringLiteral("krm_rowid") : m_dialect.rowId();
}

QString SqlPrinter::quoteString(const QString &text) const
{
    return m_dialect.quoteLiteral(text);
}

QString SqlPrinter::tableName(const QString &schema, const QString &name) const
{
    return m_dialect.tableName(schema, name);
}

QString SqlPrinter::bind(Binding::Kind kind, const QString &name)
{
    const QString key = QString::number(int(kind)) + name;
    auto it = m_bindingIndex.constFind(key);
    int index;
    if (it == m_bindingIndex.constEnd()) {
        m_bindings.push_back(Binding{kind, name});
        index = int(m_bindings.size());
        m_bindingIndex.insert(key, index);
    } else {
        index = it.value();
    }
    return m_dialect.parameter(index);
}

QString SqlPrinter::expr(const Expr &e)
{
    QString out;
    printExpr(e, out);
    return out;
}

QString SqlPrinter::select(const Select &s)
{
    QString out;
    printSelect(s, out);
    return out;
}

QString SqlPrinter::tableRef(const TableRef &t)
{
    QString out;
    printTable(t, out);
    return out;
}

QString SqlPrinter::with(const std::vector<CommonTable> &with)
{
    QString out;
    printWith(with, out);
    return out;
}

QString SqlPrinter::fromList(const std::vector<TableRefPtr> &from)
{
    QString out;
    for (size_t i = 0; i < from.size(); ++i) {
        if (i)
            out += QLatin1String(", ");
        printTable(*from[i], out);
    }
    return out;
}

QString SqlPrinter::insert(const InsertText &s)
{
    const QString returning =
        s.identityColumn.isEmpty() ? QString() : m_dialect.returningIdentity(quoteIdentifier(s.identityColumn));
    QString sql = s.with + QStringLiteral("INSERT INTO ") + tableRef(*s.target);
    if (s.defaultValues)
        return sql + QLatin1String(" DEFAULT VALUES") + returning;
    sql += QLatin1String(" (");
    for (int i = 0; i < s.columns.size(); ++i) {
        if (i)
            sql += QLatin1String(", ");
        sql += quoteIdentifier(s.columns[i]);
    }
    sql += u')';
    if (s.select)
        return sql + u' ' + select(*s.select) + returning;
    sql += QLatin1String(" VALUES ");
    for (size_t r = 0; r < s.rows.size(); ++r) {
        if (r)
            sql += QLatin1String(", ");
        sql += u'(' + s.rows[r].join(QLatin1String(", ")) + u')';
    }
    return sql + returning;
}

// The statement's WHERE is written first, then FROM, then the new values: the order their
// parameters are numbered in.
UpdateSql SqlPrinter::update(const UpdateText &s)
{
    const QString where = s.where ? expr(*s.where) : QString();
    const QString table = tableName(s.target->engineSchema, s.target->engineName);
    const QString rowid = quoteIdentifier(s.exposed) + u'.' + rowidColumn(*s.target);
    auto setList = [&](const QString &valuePrefix, const QString &valueSuffix) {
        QString out;
        for (size_t i = 0; i < s.sets.size(); ++i) {
            if (i)
                out += QLatin1String(", ");
            out += quoteIdentifier(s.sets[i].column) + QLatin1String(" = ") + valuePrefix
                + expr(*s.sets[i].value) + valueSuffix;
        }
        return out;
    };
    const bool hasFrom = s.from && !s.from->empty();
    QString sql = s.with + QStringLiteral("UPDATE ");
    QString redoFrom;
    if (!hasFrom) {
        sql += table + QLatin1String(" SET ") + setList(QString(), QString());
        if (!where.isEmpty())
            sql += QLatin1String(" WHERE ") + where;
        redoFrom = table;
    } else if (!s.inFrom) {
        const QString from = fromList(*s.from);
        sql += table + QLatin1String(" SET ") + setList(QString(), QString()) + QLatin1String(" FROM ") + from;
        if (!where.isEmpty())
            sql += QLatin1String(" WHERE ") + where;
        redoFrom = table + QLatin1String(", ") + from;
    } else {
        const QString fullFrom = fromList(*s.from);
        redoFrom = fullFrom;
        if (!s.outerJoin) {
            // UPDATE T AS a SET … FROM <the other tables> WHERE <join conditions> AND <where>
            sql += table + QLatin1String(" AS ") + quoteIdentifier(s.exposed)
                + QLatin1String(" SET ") + setList(QString(), QString());
            QStringList others;
            for (const TableRef *t : s.joined)
                others << tableRef(*t);
            if (!others.isEmpty())
                sql += QLatin1String(" FROM ") + others.join(QLatin1String(", "));
            QStringList conds;
            for (const Expr *c : s.joinConditions)
                conds << expr(*c);
            if (!where.isEmpty())
                conds << where;
            if (!conds.isEmpty())
                sql += QLatin1String(" WHERE ") + conds.join(QLatin1String(" AND "));
        } else {
            // Outer joins: the new values are computed over the whole FROM first, into a
            // materialized common table, and each target row takes its own. Every value is
            // read from the rows as they were before the statement, as on SQL Server, also
            // where FROM joins the target to itself.
            QStringList values;
            for (size_t i = 0; i < s.sets.size(); ++i)
                values << expr(*s.sets[i].value) + QLatin1String(" AS krm_v") + QString::number(i);
            const QString computed = QLatin1String("krm_new AS MATERIALIZED (SELECT ") + rowid
                + QLatin1String(" AS krm_rowid, ") + values.join(QLatin1String(", ")) + QLatin1String(" FROM ") + fullFrom
                + QLatin1String(" WHERE ") + rowid + QLatin1String(" IS NOT NULL")
                + (where.isEmpty() ? QString() : QLatin1String(" AND ") + where) + u')';
            const QString targetRow = QLatin1String("krm_target.") + m_dialect.rowId();
            QStringList sets;
            for (size_t i = 0; i < s.sets.size(); ++i)
                sets << quoteIdentifier(s.sets[i].column) + QLatin1String(" = (SELECT krm_v") + QString::number(i)
                        + QLatin1String(" FROM krm_new WHERE krm_new.krm_rowid = ") + targetRow
                        + m_dialect.limit(QStringLiteral("1")) + u')';
            sql = (s.with.isEmpty() ? QLatin1String("WITH ") : s.with.chopped(1) + QLatin1String(", ")) + computed
                + QLatin1String(" UPDATE ") + table + QLatin1String(" AS krm_target SET ") + sets.join(QLatin1String(", "))
                + QLatin1String(" WHERE ") + targetRow + QLatin1String(" IN (SELECT krm_rowid FROM krm_new)");
        }
    }
    // The two-phase form: every column's new value by rowid.
    QString redo = QStringLiteral("SELECT ") + rowid;
    for (const Assignment &c : s.redo) {
        redo += QLatin1String(", ");
        if (c.value)
            redo += expr(*c.value);
        else
            redo += quoteIdentifier(s.exposed) + u'.' + quoteIdentifier(c.column);
    }
    redo += QLatin1String(" FROM ") + redoFrom;
    QStringList redoConds;
    // An outer join pairs rows of the other tables with no target row: those are no change.
    if (s.inFrom)
        redoConds << rowid + QLatin1String(" IS NOT NULL");
    if (!where.isEmpty())
        redoConds << where;
    if (!redoConds.isEmpty())
        redo += QLatin1String(" WHERE ") + redoConds.join(QLatin1String(" AND "));
    return UpdateSql{sql, s.with + redo, table};
}

QString SqlPrinter::remove(const ChangeText &s)
{
    const QString table = tableName(s.target->engineSchema, s.target->engineName);
    const QString where = s.where ? expr(*s.where) : QString();
    QString sql = s.with + QStringLiteral("DELETE FROM ") + table;
    if (!s.from || s.from->empty()) {
        if (!where.isEmpty())
            sql += QLatin1String(" WHERE ") + where;
        return sql;
    }
    QString from = fromList(*s.from);
    if (!s.inFrom)
        from = table + QLatin1String(", ") + from;
    return sql + QLatin1String(" WHERE ") + m_dialect.rowId() + QLatin1String(" IN (SELECT ") + quoteIdentifier(s.exposed) + u'.'
        + rowidColumn(*s.target) + QLatin1String(" FROM ") + from
        + (where.isEmpty() ? QString() : QLatin1String(" WHERE ") + where) + u')';
}

QString SqlPrinter::bindLiteral(const Expr &e)
{
    const int scale = decimals::isScaled(e.typeInfo) ? decimals::scaleOf(e.typeInfo) : -1;
    const QString key = QStringLiteral("L%1%2%3").arg(e.literalPos).arg(e.literalDate ? u'd' : u's').arg(scale);
    auto it = m_bindingIndex.constFind(key);
    if (it != m_bindingIndex.constEnd())
        return m_dialect.parameter(it.value());
    Binding b;
    b.kind = Binding::Literal;
    b.literalPos = e.literalPos;
    b.date = e.literalDate;
    b.scale = scale;
    m_bindings.push_back(b);
    const int index = int(m_bindings.size());
    m_bindingIndex.insert(key, index);
    return m_dialect.parameter(index);
}

// A number (or a text read as one) of a decimal or money type, as the integer the server
// keeps it as.
QString SqlPrinter::scaledLiteral(const Expr &e, bool scaled)
{
    decimal::Int128 v = 0;
    const bool money = e.typeInfo.type == SqlType::Money;
    switch (decimal::parse(e.text, decimals::scaleOf(e.typeInfo), money && e.kind == ExprKind::String,
                           e.kind == ExprKind::Number, &v)) {
    case decimal::Status::Ok:
        if (decimal::fits(v, 38))
            return decimal::text(v, scaled ? 0 : decimals::scaleOf(e.typeInfo));
        break;
    case decimal::Status::Invalid:
        throw ServerError(8114, QStringLiteral("Error converting data type varchar to numeric."));
    default:
        break;
    }
    throw ServerError(8115, QStringLiteral("Arithmetic overflow error converting numeric to data type numeric."));
}

// The operands of a chain of || in order, each written.
void SqlPrinter::concatenationOperands(const Expr &e, QStringList &operands)
{
    const Expr &left = *e.args[0];
    if (left.kind == ExprKind::Binary_ && left.text == QLatin1String("||"))
        concatenationOperands(left, operands);
    else
        operands << expr(left);
    operands << expr(*e.args[1]);
}

// The operands of a left-deep chain of one associative-from-the-left operator (a OR b OR c,
// a + b - c is not one: only the same operator) print without parentheses of their own, so a
// long chain stays within the nesting SQLite's parser accepts.
void SqlPrinter::printChain(const Expr &e, QString &out)
{
    const Expr &left = *e.args[0];
    const bool sameChain = left.kind == ExprKind::Binary_ && left.text == e.text
        && left.text != QLatin1String("^") && chainOperator(e.text);
    if (sameChain)
        printChain(left, out);
    else
        printExpr(left, out);
    out += u' ' + e.text + u' ';
    printExpr(*e.args[1], out);
}

// Integer +, - and * whose result the engine must bring back to its type's range (SQL Server
// raises 8115 where a 64-bit engine would go on); a chain of one operator is checked once, at
// its end.
bool SqlPrinter::checkedInteger(const Expr &e) const
{
    return e.kind == ExprKind::Binary_ && isIntegerType(e.typeInfo.type)
        && (e.text == QLatin1String("+") || e.text == QLatin1String("-") || e.text == QLatin1String("*"))
        && m_dialect.checksIntegerRange(e.typeInfo.type);
}

bool SqlPrinter::chainOperator(const QString &op)
{
    static const QStringList ops = {QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("+"),
                                    QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("||"),
                                    QStringLiteral("&"), QStringLiteral("|")};
    return ops.contains(op, Qt::CaseInsensitive);
}

void SqlPrinter::printExpr(const Expr &e, QString &out)
{
    if (!e.blankPadded && !e.groupedText) {
        printValue(e, out);
        return;
    }
    QString text;
    printValue(e, text);
    out += e.groupedText ? m_dialect.groupedText(text) : m_dialect.blankPadded(text);
}

void SqlPrinter::printValue(const Expr &e, QString &out)
{
    switch (e.kind) {
    case ExprKind::Null:
        out += QLatin1String("NULL");
        return;
    case ExprKind::Number:
        if (e.bindLiteral && e.literalPos >= 0 && isIntegerType(e.typeInfo.type))
            // typed where the engine would not infer it (a SELECT list feeding an INSERT)
            out += m_dialect.variableParameter(bindLiteral(e), e.typeInfo.type, 0, 0);
        else if (e.bindLiteral && e.literalPos >= 0)
            out += bindLiteral(e);
        else if (decimals::isScaled(e.typeInfo))
            out += scaledLiteral(e, m_dialect.scaledDecimals());
        else
            out += m_dialect.numberLiteral(e.text, e.typeInfo.type);
        return;
    case ExprKind::String:
        if (e.bindLiteral && e.literalPos >= 0)
            out += bindLiteral(e);
        else if (decimals::isScaled(e.typeInfo))
            out += scaledLiteral(e, m_dialect.scaledDecimals());
        else
            out += quoteString(e.text);
        return;
    case ExprKind::Binary: {
        QString hex = e.text;
        if (hex.size() % 2)
            hex.prepend(u'0');
        out += m_dialect.binaryLiteral(hex);
        return;
    }
    case ExprKind::Column:
        if (!e.qualifier.isEmpty() && !e.qualifier.last().isEmpty())
            out += quoteIdentifier(e.qualifier.last()) + u'.';
        out += quoteIdentifier(columnName(e));
        return;
    case ExprKind::Star:
        if (!e.qualifier.isEmpty())
            out += quoteIdentifier(e.qualifier.last()) + u'.';
        out += u'*';
        return;
    case ExprKind::Variable:
        out += m_dialect.variableParameter(bind(Binding::Variable, e.text.toLower()), e.typeInfo.type,
                                           e.typeInfo.precision, e.typeInfo.scale);
        return;
    case ExprKind::Parameter:
        out += bind(Binding::Parameter, e.text);
        return;
    case ExprKind::Global:
        out += bind(Binding::TranCount, e.text);
        return;
    case ExprKind::Unary:
        if (e.text == QLatin1String("NOT"))
            out += QLatin1String("NOT ");
        else
            out += e.text;
        out += u'(';
        printExpr(*e.args[0], out);
        out += u')';
        return;
    case ExprKind::Binary_:
        if (e.text == QLatin1String("^")) {
            out += u'(' + m_dialect.exclusiveOr(expr(*e.args[0]), expr(*e.args[1])) + u')';
            return;
        }
        if (e.text == QLatin1String("||")) {
            QStringList operands;
            concatenationOperands(e, operands);
            out += m_dialect.concatenate(operands);
            return;
        }
        // A decimal brought to a larger scale (DecimalCoercion): only engines that keep
        // decimals as scaled integers multiply.
        if (e.printName.startsWith(QLatin1String("scale")) && !m_dialect.scaledDecimals()) {
            printExpr(*e.args[0], out);
            return;
        }
        // … and on one that does, a value kept must stay within the integer it is kept as.
        if (e.printName == QLatin1String("scale kept")) {
            QString product;
            printChain(e, product);
            out += m_dialect.integerInRange(u'(' + product + u')', SqlType::Numeric);
            return;
        }
        if (checkedInteger(e)) {
            QString chain;
            printChain(e, chain);
            out += m_dialect.integerInRange(u'(' + chain + u')', e.typeInfo.type);
            return;
        }
        out += u'(';
        printChain(e, out);
        out += u')';
        return;
    case ExprKind::Like: {
        // Written in order: the parameters are numbered as they are written.
        const QString value = expr(*e.args[0]);
        const QString pattern = expr(*e.args[1]);
        const QString escape = e.args.size() > 2 ? expr(*e.args[2]) : QString();
        out += m_dialect.like(value, pattern, escape, e.negated, e.text);
        return;
    }
    case ExprKind::IsNull:
        out += u'(';
        printExpr(*e.args[0], out);
        out += e.negated ? QLatin1String(" IS NOT NULL)") : QLatin1String(" IS NULL)");
        return;
    case ExprKind::Between:
        out += u'(';
        printExpr(*e.args[0], out);
        out += e.negated ? QLatin1String(" NOT BETWEEN ") : QLatin1String(" BETWEEN ");
        printExpr(*e.args[1], out);
        out += QLatin1String(" AND ");
        printExpr(*e.args[2], out);
        out += u')';
        return;
    case ExprKind::InList:
        out += u'(';
        printExpr(*e.args[0], out);
        out += e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
        for (size_t i = 1; i < e.args.size(); ++i) {
            if (i > 1)
                out += QLatin1String(", ");
            printExpr(*e.args[i], out);
        }
        out += QLatin1String("))");
        return;
    case ExprKind::InSelect:
        out += u'(';
        printExpr(*e.args[0], out);
        out += e.negated ? QLatin1String(" NOT IN (") : QLatin1String(" IN (");
        printSelect(*e.select, out);
        out += QLatin1String("))");
        return;
    case ExprKind::Exists:
        out += e.negated ? QLatin1String("(NOT EXISTS (") : QLatin1String("(EXISTS (");
        printSelect(*e.select, out);
        out += QLatin1String("))");
        return;
    case ExprKind::Function:
    case ExprKind::Cast:
    case ExprKind::Convert: {
        QStringList args;
        if (e.star)
            args << QStringLiteral("*");
        for (size_t i = 0; !e.star && i < e.args.size(); ++i)
            args << expr(*e.args[i]);
        out += m_dialect.call(e.printName.isEmpty() ? e.text : e.printName, args, e.distinct && !e.star);
        return;
    }
    case ExprKind::Case: {
        out += QLatin1String("CASE");
        size_t i = 0;
        if (e.hasOperand) {
            out += u' ';
            printExpr(*e.args[0], out);
            i = 1;
        }
        const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
        for (; i + 1 < pairsEnd; i += 2) {
            out += QLatin1String(" WHEN ");
            printExpr(*e.args[i], out);
            out += QLatin1String(" THEN ");
            printExpr(*e.args[i + 1], out);
        }
        if (e.hasElse) {
            out += QLatin1String(" ELSE ");
            printExpr(*e.args.back(), out);
        }
        out += QLatin1String(" END");
        return;
    }
    case ExprKind::Subquery:
        out += u'(';
        printSelect(*e.select, out);
        out += u')';
        return;
    case ExprKind::Collate:
        out += m_dialect.collate(expr(*e.args[0]), e.text);
        return;
    case ExprKind::DatePart:
        out += quoteString(e.text);
        return;
    case ExprKind::Raw:
        out += e.text;
        return;
    }
}

void SqlPrinter::printWith(const std::vector<CommonTable> &with, QString &out)
{
    if (with.empty())
        return;
    out += QLatin1String("WITH RECURSIVE ");
    for (size_t i = 0; i < with.size(); ++i) {
        const CommonTable &c = with[i];
        if (i)
            out += QLatin1String(", ");
        out += quoteIdentifier(c.name);
        if (!c.columns.isEmpty()) {
            out += u'(';
            for (int k = 0; k < c.columns.size(); ++k) {
                if (k)
                    out += QLatin1String(", ");
                out += quoteIdentifier(c.columns[k]);
            }
            out += u')';
        }
        out += QLatin1String(" AS (");
        printSelect(*c.select, out);
        out += u')';
    }
    out += u' ';
}

void SqlPrinter::printSelect(const Select &s, QString &out)
{
    printWith(s.with, out);
    const bool compound = s.cores.size() > 1;
    for (size_t i = 0; i < s.cores.size(); ++i) {
        if (i)
            out += u' ' + s.setOps[i - 1] + u' ';
        const SelectCore &c = s.cores[i];
        // A branch with its own TOP or ORDER BY is a derived table, named as every engine
        // wants one named.
        const QString branchName = QLatin1String(") AS krm_branch") + QString::number(i);
        if (c.nested) {
            out += QLatin1String("SELECT * FROM (");
            printSelect(*c.nested, out);
            out += branchName;
        } else if (compound && c.top) {
            out += QLatin1String("SELECT * FROM (");
            printCore(c, out, true);
            out += branchName;
        } else {
            printCore(c, out, false);
        }
    }
    if (!s.orderBy.empty()) {
        out += QLatin1String(" ORDER BY ");
        for (size_t i = 0; i < s.orderBy.size(); ++i) {
            if (i)
                out += QLatin1String(", ");
            const Expr &term = *s.orderBy[i].expr;
            out += m_dialect.orderTerm(expr(term), s.orderBy[i].descending, term.typeInfo.nullable);
        }
    }
    if (!compound && s.cores.size() == 1 && !s.cores[0].nested && s.cores[0].top) {
        const SelectCore &c = s.cores[0];
        if (c.topPercent) {
            // SQL Server rounds TOP n PERCENT up to the next whole row.
            QString count = QStringLiteral("(SELECT ") + m_dialect.ceiling(QStringLiteral("krm_n"))
                + QLatin1String(" FROM (SELECT COUNT(*) * (");
            printExpr(*c.top, count);
            count += QLatin1String(") / 100.0 AS krm_n FROM (");
            printCore(c, count, false);
            count += QLatin1String(") AS krm_rows) AS krm_share)");
            out += m_dialect.limit(count);
        } else {
            out += m_dialect.limit(expr(*c.top));
        }
    }
}

namespace {

// Whether an aggregate of this query (not of a subquery) occurs in `e`.
bool hasAggregate(const Expr &e)
{
    if (e.kind == ExprKind::Function) {
        static const QStringList aggregates = {QStringLiteral("count"), QStringLiteral("sum"), QStringLiteral("min"),
                                               QStringLiteral("max"), QStringLiteral("avg")};
        if (aggregates.contains(e.printName))
            return true;
    }
    for (const ExprPtr &a : e.args)
        if (a && hasAggregate(*a))
            return true;
    return false;
}

} // namespace

// HAVING without GROUP BY makes the rows one group, even when nothing aggregates them
// ("SELECT 1 FROM T HAVING 1 < 2" is one row, whatever T holds), which not every engine
// takes: the group is made explicit as the one row that counts them.
bool SqlPrinter::oneGroupWithoutAggregates(const SelectCore &c)
{
    if (!c.having || !c.groupBy.empty() || hasAggregate(*c.having))
        return false;
    for (const SelectItem &item : c.items)
        if (hasAggregate(*item.expr))
            return false;
    return true;
}

void SqlPrinter::printCore(const SelectCore &c, QString &out, bool withLimit)
{
    out += QLatin1String("SELECT ");
    if (c.distinct)
        out += QLatin1String("DISTINCT ");
    // HAVING without GROUP BY whose aggregates are all in HAVING: an engine that groups only
    // for an aggregate of the select list is shown one there, around the first column, which
    // keeps its value.
    const bool aggregateFirst = m_dialect.groupsOnlyWithAggregateColumn() && c.having && c.groupBy.empty()
        && hasAggregate(*c.having) && !c.items.empty() && c.items[0].expr->kind != ExprKind::Star
        && std::none_of(c.items.begin(), c.items.end(), [](const SelectItem &i) { return hasAggregate(*i.expr); });
    for (size_t i = 0; i < c.items.size(); ++i) {
        if (i)
            out += QLatin1String(", ");
        const Expr &e = *c.items[i].expr;
        if (i == 0 && aggregateFirst) {
            out += QLatin1String("CASE WHEN ") + m_dialect.call(QStringLiteral("count"), {QStringLiteral("*")}, false)
                + QLatin1String(" IS NULL THEN NULL ELSE ");
            printExpr(e, out);
            out += QLatin1String(" END");
            if (!c.items[i].alias.isEmpty())
                out += QLatin1String(" AS ") + quoteIdentifier(c.items[i].alias);
            else if (e.kind == ExprKind::Column)
                out += QLatin1String(" AS ") + quoteIdentifier(e.text);
            continue;
        }
        printExpr(e, out);
        if (!c.items[i].alias.isEmpty())
            out += QLatin1String(" AS ") + quoteIdentifier(c.items[i].alias);
        else if (e.kind == ExprKind::Column && columnName(e) != e.text)
            // The column keeps the name it was written with, as the layer's result names it.
            out += QLatin1String(" AS ") + quoteIdentifier(e.text);
    }
    // … FROM (SELECT count(*) AS krm_rows FROM … WHERE …) AS krm_group WHERE <having>
    const bool oneGroup = oneGroupWithoutAggregates(c);
    if (oneGroup)
        out += QLatin1String(" FROM (SELECT ") + m_dialect.call(QStringLiteral("count"), {QStringLiteral("*")}, false)
            + QLatin1String(" AS krm_rows");
    if (!c.from.empty()) {
        out += QLatin1String(" FROM ");
        for (size_t i = 0; i < c.from.size(); ++i) {
            if (i)
                out += QLatin1String(", ");
            printTable(*c.from[i], out);
        }
    }
    if (c.where) {
        out += QLatin1String(" WHERE ");
        printExpr(*c.where, out);
    }
    if (oneGroup) {
        out += QLatin1String(") AS krm_group WHERE ");
        printExpr(*c.having, out);
        if (withLimit && c.top)
            out += m_dialect.limit(expr(*c.top));
        return;
    }
    if (!c.groupBy.empty()) {
        out += QLatin1String(" GROUP BY ");
        for (size_t i = 0; i < c.groupBy.size(); ++i) {
            if (i)
                out += QLatin1String(", ");
            printExpr(*c.groupBy[i], out);
        }
    }
    if (c.having) {
        out += QLatin1String(" HAVING ");
        printExpr(*c.having, out);
    }
    if (withLimit && c.top)
        out += m_dialect.limit(expr(*c.top));
}

void SqlPrinter::printTable(const TableRef &t, QString &out)
{
    switch (t.kind) {
    case TableKind::Named: {
        const QString name = tableName(t.engineSchema, t.engineName.isEmpty() ? t.name.last() : t.engineName);
        if (t.exposeRowid) {
            out += QLatin1String("(SELECT ") + m_dialect.rowId() + QLatin1String(" AS ") + rowidColumn(t) + QLatin1String(", * FROM ") + name
                + QLatin1String(") AS ") + quoteIdentifier(t.alias.isEmpty() && !t.engineName.isEmpty() ? t.engineName
                                                                                                : t.exposedName());
            return;
        }
        out += name;
        if (!t.alias.isEmpty())
            out += QLatin1String(" AS ") + quoteIdentifier(t.alias);
        return;
    }
    case TableKind::Function: {
        QStringList args;
        for (const ExprPtr &a : t.args)
            args << expr(*a);
        out += m_dialect.call(t.engineName, args, false) + QLatin1String(" AS ") + quoteIdentifier(t.alias);
        return;
    }
    case TableKind::Derived:
        out += u'(';
        printSelect(*t.select, out);
        out += QLatin1String(") AS ") + quoteIdentifier(t.alias);
        return;
    case TableKind::Join:
        printTable(*t.left, out);
        if (t.joinType == QLatin1String("INNER"))
            out += QLatin1String(" JOIN ");
        else
            out += u' ' + t.joinType + QLatin1String(" JOIN ");
        if (t.right->kind == TableKind::Join) {
            out += u'(';
            printTable(*t.right, out);
            out += u')';
        } else {
            printTable(*t.right, out);
        }
        if (t.on) {
            out += QLatin1String(" ON ");
            printExpr(*t.on, out);
        }
        return;
    }
}

} // namespace server::sql
