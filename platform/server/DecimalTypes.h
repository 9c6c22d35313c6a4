#pragma once
// The SQL Server types of exact-decimal expressions: what a number literal is, what a numeric
// type becomes when it meets a decimal, and the precision and scale of +, −, ×, ÷, %, CASE and
// UNION branches, SUM and AVG, as SQL Server documents them (precision at most 38, the scale
// reduced as SQL Server reduces it).
//
// The server keeps these values as 64-bit integers times 10^scale, so a computed scale is
// also held to what such an integer can carry: never above 18, and where the integral part
// is wide, no more than 8 decimals or the operands' own scale, whichever is larger (a
// division of two DECIMAL(28,8) amounts answers 8 decimals where SQL Server keeps 10).
#include "platform/server/SqlAst.h"

namespace server::sql::decimals {

// DECIMAL, NUMERIC and MONEY: the values kept as scaled integers.
bool isScaled(SqlType type);
inline bool isScaled(const TypeInfo &t) { return isScaled(t.type); }
// The scale of the kept integer: 4 for money, the declared scale (at most 18) otherwise.
int scaleOf(const TypeInfo &t);
// Precision of a decimal or money type (money 19; 0 means the default 18).
int precisionOf(const TypeInfo &t);

// A declared DECIMAL/NUMERIC without precision is decimal(18,0).
TypeInfo declared(TypeInfo t);
// decimal(p, s) with both given.
TypeInfo decimalType(int precision, int scale);
TypeInfo moneyType();

// The type of a number literal as written: "12.50" decimal(4,2), "0.001" decimal(3,3),
// "12" int, an integer beyond int decimal(p,0), "1e5" float.
TypeInfo literalType(const QString &text);

// The decimal(p, s) an integer or money type converts to: tinyint (3,0), smallint (5,0),
// int (10,0), bigint (19,0), bit (1,0), money (19,4); decimals as they are.
TypeInfo asDecimal(const TypeInfo &t);

// Result of `a op b` (op one of + - * / %) where each side is a decimal, money or integer
// type and at least one is a decimal or money.
TypeInfo arithmetic(const TypeInfo &a, const TypeInfo &b, QChar op);
// The common type of CASE branches, COALESCE arguments and UNION columns of which at least
// one is a decimal or money and the others decimals, money or integers.
TypeInfo common(const TypeInfo &a, const TypeInfo &b);
TypeInfo sum(const TypeInfo &t);
TypeInfo average(const TypeInfo &t);

} // namespace server::sql::decimals
