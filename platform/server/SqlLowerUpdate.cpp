// UPDATE lowering: after the opening it shares with DELETE (SqlLowerTarget.cpp), each SET
// value is typed and converted as an assignment to its column, and WHERE is typed. Besides the
// statement, the printer writes its two-phase form (every column's new value by rowid), which
// the executor runs when SQLite's row-by-row key checks reject what SQL Server accepts at the
// end of the statement.
#include "platform/server/SqlTranslatorImpl.h"

#include "platform/server/ServerErrors.h"

namespace server::sql {

using namespace translation;

Translation SqlTranslator::Impl::update(UpdateStmt &s)
{
    Translation tr;
    tr.kind = StmtKind::Update;
    SqlPrinter printer(dialect);
    UpdateText text;
    ChangeTarget change = openChange(s.with, s.target, s.from, printer, &text);
    const Scope &scope = change.scope;
    TableRef *inFrom = change.inFrom;
    const auto &def = change.def;
    QHash<QString, const SetClause *> setByColumn;
    for (SetClause &c : s.sets) {
        if (!c.variable.isEmpty())
            throw errors::general(QStringLiteral("Assigning variables inside UPDATE is not supported by this server."));
        const ColumnDef *cd = def->column(c.column);
        if (!cd)
            throw errors::invalidColumn(c.column);
        expr(c.value, scope);
        assignedValue(c.value, *cd, true);
        setByColumn.insert(cd->name.toLower(), &c);
        text.sets.push_back(Assignment{cd->name, c.value.get()});
    }
    if (s.where)
        expr(s.where, scope);
    text.where = s.where.get();
    if (inFrom) {
        std::vector<TableRef *> leaves;
        std::vector<Expr *> conditions;
        bool onlyInner = true;
        for (auto &f : s.from)
            flattenJoins(*f, &leaves, &conditions, &onlyInner);
        for (TableRef *t : leaves)
            if (t != inFrom)
                text.joined.push_back(t);
        text.joinConditions.assign(conditions.begin(), conditions.end());
        text.outerJoin = !onlyInner;
    }
    for (const ColumnDef &c : def->columns) {
        const SetClause *sc = setByColumn.value(c.name.toLower());
        text.redo.push_back(Assignment{c.name, sc ? sc->value.get() : nullptr});
        tr.redoColumns << c.name;
    }
    const UpdateSql sql = printer.update(text);
    tr.redoSelect = sql.redoSelect;
    tr.redoTable = sql.redoTable;
    commonTables.resize(change.frames);
    tr.sql = sql.sql;
    tr.bindings = printer.bindings();
    return tr;
}

} // namespace server::sql
