#pragma once
// Small arithmetic formulas users write in the system's texts: quantities from dimensions,
// programmable listing columns, price and quantity rules with variables.
//
// Numbers take "." or "," as decimal point (no thousands separators); blanks may stand
// anywhere. Operators: "+" and "-" between terms; "*" or "x" multiply, "/" or ":" divide (a
// quotient that is infinite or undefined gives 0), "#" rounds the value so far to a multiple
// of the next number; these three act left to right inside a term, before the terms are
// added, and a factor may carry its own minus sign right after its operator (3x-2). The letter
// "x" always means multiplication. A factor that is not a number counts 1.
#include <QString>

// An expression without parentheses ("2 + 3 x 4" → 14, "7,5 # 5" → 10). Consecutive signs
// combine ("5--2" → 7); a sign with nothing after it, and the empty text, add 0.
long double CalcularExpresionSimple(const QString &expresion);

// An expression with parentheses and named variables. Each line "NAME=value" of `variables`
// is substituted, in order, for every occurrence of NAME in the expression (inside longer
// words too); then the innermost groups are evaluated one at a time. An unbalanced expression
// (a ")" missing, or one before any "(") gives 0.
double EvaluarExpresion(const QString &expresion, const QString &variables);

// EvaluarExpresion for texts that must be well formed: a factor that is not a number, a
// missing factor or term ("2*", "5-", the empty text) and unbalanced parentheses raise
// std::invalid_argument instead of counting 1 or 0.
double EvaluarExpresionComprobada(const QString &expresion, const QString &variables);

// The product of the dimensions of "AxBxC" (lower-case "x"), read with the regional settings;
// 0 when any of the three does not read.
double MultiplicarDimensiones(const QString &texto);

// The texts written between parentheses, joined by CR LF ("a(b)c(d)" → "b", CR LF, "d").
QString ExtraerParentesis(const QString &texto);
