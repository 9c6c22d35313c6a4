#pragma once
// Fragments of the SQL text the modules build: the condition that a column lies between two
// typed bounds, the readable description of such ranges for report headers, a list quoted for
// an IN clause, and the rewriting that lets comparisons with the empty string also match NULL.
//
// Values reach the text only as literals: texts between single quotes with the quotes inside
// doubled, numbers with "." as decimal point, dates in the SQL date format.
#include <QString>

// The condition that `campo` lies between `desde` and `hasta` for the field type name `tipo`:
// "ftInteger", "ftSmallint" and "CAST_AS_INTEGER" (the column cast to an integer) compare
// integers, a bound that does not read or reads 0 counting 0; "ftFloat" and "ftBCD" compare
// numbers (a bound written with "." as decimal point, or else with the regional one; 0 when it
// does not read); "ftDate" and "ftDateTime" compare dates typed with the regional settings;
// any other type compares texts. Equal bounds give an equality. The condition also accepts
// NULL when the lower bound is empty ("ftString", date types) or zero (numeric types):
//   (Codigo >= 1 AND Codigo <= 10)
//   ((Codigo >= 0 AND Codigo <= 10) OR (Codigo IS NULL))
QString ConstruirFiltroRango(const QString &campo, const QString &desde, const QString &hasta,
                             const QString &tipo);

// The statement with every comparison with the empty string in a WHERE condition widened to
// NULL: "A = ''" becomes "(A = '' OR A IS NULL)" and "A <> ''" becomes
// "(A <> '' AND A IS NOT NULL)". Texts between double quotes become single-quoted literals.
// Nothing inside a literal changes, and neither do assignments (UPDATE … SET A = ''),
// comparisons before the WHERE, and comparisons whose left side is not a plain operand (one
// ending in ")").
QString AjustarComparacionesVacias(const QString &sentencia);

// "Desde <words of the name>: <low>, Hasta <words of the name>: <high>, " for each line
// "name|low|high" of the definition whose bounds are not both empty.
QString DescribirRangos(const QString &definicion);

// A comma-separated list as a quoted SQL list: "A, B ,C," → 'A','B','C'; empty items are
// dropped, and an empty list gives ''.
QString EntrecomillarLista(const QString &lista);

// The text with "[", "%" and "_" written as literals of a LIKE pattern ("[%]"…).
QString LiteralLike(const QString &texto);
