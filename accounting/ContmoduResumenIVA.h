#pragma once
// Pieces of SQL the VAT summaries of purchases and sales share, read from their parameter
// block (lines of name, "=" and value).
#include <QString>

// The kinds of operation of "OrigenDocumentos" (joined by ",", one trailing "," allowed) as the
// value list of an IN clause, each quoted with the quotes inside doubled; an empty list gives
// the one empty text.
QString ContmoduResumenIVAOrigenes(const QString &OrigenDocumentos);
// The condition on the invoice's state at the tax-reporting service (SituacionBATUZ when
// "EsBATUZ" is "SI", SituacionSII otherwise) by the four state keys, between parentheses;
// empty when no state is listed.
QString ContmoduResumenIVAFiltroSituacion(const QString &Parametros);
// The range condition of the column from the block's "Desde" + name to "Hasta" + name.
QString ContmoduResumenIVARango(const QString &Campo, const QString &Parametros, const QString &Nombre, const QString &Tipo);
