// INSERT lowering: the target table and its column list (every column but the IDENTITY one
// when none is written), then DEFAULT VALUES, a SELECT, or rows of VALUES whose count must
// match the list (109/110, 120/121). Each value is converted as an assignment to its column;
// a value of VALUES is written as soon as it is lowered, so errors come in the values' order.
#include "platform/server/SqlTranslatorImpl.h"

#include "platform/server/ServerErrors.h"

namespace server::sql {

using namespace translation;

Translation SqlTranslator::Impl::insert(InsertStmt &s)
{
    Translation tr;
    tr.kind = StmtKind::Insert;
    SqlPrinter printer(dialect);
    const size_t frames = commonTables.size();
    const QString prefix = withPrefix(s.with, printer);
    Scope scope;
    const Source src = resolveNamed(*s.target, nullptr);
    auto def = targetDef(src, *s.target);
    QList<const ColumnDef *> cols;
    if (s.columns.isEmpty()) {
        for (const ColumnDef &c : def->columns)
            if (!c.identity)
                cols.append(&c);
    } else {
        for (const QString &n : s.columns) {
            const ColumnDef *c = def->column(n);
            if (!c)
                throw errors::invalidColumn(n);
            cols.append(c);
        }
    }
    InsertText text;
    for (const ColumnDef &c : def->columns)
        if (c.identity) {
            tr.insertsIdentity = true;
            text.identityColumn = c.name;
        }
    text.with = prefix;
    text.target = s.target.get();
    for (const ColumnDef *c : cols)
        text.columns << c->name;
    text.defaultValues = s.defaultValues;
    if (s.select && !s.defaultValues) {
        bool fs = false;
        const auto selCols = translateSelect(*s.select, nullptr, &fs);
        if (!fs && selCols.size() != cols.size())
            throw ServerError(selCols.size() < cols.size() ? 120 : 121,
                              selCols.size() < cols.size()
                                  ? QStringLiteral("The select list for the INSERT statement contains fewer items than the insert list. The number of SELECT values must match the number of INSERT columns.")
                                  : QStringLiteral("The select list for the INSERT statement contains more items than the insert list. The number of SELECT values must match the number of INSERT columns."));
        for (SelectCore &core : s.select->cores) {
            if (core.nested)
                continue;
            for (int i = 0; i < cols.size() && i < int(core.items.size()); ++i)
                assignedValue(core.items[size_t(i)].expr, *cols[i], false);
        }
        text.select = s.select.get();
    } else if (!s.defaultValues) {
        for (size_t r = 0; r < s.rows.size(); ++r) {
            auto &row = s.rows[r];
            if (int(row.size()) != cols.size())
                throw ServerError(int(row.size()) > cols.size() ? 110 : 109,
                                  int(row.size()) > cols.size()
                                      ? QStringLiteral("There are fewer columns in the INSERT statement than values specified in the VALUES clause. The number of values in the VALUES clause must match the number of columns specified in the INSERT statement.")
                                      : QStringLiteral("There are more columns in the INSERT statement than values specified in the VALUES clause. The number of values in the VALUES clause must match the number of columns specified in the INSERT statement."));
            QStringList values;
            for (size_t i = 0; i < row.size(); ++i) {
                expr(row[i], scope);
                assignedValue(row[i], *cols[int(i)], true);
                values << printer.expr(*row[i]);
            }
            text.rows.push_back(values);
        }
    }
    tr.sql = printer.insert(text);
    commonTables.resize(frames);
    tr.bindings = printer.bindings();
    return tr;
}

} // namespace server::sql
