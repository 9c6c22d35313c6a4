#pragma once
// Texts compared as SQL Server compares them: the shorter side padded with blanks, so that
// trailing blanks never count (=, <>, <, >, <=, >=, BETWEEN, IN, CASE x WHEN …; LIKE has rules
// of its own). Every engine keeps a table's text columns so that they compare that way, and
// the literals and parameters compared with them take their type; any other text (the result
// of a conversion, a function, a concatenation, CASE, a derived table's computed column) may
// not be: it is marked Expr::blankPadded, which SqlPrinter writes through
// SqlDialect::blankPadded, so that a plain column compared with a parameter stays as it is
// and keeps its index.
#include "platform/server/SqlAst.h"

#include <vector>

namespace server::sql::padding {

// Sides compared with each other, already typed and converted for the comparison: when they
// are all texts and one of them is an expression, marks every side but the columns and NULL;
// when they are only literals (and NULL), marks the literals. Sides under COLLATE are marked
// beneath it.
void padComparison(const std::vector<ExprPtr *> &sides);

// `e` beneath the COLLATEs written around it.
Expr &underCollations(Expr &e);

} // namespace server::sql::padding
