#pragma once
// The row-by-row form of SELECT @v = … FROM … whose values read a variable the SELECT
// assigns, as SQL Server runs it: the assignments of each row, in the query's order, see the
// values the rows before it assigned (SELECT @t = @t + Nombre FROM T ORDER BY Codigo joins the
// names). The parts of each value that read no such variable are the row values the engine
// gives; what remains is computed per row over them.
#include "platform/server/SqlAst.h"

namespace server::sql {

// Gives `s` its RowAssignments when it needs one; leaves it as it is when it assigns nothing,
// when no value reads an assigned variable, or when one reads it inside an aggregate or a
// subquery (computed once over all the rows, as the engine does).
void planRowAssignments(SelectStmt &s);

} // namespace server::sql
