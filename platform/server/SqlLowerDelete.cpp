// DELETE lowering: after the opening it shares with UPDATE (SqlLowerTarget.cpp), WHERE is
// typed; with FROM the printer deletes the target's rows by rowid from a SELECT over FROM.
#include "platform/server/SqlTranslatorImpl.h"

namespace server::sql {

using namespace translation;

Translation SqlTranslator::Impl::remove(DeleteStmt &s)
{
    Translation tr;
    tr.kind = StmtKind::Delete;
    SqlPrinter printer(dialect);
    ChangeText text;
    ChangeTarget change = openChange(s.with, s.target, s.from, printer, &text);
    if (s.where)
        expr(s.where, change.scope);
    text.where = s.where.get();
    tr.sql = printer.remove(text);
    commonTables.resize(change.frames);
    tr.bindings = printer.bindings();
    return tr;
}

} // namespace server::sql
