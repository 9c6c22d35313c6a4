#pragma once
// Rewrites of the translated tree around exact decimals. A DECIMAL, NUMERIC or MONEY
// expression is written into the SQLite SQL as its scaled integer (see DecimalTypes.h), so
// wherever such a value meets another scale or another type the translator calls one of these:
// comparisons bring every side to one scale, arithmetic becomes the t_d* functions, branches of
// CASE and UNION take their common type, assignments convert with rounding and a precision
// check, and functions that do not know decimals receive the float or text value.
// Each function rewrites `e` in place and leaves the type of what it holds in e->typeInfo.
#include "platform/server/SqlAst.h"

namespace server::sql::decimals {

// The same value held at `scale` (no precision check). `kept`: the value is kept, so that
// it must fit the integer it is held as (8115); otherwise it is only compared, where a value
// beyond that integer still compares right.
void toScale(ExprPtr &e, int scale, bool kept = true);
// The value converted to `target` as an assignment converts it: to a decimal or money with
// rounding and 8115 beyond the precision, from a decimal or money to any other type as CAST
// does. Nothing changes when neither side is a decimal or money.
void convert(ExprPtr &e, const TypeInfo &target);
// A decimal or money value as a float, or as its exact text.
void toFloat(ExprPtr &e);
void toText(ExprPtr &e);

// Sides compared with each other (=, <, BETWEEN, IN, CASE x WHEN …): when one is a decimal or
// money, every side is brought to the largest scale, or all to floats when one is a float.
void alignComparison(const std::vector<ExprPtr *> &sides);
// `e` is + - * / % with a decimal or money side: rewritten into t_dadd … t_dmod with the
// result type SQL Server gives; true when done. A float or untyped side turns the decimal
// side into a float and leaves the operator to the caller (false).
bool arithmetic(ExprPtr &e);
// Branches of one result (CASE, COALESCE, UNION): when one is a decimal or money, all take
// the common type, written into `result`; false when no branch is a decimal or money.
bool unify(const std::vector<ExprPtr *> &branches, TypeInfo *result);

// A function call node `name`(args…) of the given type, and an integer literal that is never
// made a parameter: the pieces the rewrites build with.
ExprPtr call(const char *name, std::vector<ExprPtr> args, const TypeInfo &type);
ExprPtr integer(qint64 value);

} // namespace server::sql::decimals
